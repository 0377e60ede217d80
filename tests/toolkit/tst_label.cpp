// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "label.h"
#include "wrap.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

namespace {

// Checks how a label derives its size and lines from its caption, and the line breaking beneath
// it. The TLabel tests build a label from a LabelRow and compare it with widths measured in the
// label's own font, so they hold no pixel widths of text. WrapText and WrapLabel are tested
// without a font: FixedAdvances makes widths equal character counts, and the expected breaks can
// be worked out by hand. The last tests look at the painted pixels and at the font in use.
ControlLayout LabelRow(const char *caption, int width, bool wordWrap)
{
    return {.kind = ControlKind::Label,
            .name = "Label1",
            .left = 16,
            .top = 24,
            .width = width,
            .height = 13,
            .caption = caption,
            .wordWrap = wordWrap};
}

// Every character one unit wide: widths are character counts.
std::vector<qreal> FixedAdvances(const QString &text)
{
    // One entry per UTF-16 unit of the text, so "aa bb" measures 5.
    return std::vector<qreal>(static_cast<std::size_t>(text.size()), 1.0);
}

} // namespace

class TestLabel : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, so the labels are created with the application's look in place.
    void initTestCase() { TApplication::SetUpLook(); }

    void sizesToOneLine_data();
    void sizesToOneLine();
    void wrapsAtSpacesWithinWidth_data();
    void wrapsAtSpacesWithinWidth();
    void wrapText_data();
    void wrapText();
    void wrapLabelTakesStoredLines_data();
    void wrapLabelTakesStoredLines();
    void resizesWhenCaptionChanges();
    void drawsOnlyWithinItsText();
    void usesTahomaAtElevenPixels();
};

void TestLabel::sizesToOneLine_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("storedWidth");
    // The stored widths lie on both sides of the real text width, which shows that an unwrapped
    // label ignores them.
    QTest::newRow("wider than stored") << QString::fromUtf8("Алгоритмическая структура \"цикл\"") << 20;
    QTest::newRow("narrower than stored") << QStringLiteral("Form") << 300;
    QTest::newRow("trailing space counts") << QString::fromUtf8("решает задачу ") << 100;
    QTest::newRow("double space counts") << QString::fromUtf8("1)0  раз") << 100;
    // A null string, which sizesToOneLine() passes on as a null caption pointer rather than an
    // empty one.
    QTest::newRow("empty sizes like a space") << QString() << 137;
}

void TestLabel::sizesToOneLine()
{
    QFETCH(QString, caption);
    QFETCH(int, storedWidth);
    // Declared before the label so that it is destroyed after it. In the other order the window
    // would delete a child that lives on the stack.
    QWidget window;
    const QByteArray utf8 = caption.toUtf8();
    TLabel label(&window, LabelRow(caption.isNull() ? nullptr : utf8.constData(), storedWidth, false));
    const QFontMetrics metrics(label.font());
    // An empty caption still takes the width of one space, so the label does not shrink to
    // nothing.
    const int expected = metrics.horizontalAdvance(caption.isEmpty() ? QStringLiteral(" ") : caption);
    QCOMPARE(label.geometry(), QRect(16, 24, expected, 13));
    QCOMPARE(label.Lines(), QStringList{caption});
    // Without the trailing space the text is narrower, so a label that trimmed its caption would
    // fail here.
    if (caption.endsWith(u' '))
        QVERIFY(label.width() > metrics.horizontalAdvance(caption.trimmed()));
}

void TestLabel::wrapsAtSpacesWithinWidth_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("storedWidth");
    QTest::newRow("several lines")
        << QString::fromUtf8(
               "Какой из приведенных ниже фрагментов программ НЕ заполняет квадратную матрицу порядка n  по "
               "следующему правилу")
        << 200;
    QTest::newRow("fits on one line") << QString::fromUtf8("А1) короткий вопрос") << 324;
    // The middle word is meant to exceed 40 pixels by itself, which exercises the case of a line
    // that cannot be broken.
    QTest::newRow("word longer than width stands alone")
        << QString::fromUtf8("аб Переопределённостьпереопределённости вг") << 40;
    QTest::newRow("trailing space") << QString::fromUtf8("выражение, задающее условие ") << 90;
}

