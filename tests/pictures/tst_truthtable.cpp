// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "picturetest.h"

#include <QRect>
#include <QTest>

#include <algorithm>
#include <array>

using namespace picturetest;

// The expectations are written out here, cell by cell, rather than taken
// from the generator's tables, so that a slip in those tables shows up.
namespace {

// qRgb sets alpha to 255, and the tests compare whole QRgb values, so a pixel must be opaque as
// well as match in red, green and blue.
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kTopLine = qRgb(126, 125, 104);
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kBlack = qRgb(0, 0, 0);

// Each grid line is one pixel thick. The cell and band limits below are the pixels between these
// lines, so a change here has to be carried into those arrays too.
constexpr std::array kGridRows = {17, 34, 51, 68, 85};
constexpr std::array kGridColumns = {18, 39, 61, 79};

// Cells by column: a, b, c, Y.
constexpr std::array kCellLeft = {0, 19, 40, 62};
// Both limits are inclusive: column b runs from 19 to 38, between the grid columns at 18 and 39.
constexpr std::array kCellRight = {17, 38, 60, 78};
// Bands: the header, then the four values.
constexpr std::array kBandTop = {1, 18, 35, 52, 69};
// Inclusive as well: the header band is y 1 to 16, below the top line at y 0 and above the grid
// row at y 17.
constexpr std::array kBandBottom = {16, 33, 50, 67, 84};

// Glyph boxes of the header letters a, b, c, Y.
const std::array kHeaderBoxes = {QRect(QPoint(3, 7), QPoint(7, 13)), QRect(QPoint(22, 4), QPoint(26, 13)),
                                 QRect(QPoint(43, 7), QPoint(47, 13)), QRect(QPoint(65, 4), QPoint(71, 13))};

// The table: rows a, b, c, Y.
constexpr std::array<const char *, 4> kValues = {"0010", "0101", "0110", "1001"};

// The box a digit must fill, with inclusive corners. A "0" is 6 pixels wide and a "1" is 3, both
// 10 high; any value other than '0' gets the narrow box. Row 0, column 2 holds '1', so top is 18 +
// 3 = 21 and the box runs from (53, 21) to (55, 30).
QRect ValueBox(int row, int column, char value)
{
    constexpr std::array zeroLeft = {9, 30, 52, 70};
    constexpr std::array oneLeft = {10, 31, 53, 71};
    // Row 0 is the first row of values, so the + 1 steps over the header band.
    const int top = kBandTop[static_cast<std::size_t>(row) + 1] + 3;
    if (value == '0')
        return QRect(QPoint(zeroLeft[static_cast<std::size_t>(column)], top),
                     QPoint(zeroLeft[static_cast<std::size_t>(column)] + 5, top + 9));
    return QRect(QPoint(oneLeft[static_cast<std::size_t>(column)], top),
                 QPoint(oneLeft[static_cast<std::size_t>(column)] + 2, top + 9));
}

// Four header letters and sixteen values, twenty boxes in all, for everyPixel().
QList<QRect> AllGlyphBoxes()
{
    QList<QRect> boxes(kHeaderBoxes.begin(), kHeaderBoxes.end());
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            boxes.append(ValueBox(row, column, kValues[static_cast<std::size_t>(row)][column]));
    return boxes;
}

// Grid rows start at x 0 and stop at x 79; grid columns start at y 1, because y 0 belongs to the
// top line, and stop at y 85.
bool IsGridPixel(int x, int y)
{
    const bool onRow = std::find(kGridRows.begin(), kGridRows.end(), y) != kGridRows.end() && x <= 79;
    const bool onColumn =
        std::find(kGridColumns.begin(), kGridColumns.end(), x) != kGridColumns.end() && y >= 1 && y <= 85;
    return onRow || onColumn;
}

QString Describe(QRgb colour)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(colour)).arg(qGreen(colour)).arg(qBlue(colour));
}

} // namespace

// logictest's truth-table bitmap, pixel by pixel.
class TestTruthTable final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots and skips them if it fails, so they can read
    // m_image at fixed coordinates up to (81, 87) without checking its size again.
    void initTestCase();
    void lines_data();
    void lines();
    void glyphs_data();
    void glyphs();
    void everyPixel();

private:
    QImage m_image;
};

void TestTruthTable::initTestCase()
{
    m_image = DecodeBmp24(ResourceBytes(ResourcePath(pictures::truthtable::kFile)));
    QVERIFY(!m_image.isNull());
    QCOMPARE(m_image.size(), QSize(82, 88));
}

