// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "radiogroup.h"

// Which Pascal fragment matches the flowchart of two nested branches.
class TForm2 final : public TForm {
    Q_OBJECT
public:
    TForm2();
    TLabel *const Label2 = Control<TLabel>("Label2");
    TImage *const Image1 = Control<TImage>("Image1");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TButton *const Button1 = Control<TButton>("Button1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm2> Form2;
