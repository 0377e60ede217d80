// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The teacher's window over the journal folder of window_fixture.h. The window is driven as the
// teacher drives it (header clicks, the filter controls, Enter on a row)
// and what it shows is checked against the records it was given and the
// report's own analysis of them.

#include "analysispage.h"
#include "attemptdialog.h"
#include "journalfolder.h"
#include "mainwindow.h"
#include "translations.h"
#include "window_fixture.h"

#include "analysis.h"
#include "journal.h"
#include "rescore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using teacher::AttemptsModel;

namespace {

// Scans from the first entry and replaces it just on a strictly later press, so two entries
// pressed at the same moment leave the earlier one in the array. The pointer goes into kEntries
// and is never null.
const Entry *Newest()
{
    const Entry *newest = &kEntries[0];
    for (const Entry &entry : kEntries)
        if (MakeRecord(entry).pressed > MakeRecord(*newest).pressed)
            newest = &entry;
    return newest;
}

// Asks for the default display role, which is the text the table paints. A value that is not there
// turns into an empty string, so comparisons fail on the text instead of crashing.
QString Cell(const AttemptsModel *model, int row, int column)
{
    return model->data(model->index(row, column)).toString();
}

// The cells come in the model's present row order, so the index of a text in this list is also its
// row. The tests use that to find a pupil's row, and to look at the order after a sort.
QStringList Column(const AttemptsModel *model, int column)
{
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row)
        cells << Cell(model, row, column);
    return cells;
}

// One Cyrillic letter anywhere is enough, so a text that mixes Russian words with a Latin
// abbreviation still passes. The pattern is compiled on the first call and kept.
bool HasCyrillic(const QString &text)
{
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return cyrillic.match(text).hasMatch();
}

// Answers the first folder chooser that comes up with a folder, as the
// teacher would; the chooser runs a loop of its own, so the answer has to
// be waiting for it.
class FolderAnswer final : public QObject {
public:
    // A filter on the application sees the events of widgets that do not exist yet, which is how
    // the chooser is caught. The object therefore has to be made before the window is started.
    // QObject takes the filter away when it is destroyed.
    explicit FolderAnswer(const QString &folder) : m_folder(folder) { qApp->installEventFilter(this); }
    bool Asked() const { return m_asked; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QFileDialog *>(watched);
        // The filter sees events of other objects too; the cast leaves file dialogs, and m_asked
        // limits the answer to the first one shown. A second chooser would stay open and hold up
        // the test.
        if (dialog && event->type() == QEvent::Show && !m_asked) {
            m_asked = true;
            dialog->setDirectory(m_folder);
            // The Show event arrives while the dialog is still being put up, so accepting is
            // queued until its loop runs. It is named through QDialog because QFileDialog's own
            // accept is protected; the virtual call still reaches it.
            QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
        }
        // Returning false lets the event go on to the dialog, which would not be shown properly if
        // it were swallowed here.
        return false;
    }

private:
    QString m_folder;
    bool m_asked = false;
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot it is named after. The tests build their own windows and share the two
// folders below, so a test that changes a shared folder has to put it back.
class TstResultsWindow final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void rowsAndCounts();
    void cellsOfRows_data();
    void cellsOfRows();
    void headerClickSorts_data();
    void headerClickSorts();
    void filters_data();
    void filters();
    void enterOpensAttempt();
    void analysisIsTheReports();
    void folderRemembered();
    void schoolSettings();
    void firstStartAsks();
    void unreadableFolderIsSaid();
    void newAttemptAppears();
    void everyControlNamed();
    void russianTexts();
    void csvAndPdf();

private:
    // A window on the fixture, shown, with the first reading done.
    std::unique_ptr<teacher::MainWindow> Open(const QString &folder);

    // Stands in for the system-wide configuration folder. It holds no settings file except while
    // schoolSettings runs.
    QTemporaryDir m_config;
    // Written once and then only read. Most tests count on exactly kAttempts readable records
    // here, so a test that adds records needs a folder of its own, as newAttemptAppears has.
    QTemporaryDir m_journal;
};

void TstResultsWindow::initTestCase()
{
    QVERIFY(m_config.isValid());
    QVERIFY(m_journal.isValid());
    // No school settings from the machine running the test: the default
    // grades and no journal folder of the school's.
    qputenv("XDG_CONFIG_DIRS", m_config.path().toLocal8Bit());
    // Test mode moves the user's writable locations aside, but not the system-wide search path,
    // which is why the environment variable above is set as well. Both have to be in place before
    // the first window is built.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(WriteFixtureJournal(m_journal.path()));
}

// Runs before each test and before each data row, so a folder remembered by one window does not
// reach the next test. folderRemembered and firstStartAsks both need to begin with nothing
// remembered.
void TstResultsWindow::init()
{
    QSettings(QStringLiteral("schooltests"), QStringLiteral("schooltests-results")).clear();
}

// Gives null when the window does not become active or the reading is not done in 20 seconds. The
// QVERIFY macros return without a value and cannot be used here, so the caller has to check the
// pointer before using it.
std::unique_ptr<teacher::MainWindow> TstResultsWindow::Open(const QString &folder)
{
    auto window = std::make_unique<teacher::MainWindow>();
    window->show();
    window->activateWindow();
    // Key presses and focus checks need an active window, so this is waited for before any folder
    // is opened.
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    window->OpenFolder(folder);
    // The wait keeps the event loop turning, so the reading can go on and report its end. After it
    // the tests can look at the rows at once.
    if (!QTest::qWaitFor([&window] { return window->Folder()->Loaded(); }, 20000))
        return nullptr;
    return window;
}

