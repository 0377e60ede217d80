// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "record.h"

#include <QByteArrayView>

#include <optional>

// Reads a journal line straight into a Record, without building a JSON
// document first: a school's years of journals are read at the speed of
// this function. It takes only what is certainly a good record; anything it
// is unsure of (a damaged line, a field of the wrong type) it leaves to the
// full reader, which says what is wrong.
namespace results::detail {

std::optional<Record> ParseRecordFast(QByteArrayView line);

// The full reader, through a JSON document: slower, and says what is wrong.
std::optional<Record> ParseRecordChecked(QByteArrayView line, QString *why);

} // namespace results::detail
