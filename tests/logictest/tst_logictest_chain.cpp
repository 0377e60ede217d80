// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "logic_windows.h"

#include <QListWidget>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace logictest;

namespace {

[[nodiscard]] bool ShowActive(TForm *form)
{
    form->Show();
    return QTest::qWaitForWindowActive(form);
}

TButton *ButtonOf(const TForm *form)
{
    return Find<TButton>(form, u"Button1"_s);
}

// Gives a window's answers as a pupil would: a click on each item to select,
// typing into each field. Unanswered questions (-1, empty) are left alone.
void Answer(const TForm *form, const QVariantList &answers)
{
    for (int slot : SlotsOf(form->objectName())) {
        const QVariant &answer = answers[slot];
        const QString control = QString::fromLatin1(Question(slot).control);
        if (IsTyped(slot)) {
            if (!answer.toString().isEmpty())
                ReplaceText(Find<TEdit>(form, control), answer.toString());
        } else if (answer.toInt() >= 0) {
            ClickItem(Find<TRadioGroup>(form, control), answer.toInt());
        }
    }
}

// The window's answers as its controls hold them, in slot order.
QVariantList Held(const TForm *form)
{
    QVariantList held;
    for (int slot : SlotsOf(form->objectName())) {
        const QString control = QString::fromLatin1(Question(slot).control);
        if (IsTyped(slot))
            held << Find<TEdit>(form, control)->Text();
        else
            held << Find<TRadioGroup>(form, control)->ItemIndex();
    }
    return held;
}

QVariantList Expected(const QVariantList &answers, const QString &window)
{
    QVariantList expected;
    for (int slot : SlotsOf(window))
        expected << answers[slot];
    return expected;
}

QString PreviousWindow(const QString &window)
{
    for (const QString &name : WindowOrder())
        if (NextWindow(name) == window)
            return name;
    return {};
}

// The windows the pupil answers on, in order: all but the result window.
QStringList QuestionWindows()
{
    QStringList windows;
    for (const QString &name : WindowOrder())
        if (!SlotsOf(name).isEmpty())
            windows << name;
    return windows;
}

// The controls Tab visits on a question window: its answer controls in the
// order of their questions, then its button.
QStringList AnswerCycle(const QString &window)
{
    QStringList cycle;
    for (int slot : SlotsOf(window))
        cycle << QString::fromLatin1(Question(slot).control);
    return cycle << u"Button1"_s;
}

QStringList VisibleWindows(const ProgramWindows &windows)
{
    QStringList visible;
    for (const TForm *form : windows.All())
        if (form->isVisible())
            visible << form->objectName();
    return visible;
}

} // namespace

class TestLogicChain final : public QObject {
    Q_OBJECT
private slots:

    void init() { m_windows = std::make_unique<Windows>(); }
    void cleanup() { m_windows.reset(); }

    void chainOrder();
    void windowsBuiltWhenFirstShown();
    void buttonShowsNext_data();
    void buttonShowsNext();
    void pressAgainBringsSuccessorForward();
    void firstFocus_data();
    void firstFocus();
    void keyPressesButton_data();
    void keyPressesButton();
    void enterInEditField_data();
    void enterInEditField();
    void tabOrder_data();
    void tabOrder();
    void closedWindowKeepsAnswers_data();
    void closedWindowKeepsAnswers();
    void wholeTest_data();
    void wholeTest();
    void correctionAfterResult();

private:
    std::unique_ptr<Windows> m_windows;
};

