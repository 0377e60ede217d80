// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The printout as the teacher gets it: a PDF of two tests and sixty
// attempts, read back by Poppler's tools as a reader's viewer would, into
// page images and into text.

#include "printout.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kRows = 60;
// A cell far too long for its column: wrapped, then elided.
constexpr int kLongRow = 10;

QString Minute(int row)
{
    return QStringLiteral("08:%1").arg(row, 2, 10, QLatin1Char('0'));
}

// Tokens at the start and end of a row's last cell, which is long enough to
// wrap onto a second line: both must be on the same page.
QString First(int row)
{
    return QStringLiteral("Н%1").arg(row, 3, 10, QLatin1Char('0'));
}

QString Last(int row)
{
    return QStringLiteral("К%1").arg(row, 3, 10, QLatin1Char('0'));
}

report::ItemFigures Item(int number, const QString &name, int right, int attempts)
{
    report::ItemFigures item;
    item.number = number;
    item.name = name;
    item.attempts = attempts;
    item.answered = attempts - number % 3;
    item.right = right;
    item.share = double(right) / attempts;
    item.discrimination = 0.1 * number;
    item.pointBiserial = number == 2 ? std::nullopt : std::optional<double>(0.05 * number);
    item.commonWrong = {{QStringLiteral("бесконечно"), 4}, {QStringLiteral("ни разу"), 2}};
    return item;
}

report::TestFigures Test(const QString &program, const QStringList &names)
{
    report::TestFigures test;
    test.program = program;
    test.attempts = 30;
    test.mean = 3.5;
    test.deviation = 1.25;
    test.kr20 = 0.71;
    for (qsizetype i = 0; i < names.size(); ++i)
        test.items.push_back(Item(int(i) + 1, names[i], int(27 - 6 * i), 30));
    test.warnings << QStringLiteral("Попыток меньше 30: D, r и KR-20 мало что значат.");
    return test;
}

teacher::Printout Fixture()
{
    teacher::Printout printout;
    printout.title = QStringLiteral("Результаты тестов: /srv/журнал");
    printout.notes << QStringLiteral("Класс 7А, все тесты") << QStringLiteral("Составлен 2026-12-18 11:30");
    printout.header = QStringList{"Время", "Место", "Ученик", "Класс", "Тест", "Верно", "Оценка", "Ошибки"};
    const QStringList pupils{"Иванова Мария", "Петров Андрей", "Смирнова Ольга", "Кузнецов Илья",
                             "Ёлкина Дарья"};
    for (int row = 0; row < kRows; ++row) {
        QString wrong =
            First(row) + QStringLiteral(" вопросы 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ") + Last(row);
        if (row == kLongRow)
            wrong = First(row) + QStringLiteral(" вопрос").repeated(80) + u' ' + Last(row);
        printout.rows.push_back({QStringLiteral("2026-12-01 ") + Minute(row), QStringLiteral("каб-3"),
                                 pupils[row % pupils.size()], QStringLiteral("7А"),
                                 row % 2 ? QStringLiteral("Логика") : QStringLiteral("Алгоритмы"),
                                 QStringLiteral("%1 из 20").arg(row % 21), QString::number(2 + row % 4),
                                 wrong});
    }
    printout.tests.push_back(
        Test(QStringLiteral("Алгоритмы"), {"Цикл", "Ветвление", "Массив", "Строки", "Рекурсия"}));
    printout.tests.push_back(Test(QStringLiteral("Логика"), {"Импликация", "Таблица", "Кванторы"}));
    return printout;
}

// What the tool wrote on its standard output; nothing when it failed.
std::optional<QByteArray> Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

} // namespace

class TstPrintout final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void a4Pages();
    void pagesNotBlank();
    void pageNumbers();
    void cyrillicAsText();
    void chartNamesAndBars();
    void rowsWhole();
    void headerOnEveryPage();
    void longCellElided();
    void printerKeepsItsPaper();
    void unwritable();

private:
    // The page that holds text, or -1; fails the test when two do.
    int PageOf(const QString &text) const;

    QTemporaryDir m_dir;
    QString m_pdf;
    QStringList m_pages;
    QList<QImage> m_images;
};

