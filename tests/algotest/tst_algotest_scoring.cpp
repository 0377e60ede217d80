#include "algowindows.h"
#include "scoring.h"

#include <QTest>

using namespace algo;

// The answer key and the tally, without any window: which selection counts
// as right, which as wrong, and what the result window is given to show.
class TstAlgotestScoring final : public QObject {
    Q_OBJECT

private slots:
    void tally_data();
    void tally();
    void laterTallyForgetsEarlier_data();
    void laterTallyForgetsEarlier();
};

namespace {

// The right item of each slot, transcribed from the answer key (with the
// key of Form7's two groups and of Form10 as the questions really have it).
constexpr Selections kRight = {2, 2, 1, 0, 3, 1, 3, 2, 2, 1, 1, 3, 2, 3};

Selections Filled(int value)
{
    Selections selections;
    selections.fill(value);
    return selections;
}

const QStringList kNoErrors = Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

QList<int> ToList(const Selections &selections)
{
    return {selections.begin(), selections.end()};
}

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

    QTest::newRow("nothing answered") << ToList(Filled(-1)) << "0" << kNoErrors;
    QTest::newRow("all right") << ToList(kRight) << "14" << kNoErrors;
    QTest::newRow("all wrong (next item after the right one)")
        << QList<int>{3, 3, 2, 1, 0, 2, 0, 3, 3, 2, 2, 0, 3, 0} << "0"
        << Lines({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    QTest::newRow("first item everywhere")
        << ToList(Filled(0)) << "1" << Lines({1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    QTest::newRow("last item everywhere")
        << ToList(Filled(3)) << "4" << Lines({1, 2, 3, 4, 0, 6, 0, 8, 9, 10, 11, 0, 13, 0});

    // Every wrong item of every question, alone among right answers: only
    // that question's line changes, to its number.
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        for (int item = 0; item < 4; ++item) {
            if (item == kRight[slot])
                continue;
            Selections selections = kRight;
            selections[slot] = item;
            QStringList lines = kNoErrors;
            lines[slot] = QString::number(slot + 1);
            QTest::addRow("slot %d wrong alone (item %d)", slot, item) << ToList(selections) << "13" << lines;
        }
    }
    // An unanswered question is neither right nor wrong.
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        Selections selections = kRight;
        selections[slot] = -1;
        QTest::addRow("slot %d unanswered alone", slot) << ToList(selections) << "13" << kNoErrors;
    }

    QTest::newRow("first question wrong shows 1, not 0")
        << QList<int>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1} << "0"
        << Lines({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    QTest::newRow("unanswered first half, wrong second half")
        << QList<int>{-1, -1, -1, -1, -1, -1, -1, 0, 0, 0, 0, 0, 0, 0} << "0"
        << Lines({0, 0, 0, 0, 0, 0, 0, 8, 9, 10, 11, 12, 13, 14});
    QTest::newRow("unanswered, wrong and right alternating")
        << QList<int>{-1, 0, 1, -1, 0, 1, -1, 0, 2, -1, 0, 3, -1, 0} << "4"
        << Lines({0, 2, 0, 0, 5, 0, 0, 8, 0, 0, 11, 0, 0, 14});
    QTest::newRow("nine right, five unanswered")
        << QList<int>{2, 2, 1, 0, 3, 1, 3, 2, 2, -1, -1, -1, -1, -1} << "9" << kNoErrors;
    QTest::newRow("nine right, five wrong") << QList<int>{2, 2, 1, 0, 3, 1, 3, 2, 2, 0, 0, 0, 0, 0} << "9"
                                            << Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 11, 12, 13, 14});
    QTest::newRow("misprinted key for Form7 and Form10 counts as wrong")
        << QList<int>{2, 2, 1, 0, 3, 1, 3, 2, 1, 2, 2, 3, 2, 3} << "11"
        << Lines({0, 0, 0, 0, 0, 0, 0, 0, 9, 10, 11, 0, 0, 0});
    QTest::newRow("last question wrong") << QList<int>{2, 2, 1, 0, 3, 1, 3, 2, 2, 1, 1, 3, 2, 0} << "13"
                                         << Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14});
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
        QCOMPARE(result.errorSlots[slot], lines[slot].toInt());
}

void TstAlgotestScoring::laterTallyForgetsEarlier_data()
{
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("same nine right twice")
        << QList<int>{2, 2, 1, 0, 3, 1, 3, 2, 2, -1, -1, -1, -1, -1}
        << QList<int>{2, 2, 1, 0, 3, 1, 3, 2, 2, -1, -1, -1, -1, -1} << "9" << kNoErrors;
    QTest::newRow("wrong answer corrected") << ToList(Filled(0)) << ToList(kRight) << "14" << kNoErrors;
    QTest::newRow("right answer spoilt")
        << ToList(kRight) << QList<int>{2, 2, 1, 0, 3, 1, 3, 2, 2, 1, 1, 3, 2, 0} << "13"
        << Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14});
    QTest::newRow("answered after nothing")
        << ToList(Filled(-1)) << QList<int>{-1, -1, -1, -1, -1, -1, -1, 2, -1, -1, 0, -1, -1, -1} << "1"
        << Lines({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11, 0, 0, 0});
}

void TstAlgotestScoring::laterTallyForgetsEarlier()
{
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    QFETCH(QString, count);
    QFETCH(QStringList, lines);

    Tally(FromList(first));
    const TallyResult result = Tally(FromList(second));

    QCOMPARE(CountText(result.correctCount), count);
    QCOMPARE(ResultLines(result.errorSlots), lines);
}

QTEST_APPLESS_MAIN(TstAlgotestScoring)
#include "tst_algotest_scoring.moc"