void TestLabel::wrapsAtSpacesWithinWidth()
{
    QFETCH(QString, caption);
    QFETCH(int, storedWidth);
    QWidget window;
    const QByteArray utf8 = caption.toUtf8();
    TLabel label(&window, LabelRow(utf8.constData(), storedWidth, true));
    const QFontMetrics metrics(label.font());
    const QStringList lines = label.Lines();

    // Nothing is lost but the spaces at the breaks.
    QCOMPARE(lines.join(QString()).remove(u' '), QString(caption).remove(u' '));
    int widest = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int width = metrics.horizontalAdvance(line);
        widest = std::max(widest, width);
        // The limit is FitWidth() of the stored width, not the stored width itself. Only a line
        // without spaces, a single word, may exceed it.
        QVERIFY2(width <= TLabel::FitWidth(storedWidth) || !line.contains(u' '), qPrintable(line));
        QVERIFY2(!line.startsWith(u' '), qPrintable(line));
        // Greedy: the next word would not have fitted on this line.
        if (i + 1 < lines.size()) {
            // Takes the text up to the first space of the following line. If that word had fitted
            // here, the break came too early.
            const QString nextWord = lines[i + 1].section(u' ', 0, 0);
            QVERIFY2(metrics.horizontalAdvance(line + u' ' + nextWord) > TLabel::FitWidth(storedWidth),
                     qPrintable(line));
        }
    }
    QCOMPARE(label.pos(), QPoint(16, 24));
    // The stored height of 13 is the height of one line, so three lines make 39. The width shrinks
    // or grows to the widest line instead of staying at the stored value.
    QCOMPARE(label.height(), 13 * static_cast<int>(lines.size()));
    QCOMPARE(label.width(), widest);
}

void TestLabel::wrapText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("lines");
    // The text is 8 units long and fills the line exactly. At 7, "aa bb" takes 5 and " cc" would
    // bring it to 8, so the next row breaks there.
    QTest::newRow("fits on one line") << "aa bb cc" << 8 << QStringList{"aa bb cc"};
    QTest::newRow("a line ends where the next word would not fit")
        << "aa bb cc" << 7 << QStringList{"aa bb", "cc"};
    QTest::newRow("exactly the width fits") << "aaa bbb" << 3 << QStringList{"aaa", "bbb"};
    // The spaces at a break vanish however many there are: "aa" fills the width of 2 and all three
    // spaces are dropped.
    QTest::newRow("spaces after the last word do not count") << "aa   bb" << 2 << QStringList{"aa", "bb"};
    // "a  b" is 4 units with both spaces counted; adding " c" would make 6.
    QTest::newRow("double spaces inside a line are kept") << "a  b c" << 4 << QStringList{"a  b", "c"};
    QTest::newRow("a word wider than the line stands alone")
        << "a bbbbbb c" << 3 << QStringList{"a", "bbbbbb", "c"};
    // The text is 6 units with its last space. At 6 the space stays; at 5, in the next row, it
    // goes as at any break.
    QTest::newRow("trailing space kept where it fits") << "aa bb " << 6 << QStringList{"aa bb "};
    QTest::newRow("trailing space dropped like a break") << "aa bb " << 5 << QStringList{"aa bb"};
    QTest::newRow("leading spaces belong to the first line") << "  aa bb" << 4 << QStringList{"  aa", "bb"};
    // The result is a list holding one empty string, not an empty list, so an empty label still
    // has a line to measure.
    QTest::newRow("empty text is one empty line") << "" << 10 << QStringList{""};
}

void TestLabel::wrapText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, lines);
    const std::vector<qreal> advances = FixedAdvances(text);
    QCOMPARE(WrapText(text, advances, width), lines);
}

