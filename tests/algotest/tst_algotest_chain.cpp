// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "algowindows.h"
#include "scoring.h"

#include <QTest>

using namespace algo;

// The windows as the pupil meets them: "Дальше" from window to window, the
// answers clicked on the way, and "Результат" on the result window reading
// them wherever they stand at that moment.
class TstAlgotestChain final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chainFollowsTheButtons();
    void windowsBuiltWhenFirstShown();
    void nextWindow_data();
    void nextWindow();
    void answersThroughTheChain_data();
    void answersThroughTheChain();
    void eachQuestionGroupIsRead_data();
    void eachQuestionGroupIsRead();
    void changedEarlierAnswer_data();
    void changedEarlierAnswer();
    void closedResultWindowKeepsResult_data();
    void closedResultWindowKeepsResult();
    void closedQuestionWindowKeepsAnswers_data();
    void closedQuestionWindowKeepsAnswers();
    void groupsOfAWindowAreIndependent_data();
    void groupsOfAWindowAreIndependent();

private:
    void Answer(const QList<int> &answers, const QString &window);
    void WalkToResult(const QList<int> &answers);
    int CountOfWindows(const QString &caption) const;
    QStringList VisibleWindows() const;

    std::unique_ptr<AlgoWindows> m_windows;
};

namespace {

const QList<int> kNothing(kQuestionCount, -1);
const QStringList kNoErrors(kQuestionCount, QStringLiteral("0"));

QString ResultCount()
{
    return Form8->Label1->Caption();
}

QStringList ResultList()
{
    return Form8->ListBox1->Items().ToList();
}

} // namespace

void TstAlgotestChain::init()
{
    m_windows = std::make_unique<AlgoWindows>();
    // The program starts with the main window shown, as Run does.
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TstAlgotestChain::cleanup()
{
    m_windows.reset();
}

// Clicks the given items of the questions that stand on window.
void TstAlgotestChain::Answer(const QList<int> &answers, const QString &window)
{
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        if (QString::fromLatin1(QuestionTable[slot].window) != window || answers[slot] < 0)
            continue;
        ClickItem(SlotGroup(*m_windows, slot), answers[slot]);
        if (QTest::currentTestFailed())
            return;
    }
}

// From the main window to the result window, answering on the way and
// pressing "Дальше" on every question window.
void TstAlgotestChain::WalkToResult(const QList<int> &answers)
{
    QCOMPARE(answers.size(), kQuestionCount);
    const QStringList &order = WindowOrder();
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        TForm *form = m_windows->Window(order[i]);
        QVERIFY2(form && form->isVisible(), qPrintable(order[i]));
        Answer(answers, order[i]);
        if (QTest::currentTestFailed())
            return;
        ClickButton1(form);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(QTest::qWaitForWindowActive(m_windows->Window(order[i + 1])), qPrintable(order[i + 1]));
    }
}

int TstAlgotestChain::CountOfWindows(const QString &caption) const
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *form = qobject_cast<TForm *>(widget); form && form->Caption() == caption)
            ++count;
    return count;
}

QStringList TstAlgotestChain::VisibleWindows() const
{
    QStringList visible;
    for (TForm *form : m_windows->All())
        if (form->isVisible())
            visible << form->Caption();
    visible.sort();
    return visible;
}

// The program alone knows which window each button shows. Starting from the
// main window, press each window's button and see which window comes up;
// the windows met that way must be the pupil's order, each once, ending on
// the result window, whose button shows no other.
void TstAlgotestChain::chainFollowsTheButtons()
{
    // Created in the pupil's order, the first one made the main window.
    QStringList created;
    for (const TForm *form : m_windows->All())
        created << form->objectName();
    QCOMPARE(created, WindowOrder());
    for (const TForm *form : m_windows->All())
        QCOMPARE(form->IsMainWindow(), form == Form1);
    QCOMPARE(VisibleWindows(), QStringList{QStringLiteral("Form1")});

    QStringList met{Form1->objectName()};
    TForm *current = Form1;
    while (met.size() <= created.size()) {
        const QStringList before = VisibleWindows();
        ClickButton1(current);
        QStringList shown = VisibleWindows();
        for (const QString &name : before)
            shown.removeOne(name);
        if (shown.isEmpty())
            break;
        QCOMPARE(shown.size(), 1);
        current = m_windows->Window(shown.first());
        QVERIFY(QTest::qWaitForWindowActive(current));
        met << shown.first();
    }
    QCOMPARE(met, WindowOrder());
    // The result window's button wrote the result instead.
    QCOMPARE(ResultCount(), QStringLiteral("0"));
}

void TstAlgotestChain::nextWindow_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const QStringList &order = WindowOrder();
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QTest::addRow("%s to %s", qPrintable(order[i]), qPrintable(order[i + 1])) << order[i] << order[i + 1];
}

