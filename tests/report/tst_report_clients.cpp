// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The report's files opened by the programs a teacher opens them with: the
// CSV converted by LibreOffice Calc (headless) to a spreadsheet whose cells
// are read back, and the HTML page drawn by headless Chromium at a phone's
// width. Each client gets a profile of its own in a temporary folder and
// reaches no network.

#include "record.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

results::Record Attempt(const QString &program, int attempt, const QString &pupil, int right, int total)
{
    results::Record record;
    record.program = program;
    record.version = QStringLiteral("1.0");
    record.attempt = QStringLiteral("attempt-%1").arg(attempt);
    record.press = 1;
    const QTimeZone zone(3 * 3600);
    record.started = QDateTime(QDate(2026, 10, 5), QTime(10, attempt), zone);
    record.pressed = record.started.addSecs(900);
    record.seat = QStringLiteral("кабинет-%1").arg(attempt);
    record.pupil = pupil;
    record.right = right;
    record.total = total;
    for (int number = 1; number <= total; ++number) {
        results::QuestionAnswer answer;
        answer.number = number;
        answer.name = program == u"logictest" ? QStringLiteral("A%1").arg(number) : QString::number(number);
        answer.answer = QStringLiteral("пункт %1").arg(number % 4);
        answer.right = number <= right;
        if (!*answer.right)
            record.wrong << answer.name;
        record.answers.push_back(answer);
    }
    return record;
}

bool Run(const QString &program, const QStringList &arguments, QByteArray *out = nullptr,
         int timeoutMs = 180000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The cells of the first sheet of an ODS file, row by row, each as its
// text; a cell that holds a formula is "FORMULA:" and the formula
// (ods_cells.py).
QList<QStringList> Cells(const QString &ods)
{
    QByteArray out;
    QList<QStringList> rows;
    if (!Run(QStringLiteral("python3"), {QStringLiteral(ODS_CELLS), ods}, &out))
        return rows;
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        QStringList cells;
        QString cell;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] == QLatin1Char('\t')) {
                cells << cell;
                cell.clear();
            } else if (line[i] == QLatin1Char('\\') && i + 1 < line.size()) {
                const QChar next = line[++i];
                cell += next == QLatin1Char('n')   ? QChar(u'\n')
                        : next == QLatin1Char('t') ? QChar(u'\t')
                                                   : next;
            } else {
                cell += line[i];
            }
        }
        cells << cell;
        rows << cells;
    }
    return rows;
}

// A CSV file converted to ODS by LibreOffice Calc with the given import
// options, as a user opening it.
bool Convert(const QString &csv, const QString &options, const QString &profile, const QString &outdir)
{
    return Run(QStringLiteral("soffice"),
               {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                QStringLiteral("-env:UserInstallation=file://") + profile,
                QStringLiteral("--infilter=") + options, QStringLiteral("--convert-to"),
                QStringLiteral("ods"), QStringLiteral("--outdir"), outdir, csv});
}

} // namespace

class TstReportClients final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void csvInCalc();
    void hostileNamesInCalc_data();
    void hostileNamesInCalc();
    void pageInChromium();

private:
    QTemporaryDir m_dir;
    QString m_journal;
};