// WrapLabel may depart slightly from the stored width when that yields the stored number of lines.
// A line of n words takes 5n - 1 units: 19 for four words, 24 for five, 49 for ten. In the last
// row a width of 50 gives two lines, while four lines would need a width from 24 to just under 29,
// too far away to be used.
void TestLabel::wrapLabelTakesStoredLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("storedWidth");
    QTest::addColumn<int>("storedLines");
    QTest::addColumn<QStringList>("lines");
    // 20 words of 4 letters: 99 units in all, 24 to four words a line.
    QString twenty;
    // Gives "aaaa bbbb" and so on up to "tttt". The words differ, so a lost or swapped word shows
    // in the comparison.
    for (int i = 0; i < 20; ++i)
        twenty += (i ? QStringLiteral(" ") : QString()) + QString(4, QChar(u'a' + i % 26));
    const QStringList words = twenty.split(u' ');
    // Builds an expected line from count words starting at index from; joined(4, 4) is the fifth
    // to eighth word.
    const auto joined = [&words](int from, int count) { return words.mid(from, count).join(u' '); };
    // The whole text is 99 units, so it fits in 100 without any adjustment.
    QTest::newRow("stored width already gives the stored lines") << twenty << 100 << 1 << QStringList{twenty};
    // At 98 the last word goes down; 3 % more width keeps it up.
    QTest::newRow("a little wider to save a line") << twenty << 98 << 1 << QStringList{twenty};
    // At 100 it is one line; a little narrower gives the two stored ones.
    QTest::newRow("a little narrower to take the stored lines")
        << twenty << 100 << 2 << QStringList{joined(0, 19), joined(19, 1)};
    // Four lines at 24; five are stored, and 23.75 gives them.
    QTest::newRow("five stored lines at four lines' width")
        << twenty << 24 << 5
        << QStringList{joined(0, 4), joined(4, 4), joined(8, 4), joined(12, 4), joined(16, 4)};
    // Far from any width within the leeway: the stored width as it stands.
    QTest::newRow("stored lines out of reach")
        << twenty << 50 << 4 << QStringList{joined(0, 10), joined(10, 10)};
}

void TestLabel::wrapLabelTakesStoredLines()
{
    QFETCH(QString, text);
    QFETCH(int, storedWidth);
    QFETCH(int, storedLines);
    QFETCH(QStringList, lines);
    const std::vector<qreal> advances = FixedAdvances(text);
    QCOMPARE(WrapLabel(text, advances, storedWidth, storedLines), lines);
}

void TestLabel::resizesWhenCaptionChanges()
{
    QWidget window;
    TLabel label(&window, LabelRow("Верно", 30, false));
    const int before = label.width();
    label.SetCaption(QStringLiteral("14"));
    QCOMPARE(label.Caption(), QStringLiteral("14"));
    // A new caption recomputes the width but keeps the position and the one-line height.
    QCOMPARE(label.geometry(), QRect(16, 24, QFontMetrics(label.font()).horizontalAdvance("14"), 13));
    QVERIFY(label.width() < before);
}

void TestLabel::drawsOnlyWithinItsText()
{
    QWidget window;
    // Large enough to leave room around the label, so that ink straying past its edges lands in
    // the grabbed picture.
    window.resize(200, 60);
    TLabel label(&window, LabelRow("Ошибки", 40, false));
    const QImage image = window.grab().toImage();
    const QColor background = window.palette().color(QPalette::Window);
    // Guards against an empty success: a label that painted nothing would pass the position check
    // for every pixel.
    bool ink = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == background)
                continue;
            // The label's geometry is in window coordinates, the same as those of the grabbed
            // picture.
            QVERIFY2(label.geometry().contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            ink = true;
        }
    }
    QVERIFY(ink);
}

void TestLabel::usesTahomaAtElevenPixels()
{
    QWidget window;
    TLabel label(&window, LabelRow("Верно", 30, false));
    // QFontInfo reports the font actually matched, while QFont only repeats the request. A
    // substitute for a missing Tahoma therefore fails here.
    QCOMPARE(QFontInfo(label.font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(QFontInfo(label.font()).pixelSize(), 11);
}

QTEST_MAIN(TestLabel)
#include "tst_label.moc"