void TstResultsWindow::rowsAndCounts()
{
    const auto window = Open(m_journal.path());
    QVERIFY(window);
    QCOMPARE(window->Model()->rowCount(), kAttempts);
    // The table shows the model directly, with no proxy between them, so a row number means the
    // same in both. The tests that select or click a row by its model index depend on this.
    QCOMPARE(window->Table()->model(), window->Model());
    // The damaged line is counted but gives no row, which is why the row count above is still
    // kAttempts.
    QCOMPARE(window->Model()->Counts().damaged, qint64(1));
    const auto *counts = window->findChild<QLabel *>(QStringLiteral("counts"));
    QVERIFY(counts);
    // Shown of all, the one altered record, the one damaged line.
    QVERIFY2(counts->text().contains(QStringLiteral("%1 of %1").arg(kAttempts)), qPrintable(counts->text()));
    QVERIFY2(counts->text().contains(QStringLiteral("marked records: 1")), qPrintable(counts->text()));
    QVERIFY2(counts->text().contains(QStringLiteral("damaged lines skipped: 1")), qPrintable(counts->text()));
    // Open has already waited for the reading to end, so the progress display must be gone by now.
    QVERIFY(!window->findChild<QWidget *>(QStringLiteral("progress"))->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Results of tests"));
}

// One data row per fixture entry, tagged with its attempt id, so a failure names the attempt. The
// index is passed and not the entry, because QFETCH would need a registered type for it.
void TstResultsWindow::cellsOfRows_data()
{
    QTest::addColumn<int>("entry");
    for (int i = 0; i < kAttempts; ++i)
        QTest::addRow("%s", kEntries[i].attempt) << i;
}

void TstResultsWindow::cellsOfRows()
{
    QFETCH(int, entry);
    const Entry &fixture = kEntries[entry];
    const results::Record record = MakeRecord(fixture);
    const auto window = Open(m_journal.path());
    QVERIFY(window);
    const AttemptsModel *model = window->Model();
    // The row is found by the pupil's name, so the names in the fixture have to differ. A name
    // that is missing gives -1, which the next check stops.
    const int row = int(Column(model, AttemptsModel::kName).indexOf(*record.pupil));
    QVERIFY(row >= 0);

    QCOMPARE(Cell(model, row, AttemptsModel::kSeat), *record.seat);
    // A record without a class has an empty cell here, although the class filter offers such
    // records under words of their own.
    QCOMPARE(Cell(model, row, AttemptsModel::kClass), record.pupilClass.value_or(QString()));
    QCOMPARE(Cell(model, row, AttemptsModel::kTest), record.program);
    // The score as the record states it, of all questions.
    const QString score = Cell(model, row, AttemptsModel::kScore);
    // Looks for the two numbers anywhere in the cell, which leaves the wording between them free.
    QVERIFY2(score.contains(QString::number(record.right)) && score.contains(QString::number(record.total)),
             qPrintable(score));
    // With no school settings in the test's configuration folder the window has to grade by the
    // default scale, the same one built here.
    QCOMPARE(Cell(model, row, AttemptsModel::kGrade),
             QString::number(results::GradeScale().Grade(record.right, record.total)));
    const QString wrong = Cell(model, row, AttemptsModel::kWrong);
    // The cell is split into whole names before the search, so a question called 1 is not taken as
    // found because 12 is listed. The cell may hold commas, semicolons or spaces between names.
    for (const QString &name : record.wrong)
        QVERIFY2(wrong.split(QRegularExpression(QStringLiteral("[,; ]+"))).contains(name), qPrintable(wrong));
    // Only the altered record is marked.
    QCOMPARE(Cell(model, row, AttemptsModel::kMarks).isEmpty(), !fixture.altered);
    // The time in the seat's own offset, to the minute.
    QVERIFY2(
        Cell(model, row, AttemptsModel::kTime).contains(record.pressed.toString(QStringLiteral("HH:mm"))),
        qPrintable(Cell(model, row, AttemptsModel::kTime)));
    // Newest first.
    QCOMPARE(Cell(model, 0, AttemptsModel::kName), QString::fromUtf8(Newest()->pupil));
}

// These columns hold plain text whose order can be checked on the cells themselves. A column of
// times or scores would need the values behind the text.
void TstResultsWindow::headerClickSorts_data()
{
    QTest::addColumn<int>("column");
    QTest::addRow("seat") << int(AttemptsModel::kSeat);
    QTest::addRow("name") << int(AttemptsModel::kName);
    QTest::addRow("class") << int(AttemptsModel::kClass);
    QTest::addRow("test") << int(AttemptsModel::kTest);
}

void TstResultsWindow::headerClickSorts()
{
    QFETCH(int, column);
    const auto window = Open(m_journal.path());
    QVERIFY(window);
    QHeaderView *header = window->Table()->horizontalHeader();
    // The cells are compared by Russian collation, as plain code point order would put capitals
    // before small letters and Ё before А.
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    Qt::SortOrder first = Qt::AscendingOrder;
    for (int click = 0; click < 2; ++click) {
        // The section's position is taken in viewport coordinates, which follow any sideways
        // scrolling, and the click goes to the viewport. The middle keeps clear of the section's
        // edges, where a press would begin a resize.
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
        QCOMPARE(window->Model()->SortColumn(), column);
        QCOMPARE(header->sortIndicatorSection(), column);
        // Which direction the first click gives is left open; it is read from the model, and the
        // header's arrow has to agree with it.
        const Qt::SortOrder order = window->Model()->SortOrder();
        QCOMPARE(header->sortIndicatorOrder(), order);
        // The second click turns the order round.
        if (click == 0)
            first = order;
        else
            QVERIFY(order != first);
        const QStringList cells = Column(window->Model(), column);
        // Guards the loop below, which would pass on an empty or single-row list without comparing
        // anything.
        QCOMPARE(cells.size(), kAttempts);
        for (qsizetype i = 1; i < cells.size(); ++i) {
            const int compared = collator.compare(cells[i - 1], cells[i]);
            // Neighbours may be equal in either direction, since several attempts share a class or
            // a test. Checking each pair of neighbours is enough to show that the whole column is
            // in order.
            QVERIFY2(order == Qt::AscendingOrder ? compared <= 0 : compared >= 0,
                     qPrintable(cells.join(QStringLiteral(" | "))));
        }
    }
}

// Each row gives the filter settings and the attempt ids that must be left. An empty string or an
// invalid date means that filters() does not touch that control.
void TstResultsWindow::filters_data()
{
    QTest::addColumn<QString>("test");
    QTest::addColumn<QString>("pupilClass");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("until");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");

    // The attempts each filter leaves, worked out from the fixture itself.
    const auto pick = [](const std::function<bool(const Entry &, const results::Record &)> &take) {
        // Runs the condition over the fixture, with the entry and its record both at hand, and
        // returns the matching ids sorted. The window takes no part in this, so the expectation is
        // independent of it.
        QStringList attempts;
        for (const Entry &entry : kEntries)
            if (take(entry, MakeRecord(entry)))
                attempts << QString::fromLatin1(entry.attempt);
        attempts.sort();
        return attempts;
    };
    // A default QDate is invalid, and filters() takes that as leaving the day's box unticked.
    const QDate any;
    QTest::addRow("test") << QStringLiteral("logictest") << QString() << any << any << QString()
                          << pick([](const Entry &e, const results::Record &) {
                                 // The program is a C string, so its contents are compared; == on
                                 // the pointers would not do that.
                                 return qstrcmp(e.program, "logictest") == 0;
                             });
    QTest::addRow("class") << QString() << QStringLiteral("7А") << any << any << QString()
                           << pick([](const Entry &e, const results::Record &) {
                                  return QString::fromUtf8(e.pupilClass) == u"7А";
                              });
    // The words are a choice in the class box that stands for records with an empty class. The
    // condition looks at the first character, which is the terminating zero when the class is
    // empty.
    QTest::addRow("no class") << QString() << QStringLiteral("No class given") << any << any << QString()
                              << pick([](const Entry &e, const results::Record &) { return !*e.pupilClass; });
    // The first day itself belongs to the result: from 3 October an attempt of day 3 stays and one
    // of day 2 goes.
    QTest::addRow("from") << QString() << QString() << QDate(2026, 10, 3) << any << QString()
                          << pick([](const Entry &e, const results::Record &) { return e.day >= 3; });
    // The last day is included whole, so an attempt late on 2 October must still be shown.
    QTest::addRow("until") << QString() << QString() << any << QDate(2026, 10, 2) << QString()
                           << pick([](const Entry &e, const results::Record &) { return e.day <= 2; });
    // The same day at both ends keeps that day's attempts. It would leave nothing if the upper end
    // were taken as the start of the day.
    QTest::addRow("one day") << QString() << QString() << QDate(2026, 10, 2) << QDate(2026, 10, 2)
                             << QString()
                             << pick([](const Entry &e, const results::Record &) { return e.day == 2; });
    // Typed in small letters and matched anywhere in the name, so a surname that begins with the
    // same four letters is found as well as the first name.
    QTest::addRow("name in any case") << QString() << QString() << any << any << QStringLiteral("иван")
                                      << pick([](const Entry &, const results::Record &r) {
                                             return r.pupil->contains(u"иван", Qt::CaseInsensitive);
                                         });
    // The filters narrow one another: an attempt has to meet the test, the class, the day and the
    // name together. The name is in capitals here, to try the other case.
    QTest::addRow("all at once") << QStringLiteral("algotest") << QStringLiteral("7А") << QDate(2026, 10, 2)
                                 << QDate(2026, 10, 2) << QStringLiteral("ИВАН")
                                 << pick([](const Entry &e, const results::Record &r) {
                                        return qstrcmp(e.program, "algotest") == 0 && e.day == 2 &&
                                               QString::fromUtf8(e.pupilClass) == u"7А" &&
                                               r.pupil->contains(u"иван", Qt::CaseInsensitive);
                                    });
    // Nothing matches, so the table must be empty and the count must start with 0.
    QTest::addRow("nobody") << QString() << QString() << any << any << QStringLiteral("Нет такого")
                            << QStringList();
}

void TstResultsWindow::filters()
{
    QFETCH(QString, test);
    QFETCH(QString, pupilClass);
    QFETCH(QDate, from);
    QFETCH(QDate, until);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    const auto window = Open(m_journal.path());
    QVERIFY(window);
    auto *testBox = window->findChild<QComboBox *>(QStringLiteral("testFilter"));
    auto *classBox = window->findChild<QComboBox *>(QStringLiteral("classFilter"));
    auto *fromEdit = window->findChild<QDateEdit *>(QStringLiteral("fromFilter"));
    auto *untilEdit = window->findChild<QDateEdit *>(QStringLiteral("untilFilter"));
    auto *nameEdit = window->findChild<QLineEdit *>(QStringLiteral("nameFilter"));
    auto *fromOn = window->findChild<QAbstractButton *>(QStringLiteral("fromOn"));
    auto *untilOn = window->findChild<QAbstractButton *>(QStringLiteral("untilOn"));
    // Checked together before any use, so a renamed control ends the test here and not in a null
    // pointer.
    QVERIFY(testBox && classBox && fromEdit && untilEdit && nameEdit && fromOn && untilOn);
    // Any day until a box is ticked.
    QVERIFY(!fromEdit->isEnabled() && !untilEdit->isEnabled());
    if (!test.isEmpty()) {
        // findText gives -1 for a text that is not there, and 0 is the box's first entry, which
        // must not be a test's name. The class box below is held to the same rule.
        QVERIFY(testBox->findText(test) > 0);
        testBox->setCurrentIndex(testBox->findText(test));
    }
    if (!pupilClass.isEmpty()) {
        QVERIFY(classBox->findText(pupilClass) > 0);
        classBox->setCurrentIndex(classBox->findText(pupilClass));
    }
    if (from.isValid()) {
        // The box is clicked first because the date edit is disabled until then, and the click
        // must enable it at once.
        QTest::mouseClick(fromOn, Qt::LeftButton);
        QVERIFY(fromEdit->isEnabled());
        fromEdit->setDate(from);
    }
    if (until.isValid()) {
        QTest::mouseClick(untilOn, Qt::LeftButton);
        untilEdit->setDate(until);
    }
    if (!name.isEmpty()) {
        nameEdit->setFocus();
        nameEdit->setText(name);
    }
    // The names are read from the model's rows, not from the cells, so this part does not depend
    // on how a name is displayed.
    QStringList shown;
    for (int row = 0; row < window->Model()->rowCount(); ++row)
        shown << window->Model()->Attempt(row).name;
    // The expected ids are turned into pupils' names, which is what the rows are compared by. Both
    // lists are sorted below, since the table is ordered by time and the ids are not.
    QStringList expectedNames;
    for (const QString &attempt : expected)
        for (const Entry &entry : kEntries)
            if (QString::fromLatin1(entry.attempt) == attempt)
                expectedNames << QString::fromUtf8(entry.pupil);
    shown.sort();
    expectedNames.sort();
    QCOMPARE(shown, expectedNames);
    const auto *counts = window->findChild<QLabel *>(QStringLiteral("counts"));
    // The number left stands against the number of all records, not of those in one class or test.
    // For the row that matches nobody the label has to begin its count with 0.
    QVERIFY2(counts->text().contains(QStringLiteral("%1 of %2").arg(expected.size()).arg(kAttempts)),
             qPrintable(counts->text()));

    // One press puts everything back.
    QTest::mouseClick(window->findChild<QAbstractButton *>(QStringLiteral("clearFilters")), Qt::LeftButton);
    QCOMPARE(window->Model()->rowCount(), kAttempts);
    QCOMPARE(nameEdit->text(), QString());
    // Clearing must untick the day's box too; resetting the date alone would leave the filter in
    // force.
    QVERIFY(!fromOn->isChecked() && !fromEdit->isEnabled());
}

void TstResultsWindow::enterOpensAttempt()
{
    const auto window = Open(m_journal.path());
    QVERIFY(window);
    // The attempt with blank questions: its answers are shown as they stood.
    const Entry &fixture = kEntries[5];
    const results::Record record = MakeRecord(fixture);
    const int row = int(Column(window->Model(), AttemptsModel::kName).indexOf(*record.pupil));
    QVERIFY(row >= 0);
    QTableView *table = window->Table();
    table->setFocus();
    // Enter acts on the current cell, so the row is made current after the table has the focus.
    table->setCurrentIndex(window->Model()->index(row, 0));
    QTest::keyClick(table, Qt::Key_Return);
    teacher::AttemptDialog *dialog = nullptr;
    // The macro repeats the assignment while events are handled, so the dialog may open a little
    // after the key press. It is looked for among the window's children, so it has to be created
    // with the window as its parent.
    QTRY_VERIFY((dialog = window->findChild<teacher::AttemptDialog *>()) != nullptr);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("who"))->text(), *record.pupil);
    // The class is taken without a check, so the entry chosen above must have one; the same goes
    // for the pupil's name.
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("class"))->text(), *record.pupilClass);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("test"))->text(), record.program);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("grade"))->text(),
             QString::number(results::GradeScale().Grade(record.right, record.total)));
    QTableWidget *answers = dialog->Answers();
    QCOMPARE(answers->rowCount(), int(record.answers.size()));
    for (int i = 0; i < answers->rowCount(); ++i) {
        const results::QuestionAnswer &answer = record.answers[std::size_t(i)];
        QCOMPARE(answers->item(i, 0)->text(), answer.name);
        QCOMPARE(answers->item(i, 1)->text(), answer.answer.value_or(QStringLiteral("—")));
        // A question without an answer is neither right nor wrong. One that was answered but has
        // no verdict in the record counts as wrong: value_or(false) sends it to the last branch.
        const QString verdict = !answer.answer                 ? QStringLiteral("not answered")
                                : answer.right.value_or(false) ? QStringLiteral("right")
                                                               : QStringLiteral("wrong");
        QCOMPARE(answers->item(i, 2)->text(), verdict);
    }
    dialog->close();
    // Waits until the dialog is no longer a child of the window, which means it was deleted and
    // not just hidden. Otherwise the search after the double click could find this old dialog and
    // pass for nothing.
    QTRY_VERIFY(!window->findChild<teacher::AttemptDialog *>());

    // A double click opens the same. QTest sends the second press alone, so
    // the first click, which a real double click begins with, comes apart.
    const QRect cell = table->visualRect(window->Model()->index(row, AttemptsModel::kName));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_VERIFY((dialog = window->findChild<teacher::AttemptDialog *>()) != nullptr);
    QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("who"))->text(), *record.pupil);
    dialog->close();
}