void TstReportClients::initTestCase()
{
    m_journal = m_dir.filePath(QStringLiteral("journal"));
    QVERIFY(QDir().mkpath(m_journal));
    QFile file(m_journal + QStringLiteral("/seat.jsonl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        results::ToJsonLine(Attempt(QStringLiteral("algotest"), 1, QStringLiteral("Ёлкина Дарья"), 12, 14)));
    file.write(results::ToJsonLine(
        Attempt(QStringLiteral("logictest"), 2, QStringLiteral("Щукин; \"Лёва\""), 7, 23)));
    file.write(results::ToJsonLine(Attempt(QStringLiteral("algotest"), 3, QStringLiteral("=1+1"), 3, 14)));
}

void TstReportClients::csvInCalc()
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        QSKIP("LibreOffice (libreoffice-calc-nogui) is not installed");
    const QString csv = m_dir.filePath(QStringLiteral("attempts.csv"));
    QVERIFY(Run(QStringLiteral(REPORT_PATH), {QStringLiteral("--csv"), csv, m_journal}));
    // As a user opening it: semicolons between fields, and no character set
    // named, so that Calc finds UTF-8 by the byte-order mark.
    QVERIFY(Convert(csv, QStringLiteral("CSV:59,34,,1"), m_dir.filePath(QStringLiteral("lo-profile")),
                    m_dir.path()));
    const QList<QStringList> rows = Cells(m_dir.filePath(QStringLiteral("attempts.ods")));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0], (QStringList{"Время", "Место", "Ученик", "Тест", "Верно", "Всего", "Оценка", "Ошибки",
                                   "Отметки"}));
    // Newest first; a field with the separator and quotes kept whole, a
    // formula kept as text; numbers as numbers.
    // The name that looks like a formula stays text (an apostrophe in front)
    // instead of being worked out to 2.
    QCOMPARE(rows[1].mid(1, 6), (QStringList{"кабинет-3", "'=1+1", "algotest", "3", "14", "2"}));
    QCOMPARE(rows[2].mid(1, 6), (QStringList{"кабинет-2", "Щукин; \"Лёва\"", "logictest", "7", "23", "2"}));
    QCOMPARE(rows[3].mid(1, 6), (QStringList{"кабинет-1", "Ёлкина Дарья", "algotest", "12", "14", "5"}));
    QCOMPARE(rows[3][7], QStringLiteral("13, 14"));
    QVERIFY2(rows[3][0].startsWith(QStringLiteral("2026-10-05 10:16")), qPrintable(rows[3][0]));
}

void TstReportClients::hostileNamesInCalc_data()
{
    // LibreOffice's import dialog ticks tab, comma and semicolon by default;
    // the project writes semicolons. Either way every row has the header's
    // columns and no cell is a formula.
    QTest::addColumn<QString>("options");
    QTest::newRow("Calc's default separators") << QStringLiteral("CSV:9/44/59,34,,1");
    QTest::newRow("the project's separator") << QStringLiteral("CSV:59,34,,1");
}

