// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The answer key of the fourteen questions and the tally that the result
// window runs over them. Nothing here knows about windows: the caller reads
// the radio groups and hands over their item indexes in slot order.
//
// The tally is computed afresh from the selections every time, so a pupil who
// corrects an answer and asks again sees the corrected result, not a sum of
// all the times the button was pressed.

namespace algo {

inline constexpr int kQuestionCount = 14;

// Item index of each question's radio group, in slot order: -1 while nothing
// is selected, else 0 to 3.
using Selections = std::array<int, kQuestionCount>;

// Per slot: 0 when the question is right or unanswered, the number the
// question carries on screen when it is answered wrongly. Numbering from 1
// keeps the first question's wrong answer apart from "not wrong".
using ErrorSlotArray = std::array<int, kQuestionCount>;

// One question: the window and radio group that carry it, and the right item.
struct Question {
    // Object name of the window ("Form3").
    const char *window;
    // Object name of the radio group on that window.
    const char *radioGroup;
    int correctItem;
    // The number the question carries on its window ("А10" is 10): slot + 1,
    // except on Form7, whose slots follow the groups' names rather than the
    // order on screen.
    int number;
};

// One row per slot, in the order the tally visits them.
extern const std::array<Question, kQuestionCount> QuestionTable;

struct TallyResult {
    int correctCount = 0;
    ErrorSlotArray errorSlots{};
};

TallyResult Tally(const Selections &selections);

// The count as the result window shows it: plain decimal.
QString CountText(int correctCount);

// The fourteen lines of the result list, the question numbered 1 first: the
// line of a question is the one its number names.
QStringList ResultLines(const ErrorSlotArray &errorSlots);

} // namespace algo
