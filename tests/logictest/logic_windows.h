// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "answers.h"
#include "application.h"
#include "checks.h"
#include "forms.h"
#include "layouts.h"
#include "window_testing.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

namespace logictest {

// The order in which the pupil meets the windows, the result window last.
// Written here once; the program keeps its own order in CreateForms and in
// each window's button, and the chain test holds the two against each other.
inline const char *const kPupilOrder[] = {"Form1", "Form2", "Form3", "Form4",  "Form5", "Form6",
                                          "Form7", "Form8", "Form9", "Form10", "Form11"};

// The window after window in the pupil's order; empty after the last.
inline QString NextWindow(const QString &window)
{
    const auto at =
        std::ranges::find_if(kPupilOrder, [&](const char *name) { return window == QLatin1String(name); });
    if (at == std::end(kPupilOrder))
        qFatal("%s is no window of the test", qPrintable(window));
    return std::next(at) == std::end(kPupilOrder) ? QString() : QString::fromLatin1(*std::next(at));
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
