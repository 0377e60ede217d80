// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The report over the journals of a school of 30 seats after several years:
// BENCH_RECORDS records (1 000 000 by default) written by the journal's own
// record writer into one file per seat, both programs, most runs pressing the
// result once and some two or three times. Then schooltests-report runs over
// the folder in each of its forms, one process each, side by side: wall
// time, megabytes read per second and the peak resident memory of the
// report process (getrusage of the child).
//   bench_report REPORT [FOLDER]
// BENCH_COMPARE=OTHER_REPORT runs another build's report beside REPORT,
// form by form.
// A FOLDER that already holds the journals is reused (generating takes a
// while); without one a temporary folder is made and removed.
//
// BENCH_LAYOUT=attempts writes the journal as the helper keeps it instead:
// a folder per school day, a file per attempt holding each of its presses
// (<seat>_<attempt>.jsonl), BENCH_ATTEMPTS attempts (150 000 by default:
// five school years of a 30-seat room), one to three presses each (about
// 300 000 records), answers drawn from the programs' own items and keys so
// that the report's checks find what they find in a real school.

#include "checks.h"
#include "items.h"
#include "record.h"
#include "scoring.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QUuid>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Generate opens one journal per seat from this. GenerateAttempts also divides an attempt's place
// in the day by it, so kPerDay has to stay a multiple of it for lessons to be full.
constexpr int kSeats = 30;

// With typedTail set, Generate treats the questions after the 17th as typed ones: question 18 is
// named B1 and question 23 B6, and their answers come from TypedAnswer instead of kItems.
struct Program {
    const char *name;
    int questions;
    bool typedTail;
};

// Generate draws the index with bounded(2), so another entry would not be picked until that bound
// grows too.
const Program kPrograms[] = {{"algotest", 14, false}, {"logictest", 23, true}};

const char *const kItems[] = {"1) многократного выполнения одной и той же последовательности действий",
                              "2) набор команд, которые может выполнить исполнитель",
                              "3) if ЛВ1 then S1 else id ЛВ2 then S2 else S3", "4) P=1 Q=-8"};
// What pupils type into logictest's edit fields: each typed question's first
// right text, from the program's own key, and near misses it takes for none.
const std::vector<QString> &TypedAnswers()
{
    // Built once, on the first call, and kept until the process ends, which is why TypedAnswer can
    // hand out references into it.
    static const std::vector<QString> texts = [] {
        std::vector<QString> typed;
        for (const logic::Question &question : logic::QuestionTable) {
            // A negative correctItem marks a question answered by typing. GenerateAttempts makes
            // the same distinction.
            if (question.correctItem < 0)
                typed.push_back(QString::fromUtf8(question.acceptedTexts[0]));
        }
        for (const char *miss : {"алекс", "1111", "Борис"})
            typed.push_back(QString::fromUtf8(miss));
        return typed;
    }();
    return texts;
}

// Any pick from zero up is valid, because it wraps round the list: a pick equal to the list's size
// gives the first text again. The callers pass 1 to 11.
const QString &TypedAnswer(int pick)
{
    return TypedAnswers()[std::size_t(pick) % TypedAnswers().size()];
}
const char *const kNames[] = {"Иванов",   "Петрова", "Сидоров",  "Смирнова",
                              "Кузнецов", "Попова",  "Васильев", "Соколова"};

