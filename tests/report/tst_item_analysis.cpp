// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The item analysis against figures worked out by hand. The attempts go in
// as records, through the journal, as the report reads them.

#include "analysis.h"
#include "journal.h"
#include "output.h"
#include "record.h"

#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <optional>

using Figures = QList<std::optional<double>>;

namespace {

constexpr double kTolerance = 1e-9;

// One attempt's last press. marks: a character per question, '+' right,
// '.' unanswered, a digit d the wrong answer "ответ d".
results::Record Sheet(const QString &attempt, const QString &marks)
{
    results::Record record;
    record.program = QStringLiteral("algotest");
    record.version = QStringLiteral("1.0");
    record.attempt = attempt;
    record.press = 1;
    record.started = QDateTime(QDate(2026, 9, 1), QTime(9, 0), QTimeZone(5 * 3600));
    record.pressed = record.started.addSecs(600);
    record.seat = QStringLiteral("pc");
    record.pupil = attempt;
    record.total = int(marks.size());
    for (qsizetype i = 0; i < marks.size(); ++i) {
        results::QuestionAnswer answer;
        answer.number = int(i) + 1;
        answer.name = QString::number(i + 1);
        const QChar mark = marks[i];
        answer.right = mark == u'+';
        if (mark == u'+') {
            answer.answer = QStringLiteral("верно");
            ++record.right;
        } else if (mark != u'.') {
            answer.answer = QStringLiteral("ответ %1").arg(mark);
            record.wrong << answer.name;
        }
        record.answers.push_back(answer);
    }
    return record;
}

report::TestFigures Analyse(const QStringList &sheets, bool reversed = false)
{
    report::Journal journal;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const qsizetype at = reversed ? sheets.size() - 1 - i : i;
        journal.Add(Sheet(QStringLiteral("a%1").arg(at + 1), sheets[at]));
    }
    const std::vector<report::TestFigures> tests = report::AnalyseItems(journal);
    if (tests.size() != 1)
        qFatal("one test expected, got %zu", tests.size());
    return tests.front();
}

bool Near(double actual, double expected)
{
    return std::abs(actual - expected) <= kTolerance;
}

bool Near(const std::optional<double> &actual, const std::optional<double> &expected)
{
    if (!actual || !expected)
        return actual.has_value() == expected.has_value();
    return Near(*actual, *expected);
}

QString Shown(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'g', 12) : QStringLiteral("none");
}

// Each question's figure against the expected one; the message names the
// question and both values.
template <typename Get>
void CompareItems(const report::TestFigures &test, const Figures &expected, Get get, const char *what)
{
    QCOMPARE(qsizetype(test.items.size()), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const std::optional<double> actual = get(test.items[std::size_t(i)]);
        QVERIFY2(Near(actual, expected[i]), qPrintable(QStringLiteral("%1 of question %2: %3, expected %4")
                                                           .arg(QLatin1String(what))
                                                           .arg(i + 1)
                                                           .arg(Shown(actual), Shown(expected[i]))));
    }
}

} // namespace

class TstItemAnalysis final : public QObject {
    Q_OBJECT

private slots:
    void workedExample_data();
    void workedExample();
    void edgeCases_data();
    void edgeCases();
    void commonWrongAnswers();
    void warnings_data();
    void warnings();
    void table();
};

void TstItemAnalysis::workedExample_data()
{
    // The same attempts in the order written and backwards: ties at the
    // cut must not make D hang on the order the journals were read in.
    QTest::addColumn<bool>("reversed");
    QTest::newRow("in order") << false;
    QTest::newRow("backwards") << true;
}

