// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"

#include <QString>

#include <cstring>

namespace logictest {

// The stored layout of every window, each unit's own table. The order here
// means nothing: the program's CreateForms and its buttons decide the order
// of the windows.
inline const FormLayout *const kLayouts[] = {
    &TForm1::Layout, &TForm2::Layout, &TForm3::Layout, &TForm4::Layout,  &TForm5::Layout,  &TForm6::Layout,
    &TForm7::Layout, &TForm8::Layout, &TForm9::Layout, &TForm10::Layout, &TForm11::Layout,
};

inline const FormLayout &LayoutOf(const QString &window)
{
    for (const FormLayout *layout : kLayouts)
        if (window == QLatin1String(layout->name))
            return *layout;
    qFatal("no layout for %s", qPrintable(window));
}

inline const ControlLayout &RowOf(const QString &window, const char *control)
{
    for (const ControlLayout &row : LayoutOf(window).controls)
        if (std::strcmp(row.name, control) == 0)
            return row;
    qFatal("no control %s on %s", control, qPrintable(window));
}

} // namespace logictest