void TstResultsWindow::analysisIsTheReports()
{
    const auto window = Open(m_journal.path());
    QVERIFY(window);
    auto *pages = window->findChild<QTabWidget *>(QStringLiteral("pages"));
    pages->setCurrentWidget(window->Analysis());

    // The report's analysis of the same records, read on its own.
    report::Journal journal;
    // The records go straight from the fixture into the journal, without the folder or its files,
    // so a mistake in the window's reading cannot show up on both sides.
    for (const Entry &entry : kEntries)
        journal.Add(MakeRecord(entry));
    const std::vector<report::TestFigures> expected = report::AnalyseItems(journal);
    // This refers to the page's own list and is not a copy, so it is used up before the filter
    // below makes the page work its figures out again.
    const std::vector<report::TestFigures> &shown = window->Analysis()->Figures();
    // The sizes are compared first, because the loops index both lists by the expected length. The
    // order of the tests has to agree too.
    QCOMPARE(shown.size(), expected.size());
    for (std::size_t t = 0; t < expected.size(); ++t) {
        QCOMPARE(shown[t].program, expected[t].program);
        QCOMPARE(shown[t].attempts, expected[t].attempts);
        QCOMPARE(shown[t].mean, expected[t].mean);
        QCOMPARE(shown[t].deviation, expected[t].deviation);
        QVERIFY(shown[t].kr20 == expected[t].kr20);
        QCOMPARE(shown[t].warnings, expected[t].warnings);
        QCOMPARE(shown[t].items.size(), expected[t].items.size());
        for (std::size_t i = 0; i < expected[t].items.size(); ++i) {
            QCOMPARE(shown[t].items[i].share, expected[t].items[i].share);
            QVERIFY(shown[t].items[i].discrimination == expected[t].items[i].discrimination);
            QVERIFY(shown[t].items[i].pointBiserial == expected[t].items[i].pointBiserial);
        }
    }
    // The table shows the chosen test's questions, the first by its name.
    const report::TestFigures *current = window->Analysis()->Current();
    QVERIFY(current);
    auto *items = window->findChild<QTableWidget *>(QStringLiteral("analysisItems"));
    QCOMPARE(items->rowCount(), int(current->items.size()));
    // The question's name is in column 1, and the rows must start in the order of the figures.
    QCOMPARE(items->item(0, 1)->text(), current->items.front().name);
    // Few attempts: the warnings are there in words.
    QVERIFY(!current->warnings.isEmpty());
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("analysisWarnings"))->text(),
             current->warnings.join(QLatin1Char('\n')));

    // A filter narrows the analysis to the attempts it leaves.
    auto *classBox = window->findChild<QComboBox *>(QStringLiteral("classFilter"));
    classBox->setCurrentIndex(classBox->findText(QStringLiteral("8А")));
    // Called directly, so that the figures belong to the new filter by the next line, with no
    // waiting.
    window->RefreshAnalysis();
    // Both attempts of this class are of one test, so the other test has to drop out of the
    // figures altogether and not stay with no attempts.
    QCOMPARE(window->Analysis()->Figures().size(), std::size_t(1));
    QCOMPARE(window->Analysis()->Figures().front().program, QStringLiteral("logictest"));
    QCOMPARE(window->Analysis()->Figures().front().attempts, 2);
}

