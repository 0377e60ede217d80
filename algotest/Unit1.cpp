// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit1.h"

#include "Unit2.h"

namespace {
// Defines the window for question А1 as a static table and opens the next window from its button.
// TForm1 hands Layout, which carries kControls, to the TForm base; the button entry binds OnClick
// to Button1Click, which shows Form2. The chosen radio item is not read here.
const char *const kRadioGroup1Items[] = {
    "1)только два варианта действий",
    "2)только один вариант действий",
    "3)один или два варианта действий",
    "4)любое конечное число вариантов действий",
};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 16, .top = 8, .width = 324, .height = 13,
     .caption = "А1) Алгоритмическая структура \"ветвление\" может содержать", .wordWrap = true},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 8, .top = 48, .width = 265, .height = 89,
     .tabOrder = 0, .caption = "RadioGroup1", .lines = kRadioGroup1Items, .labelledBy = "Label1"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 104, .top = 168, .width = 145, .height = 41,
     .tabOrder = 1, .caption = "Дальше", .onClick = OnClick<&TForm1::Button1Click>},
};
// clang-format on
} // namespace

const FormLayout TForm1::Layout{.name = "Form1",
                                .caption = "Form1",
                                .clientWidth = 474,
                                .clientHeight = 254,
                                .controls = kControls,
                                .accessibleName = "Вопрос А1. Фокус на кнопке; вопросы — клавишей Tab."};
TFormPointer<TForm1> Form1;
algo::ErrorSlotArray ErrorSlots{};

// The base gets Layout before the member initialisers in the header run, so the Control<>() calls
// there come after TForm(Layout). Their names repeat the .name strings of kControls; rename both
// together.
TForm1::TForm1() : TForm(Layout)
{
}

void TForm1::Button1Click()
{
    Form2->Show();
}
