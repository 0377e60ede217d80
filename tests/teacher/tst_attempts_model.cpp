// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The teacher's attempts table over five attempts made so that every column
// sorts them differently, with ties, and every filter takes a different
// few: the orders below are worked out by hand from the records.

#include "analysis.h"
#include "attemptsmodel.h"
#include "rescore.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// A fixed offset of five hours from UTC, so the expected times and days don't depend on the time
// zone of the machine running the tests.
const QTimeZone kZone(5 * 3600);

// One attempt in short form, which Record() turns into a full journal record. Only what the
// columns and filters tell apart is kept here; the version, account and length of the attempt are
// the same for all and filled in there.
struct Made {
    QString program;
    QString name;
    std::optional<QString> pupilClass;
    QString seat;
    int day = 1;
    QTime time;
    // Per question: right or not; an empty answer text for none.
    QList<bool> right;
    // Bits of report::kMark..., joined with |. Neither these nor the rescored count is worked out
    // from the answers: both go to the model as written here, so a fixture can claim a mismatch.
    // Зайцева has 1 right answer but a rescored count of 2, which goes with her score mark.
    std::uint8_t marks = 0;
    std::optional<int> rescored;
};

// Builds the record of one press. Calls with the same attempt text and a higher press number stand
// for the same attempt pressed again, which laterPressChangesRow() relies on; a new attempt needs
// a new text.
results::Record Record(const Made &made, const QString &attempt, int press = 1)
{
    results::Record record;
    record.program = made.program;
    record.version = QStringLiteral("1.0");
    record.attempt = attempt;
    record.press = press;
    // The day and time are those on the seat's clock. 00:30 on 3 September at +5 is 19:30 on 2
    // September in UTC, which is how the tests tell the seat's day from the UTC day.
    record.pressed = QDateTime(QDate(2026, 9, made.day), made.time, kZone);
    record.started = record.pressed.addSecs(-600);
    record.seat = made.seat;
    record.account = QStringLiteral("pupil");
    record.pupil = made.name;
    record.pupilClass = made.pupilClass;
    record.total = int(made.right.size());
    for (qsizetype i = 0; i < made.right.size(); ++i) {
        results::QuestionAnswer answer;
        answer.number = int(i) + 1;
        // Question names differ by program: the second question is "A2" in logictest and "2" in
        // algotest. These names also go into the list of wrong questions, so the expected texts of
        // that column depend on them.
        answer.name =
            made.program == u"logictest" ? QStringLiteral("A%1").arg(i + 1) : QString::number(i + 1);
        answer.right = made.right[i];
        // The last question of a wrong run is left unanswered.
        if (made.right[i] || i + 1 < made.right.size())
            answer.answer = made.right[i] ? QStringLiteral("верно") : QStringLiteral("неверно %1").arg(i + 1);
        // The score and the list of wrong questions come from the same flags as the answers, so
        // they agree with each other. For {false, true, false, true, true} this gives 3 right and
        // the wrong questions 1 and 3. An unanswered question counts as wrong too.
        if (made.right[i])
            ++record.right;
        else
            record.wrong << answer.name;
        record.answers.push_back(answer);
    }
    return record;
}

// Index: the order added. Names are the attempts' names in the tables.
const std::vector<Made> &Fixture()
{
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // The position in this list is the attempt's identity in the tests: it makes the attempt text
    // and is what the expected orders list. Moving or inserting an entry means working out those
    // orders again. The names must stay distinct, since rows are recognised by name.
    static const std::vector<Made> made{
        {QStringLiteral("logictest"),
         QStringLiteral("Орлов Пётр"),
         QStringLiteral("7Б"),
         QStringLiteral("pc-02"),
         1,
         QTime(9, 10),
         {true, false, true, true},
         0,
         3},
        {QStringLiteral("algotest"),
         QStringLiteral("белова Анна"),
         QStringLiteral("7А"),
         QStringLiteral("pc-10"),
         2,
         QTime(9, 5),
         {false, true, false, true, true},
         report::kMarkWriter,
         3},
        {QStringLiteral("algotest"),
         QStringLiteral("Ёлкин Иван"),
         std::nullopt,
         QStringLiteral("pc-1"),
         1,
         QTime(9, 20),
         {true, true, true, true},
         0,
         4},
        // Past midnight at the seat, still the day before in UTC.
        {QStringLiteral("logictest"),
         QStringLiteral("Зайцева Ира"),
         QStringLiteral("7Б"),
         QStringLiteral("pc-02"),
         3,
         QTime(0, 30),
         {false, false, true, false},
         report::kMarkScore | report::kMarkWriter,
         2},
        {QStringLiteral("algotest"),
         QStringLiteral("Ким Лев"),
         QStringLiteral("7А"),
         QStringLiteral("pc-3"),
         2,
         QTime(9, 5),
         {true, false, true, false},
         0,
         2},
    };
    return made;
}

