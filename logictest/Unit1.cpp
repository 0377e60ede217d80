// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit1.h"

#include "Unit2.h"
#include "checks.h"
#include "picturetext.h"

namespace {

// Supplies the contents and the one handler of the window that asks A1 to A3. The string arrays
// feed the control table, the table feeds Layout, and the constructor hands Layout to TForm, so
// each definition stands before its user. Pressing Button1 passes the window to logic::CheckWindow
// and then shows Form2. Controls refer to one another by name string, so a rename has to reach the
// table, these lists and the header together.
const char *const kQuestionA2[] = {"Label1", "Label2", "Label3", "Label4", "Label5"};
// Reading order of A3: heading, truth table, prompt, four expressions. It follows the top
// positions 247, 279, 367, 386, 405, 424 and 443 in the table below.
const char *const kQuestionA3[] = {"Label6", "Image1", "Label7", "Label8", "Label9", "Label10", "Label11"};
// clang-format off
const char *const kRadioGroup1Items[] = {
    "¬(¬K)^L v N ^ M",
    "M v ¬(L ^ ¬(K ^ N ))",
    "¬( N ^ (K v L)) v ¬ (N ^ ¬( ¬K ^M))",
    "N ^ (L v M v ¬(L^M)) v ¬M",
};
// Pairs of the numbered expressions in Label2 to Label5. The A2 formula reduces to X v (Y ^ Z),
// which 2) and 3) both equal, so the matching pair "2 и 3" sits at index 2.
const char *const kRadioGroup2Items[] = {"1 и 3", "1 и 2", "2 и 3", "2 и 4"};
// The first two pairs are swapped against kRadioGroup2Items: index 0 means 1 and 2 here, but 1 and
// 3 there. One array cannot serve both groups.
const char *const kRadioGroup3Items[] = {"1 и 2", "1 и 3", "2 и 3", "2 и 4"};

// Designated initialisers must keep the member order of ControlLayout. RadioGroup1 carries its
// question in its own caption; the other two groups have theirs in labels and so need labelledBy
// and question.
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 40, .top = 111, .width = 421, .height = 13,
     .caption = "A2. Какике из логических выражений равносильны выражению ¬( ¬X ^ ¬(Y ^Z))?"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 40, .top = 130, .width = 90, .height = 13,
     .caption = "1) (X ^ Y) v (X ^Z)"},
    {.kind = ControlKind::Label, .name = "Label3", .left = 39, .top = 149, .width = 91, .height = 13,
     .caption = "2) (X v Y) ^ (X v Z)"},
    {.kind = ControlKind::Label, .name = "Label4", .left = 159, .top = 130, .width = 57, .height = 13,
     .caption = "3) X v Y ^ Z"},
    {.kind = ControlKind::Label, .name = "Label5", .left = 159, .top = 149, .width = 81, .height = 13,
     .caption = "4) X v (¬Y ^ ¬Z)"},
    {.kind = ControlKind::Label, .name = "Label6", .left = 39, .top = 247, .width = 436, .height = 26,
     .caption = "А3. Символом Y обозначено одно из указанных ниже логический выражений от трёх "
                "аргументов: a,b,c. Дан фрагмент таблицы истинности выражения Y:", .wordWrap = true},
    {.kind = ControlKind::Image, .name = "Image1", .left = 72, .top = 279, .width = 81, .height = 82,
     .picture = pictures::kTruthTableResource,
     .accessibleName = pictures::kTruthTableText.name,
     .accessibleDescription = pictures::kTruthTableText.description},
    {.kind = ControlKind::Label, .name = "Label7", .left = 47, .top = 367, .width = 202, .height = 13,
     .caption = "Какие из выражений соответствуют Y?"},
    {.kind = ControlKind::Label, .name = "Label8", .left = 72, .top = 386, .width = 64, .height = 13,
     .caption = "1) a v b ^ ¬c"},
    {.kind = ControlKind::Label, .name = "Label9", .left = 72, .top = 405, .width = 72, .height = 13,
     .caption = "2) (a v ¬b) ^ c"},
    {.kind = ControlKind::Label, .name = "Label10", .left = 72, .top = 424, .width = 64, .height = 13,
     .caption = "3) a v b ^ ¬c"},
    {.kind = ControlKind::Label, .name = "Label11", .left = 72, .top = 443, .width = 56, .height = 13,
     .caption = "4) a ^ b v c"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 40, .top = 24, .width = 433, .height = 81,
     .tabOrder = 0, .caption = "A1. Какое из указанных логических выражений истинно при К=0, L=1, M=0, N=1?",
     .lines = kRadioGroup1Items},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 39, .top = 168, .width = 433, .height = 65,
     .tabOrder = 1, .caption = " ", .lines = kRadioGroup2Items, .labelledBy = "Label1", .question = kQuestionA2},
    {.kind = ControlKind::Button, .name = "Button1", .left = 408, .top = 419, .width = 75, .height = 25,
     .tabOrder = 2, .caption = "далее", .onClick = OnClick<&TForm1::Button1Click>},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup3", .left = 171, .top = 386, .width = 126, .height = 63,
     .tabOrder = 3, .lines = kRadioGroup3Items, .labelledBy = "Label6", .question = kQuestionA3},
};
// clang-format on

} // namespace

const FormLayout TForm1::Layout{.name = "Form1",
                                .caption = "Блок \"Основы логики\"",
                                .clientWidth = 541,
                                .clientHeight = 465,
                                .controls = kControls,
                                .accessibleName = "Вопросы А1–А3. Фокус на кнопке; вопросы — клавишей Tab.",
                                .notation = speech::Notation::Formulas};
TFormPointer<TForm1> Form1;

// The base is built from Layout before the header's member initialisers look the controls up by
// name, so each name used there needs an entry of the same kind in kControls.
TForm1::TForm1() : TForm(Layout)
{
}

void TForm1::Button1Click()
{
    // The check comes before the next window is shown. No result is tested, so Form2 opens
    // whatever was chosen.
    logic::CheckWindow(*this);
    Form2->Show();
}
