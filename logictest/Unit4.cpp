// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit4.h"

#include "Unit5.h"
#include "checks.h"

namespace {

// clang-format off
const char *const kRadioGroup1Items[] = {
    "1) A=0 v B=0 v C=0",
    "2) A=0 ^B=0 ^C=0",
    "3) ¬(B=0 ^C=0)^A=0 v ¬(A=0 ^ C=0) ^ B=0 v ¬(A=0 ^ B=0)^C=0",
    "4) ¬(B=0 v C=0) ^ A=0 v ¬(A=0 vC=0) ^B=0 v ¬(A=0 v B=0)^C=0",
};
// The A10 formula is false only if M=N and M<P both hold. Index 1 does this with M=N=-1 and P=0;
// index 3 has M=N=0 but P=-1, so M<P fails.
const char *const kRadioGroup2Items[] = {
    "1)M=1 N=1 P=0",
    "2)M=-1 N=-1 P=0",
    "3)M=1 N=1 P=0",
    "4)M=0 N=0 P=-1",
};
// Index 1 negates the ascending order asked about in A11. For X=2, Y=1, Z=3 the test X<=Y fails,
// so the negation gives 1, while the items at index 2 and 3 both give 0.
const char *const kRadioGroup3Items[] = {
    "1)X,Y ^ ¬(Y>=Z)",
    "2)¬(X<=Y^Y<=Z)",
    "3)X<Y ^ Y<Z",
    "4)¬(X>=Y v Y>=Z)",
};

// Each of the three questions fits in one label, so labelledBy names it and no question list is
// needed. The tab order runs through the groups from top to bottom and ends at the button.
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 8, .top = 8, .width = 536, .height = 26,
     .caption = "А9. Какое из указанных ниже логическое выражение является истинным, если истинно "
                "высказываение \"Только одно из чисел A,B,C равно нулю\"?", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label2", .left = 8, .top = 135, .width = 562, .height = 13,
     .caption = "А10. При каких значениях переменных логическое выражение ¬(M=N) v ¬(M<P) принимает "
                "значение \"ложь\"?"},
    {.kind = ControlKind::Label, .name = "Label3", .left = 8, .top = 242, .width = 474, .height = 26,
     .caption = "А11. Какое из логических выражений должно быть истинно, чтобы значения переменных в "
                "последлвательности X,Y,Z не были упорядочены по возрастанию?", .wordWrap = true},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 24, .top = 40, .width = 377, .height = 89,
     .tabOrder = 0, .lines = kRadioGroup1Items, .labelledBy = "Label1"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 24, .top = 154, .width = 169, .height = 82,
     .tabOrder = 1, .lines = kRadioGroup2Items, .labelledBy = "Label2"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup3", .left = 40, .top = 272, .width = 185, .height = 105,
     .tabOrder = 2, .lines = kRadioGroup3Items, .labelledBy = "Label3"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 496, .top = 360, .width = 75, .height = 25,
     .tabOrder = 3, .caption = "далее", .onClick = OnClick<&TForm4::Button1Click>},
};
// clang-format on

} // namespace

// Defined after kControls, which it refers to. The hint spells out the range А9–А11 and has to
// follow if a question moves to another window.
const FormLayout TForm4::Layout{.name = "Form4",
                                .caption = "страница 4",
                                .clientWidth = 593,
                                .clientHeight = 395,
                                .controls = kControls,
                                .accessibleName = "Вопросы А9–А11. Фокус на кнопке; вопросы — клавишей Tab.",
                                .notation = speech::Notation::Formulas};
TFormPointer<TForm4> Form4;

// Adds nothing to the base: what sets this window apart is in Layout, so changes to its look
// belong in the table above.
TForm4::TForm4() : TForm(Layout)
{
}

// Reached through the onClick entry of Button1 in kControls, which names this method at compile
// time; renaming it without the entry does not build.
void TForm4::Button1Click()
{
    // Checking precedes showing Form5, and neither step depends on what was selected.
    logic::CheckWindow(*this);
    Form5->Show();
}