// Writes the flat layout, one file per seat, and returns the bytes produced. The fixed seed
// repeats the same seats, pupils and answers on each run, while the attempt ids come from QUuid
// and differ, so two generated folders are not byte for byte equal.
qint64 Generate(const QString &folder, qint64 records)
{
    QRandomGenerator random(20261217);
    // The files stay open together because attempts land on random seats. Their destructors flush
    // and close them on return, before main starts the first report over them.
    std::vector<std::unique_ptr<QFile>> files;
    for (int seat = 0; seat < kSeats; ++seat) {
        // Two rooms of fifteen: seat 0 is room1-pc01, seat 14 is room1-pc15, seat 15 is room2-pc01
        // and seat 29 is room2-pc15.
        auto file = std::make_unique<QFile>(QStringLiteral("%1/room%2-pc%3.jsonl")
                                                .arg(folder)
                                                .arg(seat / 15 + 1)
                                                .arg(seat % 15 + 1, 2, 10, QLatin1Char('0')));
        if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(file->fileName()));
        files.push_back(std::move(file));
    }
    // A fixed offset of three hours from UTC, so no clock change disturbs the times.
    const QTimeZone zone(3 * 3600);
    // One clock serves every seat and only moves forward, so the attempts within each file are in
    // order of their start.
    QDateTime clock(QDate(2022, 9, 1), QTime(8, 30), zone);
    qint64 bytes = 0;
    qint64 written = 0;
    // The count is of records, not attempts. The loop over presses tests it as well, so the last
    // attempt may be cut short to hit the number exactly.
    while (written < records) {
        const Program &program = kPrograms[random.bounded(2)];
        results::Record record;
        record.program = QString::fromLatin1(program.name);
        record.version = QStringLiteral("1.0");
        record.attempt = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const int seat = random.bounded(kSeats);
        // Taken from the file's own name, so that a record's seat and the journal it lies in
        // cannot disagree.
        record.seat = QFileInfo(files[std::size_t(seat)]->fileName()).completeBaseName();
        record.account = QStringLiteral("pupil%1").arg(seat);
        record.pupil = QStringLiteral("%1 %2")
                           .arg(QString::fromUtf8(kNames[random.bounded(8)]))
                           .arg(random.bounded(1000));
        record.pupilClass =
            QStringLiteral("%1%2").arg(5 + random.bounded(7)).arg(QChar(u'А' + random.bounded(3)));
        // A step of 60 to 179 seconds, about two minutes. A million records at 1.3 presses on
        // average are some 770 000 attempts, which carries the clock over nearly three years.
        clock = clock.addSecs(60 + random.bounded(120));
        record.started = clock;
        // Eight attempts in ten have one press; the rest have two or three with equal chance.
        const int presses = random.bounded(10) < 8 ? 1 : 2 + random.bounded(2);
        for (int press = 1; press <= presses && written < records; ++press) {
            record.press = press;
            record.pressed = clock.addSecs(600 + press * 30);
            // The record is reused for each press of the attempt, so the score and both lists
            // start afresh here. Otherwise a second press would also carry the first one's
            // answers.
            record.right = 0;
            record.total = program.questions;
            record.wrong.clear();
            record.answers.clear();
            for (int number = 1; number <= program.questions; ++number) {
                results::QuestionAnswer answer;
                answer.number = number;
                const bool typed = program.typedTail && number > 17;
                answer.name = program.typedTail ? (typed ? QStringLiteral("B%1").arg(number - 17)
                                                         : QStringLiteral("A%1").arg(number))
                                                : QString::number(number);
                // Of the twelve picks, 0 leaves the question unanswered, 1, 4, 7 and 10 are marked
                // wrong, and the other seven right. The mark follows the pick alone here, whereas
                // GenerateAttempts works it out from the answer.
                const int pick = random.bounded(12);
                if (pick > 0)
                    answer.answer = typed ? TypedAnswer(pick) : QString::fromUtf8(kItems[pick % 4]);
                answer.right = pick > 0 && pick % 3 != 1;
                // A question left blank earns nothing, yet it is not listed among the wrong ones
                // either: only a given answer can be wrong.
                if (*answer.right)
                    ++record.right;
                else if (answer.answer)
                    record.wrong << answer.name;
                record.answers.push_back(answer);
            }
            const QByteArray line = results::ToJsonLine(record);
            files[std::size_t(seat)]->write(line);
            bytes += line.size();
            ++written;
        }
    }
    return bytes;
}

// The next school day: no weekends, no summer.
QDate NextSchoolDay(QDate day)
{
    // Steps at least one day before testing, so the result is always later than the argument:
    // Friday 2 September 2022 gives Monday the 5th, and 31 May 2023 gives 1 September.
    do
        day = day.addDays(1);
    while (day.dayOfWeek() > 5 || (day.month() >= 6 && day.month() <= 8));
    return day;
}

