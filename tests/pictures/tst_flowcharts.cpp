// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "jpegimage.h"
#include "picturetest.h"

#include <QRect>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

using namespace picturetest;
using pictures::Box;
using pictures::Flowchart;
using pictures::Point;

namespace {

// How strictly a picture is read. The bitmaps hold exact black and white;
// the JPEG softens every edge and lifts the background to near-white.
struct Tolerance {
    int dark;      // a line pixel is darker than this grey
    int ink;       // a text pixel darker than this is ink
    int edgeSlack; // how far a text's ink may miss an edge of its box
    int light;     // rings around texts and stated gaps are at least this light
    int white;     // blank areas and the open background are at least this light
};

constexpr Tolerance kBitmap{64, 160, 0, 255, 255};
constexpr Tolerance kJpeg{96, 160, 1, 200, 232};

struct Picture {
    const Flowchart *chart;
    Tolerance tolerance;
};

const Picture kPictures[] = {
    {&pictures::kForm2, kBitmap},
    {&pictures::kForm12, kBitmap},
    {&pictures::kForm6, kJpeg},
};

QString Describe(Point point)
{
    return QStringLiteral("(%1, %2)").arg(point.x).arg(point.y);
}

QString Describe(const Box &box)
{
    return QStringLiteral("x %1-%2, y %3-%4").arg(box.left).arg(box.right).arg(box.top).arg(box.bottom);
}

QRect ToRect(const Box &box)
{
    return QRect(QPoint(box.left, box.top), QPoint(box.right, box.bottom));
}

struct Stroke {
    Point from;
    Point to;
};

// One drawn element of a picture as the strokes and the curve it is made of.
struct Element {
    QString name;
    QList<Stroke> strokes;
    const pictures::Ellipse *ellipse = nullptr;
};

QList<Element> ElementsOf(const Flowchart &chart)
{
    QList<Element> elements;
    for (const pictures::Line &line : chart.lines)
        elements.append({QStringLiteral("line %1-%2").arg(Describe(line.from), Describe(line.to)),
                         {{line.from, line.to}}});
    for (const pictures::Arrowhead &arrow : chart.arrowheads)
        elements.append({QStringLiteral("arrowhead to %1").arg(Describe(arrow.tip)),
                         {{arrow.left, arrow.tip}, {arrow.right, arrow.tip}}});
    for (const Box &box : chart.rectangles) {
        const Point corners[] = {
            {box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}};
        elements.append({QStringLiteral("rectangle %1").arg(Describe(box)),
                         {{corners[0], corners[1]},
                          {corners[1], corners[2]},
                          {corners[2], corners[3]},
                          {corners[3], corners[0]}}});
    }
    for (const pictures::Diamond &diamond : chart.diamonds) {
        Element element{QStringLiteral("diamond from %1").arg(Describe(diamond.top)), {}};
        if (diamond.broken)
            element.strokes = {{diamond.top, diamond.gapFrom}, {diamond.gapTo, diamond.right}};
        else
            element.strokes = {{diamond.top, diamond.right}};
        element.strokes +=
            {{diamond.right, diamond.bottom}, {diamond.bottom, diamond.left}, {diamond.left, diamond.top}};
        elements.append(element);
    }
    for (const pictures::Ellipse &ellipse : chart.ellipses)
        elements.append({QStringLiteral("ellipse %1").arg(Describe(ellipse.box)), {}, &ellipse});
    return elements;
}

// Points along an element, no more than half a pixel apart.
std::vector<QPointF> SamplesOf(const Element &element)
{
    std::vector<QPointF> samples;
    for (const Stroke &stroke : element.strokes) {
        const double length = std::hypot(stroke.to.x - stroke.from.x, stroke.to.y - stroke.from.y);
        const int steps = std::max(1, static_cast<int>(std::ceil(length * 2)));
        for (int step = 0; step <= steps; ++step) {
            const double t = static_cast<double>(step) / steps;
            samples.emplace_back(stroke.from.x + t * (stroke.to.x - stroke.from.x),
                                 stroke.from.y + t * (stroke.to.y - stroke.from.y));
        }
    }
    if (const pictures::Ellipse *ellipse = element.ellipse) {
        const Box &box = ellipse->box;
        const double centreX = (box.left + box.right) / 2.0;
        const double centreY = (box.top + box.bottom) / 2.0;
        const double radiusX = (box.right - box.left) / 2.0;
        const double radiusY = (box.bottom - box.top) / 2.0;
        for (int step = 0; step < 2880; ++step) {
            const double angle = step * std::numbers::pi / 1440;
            const QPointF point(centreX + radiusX * std::cos(angle), centreY + radiusY * std::sin(angle));
            if (point.y() <= ellipse->LastRow() + 0.5)
                samples.push_back(point);
        }
    }
    return samples;
}

// Pixels within reach of the drawn elements (and, if asked, of the texts).
class Mask final {
public:
    Mask(const Flowchart &chart, int reach, bool withTexts)
        : m_width(chart.width), m_height(chart.height),
          m_marked(static_cast<std::size_t>(chart.width * chart.height), false)
    {
        for (const Element &element : ElementsOf(chart))
            for (const QPointF &point : SamplesOf(element))
                Mark(QRect(QPoint(static_cast<int>(std::lround(point.x())) - reach,
                                  static_cast<int>(std::lround(point.y())) - reach),
                           QSize(2 * reach + 1, 2 * reach + 1)));
        if (withTexts)
            for (const pictures::TextBox &text : chart.texts)
                Mark(ToRect(text.box).adjusted(-reach, -reach, reach, reach));
    }