QString AttemptId(std::size_t index)
{
    return QStringLiteral("attempt-%1").arg(index);
}

// Builds the records anew on each call, in the order of Fixture(), which is also the order that
// decides ties. A test can therefore give them away to the model and still ask for another set.
std::vector<teacher::CheckedRecord> FixtureRecords()
{
    std::vector<teacher::CheckedRecord> records;
    for (std::size_t i = 0; i < Fixture().size(); ++i)
        records.push_back({Record(Fixture()[i], AttemptId(i)), Fixture()[i].marks, Fixture()[i].rescored});
    return records;
}

// Reads the names through the model's own index and data calls, row by row, so it sees the order
// and the filter as a view would.
QStringList Names(const teacher::AttemptsModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, teacher::AttemptsModel::kName).data().toString();
    return names;
}

// Turns an expected order of fixture positions into names, to compare with Names(). A failed
// comparison then shows pupils rather than bare numbers.
QStringList NamesOf(const QList<int> &indices)
{
    QStringList names;
    for (const int index : indices)
        names << Fixture()[std::size_t(index)].name;
    return names;
}

} // namespace

// Each test makes its own model and fills it from the fixture, so no state passes between them and
// they can run alone or in any order. The slots ending in _data give the rows for the test of the
// same name.
class TestAttemptsModel final : public QObject {
    Q_OBJECT

private slots:
    void headers();
    void cells();
    void newestFirstByDefault();
    void sorts_data();
    void sorts();
    void filters_data();
    void filters();
    void choices();
    void counts();
    void addedRowsKeepSelectionAndOrder();
    void laterPressChangesRow();
    void answers();
    void analysisOfSomeAttempts();
};

void TestAttemptsModel::headers()
{
    teacher::AttemptsModel model;
    // Compared with the enum's count first, so a column added without its title here fails at
    // once.
    QCOMPARE(model.columnCount(), int(teacher::AttemptsModel::kColumnCount));
    const QStringList expected{QStringLiteral("Time"),  QStringLiteral("Seat"),
                               QStringLiteral("Name"),  QStringLiteral("Class"),
                               QStringLiteral("Test"),  QStringLiteral("Score"),
                               QStringLiteral("Grade"), QStringLiteral("Wrong questions"),
                               QStringLiteral("Marks")};
    QStringList found;
    for (int column = 0; column < model.columnCount(); ++column)
        found << model.headerData(column, Qt::Horizontal).toString();
    QCOMPARE(found, expected);
}

