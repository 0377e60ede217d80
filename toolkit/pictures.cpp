#include "pictures.h"

#include <QFile>
#include <QPainter>

#include <cmath>

namespace {

// Pictures keep their pixel size on a screen of any density: the image is
// marked with the device's ratio, so one picture pixel is one screen pixel
// while the window around it scales.
void DrawAtPixelSize(QPainter &painter, QPoint topLeft, QImage &image)
{
    if (image.isNull())
        return;
    // The painter's scale to device pixels, whichever device it ends up on
    // (a window's backing store, or an image the window is rendered into).
    const qreal scale = std::abs(painter.deviceTransform().m11());
    const qreal ratio = scale > 0 ? scale : 1.0;
    if (image.devicePixelRatio() != ratio)
        image.setDevicePixelRatio(ratio);
    painter.drawImage(topLeft, image);
}

} // namespace

void TBitmap::LoadFromData(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_image = QImage();
    m_decoded = false;
}

const QImage &TBitmap::Image()
{
    if (!m_decoded) {
        // Qt's reader rejects a truncated or malformed file with a null
        // image, which simply draws nothing.
        m_image = QImage::fromData(m_bytes, "BMP");
        m_decoded = true;
        m_bytes.clear();
    }
    return m_image;
}

void TBitmap::Draw(QPainter &painter, QPoint topLeft)
{
    Image();
    DrawAtPixelSize(painter, topLeft, m_image);
}

void TJPEGImage::LoadFromData(const QByteArray &bytes)
{
    m_bytes = bytes;
    m_image = QImage();
    m_decoded = false;
}

const QImage &TJPEGImage::Decoded()
{
    if (!m_decoded) {
        m_image = Decode(m_bytes);
        m_decoded = true;
        // The stream is not needed once decoded, whatever the outcome.
        m_bytes.clear();
    }
    return m_image;
}

void TJPEGImage::Draw(QPainter &painter, QPoint topLeft)
{
    Decoded();
    DrawAtPixelSize(painter, topLeft, m_image);
}

void TPicture::LoadFromFile(const QString &path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive)) {
        auto jpeg = std::make_unique<TJPEGImage>();
        jpeg->LoadFromData(bytes);
        m_graphic = std::move(jpeg);
    } else {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->LoadFromData(bytes);
        m_graphic = std::move(bitmap);
    }
}
