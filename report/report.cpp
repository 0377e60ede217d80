// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "report.h"

#include "journal.h"
#include "output.h"
#include "reader.h"
#include "rescore.h"

#include <QCommandLineParser>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace report {

namespace {

// Turns the command line into a Filter and a grading scale, then passes the journals' records one
// by one through the filter and RecordChecks into a single Journal. The table, the CSV and the
// page are made from that Journal once reading is over, so they show the same set of attempts.
// Messages and the closing counts go through Say to standard error, which leaves standard output
// to the table or the help text. The order in Run matters: options, then the reader and its
// callbacks, then the files, then the outputs.
void Say(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// A day alone means from its start (--since) or to its end (--until).
std::optional<QDateTime> ReadTime(const QString &text, bool endOfDay)
{
    // QDate reads a date off the front of a longer text; a time must not
    // be taken for its day.
    const QDate date = text.size() == 10 ? QDate::fromString(text, Qt::ISODate) : QDate();
    // Local time: 2026-09-01 becomes the first moment of that day for --since and its last
    // millisecond for --until, so the closing day counts whole.
    if (date.isValid())
        return endOfDay ? date.endOfDay() : date.startOfDay();
    // A ten-character text that is no real date, such as 2026-02-30, gets here too and ends as
    // nullopt.
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (time.isValid())
        return time;
    return std::nullopt;
}

bool WriteFile(const QString &path, const std::function<void(QIODevice &)> &write)
{
    // QSaveFile writes to a temporary file and puts it in place on commit(). Any return before
    // that leaves an older file of the same name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // Both values go into one arg() call, so a path that itself contains %2 is not filled in a
        // second time.
        Say(QStringLiteral("schooltests-report: cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    write(file);
    // The callback returns nothing, so this is where a failed write shows: QSaveFile remembers it
    // and commit() then returns false.
    if (!file.commit()) {
        Say(QStringLiteral("schooltests-report: cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

int Run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tables of the results kept in the journals of algotest and logictest."));
    parser.addHelpOption();
    const QCommandLineOption byQuestion(QStringLiteral("by-question"),
                                        QStringLiteral("Print the item analysis instead of the attempts."));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Write the attempts as CSV to FILE."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption html(QStringLiteral("html"), QStringLiteral("Write an HTML page to FILE."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption since(QStringLiteral("since"),
                                   QStringLiteral("Only results from this day or time on."),
                                   QStringLiteral("DATE"));
    const QCommandLineOption until(QStringLiteral("until"),
                                   QStringLiteral("Only results up to this day or time."),
                                   QStringLiteral("DATE"));
    const QCommandLineOption program(
        QStringLiteral("program"), QStringLiteral("Only this program (repeatable)."), QStringLiteral("NAME"));
    const QCommandLineOption seat(QStringLiteral("seat"), QStringLiteral("Only this seat (repeatable)."),
                                  QStringLiteral("HOST"));
    const QCommandLineOption noGrade(QStringLiteral("no-grade"), QStringLiteral("Leave the grades out."));
    const QCommandLineOption settingsFile(QStringLiteral("settings"),
                                          QStringLiteral("Read the grading scale from FILE."),
                                          QStringLiteral("FILE"));
    parser.addOptions({byQuestion, csv, html, since, until, program, seat, noGrade, settingsFile});
    parser.addPositionalArgument(QStringLiteral("journal"), QStringLiteral("Journal files or folders."),
                                 QStringLiteral("JOURNAL..."));
    // parse() only reports an error, where process() would end the program itself; the exit code 2
    // stays in Run's hands.
    if (!parser.parse(arguments)) {
        Say(QStringLiteral("schooltests-report: ") + parser.errorText());
        return 2;
    }
    // parse() does not act on --help either. The test stands before the one for journals because a
    // plain --help names none.
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.positionalArguments().isEmpty()) {
        Say(QStringLiteral("schooltests-report: name at least one journal file or folder (see --help)"));
        return 2;
    }

    Filter filter;
    // Each tuple holds an option, which end of the day it means, and the filter field to fill. An
    // option not given leaves its field empty.
    for (const auto &[option, endOfDay, target] :
         {std::tuple{&since, false, &filter.since}, std::tuple{&until, true, &filter.until}}) {
        if (!parser.isSet(*option))
            continue;
        *target = ReadTime(parser.value(*option), endOfDay);
        if (!*target) {
            Say(QStringLiteral(
                    "schooltests-report: --%1 takes a day (2026-09-01) or a time (2026-09-01T08:30), "
                    "not \"%2\"")
                    .arg(option->names().first(), parser.value(*option)));
            return 2;
        }
    }
    filter.programs = parser.values(program);
    filter.seats = parser.values(seat);

    // Empty grades mean no grade column. Otherwise the default scale is set first and replaced
    // only when a settings file is read, so a bad file costs a message and not the report.
    Grades grades;
    if (!parser.isSet(noGrade)) {
        grades = results::GradeScale{};
        const QString path =
            parser.isSet(settingsFile) ? parser.value(settingsFile) : results::FindSettingsFile();
        if (!path.isEmpty()) {
            QString why;
            if (const std::optional<results::Settings> settings = results::ReadSettingsFile(path, &why))
                grades = settings->grades;
            else
                Say(QStringLiteral("schooltests-report: %1; grading on the default scale").arg(why));
        }
    }

    Journal journal;
    RecordChecks checks;
    // The record callback needs the reader's current file, but the reader is still being built
    // when the callback is made. The callback therefore holds a reference to this pointer, which
    // must be set before the first file is read.
    const results::JournalReader *source = nullptr;
    results::JournalReader reader(
        [&journal, &filter, &checks, &source](results::Record &&record) {
            // Filtering comes first: a record left out is neither checked nor added to the
            // Journal.
            if (!filter.Accepts(record))
                return;
            const RecordChecks::Result check = checks.Check(record, source->CurrentFile());
            journal.Add(record, check.marks, check.rescored);
        },
        [](const results::ReadProblem &problem) {
            // A line number above zero means one line was skipped; otherwise the problem concerns
            // the file as a whole.
            if (problem.line > 0)
                Say(QStringLiteral("%1:%2: skipped: %3")
                        .arg(problem.file)
                        .arg(problem.line)
                        .arg(problem.why));
            else
                Say(QStringLiteral("%1: %2").arg(problem.file, problem.why));
        });
    source = &reader;
    // Each file is read as it is found, never listed whole first.
    qint64 files = 0;
    qint64 unreadable = 0;
    qint64 refusedInFolders = 0;
    results::ForEachJournalFile(
        parser.positionalArguments(),
        [&](const QString &file) {
            ++files;
            // A file that fails is only counted, and the walk goes on to the next.
            unreadable += reader.ReadFile(file) ? 0 : 1;
        },
        [&refusedInFolders](const results::ReadProblem &problem) {
            Say(QStringLiteral("%1: %2").arg(problem.file, problem.why));
            refusedInFolders += problem.refused ? 1 : 0;
        });
    // Some unreadable files do not end the run: with one of three unreadable the outputs are still
    // made from the other two.
    if (files == 0 || unreadable == files) {
        Say(QStringLiteral("schooltests-report: no journal could be read"));
        return 1;
    }

    // A failed CSV or page sets this to 1 without returning, so the other file is still tried and
    // the counts are still printed.
    int status = 0;
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        Say(QStringLiteral("schooltests-report: cannot write to standard output"));
        return 1;
    }
    if (parser.isSet(byQuestion))
        out.write(QuestionsTable(AnalyseItems(journal)).toUtf8());
    else
        WriteAttemptsTable(journal, grades, out);
    // The QFile was opened on an existing handle, so closing it flushes the table but leaves
    // stdout itself open.
    out.close();
    if (parser.isSet(csv) &&
        !WriteFile(parser.value(csv), [&](QIODevice &file) { WriteAttemptsCsv(journal, grades, file); }))
        status = 1;
    if (parser.isSet(html) && !WriteFile(parser.value(html), [&](QIODevice &file) {
            WritePage(journal, grades, QDateTime::currentDateTime(), file);
        }))
        status = 1;
    // Refusals come from two places, the reader and the walk through the folders, and are added up
    // here.
    Say(QStringLiteral(
            "schooltests-report: %1 file(s), %2 line(s), %3 attempt(s); %4 line(s) skipped as damaged, "
            "%5 seen twice, %6 file(s) refused as not regular")
            .arg(files)
            .arg(reader.LinesRead())
            .arg(journal.AttemptCount())
            .arg(reader.Damaged())
            .arg(journal.Duplicates())
            .arg(reader.Refused() + refusedInFolders));
    // Check can set several marks on one record, so the four counts need not add up to the number
    // of records.
    const MarkCounts &marks = journal.Marks();
    Say(QStringLiteral("schooltests-report: %1 record(s) marked: %2 with a score not as their answers give, "
                       "%3 in a file not named for their seat and attempt, %4 in a file of another account, "
                       "%5 written without the helper")
            .arg(marks.records)
            .arg(marks.score)
            .arg(marks.seat)
            .arg(marks.account)
            .arg(marks.writer));
    return status;
}

} // namespace report
