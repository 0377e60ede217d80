// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>

class QImage;

namespace pictures {

// The picture as a Windows bitmap of 24 bits per pixel: a 14-byte file
// header and a 40-byte BITMAPINFOHEADER, no colour table, uncompressed rows
// stored bottom-up in blue-green-red order, each padded with zero bytes to a
// multiple of four. Every header field is written out explicitly so that the
// file is the same byte for byte wherever it is made.
QByteArray EncodeBmp24(const QImage &image);

} // namespace pictures