void TstResultsWindow::folderRemembered()
{
    // True because init() has just cleared the settings; without that the folder of an earlier
    // test would be found.
    QCOMPARE(teacher::MainWindow::LastFolder(), QString());
    {
        // The window lives in a block of its own, so it is destroyed before the folder is asked
        // for and the answer has to come from what was stored.
        const auto window = Open(m_journal.path());
        QVERIFY(window);
    }
    QCOMPARE(teacher::MainWindow::LastFolder(), QDir(m_journal.path()).absolutePath());
    // The next start, with nothing on the command line, opens it again.
    teacher::MainWindow window;
    // An empty string stands for a command line without a folder.
    window.Start(QString());
    QCOMPARE(window.Folder()->Folder(), QDir(m_journal.path()).absolutePath());
    // Start returns before the reading is done, so the rows are waited for, with the same 20
    // seconds that Open allows.
    QTRY_COMPARE_WITH_TIMEOUT(window.Model()->rowCount(), kAttempts, 20000);
    // The command line wins over what was remembered.
    QTemporaryDir other;
    teacher::MainWindow second;
    // The first window has left its folder remembered, so this start has two candidates. The given
    // folder is empty, and just the choice is checked, not a reading.
    second.Start(other.path());
    QCOMPARE(second.Folder()->Folder(), QDir(other.path()).absolutePath());
}

