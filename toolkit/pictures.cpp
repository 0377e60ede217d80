#include "pictures.h"

#include <QFile>
#include <QPainter>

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
    const QImage &image = Image();
    if (!image.isNull())
        painter.drawImage(topLeft, image);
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
    const QImage &image = Decoded();
    if (!image.isNull())
        painter.drawImage(topLeft, image);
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
