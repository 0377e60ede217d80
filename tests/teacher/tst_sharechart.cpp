// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The share-right chart as the window draws it, on an image: one bar per
// question, as high as its share, and the painter left as it was given.

#include "sharechart.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

report::TestFigures Figures(const QList<double> &shares)
{
    report::TestFigures test;
    test.program = QStringLiteral("algotest");
    for (qsizetype i = 0; i < shares.size(); ++i) {
        report::ItemFigures item;
        item.number = int(i) + 1;
        item.name = QStringLiteral("Вопрос %1").arg(i + 1);
        item.share = shares[i];
        test.items.push_back(item);
    }
    return test;
}

QImage Paint(const report::TestFigures &test, const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    teacher::PaintShareChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), test);
    return image.convertToFormat(QImage::Format_Grayscale8);
}

// The row of the 0 % axis: the longest run of black.
int AxisRow(const QImage &image)
{
    int best = -1;
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = line[x] < 0x40 ? run + 1 : 0;
            if (run > longest) {
                longest = run;
                best = y;
            }
        }
    }
    return best;
}

bool Bar(uchar pixel)
{
    return qAbs(int(pixel) - 0xa0) <= 12;
}

// The heights of the bars, left to right, measured up their middles from
// just above the axis.
QList<int> BarHeights(const QImage &image, int axis)
{
    QList<int> heights;
    const int y0 = axis - 3;
    const uchar *line = image.constScanLine(y0);
    for (int x = 0; x < image.width();) {
        if (!Bar(line[x])) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < image.width() && Bar(line[x]))
            ++x;
        // A pixel or two of grey is the antialiased edge of an outline.
        if (x - left < 3)
            continue;
        const int middle = (left + x) / 2;
        int y = y0;
        while (y > 0 && Bar(image.constScanLine(y - 1)[middle]))
            --y;
        heights << axis - y;
    }
    return heights;
}

} // namespace

class TstShareChart final : public QObject {
    Q_OBJECT

private slots:
    void bars_data();
    void bars();
    void painterUnchanged();
    void noQuestions();
    void tooSmall();
};

void TstShareChart::bars_data()
{
    QTest::addColumn<QList<double>>("shares");
    QTest::addColumn<QSize>("size");

    QTest::newRow("four questions, one nobody got") << QList<double>{1.0, 0.5, 0.0, 0.25} << QSize(600, 300);
    QTest::newRow("one question") << QList<double>{0.6} << QSize(300, 200);
    QList<double> many;
    for (int i = 1; i <= 30; ++i)
        many << i / 30.0;
    QTest::newRow("thirty narrow bars") << many << QSize(700, 250);
    QTest::newRow("shares out of range clamped") << QList<double>{1.4, -0.2, 0.5} << QSize(400, 250);
}

// A bar for every question right of none, in order, their heights in the
// proportion of the shares (to the pixel the edges blur by).
void TstShareChart::bars()
{
    QFETCH(QList<double>, shares);
    QFETCH(QSize, size);

    const QImage image = Paint(Figures(shares), size);
    const int axis = AxisRow(image);
    QVERIFY(axis > size.height() / 2);
    const QList<int> heights = BarHeights(image, axis);

    QList<double> shown;
    for (const double share : std::as_const(shares))
        if (share > 0)
            shown << std::min(share, 1.0);
    QCOMPARE(heights.size(), shown.size());
    const double full =
        *std::max_element(heights.begin(), heights.end()) / *std::max_element(shown.begin(), shown.end());
    // The plot takes most of the height, the rest being the labels.
    QVERIFY2(full > size.height() * 0.6, qPrintable(QString::number(full)));
    for (qsizetype i = 0; i < heights.size(); ++i)
        QVERIFY2(qAbs(heights[i] - shown[i] * full) <= 2,
                 qPrintable(QStringLiteral("bar %1: %2 pixels for %3").arg(i).arg(heights[i]).arg(shown[i])));
}

// The window goes on painting with its own pen, brush and font.
void TstShareChart::painterUnchanged()
{
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QPen pen(Qt::red, 3, Qt::DotLine);
    const QBrush brush(Qt::green, Qt::Dense4Pattern);
    QFont font = painter.font();
    font.setPixelSize(17);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);
    teacher::PaintShareChart(painter, QRectF(10, 10, 380, 180), Figures({0.3, 0.9}));
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.font(), font);
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
}

// A test with no questions still gets its axis, and no bar.
void TstShareChart::noQuestions()
{
    const QImage image = Paint(Figures({}), QSize(300, 200));
    const int axis = AxisRow(image);
    QVERIFY(axis > 100);
    QVERIFY(BarHeights(image, axis).isEmpty());
}

// An area too small for the labels gets nothing rather than a chart drawn
// over its neighbours.
void TstShareChart::tooSmall()
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        teacher::PaintShareChart(painter, QRectF(5, 5, 20, 20), Figures({0.5, 1.0}));
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), QColor(Qt::white).rgb());
}

QTEST_MAIN(TstShareChart)
#include "tst_sharechart.moc"