void TstResultsWindow::schoolSettings()
{
    // The school's folder and its own scale, stricter than the default.
    QVERIFY(QDir(m_config.path()).mkpath(QStringLiteral("schooltests")));
    // The file lies where a system-wide configuration would, below the folder that initTestCase
    // put into XDG_CONFIG_DIRS.
    QFile conf(m_config.filePath(QStringLiteral("schooltests/schooltests.conf")));
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[schooltests]\njournal = " + m_journal.path().toUtf8() +
               "\ngrade5 = 95\ngrade4 = 80\ngrade3 = 50\n");
    conf.close();
    // Runs on every way out, including a failed check, which returns early. A file left behind
    // would give firstStartAsks a school folder, and no question would be asked. The guard is
    // declared after conf, so the file object still exists when it runs.
    const auto removeConf = qScopeGuard([&conf] { conf.remove(); });
    const results::GradeScale scale{{95, 80, 50}};
    // Makes sure the two scales can be told apart at all. 12 of 14 is about 86 percent, which lies
    // between this scale's 80 and 95; if the default gave the same grade, the comparison of cells
    // below would prove less.
    QVERIFY(scale.Grade(12, 14) != results::GradeScale().Grade(12, 14));

    // Nothing remembered, nothing on the command line: the school's folder.
    teacher::MainWindow window;
    window.Start(QString());
    QCOMPARE(window.Folder()->Folder(), QDir(m_journal.path()).absolutePath());
    QTRY_COMPARE_WITH_TIMEOUT(window.Model()->rowCount(), kAttempts, 20000);
    const AttemptsModel *model = window.Model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The expected grade is worked out again from the row's own right and total, so each row
        // is checked whatever its place in the table.
        const report::AttemptLine line = model->Attempt(row);
        QCOMPARE(Cell(model, row, AttemptsModel::kGrade),
                 QString::number(scale.Grade(line.right, line.total)));
    }

    // A settings file that cannot be read is said, and the default scale used.
    QVERIFY(conf.open(QIODevice::WriteOnly));
    // Opening for writing has emptied the file, so the school's folder is gone from it as well,
    // and its one value is a word where a number belongs.
    conf.write("[schooltests]\ngrade5 = many\n");
    conf.close();
    // Neither shown nor started: the message has to be there as soon as the window is built.
    teacher::MainWindow wrong;
    const auto *message = wrong.findChild<QLabel *>(QStringLiteral("message"));
    // isVisible would be false here whatever the label does, as its window was never shown.
    // isHidden tells whether the label itself has been hidden.
    QVERIFY(!message->isHidden());
    QVERIFY2(message->text().contains(QStringLiteral("schooltests.conf")), qPrintable(message->text()));
    // Opening a folder does not make it go.
    wrong.OpenFolder(m_journal.path());
    QVERIFY(!message->isHidden());
    QVERIFY2(message->text().contains(QStringLiteral("schooltests.conf")), qPrintable(message->text()));
}

