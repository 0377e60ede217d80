// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>
#include <utility>

class QPainter;
class QPoint;
class QString;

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

// A Windows bitmap of 24 bits per pixel, uncompressed, drawn pixel for pixel.
// Anything else (another depth, a compressed or truncated file, another
// format) stays blank.
class TBitmap final : public TGraphic {
public:
    // The pixels of a 24-bit bitmap; a null image for anything else.
    static QImage Decode(const QByteArray &bytes);

protected:
    QImage DecodeBytes(const QByteArray &bytes) const override { return Decode(bytes); }
};

// A JPEG stream, decoded through libjpeg at full scale into 24-bit colour. A
// stream libjpeg rejects, or warns about, stays blank.
class TJPEGImage final : public TGraphic {
public:
    // Full-scale 24-bit decode of a stream; a null image on any fault.
    static QImage Decode(const QByteArray &bytes);

protected:
    QImage DecodeBytes(const QByteArray &bytes) const override { return Decode(bytes); }
};

// Holds one graphic, chosen by the name of the stored picture.
class TPicture {
public:
    // path names a Qt resource or file; a name ending in ".jpg" is a JPEG
    // stream, anything else a bitmap. A missing file gives a blank picture.
    void LoadFromFile(const QString &path);
    void Assign(std::unique_ptr<TGraphic> graphic) { m_graphic = std::move(graphic); }
    TGraphic *Graphic() const { return m_graphic.get(); }

private:
    std::unique_ptr<TGraphic> m_graphic;
};
