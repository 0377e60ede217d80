// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "bitmap.h"
#include "bmpwriter.h"
#include "header_fields.h"
#include "jpegwriter.h"

#include <QBuffer>
#include <QPainter>
#include <QTest>

namespace {

// A picture whose every pixel differs from its neighbours, so that a row
// read from the wrong place or in the wrong order shows.
QImage Gradient(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgb(x * 255 / size.width(), y * 255 / size.height(), (x * 7 + y * 13) % 256));
    return image;
}

// 37 pixels make 111 bytes a row, padded to 112: every row carries padding.
const QSize kSize(37, 23);
constexpr int kStride = 112;
constexpr int kPixels = 54; // where the rows start in what EncodeBmp24 writes

QByteArray Sound()
{
    return pictures::EncodeBmp24(Gradient(kSize));
}

// The same picture with its rows stored top-down, as a negative height says.
QByteArray TopDown()
{
    const QByteArray bottomUp = Sound();
    QByteArray bytes = With32(bottomUp, 22, static_cast<quint32>(-kSize.height()));
    for (int row = 0; row < kSize.height(); ++row)
        bytes.replace(kPixels + row * kStride, kStride,
                      bottomUp.mid(kPixels + (kSize.height() - 1 - row) * kStride, kStride));
    return bytes;
}

// Extra bytes between the headers and the rows, as the pixel-data offset
// allows.
QByteArray WithGap(int gap)
{
    QByteArray bytes = With32(Sound(), 10, static_cast<quint32>(kPixels + gap));
    return bytes.insert(kPixels, QByteArray(gap, '\x33'));
}

QByteArray Written(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A 1 x 1 GIF, the smallest there is: header, screen descriptor with a
// two-colour table, one image of one LZW-coded pixel, trailer.
const QByteArray kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                      35);

} // namespace

// TBitmap: 24-bit uncompressed Windows bitmaps decode to their pixels; any
// other file, and a file whose bytes do not hold every row it claims, stays
// blank instead of drawing whatever memory the missing rows would be read
// from.
class TestBitmap final : public QObject {
    Q_OBJECT

private slots:
    void decodes_data();
    void decodes();
    void refuses_data();
    void refuses();
    void drawing_data();
    void drawing();
};

void TestBitmap::decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("bottom-up rows") << Sound();
    QTest::newRow("top-down rows (negative height)") << TopDown();
    QTest::newRow("gap before the rows") << WithGap(10);
    QTest::newRow("bytes after the last row") << Sound() + QByteArray(7, '\x44');
    QTest::newRow("image size field left zero") << With32(Sound(), 34, 0);
}

void TestBitmap::decodes()
{
    QFETCH(QByteArray, bytes);
    const QImage decoded = TBitmap::Decode(bytes);
    QCOMPARE(decoded.size(), kSize);
    QCOMPARE(decoded.convertToFormat(QImage::Format_RGB32), Gradient(kSize));
}

void TestBitmap::refuses_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray sound = Sound();
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("signature only") << QByteArray("BM");
    QTest::newRow("headers only") << sound.left(kPixels);
    QTest::newRow("cut in the first stored row") << sound.left(kPixels + kStride / 2);
    QTest::newRow("cut after half the rows") << sound.left(kPixels + kStride * (kSize.height() / 2));
    QTest::newRow("last row's padding missing") << sound.chopped(1);
    QTest::newRow("gap before the rows, last row cut") << WithGap(10).chopped(20);
    QTest::newRow("top-down, cut after half the rows") << TopDown().left(kPixels + kStride * 11);
    QTest::newRow("offset beyond the end") << With32(sound, 10, 0x7FFFFFF0);
    QTest::newRow("offset inside the headers") << With32(sound, 10, 30);
    QTest::newRow("height claims one row more") << With32(sound, 22, kSize.height() + 1);
    QTest::newRow("width claims one pixel more") << With32(sound, 18, kSize.width() + 1);
    QTest::newRow("zero width") << With32(sound, 18, 0);
    QTest::newRow("zero height") << With32(sound, 22, 0);
    QTest::newRow("negative width") << With32(sound, 18, static_cast<quint32>(-kSize.width()));
    QTest::newRow("most negative height") << With32(sound, 22, 0x80000000);
    QTest::newRow("largest width and height") << With32(With32(sound, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF);
    QTest::newRow("over 64 megapixels") << With32(With32(sound, 18, 8193), 22, 8192);
    QTest::newRow("32 bits per pixel claimed") << With16(sound, 28, 32);
    QTest::newRow("two planes") << With16(sound, 26, 2);
    QTest::newRow("run-length compression") << With32(sound, 30, 1);
    QTest::newRow("bit-field masks") << With32(sound, 30, 3);
    QTest::newRow("12-byte core header") << With32(sound, 14, 12);
    QTest::newRow("not BM") << QByteArray(sound).replace(0, 2, "BA");
    QTest::newRow("8 bits with a colour table (Qt's writer)")
        << Written(Gradient(kSize).convertToFormat(QImage::Format_Indexed8), "BMP");
    QTest::newRow("1 bit (Qt's writer)")
        << Written(Gradient(kSize).convertToFormat(QImage::Format_Mono), "BMP");
    QTest::newRow("GIF") << kGif;
    QTest::newRow("PNG") << Written(Gradient(kSize), "PNG");
    QTest::newRow("JPEG") << pictures::EncodeJpeg(Gradient(kSize));
}

void TestBitmap::refuses()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(TBitmap::Decode(bytes).isNull());
}

void TestBitmap::drawing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readable");
    const QByteArray sound = Sound();
    QTest::newRow("sound") << sound << true;
    QTest::newRow("cut after half the rows") << sound.left(kPixels + kStride * (kSize.height() / 2)) << false;
    QTest::newRow("headers only") << sound.left(kPixels) << false;
    QTest::newRow("GIF") << kGif << false;
}

// Through the picture as a window draws it: decoded on the first draw, then
// either its pixels or nothing at all over what lay beneath.
void TestBitmap::drawing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readable);
    TBitmap bitmap;
    bitmap.LoadFromData(bytes);
    QVERIFY(!bitmap.IsDecoded());

    QImage canvas(kSize + QSize(4, 4), QImage::Format_RGB32);
    canvas.fill(Qt::cyan);
    QImage expected = canvas;
    if (readable) {
        QPainter painter(&expected);
        painter.drawImage(QPoint(2, 2), Gradient(kSize));
    }
    {
        QPainter painter(&canvas);
        bitmap.Draw(painter, QPoint(2, 2));
    }
    QVERIFY(bitmap.IsDecoded());
    QCOMPARE(canvas, expected);
    QCOMPARE(bitmap.Size(), readable ? kSize : QSize(0, 0));
}

QTEST_MAIN(TestBitmap)
#include "tst_bitmap.moc"
