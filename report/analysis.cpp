// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "analysis.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace report {

namespace {

// What one pass over the journal gathers for a test. Nothing is kept per
// attempt: every figure follows from how many attempts reached each score
// and, per question, how many of those were right, so the memory is
// questions x scores counters whatever the number of attempts.
struct Tally {
    // attemptsAt[s]: attempts that scored s.
    std::vector<qint64> attemptsAt;
    struct Question {
        qint64 answered = 0;
        // rightAt[s]: attempts that scored s and got this question right.
        std::vector<qint64> rightAt;
        std::map<std::uint32_t, int> wrong;
    };
    std::vector<Question> questions;
};

// The share right of the n attempts with the highest (top) or the lowest
// scores; attempts tied at the cut count in part.
double GroupShare(const Tally &tally, const Tally::Question &question, bool top, qint64 n)
{
    const std::size_t scores = tally.attemptsAt.size();
    double right = 0;
    qint64 left = n;
    for (std::size_t i = 0; i < scores && left > 0; ++i) {
        const std::size_t score = top ? scores - 1 - i : i;
        const qint64 at = tally.attemptsAt[score];
        if (at == 0)
            continue;
        const qint64 taken = std::min(left, at);
        right += double(question.rightAt[score]) * double(taken) / double(at);
        left -= taken;
    }
    return right / double(n);
}

std::vector<WrongAnswer> CommonWrong(const Journal &journal, std::size_t program, std::size_t question,
                                     const std::map<std::uint32_t, int> &wrong)
{
    std::vector<std::pair<std::uint32_t, int>> counts(wrong.begin(), wrong.end());
    // An answer's number is its place in the order first met.
    std::sort(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    std::vector<WrongAnswer> common;
    for (const auto &[id, count] : counts) {
        if (common.size() == 3)
            break;
        // The answers past the many a question keeps apart have no text.
        QString text = journal.AnswerText(program, question, id);
        if (!text.isNull())
            common.push_back({std::move(text), count});
    }
    return common;
}

QStringList Warnings(const TestFigures &test)
{
    QStringList warnings;
    if (test.attempts < 2)
        warnings << QStringLiteral("Попытка всего одна: D, r и KR-20 не из чего вычислить.");
    else if (test.attempts < kFewAttempts)
        warnings << QStringLiteral("Попыток %1, меньше %2: D, r и KR-20 при таком числе учеников мало что "
                                   "значат, ответ одного ученика заметно их сдвигает. Смотрите на них как на "
                                   "подсказку, а не как на оценку вопросов.")
                        .arg(test.attempts)
                        .arg(kFewAttempts);
    if (test.attempts >= 2 && test.deviation == 0)
        warnings << QStringLiteral("Все набрали одинаковый балл: r и KR-20 не вычисляются.");
    return warnings;
}

// How many attempts a count by score holds, and the sum of their scores.
std::pair<qint64, double> Count(const std::vector<qint64> &byScore)
{
    qint64 attempts = 0;
    double scores = 0;
    for (std::size_t s = 0; s < byScore.size(); ++s) {
        attempts += byScore[s];
        scores += double(s) * double(byScore[s]);
    }
    return {attempts, scores};
}

TestFigures Figures(const Journal &journal, std::size_t program, const Tally &tally)
{
    TestFigures test;
    test.program = journal.ProgramName(program);
    const std::size_t k = tally.questions.size();
    const auto [n, sum] = Count(tally.attemptsAt);
    test.attempts = int(n);
    test.mean = n > 0 ? sum / double(n) : 0;
    double squares = 0;
    for (std::size_t s = 0; s <= k; ++s)
        squares += double(tally.attemptsAt[s]) * (double(s) - test.mean) * (double(s) - test.mean);
    const double variance = n > 0 ? squares / double(n) : 0;
    test.deviation = std::sqrt(variance);

    // 27 % of N, rounded with halves up, in whole numbers.
    const qint64 group = (27 * n + 50) / 100;
    double sumPq = 0;
    for (std::size_t q = 0; q < k; ++q) {
        const Tally::Question &question = tally.questions[q];
        ItemFigures item;
        item.number = int(q) + 1;
        item.name = journal.QuestionName(program, q);
        item.attempts = int(n);
        item.answered = int(question.answered);
        const auto [right, rightSum] = Count(question.rightAt);
        item.right = int(right);
        const double p = n > 0 ? double(right) / double(n) : 0;
        item.share = p;
        sumPq += p * (1 - p);
        if (group > 0)
            item.discrimination =
                GroupShare(tally, question, true, group) - GroupShare(tally, question, false, group);
        if (right > 0 && right < n && variance > 0) {
            const double m1 = rightSum / double(right);
            const double m0 = (sum - rightSum) / double(n - right);
            item.pointBiserial = (m1 - m0) / test.deviation * std::sqrt(p * (1 - p));
        }
        item.commonWrong = CommonWrong(journal, program, q, question.wrong);
        test.items.push_back(std::move(item));
    }
    if (k >= 2 && variance > 0)
        test.kr20 = double(k) / double(k - 1) * (1 - sumPq / variance);
    test.warnings = Warnings(test);
    return test;
}

} // namespace

std::vector<TestFigures> AnalyseItems(const Journal &journal)
{
    return AnalyseItems(journal, {});
}

std::vector<TestFigures> AnalyseItems(const Journal &journal, const std::function<bool(std::size_t)> &accept)
{
    std::vector<Tally> tallies(journal.ProgramCount());
    for (std::size_t p = 0; p < tallies.size(); ++p) {
        const std::size_t k = journal.QuestionCount(p);
        tallies[p].attemptsAt.assign(k + 1, 0);
        tallies[p].questions.resize(k);
        for (Tally::Question &question : tallies[p].questions)
            question.rightAt.assign(k + 1, 0);
    }
    std::vector<bool> taken(tallies.size(), !accept);
    std::size_t attempt = 0;
    journal.ForEachSheet([&](std::size_t program, std::span<const SheetAnswer> answers) {
        if (accept && !accept(attempt++))
            return;
        taken[program] = true;
        Tally &tally = tallies[program];
        // A record can name a question past those its program is known to
        // have only by a number the journal did not take (see Fill).
        const std::size_t k = tally.questions.size();
        answers = answers.first(std::min(answers.size(), k));
        std::size_t score = 0;
        for (const SheetAnswer &answer : answers)
            score += answer.right ? 1 : 0;
        ++tally.attemptsAt[score];
        for (std::size_t q = 0; q < answers.size(); ++q) {
            Tally::Question &question = tally.questions[q];
            const SheetAnswer &answer = answers[q];
            if (answer.answer != 0)
                ++question.answered;
            if (answer.right)
                ++question.rightAt[score];
            else if (answer.answer != 0)
                ++question.wrong[answer.answer];
        }
    });
    std::vector<std::size_t> order(tallies.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&journal](std::size_t a, std::size_t b) {
        return journal.ProgramName(a) < journal.ProgramName(b);
    });
    std::vector<TestFigures> tests;
    for (const std::size_t p : order)
        if (taken[p])
            tests.push_back(Figures(journal, p, tallies[p]));
    return tests;
}

} // namespace report
