// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Programs killed at random moments around their presses: hundreds of runs
// of a seat (a program's run reduced to its journal, pressing through
// Session::Press as the result window does), each killed by SIGKILL a
// seeded random time after its first press, wherever it stands: handing a
// record to its helper, reading the helper's answer, between presses, or
// idle after the last. The helpers they started go on by themselves; then
// one more run of the helper delivers what is left. Every press a program
// was told was spooled is in the journal folder, each attempt's presses in
// order in a file of its own, and no line is torn or glued.

#include "seats.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <cerrno>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class TstJournalKills final : public QObject {
    Q_OBJECT

private slots:
    void killedPrograms();
};

void TstJournalKills::killedPrograms()
{
    // The helpers a killed program leaves behind become this test's
    // children, so that it can wait for every one of them to end.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    constexpr quint32 kSeed = 20261217;
    constexpr int kRuns = 300;
    constexpr int kSpools = 4;
    // A press takes the helper some 5 to 10 ms on an idle machine, several
    // times that under the sanitizers or load. The window the kills fall in
    // follows what the runs show, so that they fall from before the first
    // press is handed over to after the last however fast the machine is: a
    // run killed before anything was spooled widens it, one killed after
    // everything narrows it.
    double microsecondsPerPress = 12000;
    QRandomGenerator random(kSeed);
    QTemporaryDir root;
    const QString journal = root.filePath(QStringLiteral("journal"));
    QVERIFY(QDir().mkpath(journal));
    const auto spool = [&root](int run) {
        return root.filePath(QStringLiteral("spool%1").arg(run % kSpools));
    };

    struct Outcome {
        QString attempt;
        int handed = 0;
        int reported = 0;
    };
    std::vector<Outcome> outcomes;
    for (int run = 0; run < kRuns; ++run) {
        const int presses = 1 + int(random.bounded(4));
        const int killAfter = int(random.bounded(std::max(1, int(presses * microsecondsPerPress))));
        SeatRun seat(QString(),
                     {QStringLiteral("--helper=" JOURNAL_HELPER), QStringLiteral("--journal=") + journal,
                      QStringLiteral("--spool=") + spool(run), QStringLiteral("--pace=1"),
                      QStringLiteral("--kill-after-us=%1").arg(killAfter)});
        QTRY_VERIFY(!seat.Attempt().isEmpty());
        seat.Press(presses);
        QVERIFY(seat.Finish());
        QCOMPARE(seat.Process().exitStatus(), QProcess::CrashExit);
        QVERIFY2(!seat.Refused(), qPrintable(seat.Lines().join(QLatin1Char('\n'))));
        outcomes.push_back({seat.Attempt(), presses, seat.Spooled()});
        if (seat.Spooled() == 0)
            microsecondsPerPress *= 1.1;
        else if (seat.Spooled() >= presses)
            microsecondsPerPress *= 0.9;
    }
    // Every helper the runs started has ended.
    for (;;) {
        const pid_t ended = ::waitpid(-1, nullptr, 0);
        if (ended < 0 && errno == ECHILD)
            break;
        QVERIFY(ended > 0 || errno == EINTR);
    }
    // The next run of the helper on each seat delivers what is left.
    for (int seat = 0; seat < kSpools; ++seat) {
        QProcess helper;
        helper.setProcessChannelMode(QProcess::ForwardedChannels);
        helper.start(QStringLiteral(JOURNAL_HELPER),
                     {QStringLiteral("deliver"), QStringLiteral("--journal=") + journal,
                      QStringLiteral("--spool=") + spool(seat)});
        QVERIFY(helper.waitForFinished());
        QCOMPARE(helper.exitCode(), 0);
    }

    const Delivered delivered = ReadDelivered(journal);
    int handed = 0;
    int reported = 0;
    int beyondReported = 0;
    int lost = 0;
    int killedBeforeAnySpooled = 0;
    int killedBetween = 0;
    int killedAfterAll = 0;
    for (const Outcome &outcome : outcomes) {
        handed += outcome.handed;
        reported += outcome.reported;
        const QList<int> presses = PressesOf(delivered, outcome.attempt);
        // Each attempt's presses, in order from the first: none lost in
        // between, none twice.
        QCOMPARE(presses, OneTo(int(presses.size())));
        QVERIFY(presses.size() <= outcome.handed);
        lost += std::max(0, outcome.reported - int(presses.size()));
        beyondReported += std::max(0, int(presses.size()) - outcome.reported);
        if (outcome.reported == 0)
            ++killedBeforeAnySpooled;
        else if (outcome.reported < outcome.handed)
            ++killedBetween;
        else
            ++killedAfterAll;
    }
    // Only whole files under their own names: nothing half written was
    // left in the folder.
    QStringList temporary;
    QDirIterator all(journal, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (all.hasNext())
        if (const QString path = all.next(); QFileInfo(path).fileName().startsWith(QLatin1Char('.')))
            temporary << path;
    qInfo("seed %u: %d runs killed (%d before a press was spooled, %d between presses, %d after all); "
          "%d presses made, %d reported spooled, %d delivered (%d more than reported), %d lost, "
          "%lld damaged lines, %d files",
          kSeed, kRuns, killedBeforeAnySpooled, killedBetween, killedAfterAll, handed, reported,
          delivered.records, beyondReported, lost, qlonglong(delivered.damaged),
          int(delivered.presses.size()));
    QCOMPARE(lost, 0);
    QCOMPARE(delivered.damaged, 0);
    QVERIFY2(temporary.isEmpty(), qPrintable(temporary.join(QLatin1Char(' '))));
    // The kills fell everywhere, or the loop would prove little.
    QVERIFY(killedBeforeAnySpooled > 0 && killedBetween > 0 && killedAfterAll > 0);
}

QTEST_GUILESS_MAIN(TstJournalKills)
#include "tst_journal_kills.moc"
