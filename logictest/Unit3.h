// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "radiogroup.h"

// Questions A6 (asked in the caption of RadioGroup1), A7 and A8.
class TForm3 final : public TForm {
    Q_OBJECT
public:
    TForm3();

    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TRadioGroup *const RadioGroup2 = Control<TRadioGroup>("RadioGroup2");
    TLabel *const Label1 = Control<TLabel>("Label1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TLabel *const Label3 = Control<TLabel>("Label3");
    TRadioGroup *const RadioGroup3 = Control<TRadioGroup>("RadioGroup3");
    TButton *const Button1 = Control<TButton>("Button1");

    void Button1Click();

    // The stored layout; the layout tests read it as well.
    static const FormLayout Layout;
};

extern TFormPointer<TForm3> Form3;