    bool Marked(int x, int y) const { return m_marked[static_cast<std::size_t>(y * m_width + x)]; }

private:
    void Mark(const QRect &area)
    {
        const QRect clipped = area & QRect(0, 0, m_width, m_height);
        for (int y = clipped.top(); y <= clipped.bottom(); ++y)
            for (int x = clipped.left(); x <= clipped.right(); ++x)
                m_marked[static_cast<std::size_t>(y * m_width + x)] = true;
    }

    int m_width;
    int m_height;
    std::vector<bool> m_marked;
};

} // namespace

// The three flowchart pictures of algotest against their element tables:
// every line is drawn, every text fills its box and stays in it, and the
// rest of the picture, the covered areas above all, is background.
class TestFlowcharts final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tables_data();
    void tables();
    void elements_data();
    void elements();
    void texts_data();
    void texts();
    void emptyAreas_data();
    void emptyAreas();
    void background_data();
    void background();

private:
    static void addPictureRows();
    int Grey(int picture, int x, int y) const { return qGray(m_images[picture].pixel(x, y)); }
    // The first pixel of area darker than grey that skip does not pass over,
    // described for a failure message; empty when there is none.
    QString FirstDarker(int picture, const QRect &area, int grey,
                        const std::function<bool(int, int)> &skip = {}) const;

    QList<QImage> m_images;
};

void TestFlowcharts::initTestCase()
{
    for (const Picture &picture : kPictures) {
        const QString path = ResourcePath(picture.chart->file);
        const QByteArray bytes = ResourceBytes(path);
        const QImage image =
            path.endsWith(QLatin1String(".jpg")) ? TJPEGImage::Decode(bytes) : DecodeBmp24(bytes);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), QSize(picture.chart->width, picture.chart->height));
        m_images.append(image.convertToFormat(QImage::Format_RGB32));
    }
}

QString TestFlowcharts::FirstDarker(int picture, const QRect &area, int grey,
                                    const std::function<bool(int, int)> &skip) const
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Grey(picture, x, y) < grey && !(skip && skip(x, y)))
                return QStringLiteral("(%1, %2) is grey %3").arg(x).arg(y).arg(Grey(picture, x, y));
    return QString();
}

void TestFlowcharts::addPictureRows()
{
    QTest::addColumn<int>("picture");
    for (int picture = 0; picture < static_cast<int>(std::size(kPictures)); ++picture)
        QTest::newRow(kPictures[picture].chart->file) << picture;
}

void TestFlowcharts::tables_data()
{
    addPictureRows();
}

