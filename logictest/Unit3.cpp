// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit3.h"

#include "Unit4.h"
#include "checks.h"

namespace {

// Builds the window with A6, A7 and A8, each answered in a radio group of four items. Item arrays
// and this label list go into kControls, which Layout hands to TForm when the window is
// constructed. Button1 leads to Button1Click, which has the window checked and then shows Form4.
// A8 needs a list because its text is split between a heading and a formula label; A7 fits in one
// label, so labelledBy is enough there.
const char *const kQuestionA8[] = {"Label2", "Label3"};
// clang-format off
const char *const kRadioGroup1Items[] = {"(AvB)^(AvC)", "AvBvC^A", "Av(B^C)", "Av(¬Bv ¬C)"};
// A7 asks for the item that is not true for every input. That is index 1: with X=Y=Z=0 its left
// side is 1 and X v Y is 0, so the implication gives 0.
const char *const kRadioGroup2Items[] = {
    "(Y->Z)->(Zv¬(X^Y)",
    "¬(X^Y^Z)->(XvY)",
    "(Y^Z)->(XvY^Z)",
    "(X^Y)->(XvY^Z)",
};
// The A8 formula joins three cases, each with exactly one product of at least 20, which is index
// 0. For a=2, b=10, c=1 the products are a*b=20, a*c=2 and b*c=10, so the first case holds.
const char *const kRadioGroup3Items[] = {
    "1)Произведение только одной пары из трёх чисел a,b и с не меньше 20",
    "2)Произведение хотя бы одной пары из трёх чисел a,b и с не меньше 20",
    "3)Произведение хотя бы одной пары из трёх чисел a,b и с больше 20",
    "4)Произведение всех возможных пар из трёх чисел a,b и с не больше 20",
};

const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 24, .top = 111, .width = 584, .height = 26,
     .caption = "А7. Какоое из указанных логических выражений от 3ёх аргументов X,Y,Zт НЕ является "
                "тождественно истинным? (Примечание. Тождественно истинным называют выражение, истинное "
                "при любых значениях его аргументов)", .wordWrap = true},
    {.kind = ControlKind::Label, .name = "Label2", .left = 24, .top = 239, .width = 338, .height = 13,
     .caption = "А8. Какое высказывание соответствует логическому выражению"},
    {.kind = ControlKind::Label, .name = "Label3", .left = 24, .top = 258, .width = 512, .height = 13,
     .caption = "(a*c<20)^(b*c<20)^(a*b>=20) v (a*c>=20) ^ (b*c<20)^(a*b<20)v(a*c<20)^(b*c>=20)^(a*b<20) ?"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 24, .top = 8, .width = 545, .height = 97,
     .tabOrder = 0, .caption = "А6. Укажите, какое логическое выражение равносильно выражению  ¬(¬A^¬(B^C))",
     .lines = kRadioGroup1Items},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 24, .top = 143, .width = 545, .height = 90,
     .tabOrder = 1, .lines = kRadioGroup2Items, .labelledBy = "Label1"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup3", .left = 24, .top = 277, .width = 409, .height = 92,
     .tabOrder = 2, .lines = kRadioGroup3Items, .labelledBy = "Label2", .question = kQuestionA8},
    {.kind = ControlKind::Button, .name = "Button1", .left = 504, .top = 352, .width = 75, .height = 25,
     .tabOrder = 3, .caption = "далее", .onClick = OnClick<&TForm3::Button1Click>},
};
// clang-format on

} // namespace

// Button1 ends at 352+25=377 of the 388 pixels of height, so a control placed below it needs a
// taller client area.
const FormLayout TForm3::Layout{.name = "Form3",
                                .caption = "страница 3",
                                .clientWidth = 629,
                                .clientHeight = 388,
                                .controls = kControls,
                                .accessibleName = "Вопросы А6–А8. Фокус на кнопке; вопросы — клавишей Tab.",
                                .notation = speech::Notation::Formulas};
TFormPointer<TForm3> Form3;

// Layout must list every control that the header looks up, since those lookups run right after the
// base constructor.
TForm3::TForm3() : TForm(Layout)
{
}

void TForm3::Button1Click()
{
    // The window is checked as a whole, so this handler needs no change when a group is added to
    // the table.
    logic::CheckWindow(*this);
    Form4->Show();
}
