// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Draws a program's icon at build time: the scalable SVG and a PNG for each
// size asked for, from one set of painter paths, so that the SVG and every
// PNG show the same thing and nothing binary is kept in the sources.
//
//   icongen <algotest|logictest|schooltests-results> <directory> <base name> <size>...
//
// writes <directory>/<base name>.svg and <directory>/<size>/<base name>.png.
// The drawing is on a 256-unit square whose edges lie on a 16-unit grid, so
// that at 16 px every straight edge falls on a pixel boundary.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cstdio>
#include <vector>

namespace {

constexpr int kUnits = 256;

struct Element {
    QPainterPath path;
    QColor top;    // fill at the top of the tile
    QColor bottom; // fill at its bottom; the same as top for a plain fill
};

QPainterPath RoundedRect(qreal left, qreal top, qreal right, qreal bottom, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(left, top), QPointF(right, bottom)), radius, radius);
    return path;
}

QPainterPath Rect(qreal left, qreal top, qreal right, qreal bottom)
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    return path;
}

QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points)));
    path.closeSubpath();
    return path;
}

Element Tile(const QColor &top, const QColor &bottom)
{
    return {RoundedRect(16, 16, 240, 240, 40), top, bottom};
}

Element White(const QPainterPath &path)
{
    return {path, Qt::white, Qt::white};
}

// algotest: algorithms drawn as a flowchart, start, decision, action.
std::vector<Element> AlgorithmsIcon()
{
    QPainterPath flow = RoundedRect(80, 32, 176, 64, 16);
    flow.addPath(Rect(112, 64, 144, 80));
    flow.addPath(Polygon({{128, 80}, {192, 128}, {128, 176}, {64, 128}}));
    flow.addPath(Rect(112, 176, 144, 192));
    flow.addPath(Rect(64, 192, 192, 224));
    return {Tile(QColor(0x4a, 0x90, 0xe2), QColor(0x1c, 0x5b, 0xb5)), White(flow)};
}

// A line of the given width as an area, so that it is filled like the rest.
QPainterPath Stroke(const QPainterPath &line, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return stroker.createStroke(line);
}

// logictest: logic drawn as the outline of an AND gate with its two inputs
// and its output. The lines are 16 units wide and run along odd multiples of
// 8, so that at 16 px each is one whole pixel.
std::vector<Element> LogicIcon()
{
    QPainterPath gate;
    gate.moveTo(72, 56);
    gate.lineTo(128, 56);
    gate.arcTo(QRectF(48, 56, 160, 160), 90, -180);
    gate.lineTo(72, 216);
    gate.closeSubpath();
    QPainterPath wires;
    for (const qreal y : {104, 168}) {
        wires.moveTo(32, y);
        wires.lineTo(72, y);
    }
    wires.moveTo(208, 136);
    wires.lineTo(224, 136);
    QPainterPath drawing = Stroke(gate, 16);
    drawing.addPath(Stroke(wires, 16));
    // A light body makes it read as a gate rather than as a letter D.
    const QColor body(255, 255, 255, 80);
    return {Tile(QColor(0x43, 0xa0, 0x47), QColor(0x1b, 0x6e, 0x20)), {gate, body, body}, White(drawing)};
}

// schooltests-results: the teacher's results drawn as a bar chart of three
// columns on a base line, each bar on the 16-unit grid.
std::vector<Element> ResultsIcon()
{
    QPainterPath bars = Rect(48, 128, 96, 192);
    bars.addPath(Rect(112, 64, 160, 192));
    bars.addPath(Rect(176, 96, 224, 192));
    bars.addPath(Rect(32, 192, 224, 208));
    return {Tile(QColor(0xf0, 0x8c, 0x2e), QColor(0xc0, 0x5a, 0x0c)), White(bars)};
}

QString SvgNumber(qreal value)
{
    return QString::number(value, 'g', 6);
}

