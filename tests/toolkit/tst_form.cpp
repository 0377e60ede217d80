// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "sample_layout.h"

#include <QApplication>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

// Runs in a child process: a real application whose second window is open
// when the main window is closed, optionally after the second window was
// closed on its own first.
int RunChild(bool closeOtherFirst)
{
    TApplication app(1, nullptr);
    TSampleForm *main = nullptr;
    TOtherForm *other = nullptr;
    Application->Initialize();
    Application->CreateForm(main);
    Application->CreateForm(other);
    static bool mainClosed = false;
    QTimer::singleShot(0, main, [=] {
        other->Show();
        if (closeOtherFirst)
            other->close();
        // Should closing the other window end the program, this never runs.
        QTimer::singleShot(0, main, [=] {
            mainClosed = true;
            main->close();
        });
    });
    const int code = Application->Run();
    // Only the main window ends the loop, and it leaves the others as they are.
    const bool othersAsLeft = closeOtherFirst ? !other->isVisible() : other->isVisible();
    if (code != 0 || !mainClosed || !othersAsLeft)
        qWarning("code %d, main closed %d, others as left %d", code, mainClosed, othersAsLeft);
    return code == 0 && mainClosed && othersAsLeft ? 0 : 3;
}

// Runs in a child process: a window whose layout names another window's click
// handler, which the compiler cannot tell from the window's own.
int RunOtherWindowsHandler()
{
    TApplication app(1, nullptr);
    static const ControlLayout rows[] = {
        {.kind = ControlKind::Button,
         .name = "Button1",
         .width = 75,
         .height = 25,
         .tabOrder = 0,
         .caption = "далее",
         .onClick = OnClick<&TOtherForm::Button1Click>},
    };
    static const FormLayout layout{"Form7", "x", 100, 40, rows};
    TForm form(layout);
    form.BindHandlers();
    return 0;
}

} // namespace

class TestForm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TApplication::SetUpLook(); }

    void buildsControlsFromLayout();
    void windowedControlsLieAboveLabelsAndPictures();
    void firstActivationFocusesFirstTabStop();
    void tabFollowsStoredTabOrder_data();
    void tabFollowsStoredTabOrder();
    void keyboardAnswersUnselectedGroup();
    void enterAndSpacePressFocusedButton_data();
    void enterAndSpacePressFocusedButton();
    void closeBoxHidesAndKeepsState();
    void handlersBoundFromTheLayout();
    void otherWindowsHandlerStopsTheProgram();
    void showBringsBackTheSameWindow();
    void closingMainWindowEndsProgram_data();
    void closingMainWindowEndsProgram();
};

void TestForm::buildsControlsFromLayout()
{
    TSampleForm form;
    QCOMPARE(form.Caption(), QString::fromUtf8("Пример"));
    QCOMPARE(form.size(), QSize(400, 260));
    QCOMPARE(form.Memo1->geometry(), QRect(220, 80, 150, 60));
    QCOMPARE(form.Edit1->geometry(), QRect(220, 150, 121, 21));
    QCOMPARE(form.Button1->geometry(), QRect(220, 190, 75, 25));
    QCOMPARE(form.Button1->Caption(), QString::fromUtf8("далее"));
    QCOMPARE(form.Memo1->Text(), QStringLiteral("begin\n  x := 1;\nend."));
    QCOMPARE(form.RadioGroup1->title(), QString::fromUtf8("Выбор"));
    QVERIFY(!form.isVisible());
    // Children appear in stored order.
    QStringList names;
    for (QObject *child : form.children())
        if (child->isWidgetType())
            names << child->objectName();
    QCOMPARE(names, (QStringList{"Label1", "Label2", "Image1", "RadioGroup1", "Memo1", "Edit1", "ListBox1",
                                 "Button1"}));
}

void TestForm::windowedControlsLieAboveLabelsAndPictures()
{
    const ControlLayout rows[] = {
        {.kind = ControlKind::RadioGroup,
         .name = "RadioGroup1",
         .left = 0,
         .top = 0,
         .width = 200,
         .height = 71,
         .tabOrder = 0,
         .lines = sample::kItems},
        // Stored after the group, yet its top rows stay hidden under it.
        {.kind = ControlKind::Label,
         .name = "Label1",
         .left = 20,
         .top = 69,
         .width = 100,
         .height = 13,
         .caption = "ЛЛЛЛЛЛЛЛ"},
    };
    TForm form(FormLayout{"Form1", "x", 220, 100, rows});
    QWidget *group = form.Control<TRadioGroup>("RadioGroup1");
    QWidget *label = form.Control<TLabel>("Label1");
    QCOMPARE(form.childAt(30, 69), group);
    QCOMPARE(form.childAt(30, 75), label);
}

void TestForm::firstActivationFocusesFirstTabStop()
{
    // The memo is first in tab order although stored after the group.
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), form.Memo1);

    // A group without a selection is passed over even when first in order.
    const ControlLayout rows[] = {
        {.kind = ControlKind::RadioGroup,
         .name = "RadioGroup1",
         .left = 0,
         .top = 0,
         .width = 200,
         .height = 89,
         .tabOrder = 0,
         .lines = sample::kItems},
        {.kind = ControlKind::Button,
         .name = "Button1",
         .left = 8,
         .top = 100,
         .width = 75,
         .height = 25,
         .tabOrder = 1,
         .caption = "далее"},
    };
    TForm second(FormLayout{"Form2", "x", 220, 140, rows});
    second.Show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QTRY_COMPARE(QApplication::focusWidget(), second.Control<TButton>("Button1"));
}

