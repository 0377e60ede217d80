// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit6.h"

#include "Unit7.h"
#include "picturetext.h"

namespace {
const char *const kRadioGroup2Items[] = {
    "1) 1раз",
    "2) 2 раза",
    "3) 5 раз",
    "4) 9 раз",
};
// The picture starts left of the client area and lies partly under the
// group and the button, which are drawn over it.
const char *const kQuestionA8[] = {"Label3", "img1"};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label3", .left = 8, .top = 8, .width = 348, .height = 13,
     .caption = "А8. В приведенном алгоритме при n=12981 тело цикла выполнится:"},
    {.kind = ControlKind::Image, .name = "img1", .left = -9, .top = 56, .width = 545, .height = 465,
     .picture = pictures::kForm6Resource,
     .accessibleName = pictures::kForm6Text.name, .accessibleDescription = pictures::kForm6Text.description},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup2", .left = 8, .top = 27, .width = 169, .height = 89,
     .tabOrder = 0, .lines = kRadioGroup2Items, .labelledBy = "Label3", .question = kQuestionA8},
    {.kind = ControlKind::Button, .name = "Button1", .left = 392, .top = 88, .width = 137, .height = 41,
     .tabOrder = 1, .caption = "Дальше", .onClick = OnClick<&TForm6::Button1Click>},
};
// clang-format on
} // namespace

const FormLayout TForm6::Layout{.name = "Form6",
                                .caption = "Form6",
                                .clientWidth = 552,
                                .clientHeight = 526,
                                .controls = kControls,
                                .accessibleName =
                                    "Вопрос А8, с блок-схемой. Фокус на кнопке; вопросы — клавишей Tab."};
TFormPointer<TForm6> Form6;

TForm6::TForm6() : TForm(Layout)
{
}

void TForm6::Button1Click()
{
    Form7->Show();
}
