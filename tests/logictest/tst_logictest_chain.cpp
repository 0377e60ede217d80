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
void Answer(const TForm *form, int window, const QVariantList &answers)
{
    for (std::size_t slot = 0; slot < kKey.size(); ++slot) {
        const KeyRow &key = kKey[slot];
        if (key.window != window)
            continue;
        const QVariant &answer = answers[static_cast<qsizetype>(slot)];
        const QString control = QString::fromLatin1(key.control);
        if (key.text) {
            if (!answer.toString().isEmpty())
                ReplaceText(Find<TEdit>(form, control), answer.toString());
        } else if (answer.toInt() >= 0) {
            ClickItem(Find<TRadioGroup>(form, control), answer.toInt());
        }
    }
}

// The window's answers as its controls hold them, in slot order.
QVariantList Held(const TForm *form, int window)
{
    QVariantList held;
    for (const KeyRow &key : kKey) {
        if (key.window != window)
            continue;
        const QString control = QString::fromLatin1(key.control);
        if (key.text)
            held << Find<TEdit>(form, control)->Text();
        else
            held << Find<TRadioGroup>(form, control)->ItemIndex();
    }
    return held;
}

QVariantList Expected(const QVariantList &answers, int window)
{
    QVariantList expected;
    for (std::size_t slot = 0; slot < kKey.size(); ++slot)
        if (kKey[slot].window == window)
            expected << answers[static_cast<qsizetype>(slot)];
    return expected;
}

QList<int> SlotsOf(int window)
{
    QList<int> which;
    for (std::size_t slot = 0; slot < kKey.size(); ++slot)
        if (kKey[slot].window == window)
            which << static_cast<int>(slot);
    return which;
}

QStringList LabelsOf(int window)
{
    QStringList lines(static_cast<qsizetype>(kKey.size()));
    for (int slot : SlotsOf(window))
        lines[slot] = QString::fromLatin1(kKey[static_cast<std::size_t>(slot)].label);
    return lines;
}

} // namespace

class TestLogicChain final : public QObject {
    Q_OBJECT
private slots:

    void init() { m_windows = std::make_unique<Windows>(); }
    void cleanup() { m_windows.reset(); }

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

void TestLogicChain::buttonShowsNext_data()
{
    QTest::addColumn<int>("window");
    for (int window = 1; window <= 10; ++window)
        QTest::addRow("Form%d to Form%d", window, window + 1) << window;
}

// A question window's button shows the next window in front and leaves its
// own window open.
void TestLogicChain::buttonShowsNext()
{
    QFETCH(int, window);
    TForm *form = m_windows->Form(window);
    TForm *next = m_windows->Form(window + 1);
    QVERIFY(ShowActive(form));
    QVERIFY(!next->isVisible());

    QTest::mouseClick(ButtonOf(form), Qt::LeftButton);
    QVERIFY(next->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(next));
    QVERIFY(form->isVisible());
    for (int other = 1; other <= kWindowCount; ++other)
        if (other != window && other != window + 1)
            QVERIFY2(!m_windows->Form(other)->isVisible(), qPrintable(u"Form%1"_s.arg(other)));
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
    ClickItem(Form1->RadioGroup1, 3);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(logic::CurrentScore.CorrectCount(), 1);
    QCOMPARE(logic::CurrentScore.ResultLines(), LabelsAt({1, 2}));

    const auto topLevels = QApplication::topLevelWidgets();
    QCOMPARE(
        std::ranges::count_if(topLevels, [](QWidget *w) { return qobject_cast<TForm2 *>(w) != nullptr; }), 1);
}

void TestLogicChain::firstFocus_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("control");
    // A radio group with nothing selected is passed over.
    for (int window = 1; window <= 7; ++window)
        QTest::addRow("Form%d", window) << window << u"Button1"_s;
    for (int window = 8; window <= 10; ++window)
        QTest::addRow("Form%d", window) << window << u"Edit1"_s;
    QTest::newRow("Form11") << 11 << u"ListBox2"_s;
}

