// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "memo.h"
#include "radiogroup.h"

// The values of P and Q after two assignments with div and mod; the last
// question before the result.
class TForm13 final : public TForm {
    Q_OBJECT
public:
    TForm13();
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TLabel *const Label1 = Control<TLabel>("Label1");
    TButton *const Button1 = Control<TButton>("Button1");
    TMemo *const Memo1 = Control<TMemo>("Memo1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm13> Form13;