void TestAttemptsModel::cells()
{
    teacher::AttemptsModel model;
    model.Add(FixtureRecords());
    using M = teacher::AttemptsModel;
    // Finds the row by the pupil's name, so these checks hold whatever the sort order is. The name
    // must match the fixture's letter for letter, which is why белова is written with a small
    // letter.
    const auto cell = [&model](const QString &name, int column, int role = Qt::DisplayRole) {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, M::kName).data().toString() == name)
                return model.index(row, column).data(role);
        return QVariant();
    };
    const QString belova = QStringLiteral("белова Анна");
    QCOMPARE(cell(belova, M::kTime).toString(), QStringLiteral("2026-09-02 09:05"));
    QCOMPARE(cell(belova, M::kSeat).toString(), QStringLiteral("pc-10"));
    QCOMPARE(cell(belova, M::kClass).toString(), QStringLiteral("7А"));
    QCOMPARE(cell(belova, M::kTest).toString(), QStringLiteral("algotest"));
    QCOMPARE(cell(belova, M::kScore).toString(), QStringLiteral("3 / 5"));
    QCOMPARE(cell(belova, M::kGrade).toInt(), 3); // 60 %: a 3 on the default scale
    QCOMPARE(cell(belova, M::kWrong).toString(), QStringLiteral("1, 3"));
    QCOMPARE(cell(belova, M::kMarks).toString(), QStringLiteral("no helper"));
    QCOMPARE(cell(belova, M::kMarks, Qt::ToolTipRole).toString(), report::MarkText(report::kMarkWriter, 3));

    const QString zaitseva = QStringLiteral("Зайцева Ира");
    QCOMPARE(cell(zaitseva, M::kMarks).toString(), QStringLiteral("score, no helper"));
    // The tooltip gives the count found from the answers, 2, next to the mark; the record itself
    // says 1 right of 4.
    QVERIFY(cell(zaitseva, M::kMarks, Qt::ToolTipRole).toString().contains(QStringLiteral("по ответам 2")));
    // The seat's own time, though UTC is still at the day before.
    QCOMPARE(cell(zaitseva, M::kTime).toString(), QStringLiteral("2026-09-03 00:30"));

    const QString yolkin = QStringLiteral("Ёлкин Иван");
    QCOMPARE(cell(yolkin, M::kClass).toString(), QString());
    QCOMPARE(cell(yolkin, M::kWrong).toString(), QString());
    QCOMPARE(cell(yolkin, M::kGrade).toInt(), 5);
    QCOMPARE(cell(yolkin, M::kMarks).toString(), QString());
    // Without marks the tooltip is an invalid value and not an empty text, so a view has nothing
    // to pop up.
    QVERIFY(!cell(yolkin, M::kMarks, Qt::ToolTipRole).isValid());

    // Another scale changes the grades shown.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.SetGrades(results::GradeScale{{95, 90, 55}});
    // One signal covers the change for the whole table; a signal for each of the five rows would
    // fail here.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(cell(belova, M::kGrade).toInt(), 3);
    QCOMPARE(cell(yolkin, M::kGrade).toInt(), 5);
    // With limits 95, 90 and 55, Орлов's 75 % lies between 55 and 90 and gives a 3, where the
    // default scale put him above the 3s. Белова's 60 % and Ёлкин's 100 % keep their grades, so
    // his row is the one that shows the new scale at work.
    QCOMPARE(cell(QStringLiteral("Орлов Пётр"), M::kGrade).toInt(), 3);
}

void TestAttemptsModel::newestFirstByDefault()
{
    teacher::AttemptsModel model;
    model.Add(FixtureRecords());
    QCOMPARE(model.SortColumn(), int(teacher::AttemptsModel::kTime));
    QCOMPARE(model.SortOrder(), Qt::DescendingOrder);
    // Two attempts at the same second: the one met first stays first.
    QCOMPARE(Names(model), NamesOf({3, 1, 4, 2, 0}));
}

// Both directions are written out because descending is not ascending read backwards: tied
// attempts keep the order they were added in either way. By time, 1 and 4 tie, and 1 stands before
// 4 in both lists.
void TestAttemptsModel::sorts_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("ascending");
    QTest::addColumn<QList<int>>("descending");
    using M = teacher::AttemptsModel;
    QTest::newRow("time") << int(M::kTime) << QList<int>{0, 2, 1, 4, 3} << QList<int>{3, 1, 4, 2, 0};
    // Numbers inside names as numbers; the same seat twice keeps the order met.
    QTest::newRow("seat") << int(M::kSeat) << QList<int>{2, 0, 3, 4, 1} << QList<int>{1, 4, 0, 3, 2};
    // Russian order: case does not matter and Ё goes with Е, before З.
    QTest::newRow("name") << int(M::kName) << QList<int>{1, 2, 3, 4, 0} << QList<int>{0, 4, 3, 2, 1};
    // No class before any.
    QTest::newRow("class") << int(M::kClass) << QList<int>{2, 1, 4, 0, 3} << QList<int>{0, 3, 1, 4, 2};
    // Only two programs, so the column is nearly all ties: 1, 2, 4 are algotest and 0, 3
    // logictest. Turning the direction swaps the two groups but not the order inside them.
    QTest::newRow("test") << int(M::kTest) << QList<int>{1, 2, 4, 0, 3} << QList<int>{0, 3, 1, 2, 4};
    // By the share right: 2/4 before 3/5.
    QTest::newRow("score") << int(M::kScore) << QList<int>{3, 4, 1, 0, 2} << QList<int>{2, 0, 1, 4, 3};
    // 2/4 and 3/5 both a 3: a tie.
    QTest::newRow("grade") << int(M::kGrade) << QList<int>{3, 1, 4, 0, 2} << QList<int>{2, 0, 1, 4, 3};
    // Ordered by how many questions are wrong, not by the text shown: none for 2, one for 0, two
    // for 1 and 4, three for 3. "1, 3" and "2, 4" count as equal, so 1 stays before 4 in
    // descending order too.
    QTest::newRow("wrong") << int(M::kWrong) << QList<int>{2, 0, 1, 4, 3} << QList<int>{3, 1, 4, 0, 2};
    // The three attempts without marks tie, then comes the one with a single mark, then the one
    // with two.
    QTest::newRow("marks") << int(M::kMarks) << QList<int>{0, 2, 4, 1, 3} << QList<int>{3, 1, 0, 2, 4};
}

