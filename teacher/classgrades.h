// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "settings.h"

#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <vector>

// One class's grades in a test, as a school e-journal imports them: a line
// per pupil with surname, first name and grade, in the CSV dialect of the
// report's own attempts file (report/output.h), so that the same
// spreadsheet settings open both.
namespace teacher {

// One attempt, as the window's table holds it.
struct PupilAttempt {
    QString pupil;
    QString pupilClass;
    QString test;
    QDateTime pressed;
    int right = 0;
    int total = 0;
};

// A pupil's name as typed, split for the e-journal. The first word is the
// surname and the rest the first name: pupils are asked for "surname and
// name", and a third word is nearly always a patronymic, which stays with
// the first name rather than being lost ("Иванова Мария Петровна": surname
// Иванова, name "Мария Петровна"). A single word is taken as the surname.
// Spaces around and between the words do not count.
struct PupilName {
    QString surname;
    QString name;
};
PupilName SplitPupilName(const QString &typed);

// The pupils of pupilClass who took test, each once: their newest attempt
// graded on scale, sorted by surname and then name as a Russian list is
// (Ё beside Е, case not deciding). A pupil is known by the name as typed,
// spaces and case aside, so that "иванова  мария" and "Иванова Мария" are
// one pupil, shown as the newest attempt spells the name; classes and tests
// are matched the same way. An attempt with no name is left out: there is
// nobody to give its grade to.
void WriteClassGradesCsv(const std::vector<PupilAttempt> &attempts, const QString &pupilClass,
                         const QString &test, const results::GradeScale &scale, QIODevice &out);

} // namespace teacher