// What holds for the tables beyond single coordinates: everything inside
// the picture, arrowheads at lines, texts apart, and nothing in the covered
// areas.
void TestFlowcharts::tables()
{
    QFETCH(int, picture);
    const Flowchart &chart = *kPictures[picture].chart;
    const QRect bounds(0, 0, chart.width, chart.height);
    for (const Element &element : ElementsOf(chart))
        for (const QPointF &point : SamplesOf(element))
            QVERIFY2(bounds.contains(point.toPoint()), qPrintable(element.name));

    for (const pictures::Arrowhead &arrow : chart.arrowheads) {
        const bool onLine =
            std::any_of(chart.lines.begin(), chart.lines.end(), [&](const pictures::Line &line) {
                return Distance(arrow.tip.x, arrow.tip.y, line.from, line.to) <= 1.0;
            });
        QVERIFY2(onLine, qPrintable(Describe(arrow.tip)));
    }

    for (std::size_t i = 0; i < chart.texts.size(); ++i) {
        const QRect box = ToRect(chart.texts[i].box);
        QVERIFY2(bounds.contains(box), qPrintable(Describe(chart.texts[i].box)));
        for (std::size_t j = i + 1; j < chart.texts.size(); ++j)
            QVERIFY2(!box.intersects(ToRect(chart.texts[j].box)), qPrintable(Describe(chart.texts[i].box)));
    }

    const Mask drawn(chart, 0, true);
    for (const Box &blank : chart.blank)
        for (int y = blank.top; y <= blank.bottom; ++y)
            for (int x = blank.left; x <= blank.right; ++x)
                QVERIFY2(!drawn.Marked(x, y), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
}

void TestFlowcharts::elements_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("element");
    for (int picture = 0; picture < static_cast<int>(std::size(kPictures)); ++picture) {
        const QList<Element> elements = ElementsOf(*kPictures[picture].chart);
        for (int element = 0; element < elements.size(); ++element)
            QTest::addRow("%s %s", kPictures[picture].chart->file, qPrintable(elements[element].name))
                << picture << element;
    }
}

// Every point of every line and outline is dark. A line along a row or a
// column must be dark on exactly its pixels; a slanted one or a curve may
// step to a neighbouring pixel.
void TestFlowcharts::elements()
{
    QFETCH(int, picture);
    QFETCH(int, element);
    const Tolerance &tolerance = kPictures[picture].tolerance;
    const Element drawn = ElementsOf(*kPictures[picture].chart)[element];
    const bool straight = drawn.ellipse == nullptr &&
                          std::all_of(drawn.strokes.begin(), drawn.strokes.end(), [](const Stroke &stroke) {
                              return stroke.from.x == stroke.to.x || stroke.from.y == stroke.to.y;
                          });
    const int reach = straight ? 0 : 1;
    for (const QPointF &point : SamplesOf(drawn)) {
        const int x = static_cast<int>(std::lround(point.x()));
        const int y = static_cast<int>(std::lround(point.y()));
        int darkest = 255;
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (m_images[picture].rect().contains(x + dx, y + dy))
                    darkest = std::min(darkest, Grey(picture, x + dx, y + dy));
        QVERIFY2(darkest < tolerance.dark,
                 qPrintable(QStringLiteral("(%1, %2) is grey %3").arg(x).arg(y).arg(darkest)));
    }
}

void TestFlowcharts::texts_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<int>("text");
    for (int picture = 0; picture < static_cast<int>(std::size(kPictures)); ++picture) {
        const Flowchart &chart = *kPictures[picture].chart;
        for (int text = 0; text < static_cast<int>(chart.texts.size()); ++text) {
            const pictures::TextBox &box = chart.texts[static_cast<std::size_t>(text)];
            QTest::addRow("%s \"%s\" %s", chart.file,
                          QByteArray(box.text.data(), box.text.size()).constData(),
                          qPrintable(Describe(box.box)))
                << picture << text;
        }
    }
}

