// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "flowcharts.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// Helpers shared by the picture tests. They read the files as the programs
// embed them and decode bitmaps straight from their bytes, so a test sees
// exactly what is stored and not what a lenient reader makes of it.
namespace picturetest {

// The embedded file of a picture named in picturefiles.h:
// ":/<set>/<file>" for "<set>/<file>".
QString ResourcePath(const char *file);

// The bytes of an embedded file; empty when it is missing.
QByteArray ResourceBytes(const QString &path);

// Little-endian header fields.
quint16 Read16(const QByteArray &bytes, qsizetype offset);
quint32 Read32(const QByteArray &bytes, qsizetype offset);

// The pixels of a 24-bit, uncompressed, bottom-up Windows bitmap without a
// colour table, as Format_RGB32. Null for anything else.
QImage DecodeBmp24(const QByteArray &bytes);

// Distance from the centre of pixel (x, y) to the segment from a to b.
double Distance(double x, double y, pictures::Point a, pictures::Point b);

} // namespace picturetest
