// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "application.h"
#include "controls.h"
#include "form.h"

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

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
