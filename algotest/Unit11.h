// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "memo.h"
#include "radiogroup.h"

// How many times the body of a repeat loop summing 1/I runs.
class TForm11 final : public TForm {
    Q_OBJECT
public:
    TForm11();
    TLabel *const Label1 = Control<TLabel>("Label1");
    TMemo *const Memo1 = Control<TMemo>("Memo1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TButton *const Button1 = Control<TButton>("Button1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm11> Form11;
