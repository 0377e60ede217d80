// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "scoring.h"

namespace algo {

const std::array<Question, kQuestionCount> QuestionTable{{
    {"Form1", "RadioGroup1", 2},
    {"Form2", "RadioGroup1", 2},
    {"Form3", "RadioGroup1", 1},
    {"Form3", "RadioGroup2", 0},
    {"Form3", "RadioGroup3", 3},
    {"Form4", "RadioGroup1", 1},
    {"Form5", "RadioGroup1", 3},
    {"Form6", "RadioGroup2", 2},
    // On Form7 the lower group (the value of S) is RadioGroup1 and comes
    // first; the upper one (operator priority) is RadioGroup2.
    {"Form7", "RadioGroup1", 2},
    {"Form7", "RadioGroup2", 1},
    {"Form10", "RadioGroup1", 1},
    {"Form11", "RadioGroup1", 3},
    {"Form12", "RadioGroup1", 2},
    {"Form13", "RadioGroup1", 3},
}};

TallyResult Tally(const Selections &selections)
{
    TallyResult result;
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        const int selected = selections[slot];
        if (selected == QuestionTable[slot].correctItem)
            ++result.correctCount;
        else if (selected >= 0 && selected <= 3)
            result.errorSlots[slot] = slot + 1;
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
    QStringList lines;
    lines.reserve(kQuestionCount);
    for (const int entry : errorSlots)
        lines.append(QString::number(entry));
    return lines;
}

} // namespace algo