void TstAlgotestChain::nextWindow()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    TForm *current = m_windows->Window(from);
    TForm *next = m_windows->Window(to);
    QVERIFY(current && next);
    QVERIFY(!next->isVisible());

    current->Show();
    QVERIFY(QTest::qWaitForWindowActive(current));
    ClickButton1(current);
    QVERIFY(QTest::qWaitForWindowActive(next));
    QCOMPARE(QApplication::activeWindow(), next);
    // The window pressed stays open behind the new one; nothing else opens.
    QStringList expected{QStringLiteral("Form1"), from, to};
    expected.removeDuplicates();
    expected.sort();
    QCOMPARE(VisibleWindows(), expected);

    // Back to the earlier window and "Дальше" again: the same window comes
    // to the front, no second copy of it.
    current->Show();
    QVERIFY(QTest::qWaitForWindowActive(current));
    ClickButton1(current);
    QVERIFY(QTest::qWaitForWindowActive(next));
    QCOMPARE(QApplication::activeWindow(), next);
    QCOMPARE(CountOfWindows(to), 1);
    QCOMPARE(VisibleWindows(), expected);

    // Moving on counts nothing and selects nothing.
    for (TRadioGroup *group : next->findChildren<TRadioGroup *>())
        QCOMPARE(group->ItemIndex(), -1);
    QCOMPARE(ResultCount(), QStringLiteral("Верно"));
    QCOMPARE(Form8->ListBox1->Items().Count(), 0);
}

// Only the main window is built when the windows are created, the result
// window with the first showing, and the window after a shown one once that
// has painted; any other one when its button first shows it, or when the
// result reads it. Each comes up exactly as when
// every window was built at start: the same controls, texts, names, tab
// order, focus and pixels.
void TstAlgotestChain::windowsBuiltWhenFirstShown()
{
    m_windows.reset();
    CreateForms(*Application);
    for (const QString &name : WindowOrder())
        QCOMPARE(Application->IsBuilt(name), name == QLatin1String("Form1"));
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // The window after the main one is built once that has painted.
    QTRY_VERIFY(Application->IsBuilt(QStringLiteral("Form2")));
    for (const QString &name : WindowOrder())
        QCOMPARE(Application->IsBuilt(name), name == QLatin1String("Form1") ||
                                                 name == QLatin1String("Form2") ||
                                                 name == WindowOrder().back());
    // The result reads every question window, built or not.
    Form8->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form8));
    QVERIFY(!Application->IsBuilt(QStringLiteral("Form3")));
    ClickButton1(Form8);
    for (const QString &name : WindowOrder())
        QVERIFY2(Application->IsBuilt(name), qPrintable(name));
    QCOMPARE(ResultCount(), QStringLiteral("0"));
    QCOMPARE(ResultList(), kNoErrors);

    const QList<QStringList> late = WalkTheButtons(CreateForms, false);
    const QList<QStringList> early = WalkTheButtons(CreateForms, true);
    QCOMPARE(late.size(), WindowOrder().size());
    QCOMPARE(early.size(), WindowOrder().size());
    for (qsizetype i = 0; i < WindowOrder().size(); ++i)
        QCOMPARE(late[i], early[i]);
}

void TstAlgotestChain::answersThroughTheChain_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("nothing answered") << kNothing << "0" << kNoErrors;
    QTest::newRow("all right") << AllRight() << "14" << kNoErrors;
    QTest::newRow("all wrong") << AllWrong() << "0" << Lines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    QTest::newRow("nine right, five unanswered") << Spliced(AllRight(), 9, kNothing) << "9" << kNoErrors;
    QTest::newRow("first question wrong, rest unanswered")
        << WithWrong(kNothing, 0) << "0" << Lines({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("Form7 and Form10 answered wrongly")
        << WithWrong(WithWrong(WithWrong(AllRight(), 8), 9), 10) << "11"
        << Lines({0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 11, 0, 0, 0});
    QTest::newRow("last question wrong")
        << WithWrong(AllRight(), 13) << "13" << Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14});
    QList<int> mixed = kNothing;
    for (int slot = 1; slot < kQuestionCount; slot += 2)
        mixed = WithWrong(mixed, slot);
    // Slot 9 is the question Form7 shows as А9: its line is the ninth.
    QTest::newRow("unanswered and wrong mixed")
        << mixed << "0" << Lines({0, 2, 0, 4, 0, 6, 0, 8, 9, 0, 0, 12, 0, 14});
}

