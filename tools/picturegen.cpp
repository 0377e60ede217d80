// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Draws the question pictures from the element tables in flowcharts.h and
// writes the files of one program's picture set, those whose path in
// picturefiles.h starts with "<set>/", into a directory:
//
//   picturegen <algotest|logictest> <dir>
//
// A name ending in ".jpg" is written as a JPEG stream, any other as a 24-bit
// Windows bitmap.
// Lines and shapes are set pixel by pixel so that every coordinate of the
// tables is hit exactly. Texts are rendered large with a real face, cut to
// their ink and scaled down into their boxes with area averaging, which gives
// them the anti-aliased grey edges of a small font while filling the box to
// the pixel.

#include "bmpwriter.h"
#include "flowcharts.h"
#include "jpegwriter.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <utility>

using namespace pictures;

namespace {

[[noreturn]] void Fail(const QString &message)
{
    std::fprintf(stderr, "picturegen: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}

// ---------------------------------------------------------------------------
// Pixels

void Plot(QImage &image, int x, int y, QRgb colour = qRgb(0, 0, 0))
{
    if (image.rect().contains(x, y))
        image.setPixel(x, y, colour);
}

// Bresenham's line: one pixel per step along the longer axis, both ends
// included, the same pixels whichever end it starts from for axis-parallel
// lines.
void DrawLine(QImage &image, Point from, Point to)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    Point at = from;
    for (;;) {
        Plot(image, at.x, at.y);
        if (at.x == to.x && at.y == to.y)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            at.y += stepY;
        }
    }
}

void DrawRectangle(QImage &image, const Box &box)
{
    DrawLine(image, {box.left, box.top}, {box.right, box.top});
    DrawLine(image, {box.right, box.top}, {box.right, box.bottom});
    DrawLine(image, {box.right, box.bottom}, {box.left, box.bottom});
    DrawLine(image, {box.left, box.bottom}, {box.left, box.top});
}

void DrawDiamond(QImage &image, const Diamond &diamond)
{
    if (diamond.broken) {
        DrawLine(image, diamond.top, diamond.gapFrom);
        DrawLine(image, diamond.gapTo, diamond.right);
    } else {
        DrawLine(image, diamond.top, diamond.right);
    }
    DrawLine(image, diamond.right, diamond.bottom);
    DrawLine(image, diamond.bottom, diamond.left);
    DrawLine(image, diamond.left, diamond.top);
}

// The outline is sampled once per column and once per row, so it has no
// holes on its steep or on its flat stretches and touches every side of its
// box.
void DrawEllipse(QImage &image, const Ellipse &ellipse)
{
    const Box &box = ellipse.box;
    const double centreX = (box.left + box.right) / 2.0;
    const double centreY = (box.top + box.bottom) / 2.0;
    const double radiusX = (box.right - box.left) / 2.0;
    const double radiusY = (box.bottom - box.top) / 2.0;
    const auto along = [](double offset, double radius, double otherRadius) {
        const double t = std::clamp(offset / radius, -1.0, 1.0);
        return otherRadius * std::sqrt(1.0 - t * t);
    };
    const auto plot = [&](double x, double y) {
        const int column = static_cast<int>(std::lround(x));
        const int row = static_cast<int>(std::lround(y));
        if (row <= ellipse.LastRow())
            Plot(image, column, row);
    };
    for (int x = box.left; x <= box.right; ++x) {
        const double dy = along(x - centreX, radiusX, radiusY);
        plot(x, centreY - dy);
        plot(x, centreY + dy);
    }
    for (int y = box.top; y <= box.bottom; ++y) {
        const double dx = along(y - centreY, radiusY, radiusX);
        plot(centreX - dx, y);
        plot(centreX + dx, y);
    }
}

// ---------------------------------------------------------------------------
// Texts

constexpr int kRenderPixelSize = 160;

struct FaceFile {
    Face face;
    bool italic;
    const char *path;
    const char *family;
    const char *package; // the Debian package that installs the file
};

constexpr FaceFile kFaceFiles[] = {
    {Face::Sans, false, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans",
     "fonts-dejavu-core"},
    {Face::SansBold, false, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "DejaVu Sans",
     "fonts-dejavu-core"},
    {Face::SerifBold, false, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", "DejaVu Serif",
     "fonts-dejavu-core"},
    {Face::SerifBold, true, "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf", "DejaVu Serif",
     "fonts-dejavu-extra"},
};

// The faces come from their files rather than from whatever the font
// configuration prefers, so that the pictures do not change with it.
void LoadFaces()
{
    for (const FaceFile &file : kFaceFiles) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file.path)) < 0)
            Fail(QStringLiteral("cannot load the face %1 (package %2)")
                     .arg(QString::fromLatin1(file.path), QString::fromLatin1(file.package)));
    }
}

