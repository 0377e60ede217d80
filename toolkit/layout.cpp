// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "layout.h"

#include <QString>
#include <QWidget>

// Carries stored layout rows into Qt: name and bounds onto a widget, UTF-8 text into a QString.
void PlaceControl(QWidget *control, const ControlLayout &layout)
{
    // Read as Latin-1, so a non-ASCII UTF-8 name would come out garbled.
    control->setObjectName(QString::fromLatin1(layout.name));
    control->setGeometry(layout.left, layout.top, layout.width, layout.height);
}

QString StoredText(const char *utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}
