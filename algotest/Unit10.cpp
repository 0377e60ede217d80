// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit10.h"

#include "Unit11.h"

namespace {
// Shows question А11, a Pascal listing with four statements of what it does, and leads on to А12.
// The listing and the answers are plain strings that kControls ties to Memo1 and RadioGroup1, and
// the constructor passes them to TForm through Layout. The button of Form7 opens this window;
// Button1Click opens Form11.
const char *const kMemo1Lines[] = {
    "Program Test;",
    "Var A: Array[1..150] of Integer: i,j,k,n: Integer;",
    "Begin",
    "Write('Количество элементов массива: '); ",
    "Readln(k);",
    "Write('Целое число: '); Readln(n);",
    "For i:=1 to k do readln(A[i]);",
    "i:=1",
    "While i<=k do",
    "If A[i]>n Then begin",
    "K:=k+1;",
    "For j:=k downto i+1 do A[j]:=A[j-1];",
    "a[i]:=n;",
    "i:=i+2",
    "end",
    "Else i:=i+1;",
    "For i:=1 to k Write(a[i],' ');",
    "Readln;",
    "End.",
};
// The second item fits the listing. With A = 3, 7, k = 2 and n = 5, the 3 is passed over; then 7 >
// 5 raises k to 3, moves 7 to A[3] and puts 5 in A[2], giving 3, 5, 7. The step i+2 jumps over the
// new 5 and the moved 7; with i+1 the 7 would be met again and 5 inserted over and over.
const char *const kRadioGroup1Items[] = {
    "1) в массиве целых чисел вставить число n;",
    "2) в массив целых чисел вставить число n перед элементами, которые больше заданного n",
    "3) в массив целых чисел вставить число n после элементов, которые больше n;",
    "4) в массив целых чисел вставить число n после элементов, которые меньше n",
};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 24, .top = 8, .width = 309, .height = 13,
     .caption = "Определите, какую задачу решает приведенная программа"},
    {.kind = ControlKind::Memo, .name = "Memo1", .left = 8, .top = 27, .width = 257, .height = 257,
     .tabOrder = 0, .lines = kMemo1Lines, .accessibleName = "А11. Текст программы"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 16, .top = 296, .width = 497, .height = 129,
     .tabOrder = 1, .lines = kRadioGroup1Items, .labelledBy = "Label1",
     .accessibleName = "А11. Определите, какую задачу решает приведенная программа"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 296, .top = 208, .width = 129, .height = 41,
     .tabOrder = 2, .caption = "Дальше", .onClick = OnClick<&TForm10::Button1Click>},
};
// clang-format on
} // namespace

const FormLayout TForm10::Layout{
    .name = "Form10",
    .caption = "Form10",
    .clientWidth = 520,
    .clientHeight = 519,
    .controls = kControls,
    .accessibleName = "Вопрос А11. Фокус на тексте программы; вопрос и ответы — клавишей Tab."};
TFormPointer<TForm10> Form10;

TForm10::TForm10() : TForm(Layout)
{
}

void TForm10::Button1Click()
{
    Form11->Show();
}
