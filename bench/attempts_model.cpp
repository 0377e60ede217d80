// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The teacher's attempts table at a school's scale: BENCH_ATTEMPTS attempts
// (100 000 by default) of 30 seats, 600 pupils in 21 classes, both tests,
// over four school years, put into the model in batches as the folder's
// reader hands them over. Then each column is sorted both ways (from
// another column's order) and each filter set and taken off, BENCH_ROUNDS
// times (5 by default); the median and the slowest of each are printed in
// milliseconds.
//   bench_attempts_model [FOLDER]
// With FOLDER (e.g. the one bench_report wrote and kept), the folder is
// read as the window reads it, through JournalFolder on its own thread:
// time until loaded, attempts, and the process's peak resident memory.

#include "attemptsmodel.h"
#include "journalfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

const char *const kSurnames[] = {"Иванов", "Петрова",  "Сидоров",  "Смирнова", "Кузнецов",
                                 "Попова", "Васильев", "Соколова", "Ёлкин",    "Андреева"};

std::vector<teacher::CheckedRecord> Attempts(int count, int from)
{
    QRandomGenerator random(20261218 + quint32(from));
    const QTimeZone zone(3 * 3600);
    std::vector<teacher::CheckedRecord> records;
    records.reserve(std::size_t(count));
    for (int i = from; i < from + count; ++i) {
        results::Record record;
        const bool logic = random.bounded(2) == 1;
        record.program = logic ? QStringLiteral("logictest") : QStringLiteral("algotest");
        record.version = QStringLiteral("1.0");
        record.attempt = QStringLiteral("attempt-%1").arg(i);
        record.press = 1;
        // Four school years, a press every few minutes.
        record.pressed = QDateTime(QDate(2022, 9, 1), QTime(8, 30), zone).addSecs(qint64(i) * 700);
        record.started = record.pressed.addSecs(-900);
        record.seat = QStringLiteral("pc-%1").arg(random.bounded(30) + 1);
        const int pupil = random.bounded(600);
        record.pupil = QStringLiteral("%1 %2").arg(QString::fromUtf8(kSurnames[pupil % 10])).arg(pupil);
        record.pupilClass = QStringLiteral("%1%2").arg(5 + pupil % 7).arg(QChar(u'А' + pupil % 3));
        record.total = logic ? 23 : 14;
        for (int number = 1; number <= record.total; ++number) {
            results::QuestionAnswer answer;
            answer.number = number;
            answer.name = QString::number(number);
            answer.answer = QStringLiteral("ответ %1").arg(random.bounded(4));
            answer.right = random.bounded(3) != 0;
            if (*answer.right)
                ++record.right;
            else
                record.wrong << answer.name;
            record.answers.push_back(answer);
        }
        const std::uint8_t marks = random.bounded(50) == 0 ? 8 : 0;
        records.push_back({std::move(record), marks, std::nullopt});
    }
    return records;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// prepare runs before each round, untimed.
void Time(const char *what, int rounds, const std::function<void()> &prepare,
          const std::function<void()> &run)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("%-34s median %8.2f ms   slowest %8.2f ms\n", what, Median(times),
                *std::max_element(times.begin(), times.end()));
}

long PeakMegabytes()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void ReadFolder(const QString &path)
{
    teacher::AttemptsModel model;
    teacher::JournalFolder folder(&model);
    QElapsedTimer timer;
    qint64 firstRows = -1;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, &model, [&] {
        if (firstRows < 0)
            firstRows = timer.elapsed();
    });
    QObject::connect(&folder, &teacher::JournalFolder::loaded, &folder, [] { QCoreApplication::quit(); });
    // How long the window's thread was kept from its events at a time: a
    // timer due every 10 ms, and the longest gap between its ticks.
    QTimer tick;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QObject::connect(&tick, &QTimer::timeout, &tick,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    timer.start();
    sinceTick.start();
    tick.start(10);
    folder.Open(path);
    QCoreApplication::exec();
    std::printf("folder %s: first rows after %lld ms, loaded after %lld ms: %lld attempts, %lld lines, "
                "%lld damaged; events waited %lld ms at most; peak resident %ld MB\n",
                qPrintable(path), firstRows, timer.elapsed(), model.Journal().AttemptCount(),
                model.Counts().lines, model.Counts().damaged, longestGap, PeakMegabytes());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count =
        qEnvironmentVariableIsSet("BENCH_ATTEMPTS") ? qEnvironmentVariableIntValue("BENCH_ATTEMPTS") : 100000;
    const int rounds =
        qEnvironmentVariableIsSet("BENCH_ROUNDS") ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 5;

    teacher::AttemptsModel model;
    QElapsedTimer timer;
    double adding = 0;
    for (int from = 0; from < count; from += 2000) {
        std::vector<teacher::CheckedRecord> batch = Attempts(std::min(2000, count - from), from);
        timer.start();
        model.Add(std::move(batch));
        adding += double(timer.nsecsElapsed()) / 1e6;
    }
    std::printf("%d attempts added in batches of 2000: %.1f ms in the model\n", model.rowCount(), adding);

    const char *const columns[] = {"time",  "seat",  "name",  "class", "test",
                                   "score", "grade", "wrong", "marks"};
    for (int column = 0; column < teacher::AttemptsModel::kColumnCount; ++column) {
        for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const QByteArray what = QByteArray("sort by ") + columns[column] +
                                    (order == Qt::AscendingOrder ? " ascending" : " descending");
            // From another column each time: a sort by the same column in
            // the same order would find little to do.
            Time(
                what.constData(), rounds, [&] { model.sort(column == 0 ? 1 : 0, Qt::AscendingOrder); },
                [&] { model.sort(column, order); });
        }
    }
    model.sort(teacher::AttemptsModel::kTime, Qt::DescendingOrder);
    const auto filter = [&](const char *what, const teacher::AttemptFilter &set) {
        Time(
            what, rounds, [&] { model.SetFilter({}); }, [&] { model.SetFilter(set); });
        std::printf("%-34s %d rows\n", "", model.rowCount());
        Time(
            "  and taken off", rounds, [&] { model.SetFilter(set); }, [&] { model.SetFilter({}); });
    };
    teacher::AttemptFilter byTest;
    byTest.test = QStringLiteral("logictest");
    filter("filter by test", byTest);
    teacher::AttemptFilter byClass;
    byClass.pupilClass = QStringLiteral("7Б");
    filter("filter by class", byClass);
    teacher::AttemptFilter byDates;
    byDates.from = QDate(2023, 9, 1);
    byDates.until = QDate(2023, 12, 31);
    filter("filter by dates", byDates);
    teacher::AttemptFilter byName;
    byName.name = QStringLiteral("ёлкин 1");
    filter("filter by name", byName);
    teacher::AttemptFilter all = byClass;
    all.test = byTest.test;
    all.from = byDates.from;
    all.until = byDates.until;
    all.name = QStringLiteral("ёлкин");
    filter("filter by all four", all);
    std::printf("peak resident %ld MB\n", PeakMegabytes());

    if (argc > 1)
        ReadFolder(QString::fromLocal8Bit(argv[1]));
    return 0;
}
