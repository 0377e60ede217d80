// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <span>

// The items of the programs' radio groups, read off the programs' own
// window layouts when the report is built (itemtexts.cpp): a record keeps
// the text of the item chosen, and the report turns it back into the index
// the programs' keys judge. One entry per slot of the program's key, in its
// order; none for a typed answer.
namespace report::items {

using Items = std::span<const char *const>;

std::span<const Items> Algotest();
std::span<const Items> Logictest();

} // namespace report::items
