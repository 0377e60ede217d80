// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "button.h"
#include "form.h"
#include "image.h"
#include "jpegimage.h"
#include "jpegwriter.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <array>

// Checks JPEG decoding against pictures whose pixels are known, from the bare decoder up to a
// window on screen. Patches paints flat colours and EncodeJpeg turns them into streams, so no
// picture files are needed. The fault rows start mostly from GoodStream, which they cut, pad or
// patch at offsets found by marker. The window test writes its stream to a temporary file, because
// a layout names its picture by path. This declaration lets JpegOptions serve as a test data
// column.
Q_DECLARE_METATYPE(pictures::JpegOptions)

namespace {

// Six flat patches, each exactly one 16 x 16 block of 2 x 1 MCUs, so that
// the colours come back nearly unchanged in their middles.
constexpr std::array kPatches = {qRgb(200, 30, 40),   qRgb(30, 160, 60), qRgb(40, 60, 200),
                                 qRgb(255, 255, 255), qRgb(0, 0, 0),     qRgb(128, 128, 128)};
constexpr int kPatch = 16;

// Lays the patches out in two rows of three, repeating beyond 48 x 32. Pixel (20, 20) gets index 1
// * 3 + 1 = 4, which is black.
QImage Patches(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, kPatches[static_cast<std::size_t>((y / kPatch % 2) * 3 + x / kPatch % 3)]);
    return image;
}

// Compares channel by channel, with the tolerance itself still accepted; alpha is ignored. JPEG is
// lossy, so exact equality would fail even on a correct decode.
bool Near(QRgb seen, QRgb expected, int tolerance)
{
    return std::abs(qRed(seen) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(seen) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(seen) - qBlue(expected)) <= tolerance;
}

QString Describe(QRgb colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

// A sound 48 x 32 baseline stream with luminance sampled 2 x 1, like the
// flowchart on Form6.
QByteArray GoodStream()
{
    return pictures::EncodeJpeg(Patches(QSize(48, 32)), {.quality = 95});
}

// Offset of the start-of-scan marker, or -1 if there is none. Entropy-coded data follows an FF
// byte with a stuffed 00, so scan data cannot imitate the marker.
qsizetype StartOfScan(const QByteArray &stream)
{
    return stream.indexOf(QByteArray("\xFF\xDA", 2));
}

// Finds the baseline frame marker only. A progressive stream carries FF C2 instead and would give
// -1, so callers must pass a baseline stream.
qsizetype StartOfFrame(const QByteArray &stream)
{
    return stream.indexOf(QByteArray("\xFF\xC0", 2));
}

// The stream with its frame header's height and width replaced.
QByteArray WithFrameSize(QByteArray stream, int width, int height)
{
    // The offsets below count from the marker: two bytes of marker, two of segment length, one of
    // sample precision, then height and width. Both are big-endian, so a width of 8193 is stored
    // as 20 01. The stream is a by-value copy, which leaves the caller's bytes alone.
    const qsizetype frame = StartOfFrame(stream);
    stream[frame + 5] = static_cast<char>(height >> 8);
    stream[frame + 6] = static_cast<char>(height & 0xFF);
    stream[frame + 7] = static_cast<char>(width >> 8);
    stream[frame + 8] = static_cast<char>(width & 0xFF);
    return stream;
}

} // namespace

// TJPEGImage::Decode: full-scale decoding through libjpeg, and a null image,
// never a crash or an exit, for anything libjpeg rejects or warns about.
class TestJpeg final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void decodes_data();
    void decodes();
    void faults_data();
    void faults();
    void faultyPictureDrawsNothing();
    void window_data();
    void window();

private:
    // Holds the picture files written by window() and is deleted with its contents when the test
    // object goes.
    QTemporaryDir m_directory;
};

void TestJpeg::initTestCase()
{
    TApplication::SetUpLook();
    QVERIFY(m_directory.isValid());
    // The fault rows compute their cut points from this offset. A failure here stops the run
    // before they are built on -1.
    QVERIFY(StartOfScan(GoodStream()) > 0);
}