// A text's ink fills its box: it reaches all four edges and nothing of it
// lies in the two pixels around the box, except where a line passes.
void TestFlowcharts::texts()
{
    QFETCH(int, picture);
    QFETCH(int, text);
    const Flowchart &chart = *kPictures[picture].chart;
    const Tolerance &tolerance = kPictures[picture].tolerance;
    const QRect box = ToRect(chart.texts[static_cast<std::size_t>(text)].box);

    QRect ink;
    const QRect searched =
        box.adjusted(-tolerance.edgeSlack, -tolerance.edgeSlack, tolerance.edgeSlack, tolerance.edgeSlack);
    for (int y = searched.top(); y <= searched.bottom(); ++y)
        for (int x = searched.left(); x <= searched.right(); ++x)
            if (Grey(picture, x, y) < tolerance.ink)
                ink |= QRect(x, y, 1, 1);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(std::abs(ink.left() - box.left()) <= tolerance.edgeSlack,
             qPrintable(QString::number(ink.left())));
    QVERIFY2(std::abs(ink.right() - box.right()) <= tolerance.edgeSlack,
             qPrintable(QString::number(ink.right())));
    QVERIFY2(std::abs(ink.top() - box.top()) <= tolerance.edgeSlack, qPrintable(QString::number(ink.top())));
    QVERIFY2(std::abs(ink.bottom() - box.bottom()) <= tolerance.edgeSlack,
             qPrintable(QString::number(ink.bottom())));

    const Mask lines(chart, 1, false);
    const QString inRing =
        FirstDarker(picture, box.adjusted(-2, -2, 2, 2), tolerance.light,
                    [&](int x, int y) { return box.contains(x, y) || lines.Marked(x, y); });
    QVERIFY2(inRing.isEmpty(), qPrintable(inRing));
}

void TestFlowcharts::emptyAreas_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<QRect>("area");
    // Covered areas lie away from the drawing and are plain background; the
    // breaks lie between drawn pixels, where the JPEG leaves a lighter grey.
    QTest::addColumn<bool>("covered");
    for (int picture = 0; picture < static_cast<int>(std::size(kPictures)); ++picture)
        for (const Box &blank : kPictures[picture].chart->blank)
            QTest::addRow("%s covered at %s", kPictures[picture].chart->file, qPrintable(Describe(blank)))
                << picture << ToRect(blank) << true;

    // Breaks the flowcharts are known for, written out here rather than
    // taken from the tables.
    QTest::newRow("form2: the join stops 11 pixels short of the line below S3")
        << 0 << QRect(QPoint(421, 327), QPoint(431, 327)) << false;
    QTest::newRow("form12: U2's upper right edge is broken")
        << 1 << QRect(QPoint(180, 159), QPoint(185, 162)) << false;
    QTest::newRow("form6: the end terminal is open below its sides")
        << 2 << QRect(QPoint(236, 447), QPoint(302, 447)) << false;
    QTest::newRow("form6: nothing left of the end terminal's flat piece")
        << 2 << QRect(QPoint(236, 448), QPoint(259, 449)) << false;
    QTest::newRow("form6: nothing right of the end terminal's flat piece")
        << 2 << QRect(QPoint(279, 448), QPoint(302, 449)) << false;
}

// Nothing is drawn where other controls cover the picture, nor in the
// breaks of its lines.
void TestFlowcharts::emptyAreas()
{
    QFETCH(int, picture);
    QFETCH(QRect, area);
    QFETCH(bool, covered);
    const Tolerance &tolerance = kPictures[picture].tolerance;
    const QString drawn = FirstDarker(picture, area, covered ? tolerance.white : tolerance.light);
    QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
}

void TestFlowcharts::background_data()
{
    addPictureRows();
}

// Away from its elements and texts a picture is background: nothing is
// drawn that the tables do not hold.
void TestFlowcharts::background()
{
    QFETCH(int, picture);
    const Flowchart &chart = *kPictures[picture].chart;
    const Mask near(chart, kPictures[picture].tolerance.edgeSlack + 1, true);
    const QString stray = FirstDarker(picture, m_images[picture].rect(), kPictures[picture].tolerance.white,
                                      [&](int x, int y) { return near.Marked(x, y); });
    QVERIFY2(stray.isEmpty(), qPrintable(stray));
}

QTEST_GUILESS_MAIN(TestFlowcharts)
#include "tst_flowcharts.moc"
