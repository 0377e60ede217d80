// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "printout.h"

#include "output.h"
#include "sharechart.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <numeric>

namespace teacher {

namespace {

// A cell wraps onto this many lines at the most; the last is elided. Three
// hold a long name or a list of wrong answers and still keep a page of
// attempts to a few dozen rows.
constexpr int kCellLines = 3;
// Table passes this for the header row; body rows get kCellLines.
constexpr int kHeaderLines = 2;

// Column widths for the room there is: a column narrower than its share
// keeps its natural width, the wider ones split what is left equally.
std::vector<qreal> FitWidths(std::vector<qreal> widths, qreal room)
{
    // When everything fits, the natural widths stand, so a table may end short of the body's right
    // edge.
    if (std::accumulate(widths.begin(), widths.end(), qreal(0)) <= room)
        return widths;
    std::vector<bool> fixed(widths.size(), false);
    // Fixing a narrow column leaves a bigger share for the others, so one that was too wide may
    // now fit; hence the passes go on until one fixes nothing. Widths 20, 50 and 100 in a room of
    // 120: the share of 40 fixes the 20, the next share (120 - 20) / 2 = 50 fixes the 50, and the
    // last column is cut to the remaining 50.
    for (bool settled = false; !settled;) {
        settled = true;
        qreal left = room;
        std::size_t open = 0;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (fixed[i])
                left -= widths[i];
            else
                ++open;
        }
        // Keeps the division below from dividing by zero.
        if (open == 0)
            break;
        const qreal share = std::max<qreal>(left, 0) / qreal(open);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (!fixed[i] && widths[i] <= share) {
                fixed[i] = true;
                settled = false;
            }
        }
        // Shares are written only in the last pass; until then the comparison needs the natural
        // widths.
        if (settled)
            for (std::size_t i = 0; i < widths.size(); ++i)
                if (!fixed[i])
                    widths[i] = share;
    }
    return widths;
}

