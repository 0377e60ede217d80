// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "radiogroup.h"

// Three questions on the basics: what an executor's command system is, what
// a loop is for, and the principle structured programming rests on.
class TForm3 final : public TForm {
    Q_OBJECT
public:
    TForm3();
    TLabel *const Label1 = Control<TLabel>("Label1");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TRadioGroup *const RadioGroup2 = Control<TRadioGroup>("RadioGroup2");
    TLabel *const Label3 = Control<TLabel>("Label3");
    TRadioGroup *const RadioGroup3 = Control<TRadioGroup>("RadioGroup3");
    TLabel *const Label4 = Control<TLabel>("Label4");
    TButton *const Button1 = Control<TButton>("Button1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm3> Form3;