// Each row is a strip one pixel thick. QRect built from two points includes both, so QPoint(79, 0)
// is the last pixel of the top line.
void TestTruthTable::lines_data()
{
    QTest::addColumn<QRect>("line");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("top line y 0") << QRect(QPoint(0, 0), QPoint(79, 0)) << kTopLine;
    for (int y : kGridRows)
        QTest::addRow("grid row y %d", y) << QRect(QPoint(0, y), QPoint(79, y)) << kSilver;
    for (int x : kGridColumns)
        QTest::addRow("grid column x %d", x) << QRect(QPoint(x, 1), QPoint(x, 85)) << kSilver;
    QTest::newRow("margin x 80") << QRect(QPoint(80, 0), QPoint(80, 87)) << kWhite;
    QTest::newRow("margin x 81") << QRect(QPoint(81, 0), QPoint(81, 87)) << kWhite;
    QTest::newRow("margin y 86") << QRect(QPoint(0, 86), QPoint(81, 86)) << kWhite;
    QTest::newRow("margin y 87") << QRect(QPoint(0, 87), QPoint(81, 87)) << kWhite;
    // No line along the left edge: only the grid rows cross column 0.
    QTest::newRow("left edge, header band") << QRect(QPoint(0, 1), QPoint(0, 16)) << kWhite;
    QTest::newRow("left edge, last band") << QRect(QPoint(0, 69), QPoint(0, 84)) << kWhite;
}

void TestTruthTable::lines()
{
    QFETCH(QRect, line);
    QFETCH(QRgb, colour);
    // bottom() and right() are the last coordinates inside the rectangle, hence <= in both loops.
    for (int y = line.top(); y <= line.bottom(); ++y) {
        for (int x = line.left(); x <= line.right(); ++x) {
            const QRgb seen = m_image.pixel(x, y);
            QVERIFY2(seen == colour, qPrintable(QStringLiteral("(%1, %2) is %3, not %4")
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(Describe(seen), Describe(colour))));
        }
    }
}

void TestTruthTable::glyphs_data()
{
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QRect>("glyph");
    const char *const names[] = {"a", "b", "c", "Y"};
    for (std::size_t column = 0; column < 4; ++column) {
        const QRect cell(QPoint(kCellLeft[column], kBandTop[0]), QPoint(kCellRight[column], kBandBottom[0]));
        QTest::addRow("header %s", names[column]) << cell << kHeaderBoxes[column];
    }
    // Tags count rows from 1: index 2 of kValues is "0110", whose second character gives "row 3 b
    // = 1".
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            const char value = kValues[row][column];
            const QRect cell(QPoint(kCellLeft[column], kBandTop[row + 1]),
                             QPoint(kCellRight[column], kBandBottom[row + 1]));
            QTest::addRow("row %d %s = %c", static_cast<int>(row) + 1, names[column], value)
                << cell << ValueBox(static_cast<int>(row), static_cast<int>(column), value);
        }
    }
}

// The black of a cell is exactly its glyph: nothing outside the glyph's box,
// and ink on each of the box's four edges. A "0" and a "1" differ in width,
// so this also reads the table's values.
void TestTruthTable::glyphs()
{
    QFETCH(QRect, cell);
    QFETCH(QRect, glyph);
    // A null rectangle united with another yields the other, so the first black pixel sets the box
    // and later ones stretch it. A cell with no black leaves it null, and the final comparison
    // fails.
    QRect ink;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb seen = m_image.pixel(x, y);
            const bool inGlyph = glyph.contains(x, y);
            // White is accepted inside the box too, since the shape of the glyph is not checked.
            // Any shade between black and white fails.
            QVERIFY2(seen == kWhite || (inGlyph && seen == kBlack),
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(Describe(seen))));
            if (seen == kBlack)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QCOMPARE(ink, glyph);
}

// Every pixel is one of the four colours, each where it belongs.
void TestTruthTable::everyPixel()
{
    // Built once, ahead of the loops, as the boxes are the same for each pixel.
    const QList<QRect> glyphs = AllGlyphBoxes();
    for (int y = 0; y < m_image.height(); ++y) {
        for (int x = 0; x < m_image.width(); ++x) {
            const QRgb seen = m_image.pixel(x, y);
            bool allowed = false;
            // The top line has to be tested first: IsGridPixel() is false at y 0, so the last
            // branch would demand white there. At (80, 0) the margin begins and white is expected.
            if (y == 0)
                allowed = seen == (x <= 79 ? kTopLine : kWhite);
            else if (IsGridPixel(x, y))
                allowed = seen == kSilver;
            else if (std::any_of(glyphs.begin(), glyphs.end(),
                                 [&](const QRect &box) { return box.contains(x, y); }))
                allowed = seen == kBlack || seen == kWhite;
            else
                allowed = seen == kWhite;
            QVERIFY2(allowed, qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(Describe(seen))));
        }
    }
}

// QImage works without a GUI application, so the test needs no display.
QTEST_GUILESS_MAIN(TestTruthTable)
#include "tst_truthtable.moc"
