// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal_folder.h"
#include "logic_windows.h"
#include "press.h"
#include "startup.h"

#include <QTest>

using namespace logictest;

// The journal as the real windows write it: one line per press of
// "результат", with the count and labels the result window shows, each
// question's answer as it stands at that press and the verdict of its
// window's latest check.
class TstLogictestJournal final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pressesAreRecorded_data();
    void pressesAreRecorded();
    void answerChangedAfterItsCheck();
    void oneSnapshotForWindowAndRecord_data();
    void oneSnapshotForWindowAndRecord();

private:
    void Answer(const QString &window, const QVariantList &answers);
    void WalkToResult(const QVariantList &answers);

    // Declared before the windows, so if cleanup() never ran, member destruction in reverse order
    // would still take the windows down first and the journal folder last.
    std::unique_ptr<JournalFolder> m_journal;
    std::unique_ptr<Windows> m_windows;
};

void TstLogictestJournal::init()
{
    // The journal folder is set up before any window exists and is therefore in place for the
    // first press. Form1 may only be used once the Windows object has been made, since the windows
    // come from it.
    m_journal = std::make_unique<JournalFolder>(Program());
    m_windows = std::make_unique<Windows>();
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TstLogictestJournal::cleanup()
{
    // Taken down in the reverse of init(): no window is left that could still write when the
    // journal folder goes.
    m_windows.reset();
    m_journal.reset();
}

// Puts one window's share of the answers into its real controls. The list is indexed by question
// slot over the whole test, not by position in the window, so the full list is passed for each
// window. An empty text or a negative item means "not answered" and leaves the control untouched.
void TstLogictestJournal::Answer(const QString &window, const QVariantList &answers)
{
    const TForm *form = m_windows->Form(window);
    for (int slot : SlotsOf(window)) {
        const QString control = QString::fromLatin1(Question(slot).control);
        if (IsTyped(slot)) {
            if (!answers[slot].toString().isEmpty())
                ReplaceText(Find<TEdit>(form, control), answers[slot].toString());
        } else if (answers[slot].toInt() >= 0) {
            ClickItem(Find<TRadioGroup>(form, control), answers[slot].toInt());
        }
    }
}

// Goes through the windows as a pupil would: fill in, press Button1, wait for the next window. It
// stops at the last window without pressing its button, so each test decides itself how often the
// result is asked for.
void TstLogictestJournal::WalkToResult(const QVariantList &answers)
{
    for (const QString &window : WindowOrder()) {
        const QString next = NextWindow(window);
        if (next.isEmpty())
            break;
        Answer(window, answers);
        QTest::mouseClick(Find<TButton>(m_windows->Form(window), QStringLiteral("Button1")), Qt::LeftButton);
        // The next window has to be active before the loop fills it in, or the input could arrive
        // while the windows are still changing places.
        QVERIFY(QTest::qWaitForWindowActive(m_windows->Form(next)));
    }
}

void TstLogictestJournal::pressesAreRecorded_data()
{
    // One entry per slot: a string for a typed question, an item index for a radio group. No row
    // states which labels are expected to be wrong; the test reads them from the result window.
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<int>("presses");
    QTest::newRow("all right") << RightAnswers() << 1;
    QTest::newRow("nothing given, twice") << NoAnswers() << 2;
    // With() is nested: the inner call replaces B2 in the right answers, the outer one then sets
    // A1 to item 0.
    QTest::newRow("B2 in lower case, A1 wrong")
        << With(With(RightAnswers(), "B2", QStringLiteral("алекс")), "A1", 0) << 1;
    QTest::newRow("B5 in Cyrillic look-alikes") << With(RightAnswers(), "B5", QStringLiteral("DСВА")) << 1;
}

void TstLogictestJournal::pressesAreRecorded()
{
    QFETCH(QVariantList, answers);
    QFETCH(int, presses);
    WalkToResult(answers);
    auto *result = m_windows->Form(QStringLiteral("Form11"));
    for (int press = 0; press < presses; ++press)
        QTest::mouseClick(Find<TButton>(result, QStringLiteral("Button1")), Qt::LeftButton);

    const std::vector<results::Record> records = m_journal->Records();
    QCOMPARE(int(records.size()), presses);
    // The list box has a line per question, blank unless the answer is wrong. Cutting to the
    // question count and dropping the blanks leaves the wrong labels in question order: "A1", "",
    // "", ... becomes just "A1". It is read once, after the last press, because no answer changes
    // between presses and each record must match it.
    QStringList wrongShown = Find<TListBox>(result, QStringLiteral("ListBox2"))->Items().ToList();
    wrongShown = wrongShown.mid(0, logic::kQuestionCount);
    wrongShown.removeAll(QString());
    for (int press = 0; press < presses; ++press) {
        const results::Record &record = records[std::size_t(press)];
        QCOMPARE(record.program, QStringLiteral("logictest"));
        // Presses are numbered from 1, so the second record, at index 1, must carry press 2.
        QCOMPARE(record.press, press + 1);
        QCOMPARE(QString::number(record.right), Find<TLabel>(result, QStringLiteral("Label1"))->Caption());
        QCOMPARE(record.total, logic::kQuestionCount);
        QCOMPARE(record.wrong, wrongShown);
        QCOMPARE(int(record.answers.size()), logic::kQuestionCount);
        for (int slot = 0; slot < logic::kQuestionCount; ++slot) {
            const results::QuestionAnswer &answer = record.answers[std::size_t(slot)];
            QCOMPARE(answer.number, slot + 1);
            QCOMPARE(answer.name, LabelOf(slot));
            const TForm *form = m_windows->Form(QString::fromLatin1(Question(slot).window));
            const QString control = QString::fromLatin1(Question(slot).control);
            // An empty optional stands for a question left unanswered, which the record must keep
            // apart from an answer that is an empty text.
            std::optional<QString> shown;
            if (IsTyped(slot)) {
                if (!answers[slot].toString().isEmpty())
                    shown = answers[slot].toString();
            } else if (answers[slot].toInt() >= 0) {
                // The record keeps the text of the chosen item, not its index, so the expected
                // text is looked up in the group itself.
                shown = Find<TRadioGroup>(form, control)->Items().at(answers[slot].toInt());
            }
            QCOMPARE(answer.answer, shown);
            // A verdict is expected for unanswered questions too: the walk pressed the button of
            // each question window, so none is left unjudged.
            QCOMPARE(answer.right, std::optional<bool>(!wrongShown.contains(LabelOf(slot))));
        }
    }
}

void TstLogictestJournal::answerChangedAfterItsCheck()
{
    // B6 is judged when "ответить" is pressed; typed over afterwards, the
    // record shows the text as it stands at the result press with the
    // verdict the program holds, the one the result window shows.
    WalkToResult(RightAnswers());
    auto *edit = Find<TEdit>(m_windows->Form(QStringLiteral("Form10")), QStringLiteral("Edit1"));
    m_windows->Form(QStringLiteral("Form10"))->Show();
    // Form10's own button is not pressed again after this, so the verdict from the walk stays
    // while the text changes.
    ReplaceText(edit, QStringLiteral("Борис"));
    QTest::mouseClick(Find<TButton>(m_windows->Form(QStringLiteral("Form11")), QStringLiteral("Button1")),
                      Qt::LeftButton);
    const std::vector<results::Record> records = m_journal->Records();
    // The walk pressed ten other buttons before this one; only the press in the result window may
    // add a record.
    QCOMPARE(records.size(), 1u);
    const results::QuestionAnswer &b6 = records[0].answers[std::size_t(Slot("B6"))];
    QCOMPARE(b6.answer, std::optional<QString>(QStringLiteral("Борис")));
    QCOMPARE(b6.right, std::optional<bool>(true));
    QCOMPARE(records[0].right, logic::kQuestionCount);
}

void TstLogictestJournal::oneSnapshotForWindowAndRecord_data()
{
    // Shares the rows of the first test. The presses column goes unread here, as this test presses
    // once whatever the row says.
    pressesAreRecorded_data();
}

// The snapshot holds the pupil's clicks (a typed answer has no item), and
// the result window and the record show exactly it.
void TstLogictestJournal::oneSnapshotForWindowAndRecord()
{
    QFETCH(QVariantList, answers);
    WalkToResult(answers);
    // Taken before the result button is pressed, so the comparisons below also show that the press
    // itself leaves the score as it was.
    const results::Snapshot snapshot = logic::TakeSnapshot(logic::CurrentScore);
    std::vector<int> chosen;
    // -1 has two sources: a typed question, which has no item, and a radio group in which nothing
    // was chosen.
    for (int slot = 0; slot < logic::kQuestionCount; ++slot)
        chosen.push_back(IsTyped(slot) ? -1 : answers[slot].toInt());
    QCOMPARE(snapshot.chosen, chosen);
    QCOMPARE(snapshot.total, logic::kQuestionCount);
    QCOMPARE(snapshot.right, logic::CurrentScore.CorrectCount());

    auto *result = m_windows->Form(QStringLiteral("Form11"));
    QTest::mouseClick(Find<TButton>(result, QStringLiteral("Button1")), Qt::LeftButton);
    QCOMPARE(Find<TListBox>(result, QStringLiteral("ListBox2"))->Items().ToList(), snapshot.lines);
    const std::vector<results::Record> records = m_journal->Records();
    QCOMPARE(records.size(), 1u);
    QCOMPARE(records[0].right, snapshot.right);
    QCOMPARE(records[0].wrong, snapshot.wrong);
    QCOMPARE(records[0].answers, snapshot.answers);
}

PROGRAM_TEST_MAIN(TstLogictestJournal)
#include "tst_logictest_journal.moc"
