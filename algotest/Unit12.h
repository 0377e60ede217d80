// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "radiogroup.h"

// Under which condition the flowchart with two nested branches runs S3.
class TForm12 final : public TForm {
    Q_OBJECT
public:
    TForm12();
    TLabel *const Label1 = Control<TLabel>("Label1");
    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TButton *const Button1 = Control<TButton>("Button1");
    TImage *const Image1 = Control<TImage>("Image1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm12> Form12;