void TstPrintout::initTestCase()
{
    for (const char *tool : {"pdftoppm", "pdftotext", "pdfinfo"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            QSKIP("Poppler's tools (poppler-utils) are not installed");
    QVERIFY(m_dir.isValid());
    m_pdf = m_dir.filePath(QStringLiteral("printout.pdf"));
    QString why;
    QVERIFY2(teacher::WritePdf(m_pdf, Fixture(), &why), qPrintable(why));
    // Set to a path, the PDF is kept there too, to be looked at.
    if (const QString keep = qEnvironmentVariable("TEACHER_PRINTOUT_KEEP"); !keep.isEmpty())
        QVERIFY(QFile::copy(m_pdf, keep));

    const std::optional<QByteArray> text = Run(QStringLiteral("pdftotext"), {m_pdf, QStringLiteral("-")});
    QVERIFY(text);
    m_pages = QString::fromUtf8(*text).split(QLatin1Char('\f'));
    // pdftotext ends every page with a form feed.
    QCOMPARE(m_pages.takeLast(), QString());

    QVERIFY(
        Run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                         m_pdf, m_dir.filePath(QStringLiteral("page"))}));
    const QStringList pngs =
        QDir(m_dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString &png : pngs) {
        m_images << QImage(m_dir.filePath(png));
        QVERIFY2(!m_images.last().isNull(), qPrintable(png));
    }
}

int TstPrintout::PageOf(const QString &text) const
{
    int found = -1;
    for (int page = 0; page < m_pages.size(); ++page) {
        if (m_pages[page].contains(text)) {
            if (found >= 0) {
                qWarning() << text << "is on pages" << found + 1 << "and" << page + 1;
                return -2;
            }
            found = page;
        }
    }
    return found;
}

// More than one page, every one of them A4 portrait, as the file says and as
// a viewer renders it.
void TstPrintout::a4Pages()
{
    QVERIFY2(m_pages.size() > 1, qPrintable(QString::number(m_pages.size())));
    QCOMPARE(m_images.size(), m_pages.size());
    for (const QImage &image : std::as_const(m_images)) {
        // 210 x 297 mm at 50 dpi.
        QVERIFY2(qAbs(image.width() - 413) <= 1, qPrintable(QString::number(image.width())));
        QVERIFY2(qAbs(image.height() - 585) <= 1, qPrintable(QString::number(image.height())));
    }
    const std::optional<QByteArray> output = Run(QStringLiteral("pdfinfo"), {m_pdf});
    QVERIFY(output);
    const QString info = QString::fromUtf8(*output);
    QVERIFY2(info.contains(QRegularExpression(
                 QStringLiteral("Page size: +595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +Результаты тестов: /srv/журнал\n"))),
             qPrintable(info));
}

// Every page carries print, well inside its edges: the margins are kept.
void TstPrintout::pagesNotBlank()
{
    for (qsizetype page = 0; page < m_images.size(); ++page) {
        const QImage image = m_images[page].convertToFormat(QImage::Format_Grayscale8);
        // 15 mm at 50 dpi, less a pixel of antialiasing.
        const int margin = 28;
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] >= 200)
                    continue;
                ++inked;
                const bool inMargin =
                    x < margin || x >= image.width() - margin || y < margin || y >= image.height() - margin;
                QVERIFY2(!inMargin,
                         qPrintable(QStringLiteral("page %1 at %2, %3").arg(page + 1).arg(x).arg(y)));
            }
        }
        QVERIFY2(inked > image.width() * image.height() / 200,
                 qPrintable(QStringLiteral("page %1: %2 dark pixels").arg(page + 1).arg(inked)));
    }
}

void TstPrintout::pageNumbers()
{
    for (int page = 0; page < m_pages.size(); ++page)
        QVERIFY2(m_pages[page].contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(m_pages.size())),
                 qPrintable(m_pages[page]));
}

// The Cyrillic of the table reaches the PDF as text, not as shapes or
// empty boxes.
void TstPrintout::cyrillicAsText()
{
    const QString all = m_pages.join(QLatin1Char('\n'));
    for (const char *word : {"Результаты тестов", "Ученик", "Ошибки", "Иванова Мария", "Ёлкина Дарья",
                             "Алгоритмы", "Логика", "бесконечно (4)", "Попыток меньше 30"})
        QVERIFY2(all.contains(QString::fromUtf8(word)), word);
}

