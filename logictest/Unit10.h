// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "edit.h"
#include "form.h"
#include "label.h"

// Question B6, the last one; its button reads "ответить".
class TForm10 final : public TForm {
    Q_OBJECT
public:
    TForm10();

    TLabel *const Label1 = Control<TLabel>("Label1");
    TEdit *const Edit1 = Control<TEdit>("Edit1");
    TButton *const Button1 = Control<TButton>("Button1");

    void Button1Click();

    // The stored layout; the layout tests read it as well.
    static const FormLayout Layout;
};

extern TFormPointer<TForm10> Form10;
