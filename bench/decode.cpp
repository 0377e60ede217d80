// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Decoding the flowchart JPEG through our libjpeg path against Qt's own JPEG
// reader, side by side in one run, and the cost of the first draw (which
// decodes) against a later one (which reuses the decoded image).
#include "flowcharts.h"
#include "jpegimage.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <class F> double MedianMicroseconds(int rounds, F &&work)
{
    std::vector<double> samples;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QFile file(QStringLiteral(":/") + QLatin1String(pictures::kForm6.file));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    const int rounds = 30;

    const double ours = MedianMicroseconds(rounds, [&] {
        if (TJPEGImage::Decode(bytes).isNull())
            std::abort();
    });
    const double qt = MedianMicroseconds(rounds, [&] {
        if (QImage::fromData(bytes, "JPEG").isNull())
            std::abort();
    });

    QImage canvas(545, 465, QImage::Format_RGB32);
    std::vector<double> first;
    std::vector<double> later;
    for (int i = 0; i < rounds; ++i) {
        TJPEGImage picture;
        picture.LoadFromData(bytes);
        QPainter painter(&canvas);
        QElapsedTimer timer;
        timer.start();
        picture.Draw(painter, QPoint(0, 0));
        first.push_back(timer.nsecsElapsed() / 1e3);
        timer.restart();
        picture.Draw(painter, QPoint(0, 0));
        later.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::sort(first.begin(), first.end());
    std::sort(later.begin(), later.end());
    std::printf("decode 678x452: libjpeg path %.0f us, Qt reader %.0f us, ratio %.2f\n", ours, qt, ours / qt);
    std::printf("draw: first (decodes) %.0f us, later (reuses) %.0f us\n", first[rounds / 2],
                later[rounds / 2]);
    return 0;
}
