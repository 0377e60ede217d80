// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "image.h"
#include "label.h"
#include "radiogroup.h"

// The first question window: A1 asked in the caption of RadioGroup1, A2 about
// four expressions in two columns of labels, A3 about the truth-table picture.
// Its tab order reaches Button1 before RadioGroup3.
class TForm1 final : public TForm {
    Q_OBJECT
public:
    TForm1();

    TRadioGroup *const RadioGroup1 = Control<TRadioGroup>("RadioGroup1");
    TRadioGroup *const RadioGroup2 = Control<TRadioGroup>("RadioGroup2");
    TLabel *const Label1 = Control<TLabel>("Label1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TLabel *const Label3 = Control<TLabel>("Label3");
    TLabel *const Label4 = Control<TLabel>("Label4");
    TLabel *const Label5 = Control<TLabel>("Label5");
    TLabel *const Label6 = Control<TLabel>("Label6");
    TImage *const Image1 = Control<TImage>("Image1");
    TButton *const Button1 = Control<TButton>("Button1");
    TRadioGroup *const RadioGroup3 = Control<TRadioGroup>("RadioGroup3");
    TLabel *const Label7 = Control<TLabel>("Label7");
    TLabel *const Label8 = Control<TLabel>("Label8");
    TLabel *const Label9 = Control<TLabel>("Label9");
    TLabel *const Label10 = Control<TLabel>("Label10");
    TLabel *const Label11 = Control<TLabel>("Label11");

    void Button1Click();

    // The stored layout; the layout tests read it as well.
    static const FormLayout Layout;
};

extern TFormPointer<TForm1> Form1;
