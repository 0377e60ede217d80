// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "algowindows.h"
#include "scoring.h"

#include <QTest>

using namespace algo;

// The tally over the program's own answer key, without any window: which
// selection counts as right, which as wrong, and what the result window is
// given to show. Whether the key itself is right is the key test's concern.
class TstAlgotestScoring final : public QObject {
    Q_OBJECT

private slots:
    void tally_data();
    void tally();
};

namespace {

const QStringList kNoErrors = Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
const QList<int> kNothing(kQuestionCount, -1);

Selections FromList(const QList<int> &list)
{
    Selections selections;
    selections.fill(-2);
    for (int i = 0; i < kQuestionCount && i < list.size(); ++i)
        selections[i] = list[i];
    return selections;
}

} // namespace

void TstAlgotestScoring::tally_data()
{
    QTest::addColumn<QList<int>>("selections");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("nothing answered") << kNothing << "0" << kNoErrors;
    QTest::newRow("all right") << AllRight() << "14" << kNoErrors;
    QTest::newRow("all wrong") << AllWrong() << "0" << Lines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});

    // Every wrong item of every question, alone among right answers: only
    // that question's line changes, to its number.
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        for (int item = 0; item < 4; ++item) {
            if (item == QuestionTable[slot].correctItem)
                continue;
            QStringList lines = kNoErrors;
            const int number = QuestionTable[slot].number;
            lines[number - 1] = QString::number(number);
            QTest::addRow("slot %d wrong alone (item %d)", slot, item)
                << With(AllRight(), slot, item) << "13" << lines;
        }
    }
    // An unanswered question is neither right nor wrong.
    for (int slot = 0; slot < kQuestionCount; ++slot)
        QTest::addRow("slot %d unanswered alone", slot) << With(AllRight(), slot, -1) << "13" << kNoErrors;
    // The right item of a question counts only there: each question alone
    // right among unanswered ones.
    for (int slot = 0; slot < kQuestionCount; ++slot)
        QTest::addRow("slot %d right alone", slot)
            << With(kNothing, slot, QuestionTable[slot].correctItem) << "1" << kNoErrors;

    // Form7 shows "А9." over its second group (slot 9) and "А10" over its
    // first (slot 8): each is listed by the number on screen, at its place.
    QTest::newRow("Form7's А9 wrong (slot 9) lists 9")
        << WithWrong(AllRight(), 9) << "13" << Lines({0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0});
    QTest::newRow("Form7's А10 wrong (slot 8) lists 10")
        << WithWrong(AllRight(), 8) << "13" << Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0});
    QTest::newRow("first question wrong shows 1, not 0")
        << WithWrong(kNothing, 0) << "0" << Lines({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("unanswered first half, wrong second half")
        << Spliced(kNothing, 7, AllWrong()) << "0" << Lines({0, 0, 0, 0, 0, 0, 0, 8, 9, 10, 11, 12, 13, 14});
    QList<int> alternating = kNothing;
    for (int slot = 0; slot < kQuestionCount; ++slot)
        if (slot % 3 == 1)
            alternating = WithWrong(alternating, slot);
        else if (slot % 3 == 2)
            alternating = With(alternating, slot, QuestionTable[slot].correctItem);
    QTest::newRow("unanswered, wrong and right alternating")
        << alternating << "4" << Lines({0, 2, 0, 0, 5, 0, 0, 8, 0, 0, 11, 0, 0, 14});
    QTest::newRow("nine right, five unanswered") << Spliced(AllRight(), 9, kNothing) << "9" << kNoErrors;
    QTest::newRow("nine right, five wrong")
        << Spliced(AllRight(), 9, AllWrong()) << "9" << Lines({0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 11, 12, 13, 14});
    QTest::newRow("last question wrong")
        << WithWrong(AllRight(), 13) << "13" << Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14});
}

void TstAlgotestScoring::tally()
{
    QFETCH(QList<int>, selections);
    QFETCH(QString, count);
    QFETCH(QStringList, lines);
    QCOMPARE(selections.size(), kQuestionCount);

    const TallyResult result = Tally(FromList(selections));

    QCOMPARE(CountText(result.correctCount), count);
    QCOMPARE(result.correctCount, count.toInt());
    QCOMPARE(ResultLines(result.errorSlots), lines);
    for (int slot = 0; slot < kQuestionCount; ++slot)
        QCOMPARE(result.errorSlots[slot], lines[QuestionTable[slot].number - 1].toInt());
}

QTEST_APPLESS_MAIN(TstAlgotestScoring)
#include "tst_algotest_scoring.moc"
