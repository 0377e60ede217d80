// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QStringList>

// schooltests-report: reads journals and prints the attempts (or, with
// --by-question, the item analysis), and writes CSV and HTML on request.
// Damaged lines are reported on standard error with file and line and do
// not stop it. Returns the exit code: 0, 1 when an output could not be
// written or nothing could be read, 2 for a wrong command line.
namespace report {

int Run(const QStringList &arguments);

} // namespace report
