// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "output.h"

#include "rescore.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Turns a journal's attempts and the item analysis figures into an aligned text table, a CSV or an
// HTML page. The text and page forms share rows of plain cells, and padding or escaping is applied
// only when a row is written out, so a cell must not arrive escaped already. Each header function
// is paired with a cells function, and the two must agree on the order of columns. Attempts are
// streamed to the device one line at a time, while the far smaller question tables are built in
// memory first.
QString Percent(int part, int whole)
{
    // Rounded to a whole percent: 2 of 3 gives 66.67 and so "67%". With nothing to divide by, a
    // dash is shown, which keeps "no attempts" apart from "0%".
    return whole > 0 ? QString::number(qRound(100.0 * part / whole)) + QLatin1Char('%') : QStringLiteral("-");
}

// Must stay in step with AttemptCells: the grade column is there only when grades are set, and
// sits between the score and the mistakes. WritePage names its numeric columns by these positions.
QStringList AttemptHeader(const Grades &grades)
{
    QStringList header{QStringLiteral("Время"), QStringLiteral("Место"), QStringLiteral("Ученик"),
                       QStringLiteral("Тест"), QStringLiteral("Верно")};
    if (grades)
        header << QStringLiteral("Оценка");
    header << QStringLiteral("Ошибки") << QStringLiteral("Отметки");
    return header;
}

QStringList AttemptCells(const AttemptLine &line, const Grades &grades)
{
    QStringList cells{ShownTime(line.pressed), line.seat, line.who, line.program,
                      QStringLiteral("%1 из %2").arg(line.right).arg(line.total)};
    // The grade comes from the score the record states; the rescored value only reaches the text
    // of the marks.
    if (grades)
        cells << QString::number(grades->Grade(line.right, line.total));
    cells << line.wrong << MarkText(line.marks, line.rescored);
    return cells;
}

QStringList QuestionHeader()
{
    // D and r head the discrimination and the point-biserial figure of QuestionCells, in the same
    // places.
    return {QStringLiteral("Вопрос"), QStringLiteral("Ответили"), QStringLiteral("Верно"),
            QStringLiteral("D"),      QStringLiteral("r"),        QStringLiteral("Частые неверные ответы")};
}

QStringList QuestionCells(const ItemFigures &item)
{
    QStringList wrong;
    for (const WrongAnswer &answer : item.commonWrong)
        wrong << QStringLiteral("%1 (%2)").arg(answer.text).arg(answer.count);
    // The percentage is of all attempts, not of those who answered: with 10 attempts, 8 answers
    // and 6 right it is 60%, not 75%.
    return {item.name,
            QStringLiteral("%1 из %2").arg(item.answered).arg(item.attempts),
            Percent(item.right, item.attempts),
            Decimal(item.discrimination),
            Decimal(item.pointBiserial),
            wrong.join(QStringLiteral("; "))};
}

// The test's own line: what its items are measured against.
QString TestSummary(const TestFigures &test)
{
    return QStringLiteral("%1: попыток %2, вопросов %3; средний балл %4, стандартное отклонение %5; KR-20 %6")
        .arg(test.program)
        .arg(test.attempts)
        .arg(test.items.size())
        .arg(Decimal(test.mean), Decimal(test.deviation), Decimal(test.kr20));
}

// Columns padded to their widest cell, measured in a first pass over the
// rows; the last one is not padded. Control characters in texts a pupil
// typed are shown as spaces, so they cannot move the terminal's cursor.
class Aligned final {
public:
    // The header fixes the number of columns and gives the starting widths, so a column is never
    // narrower than its title. Call Measure for every row before the first Line, or longer cells
    // will push later columns out of place.
    explicit Aligned(const QStringList &header) : m_widths(static_cast<std::size_t>(header.size()), 0)
    {
        Measure(header);
    }

    void Measure(const QStringList &cells)
    {
        // Cells past the header's columns are ignored here, but Line looks widths up unchecked, so
        // rows should not be longer than the header.
        for (qsizetype i = 0; i < cells.size() && i < qsizetype(m_widths.size()); ++i)
            m_widths[std::size_t(i)] = std::max(m_widths[std::size_t(i)], cells[i].size());
    }

    QByteArray Line(const QStringList &cells) const
    {
        QString line;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            QString cell = cells[i];
            // One character is replaced by one space, so the widths measured on the untouched text
            // still hold. Tabs and line breaks are covered too, which keeps a row on one line.
            for (QChar &c : cell)
                if (c.category() == QChar::Other_Control)
                    c = QLatin1Char(' ');
            if (i + 1 < cells.size())
                line += cell.leftJustified(m_widths[std::size_t(i)]) + QStringLiteral("  ");
            else
                line += cell;
        }
        // When the last cells are empty, as for an attempt with no marks, the padding of the
        // columns before them would be left at the end of the line.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        return line.toUtf8() + '\n';
    }

