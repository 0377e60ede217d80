// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "scoring.h"

namespace algo {

const std::array<Question, kQuestionCount> QuestionTable{{
    {"Form1", "RadioGroup1", 2, 1},
    {"Form2", "RadioGroup1", 2, 2},
    {"Form3", "RadioGroup1", 1, 3},
    {"Form3", "RadioGroup2", 0, 4},
    {"Form3", "RadioGroup3", 3, 5},
    {"Form4", "RadioGroup1", 1, 6},
    {"Form5", "RadioGroup1", 3, 7},
    {"Form6", "RadioGroup2", 2, 8},
    // On Form7 the lower group (the value of S, "А10") is RadioGroup1 and
    // comes first; the upper one (operator priority, "А9.") is RadioGroup2.
    {"Form7", "RadioGroup1", 2, 10},
    {"Form7", "RadioGroup2", 1, 9},
    {"Form10", "RadioGroup1", 1, 11},
    {"Form11", "RadioGroup1", 3, 12},
    {"Form12", "RadioGroup1", 2, 13},
    {"Form13", "RadioGroup1", 3, 14},
}};

TallyResult Tally(const Selections &selections)
{
    TallyResult result;
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        const int selected = selections[slot];
        if (selected == QuestionTable[slot].correctItem)
            ++result.correctCount;
        else if (selected >= 0 && selected <= 3)
            result.errorSlots[slot] = QuestionTable[slot].number;
        // Anything else is an unanswered question: neither right nor wrong.
    }
    return result;
}

QString CountText(int correctCount)
{
    return QString::number(correctCount);
}

QStringList ResultLines(const ErrorSlotArray &errorSlots)
{
    QStringList lines(kQuestionCount);
    for (int slot = 0; slot < kQuestionCount; ++slot)
        lines[QuestionTable[slot].number - 1] = QString::number(errorSlots[slot]);
    return lines;
}

} // namespace algo
