// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "button.h"

#include <QAccessible>
#include <QKeyEvent>

TButton::TButton(QWidget *parent, const ControlLayout &layout)
    : QPushButton(StoredText(layout.caption), parent)
{
    PlaceControl(this, layout);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &TButton::OnClick);
}

void TButton::keyPressEvent(QKeyEvent *event)
{
    // Qt presses a plain button with Space only; Enter presses it as well.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::Announce(const QString &text)
{
    // Qt reports a description change only when the text differs; a second
    // press with the same result is still news to the pupil.
    if (accessibleDescription() != text) {
        setAccessibleDescription(text);
        return;
    }
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