QString SvgPathData(const QPainterPath &path)
{
    QString data;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (!data.isEmpty())
                data += QLatin1Char('Z');
            data += QStringLiteral("M%1 %2").arg(SvgNumber(e.x), SvgNumber(e.y));
            break;
        case QPainterPath::LineToElement:
            data += QStringLiteral("L%1 %2").arg(SvgNumber(e.x), SvgNumber(e.y));
            break;
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                        .arg(SvgNumber(e.x), SvgNumber(e.y), SvgNumber(c2.x), SvgNumber(c2.y),
                             SvgNumber(end.x), SvgNumber(end.y));
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return data + QLatin1Char('Z');
}

QString Svg(const std::vector<Element> &elements)
{
    QString defs;
    QString body;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element &element = elements[i];
        QString fill = element.top.name();
        if (element.top != element.bottom) {
            const QRectF box = element.path.boundingRect();
            const QString id = QStringLiteral("fill%1").arg(i);
            defs += QStringLiteral("    <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" "
                                   "y1=\"%2\" x2=\"0\" y2=\"%3\">\n"
                                   "      <stop offset=\"0\" stop-color=\"%4\"/>\n"
                                   "      <stop offset=\"1\" stop-color=\"%5\"/>\n"
                                   "    </linearGradient>\n")
                        .arg(id, SvgNumber(box.top()), SvgNumber(box.bottom()), element.top.name(),
                             element.bottom.name());
            fill = QStringLiteral("url(#%1)").arg(id);
        }
        const QString opacity =
            element.top.alpha() == 255
                ? QString()
                : QStringLiteral(" fill-opacity=\"%1\"").arg(SvgNumber(element.top.alphaF()));
        body += QStringLiteral("  <path fill=\"%1\"%2 fill-rule=\"nonzero\" d=\"%3\"/>\n")
                    .arg(fill, opacity, SvgPathData(element.path));
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n"
                          "  <defs>\n%2  </defs>\n%3</svg>\n")
        .arg(kUnits)
        .arg(defs, body);
}

QImage Png(const std::vector<Element> &elements, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(qreal(size) / kUnits, qreal(size) / kUnits);
    painter.setPen(Qt::NoPen);
    for (const Element &element : elements) {
        // The parts of a shape overlap; the SVG fills them by "nonzero" too.
        QPainterPath path = element.path;
        path.setFillRule(Qt::WindingFill);
        const QRectF box = path.boundingRect();
        QLinearGradient gradient(0, box.top(), 0, box.bottom());
        gradient.setColorAt(0, element.top);
        gradient.setColorAt(1, element.bottom);
        painter.fillPath(path, gradient);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

bool Write(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(
            stderr,
            "usage: icongen <algotest|logictest|schooltests-results> <directory> <base name> <size>...\n");
        return 2;
    }
    std::vector<Element> elements;
    if (args[1] == QLatin1String("algotest"))
        elements = AlgorithmsIcon();
    else if (args[1] == QLatin1String("logictest"))
        elements = LogicIcon();
    else if (args[1] == QLatin1String("schooltests-results"))
        elements = ResultsIcon();
    else {
        std::fprintf(stderr, "icongen: no icon for '%s'\n", qPrintable(args[1]));
        return 2;
    }
    const QDir dir(args[2]);
    const QString base = args[3];
    if (!dir.mkpath(QStringLiteral(".")) ||
        !Write(dir.filePath(base + QStringLiteral(".svg")), Svg(elements).toUtf8())) {
        std::fprintf(stderr, "icongen: cannot write the SVG into %s\n", qPrintable(dir.path()));
        return 1;
    }
    for (const QString &sizeText : args.mid(4)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        const QString file = dir.filePath(sizeText + QLatin1Char('/') + base + QStringLiteral(".png"));
        if (!ok || size <= 0 || !dir.mkpath(sizeText) || !Png(elements, size).save(file, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
