// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "picturetest.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace picturetest {

QString ResourcePath(const char *file)
{
    return QStringLiteral(":/") + QLatin1String(file);
}

QByteArray ResourceBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint16 Read16(const QByteArray &bytes, qsizetype offset)
{
    // Going through uchar keeps a byte of 0x80 or more from being sign-extended and setting the
    // upper eight bits.
    const auto byte = [&](qsizetype at) { return static_cast<quint16>(static_cast<uchar>(bytes.at(at))); };
    return static_cast<quint16>(byte(offset) | byte(offset + 1) << 8);
}

quint32 Read32(const QByteArray &bytes, qsizetype offset)
{
    return Read16(bytes, offset) | static_cast<quint32>(Read16(bytes, offset + 2)) << 16;
}

QImage DecodeBmp24(const QByteArray &bytes)
{
    // The size check comes first because Read16 and Read32 do not test their offsets.
    if (bytes.size() < 54 || !bytes.startsWith("BM") || Read32(bytes, 14) != 40 || Read16(bytes, 28) != 24 ||
        Read32(bytes, 30) != 0 || Read32(bytes, 46) != 0)
        return QImage();
    const auto width = static_cast<qint32>(Read32(bytes, 18));
    const auto height = static_cast<qint32>(Read32(bytes, 22));
    const quint32 offset = Read32(bytes, 10);
    // Rows are padded to a multiple of four bytes: 5 pixels need 15 bytes and take 16.
    const qsizetype stride = (width * 3 + 3) / 4 * 4;
    // A negative height, which marks a top-down bitmap, is refused here.
    if (width <= 0 || height <= 0 || static_cast<qsizetype>(offset) + stride * height > bytes.size())
        return QImage();

    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Row 0 of the image is the last one stored; working out each row's start from the stride
        // also skips the padding.
        const auto *pixel = reinterpret_cast<const uchar *>(bytes.constData()) + offset +
                            static_cast<qsizetype>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x, pixel += 3)
            image.setPixel(x, y, qRgb(pixel[2], pixel[1], pixel[0]));
    }
    return image;
}

double Distance(double x, double y, pictures::Point a, pictures::Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment: for (0, 0) to (10, 0), the point (13, 4)
    // gives t = 1.3, held at 1, and distance 5. A segment without length counts as the point a.
    const double t = length2 == 0 ? 0 : std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

} // namespace picturetest
