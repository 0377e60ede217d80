// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "Unit9.h"
#include "answers.h"
#include "application.h"
#include "checks.h"
#include "forms.h"
#include "stored_forms.h"
#include "window_testing.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

namespace logictest {

// The window after window in the pupil's order; empty after the last.
inline QString NextWindow(const QString &window)
{
    const QStringList &order = WindowOrder();
    const qsizetype at = order.indexOf(window);
    if (at < 0)
        qFatal("%s is no window of the test", qPrintable(window));
    return order.value(at + 1);
}

// The eleven windows of a freshly started program, built by its own
// CreateForms, with no verdict recorded yet. Each test makes its own, so that
// no selection, focus or verdict of one test leaks into the next.
class Windows final : public ProgramWindows {
public:
    Windows() : ProgramWindows(CreateForms) { logic::CurrentScore = logic::Score{}; }
    ~Windows() { logic::CurrentScore = logic::Score{}; }

    TForm *Form(const QString &name) const
    {
        TForm *form = Window(name);
        if (!form)
            qFatal("the program made no window %s", qPrintable(name));
        return form;
    }
};

// Clicks into an edit field, clears it and types text as a pupil would.
inline void ReplaceText(TEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, text);
}

} // namespace logictest
