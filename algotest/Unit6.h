// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "radiogroup.h"

// How many times the body of the counting loop in the flowchart runs for
// n=12981.
class TForm6 final : public TForm {
    Q_OBJECT
public:
    TForm6();
    TLabel *const Label3 = Control<TLabel>("Label3");
    TRadioGroup *const RadioGroup2 = Control<TRadioGroup>("RadioGroup2");
    TImage *const img1 = Control<TImage>("img1");
    TButton *const Button1 = Control<TButton>("Button1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm6> Form6;
