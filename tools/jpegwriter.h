// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>

class QImage;

namespace pictures {

struct JpegOptions {
    int quality = 75; // libjpeg's own default
    // Sampling of the luminance component; the two colour components are
    // always sampled 1 x 1 against it.
    int lumaHorizontal = 2;
    int lumaVertical = 1;
    bool progressive = false;
};

// Compresses a picture through libjpeg's compression interface into a JFIF
// stream with three colour components: baseline with libjpeg's standard
// Huffman tables unless progressive is asked for. Empty when libjpeg refuses
// the options.
QByteArray EncodeJpeg(const QImage &image, const JpegOptions &options = {});

} // namespace pictures
