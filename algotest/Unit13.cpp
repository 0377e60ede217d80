// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit13.h"

#include "Unit8.h"

namespace {
// Shows question А14, two Pascal assignments whose results the user picks from four pairs, and
// then opens Form8. The memo holds the assignments, and the radio items offer the pairs.
// Button1Click does not read the choice.
const char *const kRadioGroup1Items[] = {"1) P=2, Q=-8", "2) P=1 Q=-5", "3) P=6 Q=-5", "4) P=1 Q=-8"};
// The operators *, div and mod rank equally and run left to right. P is 20 div 3 = 6, then 6 mod 5
// = 1. Q uses this new P: 34 mod 1 = 0, times 5 is 0; 29 mod 5 = 4, times 2 is 8; so Q = 0 - 8 =
// -8, the fourth item.
const char *const kMemo1Lines[] = {
    "P:= 4*5 div 3 mod 5;",
    "Q:= 34 mod P*5 - 29 mod 5*2;",
};
// The listing is stored last, so it comes last in tab order although it
// stands between the label and the group.
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 40, .top = 24, .width = 425, .height = 52,
     .caption = "Чему равны значения переменных P и Q после выполнения приведенной помлндовательности действий",
     .wordWrap = true},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 8, .top = 288, .width = 265, .height = 97,
     .tabOrder = 0, .lines = kRadioGroup1Items, .labelledBy = "Label1",
     .accessibleName = "А14. Чему равны значения переменных P и Q после выполнения приведенной помлндовательности действий"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 320, .top = 320, .width = 169, .height = 41,
     .tabOrder = 1, .caption = "Дальше", .onClick = OnClick<&TForm13::Button1Click>},
    {.kind = ControlKind::Memo, .name = "Memo1", .left = 112, .top = 104, .width = 305, .height = 49,
     .tabOrder = 2, .lines = kMemo1Lines, .accessibleName = "А14. Последовательность действий"},
};
// clang-format on
} // namespace

// The accessible name announces focus on the button, which has tab stop 1 after the group's 0.
// Keep the text in step with the tab order.
const FormLayout TForm13::Layout{.name = "Form13",
                                 .caption = "Form13",
                                 .clientWidth = 525,
                                 .clientHeight = 468,
                                 .controls = kControls,
                                 .accessibleName = "Вопрос А14. Фокус на кнопке; вопросы — клавишей Tab."};
TFormPointer<TForm13> Form13;

TForm13::TForm13() : TForm(Layout)
{
}

void TForm13::Button1Click()
{
    Form8->Show();
}