void TstReportClients::hostileNamesInCalc()
{
    QFETCH(QString, options);
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        QSKIP("LibreOffice (libreoffice-calc-nogui) is not installed");
    // Names a pupil could type, each as an attempt of its own.
    const QStringList names{
        QStringLiteral("=1+1"),     QStringLiteral("x,=1+1"),         QStringLiteral("+1+1"),
        QStringLiteral("-2+3"),     QStringLiteral("@SUM(1)"),        QStringLiteral("\t=1+1"),
        QStringLiteral("a\tb;c,d"), QStringLiteral("\"=1+1\", \"\""), QStringLiteral("две\nстроки,=1"),
        QStringLiteral("\r=1+1"),   QStringLiteral("\u202Eevil=1+1")};
    QTemporaryDir dir;
    const QString journal = dir.filePath(QStringLiteral("journal"));
    QVERIFY(QDir().mkpath(journal));
    QFile file(journal + QStringLiteral("/seat.jsonl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (qsizetype i = 0; i < names.size(); ++i) {
        results::Record record = Attempt(QStringLiteral("algotest"), int(i) + 1, names[i], 5, 14);
        // The seat and the wrong questions' list are texts the report
        // writes as they come, too.
        record.seat = names[i];
        file.write(results::ToJsonLine(record));
    }
    file.close();
    const QString csv = dir.filePath(QStringLiteral("attempts.csv"));
    QVERIFY(Run(QStringLiteral(REPORT_PATH), {QStringLiteral("--csv"), csv, journal}));
    QVERIFY(Convert(csv, options, dir.filePath(QStringLiteral("lo-profile")), dir.path()));
    const QList<QStringList> rows = Cells(dir.filePath(QStringLiteral("attempts.ods")));
    QCOMPARE(rows.size(), names.size() + 1);
    const qsizetype columns = rows[0].size();
    QCOMPARE(columns, 9);
    QStringList seen;
    for (const QStringList &row : rows) {
        QVERIFY2(row.size() == columns, qPrintable(row.join(QLatin1Char('|'))));
        for (const QString &cell : row)
            QVERIFY2(!cell.startsWith(QStringLiteral("FORMULA:")), qPrintable(cell));
        seen << row[2];
    }
    // The seat column holds the same text as the name's.
    for (const QStringList &row : rows.mid(1))
        QCOMPARE(row[1], row[2]);
    // Each name whole, as text; those that start as a formula would, with
    // the apostrophe that keeps them text.
    for (const QString &name : names) {
        const QString shown =
            QStringLiteral("=+-@\t\r").contains(name.front()) ? QLatin1Char('\'') + name : name;
        // Calc keeps a carriage return inside a field as a line break.
        QString expected = shown;
        expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QVERIFY2(seen.contains(expected) || seen.contains(shown), qPrintable(name));
    }
}

void TstReportClients::pageInChromium()
{
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        QSKIP("chromium is not installed");
    const QString page = m_dir.filePath(QStringLiteral("report.html"));
    QVERIFY(Run(QStringLiteral(REPORT_PATH), {QStringLiteral("--html"), page, m_journal}));
    QFile file(page);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    file.close();
    QVERIFY(!html.contains("<script"));
    // The page itself runs nothing. It is shown in a frame 360 px wide (the
    // browser's own window is at least 500 px wide) by a page of the test's,
    // which writes the frame's widths into its title, read back from the DOM.
    const QString frame = m_dir.filePath(QStringLiteral("phone.html"));
    QFile wrapper(frame);
    QVERIFY(wrapper.open(QIODevice::WriteOnly));
    wrapper.write(
        "<!DOCTYPE html><html><body style=\"margin:0\"><iframe id=\"f\" src=\"report.html\" "
        "style=\"width:360px;height:1200px;border:0\"></iframe><script>"
        "document.getElementById('f').onload=function(){var d=document.getElementById('f')"
        ".contentDocument.documentElement;document.title='widths '+d.scrollWidth+' '+d.clientWidth;};"
        "</script></body></html>");
    wrapper.close();
    const QStringList common{QStringLiteral("--headless"),
                             QStringLiteral("--no-sandbox"),
                             QStringLiteral("--disable-gpu"),
                             QStringLiteral("--no-first-run"),
                             QStringLiteral("--disable-background-networking"),
                             QStringLiteral("--disable-component-update"),
                             QStringLiteral("--disable-sync"),
                             QStringLiteral("--allow-file-access-from-files"),
                             QStringLiteral("--virtual-time-budget=5000"),
                             QStringLiteral("--user-data-dir=") +
                                 m_dir.filePath(QStringLiteral("chromium-profile")),
                             QStringLiteral("--window-size=500,1200")};
    QByteArray dom;
    QVERIFY(Run(QStringLiteral("chromium"),
                common + QStringList{QStringLiteral("--dump-dom"), QStringLiteral("file://") + frame}, &dom));
    const QRegularExpressionMatch widths =
        QRegularExpression(QStringLiteral("<title>widths (\\d+) (\\d+)</title>"))
            .match(QString::fromUtf8(dom));
    QVERIFY2(widths.hasMatch(), dom.left(300).constData());
    // Within the frame, less a scroll bar at most; nothing wider than it.
    QVERIFY2(widths.captured(2).toInt() > 330 && widths.captured(2).toInt() <= 360,
             qPrintable(widths.captured(0)));
    QVERIFY2(widths.captured(1).toInt() <= widths.captured(2).toInt(), qPrintable(widths.captured(0)));

    const QString shot = m_dir.filePath(QStringLiteral("page.png"));
    QVERIFY(Run(QStringLiteral("chromium"), common + QStringList{QStringLiteral("--screenshot=") + shot,
                                                                 QStringLiteral("file://") + frame}));
    // The frame, as a phone 360 px wide shows the page.
    const QImage image = QImage(shot).copy(0, 0, 360, 1200);
    QVERIFY(!image.isNull());
    // The bars are drawn in their own blue; a chart with bars of right
    // answers shows many pixels of it.
    int bar = 0;
    const QColor blue(0x2a, 0x6e, 0xbb);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == blue)
                ++bar;
    QVERIFY2(bar > 500, qPrintable(QString::number(bar)));
    if (const QString keep = qEnvironmentVariable("SCHOOLTESTS_KEEP_SCREENSHOT"); !keep.isEmpty())
        QFile::copy(shot, keep);
}

QTEST_GUILESS_MAIN(TstReportClients)
#include "tst_report_clients.moc"