// Starting from the program's main window, each button shows the window the
// pupil meets next, one at a time; the result window's button shows none.
// Only the main window is built when the windows are created, the result
// window with the first showing, and the window after a shown one once that
// has painted; any other one when its button first shows it. Each comes up
// exactly as when every window was built at start: the same controls, texts,
// names, tab order, focus and pixels.
void TestLogicChain::windowsBuiltWhenFirstShown()
{
    m_windows.reset();
    CreateForms(*Application);
    for (const QString &name : WindowOrder())
        QCOMPARE(Application->IsBuilt(name), name == "Form1"_L1);
    QVERIFY(ShowActive(Form1));
    QTRY_VERIFY(Application->IsBuilt(u"Form2"));
    for (const QString &name : WindowOrder())
        QCOMPARE(Application->IsBuilt(name),
                 name == "Form1"_L1 || name == "Form2"_L1 || name == WindowOrder().back());
    Application->DestroyForms();

    const QList<QStringList> late = WalkTheButtons(CreateForms, false);
    logic::CurrentScore = logic::Score{};
    const QList<QStringList> early = WalkTheButtons(CreateForms, true);
    logic::CurrentScore = logic::Score{};
    QCOMPARE(late.size(), WindowOrder().size());
    QCOMPARE(early.size(), late.size());
    for (qsizetype i = 0; i < late.size(); ++i)
        QCOMPARE(late[i], early[i]);
}

void TestLogicChain::chainOrder()
{
    QStringList met;
    for (const TForm *form : m_windows->All())
        if (form->IsMainWindow())
            met << form->objectName();
    QCOMPARE(met.size(), 1);
    QVERIFY(ShowActive(m_windows->Form(met.first())));
    for (;;) {
        const QStringList before = VisibleWindows(*m_windows);
        QTest::mouseClick(ButtonOf(m_windows->Form(met.last())), Qt::LeftButton);
        QStringList shown = VisibleWindows(*m_windows);
        for (const QString &window : before)
            shown.removeOne(window);
        QVERIFY2(shown.size() <= 1, qPrintable(shown.join(u", ")));
        if (shown.isEmpty())
            break;
        QVERIFY(QTest::qWaitForWindowActive(m_windows->Form(shown.first())));
        met << shown.first();
        QVERIFY2(met.size() <= qsizetype(m_windows->All().size()), qPrintable(met.join(u", ")));
    }
    const QStringList &order = WindowOrder();
    QCOMPARE(met, order);
    QCOMPARE(qsizetype(m_windows->All().size()), order.size());
}

void TestLogicChain::buttonShowsNext_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : QuestionWindows())
        QTest::addRow("%s to %s", qPrintable(window), qPrintable(NextWindow(window))) << window;
}

// A question window's button shows the next window in front and leaves its
// own window open.
void TestLogicChain::buttonShowsNext()
{
    QFETCH(QString, window);
    TForm *form = m_windows->Form(window);
    TForm *next = m_windows->Form(NextWindow(window));
    QVERIFY(ShowActive(form));
    QVERIFY(!next->isVisible());

    QTest::mouseClick(ButtonOf(form), Qt::LeftButton);
    QVERIFY(next->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(next));
    QVERIFY(form->isVisible());
    QCOMPARE(VisibleWindows(*m_windows).size(), 2);
    // The window's own questions were checked, nothing else.
    QCOMPARE(logic::CurrentScore.ResultLines(), LabelsOf(window));
}

// Pressing the button again with the successor open checks again and brings
// that same window forward; no second copy appears.
void TestLogicChain::pressAgainBringsSuccessorForward()
{
    QVERIFY(ShowActive(Form1));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(logic::CurrentScore.CorrectCount(), 0);

    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    ClickItem(Form1->RadioGroup1, RightAnswers()[Slot("A1")].toInt());
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(logic::CurrentScore.CorrectCount(), 1);
    QCOMPARE(logic::CurrentScore.ResultLines(), LabelsAt({Slot("A2"), Slot("A3")}));

    const auto topLevels = QApplication::topLevelWidgets();
    QCOMPARE(
        std::ranges::count_if(topLevels, [](QWidget *w) { return qobject_cast<TForm2 *>(w) != nullptr; }), 1);
}

void TestLogicChain::firstFocus_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // A radio group with nothing selected is passed over: the first answer
    // field, else the button.
    for (const QString &window : QuestionWindows()) {
        QStringList cycle = AnswerCycle(window);
        cycle.removeIf([](const QString &name) { return name.startsWith(u"RadioGroup"_s); });
        QTest::addRow("%s", qPrintable(window)) << window << cycle.first();
    }
    QTest::newRow("Form11") << u"Form11"_s << u"ListBox2"_s;
}

