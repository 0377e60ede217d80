// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The journal folder on a file system that fills up (a real tmpfs of 64 KiB):
// every press is kept in the seat's spool all the same, the folder holds only
// whole files (an attempt's last whole state, or nothing) and no litter, and
// once there is room again the next run of the helper delivers every press.

#include "journal_fixtures.h"
#include "outside.h"
#include "reader.h"
#include "writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

constexpr char kAttempt[] = "5d2c8f0e-0c53-4a4e-8f7e-61b0a9e3c1d4";

// The presses of each file under folder, and whether every line was whole.
QMap<QString, QList<int>> Presses(const QString &folder, qsizetype *damaged)
{
    QMap<QString, QList<int>> presses;
    *damaged = 0;
    QDirIterator files(folder, {QStringLiteral("*.jsonl")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString name = QDir(folder).relativeFilePath(path);
        QList<int> &file = presses[name];
        results::JournalReader reader([&file](results::Record &&record) { file << record.press; },
                                      [](const results::ReadProblem &) {});
        reader.ReadFile(path);
        *damaged += qsizetype(reader.Damaged());
    }
    return presses;
}

// Everything under folder but the filler, hidden names included.
QStringList Entries(const QString &folder)
{
    QStringList entries;
    QDirIterator all(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
        entries << QDir(folder).relativeFilePath(all.next());
    entries.removeOne(QStringLiteral("filler"));
    return entries;
}

QString AttemptFile()
{
    return QLatin1Char('_') + QLatin1StringView(kAttempt) + QStringLiteral(".jsonl");
}

} // namespace

class TstJournalFull final : public QObject {
    Q_OBJECT

private slots:
    void fullFolder_data();
    void fullFolder();
};

void TstJournalFull::fullFolder_data()
{
    QTest::addColumn<qint64>("room");
    QTest::addColumn<bool>("roomForSome");
    // Not a page free: no file of the attempt can be written.
    QTest::newRow("full") << qint64(0) << false;
    // Room for the attempt's first presses, not for its file rewritten with
    // all five beside the last one delivered: that one stays, whole.
    QTest::newRow("room for some presses") << qint64(12 * 1024) << true;
}

void TstJournalFull::fullFolder()
{
    QFETCH(qint64, room);
    QFETCH(bool, roomForSome);
    if (::geteuid() != 0)
        OUTSIDE_SKIP("mounting a tmpfs needs root");
    QTemporaryDir root;
    const QString journal = root.filePath(QStringLiteral("journal"));
    QVERIFY(QDir().mkpath(journal));
    QProcess mount;
    mount.setProcessChannelMode(QProcess::MergedChannels);
    mount.start(QStringLiteral("mount"),
                {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                 QStringLiteral("size=64k,mode=0700"), QStringLiteral("tmpfs"), journal});
    QVERIFY(mount.waitForFinished());
    if (mount.exitCode() != 0)
        OUTSIDE_SKIP(qPrintable(QStringLiteral("no tmpfs: ") + QString::fromLocal8Bit(mount.readAll())));
    const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {journal}); });

    // Filled to the last page, then as much given back as the case wants.
    QFile filler(journal + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly));
    const QByteArray page(4096, 'x');
    while (filler.write(page) == page.size() && filler.flush()) {
    }
    filler.close();
    QVERIFY(filler.size() > 32 * 1024);
    QVERIFY(filler.resize(filler.size() - room));

    results::Handover handover;
    handover.helpers = {QStringLiteral(JOURNAL_HELPER)};
    handover.journal = journal;
    handover.spool = root.filePath(QStringLiteral("spool"));
    // Each helper delivers before it answers, so that what the folder holds
    // after the last answer is all it will hold.
    handover.waitForDelivery = true;
    constexpr int kPresses = 5;
    {
        results::JournalWriter writer(handover);
        // Long records: forty answers each, some 5 KiB a line.
        for (int press = 1; press <= kPresses; ++press)
            writer.Hand(results::ToJsonLine(SampleRecord(QLatin1StringView(kAttempt), press, 40)));
        writer.WaitHandedOver();
        QCOMPARE(writer.Spooled(), kPresses);
        QCOMPARE(writer.Refused(), 0);
    }
    qsizetype damaged = -1;
    QMap<QString, QList<int>> presses = Presses(journal, &damaged);
    QCOMPARE(damaged, 0);
    // Nothing half written is left behind to take the room: the day's
    // folder and the attempt's last whole file at most.
    const QStringList entries = Entries(journal);
    QVERIFY2(entries.filter(QStringLiteral("/.")).isEmpty() && entries.size() <= 2,
             qPrintable(entries.join(' ')));
    QCOMPARE(presses.size(), roomForSome ? 1 : 0);
    if (roomForSome) {
        const QList<int> delivered = presses.first();
        QVERIFY2(!delivered.isEmpty() && delivered.size() < kPresses,
                 qPrintable(QString::number(delivered.size())));
        QCOMPARE(delivered, QList<int>({1, 2, 3, 4, 5}).first(delivered.size()));
    }
    QMap<QString, QList<int>> spooled = Presses(handover.spool, &damaged);
    QCOMPARE(damaged, 0);
    QCOMPARE(spooled.size(), 1);
    QVERIFY(spooled.firstKey().endsWith(AttemptFile()));
    QCOMPARE(spooled.first(), (QList<int>{1, 2, 3, 4, 5}));

    // Room again: the next helper on the seat delivers it all.
    QVERIFY(QFile::remove(filler.fileName()));
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    helper.start(QStringLiteral(JOURNAL_HELPER),
                 {QStringLiteral("deliver"), QStringLiteral("--journal=") + journal,
                  QStringLiteral("--spool=") + handover.spool});
    QVERIFY(helper.waitForFinished());
    QCOMPARE(helper.exitCode(), 0);
    presses = Presses(journal, &damaged);
    QCOMPARE(damaged, 0);
    QCOMPARE(presses.size(), 1);
    QVERIFY2(presses.firstKey().endsWith(AttemptFile()), qPrintable(presses.firstKey()));
    QCOMPARE(presses.first(), (QList<int>{1, 2, 3, 4, 5}));
}

QTEST_GUILESS_MAIN(TstJournalFull)
#include "tst_journal_full.moc"
