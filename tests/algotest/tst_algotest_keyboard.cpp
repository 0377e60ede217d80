// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "algowindows.h"

#include <QTest>

using namespace algo;

// The keyboard on the test's windows: where the focus lands when a window is
// first shown, where Tab takes it, and what Enter does there.
class TstAlgotestKeyboard final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row, not just around each test function,
    // so a row never sees focus, selections or memo text left by the row before.
    void init();
    void cleanup();

    void focusOnFirstShowing_data();
    void focusOnFirstShowing();
    void enterOnFreshWindow_data();
    void enterOnFreshWindow();
    void tabWalk_data();
    void tabWalk();

private:
    // Owned for one row only: filled in init(), emptied in cleanup(). Window pointers taken from
    // it must not be kept beyond the row.
    std::unique_ptr<AlgoWindows> m_windows;
};

void TstAlgotestKeyboard::init()
{
    // A new set each time, because the tests are about the first showing, and a window already
    // shown could remember another focus.
    m_windows = std::make_unique<AlgoWindows>();
}

void TstAlgotestKeyboard::cleanup()
{
    m_windows.reset();
}

void TstAlgotestKeyboard::focusOnFirstShowing_data()
{
    QTest::addColumn<QString>("window");
    // The object the focus should rest on, given as the name ControlName() returns for the focus
    // widget.
    QTest::addColumn<QString>("focus");
    // A group with nothing selected is passed over.
    QTest::newRow("Form1") << "Form1"
                           << "Button1";
    QTest::newRow("Form2") << "Form2"
                           << "Button1";
    QTest::newRow("Form3") << "Form3"
                           << "Button1";
    QTest::newRow("Form4") << "Form4"
                           << "Memo1";
    QTest::newRow("Form5") << "Form5"
                           << "Memo1";
    QTest::newRow("Form6") << "Form6"
                           << "Button1";
    QTest::newRow("Form7") << "Form7"
                           << "Memo1";
    QTest::newRow("Form10") << "Form10"
                            << "Memo1";
    QTest::newRow("Form11") << "Form11"
                            << "Memo1";
    QTest::newRow("Form12") << "Form12"
                            << "Button1";
    QTest::newRow("Form13") << "Form13"
                            << "Button1";
    QTest::newRow("Form8") << "Form8"
                           << "Button1";
}

void TstAlgotestKeyboard::focusOnFirstShowing()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    TForm *form = m_windows->Window(window);
    QVERIFY(form);

    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Activation and focus arrive through the event loop, so the name is polled for rather than
    // read once.
    QTRY_COMPARE(ControlName(QApplication::focusWidget()), focus);
    // The name alone is not enough: Button1 and Memo1 occur in several windows, so the focus must
    // also belong to this one.
    QCOMPARE(QApplication::focusWidget()->window(), form);
}

void TstAlgotestKeyboard::enterOnFreshWindow_data()
{
    QTest::addColumn<QString>("window");
    // The window that follows in WindowOrder(), or an empty string for the last one.
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("pressesButton");

    const QStringList &order = WindowOrder();
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QString &name = order[i];
        // The same five windows that focusOnFirstShowing_data() expects to open on Memo1. Having a
        // Memo1 does not decide it: Form13 has one too, but starts on Button1. A change in one
        // table has to be made in the other.
        const bool onMemo =
            name == "Form4" || name == "Form5" || name == "Form7" || name == "Form10" || name == "Form11";
        const QString next = i + 1 < order.size() ? order[i + 1] : QString();
        QTest::addRow("%s (%s)", qPrintable(name), onMemo ? "new line in Memo1" : "presses Button1")
            << name << next << !onMemo;
    }
}

void TstAlgotestKeyboard::enterOnFreshWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, next);
    QFETCH(bool, pressesButton);
    TForm *form = m_windows->Window(window);
    // Null only for the last window, which the button branch below handles separately. The memo
    // branch uses the pointer unchecked, so a window that opens on its memo must not come last in
    // WindowOrder().
    TForm *following = next.isEmpty() ? nullptr : m_windows->Window(next);

    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == form);
    QWidget *focus = QApplication::focusWidget();
    auto *memo = Find<TMemo>(form, QStringLiteral("Memo1"));
    // Taken before the key press, so that the line breaks can be compared afterwards. Windows
    // without a Memo1 leave it empty.
    const QString memoText = memo ? memo->Text() : QString();

    QTest::keyClick(focus, Qt::Key_Return);

    if (pressesButton) {
        if (following) {
            // Enter on the focused button has to bring up the next window, and waiting for it to
            // become active is the proof.
            QVERIFY(QTest::qWaitForWindowActive(following));
        } else {
            // The result window's own button: nothing was answered.
            QCOMPARE(Form8->Label1->Caption(), QStringLiteral("0"));
            QCOMPARE(Form8->ListBox1->Items().ToList(), QStringList(14, QStringLiteral("0")));
        }
    } else {
        // The pointer was read before the key press, so this confirms that Enter really went to
        // Memo1 and not to another control.
        QCOMPARE(focus, memo);
        // Exactly one line break more than before: a text with 3 breaks must now have 4.
        QCOMPARE(memo->Text().count(u'\n'), memoText.count(u'\n') + 1);
        QVERIFY(!following->isVisible());
    }
    // Enter selects nothing.
    for (TRadioGroup *group : form->findChildren<TRadioGroup *>())
        QCOMPARE(group->ItemIndex(), -1);
}

