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
#include "forms.h"
#include "window_testing.h"

#include <QApplication>
#include <QTest>

// The twelve windows of the test, built by the program's own CreateForms.
class AlgoWindows final : public ProgramWindows {
public:
    AlgoWindows() : ProgramWindows(CreateForms) {}
};

// The pupil's order through the question windows, then the result window.
inline const QStringList kChain = {"Form1", "Form2",  "Form3",  "Form4",  "Form5",  "Form6",
                                   "Form7", "Form10", "Form11", "Form12", "Form13", "Form8"};

// Result lines as the result window writes them, one entry per slot.
inline QStringList Lines(std::initializer_list<int> entries)
{
    QStringList lines;
    for (const int entry : entries)
        lines << QString::number(entry);
    return lines;
}

inline void ClickButton1(TForm *form)
{
    QVERIFY(form);
    auto *button = Find<TButton>(form, QStringLiteral("Button1"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

#define ALGOTEST_MAIN(TestClass) PROGRAM_TEST_MAIN(TestClass)
