// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "memo.h"
#include "radiogroup.h"

// Which of four fragments does NOT fill a square matrix with ones round its
// edge and n inside. The group's four items stand one beside each listing.
class TForm4 final : public TForm {
    Q_OBJECT
public:
    TForm4();
    TLabel *const Label1 = Control<TLabel>("Label1");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TMemo *const Memo1 = Control<TMemo>("Memo1");
    TMemo *const Memo2 = Control<TMemo>("Memo2");
    TMemo *const Memo3 = Control<TMemo>("Memo3");
    TMemo *const Memo4 = Control<TMemo>("Memo4");
    TButton *const Button1 = Control<TButton>("Button1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm4> Form4;
