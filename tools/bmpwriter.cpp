// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "bmpwriter.h"

#include <QImage>
#include <QtEndian>

namespace pictures {

namespace {

// Builds an uncompressed Windows bitmap in one QByteArray. The encoder works out the row and file
// sizes first, because the headers ahead of the pixels state them. It then appends the header
// fields through the little-endian helpers, and the rows after them. Nothing is patched later, so
// the order of the appends is the file's layout.
constexpr quint32 kFileHeaderSize = 14;
constexpr quint32 kInfoHeaderSize = 40;
constexpr quint32 kBiRgb = 0;

// The low byte goes first whatever the host's byte order: 24 becomes 18 00 in hex.
void Put16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

void Put32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

} // namespace

QByteArray EncodeBmp24(const QImage &source)
{
    // Fixes three bytes per pixel, without alpha, which the pixel += 3 below relies on.
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const auto width = static_cast<quint32>(image.width());
    const auto height = static_cast<quint32>(image.height());
    // Rounds a row up to a multiple of four: 5 pixels take 15 bytes, and (15 + 3) & ~3 gives 16,
    // so one byte of padding.
    const quint32 stride = (width * 3 + 3) & ~3U;
    const quint32 imageSize = stride * height;
    const quint32 offset = kFileHeaderSize + kInfoHeaderSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(offset + imageSize));
    out.append("BM", 2);
    Put32(out, offset + imageSize);
    Put16(out, 0); // reserved
    Put16(out, 0); // reserved
    Put32(out, offset);

    Put32(out, kInfoHeaderSize);
    Put32(out, width);
    Put32(out, height); // positive: rows stored bottom-up
    Put16(out, 1);      // planes
    Put16(out, 24);     // bits per pixel
    Put32(out, kBiRgb);
    Put32(out, imageSize);
    Put32(out, 0); // no resolution stored
    Put32(out, 0);
    Put32(out, 0); // colours used: none, so no colour table
    Put32(out, 0); // important colours

    const QByteArray padding(static_cast<qsizetype>(stride - width * 3), '\0');
    for (int y = image.height() - 1; y >= 0; --y) {
        const uchar *pixel = image.constScanLine(y);
        for (quint32 x = 0; x < width; ++x, pixel += 3) {
            const char bgr[3] = {static_cast<char>(pixel[2]), static_cast<char>(pixel[1]),
                                 static_cast<char>(pixel[0])};
            out.append(bgr, sizeof bgr);
        }
        out.append(padding);
    }
    return out;
}

} // namespace pictures
