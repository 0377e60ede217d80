// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "scoring.h"
#include "snapshot.h"

namespace algo {

// The fourteen answers as they stand at the press of "Результат": each
// question's radio group, found through the answer key, its item's text and
// the tally's verdict, with the count and the result list. tally gets the
// tally itself, which the result window keeps.
results::Snapshot TakeSnapshot(TallyResult &tally);

} // namespace algo