void TstItemAnalysis::workedExample()
{
    QFETCH(bool, reversed);
    // Ten attempts of four questions (1 right, 0 not):
    //
    //   attempt  marks  Q1 Q2 Q3 Q4  score
    //   a1       ++++    1  1  1  1   4
    //   a2       +++1    1  1  1  0   3
    //   a3       ++2+    1  1  0  1   3
    //   a4       +1+1    1  0  1  0   2
    //   a5       ++1.    1  1  0  0   2   (Q4 unanswered)
    //   a6       +2.+    1  0  0  1   2   (Q3 unanswered)
    //   a7       2+11    0  1  0  0   1
    //   a8       +122    1  0  0  0   1
    //   a9       21+2    0  0  1  0   1
    //   a10      .1..    0  0  0  0   0   (Q1, Q3, Q4 unanswered)
    //
    // Test: N = 10, k = 4, sum of scores 19, mean 1.9.
    //   (s - mean)^2: 2.1^2 = 4.41; 1.1^2 = 1.21 twice = 2.42; 0.1^2 = 0.01
    //   three times = 0.03; 0.9^2 = 0.81 three times = 2.43; 1.9^2 = 3.61.
    //   Sum 12.9, variance 12.9 / 10 = 1.29, SD = sqrt(1.29) = 1.135782.
    // p: Q1 7/10 = 0.7, Q2 5/10 = 0.5, Q3 4/10 = 0.4, Q4 3/10 = 0.3
    //   (sum 1.9 = the mean, as it must be).
    //   p q: 0.21, 0.25, 0.24, 0.21; sum 0.91.
    // KR-20 = 4/3 * (1 - 0.91 / 1.29) = 4/3 * 0.38 / 1.29 = 1.52 / 3.87
    //   = 0.392765.
    // D: n = round(0.27 * 10) = 3. Upper: a1 (4), a2 and a3 (3): exactly
    //   three. Lower: a10 (0), then two places for the three attempts at 1
    //   (a7, a8, a9): each counts 2/3.
    //   Q1: upper 3/3 = 1; lower a8 2/3 -> (2/3) / 3 = 2/9; D = 7/9.
    //   Q2: upper 1; lower a7 -> 2/9; D = 7/9.
    //   Q3: upper a1, a2 -> 2/3; lower a9 -> 2/9; D = 4/9.
    //   Q4: upper a1, a3 -> 2/3; lower none -> 0; D = 2/3.
    // r = (M1 - M0) / SD * sqrt(p q), the question counted in the score:
    //   Q1: right a1-a6, a8: (4+3+3+2+2+2+1) / 7 = 17/7; wrong a7, a9, a10:
    //       (1+1+0) / 3 = 2/3; M1 - M0 = 37/21 = 1.761905;
    //       r = 1.761905 * sqrt(0.21) / 1.135782 = 0.710882.
    //   Q2: right a1, a2, a3, a5, a7: 13/5 = 2.6; wrong 6/5 = 1.2;
    //       r = 1.4 * 0.5 / 1.135782 = 0.616316.
    //   Q3: right a1, a2, a4, a9: 10/4 = 2.5; wrong 9/6 = 1.5;
    //       r = 1 * sqrt(0.24) / 1.135782 = 0.431331.
    //   Q4: right a1, a3, a6: 9/3 = 3; wrong 10/7; M1 - M0 = 11/7;
    //       r = 11/7 * sqrt(0.21) / 1.135782 = 0.634029.
    const report::TestFigures test =
        Analyse({"++++", "+++1", "++2+", "+1+1", "++1.", "+2.+", "2+11", "+122", "21+2", ".1.."}, reversed);
    QCOMPARE(test.program, QStringLiteral("algotest"));
    QCOMPARE(test.attempts, 10);
    QVERIFY(Near(test.mean, 1.9));
    QVERIFY(Near(test.deviation, std::sqrt(1.29)));
    QVERIFY(test.kr20);
    QVERIFY2(Near(*test.kr20, 1.52 / 3.87), qPrintable(Shown(test.kr20)));
    QCOMPARE(test.items.size(), 4u);
    const QList<int> answered{9, 10, 8, 8};
    const QList<int> right{7, 5, 4, 3};
    for (std::size_t i = 0; i < 4; ++i) {
        QCOMPARE(test.items[i].number, int(i) + 1);
        QCOMPARE(test.items[i].name, QString::number(i + 1));
        QCOMPARE(test.items[i].attempts, 10);
        QCOMPARE(test.items[i].answered, answered[qsizetype(i)]);
        QCOMPARE(test.items[i].right, right[qsizetype(i)]);
    }
    const double sd = std::sqrt(1.29);
    CompareItems(
        test, {0.7, 0.5, 0.4, 0.3}, [](const auto &item) { return item.share; }, "p");
    CompareItems(
        test, {7.0 / 9, 7.0 / 9, 4.0 / 9, 2.0 / 3}, [](const auto &item) { return item.discrimination; },
        "D");
    CompareItems(
        test,
        {37.0 / 21 * std::sqrt(0.21) / sd, 1.4 * 0.5 / sd, 1.0 * std::sqrt(0.24) / sd,
         11.0 / 7 * std::sqrt(0.21) / sd},
        [](const auto &item) { return item.pointBiserial; }, "r");
    // The decimals of the comment, to catch a slip in either.
    QVERIFY(std::abs(*test.items[0].pointBiserial - 0.710882) < 1e-6);
    QVERIFY(std::abs(*test.items[3].pointBiserial - 0.634029) < 1e-6);
    QVERIFY(std::abs(*test.kr20 - 0.392765) < 1e-6);
}

