// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "layout.h"

#include <QPushButton>

// A push button that Enter presses as well as Space when it has the focus.
class TButton final : public QPushButton {
    Q_OBJECT
public:
    TButton(QWidget *parent, const ControlLayout &layout);
    QString Caption() const { return text(); }
    // Tells a screen reader text about what the button has just done, without
    // moving the focus: the text becomes the button's accessible description,
    // and the change is announced again when the text is the same as before.
    void Announce(const QString &text);

signals:
    void OnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
