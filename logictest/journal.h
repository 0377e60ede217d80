// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "checks.h"

namespace logic {

// Adds the press of "результат" to the journal, when the school keeps one:
// every question's answer as it stands on its window now, found through the
// answer key, with the latest verdict of its window's check.
void JournalPress(const Score &score);

} // namespace logic