void TestLogicChain::firstFocus()
{
    QFETCH(int, window);
    QFETCH(QString, control);
    TForm *form = m_windows->Form(window);
    QVERIFY(ShowActive(form));
    QTRY_COMPARE(ControlName(QApplication::focusWidget()), control);
    QCOMPARE(QApplication::focusWidget()->window(), form);
}

void TestLogicChain::keyPressesButton_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<Qt::Key>("key");
    for (int window = 1; window <= 7; ++window)
        QTest::addRow("Form%d Return", window) << window << Qt::Key_Return;
    QTest::newRow("Form1 keypad Enter") << 1 << Qt::Key_Enter;
    QTest::newRow("Form4 Space") << 4 << Qt::Key_Space;
    QTest::newRow("Form7 Space") << 7 << Qt::Key_Space;
}

// Right after a radio-group window is shown, the focus is on its button, so
// Enter (or Space) moves on with nothing selected: all its questions wrong.
void TestLogicChain::keyPressesButton()
{
    QFETCH(int, window);
    QFETCH(Qt::Key, key);
    TForm *form = m_windows->Form(window);
    TForm *next = m_windows->Form(window + 1);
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
    QTest::addColumn<int>("window");
    for (int window = 8; window <= 10; ++window)
        QTest::addRow("Form%d", window) << window;
}

// No button is a window's default button: Enter in an edit field does not
// move on and checks nothing.
void TestLogicChain::enterInEditField()
{
    QFETCH(int, window);
    TForm *form = m_windows->Form(window);
    QVERIFY(ShowActive(form));
    auto *edit = Find<TEdit>(form, u"Edit1"_s);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    TypeText(edit, QString::fromUtf16(kKey[static_cast<std::size_t>(SlotsOf(window).first())].text));
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(!m_windows->Form(window + 1)->isVisible());
    QCOMPARE(logic::CurrentScore.ResultLines(), LabelsAt({}));
    QCOMPARE(logic::CurrentScore.CorrectCount(), 0);
}

void TestLogicChain::tabOrder_data()
{
    QTest::addColumn<int>("window");
    // The item to select in RadioGroup1, RadioGroup2, ... (-1: none).
    QTest::addColumn<QList<int>>("selections");
    // The controls Tab visits, from the first; after the last it wraps.
    QTest::addColumn<QStringList>("cycle");

    const QStringList form1{u"RadioGroup1"_s, u"RadioGroup2"_s, u"Button1"_s, u"RadioGroup3"_s};
    QTest::newRow("Form1 first items") << 1 << QList<int>{0, 0, 0} << form1;
    QTest::newRow("Form1 last items") << 1 << QList<int>{3, 3, 3} << form1;
    QTest::newRow("Form1 mixed items") << 1 << QList<int>{2, 1, 3} << form1;
    QTest::newRow("Form1 only RadioGroup3 selected")
        << 1 << QList<int>{-1, -1, 1} << QStringList{u"Button1"_s, u"RadioGroup3"_s};
    QTest::newRow("Form1 RadioGroup2 unselected")
        << 1 << QList<int>{1, -1, 0} << QStringList{u"RadioGroup1"_s, u"Button1"_s, u"RadioGroup3"_s};

    const QStringList twoGroups{u"RadioGroup1"_s, u"RadioGroup2"_s, u"Button1"_s};
    const QStringList threeGroups{u"RadioGroup1"_s, u"RadioGroup2"_s, u"RadioGroup3"_s, u"Button1"_s};
    QTest::newRow("Form2") << 2 << QList<int>{1, 2} << twoGroups;
    QTest::newRow("Form3") << 3 << QList<int>{2, 1, 0} << threeGroups;
    QTest::newRow("Form4") << 4 << QList<int>{3, 1, 1} << threeGroups;
    QTest::newRow("Form5") << 5 << QList<int>{3, 1} << twoGroups;
    QTest::newRow("Form6") << 6 << QList<int>{1, 2} << twoGroups;
    QTest::newRow("Form7") << 7 << QList<int>{0, 3} << twoGroups;
    QTest::newRow("Form8") << 8 << QList<int>{}
                           << QStringList{u"Edit1"_s, u"Edit2"_s, u"Edit3"_s, u"Button1"_s};
    QTest::newRow("Form9") << 9 << QList<int>{} << QStringList{u"Edit1"_s, u"Edit2"_s, u"Button1"_s};
    QTest::newRow("Form10") << 10 << QList<int>{} << QStringList{u"Edit1"_s, u"Button1"_s};
    QTest::newRow("Form11") << 11 << QList<int>{} << QStringList{u"ListBox2"_s, u"Button1"_s};
}

