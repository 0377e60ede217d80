// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "memo.h"
#include "radiogroup.h"

// What task a program that inserts n into an array solves.
class TForm10 final : public TForm {
    Q_OBJECT
public:
    TForm10();
    TLabel *const Label1 = Control<TLabel>("Label1");
    TMemo *const Memo1 = Control<TMemo>("Memo1");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TButton *const Button1 = Control<TButton>("Button1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm10> Form10;
