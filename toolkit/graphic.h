// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QPainter;
class QPoint;

// A stored picture that draws itself at its natural size, one picture pixel
// to one layout pixel: on a denser screen it scales with the window around
// it (whole factors by repeating pixels, others smoothly). It keeps the bytes
// it was given and decodes them on the first draw (or the first question
// about its size), so that windows not yet shown cost nothing at start-up;
// the decoded image is kept for every later draw and the bytes let go. Bytes
// that cannot be read give a null image: the picture has no size and draws
// nothing, and the rest of its window keeps working. Subclasses only decode
// their one format.
class TGraphic {
public:
    // Pictures whose header claims more pixels than this are refused before
    // anything is allocated for them: no picture of the programs comes near
    // it, and a damaged header must not take the memory of the machine.
    static constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

    TGraphic() = default;
    virtual ~TGraphic() = default;
    TGraphic(const TGraphic &) = delete;
    TGraphic &operator=(const TGraphic &) = delete;

    void LoadFromData(const QByteArray &bytes);
    // Pixel size, 0 x 0 while the bytes are unreadable.
    QSize Size() const { return Image().size(); }
    void Draw(QPainter &painter, QPoint topLeft) const;
    // The decoded picture; decodes on the first call.
    const QImage &Image() const;
    bool IsDecoded() const { return m_decoded; }

protected:
    // The picture the bytes hold, or a null image for anything unreadable.
    virtual QImage DecodeBytes(const QByteArray &bytes) const = 0;

private:
    // Decoding is a cache: it changes nothing a caller can see but the time
    // the first draw takes, so the const accessors fill it.
    mutable QByteArray m_bytes;
    mutable QImage m_image;
    mutable bool m_decoded = false;
};