void TestLogicChain::firstFocus()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    TForm *form = m_windows->Form(window);
    QVERIFY(ShowActive(form));
    QTRY_COMPARE(ControlName(QApplication::focusWidget()), control);
    QCOMPARE(QApplication::focusWidget()->window(), form);
}

void TestLogicChain::keyPressesButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::Key>("key");
    for (const QString &window : QuestionWindows())
        if (std::ranges::none_of(SlotsOf(window), IsTyped))
            QTest::addRow("%s Return", qPrintable(window)) << window << Qt::Key_Return;
    QTest::newRow("Form1 keypad Enter") << u"Form1"_s << Qt::Key_Enter;
    QTest::newRow("Form4 Space") << u"Form4"_s << Qt::Key_Space;
    QTest::newRow("Form7 Space") << u"Form7"_s << Qt::Key_Space;
}

// Right after a radio-group window is shown, the focus is on its button, so
// Enter (or Space) moves on with nothing selected: all its questions wrong.
void TestLogicChain::keyPressesButton()
{
    QFETCH(QString, window);
    QFETCH(Qt::Key, key);
    TForm *form = m_windows->Form(window);
    TForm *next = m_windows->Form(NextWindow(window));
    QVERIFY(ShowActive(form));
    QTRY_COMPARE(QApplication::focusWidget(), ButtonOf(form));

    QTest::keyClick(QApplication::focusWidget(), key);
    QVERIFY(next->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(next));
    QCOMPARE(logic::CurrentScore.CorrectCount(), 0);
    QCOMPARE(logic::CurrentScore.ResultLines(), LabelsOf(window));
}

void TestLogicChain::enterInEditField_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : QuestionWindows())
        if (std::ranges::any_of(SlotsOf(window), IsTyped))
            QTest::addRow("%s", qPrintable(window)) << window;
}

// No button is a window's default button: Enter in an edit field does not
// move on and checks nothing.
void TestLogicChain::enterInEditField()
{
    QFETCH(QString, window);
    TForm *form = m_windows->Form(window);
    QVERIFY(ShowActive(form));
    auto *edit = Find<TEdit>(form, u"Edit1"_s);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    TypeText(edit, RightAnswers()[SlotsOf(window).first()].toString());
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!m_windows->Form(NextWindow(window))->isVisible());
    QCOMPARE(logic::CurrentScore.ResultLines(), LabelsAt({}));
    QCOMPARE(logic::CurrentScore.CorrectCount(), 0);
}

void TestLogicChain::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    // The item to select in RadioGroup1, RadioGroup2, ... (-1: none).
    QTest::addColumn<QList<int>>("selections");
    // The controls Tab visits, from the first; after the last it wraps.
    QTest::addColumn<QStringList>("cycle");

    // Form1 alone reaches its button before its last question.
    const QStringList form1{u"RadioGroup1"_s, u"RadioGroup2"_s, u"Button1"_s, u"RadioGroup3"_s};
    QTest::newRow("Form1 first items") << u"Form1"_s << QList<int>{0, 0, 0} << form1;
    QTest::newRow("Form1 last items") << u"Form1"_s << QList<int>{3, 3, 3} << form1;
    QTest::newRow("Form1 mixed items") << u"Form1"_s << QList<int>{2, 1, 3} << form1;
    // A group with nothing selected is a stop as well, so that the keyboard
    // alone can answer it.
    QTest::newRow("Form1 only RadioGroup3 selected") << u"Form1"_s << QList<int>{-1, -1, 1} << form1;
    QTest::newRow("Form1 RadioGroup2 unselected") << u"Form1"_s << QList<int>{1, -1, 0} << form1;

    // The others: their questions in order, then the button.
    for (const QString &window : QuestionWindows()) {
        if (window == u"Form1"_s)
            continue;
        QList<int> selections;
        for (int slot : SlotsOf(window))
            if (!IsTyped(slot))
                selections << (slot + 1) % 4;
        QTest::addRow("%s", qPrintable(window)) << window << selections << AnswerCycle(window);
    }
    QTest::newRow("Form11") << u"Form11"_s << QList<int>{} << QStringList{u"ListBox2"_s, u"Button1"_s};
}