void TestAttemptsModel::sorts()
{
    QFETCH(int, column);
    QFETCH(QList<int>, ascending);
    QFETCH(QList<int>, descending);
    teacher::AttemptsModel model;
    model.Add(FixtureRecords());
    // Set up after Add, so it counts only resets caused by sorting. A reset would drop the
    // selection and the persistent indexes a view holds, so a sort has to move rows without one.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.sort(column, Qt::AscendingOrder);
    QCOMPARE(Names(model), NamesOf(ascending));
    model.sort(column, Qt::DescendingOrder);
    QCOMPARE(Names(model), NamesOf(descending));
    QCOMPARE(reset.count(), 0);
    // The attempt's number follows its row.
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.index(row, 0).data(teacher::AttemptsModel::kAttemptRole).toULongLong(),
                 qulonglong(descending[row]));
}

// The expected rows are in the default order, newest first, because filters() sets the filter
// before it sorts by anything else.
void TestAttemptsModel::filters_data()
{
    QTest::addColumn<teacher::AttemptFilter>("filter");
    QTest::addColumn<QList<int>>("shown");
    // Starts from an empty filter and lets each row set just the fields it is about, so the others
    // stay at "take any".
    const auto make = [](auto change) {
        teacher::AttemptFilter filter;
        change(filter);
        return filter;
    };
    using F = teacher::AttemptFilter;
    QTest::newRow("none") << F{} << QList<int>{3, 1, 4, 2, 0};
    QTest::newRow("test") << make([](F &f) { f.test = QStringLiteral("algotest"); }) << QList<int>{1, 4, 2};
    QTest::newRow("unknown test") << make([](F &f) { f.test = QStringLiteral("chess"); }) << QList<int>{};
    QTest::newRow("class") << make([](F &f) { f.pupilClass = QStringLiteral("7Б"); }) << QList<int>{3, 0};
    // An empty class that is set asks for attempts without a class, unlike a class left unset,
    // which takes any. Ёлкин's record holds no class at all and must match.
    QTest::newRow("no class") << make([](F &f) { f.pupilClass = QString(); }) << QList<int>{2};
    QTest::newRow("unknown class") << make([](F &f) { f.pupilClass = QStringLiteral("9В"); }) << QList<int>{};
    QTest::newRow("from") << make([](F &f) { f.from = QDate(2026, 9, 2); }) << QList<int>{3, 1, 4};
    // Зайцева's attempt was on 3 September at her seat and must be left out, though in UTC it
    // falls on 2 September.
    QTest::newRow("until, by the seat's day")
        << make([](F &f) { f.until = QDate(2026, 9, 2); }) << QList<int>{1, 4, 2, 0};
    // Both ends belong to the range, so the same date twice means that one day.
    QTest::newRow("one day") << make([](F &f) {
        f.from = QDate(2026, 9, 3);
        f.until = QDate(2026, 9, 3);
    }) << QList<int>{3};
    QTest::newRow("name in any case") << make([](F &f) { f.name = QStringLiteral("КИМ"); }) << QList<int>{4};
    QTest::newRow("name with ё") << make([](F &f) { f.name = QStringLiteral("ёлк"); }) << QList<int>{2};
    // Matches inside a word, not just at its start: Зайцева, белова and Иван all hold these
    // letters.
    QTest::newRow("part of names") << make([](F &f) { f.name = QStringLiteral("ва"); })
                                   << QList<int>{3, 1, 2};
    QTest::newRow("test and class") << make([](F &f) {
        f.test = QStringLiteral("algotest");
        f.pupilClass = QStringLiteral("7А");
    }) << QList<int>{1, 4};
}