void TestForm::tabFollowsStoredTabOrder_data()
{
    // The item of RadioGroup1 clicked first (-1: none), the key, and the
    // focus after each press from Memo1, as "Memo1", "Edit1" or "item N".
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QStringList>("walk");

    // Without a selection Tab enters the group on its first item and
    // Shift+Tab on its last; with one, on the selected item either way.
    QTest::newRow("Tab, nothing selected")
        << -1 << false << QStringList{"item 0", "Edit1", "ListBox1", "Button1", "Memo1", "item 0"};
    QTest::newRow("Shift+Tab, nothing selected")
        << -1 << true << QStringList{"Button1", "ListBox1", "Edit1", "item 3", "Memo1", "Button1"};
    QTest::newRow("Tab, item 2 selected")
        << 2 << false << QStringList{"item 2", "Edit1", "ListBox1", "Button1", "Memo1", "item 2"};
    QTest::newRow("Shift+Tab, item 1 selected")
        << 1 << true << QStringList{"Button1", "ListBox1", "Edit1", "item 1", "Memo1"};
}

void TestForm::tabFollowsStoredTabOrder()
{
    QFETCH(int, selected);
    QFETCH(bool, backward);
    QFETCH(QStringList, walk);
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), form.Memo1);
    if (selected >= 0) {
        QTest::mouseClick(form.RadioGroup1->Button(selected), Qt::LeftButton);
        form.Memo1->setFocus();
    }
    const auto focusName = [&form] {
        QWidget *focus = QApplication::focusWidget();
        const int item = form.RadioGroup1->Buttons().indexOf(focus);
        return item >= 0 ? QStringLiteral("item %1").arg(item) : focus ? focus->objectName() : QString();
    };
    for (const QString &expected : std::as_const(walk)) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        backward ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(focusName(), expected);
    }
    // Passing through selects nothing; Tab leaves the memo instead of
    // typing a tab into it.
    QCOMPARE(form.RadioGroup1->ItemIndex(), selected);
    QVERIFY(!form.Memo1->Text().contains(u'\t'));
}

void TestForm::keyboardAnswersUnselectedGroup()
{
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_COMPARE(QApplication::focusWidget(), form.Memo1);
    QTest::keyClick(form.Memo1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.RadioGroup1->Button(0));
    // The arrows move the focus while nothing is selected, Space selects the
    // focused item, and from then on the arrows move the selection with it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), form.RadioGroup1->Button(2));
    QCOMPARE(form.RadioGroup1->ItemIndex(), -1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(form.RadioGroup1->ItemIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), form.RadioGroup1->Button(1));
    QCOMPARE(form.RadioGroup1->ItemIndex(), 1);
    // The answered group is now entered on its selection from either side.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.Edit1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form.RadioGroup1->Button(1));
}

void TestForm::enterAndSpacePressFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestForm::enterAndSpacePressFocusedButton()
{
    QFETCH(int, key);
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSignalSpy clicks(form.Button1, &TButton::OnClick);
    form.Button1->setFocus();
    QTest::keyClick(form.Button1, Qt::Key(key));
    QCOMPARE(clicks.count(), 1);

    // In the memo, Enter makes a new line and presses nothing.
    form.Memo1->setFocus();
    QTest::keyClick(form.Memo1, Qt::Key_Return);
    QCOMPARE(clicks.count(), 1);
    if (key == Qt::Key_Return)
        QCOMPARE(form.Memo1->Text().count(u'\n'), 3);
}

void TestForm::closeBoxHidesAndKeepsState()
{
    TSampleForm form;
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.RadioGroup1->Button(2), Qt::LeftButton);
    form.Edit1->setFocus();
    // QTest::keyClicks only types Latin-1; send the Cyrillic as key texts.
    for (QChar c : QString::fromUtf8("Антон "))
        QTest::sendKeyEvent(QTest::Click, form.Edit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
    form.ListBox1->Items().Add(QStringLiteral("5"));
    const QPoint place = form.pos();

    form.close();
    QVERIFY(!form.isVisible());
    form.Show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.RadioGroup1->ItemIndex(), 2);
    QCOMPARE(form.Edit1->Text(), QString::fromUtf8("Антон "));
    QCOMPARE(form.ListBox1->Items().ToList(), QStringList{"5"});
    QCOMPARE(form.pos(), place);
}

void TestForm::showBringsBackTheSameWindow()
{
    TSampleForm first;
    TSampleForm second;
    first.Show();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    const int windows = QApplication::topLevelWidgets().size();
    second.Show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    first.Show();
    QVERIFY(QTest::qWaitForWindowActive(&first));
    first.Show();
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(first.isVisible() && second.isVisible());
}

void TestForm::closingMainWindowEndsProgram_data()
{
    QTest::addColumn<QString>("scenario");
    QTest::newRow("main closed while another is open") << "main";
    QTest::newRow("other closed first, program goes on") << "other-first";
}

void TestForm::closingMainWindowEndsProgram()
{
    QFETCH(QString, scenario);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), scenario});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
}

void TestForm::handlersBoundFromTheLayout()
{
    TOtherForm form;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(form.clicks, 0);
    form.BindHandlers();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QCOMPARE(form.clicks, 1);
    form.Button1->click();
    QCOMPARE(form.clicks, 2);
}

void TestForm::otherWindowsHandlerStopsTheProgram()
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--other-windows-handler")});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QByteArray said = child.readAllStandardError();
    QVERIFY2(said.contains("Form7") && said.contains("TOtherForm") && said.contains("Button1"), said);
}

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--other-windows-handler") == 0)
        return RunOtherWindowsHandler();
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return RunChild(std::strcmp(argv[2], "other-first") == 0);
    QApplication app(argc, argv);
    TestForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_form.moc"
