// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "bitmap.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The fixed part of a Windows bitmap: the 14-byte file header, then an info
// header of one of the sizes Windows has defined (BITMAPINFOHEADER and its
// V2 to V5 extensions), which all begin with the same 40 bytes.
constexpr qsizetype kFileHeaderSize = 14;
constexpr quint32 kInfoHeaderSizes[] = {40, 52, 56, 108, 124};
constexpr quint32 kUncompressed = 0; // BI_RGB

quint16 Read16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 Read32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// The size of a 24-bit uncompressed bitmap whose bytes hold every row its
// header claims, or an invalid size. Qt's reader takes a file cut short
// after its headers and hands back a full-size image with the missing rows
// never written, so the rows are counted here before it sees the file.
QSize Bitmap24Size(const QByteArray &bytes)
{
    if (bytes.size() < kFileHeaderSize + 40 || !bytes.startsWith("BM"))
        return {};
    const quint32 offset = Read32(bytes, 10);
    const quint32 infoSize = Read32(bytes, 14);
    const auto width = static_cast<qint32>(Read32(bytes, 18));
    const auto height = static_cast<qint32>(Read32(bytes, 22)); // negative: rows stored top-down
    if (std::find(std::begin(kInfoHeaderSizes), std::end(kInfoHeaderSizes), infoSize) ==
            std::end(kInfoHeaderSizes) ||
        Read16(bytes, 26) != 1 || Read16(bytes, 28) != 24 || Read32(bytes, 30) != kUncompressed)
        return {};
    const qint64 rows = std::abs(static_cast<qint64>(height));
    if (width <= 0 || rows == 0 || width * rows > TGraphic::kMaxPixels)
        return {};
    const qint64 stride = (width * qint64{3} + 3) / 4 * 4;
    if (offset < kFileHeaderSize + infoSize || offset + stride * rows > bytes.size())
        return {};
    return {width, static_cast<int>(rows)};
}

} // namespace

QImage TBitmap::Decode(const QByteArray &bytes)
{
    const QSize size = Bitmap24Size(bytes);
    if (!size.isValid())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "BMP");
    // Only the bitmap reader: a file it refuses must not be handed on to
    // whichever other reader recognises its bytes.
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    return image.size() == size ? image : QImage();
}
