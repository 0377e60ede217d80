// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit11.h"

#include "Unit12.h"

namespace {
// Asks in question А12 how often a loop body runs, with the loop shown in a memo between the two
// halves of the sentence. kControls places both halves as labels, and Button1Click goes on to
// Form12 without reading the answer.
const char *const kMemo1Lines[] = {
    "e:=0.1;", "s:=0;", "I:=0;", "Repeat", "I:=I+1; a:=1/I; s:=s+a", "Until a<e;",
};
// The fourth item fits. At I = 10 the term a is 0.1, which is not less than e = 0.1, so the strict
// test lets the loop go on; at I = 11 a is about 0.091 and it stops.
const char *const kRadioGroup1Items[] = {"1)0  раз", "2) 1 раз", "3) 10 раз", "4) 11 раз"};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 16, .top = 8, .width = 188, .height = 13,
     .caption = "A12. В данном фрагменте программы"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 24, .top = 128, .width = 151, .height = 13,
     .caption = "тело цикла будет исполнено:"},
    {.kind = ControlKind::Memo, .name = "Memo1", .left = 16, .top = 27, .width = 164, .height = 89,
     .tabOrder = 0, .lines = kMemo1Lines, .labelledBy = "Label1"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 24, .top = 160, .width = 249, .height = 129,
     .tabOrder = 1, .lines = kRadioGroup1Items, .labelledBy = "Label2",
     .accessibleName = "A12. В данном фрагменте программы тело цикла будет исполнено:"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 184, .top = 299, .width = 145, .height = 49,
     .tabOrder = 2, .caption = "Дальше", .onClick = OnClick<&TForm11::Button1Click>},
};
// clang-format on
} // namespace

// Label2 alone is just the end of the sentence, so the group's accessibleName joins the texts of
// Label1 and Label2. Change all three together.
const FormLayout TForm11::Layout{
    .name = "Form11",
    .caption = "Form11",
    .clientWidth = 373,
    .clientHeight = 356,
    .controls = kControls,
    .accessibleName = "Вопрос А12. Фокус на фрагменте программы; вопрос и ответы — клавишей Tab."};
TFormPointer<TForm11> Form11;

TForm11::TForm11() : TForm(Layout)
{
}

void TForm11::Button1Click()
{
    Form12->Show();
}