// Writes one file per attempt into folders named by date, returns the bytes and sets records to
// the number of lines written, whatever it held before. The default 150 000 attempts at 180 a day
// fill 834 day folders.
qint64 GenerateAttempts(const QString &folder, qint64 attempts, qint64 &records)
{
    QRandomGenerator random(20261218);
    // The running user's name goes with the getuid() value stored below, so account and uid belong
    // together. getpwuid gives null for a uid without an entry, and the account is then an empty
    // string.
    const passwd *entry = ::getpwuid(::getuid());
    const QString account = entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
    const QTimeZone zone(3 * 3600);
    // Six lessons a day in a room of 30 seats: 180 attempts a day.
    constexpr int kPerDay = 180;
    QDate day(2022, 9, 1);
    qint64 bytes = 0;
    records = 0;
    for (qint64 attempt = 0; attempt < attempts; ++attempt) {
        // The test for zero keeps the first 180 attempts on the starting day, which must itself be
        // a school day since NextSchoolDay never looks at it.
        if (attempt > 0 && attempt % kPerDay == 0)
            day = NextSchoolDay(day);
        const bool algotest = random.bounded(2) == 0;
        const int seat = random.bounded(kSeats);
        results::Record record;
        record.program = QString::fromLatin1(algotest ? "algotest" : "logictest");
        record.version = QStringLiteral("1.0");
        record.attempt = QUuid::createUuid().toString(QUuid::WithoutBraces);
        record.seat = QStringLiteral("room1-pc%1").arg(seat + 1, 2, 10, QLatin1Char('0'));
        record.account = account;
        record.uid = ::getuid();
        record.writer = QStringLiteral("helper");
        record.pupil = QStringLiteral("%1 %2")
                           .arg(QString::fromUtf8(kNames[random.bounded(8)]))
                           .arg(random.bounded(1000));
        record.pupilClass =
            QStringLiteral("%1%2").arg(5 + random.bounded(7)).arg(QChar(u'А' + random.bounded(3)));
        // The division is meant to drop the remainder, giving a lesson from 0 to 5, each 45
        // minutes after the last. Attempt 95 of a day is in lesson 3, so it starts 8100 seconds
        // after 8:30, at 10:45.
        record.started = QDateTime(day, QTime(8, 30), zone).addSecs((attempt % kPerDay) / kSeats * 2700);
        // Indexed by slot together with the question table, so both must list the questions in the
        // same order.
        const std::span<const report::items::Items> items =
            algotest ? report::items::Algotest() : report::items::Logictest();
        const int questions = algotest ? algo::kQuestionCount : logic::kQuestionCount;
        const int presses = 1 + random.bounded(3);
        const QString dayFolder = folder + QLatin1Char('/') + day.toString(Qt::ISODate);
        QDir().mkpath(dayFolder);
        QByteArray file;
        for (int press = 1; press <= presses; ++press) {
            record.press = press;
            // Presses come 960, 1020 and 1080 seconds after the start, well inside the 2700
            // seconds of the lesson.
            record.pressed = record.started.addSecs(900 + press * 60);
            record.right = 0;
            record.total = questions;
            record.wrong.clear();
            record.answers.clear();
            for (int slot = 0; slot < questions; ++slot) {
                results::QuestionAnswer answer;
                answer.number = slot + 1;
                answer.name = algotest ? QString::number(slot + 1)
                                       : QString::fromLatin1(logic::QuestionTable[std::size_t(slot)].label);
                // A negative value sends the question to the typed branch, which reads logictest's
                // table only, so each algotest question needs a correctItem of zero or more.
                const int correct = algotest ? algo::QuestionTable[std::size_t(slot)].correctItem
                                             : logic::QuestionTable[std::size_t(slot)].correctItem;
                const int pick = random.bounded(12);
                bool right = false;
                if (pick > 0 && correct >= 0) {
                    // Picks 1, 4, 7 and 10 move on from the correct item by that many places,
                    // wrapping at the end of the list. With four items and item 2 correct, pick 1
                    // gives item 3, but pick 4 comes full circle to item 2, so the mark has to
                    // come from comparing the two.
                    const auto item = std::size_t(pick % 3 == 1 ? std::size_t(correct + pick) %
                                                                      items[std::size_t(slot)].size()
                                                                : std::size_t(correct));
                    answer.answer = QString::fromUtf8(items[std::size_t(slot)][item]);
                    right = int(item) == correct;
                } else if (pick > 0) {
                    answer.answer =
                        pick % 3 == 1
                            ? TypedAnswer(pick)
                            : QString::fromUtf8(logic::QuestionTable[std::size_t(slot)].acceptedTexts[0]);
                    // Asked of the program's own rule, because the text drawn from the shared list
                    // may happen to be one this question accepts.
                    right = logic::IsRight(logic::QuestionTable[std::size_t(slot)], *answer.answer);
                }
                answer.right = right;
                if (right)
                    ++record.right;
                else if (answer.answer)
                    record.wrong << answer.name;
                record.answers.push_back(answer);
            }
            file += results::ToJsonLine(record);
            ++records;
        }
        // The attempt id keeps names apart when one seat has several attempts on the same day.
        QFile out(QStringLiteral("%1/%2_%3.jsonl").arg(dayFolder, *record.seat, record.attempt));
        // A short write counts as a failure too, and qFatal ends the whole run rather than leave a
        // folder that looks complete.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
            qFatal("cannot write %s", qPrintable(out.fileName()));
        bytes += file.size();
    }
    return bytes;
}

