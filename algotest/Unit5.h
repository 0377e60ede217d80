// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "memo.h"
#include "radiogroup.h"

// What a fragment that reads N numbers and prints B-A computes.
class TForm5 final : public TForm {
    Q_OBJECT
public:
    TForm5();
    TLabel *const Label1 = Control<TLabel>("Label1");
    TMemo *const Memo1 = Control<TMemo>("Memo1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TButton *const Button1 = Control<TButton>("Button1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm5> Form5;
