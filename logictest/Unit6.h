// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "radiogroup.h"

// Questions A14 (the two boys) and A15 (the new pupil).
class TForm6 final : public TForm {
    Q_OBJECT
public:
    TForm6();

    TLabel *const Label1 = Control<TLabel>("Label1");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TLabel *const Label3 = Control<TLabel>("Label3");
    TLabel *const Label4 = Control<TLabel>("Label4");
    TLabel *const Label5 = Control<TLabel>("Label5");
    TRadioGroup *const RadioGroup2 = Control<TRadioGroup>("RadioGroup2");
    TButton *const Button1 = Control<TButton>("Button1");

    void Button1Click();

    // The stored layout; the layout tests read it as well.
    static const FormLayout Layout;
};

extern TFormPointer<TForm6> Form6;
