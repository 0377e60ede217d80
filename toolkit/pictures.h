#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>
#include <utility>

class QPainter;
class QPoint;

// A picture that can draw itself at its natural size. Subclasses hold the
// stored bytes of one format; a picture whose bytes cannot be read draws
// nothing, so the rest of its window keeps working.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual void Draw(QPainter &painter, QPoint topLeft) = 0;
    // Pixel size, 0 x 0 while the bytes are unreadable.
    virtual QSize Size() = 0;
};

// A Windows bitmap, drawn pixel for pixel. Like the JPEG stream it is decoded
// on the first draw, so that windows not yet shown cost nothing at start-up.
class TBitmap final : public TGraphic {
public:
    void LoadFromData(const QByteArray &bytes);
    void Draw(QPainter &painter, QPoint topLeft) override;
    QSize Size() override { return Image().size(); }
    // The decoded picture; decodes on the first call.
    const QImage &Image();

private:
    QByteArray m_bytes;
    QImage m_image;
    bool m_decoded = false;
};

// A JPEG stream. It is decoded through libjpeg on the first draw (or the
// first question about its size) and the decoded image is kept for every
// later draw. A stream libjpeg rejects, or warns about, stays blank.
class TJPEGImage final : public TGraphic {
public:
    void LoadFromData(const QByteArray &bytes);
    void Draw(QPainter &painter, QPoint topLeft) override;
    QSize Size() override { return Decoded().size(); }
    // The decoded picture; decodes on the first call.
    const QImage &Decoded();
    bool IsDecoded() const { return m_decoded; }

    // Full-scale 24-bit decode of a stream; a null image on any fault.
    static QImage Decode(const QByteArray &bytes);

private:
    QByteArray m_bytes;
    QImage m_image;
    bool m_decoded = false;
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
