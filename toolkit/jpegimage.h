// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "graphic.h"

// A JPEG stream, decoded through libjpeg at full scale into 24-bit colour. A
// stream libjpeg rejects, or warns about, stays blank.
class TJPEGImage final : public TGraphic {
public:
    // Full-scale 24-bit decode of a stream; a null image on any fault.
    static QImage Decode(const QByteArray &bytes);

protected:
    QImage DecodeBytes(const QByteArray &bytes) const override { return Decode(bytes); }
};