void TstItemAnalysis::edgeCases_data()
{
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QList<int>>("answered");
    QTest::addColumn<Figures>("p");
    QTest::addColumn<Figures>("d");
    QTest::addColumn<Figures>("r");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("deviation");
    QTest::addColumn<std::optional<double>>("kr20");
    const std::optional<double> none;

    // N = 1: n = round(0.27) = 0, no groups; SD 0, so no r and no KR-20.
    QTest::newRow("one attempt") << QStringList{"+1."} << QList<int>{1, 1, 0} << Figures{1.0, 0.0, 0.0}
                                 << Figures{none, none, none} << Figures{none, none, none} << 1.0 << 0.0
                                 << none;
    // Scores 2, 1: mean 1.5, SD 0.5; n = round(0.54) = 1. Q1 everybody
    // right: D 1 - 1 = 0, no r. Q2: D 1 - 0 = 1; r = (2 - 1) / 0.5 *
    // sqrt(0.25) = 1. KR-20 = 2 * (1 - 0.25 / 0.25) = 0.
    QTest::newRow("two attempts") << QStringList{"++", "+1"} << QList<int>{2, 2} << Figures{1.0, 0.5}
                                  << Figures{0.0, 1.0} << Figures{none, 1.0} << 1.5 << 0.5
                                  << std::optional<double>(0.0);
    // Scores 1, 1, 0: mean 2/3, variance (2 * 1/9 + 4/9) / 3 = 2/9. Q1
    // nobody right: D 0, no r. Q2: n = round(0.81) = 1; the two at 1 share
    // the upper place, both right: 1; lower (score 0) 0: D = 1; r = (1 - 0)
    // / sqrt(2/9) * sqrt(2/3 * 1/3) = 1. KR-20 = 2 * (1 - (2/9) / (2/9)) = 0.
    QTest::newRow("nobody right") << QStringList{"1+", ".+", "2."} << QList<int>{2, 2}
                                  << Figures{0.0, 2.0 / 3} << Figures{0.0, 1.0} << Figures{none, 1.0}
                                  << 2.0 / 3 << std::sqrt(2.0 / 9) << std::optional<double>(0.0);
    // Scores 2, 2, 1, 3: mean 2, variance (0 + 0 + 1 + 1) / 4 = 0.5; n =
    // round(1.08) = 1: upper a4, lower a3. Q1 everybody right: D 0, no r.
    // Q2 (a1, a4 right), Q3 (a2, a4): D 1 - 0 = 1; r = (2.5 - 1.5) /
    // sqrt(0.5) * 0.5 = sqrt(0.5). KR-20 = 1.5 * (1 - 0.5 / 0.5) = 0.
    QTest::newRow("everybody right") << QStringList{"++1", "+1+", "+..", "+++"} << QList<int>{4, 3, 3}
                                     << Figures{1.0, 0.5, 0.5} << Figures{0.0, 1.0, 1.0}
                                     << Figures{none, std::sqrt(0.5), std::sqrt(0.5)} << 2.0 << std::sqrt(0.5)
                                     << std::optional<double>(0.0);
    // All score 1: SD 0, so no r and no KR-20. n = 1, all four tied share
    // each group's place (1/4 each): both groups' share is p, D = 0.
    QTest::newRow("all the same score")
        << QStringList{"+1", "1+", "+.", ".+"} << QList<int>{3, 3} << Figures{0.5, 0.5} << Figures{0.0, 0.0}
        << Figures{none, none} << 1.0 << 0.0 << none;
    // Scores 2, 2, 1, 0: mean 1.25, variance (2 * 0.5625 + 0.0625 + 1.5625)
    // / 4 = 0.6875. n = 1: a1 and a2 tied at the upper cut count 1/2 each;
    // lower a4, right nowhere. Q1 (a1, a3): D = 1/2; r = (1.5 - 1) /
    // sqrt(0.6875) * 0.5. Q2 (a1, a2): D = 1; r = (2 - 0.5) / sqrt(0.6875)
    // * 0.5. Q3 (a2): D = 1/2; r = (2 - 1) / sqrt(0.6875) * sqrt(0.1875).
    // KR-20 = 1.5 * (1 - (0.25 + 0.25 + 0.1875) / 0.6875) = 0.
    const double tiesSd = std::sqrt(0.6875);
    QTest::newRow("ties at the cut") << QStringList{"++1", "1++", "+11", "111"} << QList<int>{4, 4, 4}
                                     << Figures{0.5, 0.5, 0.25} << Figures{0.5, 1.0, 0.5}
                                     << Figures{0.5 / tiesSd * 0.5, 1.5 / tiesSd * 0.5,
                                                1.0 / tiesSd * std::sqrt(0.1875)}
                                     << 1.25 << tiesSd << std::optional<double>(0.0);
    // Scores 2, 2, 2, 1: mean 1.75, variance (3 * 0.0625 + 0.5625) / 4 =
    // 0.1875. n = 1: the three at 2 count 1/3 each; lower a4. Q1 (a3, a4):
    // D = 1/3 - 1 = -2/3; r = (1.5 - 2) / sqrt(0.1875) * 0.5. Q2 (a1, a2):
    // D = 2/3 - 0; r = (2 - 1.5) / sqrt(0.1875) * 0.5. Q3 (a1, a2, a3): D =
    // 1; r = (2 - 1) / sqrt(0.1875) * sqrt(0.1875) = 1. KR-20 = 1.5 * (1 -
    // (0.25 + 0.25 + 0.1875) / 0.1875) = 1.5 * (1 - 11/3) = -4: not clipped.
    const double weakSd = std::sqrt(0.1875);
    QTest::newRow("the weak get it right")
        << QStringList{"1++", "1++", "+1+", "+11"} << QList<int>{4, 4, 4} << Figures{0.5, 0.5, 0.75}
        << Figures{-2.0 / 3, 2.0 / 3, 1.0} << Figures{-0.5 / weakSd * 0.5, 0.5 / weakSd * 0.5, 1.0} << 1.75
        << weakSd << std::optional<double>(-4.0);
    // Scores 1, 0, 2: mean 1, variance 2/3; n = 1: upper a3, lower a2. Q1
    // (a1, a3): D 1; r = (1.5 - 0) / sqrt(2/3) * sqrt(2/9). Q2 (a3): D 1;
    // r = (2 - 0.5) / sqrt(2/3) * sqrt(2/9). Q3 left by all: p 0, D 0, no
    // r. KR-20 = 1.5 * (1 - (4/9) / (2/3)) = 0.5.
    QTest::newRow("unanswered questions") << QStringList{"+..", "...", "++."} << QList<int>{2, 1, 0}
                                          << Figures{2.0 / 3, 1.0 / 3, 0.0} << Figures{1.0, 1.0, 0.0}
                                          << Figures{1.5 / std::sqrt(2.0 / 3) * std::sqrt(2.0 / 9),
                                                     1.5 / std::sqrt(2.0 / 3) * std::sqrt(2.0 / 9), none}
                                          << 1.0 << std::sqrt(2.0 / 3) << std::optional<double>(0.5);
    // The second record holds one question of two: the other counts as
    // unanswered. As "two attempts".
    QTest::newRow("a record short of questions")
        << QStringList{"++", "+"} << QList<int>{2, 1} << Figures{1.0, 0.5} << Figures{0.0, 1.0}
        << Figures{none, 1.0} << 1.5 << 0.5 << std::optional<double>(0.0);
    // One question: no KR-20 (k < 2), the rest as usual. Scores 1, 0: D 1,
    // r = (1 - 0) / 0.5 * 0.5 = 1.
    QTest::newRow("one question") << QStringList{"+", "1"} << QList<int>{2} << Figures{0.5} << Figures{1.0}
                                  << Figures{1.0} << 0.5 << 0.5 << none;
}

