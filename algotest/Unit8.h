// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "listbox.h"

// The result window: "Результат" tallies the fourteen answers as they stand
// on the question windows and shows the count and one line per question.
class TForm8 final : public TForm {
    Q_OBJECT
public:
    TForm8();
    TButton *const Button1 = Control<TButton>("Button1");
    TLabel *const Label1 = Control<TLabel>("Label1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TListBox *const ListBox1 = Control<TListBox>("ListBox1");
    void Button1Click();
    static const FormLayout Layout;
};
extern TFormPointer<TForm8> Form8;

// The number of right answers found by the last tally.
extern int CorrectCount;