QFont FontFor(Face face, bool italic)
{
    for (const FaceFile &file : kFaceFiles) {
        if (file.face != face || file.italic != italic)
            continue;
        QFont font(QString::fromLatin1(file.family));
        font.setPixelSize(kRenderPixelSize);
        font.setBold(face != Face::Sans);
        font.setItalic(italic);
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontInfo info(font);
        if (info.family() != font.family() || info.bold() != font.bold() || info.italic() != italic)
            Fail(QStringLiteral("the face %1 resolved to %2").arg(font.family(), info.family()));
        return font;
    }
    Fail(QStringLiteral("no face for an italic text in this style"));
}

struct Run {
    QString text;
    QFont font;
};

// The text in up to three runs: before, in and after its italic word.
QList<Run> RunsOf(const TextBox &text)
{
    const QString whole = QString::fromUtf8(text.text.data(), static_cast<qsizetype>(text.text.size()));
    const QFont upright = FontFor(text.face, false);
    if (text.italic.empty())
        return {{whole, upright}};
    const QString word = QString::fromUtf8(text.italic.data(), static_cast<qsizetype>(text.italic.size()));
    const qsizetype at = whole.indexOf(word);
    if (at < 0)
        Fail(QStringLiteral("\"%1\" is not part of \"%2\"").arg(word, whole));
    return {
        {whole.left(at), upright}, {word, FontFor(text.face, true)}, {whole.mid(at + word.size()), upright}};
}

// The text rendered large in black on white and cut to its ink.
QImage RenderInk(const TextBox &text)
{
    const QList<Run> runs = RunsOf(text);
    int width = 0;
    int ascent = 0;
    int descent = 0;
    for (const Run &run : runs) {
        const QFontMetrics metrics(run.font);
        width += metrics.horizontalAdvance(run.text);
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
    }
    // Room for italic overhang and for ink beyond the nominal metrics.
    const int margin = kRenderPixelSize / 2;
    QImage canvas(width + 2 * margin, ascent + descent + 2 * margin, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::black);
        int x = margin;
        for (const Run &run : runs) {
            painter.setFont(run.font);
            painter.drawText(QPoint(x, margin + ascent), run.text);
            x += QFontMetrics(run.font).horizontalAdvance(run.text);
        }
    }

    // The ink is where the glyphs are at least half covered; the faint rim
    // of anti-aliasing outside it is dropped.
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qGray(line[x]) < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (ink.isEmpty())
        Fail(QStringLiteral("no ink for \"%1\"").arg(runs.front().text));
    return canvas.copy(ink).convertToFormat(QImage::Format_Grayscale8);
}

