// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit4.h"

#include "Unit5.h"

namespace {
// Shows question А6, four matrix-filling fragments in four memos, with a tall radio group whose
// bare numbers pick one of them. The order of the memos gives the numbers their meaning, so
// fragments and items must be reordered together. Button1Click opens Form5 without reading the
// choice.
const char *const kRadioGroup1Items[] = {"1", "2", "3", "4"};
const char *const kMemo1Lines[] = {
    "For i:=1 to n do",
    "for j:=1 to n do",
    "if (i=1) or (i=n) or (j=1) or (j=n)",
    "then a[i,j]:=1 else a[i,j]:=n;",
};
// This is the fragment that breaks the rule. For n = 3 the last loop runs i = 1, 2, so a[n,i] and
// a[i,n] never reach a[3,3], whatever j holds.
const char *const kMemo2Lines[] = {
    "For i:=2 to n-1 do",
    "for j:=2 to n-1 do",
    "a[i,j]:=n;",
    "for i:=1 to n-1 do",
    "begin a[i,j]:=1; a[n,i]:=1; a[i,1]:=1; a[i,n]:=1 end;",
};
// The two parts touch different cells: edges first, then rows and columns 2 to n-1. Corners are
// written twice, both times with 1.
const char *const kMemo3Lines[] = {
    "for i:=1 to n do",   "begin a[1,i]:=1; a[n,i]:=1; a[i,1]:=1; a[i,n]:=1 end;",
    "for i:=2 to n-1 do", "for j:=2 to n-1 do",
    "a[i,j]:=n;",
};
// Order matters in this one: ones go everywhere first, then the inside is overwritten. For n = 3
// just a[2,2] becomes 3.
const char *const kMemo4Lines[] = {
    "for i:=1 to n do",   "for J;=1 to n do",   "a[i,j]:=1;",
    "for i:=2 to n-1 do", "for j:=2 to n-1 do", "a[i,j]:=n;",
};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 56, .top = 8, .width = 422, .height = 39,
     .caption = "А6. Какой из приведенных ниже фрагментов программ НЕ заполняет квадратную матрицу порядка n  "
                "по следующему правилу: По периметру в матрицу заносятся единицы, все другие элементы равны n?",
     .wordWrap = true},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 16, .top = 55, .width = 49, .height = 346,
     .tabOrder = 0, .lines = kRadioGroup1Items, .labelledBy = "Label1"},
    {.kind = ControlKind::Memo, .name = "Memo1", .left = 71, .top = 55, .width = 297, .height = 65,
     .tabOrder = 1, .lines = kMemo1Lines, .accessibleName = "А6. Фрагмент 1"},
    {.kind = ControlKind::Memo, .name = "Memo2", .left = 71, .top = 136, .width = 289, .height = 73,
     .tabOrder = 2, .lines = kMemo2Lines, .accessibleName = "А6. Фрагмент 2"},
    {.kind = ControlKind::Memo, .name = "Memo3", .left = 71, .top = 232, .width = 289, .height = 65,
     .tabOrder = 3, .lines = kMemo3Lines, .accessibleName = "А6. Фрагмент 3"},
    {.kind = ControlKind::Memo, .name = "Memo4", .left = 71, .top = 309, .width = 281, .height = 92,
     .tabOrder = 4, .lines = kMemo4Lines, .accessibleName = "А6. Фрагмент 4"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 392, .top = 304, .width = 137, .height = 41,
     .tabOrder = 5, .caption = "Дальше", .onClick = OnClick<&TForm4::Button1Click>},
};
// clang-format on
} // namespace

// RadioGroup1 spans y = 55 to 401, the same as the four memos together, which keeps its numbers
// beside them. It has tab stop 0 and Memo1 has 1, so from the first fragment the answers are
// reached backwards, as the Shift+Tab hint says.
const FormLayout TForm4::Layout{
    .name = "Form4",
    .caption = "Form4",
    .clientWidth = 553,
    .clientHeight = 422,
    .controls = kControls,
    .accessibleName =
        "Вопрос А6. Фокус на первом фрагменте программы; варианты ответа — клавишей Shift+Tab."};
TFormPointer<TForm4> Form4;

TForm4::TForm4() : TForm(Layout)
{
}

void TForm4::Button1Click()
{
    Form5->Show();
}