private:
    std::vector<qsizetype> m_widths;
};

// A count the report itself made, left bare so that a spreadsheet computes
// with it.
QString CsvNumber(int number)
{
    return QString::number(number);
}

// Double quotes are escaped as well, so the result also fits inside a double-quoted attribute, as
// Chart's aria-label needs.
QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Leaves the table open so that rows can be streamed after it; the caller has to close tbody,
// table and div. The numbers in numeric are column positions from 0, and the header and rows need
// the same list to line up.
QString TableHead(const QStringList &header, const QList<int> &numeric)
{
    QString html = QStringLiteral("<div class=\"wide\"><table>\n<thead><tr>");
    for (qsizetype i = 0; i < header.size(); ++i)
        html += (numeric.contains(int(i)) ? QStringLiteral("<th class=\"n\">") : QStringLiteral("<th>")) +
                Escaped(header[i]) + QStringLiteral("</th>");
    return html + QStringLiteral("</tr></thead>\n<tbody>\n");
}

QString TableRow(const QStringList &row, const QList<int> &numeric)
{
    QString html = QStringLiteral("<tr>");
    for (qsizetype i = 0; i < row.size(); ++i)
        html += (numeric.contains(int(i)) ? QStringLiteral("<td class=\"n\">") : QStringLiteral("<td>")) +
                Escaped(row[i]) + QStringLiteral("</td>");
    return html + QStringLiteral("</tr>\n");
}

QString HtmlTable(const QStringList &header, const std::vector<QStringList> &rows, const QList<int> &numeric)
{
    QString html = TableHead(header, numeric);
    for (const QStringList &row : rows)
        html += TableRow(row, numeric);
    return html + QStringLiteral("</tbody></table></div>\n");
}

// Bars of the share right, one per question, scaled by the viewBox so the
// chart fits any width.
QString Chart(const QString &program, const std::vector<ItemFigures> &questions)
{
    constexpr int kBar = 24;
    constexpr int kGap = 8;
    constexpr int kHeight = 120;
    constexpr int kBase = kHeight + 4;
    // A gap before each bar and one after the last: 3 questions take 3 * 32 + 8 = 104 units.
    const int width = int(questions.size()) * (kBar + kGap) + kGap;
    QString svg = QStringLiteral("<figure><svg class=\"chart\" role=\"img\" viewBox=\"0 0 %1 %2\" "
                                 "preserveAspectRatio=\"xMinYMin meet\" aria-label=\"%3\">\n")
                      .arg(width)
                      .arg(kBase + 20)
                      .arg(Escaped(QStringLiteral("Доля верных ответов по вопросам: %1").arg(program)));
    // The marker %1 appears twice, so both ends of the line get the same height and it runs level
    // along the foot of the bars.
    svg += QStringLiteral("<line x1=\"0\" y1=\"%1\" x2=\"%2\" y2=\"%1\" stroke=\"#444\"/>\n")
               .arg(kBase)
               .arg(width);
    int x = kGap;
    for (const ItemFigures &question : questions) {
        // SVG counts y downwards, so a bar starts at kBase minus its height: a share of 0.75 is 90
        // units high and starts at 34. A full share of 1 still leaves 4 units above it.
        const int height = qRound(question.share * kHeight);
        // The name and the percentage go in through one arg call, which fills both markers at
        // once, so a percent sign in a name is not taken for a marker.
        svg += QStringLiteral("<rect class=\"bar\" x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\">"
                              "<title>%5: %6</title></rect>\n")
                   .arg(x)
                   .arg(kBase - height)
                   .arg(kBar)
                   .arg(height)
                   .arg(Escaped(question.name), Percent(question.right, question.attempts));
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"middle\">%3</text>\n")
                   .arg(x + kBar / 2)
                   .arg(kBase + 15)
                   .arg(Escaped(question.name));
        x += kBar + kGap;
    }
    svg += QStringLiteral("</svg><figcaption>%1: доля верных ответов по вопросам</figcaption></figure>\n")
               .arg(Escaped(program));
    return svg;
}

} // namespace

