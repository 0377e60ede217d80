// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "algowindows.h"
#include "journal_folder.h"
#include "press.h"
#include "scoring.h"
#include "startup.h"

#include <QSysInfo>
#include <QTest>

using namespace algo;
using namespace Qt::StringLiterals;

// The journal as the real windows write it: one line per press of
// "Результат", saying what the result window says, with each question's
// item as it stood on its window at the press; and no file at all when
// the journal is off.
class TstAlgotestJournal final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() before and cleanup() after each data row, not just each function, so
    // every row starts with its own journal and windows and press numbers can be checked from 1.
    void init();
    void cleanup();

    void pressesAreRecorded_data();
    void pressesAreRecorded();
    void oneSnapshotForWindowAndRecord_data();
    void oneSnapshotForWindowAndRecord();
    void correctionBetweenPresses();
    void offWritesNothing();
    void pupilGivenByTheNameWindow();

private:
    // Kept out of the private slots because Qt Test would otherwise try to run it as a test.
    void WalkToResult(const QList<int> &answers);

    // Declared before m_windows, so even plain member destruction takes the windows down first,
    // the same order cleanup() uses.
    std::unique_ptr<JournalFolder> m_journal;
    std::unique_ptr<AlgoWindows> m_windows;
};

void TstAlgotestJournal::init()
{
    // The journal is set up before the windows exist, so it is in place for everything they do.
    m_journal = std::make_unique<JournalFolder>(Program());
    m_windows = std::make_unique<AlgoWindows>();
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TstAlgotestJournal::cleanup()
{
    m_windows.reset();
    m_journal.reset();
}

// answers is indexed by slot and needs kQuestionCount entries; each is the index of the item to
// click, and a negative one leaves the group untouched. The walk ends with the result window
// active but its button not yet pressed, so the caller decides when and how often to press.
void TstAlgotestJournal::WalkToResult(const QList<int> &answers)
{
    const QStringList &order = WindowOrder();
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        TForm *form = m_windows->Window(order[i]);
        // One window can hold several questions, as Form7 does with slots 8 and 9, so the whole
        // table is searched for each window.
        for (int slot = 0; slot < kQuestionCount; ++slot)
            if (QLatin1String(QuestionTable[slot].window) == order[i] && answers[slot] >= 0)
                ClickItem(SlotGroup(*m_windows, slot), answers[slot]);
        ClickButton1(form);
        // The next round clicks into this window, so it must be active first.
        QVERIFY(QTest::qWaitForWindowActive(m_windows->Window(order[i + 1])));
    }
}

void TstAlgotestJournal::pressesAreRecorded_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("presses");
    // The wrong questions, by the numbers they carry on screen.
    QTest::addColumn<QStringList>("wrong");
    QTest::newRow("all right, once") << AllRight() << 1 << QStringList();
    // Unanswered questions count as neither right nor wrong in the list: the expected list is
    // empty although nothing is right.
    QTest::newRow("none answered, twice") << QList<int>(kQuestionCount, -1) << 2 << QStringList();
    QTest::newRow("first and last wrong, the rest unanswered, three times")
        << With(With(QList<int>(kQuestionCount, -1), 0, 0), kQuestionCount - 1, 0) << 3
        << QStringList{u"1"_s, u"14"_s};
    QTest::newRow("every one wrong") << AllWrong() << 1
                                     << QStringList{u"1"_s,  u"2"_s,  u"3"_s,  u"4"_s, u"5"_s,
                                                    u"6"_s,  u"7"_s,  u"8"_s,  u"9"_s, u"10"_s,
                                                    u"11"_s, u"12"_s, u"13"_s, u"14"_s};
    // Form7: "3) 18" for А10 (slot 8) is right, "C) BCDA" for А9 (slot 9)
    // wrong; and the other way round.
    QTest::newRow("Form7 А9 wrong, А10 right")
        << With(With(AllRight(), 8, 2), 9, 2) << 1 << QStringList{u"9"_s};
    // The wrong list uses the number on screen, not slot + 1: slot 8 is answered wrongly here and
    // is expected as "10", not "9".
    QTest::newRow("Form7 А10 wrong, А9 right")
        << With(With(AllRight(), 8, 0), 9, 1) << 1 << QStringList{u"10"_s};
}

void TstAlgotestJournal::pressesAreRecorded()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, presses);
    QFETCH(QStringList, wrong);
    WalkToResult(answers);
    // The one-second margin accepts a press time slightly earlier than this reading, such as one
    // kept in whole seconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    for (int press = 0; press < presses; ++press)
        ClickButton1(Form8);

    const std::vector<results::Record> records = m_journal->Records();
    // Checked before the loop, which indexes records by press and takes the first one's attempt.
    QCOMPARE(int(records.size()), presses);
    const QStringList shown = Form8->ListBox1->Items().ToList();
    QStringList wrongShown;
    // A line reading "0" names no wrong question; dropping those leaves the numbers to compare,
    // still in window order.
    for (const QString &line : shown)
        if (line != u"0")
            wrongShown << line;
    QCOMPARE(wrongShown, wrong);
    for (int press = 0; press < presses; ++press) {
        const results::Record &record = records[std::size_t(press)];
        QCOMPARE(record.program, QStringLiteral("algotest"));
        QCOMPARE(record.version, QString::fromUtf8(Program().version));
        // Repeated presses belong to one attempt; only the press number moves on, from 1.
        QCOMPARE(record.attempt, records.front().attempt);
        QCOMPARE(record.press, press + 1);
        QVERIFY(record.started <= record.pressed);
        QVERIFY(record.pressed >= before);
        QCOMPARE(record.seat.value_or(QString()), QSysInfo::machineHostName());
        QVERIFY(record.account);
        // Nothing in this test sets a pupil, so the field must be absent rather than empty.
        QVERIFY(!record.pupil);
        QCOMPARE(QString::number(record.right), Form8->Label1->Caption());
        QCOMPARE(record.total, kQuestionCount);
        QCOMPARE(record.wrong, wrongShown);
        QCOMPARE(int(record.answers.size()), kQuestionCount);
        for (int slot = 0; slot < kQuestionCount; ++slot) {
            // Answers are stored in slot order while each carries its number on screen, so on
            // Form7 the entry at index 8 has number 10.
            const results::QuestionAnswer &answer = record.answers[std::size_t(slot)];
            QCOMPARE(answer.number, ShownNumber(slot));
            QCOMPARE(answer.name, QString::number(ShownNumber(slot)));
            TRadioGroup *group = SlotGroup(*m_windows, slot);
            if (answers[slot] < 0)
                QVERIFY(!answer.answer);
            else
                QCOMPARE(answer.answer.value_or(QString()), group->Items().at(answers[slot]));
            // An unanswered question has no answer text but is still recorded as false, not as
            // missing: -1 never equals a correct item's index.
            QCOMPARE(answer.right, std::optional<bool>(answers[slot] == QuestionTable[slot].correctItem));
        }
    }
}

