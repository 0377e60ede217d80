// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "journal.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// The item analysis of classical test theory, per test, over the attempts
// a journal holds (their last presses; what a Filter left out on reading
// is not there). The report prints it and the teacher's window shows it,
// so every figure is made here and nowhere else.
//
// An attempt's score is the number of its answers marked right, not the
// score its record states: the figures below take the total to be the sum
// of the items, and a record whose stated score disagrees with its answers
// is marked by the checks anyway. Every attempt of a test counts for every
// question of it; a question the attempt left blank, or that its record did
// not hold, is unanswered and not right.
//
// A figure that cannot be computed is nullopt, never 0 or NaN.
namespace report {

// Fewer attempts than this and the warnings say that D, r and KR-20 mean
// little. 30 is the smallest class Downing and Yudkowsky (Assessment in
// Health Professions Education, 2009) still find item analysis of use for;
// below it the 27 % groups hold eight attempts or fewer, so that one pupil
// moves a question's D by 1/8, and the standard error of a correlation,
// about 1/sqrt(N - 1), passes 0.19: as large as the gap between a question
// that separates well (0.3) and one that hardly does (0.1).
inline constexpr int kFewAttempts = 30;

struct WrongAnswer {
    QString text;
    int count = 0;
};

struct ItemFigures {
    int number = 0;
    QString name;
    int attempts = 0;
    int answered = 0;
    int right = 0;
    // right / attempts.
    double share = 0;
    // D = p(upper) - p(lower), the groups being the 27 % of attempts with
    // the highest and the lowest scores: n = round(0.27 N) attempts each
    // (halves up). Attempts tied at a group's cut share its last places: each
    // counts as (places left) / (attempts at that score), so the figure does
    // not hang on the order the journals were read in. None below two
    // attempts (n = 0).
    std::optional<double> discrimination;
    // The point-biserial correlation of the question with the score,
    // (M1 - M0) / s * sqrt(p q), s the population standard deviation of the
    // scores. The question is counted in the score (the uncorrected form),
    // which raises r a little on a short test. None when everybody or
    // nobody is right, or all scored alike.
    std::optional<double> pointBiserial;
    // The wrong answers given most often, at most three, most often first;
    // ties in the order the answers were first met.
    std::vector<WrongAnswer> commonWrong;
};

struct TestFigures {
    QString program;
    int attempts = 0;
    // Right answers per attempt.
    double mean = 0;
    // The population standard deviation of the scores (divided by N, as
    // KR-20 takes the variance).
    double deviation = 0;
    // k / (k - 1) * (1 - sum p q / variance); none for fewer than two
    // questions or when all scored alike.
    std::optional<double> kr20;
    std::vector<ItemFigures> items;
    // In plain Russian, for the teacher: where the class is too small for
    // the figures to mean much. The figures are shown all the same.
    QStringList warnings;
};

// Per test, by name.
std::vector<TestFigures> AnalyseItems(const Journal &journal);
// The same over the attempts accept takes, by their numbers (Journal::
// Attempt): one class, one week. A test none of them took is left out.
std::vector<TestFigures> AnalyseItems(const Journal &journal, const std::function<bool(std::size_t)> &accept);

} // namespace report