void TstResultsWindow::firstStartAsks()
{
    // No folder remembered, none on the command line, no school settings.
    const FolderAnswer answer(m_journal.path());
    // The answer above is made first, so it is already listening when the window puts its
    // question.
    teacher::MainWindow window;
    window.show();
    window.Start(QString());
    const auto *message = window.findChild<QLabel *>(QStringLiteral("message"));
    // The hint is checked straight after Start returns, before the wait for the chooser's answer.
    QVERIFY(!message->isHidden());
    QVERIFY2(message->text().contains(QStringLiteral("Ctrl+O")), qPrintable(message->text()));
    QTRY_VERIFY(answer.Asked());
    QTRY_COMPARE(window.Folder()->Folder(), QDir(m_journal.path()).absolutePath());
    // A folder picked in the chooser is remembered like one that was opened directly.
    QCOMPARE(teacher::MainWindow::LastFolder(), QDir(m_journal.path()).absolutePath());
    QTRY_COMPARE_WITH_TIMEOUT(window.Model()->rowCount(), kAttempts, 20000);
}

void TstResultsWindow::unreadableFolderIsSaid()
{
    // A path inside the temporary folder that is never created, so it cannot happen to exist on
    // the machine.
    const QString missing = m_config.filePath(QStringLiteral("no such folder"));
    teacher::MainWindow window;
    window.show();
    window.OpenFolder(missing);
    auto *message = window.findChild<QLabel *>(QStringLiteral("message"));
    // isVisible needs the window to be shown, hence the show() above. The failure may be reported
    // some time after OpenFolder returns, so it is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(message->isVisible(), 20000);
    QVERIFY2(message->text().contains(QDir::toNativeSeparators(missing)), qPrintable(message->text()));
}

