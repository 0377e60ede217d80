// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "button.h"
#include "form.h"
#include "label.h"
#include "listbox.h"

// The result window: its button writes the number of right answers and the
// labels of the wrong ones. Label3 has no text and is never written.
class TForm11 final : public TForm {
    Q_OBJECT
public:
    TForm11();

    TLabel *const Label1 = Control<TLabel>("Label1");
    TLabel *const Label2 = Control<TLabel>("Label2");
    TListBox *const ListBox2 = Control<TListBox>("ListBox2");
    TLabel *const Label3 = Control<TLabel>("Label3");
    TButton *const Button1 = Control<TButton>("Button1");

    void Button1Click();

    // The stored layout; the layout tests read it as well.
    static const FormLayout Layout;
};

extern TFormPointer<TForm11> Form11;
