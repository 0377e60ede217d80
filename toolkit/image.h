// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "layout.h"
#include "picture.h"

#include <QWidget>

// Draws its picture at natural size from its top-left corner, cut off at its
// bounds, with the window colour where the picture is smaller; on a denser
// screen picture and bounds scale together.
class TImage final : public QWidget {
    Q_OBJECT
public:
    TImage(QWidget *parent, const ControlLayout &layout);
    TPicture &Picture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TPicture m_picture;
};