// Scales the ink into the box and lays it over what is drawn there: the
// darker of the two wins, so lines crossing a text stay whole.
void DrawText(QImage &image, const TextBox &text)
{
    const Box &box = text.box;
    const QImage glyphs =
        RenderInk(text).scaled(box.Width(), box.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (int y = 0; y < box.Height(); ++y) {
        const uchar *shade = glyphs.constScanLine(y);
        for (int x = 0; x < box.Width(); ++x) {
            const QRgb under = image.pixel(box.left + x, box.top + y);
            const int grey = std::min(qGray(under), static_cast<int>(shade[x]));
            image.setPixel(box.left + x, box.top + y, qRgb(grey, grey, grey));
        }
    }
}

QImage DrawFlowchart(const Flowchart &chart)
{
    QImage image(chart.width, chart.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const Line &line : chart.lines)
        DrawLine(image, line.from, line.to);
    for (const Arrowhead &arrow : chart.arrowheads) {
        DrawLine(image, arrow.left, arrow.tip);
        DrawLine(image, arrow.right, arrow.tip);
    }
    for (const Box &rectangle : chart.rectangles)
        DrawRectangle(image, rectangle);
    for (const Diamond &diamond : chart.diamonds)
        DrawDiamond(image, diamond);
    for (const Ellipse &ellipse : chart.ellipses)
        DrawEllipse(image, ellipse);
    for (const TextBox &text : chart.texts)
        DrawText(image, text);
    // Other controls of the window cover these areas, so the tables keep
    // them clear; ink there means a mistyped coordinate.
    for (const Box &blank : chart.blank) {
        for (int y = blank.top; y <= blank.bottom; ++y)
            for (int x = blank.left; x <= blank.right; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    Fail(QStringLiteral("%1: drawn pixel (%2, %3) in a blank area")
                             .arg(QString::fromLatin1(chart.file))
                             .arg(x)
                             .arg(y));
    }
    return image;
}

// ---------------------------------------------------------------------------
// The truth table

QImage DrawTruthTable()
{
    using namespace truthtable;
    const auto rgb = [](Rgb colour) { return qRgb(colour.red, colour.green, colour.blue); };
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(rgb(kWhite));

    for (int x = kTopLineRow.from.x; x <= kTopLineRow.to.x; ++x)
        image.setPixel(x, kTopLineRow.from.y, rgb(kTopLine));
    for (int y : kGridRows)
        for (int x = 0; x <= kGridRight; ++x)
            image.setPixel(x, y, rgb(kGrid));
    for (int x : kGridColumns)
        for (int y = kGridTop; y <= kGridBottom; ++y)
            image.setPixel(x, y, rgb(kGrid));

    const auto drawGlyph = [&](const Glyph &glyph, int left, int bandTop) {
        const int top = bandTop + kBaselineOffset - glyph.Height() + 1;
        for (int row = 0; row < glyph.Height(); ++row)
            for (int column = 0; column < glyph.Width(); ++column)
                if (glyph.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#')
                    image.setPixel(left + column, top + row, rgb(kBlack));
    };
    for (const HeaderLetter &letter : kHeader)
        drawGlyph(*letter.glyph, letter.left, kBandTops[0]);
    for (std::size_t row = 0; row < std::size(kValues); ++row) {
        for (std::size_t column = 0; column < kValues[row].size(); ++column) {
            const bool one = kValues[row][column] == '1';
            drawGlyph(one ? kOne : kZero, one ? kOneLeft[column] : kZeroLeft[column], kBandTops[row + 1]);
        }
    }
    return image;
}

// ---------------------------------------------------------------------------

// The set a picture belongs to, and its file name within the set.
struct SetAndName {
    QString set;
    QString name;
};

SetAndName Split(const char *file)
{
    const QString path = QString::fromLatin1(file);
    const qsizetype slash = path.indexOf(u'/');
    return {path.left(slash), path.mid(slash + 1)};
}

void Write(const QDir &directory, const char *file, const QImage &image)
{
    const QString name = Split(file).name;
    const QByteArray bytes = name.endsWith(QLatin1String(".jpg"))
                                 ? EncodeJpeg(image, {.quality = kJpegQuality})
                                 : EncodeBmp24(image);
    if (bytes.isEmpty())
        Fail(QStringLiteral("nothing to write for %1").arg(name));
    QSaveFile out(directory.filePath(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        Fail(QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 3)
        Fail(QStringLiteral("usage: picturegen <algotest|logictest> <output directory>"));
    const QString set = arguments.at(1);
    QDir directory(arguments.at(2));
    if (!directory.mkpath(QStringLiteral(".")))
        Fail(QStringLiteral("cannot make %1").arg(directory.path()));

    // Every file named for the set is drawn from its table; a name without
    // one is an error, so the build never waits for a file not written.
    int written = 0;
    bool facesLoaded = false;
    for (const char *file : kFiles) {
        if (Split(file).set != set)
            continue;
        if (std::string_view(file) == truthtable::kFile) {
            Write(directory, file, DrawTruthTable());
            ++written;
            continue;
        }
        const auto chart = std::ranges::find_if(kFlowcharts, [file](const Flowchart *candidate) {
            return std::string_view(candidate->file) == file;
        });
        if (chart == std::end(kFlowcharts))
            Fail(QStringLiteral("no table draws %1").arg(QString::fromLatin1(file)));
        if (!std::exchange(facesLoaded, true))
            LoadFaces();
        Write(directory, file, DrawFlowchart(**chart));
        ++written;
    }
    if (written == 0)
        Fail(QStringLiteral("unknown picture set %1").arg(set));
    return EXIT_SUCCESS;
}
