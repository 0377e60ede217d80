// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "analysis.h"
#include "journal.h"
#include "settings.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>
#include <vector>

// The report's forms: text tables for a terminal, CSV for a spreadsheet and
// one HTML page. Grades come from the school's scale; without one (the
// --no-grade option) the grade column is left out everywhere.
namespace report {

using Grades = std::optional<results::GradeScale>;

// Writes UTF-8 text to out; the table is aligned for a terminal.
void WriteAttemptsTable(const Journal &journal, const Grades &grades, QIODevice &out);
// The item analysis: per test its line, the warnings, and a row per question.
QString QuestionsTable(const std::vector<TestFigures> &tests);

// Semicolon-separated, UTF-8 with a byte-order mark, CRLF line ends: what
// a spreadsheet under a Russian locale opens in columns with the Cyrillic
// intact (a comma is the decimal sign there, and without the mark the
// bytes are read in the locale's code page). Every text is quoted and none
// starts as a formula would, so that the columns are the same whichever of
// comma, semicolon and tab the reader splits at.
void WriteAttemptsCsv(const Journal &journal, const Grades &grades, QIODevice &out);

// One page, nothing fetched and no script: a bar chart per program of the
// share of right answers per question, drawn in inline SVG, the item
// analysis as --by-question prints it, and the attempts.
void WritePage(const Journal &journal, const Grades &grades, const QDateTime &made, QIODevice &out);

// The counts of marked records, in a sentence for the page.
QString MarksSummary(const MarkCounts &marks);

// The time as the tables show it, in the seat's own offset.
QString ShownTime(const QDateTime &time);

// A figure with two decimals and the decimal comma a Russian reader
// expects; "-" where it cannot be computed.
QString Decimal(std::optional<double> value);

// A text cell of every CSV file written for a spreadsheet: in quotes, its
// quotes doubled, and with an apostrophe in front where it starts as a
// formula would (=, +, -, @, tab or carriage return), so that it stays text.
QString CsvText(const QString &text);

} // namespace report
