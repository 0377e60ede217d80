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
#include "answer_key.h"
#include "application.h"
#include "checks.h"
#include "forms.h"
#include "window_testing.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

namespace logictest {

inline constexpr int kWindowCount = 11;

// The eleven windows of a freshly started program, built by its own
// CreateForms, with no verdict recorded yet. Each test makes its own, so that
// no selection, focus or verdict of one test leaks into the next.
class Windows final : public ProgramWindows {
public:
    Windows() : ProgramWindows(CreateForms) { logic::CurrentScore = logic::Score{}; }
    ~Windows() { logic::CurrentScore = logic::Score{}; }

    // Window FormN for N = 1 ... 11.
    TForm *Form(int n) const { return Window(QStringLiteral("Form%1").arg(n)); }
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