void TestAttemptsModel::filters()
{
    QFETCH(teacher::AttemptFilter, filter);
    QFETCH(QList<int>, shown);
    teacher::AttemptsModel model;
    model.Add(FixtureRecords());
    model.SetFilter(filter);
    QCOMPARE(Names(model), NamesOf(shown));
    QCOMPARE(model.ShownIndices().size(), std::size_t(shown.size()));
    // The list of shown attempts has to follow the rows in both content and order, so what is made
    // from it agrees with the table.
    const std::vector<report::AttemptLine> lines = model.ShownAttempts();
    for (std::size_t i = 0; i < lines.size(); ++i)
        QCOMPARE(lines[i].name, Fixture()[std::size_t(shown[qsizetype(i)])].name);
    // Sorting keeps to the filter.
    model.sort(teacher::AttemptsModel::kName, Qt::AscendingOrder);
    QCOMPARE(model.rowCount(), int(shown.size()));
    // And the filter taken off shows them all again, in that order.
    model.SetFilter({});
    // Lifting the filter leaves the sort by name in force; the rows do not fall back to newest
    // first.
    QCOMPARE(Names(model), NamesOf({1, 2, 3, 4, 0}));
}

void TestAttemptsModel::choices()
{
    teacher::AttemptsModel model;
    QSignalSpy grew(&model, &teacher::AttemptsModel::choicesChanged);
    model.Add(FixtureRecords());
    QVERIFY(grew.count() >= 1);
    // Sorted, and not in the order met: the first fixture attempt is a logictest one.
    QCOMPARE(model.Tests(), (QStringList{QStringLiteral("algotest"), QStringLiteral("logictest")}));
    // Ёлкин's missing class adds no entry to the list; the filter asks for such attempts with an
    // empty class instead.
    QCOMPARE(model.Classes(), (QStringList{QStringLiteral("7А"), QStringLiteral("7Б")}));
    model.Clear();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(model.Tests().isEmpty());
    QVERIFY(model.Classes().isEmpty());
}

void TestAttemptsModel::counts()
{
    teacher::AttemptsModel model;
    model.Add(FixtureRecords());
    // Counts attempts with at least one mark, so it is not the sum of the lines below: Зайцева has
    // two marks and adds one here, Белова adds the other, giving 2 and not 3.
    QCOMPARE(model.Marks().records, 2);
    QCOMPARE(model.Marks().writer, 2);
    QCOMPARE(model.Marks().score, 1);
    QCOMPARE(model.Marks().seat, 0);
    QSignalSpy changed(&model, &teacher::AttemptsModel::countsChanged);
    model.SetReadCounts({3, 40, 2, 1});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model.Counts(), (teacher::ReadCounts{3, 40, 2, 1}));
    // The same counts set again must not signal, so the spy stays at 1.
    model.SetReadCounts({3, 40, 2, 1});
    QCOMPARE(changed.count(), 1);
    // The read counts are kept apart from the journal: setting them leaves the five attempts as
    // they were.
    QCOMPARE(model.Journal().AttemptCount(), 5);
}

