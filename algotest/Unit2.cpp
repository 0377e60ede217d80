// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit2.h"

#include "Unit3.h"
#include "picturetext.h"

namespace {
// Shows question А2, a flowchart picture with four Pascal fragments to match against it, and opens
// Form3 from its button. The fragments differ in where the second test sits. When ЛВ1 is true,
// item 1 goes on to test ЛВ2 while item 2 runs S1 and stops; item 4 has two separate statements,
// so it runs S1 and then S3 or S2 as well.
const char *const kRadioGroup1Items[] = {
    "1) if ЛВ1 then if ЛВ2 then S3 else S2 else S1",
    "2) if ЛВ1 then S1 else if ЛВ2 then S3 else S2",
    "3) if ЛВ1 then S1 else id ЛВ2 then S2 else S3",
    "4) if ЛВ1 then S1; if ЛВ2 then S3 else S2",
};
// These strings repeat the .name values of the prompt and the picture in kControls, so a renamed
// control must be renamed here too.
const char *const kQuestionA2[] = {"Label2", "Image1"};
// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label2", .left = 49, .top = 8, .width = 354, .height = 13,
     .caption = "A2) Какой фрагмент программы соответсвует ледующему алгоритму"},
    {.kind = ControlKind::Image, .name = "Image1", .left = 16, .top = 31, .width = 489, .height = 386,
     .picture = pictures::kForm2Resource,
     .accessibleName = pictures::kForm2Text.name, .accessibleDescription = pictures::kForm2Text.description},
    {.kind = ControlKind::RadioGroup, .name = "RadioGroup1", .left = 16, .top = 417, .width = 249, .height = 105,
     .tabOrder = 0, .lines = kRadioGroup1Items, .labelledBy = "Label2", .question = kQuestionA2},
    {.kind = ControlKind::Button, .name = "Button1", .left = 336, .top = 448, .width = 169, .height = 41,
     .tabOrder = 1, .caption = "Дальше", .onClick = OnClick<&TForm2::Button1Click>},
};
// clang-format on
} // namespace

// Image1 ends at 31 + 386 = 417, exactly where RadioGroup1 begins; a taller picture would run
// under the answers.
const FormLayout TForm2::Layout{.name = "Form2",
                                .caption = "Form2",
                                .clientWidth = 555,
                                .clientHeight = 530,
                                .controls = kControls,
                                .accessibleName =
                                    "Вопрос А2, с блок-схемой. Фокус на кнопке; вопросы — клавишей Tab."};
TFormPointer<TForm2> Form2;

TForm2::TForm2() : TForm(Layout)
{
}

void TForm2::Button1Click()
{
    Form3->Show();
}