// Tab reaches a radio group only through its selected item, and goes round
// the window's controls in their tab order; Shift+Tab goes back.
void TestLogicChain::tabOrder()
{
    QFETCH(int, window);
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

    // The widget that holds the focus for each control of the cycle.
    QList<QWidget *> stops;
    for (const QString &name : cycle) {
        if (auto *group = Find<TRadioGroup>(form, name))
            stops << group->Button(selections.at(name.back().digitValue() - 1));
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
    QTest::addColumn<int>("window");
    QTest::addColumn<QVariantList>("answers");
    const QVariantList right = RightAnswers();
    QTest::newRow("Form2, right") << 2 << right;
    QTest::newRow("Form3, one wrong") << 3 << With(right, "A7", 3);
    QTest::newRow("Form5, one unanswered") << 5 << With(right, "A13", -1);
    QTest::newRow("Form8, right") << 8 << right;
    QTest::newRow("Form8, spaces kept") << 8 << With(With(right, "B1", u" 0011"_s), "B3", u"Андрей "_s);
    QTest::newRow("Form9, look-alikes kept") << 9 << With(right, "B5", u"D\u0421\u0412\u0410"_s);
    QTest::newRow("Form10, right") << 10 << right;
}

// A window closed with its close box is only hidden; the previous window's
// button shows it again with its answers as the pupil left them, and its
// own button then checks those answers.
void TestLogicChain::closedWindowKeepsAnswers()
{
    QFETCH(int, window);
    QFETCH(QVariantList, answers);
    TForm *previous = m_windows->Form(window - 1);
    TForm *form = m_windows->Form(window);

    QVERIFY(ShowActive(previous));
    QTest::mouseClick(ButtonOf(previous), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowActive(form));
    Answer(form, window, answers);
    QCOMPARE(Held(form, window), Expected(answers, window));

    form->close();
    QVERIFY(!form->isVisible());
    QVERIFY(previous->isVisible());

    QTest::mouseClick(ButtonOf(previous), Qt::LeftButton);
    QVERIFY(form->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(Held(form, window), Expected(answers, window));

    QTest::mouseClick(ButtonOf(form), Qt::LeftButton);
    const QVariantList right = RightAnswers();
    const QStringList lines = logic::CurrentScore.ResultLines();
    int rightCount = 0;
    for (int slot : SlotsOf(window)) {
        const bool isRight = answers[slot] == right[slot];
        rightCount += isRight ? 1 : 0;
        QCOMPARE(lines[slot],
                 isRight ? QString() : QString::fromLatin1(kKey[static_cast<std::size_t>(slot)].label));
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
    QTest::newRow("first window unanswered")
        << With(With(With(right, "A1", -1), "A2", -1), "A3", -1) << u"20"_s << LabelsAt({0, 1, 2});
}

// The whole test through real clicks and typing, window after window; the
// result shows the count and exactly 23 lines, however often it is pressed.
void TestLogicChain::wholeTest()
{
    QFETCH(QVariantList, answers);
    QFETCH(QString, count);
    QFETCH(QStringList, lines);

    QVERIFY(ShowActive(Form1));
    for (int window = 1; window <= 10; ++window) {
        TForm *form = m_windows->Form(window);
        Answer(form, window, answers);
        QTest::mouseClick(ButtonOf(form), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowActive(m_windows->Form(window + 1)));
    }
    for (int window = 1; window <= kWindowCount; ++window)
        QVERIFY(m_windows->Form(window)->isVisible());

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
    for (int window = 1; window <= 10; ++window) {
        Answer(m_windows->Form(window), window, answers);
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
