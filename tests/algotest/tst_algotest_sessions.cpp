// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "algowindows.h"
#include "random_session.h"
#include "scoring.h"

using namespace algo;

#include <QTest>

// Thousands of random actions on the real windows, checked against a model
// of the result written here from the rules alone: every press of
// "Результат" shows, for the selections on screen at that moment, the
// number of right answers and per question 0, or its number when the
// selection is one of the other items.
class TstAlgotestSessions final : public QObject {
    Q_OBJECT

private slots:
    void randomSessions_data();
    void randomSessions();
    void memoryStaysFlat();
};

namespace {

constexpr int kSteps = 1500;

ExpectedResult Model()
{
    int right = 0;
    QStringList lines(kQuestionCount);
    for (std::size_t slot = 0; slot < QuestionTable.size(); ++slot) {
        const Question &question = QuestionTable[slot];
        const TForm *window = Application->FindForm(QString::fromLatin1(question.window));
        const int selected = Find<TRadioGroup>(window, QString::fromLatin1(question.radioGroup))->ItemIndex();
        const bool isRight = selected == question.correctItem;
        right += isRight ? 1 : 0;
        const int number = ShownNumber(static_cast<int>(slot));
        lines[number - 1] = QString::number(selected < 0 || isRight ? 0 : number);
    }
    return {QString::number(right), lines};
}

} // namespace

void TstAlgotestSessions::randomSessions_data()
{
    AddSeedRows();
}

void TstAlgotestSessions::randomSessions()
{
    QFETCH(quint32, seed);
    AlgoWindows windows;
    Form1->Show();
    RunCheckedSession(seed, kSteps, Form8->Button1, Form8->Label1, Form8->ListBox1, Model);
}

// Pressing every window's button over and over keeps the result list at one
// line per question and the process at the memory it settled at.
void TstAlgotestSessions::memoryStaysFlat()
{
    AlgoWindows windows;
    ClickItem(Form3->RadioGroup2, 1);
    const auto resident = PressEveryButton(windows.All(), 10000);
    QCOMPARE(Form8->ListBox1->Items().Count(), kQuestionCount);
    QCOMPARE(Form8->Label1->Caption(), Model().count);
    ExpectFlatResidentMemory(resident);
}

PROGRAM_TEST_MAIN(TstAlgotestSessions)

#include "tst_algotest_sessions.moc"