void TstAlgotestKeyboard::tabWalk_data()
{
    QTest::addColumn<QString>("window");
    // An item clicked after the window is shown: group name, item; no name
    // for none.
    QTest::addColumn<QString>("answeredGroup");
    // Read only when a group is named; the -1 in the unanswered rows is just a filler.
    QTest::addColumn<int>("answeredItem");
    // The focus to start from (on first showing, or after the click), then
    // after each Tab.
    QTest::addColumn<QStringList>("walk");

    // Every walk ends on the control it began with, so each row also checks that Tab wraps round.
    // A walk of n names means n - 1 Tabs: here three names, two Tabs.
    QTest::newRow("Form1 unanswered")
        << "Form1" << QString() << -1 << QStringList{"Button1", "RadioGroup1", "Button1"};
    QTest::newRow("Form3 unanswered")
        << "Form3" << QString() << -1
        << QStringList{"Button1", "RadioGroup1", "RadioGroup2", "RadioGroup3", "Button1"};
    QTest::newRow("Form4 listings in order")
        << "Form4" << QString() << -1
        << QStringList{"Memo1", "Memo2", "Memo3", "Memo4", "Button1", "RadioGroup1", "Memo1"};
    QTest::newRow("Form5") << "Form5" << QString() << -1
                           << QStringList{"Memo1", "RadioGroup1", "Button1", "Memo1"};
    QTest::newRow("Form7") << "Form7" << QString() << -1
                           << QStringList{"Memo1", "Memo2", "RadioGroup1", "RadioGroup2", "Button1", "Memo1"};
    QTest::newRow("Form10") << "Form10" << QString() << -1
                            << QStringList{"Memo1", "RadioGroup1", "Button1", "Memo1"};
    QTest::newRow("Form13 listing last")
        << "Form13" << QString() << -1 << QStringList{"Button1", "Memo1", "RadioGroup1", "Button1"};
    QTest::newRow("Form8") << "Form8" << QString() << -1 << QStringList{"Button1", "ListBox1", "Button1"};
    // Tab stops at every group: an answered one on its selected item, an
    // unanswered one on its first item.
    QTest::newRow("Form1 answered") << "Form1"
                                    << "RadioGroup1" << 2
                                    << QStringList{"RadioGroup1", "Button1", "RadioGroup1"};
    // The answered rows go round the same ring as the unanswered ones, entered at the clicked
    // group. For Form3 the ring Button1, RadioGroup1, RadioGroup2, RadioGroup3 is entered at
    // RadioGroup2.
    QTest::newRow("Form3 middle group answered")
        << "Form3"
        << "RadioGroup2" << 0
        << QStringList{"RadioGroup2", "RadioGroup3", "Button1", "RadioGroup1", "RadioGroup2"};
    QTest::newRow("Form4 answered") << "Form4"
                                    << "RadioGroup1" << 3
                                    << QStringList{"RadioGroup1", "Memo1",   "Memo2",      "Memo3",
                                                   "Memo4",       "Button1", "RadioGroup1"};
    QTest::newRow("Form7 upper group answered")
        << "Form7"
        << "RadioGroup2" << 1
        << QStringList{"RadioGroup2", "Button1", "Memo1", "Memo2", "RadioGroup1", "RadioGroup2"};
    QTest::newRow("Form7 lower group answered")
        << "Form7"
        << "RadioGroup1" << 3
        << QStringList{"RadioGroup1", "RadioGroup2", "Button1", "Memo1", "Memo2", "RadioGroup1"};
    QTest::newRow("Form13 answered") << "Form13"
                                     << "RadioGroup1" << 0
                                     << QStringList{"RadioGroup1", "Button1", "Memo1", "RadioGroup1"};
}

void TstAlgotestKeyboard::tabWalk()
{
    QFETCH(QString, window);
    QFETCH(QString, answeredGroup);
    QFETCH(int, answeredItem);
    QFETCH(QStringList, walk);
    TForm *form = m_windows->Window(window);

    form->Show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // The focus must have settled in this window before a click or a Tab is sent, or the walk
    // would start from the wrong place.
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == form);
    if (!answeredGroup.isEmpty()) {
        ClickItem(Find<TRadioGroup>(form, answeredGroup), answeredItem);
        // A failed check inside a helper returns only from the helper, so the failure has to be
        // looked for here to stop the row.
        if (QTest::currentTestFailed())
            return;
    }
    // Needs at least one name in the walk, since first() may not be called on an empty list.
    QCOMPARE(ControlName(QApplication::focusWidget()), walk.first());
    for (qsizetype i = 1; i < walk.size(); ++i) {
        // The focus widget is asked for anew at each step, because the previous Tab has moved it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(ControlName(QApplication::focusWidget()), walk[i]);
        QCOMPARE(QApplication::focusWidget()->window(), form);
    }
}

// The class with Q_OBJECT is declared in a .cpp file, so moc's output has to be included after it;
// without that the meta-object code would be undefined at link time.
PROGRAM_TEST_MAIN(TstAlgotestKeyboard)
#include "tst_algotest_keyboard.moc"
