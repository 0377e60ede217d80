// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "memo.h"
#include "radiogroup.h"

// Two questions: the order of operator priority (upper, RadioGroup2) and the
// value of S after a loop (lower, RadioGroup1).
class TForm7 final : public TForm {
    Q_OBJECT
public:
    TForm7();
    TLabel *const Label1 = Control<TLabel>("Label1");
    TMemo *const Memo1 = Control<TMemo>("Memo1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TMemo *const Memo2 = Control<TMemo>("Memo2");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TRadioGroup *const RadioGroup2 = Control<TRadioGroup>("RadioGroup2");
    TButton *const Button1 = Control<TButton>("Button1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm7> Form7;
