// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "bitmap.h"
#include "picturetest.h"

#include <QFile>
#include <QImage>
#include <QTest>

using namespace picturetest;

namespace {

quint16 ReadBigEndian16(const QByteArray &bytes, qsizetype offset)
{
    return static_cast<quint16>(static_cast<uchar>(bytes.at(offset)) << 8 |
                                static_cast<uchar>(bytes.at(offset + 1)));
}

// The markers of the segments before the first scan, with the payload of
// each (the bytes after the length field).
struct Segment {
    uchar marker = 0;
    QByteArray payload;
};

QList<Segment> SegmentsBeforeScan(const QByteArray &bytes)
{
    QList<Segment> segments;
    qsizetype at = 2;
    while (at + 4 <= bytes.size() && static_cast<uchar>(bytes.at(at)) == 0xFF) {
        const auto marker = static_cast<uchar>(bytes.at(at + 1));
        const quint16 length = ReadBigEndian16(bytes, at + 2);
        segments.append({marker, bytes.mid(at + 4, length - 2)});
        if (marker == 0xDA) // start of scan: entropy-coded data follows
            break;
        at += 2 + length;
    }
    return segments;
}

bool IsFrameMarker(uchar marker)
{
    // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

QByteArray FramePayload()
{
    for (const Segment &segment : SegmentsBeforeScan(ResourceBytes(ResourcePath(pictures::kForm6.file))))
        if (IsFrameMarker(segment.marker))
            return segment.payload;
    return QByteArray();
}

} // namespace

// The stored form of the pictures as the programs embed them: the header of
// each bitmap field by field, and the frame of the JPEG stream.
class TestPictureFormats final : public QObject {
    Q_OBJECT

private slots:
    void embedded_data();
    void embedded();
    void bitmapHeader_data();
    void bitmapHeader();
    void bitmapReadersAgree_data();
    void bitmapReadersAgree();
    void jpegStream();
    void jpegFrame();
    void jpegComponents_data();
    void jpegComponents();
};

void TestPictureFormats::embedded_data()
{
    QTest::addColumn<QString>("path");
    for (const pictures::Flowchart *chart : pictures::kFlowcharts)
        QTest::newRow(chart->file) << ResourcePath(chart->file);
    QTest::newRow(pictures::truthtable::kFile) << ResourcePath(pictures::truthtable::kFile);
}

// The files come in through a static library; they must still be found by
// their resource paths in the executable.
void TestPictureFormats::embedded()
{
    QFETCH(QString, path);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QVERIFY(!ResourceBytes(path).isEmpty());
}

void TestPictureFormats::bitmapHeader_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("stride");
    QTest::addColumn<int>("fileSize");
    QTest::newRow("form2.bmp") << ResourcePath(pictures::kForm2.file) << 512 << 384 << 1536
                               << 54 + 1536 * 384;
    QTest::newRow("form12.bmp") << ResourcePath(pictures::kForm12.file) << 344 << 314 << 1032
                                << 54 + 1032 * 314;
    QTest::newRow("truthtable.bmp") << ResourcePath(pictures::truthtable::kFile) << 82 << 88 << 248 << 21878;
}

void TestPictureFormats::bitmapHeader()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, stride);
    QFETCH(int, fileSize);
    const QByteArray bytes = ResourceBytes(path);
    QCOMPARE(bytes.size(), fileSize);

    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(Read32(bytes, 2), quint32(fileSize));
    QCOMPARE(Read16(bytes, 6), quint16(0));
    QCOMPARE(Read16(bytes, 8), quint16(0));
    QCOMPARE(Read32(bytes, 10), quint32(54)); // pixels right after the headers: no colour table
    QCOMPARE(Read32(bytes, 14), quint32(40)); // BITMAPINFOHEADER
    QCOMPARE(static_cast<qint32>(Read32(bytes, 18)), width);
    QCOMPARE(static_cast<qint32>(Read32(bytes, 22)), height); // positive: bottom-up
    QCOMPARE(Read16(bytes, 26), quint16(1));
    QCOMPARE(Read16(bytes, 28), quint16(24));
    QCOMPARE(Read32(bytes, 30), quint32(0)); // BI_RGB, uncompressed
    QCOMPARE(Read32(bytes, 34), quint32(stride * height));
    QCOMPARE(Read32(bytes, 46), quint32(0)); // colours used
    QCOMPARE(Read32(bytes, 50), quint32(0)); // important colours

    // Row padding is zero, so the file is the same byte for byte every time.
    for (int row = 0; row < height; ++row) {
        for (int at = width * 3; at < stride; ++at)
            QVERIFY2(bytes.at(54 + row * stride + at) == 0, qPrintable(QStringLiteral("row %1").arg(row)));
    }
}

void TestPictureFormats::bitmapReadersAgree_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("form2.bmp") << ResourcePath(pictures::kForm2.file);
    QTest::newRow("form12.bmp") << ResourcePath(pictures::kForm12.file);
    QTest::newRow("truthtable.bmp") << ResourcePath(pictures::truthtable::kFile);
}

// The windows decode bitmaps through TBitmap; it must see the very pixels the
// file stores.
void TestPictureFormats::bitmapReadersAgree()
{
    QFETCH(QString, path);
    const QByteArray bytes = ResourceBytes(path);
    const QImage stored = DecodeBmp24(bytes);
    QVERIFY(!stored.isNull());
    const QImage read = TBitmap::Decode(bytes).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(read.size(), stored.size());
    QCOMPARE(read, stored);
}

void TestPictureFormats::jpegStream()
{
    const QByteArray bytes = ResourceBytes(ResourcePath(pictures::kForm6.file));
    QVERIFY(bytes.startsWith("\xFF\xD8")); // SOI
    QVERIFY(bytes.endsWith("\xFF\xD9"));   // EOI

    QList<uchar> frames;
    bool scan = false;
    for (const Segment &segment : SegmentsBeforeScan(bytes)) {
        if (IsFrameMarker(segment.marker))
            frames.append(segment.marker);
        scan = scan || segment.marker == 0xDA;
    }
    QVERIFY(scan);
    // Exactly one frame, and it is baseline (SOF0), not progressive or
    // extended.
    QCOMPARE(frames, QList<uchar>{0xC0});
}

void TestPictureFormats::jpegFrame()
{
    const QByteArray frame = FramePayload();
    QCOMPARE(frame.size(), 6 + 3 * 3);
    QCOMPARE(static_cast<uchar>(frame.at(0)), uchar(8)); // sample precision
    QCOMPARE(ReadBigEndian16(frame, 1), quint16(452));
    QCOMPARE(ReadBigEndian16(frame, 3), quint16(678));
    QCOMPARE(static_cast<uchar>(frame.at(5)), uchar(3));
}

void TestPictureFormats::jpegComponents_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("sampling");
    QTest::newRow("luminance 2x1") << 0 << 1 << 0x21;
    QTest::newRow("blue difference 1x1") << 1 << 2 << 0x11;
    QTest::newRow("red difference 1x1") << 2 << 3 << 0x11;
}

void TestPictureFormats::jpegComponents()
{
    QFETCH(int, index);
    QFETCH(int, id);
    QFETCH(int, sampling);
    const QByteArray frame = FramePayload();
    QVERIFY(frame.size() >= 6 + 3 * (index + 1));
    const qsizetype at = 6 + 3 * index;
    QCOMPARE(static_cast<int>(static_cast<uchar>(frame.at(at))), id);
    QCOMPARE(static_cast<int>(static_cast<uchar>(frame.at(at + 1))), sampling);
}

QTEST_GUILESS_MAIN(TestPictureFormats)
#include "tst_pictureformats.moc"