// The text of a cell as lines of at most width, broken between words where
// it can be, the last of maxLines elided. Control characters a pupil typed
// are shown as spaces: a line break in a name must not add a line.
QStringList Wrapped(QString text, const QFont &font, const QPaintDevice *device, qreal width, int maxLines)
{
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    // Measured for the device, as the same point size takes more units at a printer's resolution
    // than on a screen.
    const QFontMetricsF metrics(font, device);
    // Nearly every cell fits its column: no layout for those.
    if (metrics.horizontalAdvance(text) <= width)
        return {text.trimmed()};
    QStringList lines;
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Each line must get its width before its length is read, and the next createLine goes on
    // where that line ended.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The last line allowed takes all the text that is left, not just its own stretch, so that
        // the elision shows that something was cut. Paragraph passes the largest int and so never
        // gets here in practice.
        if (lines.size() + 1 == maxLines) {
            lines << metrics.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    // Callers count on at least one line, even for a cell without text.
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// The order has to match AnalysisCells, and Lay names the right-aligned columns by their index in
// this list.
QStringList AnalysisHeader()
{
    return {QCoreApplication::translate("teacher::Printout", "No."),
            QCoreApplication::translate("teacher::Printout", "Question"),
            QCoreApplication::translate("teacher::Printout", "Answered"),
            QCoreApplication::translate("teacher::Printout", "Right"),
            QCoreApplication::translate("teacher::Printout", "D"),
            QCoreApplication::translate("teacher::Printout", "r"),
            QCoreApplication::translate("teacher::Printout", "Common wrong answers")};
}

QStringList AnalysisCells(const report::ItemFigures &item)
{
    QStringList wrong;
    for (const report::WrongAnswer &answer : item.commonWrong)
        wrong << QStringLiteral("%1 (%2)").arg(answer.text).arg(answer.count);
    return {
        QString::number(item.number),
        item.name,
        QCoreApplication::translate("teacher::Printout", "%1 of %2").arg(item.answered).arg(item.attempts),
        SharePercent(item.share),
        report::Decimal(item.discrimination),
        report::Decimal(item.pointBiserial),
        wrong.join(QStringLiteral("; "))};
}

QString TestLine(const report::TestFigures &test)
{
    // The two single arg calls use up %1 and %2; the last call fills %3 to %5 together, in the
    // order mean, deviation, KR-20.
    return QCoreApplication::translate("teacher::Printout",
                                       "Attempts: %1; questions: %2; mean score: %3; standard deviation: %4; "
                                       "KR-20: %5")
        .arg(test.attempts)
        .arg(test.items.size())
        .arg(report::Decimal(test.mean), report::Decimal(test.deviation), report::Decimal(test.kr20));
}

// Lays the printout out page by page. It runs twice over the same
// printout: first only measuring, to learn the number of pages the footers
// name, then painting. Both runs take the same decisions from the same
// metrics, so the pages they count are the pages painted.
class Pages final {
public:
    // A pageCount of 0 makes this the measuring run. Position and page number are set up only
    // here, so an object serves for one call of Lay.
    Pages(QPainter &painter, QPagedPaintDevice &device, int pageCount)
        : m_painter(painter), m_device(device), m_pageCount(pageCount)
    {
        // Sizes are in points, so the text comes out equally large on paper whatever the device's
        // resolution.
        m_normal = QGuiApplication::font();
        m_normal.setPointSizeF(9);
        m_bold = m_normal;
        m_bold.setBold(true);
        m_heading = m_bold;
        m_heading.setPointSizeF(11);
        m_title = m_bold;
        m_title.setPointSizeF(14);
        const qreal line = QFontMetricsF(m_normal, &m_device).height();
        m_padding = line / 4;
        // Two lines at the foot are kept out of the body: Footer writes in the lower one and the
        // upper one stays blank. With a line of 40 and a device 3000 high the body ends at 2920
        // and the footer starts at 2960.
        m_body = QRectF(0, 0, m_device.width(), m_device.height() - 2 * line);
        m_y = m_body.top();
    }

    // Returns the number of the last page, which after the measuring run is the page count the
    // painting run is given.
    int Lay(const Printout &printout)
    {
        Paragraph(printout.title, m_title);
        for (const QString &note : printout.notes)
            Paragraph(note, m_normal);
        Skip();
        Table(printout.header, printout.rows, {});

        for (const report::TestFigures &test : printout.tests) {
            Skip();
            // A test's heading is not left alone at a page's foot.
            Room(Height(m_heading) + 4 * Height(m_normal));
            Paragraph(test.program, m_heading);
            Paragraph(TestLine(test), m_normal);
            for (const QString &warning : test.warnings)
                Paragraph(warning, m_normal);
            std::vector<QStringList> rows;
            for (const report::ItemFigures &item : test.items)
                rows.push_back(AnalysisCells(item));
            // Right-aligned are the number, the answered count, the share, D and r; the question's
            // name and the wrong answers stay on the left.
            Table(AnalysisHeader(), rows, {0, 2, 3, 4, 5});
            Skip();
            Chart(test);
        }
        // Room paints a footer only when it leaves a page, so the last page gets its own here.
        Footer();
        return m_page;
    }

private:
    qreal Height(const QFont &font) const { return QFontMetricsF(font, &m_device).height(); }
    // Lay returns at least 1, so a count of 0 can only mean the measuring run.
    bool Painting() const { return m_pageCount > 0; }
    // This may run past the foot of the body; the next call of Room then turns the page.
    void Skip() { m_y += Height(m_normal); }

    // Goes on to the next page unless height fits below what is there; a
    // page that has nothing yet takes anything.
    bool Room(qreal height)
    {
        // With a body from 0 to 2920, a row of 40 at 2900 would end at 2940 and moves on. A block
        // of 3000 at the very top stays, since turning the page would leave an empty one and gain
        // no room.
        if (m_y + height <= m_body.bottom() || m_y <= m_body.top())
            return false;
        // The footer belongs to the page being left, so it comes before both newPage and the new
        // page number.
        Footer();
        if (Painting())
            m_device.newPage();
        // Counted in both runs, while newPage is called only when painting: measuring must not put
        // blank pages into the output.
        ++m_page;
        m_y = m_body.top();
        return true;
    }

    void Footer()
    {
        if (!Painting())
            return;
        // Between two lines of a paragraph too: what it set stays set.
        m_painter.save();
        m_painter.setFont(m_normal);
        m_painter.setPen(Qt::black);
        const qreal line = Height(m_normal);
        m_painter.drawText(
            QRectF(0, m_device.height() - line, m_device.width(), line), Qt::AlignCenter,
            QCoreApplication::translate("teacher::Printout", "Page %1 of %2").arg(m_page).arg(m_pageCount));
        m_painter.restore();
    }

    // An empty text takes no room at all, not even a blank line.
    void Paragraph(const QString &text, const QFont &font)
    {
        if (text.isEmpty())
            return;
        const QFontMetricsF metrics(font, &m_device);
        const QStringList lines =
            Wrapped(text, font, &m_device, m_body.width(), std::numeric_limits<int>::max());
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        for (const QString &line : lines) {
            // Asked line by line, so a long paragraph may run on over a page break, unlike a table
            // row.
            Room(metrics.height());
            // m_y is the top of the line, but drawText at a point wants the baseline, hence the
            // ascent.
            if (Painting())
                m_painter.drawText(QPointF(m_body.left(), m_y + metrics.ascent()), line);
            m_y += metrics.height();
        }
    }

    // A row wrapped but not yet placed: its height is needed to ask Room, and the same lines are
    // then painted.
    struct Cells {
        std::vector<QStringList> lines;
        qreal height = 0;
    };

    // The widths decide how many columns there are: a missing text becomes an empty cell, a
    // surplus one is left out. The cell with the most lines sets the height: with 1, 3 and 2 lines
    // of 40 and a padding of 10 the row is 3 * 40 + 20 = 140 high.
    Cells Layout(const QStringList &texts, const std::vector<qreal> &widths, const QFont &font,
                 int maxLines) const
    {
        Cells cells;
        qsizetype most = 1;
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const QString text = qsizetype(i) < texts.size() ? texts[qsizetype(i)] : QString();
            cells.lines.push_back(Wrapped(text, font, &m_device, widths[i] - 2 * m_padding, maxLines));
            most = std::max(most, cells.lines.back().size());
        }
        cells.height = qreal(most) * Height(font) + 2 * m_padding;
        return cells;
    }

    // Does not look for room itself; the caller asks Room first. Both runs move m_y by the same
    // cells.height, which keeps their page breaks equal.
    void PaintRow(const Cells &cells, const std::vector<qreal> &widths, const QFont &font,
                  const QList<int> &right, bool header)
    {
        if (!Painting()) {
            m_y += cells.height;
            return;
        }
        const qreal width = std::accumulate(widths.begin(), widths.end(), qreal(0));
        const QRectF row(m_body.left(), m_y, width, cells.height);
        // Filled before the text is drawn, which it would otherwise cover.
        if (header)
            m_painter.fillRect(row, QColor(0xe0, 0xe0, 0xe0));
        const QFontMetricsF metrics(font, &m_device);
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        qreal x = row.left();
        for (std::size_t i = 0; i < widths.size(); ++i) {
            qreal baseline = m_y + m_padding + metrics.ascent();
            for (const QString &line : cells.lines[i]) {
                const qreal left = right.contains(int(i))
                                       ? x + widths[i] - m_padding - metrics.horizontalAdvance(line)
                                       : x + m_padding;
                m_painter.drawText(QPointF(left, baseline), line);
                baseline += metrics.height();
            }
            x += widths[i];
        }
        m_painter.setPen(QPen(header ? Qt::black : Qt::gray, std::max<qreal>(1, metrics.height() / 20)));
        m_painter.drawLine(row.bottomLeft(), row.bottomRight());
        m_y += cells.height;
    }

    void Table(const QStringList &header, const std::vector<QStringList> &rows, const QList<int> &right)
    {
        const QFontMetricsF normal(m_normal, &m_device);
        const QFontMetricsF bold(m_bold, &m_device);
        // The header sets the number of columns; cells beyond it are neither measured nor painted.
        std::vector<qreal> widths(std::size_t(header.size()), 0);
        for (std::size_t i = 0; i < widths.size(); ++i)
            widths[i] = bold.horizontalAdvance(header[qsizetype(i)]);
        for (const QStringList &row : rows)
            for (std::size_t i = 0; i < widths.size() && qsizetype(i) < row.size(); ++i)
                widths[i] = std::max(widths[i], normal.horizontalAdvance(row[qsizetype(i)]));
        // Layout takes the padding off again, so the extra unit is slack that keeps a text exactly
        // as wide as its column from wrapping: 100 wide with a padding of 10 gives 121, and 101 is
        // left for the text.
        for (qreal &width : widths)
            width += 2 * m_padding + 1;
        widths = FitWidths(widths, m_body.width());

        // Laid out once, as the widths hold for the whole table and the same header is painted on
        // each page it reaches.
        const Cells head = Layout(header, widths, m_bold, kHeaderLines);
        bool first = true;
        for (const QStringList &row : rows) {
            // The row's height has to be known before Room is asked. In the condition below Room
            // must stand before first: the other way round, the first row would never turn the
            // page.
            const Cells cells = Layout(row, widths, m_normal, kCellLines);
            // The header goes with the first row, and again atop every
            // page the table goes on to.
            if (Room((first ? head.height : 0) + cells.height) || first)
                PaintRow(head, widths, m_bold, right, true);
            first = false;
            PaintRow(cells, widths, m_normal, right, false);
        }
        // The loop has painted nothing then, so the header is put down alone to show that the
        // table is empty.
        if (rows.empty()) {
            Room(head.height);
            PaintRow(head, widths, m_bold, right, true);
        }
    }

    void Chart(const report::TestFigures &test)
    {
        const qreal line = Height(m_normal);
        // Twelve lines high, but at most a third of the body, so that it fits on a page of small
        // paper too.
        const qreal height = std::min(12 * line, m_body.height() / 3);
        // Heading and chart are asked for together, with a line to spare, so that a page break
        // does not part them.
        Room(2 * line + height);
        Paragraph(QCoreApplication::translate("teacher::Printout", "Share of right answers per question"),
                  m_bold);
        // Bars no wider than a few characters, however few the questions.
        const qreal width = std::min(m_body.width(), (4 + 6 * qreal(test.items.size())) * line);
        // PaintShareChart takes its sizes from the painter's font, so the font is set first.
        if (Painting()) {
            m_painter.setFont(m_normal);
            m_painter.setPen(Qt::black);
            PaintShareChart(m_painter, QRectF(m_body.left(), m_y, width, height), test);
        }
        // Added in both runs, or the page count would differ from the pages painted.
        m_y += height;
    }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    const int m_pageCount;
    QFont m_normal;
    QFont m_bold;
    QFont m_heading;
    QFont m_title;
    qreal m_padding = 0;
    QRectF m_body;
    // Top of the next thing to be placed, in device units.
    qreal m_y = 0;
    // Starts at 1 because the device already stands on its first page once the painter has begun.
    int m_page = 1;
};

} // namespace

bool PaintPrintout(QPagedPaintDevice &device, const Printout &printout)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The measuring run needs a painter that has begun as well, since Paragraph sets its font and
    // pen in both runs.
    const int pages = Pages(painter, device, 0).Lay(printout);
    // A fresh object, so that painting starts again at the top of page 1.
    Pages(painter, device, pages).Lay(printout);
    return painter.end();
}

bool WritePdf(const QString &path, const Printout &printout, QString *why)
{
    QPdfWriter writer(path);
    // Resolution and page layout come before painting begins, as Pages reads the device's width,
    // height and font metrics from them.
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setTitle(printout.title);
    writer.setCreator(QCoreApplication::applicationName());
    if (PaintPrintout(writer, printout))
        return true;
    // A caller that does not want the reason may pass null; on success why is left untouched.
    if (why != nullptr)
        *why = QCoreApplication::translate("teacher::Printout", "Cannot write %1.").arg(path);
    return false;
}

bool Print(QPrinter &printer, const Printout &printout)
{
    // The name has to be set before PaintPrintout begins the print job.
    printer.setDocName(printout.title);
    return PaintPrintout(printer, printout);
}

} // namespace teacher
