// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "graphic.h"

#include <QPainter>

#include <cmath>

namespace {

// A picture is drawn at the layout's scale, so that on a screen of any
// density it covers the same part of its control, and the same part of it is
// cut off, as at 96 dots per inch. Whole factors repeat pixels, so that at 2x
// the picture is exactly the 96-dpi one doubled and thin lines stay crisp;
// other factors are smoothed, as repeating pixels unevenly would make lines
// of one picture pixel come out one or two screen pixels wide.
void DrawAtLayoutScale(QPainter &painter, QPoint topLeft, const QImage &image)
{
    if (image.isNull())
        return;
    // The painter's scale to device pixels, whichever device it ends up on
    // (a window's backing store, or an image the window is rendered into).
    const qreal scale = std::abs(painter.deviceTransform().m11());
    const bool whole = std::abs(scale - std::round(scale)) < 1e-6;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !whole);
    painter.drawImage(topLeft, image);
    painter.restore();
}

} // namespace

void TGraphic::LoadFromData(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_image = QImage();
    m_decoded = false;
}

const QImage &TGraphic::Image() const
{
    if (!m_decoded) {
        m_image = DecodeBytes(m_bytes);
        m_decoded = true;
        // The bytes are not needed once decoded, whatever the outcome.
        m_bytes.clear();
    }
    return m_image;
}

void TGraphic::Draw(QPainter &painter, QPoint topLeft) const
{
    DrawAtLayoutScale(painter, topLeft, Image());
}