void TstItemAnalysis::edgeCases()
{
    QFETCH(QStringList, sheets);
    QFETCH(QList<int>, answered);
    QFETCH(Figures, p);
    QFETCH(Figures, d);
    QFETCH(Figures, r);
    QFETCH(double, mean);
    QFETCH(double, deviation);
    QFETCH(std::optional<double>, kr20);
    for (const bool reversed : {false, true}) {
        const report::TestFigures test = Analyse(sheets, reversed);
        QCOMPARE(test.attempts, sheets.size());
        QVERIFY2(Near(test.mean, mean), qPrintable(Shown(test.mean)));
        QVERIFY2(Near(test.deviation, deviation), qPrintable(Shown(test.deviation)));
        QVERIFY2(Near(test.kr20, kr20), qPrintable(Shown(test.kr20)));
        QList<int> answers;
        for (const report::ItemFigures &item : test.items) {
            answers << item.answered;
            QCOMPARE(item.attempts, sheets.size());
        }
        QCOMPARE(answers, answered);
        CompareItems(
            test, p, [](const auto &item) { return item.share; }, "p");
        CompareItems(
            test, d, [](const auto &item) { return item.discrimination; }, "D");
        CompareItems(
            test, r, [](const auto &item) { return item.pointBiserial; }, "r");
    }
}

