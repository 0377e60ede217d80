#pragma once

#include "Unit1.h"
#include "Unit10.h"
#include "Unit11.h"
#include "Unit12.h"
#include "Unit13.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "Unit8.h"
#include "application.h"
#include "window_testing.h"

#include <QApplication>
#include <QTest>

// The twelve windows of the test, built as the program builds them and in
// the same order, with the window variables pointing at them so that the
// button handlers find each other. A test that wants windows nobody has
// touched yet makes a new set; the variables are cleared when it goes.
class AlgoWindows final : public TestWindows {
public:
    AlgoWindows()
    {
        Create(Form1);
        Create(Form2);
        Create(Form3);
        Create(Form4);
        Create(Form5);
        Create(Form6);
        Create(Form7);
        Create(Form10);
        Create(Form11);
        Create(Form12);
        Create(Form13);
        Create(Form8);
    }

    // The window whose caption is name ("Form1" ... "Form13").
    TForm *Window(const QString &name) const { return ByCaption(name); }
};

// The pupil's order through the question windows, then the result window.
inline const QStringList kChain = {"Form1", "Form2",  "Form3",  "Form4",  "Form5",  "Form6",
                                   "Form7", "Form10", "Form11", "Form12", "Form13", "Form8"};

inline void ClickButton1(TForm *form)
{
    QVERIFY(form);
    auto *button = Find<TButton>(form, QStringLiteral("Button1"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Tests run on the program's own application object, so that font, style
// and the rule that closing a window only hides it are those of the program.
#define ALGOTEST_MAIN(TestClass)                                                                             \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        TApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
