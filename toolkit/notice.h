// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QWidget>

class QAccessibleInterface;

// Nothing on screen: a notice that a screen reader reads out whenever it
// appears, as it does a desktop notification. It takes neither the focus
// nor the mouse and paints nothing.
class TNotice final : public QWidget {
    Q_OBJECT
public:
    explicit TNotice(QWidget *parent);

    // Answers the notice's accessible side (InstallAccessibility installs it).
    static QAccessibleInterface *AccessibleFactory(const QString &className, QObject *object);
};