void TestJpeg::decodes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<pictures::JpegOptions>("options");
    // With 2 x 1 sampling an MCU covers 16 x 8 pixels, so 37 x 23 needs 3 x 3 MCUs and the last
    // column and row are only partly used. The 1 x 1 and 2 x 2 rows change the MCU to 8 x 8 and 16
    // x 16; patch edges still fall on MCU edges.
    QTest::newRow("baseline, luminance 2x1") << QSize(48, 32) << pictures::JpegOptions{.quality = 95};
    QTest::newRow("baseline, 2x1, partial MCUs 37x23")
        << QSize(37, 23) << pictures::JpegOptions{.quality = 95};
    QTest::newRow("baseline, 1x1") << QSize(48, 32)
                                   << pictures::JpegOptions{.quality = 95, .lumaHorizontal = 1};
    QTest::newRow("baseline, 2x2") << QSize(48, 32)
                                   << pictures::JpegOptions{.quality = 95, .lumaVertical = 2};
    QTest::newRow("progressive, 2x1")
        << QSize(48, 32) << pictures::JpegOptions{.quality = 95, .progressive = true};
}

void TestJpeg::decodes()
{
    QFETCH(QSize, size);
    QFETCH(pictures::JpegOptions, options);
    const QImage source = Patches(size);
    const QByteArray stream = pictures::EncodeJpeg(source, options);
    QVERIFY(!stream.isEmpty());

    const QImage decoded = TJPEGImage::Decode(stream);
    QVERIFY(!decoded.isNull());
    QCOMPARE(decoded.size(), size);
    QCOMPARE(decoded.format(), QImage::Format_RGB888);
    // The middle of every patch, and the far corner, where a partial MCU
    // ends the picture.
    QList<QPoint> probes;
    // Points closer than four pixels to the right or bottom edge are skipped. At 48 x 32 this
    // gives six middles; at 37 x 23 only (8, 8) and (24, 8) remain, and the corner (36, 22) is
    // added below.
    for (int y = kPatch / 2; y < size.height(); y += kPatch)
        for (int x = kPatch / 2; x < size.width(); x += kPatch)
            if (x + 3 < size.width() && y + 3 < size.height())
                probes.append(QPoint(x, y));
    probes.append(QPoint(size.width() - 1, size.height() - 1));
    for (const QPoint &probe : probes) {
        const QRgb seen = decoded.pixel(probe);
        const QRgb expected = source.pixel(probe);
        QVERIFY2(Near(seen, expected, 8), qPrintable(QStringLiteral("(%1, %2) is %3, not %4")
                                                         .arg(probe.x())
                                                         .arg(probe.y())
                                                         .arg(Describe(seen), Describe(expected))));
    }
}

void TestJpeg::faults_data()
{
    QTest::addColumn<QByteArray>("stream");
    const QByteArray good = GoodStream();
    const qsizetype scan = StartOfScan(good);

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("this is not a picture");
    QTest::newRow("PNG signature") << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0');
    QTest::newRow("start marker only") << QByteArray("\xFF\xD8", 2);
    QTest::newRow("start marker, then noise") << QByteArray("\xFF\xD8", 2) + QByteArray(256, '\x5A');
    QTest::newRow("cut in the headers") << good.left(24);
    // The scan header of a three-component picture takes 14 bytes, marker included, so this keeps
    // every header and none of the coded data.
    QTest::newRow("cut at the start of the scan") << good.left(scan + 14);
    QTest::newRow("cut halfway through the scan") << good.left(scan + (good.size() - scan) / 2);
    // libjpeg supplies a missing end marker itself and only warns, so this row depends on warnings
    // counting as failures. The same holds for the stray bytes before the end marker further down.
    QTest::newRow("end marker missing") << good.chopped(2);
    QTest::newRow("end marker inside the scan")
        << QByteArray(good).insert(scan + (good.size() - scan) / 2, QByteArray("\xFF\xD9", 2));
    QTest::newRow("noise before the end marker")
        << QByteArray(good).insert(good.size() - 2, QByteArray(8, '\x11'));
    QTest::newRow("zero width") << WithFrameSize(good, 0, 32);
    QTest::newRow("65500 x 65500") << WithFrameSize(good, 65500, 65500);
    // This is 67,117,056 pixels, just 8,192 more than 64 * 1024 * 1024.
    QTest::newRow("8193 x 8192, over 64 megapixels") << WithFrameSize(good, 8193, 8192);
    QByteArray twelveBit = good;
    // The sample precision byte sits four bytes after the frame marker; the good stream has 8
    // there.
    twelveBit[StartOfFrame(good) + 4] = 12;
    QTest::newRow("12-bit samples") << twelveBit;
}

