// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "graphic.h"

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