// Sums the journals at any depth, so it fits both layouts. The files counter is optional and is
// added to, not set, as the recursion shares it; the caller starts it at zero. A folder with no
// journals gives 0, which main takes as the sign to generate.
qint64 FolderBytes(const QString &folder, qint64 *files = nullptr)
{
    qint64 bytes = 0;
    for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.jsonl")}, QDir::Files)) {
        bytes += file.size();
        if (files)
            ++*files;
    }
    for (const QString &day : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        bytes += FolderBytes(folder + QLatin1Char('/') + day, files);
    return bytes;
}

// The initial exitCode of -1 stays when the report could not be started, and is also used when a
// signal ended it. main treats anything but 0 as failed.
struct Measured {
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKib = 0;
    int exitCode = -1;
};

Measured RunReport(const QString &report, const QStringList &arguments)
{
    // Started and reaped here, so that wait4 gives this child's own peak.
    std::vector<QByteArray> bytes{QFile::encodeName(report)};
    for (const QString &argument : arguments)
        bytes.push_back(QFile::encodeName(argument));
    // These pointers lead into bytes, so they are collected only once bytes has stopped growing,
    // and it must live until the spawn is done.
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both streams are discarded so that the report's own table does not mix with the rows printed
    // here and no terminal slows it down. Its error messages go as well; a failure shows only in
    // the exit code.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Measured measured;
    QElapsedTimer timer;
    // Started before the spawn, so the seconds include launching the process, as a user would wait
    // for it.
    timer.start();
    pid_t child = -1;
    // posix_spawn does not search PATH, so a bare name is looked for in the current folder. It
    // returns an error number on failure, not -1.
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return measured;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    measured.seconds = timer.nsecsElapsed() / 1e9;
    measured.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Linux gives this in KiB; main divides by 1024 to print MiB.
    measured.peakKib = usage.ru_maxrss;
    measured.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                          double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return measured;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: bench_report REPORT [FOLDER]\n");
        return 2;
    }
    const QString report = arguments[1];
    const qint64 records = qEnvironmentVariableIntValue("BENCH_RECORDS") > 0
                               ? qEnvironmentVariableIntValue("BENCH_RECORDS")
                               : 1000000;
    // Made even when a FOLDER is given, because the CSV and HTML output go here. It is removed on
    // return from main, so it has to outlive all the report runs.
    QTemporaryDir temporary;
    const QString folder = arguments.size() > 2 ? arguments[2] : temporary.path();
    QDir().mkpath(folder);
    qint64 files = 0;
    qint64 bytes = FolderBytes(folder, &files);
    // Any journal bytes already in the folder win over the settings: BENCH_LAYOUT, BENCH_ATTEMPTS
    // and BENCH_RECORDS then have no effect, and an empty folder is needed to change the data.
    if (bytes == 0 && qEnvironmentVariable("BENCH_LAYOUT") == u"attempts") {
        const qint64 attempts = qEnvironmentVariableIntValue("BENCH_ATTEMPTS") > 0
                                    ? qEnvironmentVariableIntValue("BENCH_ATTEMPTS")
                                    : 150000;
        QElapsedTimer timer;
        timer.start();
        qint64 written = 0;
        bytes = GenerateAttempts(folder, attempts, written);
        std::printf("generated %lld attempts as files of their own, %lld records, %.1f MB, in %.1f s\n",
                    static_cast<long long>(attempts), static_cast<long long>(written), bytes / 1e6,
                    timer.nsecsElapsed() / 1e9);
    } else if (bytes == 0) {
        QElapsedTimer timer;
        timer.start();
        bytes = Generate(folder, records);
        std::printf("generated %lld records, %.1f MB in %d files, in %.1f s\n",
                    static_cast<long long>(records), bytes / 1e6, kSeats, timer.nsecsElapsed() / 1e9);
    } else {
        std::printf("reusing %.1f MB of journals in %lld files in %s\n", bytes / 1e6,
                    static_cast<long long>(files), qPrintable(folder));
    }
    const QString scratch = temporary.path();
    struct Form {
        const char *name;
        QStringList arguments;
    };
    const Form forms[] = {
        {"attempts table", {folder}},
        {"--by-question", {QStringLiteral("--by-question"), folder}},
        {"--csv", {QStringLiteral("--csv"), scratch + QStringLiteral("/out.csv"), folder}},
        {"--html", {QStringLiteral("--html"), scratch + QStringLiteral("/out.html"), folder}},
    };
    // Wall time is what a teacher waits; on a machine busy with other work
    // the CPU time of the report alone says what it costs. BENCH_COMPARE
    // names another build's report (the one before a change): each form
    // runs it and then REPORT, back to back, so that both meet the same
    // load; BENCH_ROUNDS rounds of all.
    struct Report {
        const char *label;
        QString path;
    };
    std::vector<Report> reports;
    const QString compare = qEnvironmentVariable("BENCH_COMPARE");
    if (!compare.isEmpty())
        reports.push_back({"compared", compare});
    reports.push_back({compare.isEmpty() ? "" : "this", report});
    // An unset or unreadable variable counts as 0, which max raises to one round.
    const int rounds = std::max(1, qEnvironmentVariableIntValue("BENCH_ROUNDS"));
    std::printf("%-16s %-9s %10s %10s %12s %12s %14s\n", "form", "report", "seconds", "MB/s", "CPU seconds",
                "MB/CPU-s", "peak memory");
    int status = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const Form &form : forms) {
            for (const Report &which : reports) {
                const Measured measured = RunReport(which.path, form.arguments);
                // A failed run does not stop the others; it marks its row and makes the bench exit
                // with 1 at the end.
                if (measured.exitCode != 0)
                    status = 1;
                // Rates use the size of the journals in decimal megabytes: 300 MB read in 2
                // seconds prints as 150.0 MB/s.
                std::printf("%-16s %-9s %10.2f %10.1f %12.2f %12.1f %10.1f MiB%s\n", form.name, which.label,
                            measured.seconds, bytes / 1e6 / measured.seconds, measured.cpuSeconds,
                            bytes / 1e6 / measured.cpuSeconds, measured.peakKib / 1024.0,
                            measured.exitCode == 0 ? "" : "  (failed)");
                // Shows each row as soon as its run ends, even when the output goes to a pipe or
                // file, where it would otherwise wait in the buffer.
                std::fflush(stdout);
            }
        }
    }
    return status;
}