// Tab reaches a radio group through its selected item, or its first item
// while nothing is selected, and goes round the window's controls in their
// tab order; Shift+Tab goes back.
void TestLogicChain::tabOrder()
{
    QFETCH(QString, window);
    QFETCH(QList<int>, selections);
    QFETCH(QStringList, cycle);
    TForm *form = m_windows->Form(window);
    QVERIFY(ShowActive(form));

    for (int i = 0; i < selections.size(); ++i) {
        if (selections[i] < 0)
            continue;
        auto *group = Find<TRadioGroup>(form, u"RadioGroup%1"_s.arg(i + 1));
        ClickItem(group, selections[i]);
        QCOMPARE(group->ItemIndex(), selections[i]);
    }

    // The widget that holds the focus for each control of the cycle: a
    // group's selected item, or its first while nothing is selected.
    QList<QWidget *> stops;
    for (const QString &name : cycle) {
        if (auto *group = Find<TRadioGroup>(form, name))
            stops << group->Button(std::max(0, selections.at(name.back().digitValue() - 1)));
        else
            stops << Find<QWidget>(form, name);
        QVERIFY(stops.last());
    }

    stops.first()->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), stops.first());
    for (qsizetype i = 1; i <= stops.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(ControlName(QApplication::focusWidget()), cycle[i % cycle.size()]);
        QCOMPARE(QApplication::focusWidget(), stops[i % stops.size()]);
    }
    for (qsizetype i = stops.size() - 1; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(ControlName(QApplication::focusWidget()), cycle[i]);
    }
    // Moving the focus selects nothing and changes no selection.
    for (int i = 0; i < selections.size(); ++i)
        QCOMPARE(Find<TRadioGroup>(form, u"RadioGroup%1"_s.arg(i + 1))->ItemIndex(), selections[i]);
}

void TestLogicChain::closedWindowKeepsAnswers_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QVariantList>("answers");
    const QVariantList right = RightAnswers();
    QTest::newRow("Form2, right") << u"Form2"_s << right;
    QTest::newRow("Form3, one wrong") << u"Form3"_s << With(right, "A7", 3);
    QTest::newRow("Form5, one unanswered") << u"Form5"_s << With(right, "A13", -1);
    QTest::newRow("Form8, right") << u"Form8"_s << right;
    QTest::newRow("Form8, spaces kept")
        << u"Form8"_s << With(With(right, "B1", u" 0011"_s), "B3", u"Андрей "_s);
    QTest::newRow("Form9, look-alikes kept") << u"Form9"_s << With(right, "B5", u"D\u0421\u0412\u0410"_s);
    QTest::newRow("Form10, right") << u"Form10"_s << right;
}

