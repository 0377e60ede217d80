// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "nameform.h"
#include "window_testing.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

// The window that asks the pupil's name, by keyboard alone as a pupil with a
// screen reader uses it: the fields named by their labels, Tab from name to
// class to the button, an empty name refused on the window and aloud.
class TstNameForm final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstFocusAndTabOrder();
    void fieldsAreNamedByTheirLabels();
    void beginsByKeyboard_data();
    void beginsByKeyboard();
    void emptyNameIsRefused_data();
    void emptyNameIsRefused();

private:
    std::unique_ptr<TNameForm> m_form;
    // How often the form has called OnBegin since init(); tests compare it with 0 or 1, so a start
    // that fires twice fails as surely as one that never fires.
    int m_begun = 0;
};

// Qt Test runs this before each test function and, for the data-driven ones, before each row, so
// every row gets a new form and a count of zero.
void TstNameForm::init()
{
    m_form = std::make_unique<TNameForm>();
    m_form->BindHandlers();
    m_begun = 0;
    m_form->OnBegin = [this] { ++m_begun; };
    m_form->Show();
    // Keyboard focus exists only in an active window; without this wait
    // QApplication::focusWidget() could still be null when a test sends it keys.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TstNameForm::cleanup()
{
    m_form.reset();
}

void TstNameForm::firstFocusAndTabOrder()
{
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Начало теста"));
    // Focus may arrive a little after activation, so the comparison is retried rather than made
    // once.
    QTRY_COMPARE(ControlName(QApplication::focusWidget()), QStringLiteral("Edit1"));
    QStringList visited;
    // Two Tabs reach the button; the third shows that the order wraps round to the first field.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << ControlName(QApplication::focusWidget());
    }
    QCOMPARE(visited, (QStringList{"Edit2", "Button1", "Edit1"}));
}

void TstNameForm::fieldsAreNamedByTheirLabels()
{
    // The name is read through the accessibility interface, as a screen reader would get it, not
    // from the label's caption.
    for (const auto &[edit, label] : {std::pair{m_form->Edit1, QStringLiteral("Фамилия и имя")},
                                      std::pair{m_form->Edit2, QStringLiteral("Класс")}}) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), label);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(m_form->Button1)->text(QAccessible::Name),
             QStringLiteral("Начать"));
}

void TstNameForm::beginsByKeyboard_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("pupilClass");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keptName");
    // The typed name has two spaces inside and one at the end; the kept one has a single space
    // inside and none at the end.
    QTest::newRow("Enter on the button") << "Иванова  Мария "
                                         << "9Б" << int(Qt::Key_Return) << "Иванова Мария";
    // An empty class does not stop the pupil from beginning; only the name is required.
    QTest::newRow("Space on the button, no class") << "Petrov Ivan"
                                                   << "" << int(Qt::Key_Space) << "Petrov Ivan";
}

void TstNameForm::beginsByKeyboard()
{
    QFETCH(QString, name);
    QFETCH(QString, pupilClass);
    QFETCH(int, key);
    QFETCH(QString, keptName);
    QTRY_COMPARE(ControlName(QApplication::focusWidget()), QStringLiteral("Edit1"));
    TypeText(QApplication::focusWidget(), name);
    // Keys go to whichever widget has the focus, so a wrong tab order would put the class in the
    // wrong place and fail the checks below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TypeText(QApplication::focusWidget(), pupilClass);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(ControlName(QApplication::focusWidget()), QStringLiteral("Button1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QCOMPARE(m_begun, 1);
    QCOMPARE(m_form->PupilName(), keptName);
    QCOMPARE(m_form->PupilClass(), pupilClass);
    QCOMPARE(m_form->Label3->Caption(), QString());
}

void TstNameForm::emptyNameIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("nothing typed") << "";
    // Not empty as typed, yet refused just as an empty name is.
    QTest::newRow("spaces only") << "   ";
}

void TstNameForm::emptyNameIsRefused()
{
    QFETCH(QString, name);
    TypeText(m_form->Edit1, name);
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_begun, 0);
    QCOMPARE(m_form->Label3->Caption(), QStringLiteral("Введите фамилию и имя."));
    QVERIFY(m_form->Label3->isVisible());
    // The refusal is also the button's accessible description, which lets a screen reader speak
    // it.
    QCOMPARE(m_form->Button1->accessibleDescription(), QStringLiteral("Введите фамилию и имя."));
    // The click was on the button, so focus here means the refusal sent the pupil back to the name
    // field.
    QTRY_COMPARE(ControlName(QApplication::focusWidget()), QStringLiteral("Edit1"));
    // Given a name now, the pupil begins and the message goes.
    TypeText(m_form->Edit1, QStringLiteral("Сидоров Пётр"));
    QTest::mouseClick(m_form->Button1, Qt::LeftButton);
    QCOMPARE(m_begun, 1);
    QCOMPARE(m_form->Label3->Caption(), QString());
}

PROGRAM_TEST_MAIN(TstNameForm)
#include "tst_nameform.moc"
