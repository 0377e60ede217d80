// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "application.h"
#include "button.h"
#include "form.h"
#include "radiogroup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>

#include <vector>

// The windows of a freshly started program, made by the program's own
// CreateForms on the one application object of the test, so that the main
// window, the handlers and the order are the program's. Each test that wants
// windows nobody has touched yet makes a new set; they go with it.
class ProgramWindows {
public:
    explicit ProgramWindows(void (*createForms)(TApplication &)) { createForms(*Application); }
    ~ProgramWindows() { Application->DestroyForms(); }
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    // In creation order.
    std::vector<TForm *> All() const
    {
        std::vector<TForm *> forms;
        for (const auto &form : Application->Forms())
            forms.push_back(form.get());
        return forms;
    }

    // The window of that object name ("Form3"), or nullptr.
    TForm *Window(const QString &name) const { return Application->FindForm(name); }
};

// Tests of a program's windows run on the program's own application object,
// so that font, style, the main window and the rule that closing a window
// only hides it are those of the program.
#define PROGRAM_TEST_MAIN(TestClass)                                                                         \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        TApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

// How far a one-line label's width, measured in our face, may lie from the
// width stored with its layout: the faces differ by up to 9 px on the widest
// lines of both programs.
inline constexpr int kLabelWidthTolerance = 10;

// The stored control a focused widget belongs to: a radio group for its
// items, the widget itself otherwise.
inline QString ControlName(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("<none>");
    if (qobject_cast<const QRadioButton *>(widget) && widget->parentWidget())
        return widget->parentWidget()->objectName();
    return widget->objectName();
}

template <class T> T *Find(const TForm *form, const QString &name)
{
    return form ? form->findChild<T *>(name, Qt::FindDirectChildrenOnly) : nullptr;
}

// Clicks the round mark of an item, where a click selects it whatever the
// length of the item's text.
inline void ClickItem(TRadioGroup *group, int index)
{
    QVERIFY(group);
    QRadioButton *button = group->Button(index);
    QVERIFY(button);
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect mark = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, mark.center());
    QCOMPARE(group->ItemIndex(), index);
}

// Types text key by key into the focused widget. QTest::keyClicks can only
// send Latin-1, so other letters go as key events carrying their text.
inline void TypeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClicks(widget, QString(ch));
        else
            QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(ch.toUpper().unicode()),
                                QString(ch), Qt::NoModifier);
    }
}

// What a pupil, a screen reader or a test can tell of a window that has just
// come up: its size, caption and name, every widget in it (kind, name,
// bounds, shown or not, text, names for a screen reader, focus policy), the
// tab order, where the focus is, and a digest of its pixels.
inline QStringList Observed(TForm *form)
{
    QStringList seen{QStringLiteral("%1 %2x%3 \"%4\" \"%5\"")
                         .arg(form->objectName())
                         .arg(form->width())
                         .arg(form->height())
                         .arg(form->windowTitle(), form->accessibleName())};
    for (const QWidget *widget : form->findChildren<QWidget *>()) {
        QString text = widget->property("text").toString();
        if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            text = group->title();
        else if (const auto *memo = qobject_cast<const QTextEdit *>(widget))
            text = memo->toPlainText();
        seen << QStringLiteral("%1 %2 %3,%4 %5x%6 shown=%7 focus=%8 \"%9\" \"%10\" \"%11\"")
                    .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                    .arg(widget->x())
                    .arg(widget->y())
                    .arg(widget->width())
                    .arg(widget->height())
                    .arg(widget->isVisibleTo(form))
                    .arg(static_cast<int>(widget->focusPolicy()))
                    .arg(text, widget->accessibleName(), widget->accessibleDescription());
    }
    QStringList order;
    for (const QWidget *widget : form->TabOrder())
        order << ControlName(widget);
    seen << QStringLiteral("tab order: ") + order.join(u' ');
    const QWidget *focus = form->focusWidget();
    const auto *item = qobject_cast<const QRadioButton *>(focus);
    const auto *group = item ? qobject_cast<const TRadioGroup *>(item->parentWidget()) : nullptr;
    seen << QStringLiteral("focus: ") + ControlName(focus) +
                (group ? QStringLiteral(" item %1").arg(group->Buttons().indexOf(item)) : QString());
    const QImage pixels = form->grab().toImage();
    seen << QStringLiteral("pixels: ") +
                QString::fromLatin1(
                    QCryptographicHash::hash(QByteArrayView(pixels.constBits(), pixels.sizeInBytes()),
                                             QCryptographicHash::Sha1)
                        .toHex());
    return seen;
}

// Makes the program's windows afresh with createForms, shows the main window
// as Run does and presses Button1 from window to window until a press opens
// none; returns what each window showed when it came up, the main window
// first. With allAtStart every window is built before the walk, as at start;
// otherwise each is built when its button first shows it.
inline QList<QStringList> WalkTheButtons(void (*createForms)(TApplication &), bool allAtStart)
{
    // A caret that blinks would make the pixels depend on the moment.
    QStyleHints *hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
    const auto restore = qScopeGuard([hints, flashTime] { hints->setCursorFlashTime(flashTime); });
    Application->DestroyForms();
    createForms(*Application);
    if (allAtStart)
        Application->Forms();
    QList<QStringList> seen;
    TForm *form = Application->MainForm();
    form->Show();
    if (!QTest::qWaitForWindowActive(form))
        return seen;
    QList<const QWidget *> met{form};
    seen << Observed(form);
    while (auto *button = Find<TButton>(form, QStringLiteral("Button1"))) {
        QTest::mouseClick(button, Qt::LeftButton);
        TForm *next = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *shown = qobject_cast<TForm *>(widget);
                shown && shown->isVisible() && !met.contains(shown))
                next = shown;
        if (!next || !QTest::qWaitForWindowActive(next))
            break;
        met << next;
        seen << Observed(next);
        form = next;
    }
    Application->DestroyForms();
    return seen;
}