// A window closed with its close box is only hidden; the previous window's
// button shows it again with its answers as the pupil left them, and its
// own button then checks those answers.
void TestLogicChain::closedWindowKeepsAnswers()
{
    QFETCH(QString, window);
    QFETCH(QVariantList, answers);
    TForm *previous = m_windows->Form(PreviousWindow(window));
    TForm *form = m_windows->Form(window);

    QVERIFY(ShowActive(previous));
    QTest::mouseClick(ButtonOf(previous), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(form));
    Answer(form, answers);
    QCOMPARE(Held(form), Expected(answers, window));

    form->close();
    QVERIFY(!form->isVisible());
    QVERIFY(previous->isVisible());

    QTest::mouseClick(ButtonOf(previous), Qt::LeftButton);
    QVERIFY(form->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(Held(form), Expected(answers, window));

    QTest::mouseClick(ButtonOf(form), Qt::LeftButton);
    const QVariantList right = RightAnswers();
    const QStringList lines = logic::CurrentScore.ResultLines();
    int rightCount = 0;
    for (int slot : SlotsOf(window)) {
        const bool isRight = answers[slot] == right[slot];
        rightCount += isRight ? 1 : 0;
        QCOMPARE(lines[slot], isRight ? QString() : LabelOf(slot));
    }
    // The previous window, unanswered, was checked too: all wrong.
    QCOMPARE(logic::CurrentScore.CorrectCount(), rightCount);
}

void TestLogicChain::wholeTest_data()
{
    QTest::addColumn<QVariantList>("answers");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("lines");

    const QVariantList right = RightAnswers();
    QTest::newRow("all right") << right << u"23"_s << LabelsAt({});
    QTest::newRow("nothing answered") << NoAnswers() << u"0"_s << AllLabels();
    QTest::newRow("B1 another true assignment") << With(right, "B1", u"1101"_s) << u"23"_s << LabelsAt({});
    QTest::newRow("A2, B1 and B5 wrong")
        << With(With(With(right, "A2", 1), "B1", u"0011 "_s), "B5", u"D\u0421\u0412\u0410"_s) << u"20"_s
        << LabelsAt({Slot("A2"), Slot("B1"), Slot("B5")});
    QTest::newRow("lower case names") << With(With(right, "B2", u"алекс"_s), "B6", u"антон"_s) << u"21"_s
                                      << LabelsAt({Slot("B2"), Slot("B6")});
    QTest::newRow("first window unanswered") << With(With(With(right, "A1", -1), "A2", -1), "A3", -1)
                                             << u"20"_s << LabelsAt({Slot("A1"), Slot("A2"), Slot("A3")});
}

// The whole test through real clicks and typing, window after window; the
// result shows the count and exactly 23 lines, however often it is pressed.
void TestLogicChain::wholeTest()
{
    QFETCH(QVariantList, answers);
    QFETCH(QString, count);
    QFETCH(QStringList, lines);

    QVERIFY(ShowActive(Form1));
    for (const QString &window : QuestionWindows()) {
        TForm *form = m_windows->Form(window);
        Answer(form, answers);
        QTest::mouseClick(ButtonOf(form), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(m_windows->Form(NextWindow(window))));
    }
    QCOMPARE(VisibleWindows(*m_windows).size(), qsizetype(m_windows->All().size()));

    QCOMPARE(Form11->Label1->Caption(), u"Верные ответы:"_s);
    QCOMPARE(Form11->ListBox2->Items().Count(), 0);
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(Form11->Button1, Qt::LeftButton);
        QCOMPARE(Form11->Label1->Caption(), count);
        QCOMPARE(Form11->ListBox2->Items().ToList(), lines);
    }
}

// A wrong answer corrected on its still-open window and checked again by its
// button: the next result counts it once and no longer lists it.
void TestLogicChain::correctionAfterResult()
{
    const QVariantList answers = With(RightAnswers(), "B2", u"алекс"_s);
    QVERIFY(ShowActive(Form1));
    for (const QString &window : QuestionWindows()) {
        Answer(m_windows->Form(window), answers);
        QTest::mouseClick(ButtonOf(m_windows->Form(window)), Qt::LeftButton);
    }
    QVERIFY(QTest::qWaitForWindowActive(Form11));
    QTest::mouseClick(Form11->Button1, Qt::LeftButton);
    QCOMPARE(Form11->Label1->Caption(), u"22"_s);
    QCOMPARE(Form11->ListBox2->Items().ToList(), LabelsAt({Slot("B2")}));

    Form8->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form8));
    ReplaceText(Form8->Edit2, u"Алекс"_s);
    QCOMPARE(Form8->Edit2->Text(), u"Алекс"_s);
    QTest::mouseClick(Form8->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form9));

    // The result window only shows; it changes when its button is pressed.
    QCOMPARE(Form11->Label1->Caption(), u"22"_s);
    QTest::mouseClick(Form11->Button1, Qt::LeftButton);
    QCOMPARE(Form11->Label1->Caption(), u"23"_s);
    QCOMPARE(Form11->ListBox2->Items().ToList(), LabelsAt({}));
}

PROGRAM_TEST_MAIN(TestLogicChain)
#include "tst_logictest_chain.moc"