void TestJpeg::faults()
{
    QFETCH(QByteArray, stream);
    QVERIFY(TJPEGImage::Decode(stream).isNull());
    // Nothing of the failed decode lingers.
    QCOMPARE(TJPEGImage::Decode(GoodStream()).size(), QSize(48, 32));
}

// A picture that cannot be read has no size and paints nothing, and it is
// read only once.
void TestJpeg::faultyPictureDrawsNothing()
{
    TJPEGImage jpeg;
    jpeg.LoadFromData(GoodStream().chopped(40));
    // Loading alone must not decode. Size() then forces the decode, and IsDecoded() turns true
    // although it failed, which is what prevents a second attempt. The order of these three checks
    // matters.
    QVERIFY(!jpeg.IsDecoded());
    QVERIFY(jpeg.Size().isEmpty());
    QVERIFY(jpeg.IsDecoded());

    QImage canvas(20, 20, QImage::Format_RGB32);
    canvas.fill(Qt::cyan);
    // Painting detaches the canvas from this implicitly shared copy, so the copy keeps the
    // original pixels.
    const QImage before = canvas;
    {
        // The inner scope ends the painter before the canvas is compared.
        QPainter painter(&canvas);
        jpeg.Draw(painter, QPoint(0, 0));
    }
    QCOMPARE(canvas, before);
}

void TestJpeg::window_data()
{
    // The row names also become file names in window(), so they must be distinct and valid as
    // such.
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("readable");
    const QByteArray good = GoodStream();
    QTest::newRow("sound picture") << good << true;
    QTest::newRow("truncated picture") << good.left(good.size() / 2) << false;
    QTest::newRow("garbage picture") << QByteArray(300, '\x7F') << false;
}

// A window whose picture is broken still shows and still answers its button;
// a sound picture shows its pixels.
void TestJpeg::window()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, readable);
    const QString path =
        m_directory.filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".jpg"));
    {
        // Leaving this scope closes the file and flushes it, so the form finds the whole stream on
        // disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(stream), stream.size());
    }
    // The layout stores only a pointer into this array, so it has to outlive the row that uses it.
    const QByteArray picture = path.toUtf8();
    const ControlLayout controls[] = {
        {.kind = ControlKind::Image,
         .name = "Image1",
         .left = 8,
         .top = 8,
         .width = 60,
         .height = 40,
         .picture = picture.constData()},
        {.kind = ControlKind::Button,
         .name = "Button1",
         .left = 80,
         .top = 8,
         .width = 75,
         .height = 25,
         .tabOrder = 0,
         .caption = "далее"},
    };
    const FormLayout layout{"PictureForm", "Картинка", 170, 60, controls};
    TForm form(layout);
    auto *image = form.findChild<TImage *>(QStringLiteral("Image1"));
    auto *button = form.findChild<TButton *>(QStringLiteral("Button1"));
    QVERIFY(image && button);
    // The cast gives null if the picture was loaded as some other kind of graphic.
    auto *jpeg = dynamic_cast<TJPEGImage *>(image->Picture().Graphic());
    QVERIFY(jpeg);

    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The picture is decoded when it is first painted.
    QTRY_VERIFY(jpeg->IsDecoded());
    // Size() would trigger the decode by itself, so it is asked only after painting has been seen
    // to do so.
    QCOMPARE(jpeg->Size().isEmpty(), !readable);

    QSignalSpy clicks(button, &TButton::OnClick);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(form.isVisible());

    const QImage shown = image->grab().toImage();
    // Coordinates are relative to the image control, so (8, 8) is the middle of the first, red
    // patch. With a broken picture the same spot must show the window background.
    const QRgb topLeft = shown.pixel(kPatch / 2, kPatch / 2);
    if (readable)
        QVERIFY2(Near(topLeft, kPatches[0], 8), qPrintable(Describe(topLeft)));
    else
        QCOMPARE(topLeft, image->palette().color(QPalette::Window).rgb());
}

// Supplies the QApplication that the widgets in window() need.
QTEST_MAIN(TestJpeg)
#include "tst_jpeg.moc"
