// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QString>

#include <array>
#include <optional>

// The school's own settings, one INI file for the whole machine
// (schooltests/schooltests.conf under the system configuration directories,
// /etc/xdg by default). Nothing in it is needed: without the file the
// journal is off and the report uses the default scale. The file is written
// by an administrator, so a mistake in it is reported with its line rather
// than half-applied.
namespace results {

// Lowest share of right answers, in per cent, for a 5, a 4 and a 3; below
// the last, a 2.
struct GradeScale {
    std::array<int, 3> lowest{85, 65, 45};

    int Grade(int right, int total) const;
    bool operator==(const GradeScale &) const = default;
};

struct Settings {
    // The folder every seat writes its own file into; empty: no journal.
    QString journal;
    bool askName = false;
    GradeScale grades;

    bool operator==(const Settings &) const = default;
};

// Where the settings file is looked for: the first system configuration
// directory (XDG_CONFIG_DIRS, default /etc/xdg) that holds it. Empty when
// none does.
QString FindSettingsFile();

// Reads a settings file. An unreadable or malformed file gives nullopt and
// one line saying what and where (file and line).
std::optional<Settings> ReadSettingsFile(const QString &path, QString *why);

// Reads the settings text itself; origin names it in the reason.
std::optional<Settings> ParseSettings(QByteArrayView text, const QString &origin, QString *why);

} // namespace results
