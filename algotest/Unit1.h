// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "radiogroup.h"
#include "scoring.h"

// The first question: how many ways of acting a branch may contain. It is
// the main window; closing it ends the test.
class TForm1 final : public TForm {
    Q_OBJECT
public:
    TForm1();
    TLabel *const Label1 = Control<TLabel>("Label1");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TButton *const Button1 = Control<TButton>("Button1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm1> Form1;

// The wrong answers found by the last tally, by slot (see ErrorSlotArray).
extern algo::ErrorSlotArray ErrorSlots;
