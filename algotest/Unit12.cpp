// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit12.h"

#include "Unit13.h"
#include "picturetext.h"

namespace {
// Shows question А13, a flowchart picture with four candidate conditions for reaching S3, and
// opens Form13 from its button. The picture's resource, name and description come from the
// pictures namespace, so that the drawing also exists as text. Items 1 and 4 are the same
// condition, since not(U2=Истина) means U2=Ложь: with U1 false, both hold when U2 is false and
// fail when it is true.
const char *const kRadioGroup1Items[] = {
    "1) U1=Истина или U2=ложь",
    "2) U1=Истина",
    "3) U1=Истина и U2=Ложь",
    "4) U1=Истина или не(U2=Истина)",
};
// The picture reaches past the bottom of the client area and under the
// group; the part it hides there is blank.
const char *const kQuestionA13[] = {"Label1", "Image1"};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 8, .top = 16, .width = 477, .height = 26,
     .caption = "A13. U1, U2 обозначают некоторые условия, а S1, S2, S3 -операторы. Выберите логические "
                "выражение, задающее условие, при котором будет выполняться оператор S3. ", .wordWrap = true},
    {.kind = ControlKind::Image, .name = "Image1", .left = 180, .top = 64, .width = 345, .height = 313,
     .picture = pictures::kForm12Resource,
     .accessibleName = pictures::kForm12Text.name,
     .accessibleDescription = pictures::kForm12Text.description},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 8, .top = 87, .width = 201, .height = 137,
     .tabOrder = 0, .lines = kRadioGroup1Items, .labelledBy = "Label1", .question = kQuestionA13},
    {.kind = ControlKind::Button, .name = "Button1", .left = 8, .top = 288, .width = 113, .height = 65,
     .tabOrder = 1, .caption = "Дальше", .onClick = OnClick<&TForm12::Button1Click>},
};
// clang-format on
} // namespace

// The height cuts the picture: Image1 ends at 64 + 313 = 377, three units below the client height
// of 374. It also starts at x = 180 while RadioGroup1 reaches 8 + 201 = 209, so moving either
// control changes what the group covers.
const FormLayout TForm12::Layout{.name = "Form12",
                                 .caption = "Form12",
                                 .clientWidth = 552,
                                 .clientHeight = 374,
                                 .controls = kControls,
                                 .accessibleName =
                                     "Вопрос А13, с блок-схемой. Фокус на кнопке; вопросы — клавишей Tab."};
TFormPointer<TForm12> Form12;

TForm12::TForm12() : TForm(Layout)
{
}

void TForm12::Button1Click()
{
    Form13->Show();
}