void TstItemAnalysis::commonWrongAnswers()
{
    // Four different wrong answers: the three given most often, most often
    // first, a tie in the order first met ("ответ 1" before "ответ 4");
    // right and blank answers are no wrong answers.
    const report::TestFigures test = Analyse({"1", "3", "2", "3", "2", "4", "+", ".", "3"});
    QCOMPARE(test.items.size(), 1u);
    const std::vector<report::WrongAnswer> &wrong = test.items[0].commonWrong;
    QCOMPARE(wrong.size(), 3u);
    QCOMPARE(wrong[0].text, QStringLiteral("ответ 3"));
    QCOMPARE(wrong[0].count, 3);
    QCOMPARE(wrong[1].text, QStringLiteral("ответ 2"));
    QCOMPARE(wrong[1].count, 2);
    QCOMPARE(wrong[2].text, QStringLiteral("ответ 1"));
    QCOMPARE(wrong[2].count, 1);
    QCOMPARE(test.items[0].answered, 8);
    QCOMPARE(test.items[0].right, 1);
}

void TstItemAnalysis::warnings_data()
{
    QTest::addColumn<QStringList>("sheets");
    QTest::addColumn<QStringList>("warnings");
    const auto many = [](int count, bool alike) {
        QStringList sheets;
        for (int i = 0; i < count; ++i)
            sheets << (alike || i % 2 == 0 ? QStringLiteral("+1") : QStringLiteral("++"));
        return sheets;
    };
    QTest::newRow("one") << many(1, false)
                         << QStringList{"Попытка всего одна: D, r и KR-20 не из чего вычислить."};
    QTest::newRow("29") << many(29, false) << QStringList{"Попыток 29, меньше 30"};
    QTest::newRow("30") << many(30, false) << QStringList{};
    QTest::newRow("30 alike") << many(30, true)
                              << QStringList{"Все набрали одинаковый балл: r и KR-20 не вычисляются."};
    QTest::newRow("2 alike") << many(2, true)
                             << QStringList{"Попыток 2, меньше 30",
                                            "Все набрали одинаковый балл: r и KR-20 не вычисляются."};
}

