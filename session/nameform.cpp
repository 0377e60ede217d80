// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "nameform.h"

namespace {

// clang-format off
const ControlLayout kControls[] = {
    {.kind = ControlKind::Label, .name = "Label1", .left = 8, .top = 8, .width = 83, .height = 13,
     .caption = "Фамилия и имя"},
    {.kind = ControlKind::Edit, .name = "Edit1", .left = 8, .top = 24, .width = 265, .height = 21,
     .tabOrder = 0, .labelledBy = "Label1"},
    {.kind = ControlKind::Label, .name = "Label2", .left = 8, .top = 56, .width = 31, .height = 13,
     .caption = "Класс"},
    {.kind = ControlKind::Edit, .name = "Edit2", .left = 8, .top = 72, .width = 81, .height = 21,
     .tabOrder = 1, .labelledBy = "Label2"},
    {.kind = ControlKind::Label, .name = "Label3", .left = 8, .top = 104, .width = 265, .height = 13},
    {.kind = ControlKind::Button, .name = "Button1", .left = 198, .top = 128, .width = 75, .height = 25,
     .tabOrder = 2, .caption = "Начать", .onClick = OnClick<&TNameForm::Button1Click>},
};
// clang-format on

} // namespace

// The size leaves a margin of 8 beside and below the controls: 8 + 265 + 8 = 281 and 128 + 25 + 8
// = 161.
const FormLayout TNameForm::Layout{"NameForm", "Начало теста", 281, 161, kControls};

TNameForm::TNameForm() : TForm(Layout)
{
}

void TNameForm::Button1Click()
{
    // PupilName collapses white space, so a name of spaces alone counts as empty. The refusal
    // returns before OnBegin and puts the focus back in the name field.
    if (PupilName().isEmpty()) {
        const QString message = QStringLiteral("Введите фамилию и имя.");
        Label3->SetCaption(message);
        Button1->Announce(message);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Clears the message of an earlier refusal. OnBegin is tested first because calling an empty
    // std::function throws.
    Label3->SetCaption(QString());
    if (OnBegin)
        OnBegin();
}
