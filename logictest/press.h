// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "checks.h"
#include "snapshot.h"

namespace logic {

// The 23 answers as they stand at the press of "результат": each question's
// radio group or edit field, found through the answer key, as it shows now,
// with the latest verdict of its window's check in score, the count and the
// result list.
results::Snapshot TakeSnapshot(const Score &score);

} // namespace logic
