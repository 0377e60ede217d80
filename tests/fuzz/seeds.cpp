// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Writes the seed corpora of the picture fuzzers at build time:
//
//   fuzz_seeds <bitmap dir> <jpeg dir>
//
// The seeds are the programs' own pictures, cut down to a few kilobytes so
// that the fuzzer mutates them quickly, small pictures in every layout the
// decoders accept, and damaged copies of them: huge, zero and negative sizes,
// wrong bit counts and sampling, bogus offsets, truncation.

#include "bmpwriter.h"
#include "flowcharts.h"
#include "header_fields.h"
#include "jpegwriter.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const QString &message)
{
    std::fprintf(stderr, "fuzz_seeds: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

void Write(const QDir &directory, const QString &name, const QByteArray &bytes)
{
    QFile file(directory.filePath(name));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1").arg(file.fileName()));
}

QImage Embedded(const char *file)
{
    const QImage image(QStringLiteral(":/") + QLatin1String(file));
    if (image.isNull())
        Fail(QStringLiteral("no picture %1").arg(QLatin1String(file)));
    return image;
}

// A corner of each picture with lines and text in it, small enough to keep
// the fuzzer fast.
QList<QImage> Pictures()
{
    QList<QImage> pictures;
    for (const pictures::Flowchart *chart : pictures::kFlowcharts)
        pictures << Embedded(chart->file).copy(chart->width / 3, chart->height / 3, 40, 30);
    pictures << Embedded(pictures::truthtable::kFile).copy(0, 0, 30, 24);
    return pictures;
}

void BitmapSeeds(const QDir &directory, const QList<QImage> &pictures)
{
    int n = 0;
    const auto write = [&](const QByteArray &bytes) {
        Write(directory, QStringLiteral("seed%1.bmp").arg(n++), bytes);
    };
    for (const QImage &picture : pictures)
        write(pictures::EncodeBmp24(picture));
    const QByteArray bmp = pictures::EncodeBmp24(pictures.front());
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(Qt::black);
    write(pictures::EncodeBmp24(pixel));
    write(With32(bmp, 22, static_cast<quint32>(-30)));          // top-down
    write(With32(With32(bmp, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF)); // huge
    write(With32(With32(bmp, 18, 65536), 22, 65536));           // 4 gigapixels
    write(With32(bmp, 22, 0x80000000));                         // most negative height
    write(With32(bmp, 18, 0));                                  // zero width
    write(With16(bmp, 28, 32));                                 // 32 bits claimed
    write(With16(bmp, 28, 8));                                  // 8 bits, no colour table
    write(With32(bmp, 30, 1));                                  // run-length compressed
    write(With32(bmp, 10, 0xFFFFFFF0));                         // offset past the end
    write(With32(bmp, 10, 20));                                 // offset inside the header
    write(With32(bmp, 14, 124));                                // V5 header size
    write(bmp.left(54));                                        // headers only
    write(bmp.left(bmp.size() / 2));                            // half the rows
    write(bmp.chopped(1));                                      // last padding byte missing
}

void JpegSeeds(const QDir &directory, const QList<QImage> &pictures)
{
    int n = 0;
    const auto write = [&](const QByteArray &bytes) {
        Write(directory, QStringLiteral("seed%1.jpg").arg(n++), bytes);
    };
    for (const QImage &picture : pictures)
        write(pictures::EncodeJpeg(picture, {.quality = pictures::kJpegQuality}));
    const QImage &picture = pictures.front();
    write(pictures::EncodeJpeg(picture, {.lumaHorizontal = 1}));
    write(pictures::EncodeJpeg(picture, {.lumaVertical = 2}));
    write(pictures::EncodeJpeg(picture, {.progressive = true}));
    const QByteArray jpeg = pictures::EncodeJpeg(picture);
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    const auto withSize = [&](int width, int height) {
        QByteArray bytes = jpeg;
        qToBigEndian(static_cast<quint16>(height), bytes.data() + frame + 5);
        qToBigEndian(static_cast<quint16>(width), bytes.data() + frame + 7);
        return bytes;
    };
    write(withSize(65535, 65535));
    write(withSize(8193, 8192));
    write(withSize(0, 30));
    QByteArray twelveBit = jpeg;
    twelveBit[frame + 4] = 12;
    write(twelveBit);
    write(jpeg.left(jpeg.indexOf(QByteArray("\xFF\xDA", 2)) + 14)); // cut at the scan
    write(jpeg.left(jpeg.size() / 2));
    write(jpeg.chopped(2)); // no end marker
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3)
        Fail(QStringLiteral("usage: fuzz_seeds <bitmap dir> <jpeg dir>"));
    QDir bitmaps(arguments.at(1));
    QDir jpegs(arguments.at(2));
    if (!bitmaps.mkpath(QStringLiteral(".")) || !jpegs.mkpath(QStringLiteral(".")))
        Fail(QStringLiteral("cannot make the corpus directories"));
    const QList<QImage> pictures = Pictures();
    BitmapSeeds(bitmaps, pictures);
    JpegSeeds(jpegs, pictures);
    return EXIT_SUCCESS;
}
