// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "scoring.h"

namespace algo {

// Adds the press of "Результат" to the journal, when the school keeps one:
// every question's item as it stands on its window, found through the
// answer key, and the verdicts of this tally.
void JournalPress(const Selections &selections, const TallyResult &result);

} // namespace algo