void TstItemAnalysis::warnings()
{
    QFETCH(QStringList, sheets);
    QFETCH(QStringList, warnings);
    const report::TestFigures test = Analyse(sheets);
    QCOMPARE(test.warnings.size(), warnings.size());
    for (qsizetype i = 0; i < warnings.size(); ++i)
        QVERIFY2(test.warnings[i].startsWith(warnings[i]), qPrintable(test.warnings[i]));
    // The figures stay, warning or not.
    if (sheets.size() >= 2)
        QVERIFY(test.items[1].discrimination);
}

void TstItemAnalysis::table()
{
    // What --by-question prints of the worked example: the same figures,
    // two decimals with a comma, "-" where there is none.
    report::Journal journal;
    const QStringList sheets{"++++", "+++1", "++2+", "+1+1", "++1.", "+2.+", "2+11", "+122", "21+2", ".1.."};
    for (qsizetype i = 0; i < sheets.size(); ++i)
        journal.Add(Sheet(QStringLiteral("a%1").arg(i + 1), sheets[i]));
    results::Record other = Sheet(QStringLiteral("b"), QStringLiteral("+."));
    other.program = QStringLiteral("logictest");
    journal.Add(other);
    const QStringList lines = report::QuestionsTable(report::AnalyseItems(journal)).split(QLatin1Char('\n'));
    const auto row = [&lines](int index) { return lines[index].simplified(); };
    QCOMPARE(lines[0], QStringLiteral("algotest: попыток 10, вопросов 4; средний балл 1,90, "
                                      "стандартное отклонение 1,14; KR-20 0,39"));
    QVERIFY(lines[1].startsWith(QStringLiteral("Попыток 10, меньше 30:")));
    QCOMPARE(row(2), QStringLiteral("Вопрос Ответили Верно D r Частые неверные ответы"));
    QCOMPARE(row(3), QStringLiteral("1 9 из 10 70% 0,78 0,71 ответ 2 (2)"));
    QCOMPARE(row(4), QStringLiteral("2 10 из 10 50% 0,78 0,62 ответ 1 (4); ответ 2 (1)"));
    QCOMPARE(row(5), QStringLiteral("3 8 из 10 40% 0,44 0,43 ответ 2 (2); ответ 1 (2)"));
    QCOMPARE(row(6), QStringLiteral("4 8 из 10 30% 0,67 0,63 ответ 1 (3); ответ 2 (2)"));
    // A blank line, then the next test, whose one attempt has no D, r or
    // KR-20.
    QCOMPARE(lines[7], QString());
    QCOMPARE(lines[8], QStringLiteral("logictest: попыток 1, вопросов 2; средний балл 1,00, "
                                      "стандартное отклонение 0,00; KR-20 -"));
    QVERIFY(lines[9].startsWith(QStringLiteral("Попытка всего одна")));
    QCOMPARE(row(11), QStringLiteral("1 1 из 1 100% - -"));
    QCOMPARE(row(12), QStringLiteral("2 0 из 1 0% - -"));
}

QTEST_GUILESS_MAIN(TstItemAnalysis)

#include "tst_item_analysis.moc"
