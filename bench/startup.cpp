// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Start-up time, CPU time and peak memory of the programs against a bare Qt
// program, measured side by side in one run: each round starts every program
// once, in turn, until its first window has painted. Reports medians and
// ratios, so a noisy machine shifts all of them alike.
#include <QCoreApplication>
#include <QProcess>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

struct Sample {
    double milliseconds = 0;
    // User and system time of the whole process, start to exit.
    double cpuMilliseconds = 0;
    long maxrssKib = 0;
};

// User and system time of the children ended and waited for so far.
double ChildrenCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// A program to start, and the locale to start it in (empty: this one's).
struct Run {
    QString program;
    QString locale;
};

bool RunOnce(const Run &run, Sample &sample)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    if (!run.locale.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LANG"), run.locale);
        environment.insert(QStringLiteral("LC_ALL"), run.locale);
        environment.remove(QStringLiteral("LANGUAGE"));
        process.setProcessEnvironment(environment);
    }
    // From just before the process is started until its first window has
    // painted, on the monotonic clock both processes share; what the program
    // does after that (exiting) is not counted.
    timespec started{};
    const double cpuBefore = ChildrenCpuMilliseconds();
    clock_gettime(CLOCK_MONOTONIC, &started);
    process.start(run.program, {});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return false;
    sample.cpuMilliseconds = ChildrenCpuMilliseconds() - cpuBefore;
    const QByteArray out = process.readAllStandardOutput();
    const auto field = [&out](const char *name) -> QByteArray {
        const qsizetype at = out.indexOf(name);
        if (at < 0)
            return {};
        const qsizetype from = at + qsizetype(std::strlen(name)) + 1;
        return out.mid(from, out.indexOf('\n', from) - from).trimmed();
    };
    const QByteArray painted = field("first_paint_ns");
    const QByteArray maxrss = field("maxrss_kib");
    if (painted.isEmpty() || maxrss.isEmpty())
        return false;
    sample.milliseconds = (painted.toLongLong() - (started.tv_sec * 1000000000LL + started.tv_nsec)) / 1e6;
    sample.maxrssKib = maxrss.toLong();
    return true;
}

template <class T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList programs = app.arguments().mid(1);
    if (programs.size() < 2) {
        std::fprintf(stderr, "usage: %s BARE PROGRAM...\n", argv[0]);
        return 2;
    }
    const int rounds =
        qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 15;
    // BENCH_LOCALES="C.UTF-8 ru_RU.UTF-8" starts each program under each of
    // them in turn (what Qt's translations cost); the yardstick runs once,
    // under the first.
    const QStringList locales = qEnvironmentVariable("BENCH_LOCALES").split(u' ', Qt::SkipEmptyParts);
    std::vector<Run> runs{{programs.front(), locales.value(0)}};
    for (const QString &program : programs.mid(1)) {
        if (locales.isEmpty())
            runs.push_back({program, {}});
        for (const QString &locale : locales)
            runs.push_back({program, locale});
    }
    std::vector<std::vector<double>> times(runs.size());
    std::vector<std::vector<double>> cpu(runs.size());
    std::vector<std::vector<long>> memory(runs.size());
    for (int round = 0; round < rounds + 1; ++round) {
        // Each round starts with the next program, so that every program
        // runs as often right after each other one: the one after another
        // finds more of the shared libraries warm.
        for (size_t turn = 0; turn < runs.size(); ++turn) {
            const size_t i = (turn + static_cast<size_t>(round)) % runs.size();
            Sample sample;
            if (!RunOnce(runs[i], sample)) {
                std::fprintf(stderr, "%s did not start and paint\n", qPrintable(runs[i].program));
                return 1;
            }
            if (round > 0) { // the first round only warms the caches
                times[i].push_back(sample.milliseconds);
                cpu[i].push_back(sample.cpuMilliseconds);
                memory[i].push_back(sample.maxrssKib);
            }
        }
    }
    const double bareTime = Median(times[0]);
    const double bareCpu = Median(cpu[0]);
    const double bareMemory = Median(memory[0]);
    std::printf("%-24s %-12s %10s %8s %8s %8s %12s %8s\n", "program", "locale", "start ms", "ratio", "CPU ms",
                "ratio", "peak KiB", "ratio");
    for (size_t i = 0; i < runs.size(); ++i) {
        const double t = Median(times[i]);
        const double c = Median(cpu[i]);
        const double m = Median(memory[i]);
        std::printf("%-24s %-12s %10.1f %8.2f %8.1f %8.2f %12.0f %8.2f\n", qPrintable(runs[i].program),
                    qPrintable(runs[i].locale.isEmpty() ? u"-"_qs : runs[i].locale), t, t / bareTime, c,
                    c / bareCpu, m, m / bareMemory);
    }
    return 0;
}
