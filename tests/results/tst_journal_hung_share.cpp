// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// A journal folder on a share that stops answering (a FUSE file system whose
// opening calls wait until told): presses made on the window's thread while
// it hangs never hold that thread up, later presses queue, and every one is
// in the folder, whole, once the share answers again.

#include "hung_share.h"
#include "journal_fixtures.h"
#include "outside.h"
#include "reader.h"
#include "writer.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QByteArray Line(int press)
{
    return results::ToJsonLine(SampleRecord(QStringLiteral("0b6e1a52-5a4e-4c1e-9a51-2f7d6c0d9e11"), press));
}

QList<int> Delivered(const QString &folder, bool *whole)
{
    *whole = true;
    QList<int> presses;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        results::JournalReader reader([&](results::Record &&record) { presses << record.press; },
                                      [&](const results::ReadProblem &) { *whole = false; });
        reader.ReadFile(files.next());
    }
    return presses;
}

} // namespace

class TstJournalHungShare final : public QObject {
    Q_OBJECT

private slots:
    void pressesNeverWait_data();
    void pressesNeverWait();
};

void TstJournalHungShare::pressesNeverWait_data()
{
    QTest::addColumn<bool>("stay");
    // The helper the program runs waits for the share itself: the program's
    // later presses queue behind it.
    QTest::newRow("the program's helper waits") << true;
    // As installed: the helper spools, answers and waits on its own; the
    // later helpers find the delivery taken and leave it to that one.
    QTest::newRow("a detached helper waits") << false;
}

void TstJournalHungShare::pressesNeverWait()
{
    QFETCH(bool, stay);
    HungShare hung(QStringLiteral(HUNG_SHARE_FS));
    if (QString why; !hung.Mounted(&why))
        OUTSIDE_SKIP(qPrintable(why));
    const QString share = hung.Share();

    results::Handover handover;
    handover.helpers = {QStringLiteral(JOURNAL_HELPER)};
    handover.journal = share;
    handover.spool = hung.Root() + QStringLiteral("/spool");
    handover.waitForDelivery = stay;
    results::JournalWriter writer(handover);

    hung.Tell("hang");
    QTRY_VERIFY(hung.Said().contains("hanging\n"));

    // The window's thread: a timer ticking every millisecond shows every
    // moment it could not handle an event.
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(1);
    connect(&ticker, &QTimer::timeout, this, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++ticks;
    });
    ticker.start();
    constexpr int kPresses = 5;
    for (int press = 1; press <= kPresses; ++press) {
        const int before = ticks;
        writer.Hand(Line(press));
        if (press == 1)
            QTRY_VERIFY(hung.Said().contains("held "));
        QTRY_VERIFY(ticks >= before + 20);
    }
    if (!stay)
        QTRY_COMPARE(writer.Spooled(), kPresses);
    else
        QCOMPARE(writer.Spooled(), 0);
    ticker.stop();
    qInfo("%d presses with the share hung: the window's thread went at most %lld ms without an event",
          kPresses, qlonglong(longest));
    // No bound on the gap itself: a press that waited on the share would
    // never let the loop tick on while the share hangs, which the waits above
    // need; how long the scheduler of a busy machine parks the thread is its
    // own business (the figure above is for the record).

    hung.Tell("free");
    QTRY_VERIFY(hung.Said().contains("free\n"));
    writer.WaitHandedOver();
    QCOMPARE(writer.Spooled(), kPresses);
    bool whole = false;
    QTRY_COMPARE_WITH_TIMEOUT(Delivered(share, &whole), (QList<int>{1, 2, 3, 4, 5}), 20000);
    QVERIFY(whole);
}

QTEST_GUILESS_MAIN(TstJournalHungShare)
#include "tst_journal_hung_share.moc"