void TstAlgotestChain::answersThroughTheChain()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, count);
    QFETCH(QStringList, lines);

    WalkToResult(answers);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ResultCount(), QStringLiteral("Верно"));
    QCOMPARE(Form8->ListBox1->Items().Count(), 0);

    ClickButton1(Form8);
    QCOMPARE(ResultCount(), count);
    QCOMPARE(ResultList(), lines);
    QCOMPARE(CorrectCount, count.toInt());
    for (int slot = 0; slot < kQuestionCount; ++slot)
        QCOMPARE(ErrorSlots[slot], lines[ShownNumber(slot) - 1].toInt());

    // Asking again with nothing changed gives the same result, not a sum,
    // and the list still has one line per question.
    ClickButton1(Form8);
    QCOMPARE(ResultCount(), count);
    QCOMPARE(ResultList(), lines);
    QCOMPARE(Form8->Label2->Caption(), QStringLiteral("Ошибки"));

    // Reading the answers leaves every question window as it was.
    for (int slot = 0; slot < kQuestionCount; ++slot)
        QCOMPARE(SlotGroup(*m_windows, slot)->ItemIndex(), answers[slot]);
}

void TstAlgotestChain::eachQuestionGroupIsRead_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("item");
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        for (int item = 0; item < 4; ++item) {
            QTest::addRow("slot %d %s.%s item %d (%s)", slot, QuestionTable[slot].window,
                          QuestionTable[slot].radioGroup, item,
                          item == QuestionTable[slot].correctItem ? "right" : "wrong")
                << slot << item;
        }
    }
}

// One question answered on its own window, everything else untouched: the
// result must come from exactly that question's group.
void TstAlgotestChain::eachQuestionGroupIsRead()
{
    QFETCH(int, slot);
    QFETCH(int, item);
    const bool right = item == QuestionTable[slot].correctItem;

    TForm *window = m_windows->Window(QString::fromLatin1(QuestionTable[slot].window));
    window->Show();
    QVERIFY(QTest::qWaitForWindowActive(window));
    ClickItem(SlotGroup(*m_windows, slot), item);
    if (QTest::currentTestFailed())
        return;

    Form8->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form8));
    ClickButton1(Form8);

    QStringList lines = kNoErrors;
    if (!right)
        lines[ShownNumber(slot) - 1] = QString::number(ShownNumber(slot));
    QCOMPARE(ResultCount(), right ? QStringLiteral("1") : QStringLiteral("0"));
    QCOMPARE(ResultList(), lines);
}

void TstAlgotestChain::changedEarlierAnswer_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("firstCount");
    // The answers after the pupil has gone back to earlier windows.
    QTest::addColumn<QList<int>>("changed");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("lines");

    auto right = [](int slot) { return QuestionTable[slot].correctItem; };
    QTest::newRow("Form1 right answer spoilt") << AllRight() << "14" << WithWrong(AllRight(), 0) << "13"
                                               << Lines({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("Form3 middle group spoilt") << AllRight() << "14" << WithWrong(AllRight(), 3) << "13"
                                               << Lines({0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("Form7 upper group corrected")
        << WithWrong(AllRight(), 9) << "13" << AllRight() << "14" << kNoErrors;
    QTest::newRow("Form10 corrected among unanswered")
        << WithWrong(kNothing, 10) << "0" << With(kNothing, 10, right(10)) << "1" << kNoErrors;
    QTest::newRow("Form13 answered after the first result")
        << kNothing << "0" << With(kNothing, 13, right(13)) << "1" << kNoErrors;
    QTest::newRow("Form6 answered wrongly after the first result")
        << AllRight() << "14" << WithWrong(AllRight(), 7) << "13"
        << Lines({0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0});
    // A later result forgets what an earlier one found wrong.
    QTest::newRow("every wrong answer corrected") << AllWrong() << "0" << AllRight() << "14" << kNoErrors;
    QTest::newRow("answered on two windows after nothing")
        << kNothing << "0" << WithWrong(With(kNothing, 7, right(7)), 10) << "1"
        << Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0});
}

void TstAlgotestChain::changedEarlierAnswer()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, firstCount);
    QFETCH(QList<int>, changed);
    QFETCH(QString, count);
    QFETCH(QStringList, lines);

    WalkToResult(answers);
    if (QTest::currentTestFailed())
        return;
    ClickButton1(Form8);
    QCOMPARE(ResultCount(), firstCount);

    // The earlier windows are still open; the pupil goes back to them.
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        if (changed[slot] == answers[slot])
            continue;
        TForm *window = m_windows->Window(QString::fromLatin1(QuestionTable[slot].window));
        QVERIFY(window->isVisible());
        window->Show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        ClickItem(SlotGroup(*m_windows, slot), changed[slot]);
        if (QTest::currentTestFailed())
            return;
    }

    Form8->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form8));
    ClickButton1(Form8);
    QCOMPARE(ResultCount(), count);
    QCOMPARE(ResultList(), lines);
    QCOMPARE(CorrectCount, count.toInt());
    for (int slot = 0; slot < kQuestionCount; ++slot)
        QCOMPARE(ErrorSlots[slot], lines[ShownNumber(slot) - 1].toInt());
}