// Each question's name stands twice, in the analysis table and under its
// bar; the bars are the chart's grey.
void TstPrintout::chartNamesAndBars()
{
    const QString all = m_pages.join(QLatin1Char('\n'));
    for (const char *name :
         {"Цикл", "Ветвление", "Массив", "Строки", "Рекурсия", "Импликация", "Таблица", "Кванторы"})
        QVERIFY2(all.count(QString::fromUtf8(name)) == 2, name);
    QVERIFY(all.contains(QStringLiteral("Share of right answers per question")));

    // Runs of the bars' flat grey across a line of pixels: antialiased
    // text and the dashed grid make none this long.
    constexpr int kRun = 10;
    int runs = 0;
    for (const QImage &page : std::as_const(m_images)) {
        const QImage image = page.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            int run = 0;
            for (int x = 0; x < image.width(); ++x) {
                run = qAbs(int(line[x]) - 0xa0) <= 6 ? run + 1 : 0;
                if (run == kRun)
                    ++runs;
            }
        }
    }
    // Eight bars of 10 to 90 %, some 70 pixels high at full: over 300
    // lines of bar in all.
    QVERIFY2(runs > 150, qPrintable(QString::number(runs)));
}

// A row stands on one page whole: the two lines of its last cell, and its
// first cell, together; and each row once.
void TstPrintout::rowsWhole()
{
    bool wrapped = false;
    QSet<int> pages;
    for (int row = 0; row < kRows; ++row) {
        const int page = PageOf(First(row));
        QVERIFY2(page >= 0, qPrintable(First(row)));
        QCOMPARE(PageOf(Minute(row)), page);
        pages << page;
        if (row == kLongRow)
            continue;
        QCOMPARE(PageOf(Last(row)), page);
        // The cell did wrap, or this checks nothing.
        const QString &text = m_pages[page];
        const qsizetype first = text.indexOf(First(row));
        wrapped = wrapped || text.mid(first, text.indexOf(Last(row)) - first).contains(QLatin1Char('\n'));
    }
    QVERIFY(wrapped);
    QVERIFY2(pages.size() > 1, "the attempts must go on to a second page");
}

// The table's header atop every page with attempts, not only the first.
void TstPrintout::headerOnEveryPage()
{
    int pagesWithRows = 0;
    for (const QString &page : std::as_const(m_pages)) {
        if (!page.contains(QRegularExpression(QStringLiteral("Н0\\d\\d"))))
            continue;
        ++pagesWithRows;
        QVERIFY2(page.contains(QStringLiteral("Ученик")) && page.contains(QStringLiteral("Оценка")),
                 qPrintable(page));
    }
    QVERIFY(pagesWithRows > 1);
}

// A cell too long for three lines ends in an ellipsis, and the rows after
// it are all there.
void TstPrintout::longCellElided()
{
    const int page = PageOf(First(kLongRow));
    QVERIFY(page >= 0);
    QCOMPARE(PageOf(Last(kLongRow)), -1);
    const QString &text = m_pages[page];
    const qsizetype start = text.indexOf(First(kLongRow));
    QVERIFY(text.indexOf(QChar(0x2026), start) > start);
    // Three lines of it at most: far fewer words than were given.
    QVERIFY2(text.count(QStringLiteral("вопрос ")) < 60, qPrintable(text));
}

// What the print dialog chose stays: here A5 paper and the printer's own
// resolution, in a PDF as a print-to-file printer writes it.
void TstPrintout::printerKeepsItsPaper()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = m_dir.filePath(QStringLiteral("printer.pdf"));
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A5));
    QVERIFY(teacher::Print(printer, Fixture()));

    const std::optional<QByteArray> info = Run(QStringLiteral("pdfinfo"), {path});
    QVERIFY(info);
    QVERIFY2(info->contains("(A5)"), info->constData());
    QVERIFY2(QString::fromUtf8(*info).contains(QStringLiteral("Результаты тестов: /srv/журнал")),
             info->constData());
    const std::optional<QByteArray> text = Run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text);
    QStringList pages = QString::fromUtf8(*text).split(QLatin1Char('\f'));
    pages.removeLast();
    // Half the paper: more pages than on A4, each numbered out of them all.
    QVERIFY2(pages.size() > m_pages.size(), qPrintable(QString::number(pages.size())));
    for (qsizetype page = 0; page < pages.size(); ++page)
        QVERIFY(pages[page].contains(QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size())));
    for (int row = 0; row < kRows; ++row)
        QCOMPARE(QString::fromUtf8(*text).count(First(row)), 1);
}

void TstPrintout::unwritable()
{
    const QString path = m_dir.filePath(QStringLiteral("no such folder/printout.pdf"));
    QString why;
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!teacher::WritePdf(path, Fixture(), &why));
    QVERIFY2(why.contains(path), qPrintable(why));
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(TstPrintout)
#include "tst_printout.moc"
