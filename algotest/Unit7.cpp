// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit7.h"

#include "Unit10.h"

namespace {
// The "А" of the first line is Cyrillic; the B, C and D that follow are Latin,
// like the letters of RadioGroup2's items.
const char *const kMemo1Lines[] = {
    "А) Операции +, -, or, xor;",
    "B) Операции отношения:=, ,<,>,<=,>=;",
    "C) Унарная операция not, унарный минус-;",
    "D) Операции *,/, div, mod, and.",
};
// Neither s nor k is reset between passes of For, and Repeat runs its body at least once. Pass 1
// gives k = 8, s = 8; pass 2 gives k = 6, s = 14; pass 3 gives k = 4, s = 18. Since s is above 6
// after each body, Repeat stops after one turn every time.
const char *const kMemo2Lines[] = {
    "s:=0; k:=10;",
    "For i:=1 to 3 do Repeat k:=k-2;",
    "s:=s+k Until s>6;",
};
// Answers to А10; the third item, 18, is the final s, and 14 is its value one pass earlier.
const char *const kRadioGroup1Items[] = {"1) 0", "2) 14", "3) 18", "4) 24"};
// Answers to А9. The letter before the bracket marks the item; the four after it give the order of
// the groups in Memo1. Pascal ranks not first, then the multiplying, adding and relational
// operators, which is CDAB.
const char *const kRadioGroup2Items[] = {"A) ABCD", "B) CDAB", "C) BCDA", "D) DABC"};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 32, .top = 8, .width = 380, .height = 13,
     .caption = "А9. Расставьте обозначения в порядке приоритета выполнения операций"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 24, .top = 224, .width = 399, .height = 13,
     .caption = "Какое значение примет пременная S после исполнения фрагмента программы "},
    {.kind = ControlKind::Memo, .name = "Memo1", .left = 32, .top = 27, .width = 289, .height = 73,
     .tabOrder = 0, .lines = kMemo1Lines, .accessibleName = "А9. Обозначения операций"},
    {.kind = ControlKind::Memo, .name = "Memo2", .left = 48, .top = 256, .width = 201, .height = 49,
     .tabOrder = 1, .lines = kMemo2Lines, .accessibleName = "А10. Фрагмент программы"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 48, .top = 328, .width = 169, .height = 73,
     .tabOrder = 2, .lines = kRadioGroup1Items, .labelledBy = "Label2",
     .accessibleName = "А10. Какое значение примет пременная S после исполнения фрагмента программы"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 48, .top = 120, .width = 273, .height = 73,
     .tabOrder = 3, .lines = kRadioGroup2Items, .labelledBy = "Label1"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 272, .top = 328, .width = 153, .height = 49,
     .tabOrder = 4, .caption = "Дальше", .onClick = OnClick<&TForm7::Button1Click>},
};
// clang-format on
} // namespace

// Group names run against the question order: RadioGroup2 answers А9 and RadioGroup1 answers А10.
// Tab visits both memos, then the group for А10, then the one for А9, then the button.
const FormLayout TForm7::Layout{
    .name = "Form7",
    .caption = "Form7",
    .clientWidth = 485,
    .clientHeight = 419,
    .controls = kControls,
    .accessibleName =
        "Вопросы А9 и А10. Фокус на обозначениях операций к вопросу А9; дальше — клавишей Tab."};
TFormPointer<TForm7> Form7;

TForm7::TForm7() : TForm(Layout)
{
}

void TForm7::Button1Click()
{
    // Question А11 is in Form10, so the chain jumps from Form7 to it.
    Form10->Show();
}