void TstResultsWindow::newAttemptAppears()
{
    // This test appends to the journal, so it works on a folder of its own; the shared one has to
    // keep its kAttempts records.
    QTemporaryDir folder;
    QVERIFY(WriteFixtureJournal(folder.path()));
    const auto window = Open(folder.path());
    QVERIFY(window);
    // Looks for changes every 50 milliseconds, so that the new lines are noticed well within the
    // time the waits below allow.
    window->Folder()->SetPollInterval(50);
    QCOMPARE(window->Model()->rowCount(), kAttempts);
    // A copy of a fixture entry with a new id, a new pupil and a later day. The id makes it a
    // separate attempt, and the day makes it the newest, so it belongs on top.
    Entry late = kEntries[0];
    late.attempt = "a9";
    late.pupil = "Новикова Дарья";
    late.day = 5;
    QFile file(folder.filePath(QStringLiteral("pc01.jsonl")));
    QVERIFY(file.open(QIODevice::Append));
    file.write(results::ToJsonLine(MakeRecord(late)));
    // Closing writes out what QFile still holds in its buffer; until then the window would have
    // nothing new to read.
    file.close();
    // No events have been handled since the append, so this is still the state before the new row:
    // the top row is current although nobody has touched the table.
    QCOMPARE(window->Table()->currentIndex().row(), 0);
    QTRY_COMPARE(window->Model()->rowCount(), kAttempts + 1);
    // The newest, on top; and the table's current cell, where Tab lands,
    // still on the top row while the teacher has not moved in the table.
    QCOMPARE(Cell(window->Model(), 0, AttemptsModel::kName), QStringLiteral("Новикова Дарья"));
    QCOMPARE(window->Table()->currentIndex().row(), 0);
    // Once the teacher has moved, the current cell stays with its attempt.
    window->Table()->setFocus();
    QTRY_VERIFY(window->Table()->hasFocus());
    // One step down from row 0 is the teacher's first move, and from here on the current cell has
    // to follow its attempt and not its place.
    QTest::keyClick(window->Table(), Qt::Key_Down);
    QCOMPARE(window->Table()->currentIndex().row(), 1);
    const QString chosen = Cell(window->Model(), 1, AttemptsModel::kName);
    late.attempt = "a10";
    late.pupil = "Орлов Пётр";
    late.day = 6;
    QVERIFY(file.open(QIODevice::Append));
    file.write(results::ToJsonLine(MakeRecord(late)));
    file.close();
    QTRY_COMPARE(window->Model()->rowCount(), kAttempts + 2);
    // The attempt was in row 1, and one newer row has come in above it, so it is now in row 2. The
    // name below confirms that it is the same attempt.
    QCOMPARE(window->Table()->currentIndex().row(), 2);
    QCOMPARE(Cell(window->Model(), 2, AttemptsModel::kName), chosen);
}

