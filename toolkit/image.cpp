// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "image.h"

#include "graphic.h"

#include <QPainter>

// Takes the picture the layout names, if any, at construction; painting then draws its graphic,
// which decodes its bytes if nothing has yet.
TImage::TImage(QWidget *parent, const ControlLayout &layout) : QWidget(parent)
{
    PlaceControl(this, layout);
    // Qt fills the background before paintEvent, which therefore draws only the picture.
    setAutoFillBackground(true);
    if (layout.picture)
        m_picture.LoadFromFile(QString::fromUtf8(layout.picture));
}

void TImage::paintEvent(QPaintEvent *)
{
    if (TGraphic *graphic = m_picture.Graphic()) {
        QPainter painter(this);
        graphic->Draw(painter, QPoint(0, 0));
    }
}
