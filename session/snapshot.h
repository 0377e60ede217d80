// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "record.h"

#include <QStringList>

#include <vector>

namespace results {

// The answers as the result press found them, taken from the windows once:
// the result window, what a screen reader announces and the journal's record
// all take this one value, so none of them can tell another story about an
// answer that changed in between, and no window is read twice.
struct Snapshot {
    // Per question, in the answer key's order: its number as its window
    // shows it, the name the result list gives it, the chosen item's text
    // or the typed text (none while unanswered), and the verdict.
    std::vector<QuestionAnswer> answers;
    // Per question, in the same order, the item index of its radio group: -1
    // while nothing is chosen, and for a typed answer.
    std::vector<int> chosen;
    int right = 0;
    int total = 0;
    // The result list, one row per question as the result window shows it.
    QStringList lines;
    // The questions answered wrongly, as the result list names them, in its
    // order.
    QStringList wrong;
};

} // namespace results