void TstAlgotestJournal::oneSnapshotForWindowAndRecord_data()
{
    // The rows bring a presses column too; this test leaves it unread and presses once.
    pressesAreRecorded_data();
}

// The snapshot holds the pupil's clicks, and the result window and the
// record show exactly it.
void TstAlgotestJournal::oneSnapshotForWindowAndRecord()
{
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, wrong);
    WalkToResult(answers);
    TallyResult tally;
    // Taken after the last click and before the press, so the press works from the same choices
    // and its window and record can be compared with this snapshot.
    const results::Snapshot snapshot = TakeSnapshot(tally);
    QCOMPARE(snapshot.chosen, std::vector<int>(answers.begin(), answers.end()));
    QCOMPARE(snapshot.wrong, wrong);
    QCOMPARE(snapshot.total, kQuestionCount);
    QCOMPARE(snapshot.right, tally.correctCount);
    QCOMPARE(int(snapshot.answers.size()), kQuestionCount);

    ClickButton1(Form8);
    // Here the lines are compared whole, including any "0" lines that pressesAreRecorded() filters
    // out.
    QCOMPARE(Form8->ListBox1->Items().ToList(), snapshot.lines);
    QCOMPARE(Form8->Label1->Caption(), QString::number(snapshot.right));
    const std::vector<results::Record> records = m_journal->Records();
    // A single record also shows that the direct TakeSnapshot() call above added none of its own.
    QCOMPARE(records.size(), 1u);
    QCOMPARE(records[0].right, snapshot.right);
    QCOMPARE(records[0].wrong, snapshot.wrong);
    QCOMPARE(records[0].answers, snapshot.answers);
}

void TstAlgotestJournal::correctionBetweenPresses()
{
    // Starting from all wrong makes the effect exact: correcting one answer must take the count
    // from 0 to 1.
    WalkToResult(AllWrong());
    ClickButton1(Form8);
    // Back on the still-open Form3, the second question of the window is
    // put right; the next press records the answer as it stands then.
    TForm *form3 = m_windows->Window(QStringLiteral("Form3"));
    form3->Show();
    ClickItem(SlotGroup(*m_windows, 3), QuestionTable[3].correctItem);
    ClickButton1(Form8);
    const std::vector<results::Record> records = m_journal->Records();
    QCOMPARE(records.size(), 2u);
    QCOMPARE(records[0].right, 0);
    QCOMPARE(records[1].right, 1);
    // The first record must keep the old answer; a later press adds a record and does not rewrite
    // earlier ones.
    QCOMPARE(records[0].answers[3].right, std::optional<bool>(false));
    QCOMPARE(records[1].answers[3].right, std::optional<bool>(true));
    QCOMPARE(records[1].answers[3].answer.value_or(QString()),
             SlotGroup(*m_windows, 3)->Items().at(QuestionTable[3].correctItem));
    // Slot 3 is shown as question 4, so that number must have left the wrong list.
    QVERIFY(!records[1].wrong.contains(QStringLiteral("4")));
    QCOMPARE(QString::number(records[1].right), Form8->Label1->Caption());
}

void TstAlgotestJournal::offWritesNothing()
{
    // The session ends before the walk, so the press happens with no journal running; the result
    // window must still count all 14 right answers.
    results::Session::End();
    WalkToResult(AllRight());
    ClickButton1(Form8);
    QCOMPARE(Form8->Label1->Caption(), QStringLiteral("14"));
    // Compares the folder's entries rather than parsed records, so even an empty file would fail.
    QCOMPARE(m_journal->Entries(), QStringList());
}

void TstAlgotestJournal::pupilGivenByTheNameWindow()
{
    // What the name window hands over (trimmed) goes into every record.
    results::Session::Current()->SetPupil(QStringLiteral(" Иванова Мария "), QStringLiteral("9Б"));
    // The pupil is set before the press, because a record is written at the press with what is
    // known then.
    WalkToResult(AllRight());
    ClickButton1(Form8);
    const std::vector<results::Record> records = m_journal->Records();
    QCOMPARE(records.size(), 1u);
    QCOMPARE(records[0].pupil, std::optional<QString>(QStringLiteral("Иванова Мария")));
    QCOMPARE(records[0].pupilClass, std::optional<QString>(QStringLiteral("9Б")));
}

PROGRAM_TEST_MAIN(TstAlgotestJournal)
#include "tst_algotest_journal.moc"
