// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit5.h"

#include "Unit6.h"

namespace {
// The first prompt asks for a Cyrillic "Х", the second for a Latin "X".
const char *const kMemo1Lines[] = {
    "Begin",
    "Write ('Введите N: '); ",
    "Readln(N); write('Введите Х: ",
    "');",
    "Readln(X); A:=X; B:=X;",
    "For I:=2 to N do",
    "Begin",
    "Write('Введите X: '); ",
    "Readln(X);",
    "If X>B then B:=X Else if X<A ",
    "then A:=X",
    "End;",
    "Writeln(B-A);",
};
// The fourth item fits: A tracks the minimum and B the maximum, both starting from the first
// number. With N = 3 and inputs 4, 9, 2, B becomes 9, A becomes 2, and 7 is printed; the third
// item would give -7. The loop starts at 2 because the first number is read before it, so N = 1
// prints 0.
const char *const kRadioGroup1Items[] = {
    "1) определяет минимальный элемент последовательности",
    "2) определяет максимальный элемент последовательности",
    "3) опред-ет разность между минимальным и максимальным элементами последовательности",
    "4) опред-ет разность между максимальным и минимлаьным элементами последовательности",
};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 8, .top = 0, .width = 108, .height = 13,
     .caption = "A7. Фрагмент задачи"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 22, .top = 198, .width = 147, .height = 13,
     .caption = "решает следующую задачу:"},
    {.kind = ControlKind::Memo, .name = "Memo1", .left = 240, .top = 8, .width = 153, .height = 179,
     .tabOrder = 0, .lines = kMemo1Lines, .labelledBy = "Label1"},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 0, .top = 241, .width = 513, .height = 144,
     .tabOrder = 1, .lines = kRadioGroup1Items,
     .labelledBy = "Label2", .accessibleName = "A7. Фрагмент задачи решает следующую задачу:"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 399, .top = 146, .width = 129, .height = 41,
     .tabOrder = 2, .caption = "Дальше", .onClick = OnClick<&TForm5::Button1Click>},
};
// clang-format on
} // namespace

// Memo1 has tab stop 0 and RadioGroup1 has 1, which is what the spoken hint about Tab relies on.
// The group's accessibleName joins the texts of Label1 and Label2, because Label2 alone is half a
// sentence.
const FormLayout TForm5::Layout{.name = "Form5",
                                .caption = "Form5",
                                .clientWidth = 553,
                                .clientHeight = 407,
                                .controls = kControls,
                                .accessibleName =
                                    "Вопрос А7. Фокус на фрагменте задачи; варианты ответа — клавишей Tab."};
TFormPointer<TForm5> Form5;

TForm5::TForm5() : TForm(Layout)
{
}

// Bound to the button through OnClick in kControls. It moves on to question А8 without reading
// RadioGroup1 or hiding this window.
void TForm5::Button1Click()
{
    Form6->Show();
}
