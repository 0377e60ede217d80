// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "edit.h"
#include "form.h"
#include "label.h"

#include <functional>

// Asks the pupil's name and class before the first question, where the
// school wants its journal to say who took the test. It exists only then.
// An empty name is refused with a line on the window (and spoken from the
// button); the class may stay empty.
class TNameForm final : public TForm {
    Q_OBJECT
public:
    TNameForm();

    TLabel *const Label1 = Control<TLabel>("Label1");
    TEdit *const Edit1 = Control<TEdit>("Edit1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TEdit *const Edit2 = Control<TEdit>("Edit2");
    TLabel *const Label3 = Control<TLabel>("Label3");
    TButton *const Button1 = Control<TButton>("Button1");

    void Button1Click();

    QString PupilName() const { return Edit1->Text().simplified(); }
    QString PupilClass() const { return Edit2->Text().simplified(); }

    // Called once the pupil has given a name and pressed the button.
    std::function<void()> OnBegin;

    static const FormLayout Layout;
};