// Attempts read while the teacher is looking at the table must go in as row insertions.
// QItemSelectionModel follows insertions and moves but forgets its selection on a reset, so it
// stands in here for a view.
void TestAttemptsModel::addedRowsKeepSelectionAndOrder()
{
    teacher::AttemptsModel model;
    model.Add(FixtureRecords());
    model.sort(teacher::AttemptsModel::kName, Qt::AscendingOrder);
    QItemSelectionModel selection(&model);
    const int kim = Names(model).indexOf(QStringLiteral("Ким Лев"));
    selection.setCurrentIndex(model.index(kim, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // One sorts first, one in the middle, one last: each at its place.
    std::vector<teacher::CheckedRecord> more;
    // The numbers 10 to 12 are not used by the fixture's attempts 0 to 4. With one of those, the
    // record would count as another press of an attempt already in the table, not as a new row.
    for (const auto &[name, id] :
         {std::pair{u"Андреев Юрий", 10}, std::pair{u"Жуков Олег", 11}, std::pair{u"Яковлева Вера", 12}}) {
        Made made = Fixture()[4];
        made.name = QString::fromUtf16(name);
        more.push_back({Record(made, AttemptId(std::size_t(id))), 0, 2});
    }
    model.Add(std::move(more));
    QCOMPARE(reset.count(), 0);
    QVERIFY(inserted.count() >= 1);
    QCOMPARE(Names(model), (QStringList{QStringLiteral("Андреев Юрий"), QStringLiteral("белова Анна"),
                                        QStringLiteral("Ёлкин Иван"), QStringLiteral("Жуков Олег"),
                                        QStringLiteral("Зайцева Ира"), QStringLiteral("Ким Лев"),
                                        QStringLiteral("Орлов Пётр"), QStringLiteral("Яковлева Вера")}));
    // The selection went with its attempt.
    QCOMPARE(selection.currentIndex().data().toString().isEmpty(), false);
    QCOMPARE(model.index(selection.currentIndex().row(), teacher::AttemptsModel::kName).data().toString(),
             QStringLiteral("Ким Лев"));
    QCOMPARE(selection.selectedRows().size(), 1);
    // Ким was in row 3. Андреев and Жуков went in above him and Яковлева below, so he is now in
    // row 5.
    QCOMPARE(selection.selectedRows().at(0).row(), 5);

    // A filter for a class not met yet takes the attempts of it as they come.
    teacher::AttemptFilter filter;
    filter.pupilClass = QStringLiteral("8В");
    // The filter is kept although no attempt matches it, and is asked again for each attempt added
    // later.
    model.SetFilter(filter);
    QCOMPARE(model.rowCount(), 0);
    Made made = Fixture()[0];
    made.pupilClass = QStringLiteral("8В");
    model.Add({{Record(made, QStringLiteral("attempt-20")), 0, 3}});
    QCOMPARE(Names(model), QStringList{QStringLiteral("Орлов Пётр")});
}

// A later press replaces the attempt's row in place of adding one, and may change its sort
// position or whether the filter takes it. The cases build on each other: the filter part starts
// from the scores the first Add left.
void TestAttemptsModel::laterPressChangesRow()
{
    teacher::AttemptsModel model;
    model.Add(FixtureRecords());
    model.sort(teacher::AttemptsModel::kScore, Qt::AscendingOrder);
    QCOMPARE(Names(model), NamesOf({3, 4, 1, 0, 2}));
    QItemSelectionModel selection(&model);
    selection.setCurrentIndex(model.index(Names(model).indexOf(QStringLiteral("Ёлкин Иван")), 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    Made made = Fixture()[2];
    made.right = {true, true, false, false};
    // The same attempt pressed again, 2 of 4 now; and its first press met
    // again, which changes nothing.
    model.Add({{Record(made, AttemptId(2), 2), 0, 2}, {Record(Fixture()[2], AttemptId(2), 1), 0, 4}});
    QCOMPARE(model.rowCount(), 5);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(reset.count(), 0);
    // Moved to its new place, tied with Ким and met before him; the
    // selection went with it.
    QCOMPARE(Names(model), NamesOf({3, 2, 4, 1, 0}));
    const int row = Names(model).indexOf(QStringLiteral("Ёлкин Иван"));
    QCOMPARE(selection.currentIndex().row(), row);
    QCOMPARE(model.index(row, teacher::AttemptsModel::kScore).data().toString(), QStringLiteral("2 / 4"));
    QCOMPARE(model.index(row, teacher::AttemptsModel::kWrong).data().toString(), QStringLiteral("3, 4"));

    // A later press on a day the filter leaves out takes the row away; one
    // on a day it takes brings a hidden one in.
    teacher::AttemptFilter filter;
    // Leaves the two attempts of 1 September, Орлов and Ёлкин.
    filter.until = QDate(2026, 9, 1);
    model.SetFilter(filter);
    // Still by score: 2 of 4, then 3 of 4.
    QCOMPARE(Names(model), NamesOf({2, 0}));
    Made later = Fixture()[0];
    later.day = 2;
    Made earlier = Fixture()[1];
    earlier.day = 1;
    // Орлов's second press falls on 2 September, so his row goes; Белова's falls on 1 September,
    // so her hidden attempt appears. Both records carry press 2, as a repeat of press 1 would
    // change nothing.
    model.Add({{Record(later, AttemptId(0), 2), 0, 3}, {Record(earlier, AttemptId(1), 2), 0, 3}});
    // 2 of 4, then 3 of 5.
    QCOMPARE(Names(model), NamesOf({2, 1}));
}

void TestAttemptsModel::answers()
{
    teacher::AttemptsModel model;
    model.Add(FixtureRecords());
    const int row = Names(model).indexOf(QStringLiteral("Ким Лев"));
    // Row and attempt index are different numbers: in the default order Ким is in row 2, while his
    // index in the journal is 4. Code that keeps hold of an attempt across sorting needs the
    // index.
    QCOMPARE(model.AttemptIndex(row), std::size_t(4));
    const report::AttemptLine line = model.Attempt(row);
    QCOMPARE(line.name, QStringLiteral("Ким Лев"));
    QCOMPARE(line.pupilClass, QStringLiteral("7А"));
    QCOMPARE(line.who, QStringLiteral("Ким Лев, 7А"));
    const std::vector<report::AttemptAnswer> answers = model.Answers(row);
    QCOMPARE(answers.size(), std::size_t(4));
    const QStringList names{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4")};
    const QList<bool> right{true, false, true, false};
    // The null text at the end is the question left unanswered. It differs from the wrong answer
    // "неверно 2", which was given, and the loop checks answered against it, because a null and an
    // empty QString compare as equal.
    const QStringList texts{QStringLiteral("верно"), QStringLiteral("неверно 2"), QStringLiteral("верно"),
                            QString()};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        QCOMPARE(answers[i].question, names[qsizetype(i)]);
        QCOMPARE(answers[i].right, right[qsizetype(i)]);
        QCOMPARE(answers[i].answer, texts[qsizetype(i)]);
        QCOMPARE(answers[i].answered, !texts[qsizetype(i)].isNull());
    }
}

void TestAttemptsModel::analysisOfSomeAttempts()
{
    // One class's analysis is the analysis of a journal of that class alone.
    teacher::AttemptsModel model;
    model.Add(FixtureRecords());
    report::Journal alone;
    for (const teacher::CheckedRecord &record : FixtureRecords())
        if (record.record.pupilClass == QStringLiteral("7А"))
            alone.Add(record.record, record.marks, record.rescored);
    const report::Journal &journal = model.Journal();
    // The function is given an attempt's index in this same journal and says whether it counts. It
    // captures the journal by reference, so the model that owns it must outlive the call.
    const std::vector<report::TestFigures> some = report::AnalyseItems(
        journal, [&journal](std::size_t attempt) { return journal.Attempt(attempt).pupilClass == u"7А"; });
    const std::vector<report::TestFigures> expected = report::AnalyseItems(alone);
    // The sizes are checked before element 0 is used below: QCOMPARE leaves the test on failure,
    // so an empty result is reported and never indexed.
    QCOMPARE(some.size(), std::size_t(1));
    QCOMPARE(expected.size(), std::size_t(1));
    QCOMPARE(some[0].program, expected[0].program);
    QCOMPARE(some[0].attempts, 2);
    QCOMPARE(some[0].mean, expected[0].mean);
    QCOMPARE(some[0].deviation, expected[0].deviation);
    QCOMPARE(some[0].kr20, expected[0].kr20);
    // Five questions: the most an attempt of the test held.
    QCOMPARE(some[0].items.size(), std::size_t(5));
    for (std::size_t q = 0; q < expected[0].items.size(); ++q) {
        QCOMPARE(some[0].items[q].right, expected[0].items[q].right);
        QCOMPARE(some[0].items[q].answered, expected[0].items[q].answered);
        QCOMPARE(some[0].items[q].discrimination, expected[0].items[q].discrimination);
        QCOMPARE(some[0].items[q].pointBiserial, expected[0].items[q].pointBiserial);
    }
    // Without a filter every attempt counts.
    int all = 0;
    // Summed over the tests: three algotest attempts and two logictest ones.
    for (const report::TestFigures &test : report::AnalyseItems(journal, [](std::size_t) { return true; }))
        all += test.attempts;
    QCOMPARE(all, 5);
}

QTEST_GUILESS_MAIN(TestAttemptsModel)

#include "tst_attempts_model.moc"
