// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QAccessible>

// What a screen reader sees of the toolkit's controls and windows where Qt's
// own interfaces would tell it something else: option buttons that do not
// repeat their group's name, an edit it can read and change, notices,
// pictures and windows. Installs every accessible-interface factory the
// toolkit has, and the observer that retells the active window when the
// accessibility bridge comes up late, once for the process, whenever it is
// called again. Controls built before it get Qt's own interfaces.
void InstallAccessibility();

// Drops an accessible side that Qt looked up and kept before the control was
// whole, when its factory could not yet recognise it.
template <class Wanted> void UseOwnAccessible(QObject *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    if (iface && !dynamic_cast<Wanted *>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}
