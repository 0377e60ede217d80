// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "edit.h"
#include "form.h"
#include "label.h"

// Questions B4 (the horse race) and B5 (the skiers), answered by typing.
class TForm9 final : public TForm {
    Q_OBJECT
public:
    TForm9();

    TLabel *const Label1 = Control<TLabel>("Label1");
    TEdit *const Edit1 = Control<TEdit>("Edit1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TLabel *const Label3 = Control<TLabel>("Label3");
    TLabel *const Label4 = Control<TLabel>("Label4");
    TLabel *const Label5 = Control<TLabel>("Label5");
    TLabel *const Label6 = Control<TLabel>("Label6");
    TLabel *const Label7 = Control<TLabel>("Label7");
    TEdit *const Edit2 = Control<TEdit>("Edit2");
    TButton *const Button1 = Control<TButton>("Button1");

    void Button1Click();

    // The stored layout; the layout tests read it as well.
    static const FormLayout Layout;
};

extern TFormPointer<TForm9> Form9;