void TstAlgotestChain::closedResultWindowKeepsResult_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("nothing answered") << kNothing << "0" << kNoErrors;
    QTest::newRow("all right") << AllRight() << "14" << kNoErrors;
    QTest::newRow("two wrong") << WithWrong(WithWrong(AllRight(), 2), 11) << "12"
                               << Lines({0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0});
}

void TstAlgotestChain::closedResultWindowKeepsResult()
{
    QFETCH(QList<int>, answers);
    QFETCH(QString, count);
    QFETCH(QStringList, lines);

    WalkToResult(answers);
    if (QTest::currentTestFailed())
        return;
    ClickButton1(Form8);
    QCOMPARE(ResultCount(), count);

    Form8->close();
    QTRY_VERIFY(!Form8->isVisible());
    QVERIFY(Form13->isVisible());

    Form13->Show();
    QVERIFY(QTest::qWaitForWindowActive(Form13));
    ClickButton1(Form13);
    QVERIFY(QTest::qWaitForWindowActive(Form8));
    QCOMPARE(CountOfWindows(QStringLiteral("Form8")), 1);
    QCOMPARE(ResultCount(), count);
    QCOMPARE(ResultList(), lines);
}

void TstAlgotestChain::closedQuestionWindowKeepsAnswers_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("previous");
    const QStringList &order = WindowOrder();
    for (qsizetype i = 1; i + 1 < order.size(); ++i)
        QTest::addRow("%s", qPrintable(order[i])) << order[i] << order[i - 1];
}

void TstAlgotestChain::closedQuestionWindowKeepsAnswers()
{
    QFETCH(QString, window);
    QFETCH(QString, previous);
    TForm *form = m_windows->Window(window);
    TForm *before = m_windows->Window(previous);

    before->Show();
    QVERIFY(QTest::qWaitForWindowActive(before));
    ClickButton1(before);
    QVERIFY(QTest::qWaitForWindowActive(form));

    const QList<TRadioGroup *> groups = form->findChildren<TRadioGroup *>();
    QVERIFY(!groups.isEmpty());
    for (TRadioGroup *group : groups) {
        ClickItem(group, 1);
        if (QTest::currentTestFailed())
            return;
    }
    const QString typed = QStringLiteral("typed ");
    auto *memo = Find<TMemo>(form, QStringLiteral("Memo1"));
    const QString memoText = memo ? typed + memo->Text() : QString();
    if (memo) {
        memo->setFocus();
        memo->moveCursor(QTextCursor::Start);
        QTest::keyClicks(memo, typed);
        QCOMPARE(memo->Text(), memoText);
    }

    form->close();
    QTRY_VERIFY(!form->isVisible());
    QVERIFY(before->isVisible());

    before->Show();
    QVERIFY(QTest::qWaitForWindowActive(before));
    ClickButton1(before);
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(CountOfWindows(window), 1);
    for (TRadioGroup *group : groups)
        QCOMPARE(group->ItemIndex(), 1);
    if (memo)
        QCOMPARE(memo->Text(), memoText);
}

void TstAlgotestChain::groupsOfAWindowAreIndependent_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("group");
    QTest::newRow("Form3 RadioGroup1") << "Form3"
                                       << "RadioGroup1";
    QTest::newRow("Form3 RadioGroup2") << "Form3"
                                       << "RadioGroup2";
    QTest::newRow("Form3 RadioGroup3") << "Form3"
                                       << "RadioGroup3";
    QTest::newRow("Form7 RadioGroup1") << "Form7"
                                       << "RadioGroup1";
    QTest::newRow("Form7 RadioGroup2") << "Form7"
                                       << "RadioGroup2";
}

void TstAlgotestChain::groupsOfAWindowAreIndependent()
{
    QFETCH(QString, window);
    QFETCH(QString, group);
    TForm *form = m_windows->Window(window);
    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto *clicked = Find<TRadioGroup>(form, group);
    QVERIFY(clicked);

    const QList<TRadioGroup *> groups = form->findChildren<TRadioGroup *>();
    for (TRadioGroup *each : groups)
        QCOMPARE(each->ItemIndex(), -1);

    const int steps[] = {2, 2, 0, 3};
    for (const int item : steps) {
        ClickItem(clicked, item);
        if (QTest::currentTestFailed())
            return;
        for (TRadioGroup *each : groups)
            QCOMPARE(each->ItemIndex(), each == clicked ? item : -1);
    }
}

PROGRAM_TEST_MAIN(TstAlgotestChain)
#include "tst_algotest_chain.moc"