void TstResultsWindow::everyControlNamed()
{
    const auto window = Open(m_journal.path());
    QVERIFY(window);
    // The tests find controls by these object names, and the accessible names are what a screen
    // reader reads out. The object's name is passed as the failure text, so the log tells which
    // control it was.
    for (const char *name : {"pages", "testFilter", "classFilter", "fromOn", "fromFilter", "untilOn",
                             "untilFilter", "nameFilter", "clearFilters", "attempts", "counts", "progress",
                             "analysisTest", "analysisItems", "shareChart"}) {
        const auto *widget = window->findChild<QWidget *>(QString::fromLatin1(name));
        QVERIFY2(widget, name);
        QVERIFY2(!widget->accessibleName().isEmpty(), name);
    }
    // A label that names a control with its underlined letter leads there.
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->text().contains(u'&'))
            QVERIFY2(label->buddy(), qPrintable(label->text()));

    // Tab goes through the filters to the table, in reading order; inside a
    // date edit it first steps through the day, the month and the year. A
    // day's edit is skipped until its box is ticked.
    window->findChild<QAbstractButton *>(QStringLiteral("untilOn"))->click();
    // The day's edit for the start is missing from this list because its box is not ticked, while
    // the one for the end was ticked just above.
    const QStringList order{QStringLiteral("testFilter"),   QStringLiteral("classFilter"),
                            QStringLiteral("fromOn"),       QStringLiteral("untilOn"),
                            QStringLiteral("untilFilter"),  QStringLiteral("nameFilter"),
                            QStringLiteral("clearFilters"), QStringLiteral("attempts")};
    // The control a focused part belongs to: a date edit for its line edit.
    const auto focused = [] {
        QWidget *widget = QApplication::focusWidget();
        // Climbs from the focused widget to the nearest parent with a name of its own. Qt's inner
        // parts have no name or one that begins with qt_, so the line edit inside a date edit is
        // reported as the date edit.
        while (widget &&
               (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_"))))
            widget = widget->parentWidget();
        return widget ? widget->objectName() : QStringLiteral("<none>");
    };
    window->findChild<QWidget *>(order.front())->setFocus(Qt::TabFocusReason);
    QCOMPARE(focused(), order.front());
    for (qsizetype i = 1; i < order.size(); ++i) {
        // Up to three presses, but just while the focus is still in the previous control. A date
        // edit may use them up on its day, month and year; a simple control is left after the
        // first, and a wrong next control is caught below.
        for (int press = 0; press < 3 && focused() == order[i - 1]; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), order[i]);
    }

    // The shortcuts the menu promises.
    const QList<QAction *> actions = window->findChildren<QAction *>();
    const auto shortcut = [&actions](const char *name) {
        for (const QAction *action : actions)
            if (action->objectName() == QLatin1String(name))
                return action->shortcut();
        // An action that is missing gives an empty sequence, so the comparison fails with a
        // readable message.
        return QKeySequence();
    };
    QCOMPARE(shortcut("openFolder"), QKeySequence(QKeySequence::Open));
    QCOMPARE(shortcut("print"), QKeySequence(QKeySequence::Print));
    QCOMPARE(shortcut("quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(shortcut("findName"), QKeySequence(QKeySequence::Find));
    // The focus is in the table at this point, the last stop of the Tab order, so finding it in
    // the name field shows that the shortcut moved it.
    QTest::keySequence(window.get(), QKeySequence::Find);
    QCOMPARE(focused(), QStringLiteral("nameFilter"));
}

void TstResultsWindow::russianTexts()
{
    // Made before the window, because the window takes many of its texts while it is being built.
    // It stays alive until the end of the test.
    const teacher::Translations russian(QLocale(QLocale::Russian, QLocale::Russia));
    QVERIFY(russian.Loaded());
    const auto window = Open(m_journal.path());
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Результаты тестов"));
    auto *pages = window->findChild<QTabWidget *>(QStringLiteral("pages"));
    // The ampersand marks the underlined letter and may stand inside the word, so it is taken out
    // before comparing.
    QCOMPARE(pages->tabText(0).remove(u'&'), QStringLiteral("Попытки"));
    QCOMPARE(pages->tabText(1).remove(u'&'), QStringLiteral("Анализ заданий"));
    // Everything the teacher reads in the window: labels, buttons, menus,
    // the table's header, the filters' choices.
    QStringList texts;
    // isVisibleTo asks whether the label would show within the window, so one on the page behind
    // the current tab may be left out. The label called place is not held to being Russian.
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window.get()) && !label->text().isEmpty() && label->objectName() != u"place")
            texts << label->text();
    // Buttons without a text are passed over, as there is nothing in them to translate.
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            texts << button->text();
    for (const QAction *action : window->findChildren<QAction *>())
        if (!action->text().isEmpty())
            texts << action->text();
    for (int column = 0; column < window->Model()->columnCount(); ++column)
        texts << window->Model()->headerData(column, Qt::Horizontal).toString();
    // Just the first choice is the window's own wording; those after it include the names of tests
    // and classes from the journal.
    for (const char *name : {"testFilter", "classFilter"})
        texts << window->findChild<QComboBox *>(QString::fromLatin1(name))->itemText(0);
    auto *items = window->findChild<QTableWidget *>(QStringLiteral("analysisItems"));
    for (int column = 1; column < items->columnCount(); ++column)
        if (column != 4 && column != 5) // D and r are the figures' usual names in Russian too
            texts << items->horizontalHeaderItem(column)->text();
    for (const QString &text : std::as_const(texts))
        QVERIFY2(HasCyrillic(text), qPrintable(text));
}

void TstResultsWindow::csvAndPdf()
{
    const auto window = Open(m_journal.path());
    QVERIFY(window);
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("attempts.csv"));
    QVERIFY(window->WriteCsv(csv));
    QFile csvFile(csv);
    QVERIFY(csvFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = csvFile.readAll();
    // The UTF-8 byte order mark tells spreadsheet programs how to read the file; without it some
    // would show the Russian names as garbage.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // A header line and a line per attempt.
    QCOMPARE(bytes.count("\r\n"), kAttempts + 1);
    // Looks for the name's UTF-8 bytes, so a file written in another encoding would fail here.
    QVERIFY(bytes.contains(QStringLiteral("Кузнецова Анна").toUtf8()));

    const QString pdf = out.filePath(QStringLiteral("results.pdf"));
    QVERIFY(window->WritePdfFile(pdf));
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    // A PDF file begins with this signature, so an empty or broken output is noticed without
    // reading the pages.
    QVERIFY(pdfFile.read(5) == "%PDF-");

    const QString grades = out.filePath(QStringLiteral("grades.csv"));
    QVERIFY(window->WriteClassGrades(grades, QStringLiteral("7А"), QStringLiteral("algotest")));
    QFile gradesFile(grades);
    QVERIFY(gradesFile.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(gradesFile.readAll());
    // The class's three pupils of that test, and nobody else.
    for (const Entry &entry : kEntries) {
        // The part before the first space, since the fixture writes the surname first.
        const QString surname = QString::fromUtf8(entry.pupil).section(u' ', 0, 0);
        const bool inClass =
            qstrcmp(entry.program, "algotest") == 0 && QString::fromUtf8(entry.pupilClass) == u"7А";
        // The equality works both ways: a pupil of the class has to be there, and anyone else has
        // to be absent. The quotation marks on both sides make it a whole field, so a surname is
        // not found inside its longer feminine form.
        QVERIFY2(text.contains(u'"' + surname + u'"') == inClass, qPrintable(surname));
    }
}

// Supplies main with a QApplication, which the widgets need, and runs the slots. The include below
// brings in moc's output, needed here because the Q_OBJECT class is defined in a source file and
// not in a header.
QTEST_MAIN(TstResultsWindow)
#include "tst_results_window.moc"