QString Decimal(std::optional<double> value)
{
    if (!value)
        return QStringLiteral("-");
    // A small negative such as -0.003 would otherwise print as "-0,00".
    const double shown = std::abs(*value) < 0.005 ? 0.0 : *value;
    // QString::number ignores the locale and writes a point, so the swap to a decimal comma works
    // on any system.
    return QString::number(shown, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Quoted whatever it holds: LibreOffice ticks comma, semicolon and tab by
// default and Excel takes the locale's list separator, and a quoted field is
// one field under any of them. The apostrophe keeps a formula-like text text
// even where quotes do not.
QString CsvText(const QString &text)
{
    QString cell = text;
    // Only the first character decides, and the apostrophe goes in before the quoting so that it
    // lands inside the quotes: =1+1 becomes "'=1+1". A typed text like -5 gets it too, which is
    // why counts go through CsvNumber instead.
    if (!cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell.front()))
        cell.prepend(QLatin1Char('\''));
    // An inner quote is doubled, so a "b" is written as "a ""b""". An empty text still gives a
    // pair of quotes.
    return QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Does not check for zero: with nothing marked it gives a sentence full of zeros, so WritePage
// asks for it only when some record is marked.
QString MarksSummary(const MarkCounts &marks)
{
    return QStringLiteral(
               "Отмечено записей: %1 (балл не по ответам: %2; чужой файл: %3; не владелец файла: %4; "
               "без помощника: %5).")
        .arg(marks.records)
        .arg(marks.score)
        .arg(marks.seat)
        .arg(marks.account)
        .arg(marks.writer);
}

QString ShownTime(const QDateTime &time)
{
    // A row of every table, a million times over: written out directly
    // rather than through a format Qt reads anew each time. Years outside
    // four digits go to Qt, which decides how they look.
    const QDate date = time.date();
    // An invalid date also takes this way, and Qt gives an empty text for an invalid time.
    if (!date.isValid() || date.year() < 1000 || date.year() > 9999)
        return time.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QTime clock = time.time();
    char16_t text[16];
    // Fills from the last digit back, which gives the leading zeros: put(5, 3, 2) writes '3' at 6
    // and then '0' at 5.
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, date.year(), 4);
    text[4] = u'-';
    put(5, date.month(), 2);
    text[7] = u'-';
    put(8, date.day(), 2);
    text[10] = u' ';
    put(11, clock.hour(), 2);
    text[13] = u':';
    put(14, clock.minute(), 2);
    // The array has no terminator, so the length must be given. The text is copied into the
    // QString, so the local array may go. Seconds are dropped, not rounded.
    return QString(reinterpret_cast<const QChar *>(text), 16);
}

void WriteAttemptsTable(const Journal &journal, const Grades &grades, QIODevice &out)
{
    const QStringList header = AttemptHeader(grades);
    Aligned aligned(header);
    // The widths need every row before the first can be written, so the journal is walked twice.
    // Each line is made anew both times, which costs time but never holds the whole table.
    journal.ForEachAttempt([&](const AttemptLine &line) { aligned.Measure(AttemptCells(line, grades)); });
    out.write(aligned.Line(header));
    journal.ForEachAttempt(
        [&](const AttemptLine &line) { out.write(aligned.Line(AttemptCells(line, grades))); });
}

QString QuestionsTable(const std::vector<TestFigures> &tests)
{
    QByteArray text;
    for (const TestFigures &test : tests) {
        // An empty text means this is the first test, so the blank line comes only between tests.
        if (!text.isEmpty())
            text += '\n';
        text += TestSummary(test).toUtf8() + '\n';
        for (const QString &warning : test.warnings)
            text += warning.toUtf8() + '\n';
        // Measured anew for each test, so a long answer in one does not widen the tables of the
        // others.
        Aligned aligned(QuestionHeader());
        for (const ItemFigures &item : test.items)
            aligned.Measure(QuestionCells(item));
        text += aligned.Line(QuestionHeader());
        for (const ItemFigures &item : test.items)
            text += aligned.Line(QuestionCells(item));
    }
    return QString::fromUtf8(text);
}

void WriteAttemptsCsv(const Journal &journal, const Grades &grades, QIODevice &out)
{
    // The UTF-8 byte order mark, which has to be the very first bytes; Excel uses it to tell the
    // encoding, without which Cyrillic may come out garbled.
    out.write("\xEF\xBB\xBF");
    const auto put = [&out](const QStringList &cells) {
        // Cells are joined as they are, so each must already have passed through CsvText or
        // CsvNumber.
        out.write(cells.join(QLatin1Char(';')).toUtf8() + "\r\n");
    };
    // Right and total in columns of their own, so that a spreadsheet can
    // compute with them.
    QStringList header{QStringLiteral("Время"), QStringLiteral("Место"), QStringLiteral("Ученик"),
                       QStringLiteral("Тест"),  QStringLiteral("Верно"), QStringLiteral("Всего")};
    // The same condition and place as the grade in the rows below; changing only one of them would
    // shift the columns after it.
    if (grades)
        header << QStringLiteral("Оценка");
    header << QStringLiteral("Ошибки") << QStringLiteral("Отметки");
    for (QString &cell : header)
        cell = CsvText(cell);
    put(header);
    journal.ForEachAttempt([&](const AttemptLine &line) {
        QStringList cells{CsvText(ShownTime(line.pressed)),
                          CsvText(line.seat),
                          CsvText(line.who),
                          CsvText(line.program),
                          CsvNumber(line.right),
                          CsvNumber(line.total)};
        if (grades)
            cells << CsvNumber(grades->Grade(line.right, line.total));
        cells << CsvText(line.wrong) << CsvText(MarkText(line.marks, line.rescored));
        put(cells);
    });
}

void WritePage(const Journal &journal, const Grades &grades, const QDateTime &made, QIODevice &out)
{
    const std::vector<TestFigures> tests = AnalyseItems(journal);
    // The styles are inside the page, so it needs no other file. Wide tables scroll within their
    // own box on a screen; on paper, where nothing scrolls, the overflow is made visible.
    QString html = QStringLiteral(
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<title>Результаты тестов</title>\n<style>\n"
        "body{font-family:sans-serif;margin:0 auto;padding:8px;max-width:60em;color:#111;background:#fff}\n"
        "h1{font-size:1.3em}h2{font-size:1.1em;margin-top:1.5em}h3{font-size:1em}\n"
        ".warn{border-left:4px solid #b60;padding-left:6px}\n"
        ".wide{overflow-x:auto;max-width:100%}\n"
        "table{border-collapse:collapse;font-size:.9em}\n"
        "th,td{border:1px solid #999;padding:2px 6px;text-align:left;vertical-align:top}\n"
        "th{background:#eee}td.n,th.n{text-align:right}\n"
        "figure{margin:1em 0}svg.chart{width:100%;max-width:40em;height:auto;display:block}\n"
        "svg.chart text{font-size:10px;font-family:sans-serif}\n"
        "rect.bar{fill:#2a6ebb}\n"
        "@media print{@page{size:A4;margin:15mm}body{max-width:none;padding:0}.wide{overflow:visible}"
        "tr,figure{break-inside:avoid}rect.bar{fill:#555}}\n"
        "</style>\n</head>\n<body>\n<h1>Результаты тестов</h1>\n");
    html += QStringLiteral("<p>Составлен %1; попыток: %2.</p>\n")
                .arg(ShownTime(made))
                .arg(journal.AttemptCount());

    html += QStringLiteral("<h2>Доля верных ответов по вопросам</h2>\n");
    for (const TestFigures &test : tests)
        html += Chart(test.program, test.items);

    html += QStringLiteral("<h2>Ответы по вопросам</h2>\n");
    for (const TestFigures &test : tests) {
        html +=
            QStringLiteral("<h3>%1</h3>\n<p>%2</p>\n").arg(Escaped(test.program), Escaped(TestSummary(test)));
        for (const QString &warning : test.warnings)
            html += QStringLiteral("<p class=\"warn\">%1</p>\n").arg(Escaped(warning));
        std::vector<QStringList> rows;
        for (const ItemFigures &item : test.items)
            rows.push_back(QuestionCells(item));
        // Answered, right, D and r are aligned right; the question's name (0) and the wrong
        // answers (5) stay left.
        html += HtmlTable(QuestionHeader(), rows, {1, 2, 3, 4});
    }

    html += QStringLiteral("<h2>Попытки</h2>\n");
    // Column 4 is the score. Column 5 is the grade only when grades are set; without them it holds
    // the list of mistakes, which is text.
    const QList<int> numeric = grades ? QList<int>{4, 5} : QList<int>{4};
    const MarkCounts &marks = journal.Marks();
    if (marks.records > 0)
        html += QStringLiteral("<p>%1</p>\n").arg(Escaped(MarksSummary(marks)));
    html += TableHead(AttemptHeader(grades), numeric);
    // Everything up to the open attempts table goes out here, before the first row is streamed.
    // Anything added to html after this point would not be written.
    out.write(html.toUtf8());
    journal.ForEachAttempt(
        [&](const AttemptLine &line) { out.write(TableRow(AttemptCells(line, grades), numeric).toUtf8()); });
    // Closes what TableHead left open, then the page itself.
    out.write(QStringLiteral("</tbody></table></div>\n</body>\n</html>\n").toUtf8());
}

} // namespace report
