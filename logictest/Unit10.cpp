// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "Unit10.h"

#include "Unit11.h"
#include "checks.h"

namespace {

// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 8, .top = 24, .width = 530, .height = 65,
     .caption = "В6. На вопрос, кто из 10классников, присутствующих на олимпиаде по физике, сможет решить "
                "самую трудную задачу, учитель ответил:\"Если задачу может решить Виктор, ьл её может "
                "решить и Степан, но неверно, что если задачу сможет решить Антон, то её может решить "
                "Степан\" и оказался прав, когда результаты олимпиады стали известны. Кто из 3ёх "
                "10классников решил самую трудную задачу?", .wordWrap = true},
    {.kind = ControlKind::Edit, .name = "Edit1", .left = 40, .top = 104, .width = 121, .height = 21,
     .tabOrder = 0, .labelledBy = "Label1"},
    {.kind = ControlKind::Button, .name = "Button1", .left = 384, .top = 102, .width = 75, .height = 25,
     .tabOrder = 1, .caption = "ответить", .onClick = OnClick<&TForm10::Button1Click>},
};
// clang-format on

} // namespace

// The hint names both the question and the way to answer it, so it has to change if Edit1 gives
// way to another kind of control.
const FormLayout TForm10::Layout{.name = "Form10",
                                 .caption = "страница 10",
                                 .clientWidth = 565,
                                 .clientHeight = 468,
                                 .controls = kControls,
                                 .accessibleName = "Вопрос В6. Ответ вводится в поле.",
                                 .notation = speech::Notation::Formulas};
TFormPointer<TForm10> Form10;

// TForm receives Layout first; only then do the header's initialisers look up Label1, Edit1 and
// Button1 by the names in the table.
TForm10::TForm10() : TForm(Layout)
{
}

void TForm10::Button1Click()
{
    // Edit1 is not read here: the whole window goes to the check, and an empty field does not keep
    // Form11 from opening.
    logic::CheckWindow(*this);
    // Form11 gets its count and list in its own Button1Click, so the results are not written by
    // this call.
    Form11->Show();
}
