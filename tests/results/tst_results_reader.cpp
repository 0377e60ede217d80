// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal_fixtures.h"
#include "reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Reading journals as they are found on a school's share: damaged lines
// reported with file and line and skipped, the same record in two copies
// counted once, folders and files mixed on the command line.
class TstResultsReader final : public QObject {
    Q_OBJECT

private slots:
    void damagedLinesAreSkipped_data();
    void damagedLinesAreSkipped();
    void copiesCountOnce();
    void foldersAndFiles();
    void linesAcrossChunks();
    void seenRecordsGrow();
};

namespace {

struct Outcome {
    QList<int> presses;
    QList<qint64> problemLines;
    QStringList reasons;
};

Outcome Read(const QStringList &files, results::JournalReader **keep = nullptr)
{
    Outcome outcome;
    auto *reader =
        new results::JournalReader([&outcome](results::Record &&record) { outcome.presses << record.press; },
                                   [&outcome](const results::ReadProblem &problem) {
                                       outcome.problemLines << problem.line;
                                       outcome.reasons << problem.why;
                                   });
    reader->ReadFiles(files);
    if (keep)
        *keep = reader;
    else
        delete reader;
    return outcome;
}

QString Write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray Line(int press, const QString &attempt = QStringLiteral("a"))
{
    return results::ToJsonLine(SampleRecord(attempt, press));
}

} // namespace

void TstResultsReader::damagedLinesAreSkipped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QList<qint64>>("problemLines");
    const QByteArray cut = Line(9).left(50);
    QTest::newRow("whole") << Line(1) + Line(2) << QList<int>{1, 2} << QList<qint64>{};
    QTest::newRow("last line cut by a power loss") << Line(1) + cut << QList<int>{1} << QList<qint64>{2};
    QTest::newRow("cut line, then the writer went on")
        << Line(1) + cut + "\n" + Line(2) << QList<int>{1, 2} << QList<qint64>{2};
    QTest::newRow("not JSON, empty lines, missing field")
        << QByteArray("garbage\n\n") + Line(1) + "{\"program\":\"algotest\"}\n" + Line(2) << QList<int>{1, 2}
        << QList<qint64>{1, 4};
    QTest::newRow("zeros after a crash")
        << Line(1) + QByteArray(4096, '\0') + "\n" + Line(2) << QList<int>{1, 2} << QList<qint64>{2};
    QTest::newRow("CRLF from an editor") << Line(1).replace("\n", "\r\n") << QList<int>{1} << QList<qint64>{};
    QTest::newRow("line longer than any record")
        << Line(1) + QByteArray(3 << 20, 'x') + "\n" + Line(2) << QList<int>{1, 2} << QList<qint64>{2};
}

void TstResultsReader::damagedLinesAreSkipped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, presses);
    QFETCH(QList<qint64>, problemLines);
    QTemporaryDir dir;
    const Outcome outcome = Read({Write(dir, QStringLiteral("pc.jsonl"), bytes)});
    QCOMPARE(outcome.presses, presses);
    QCOMPARE(outcome.problemLines, problemLines);
}

void TstResultsReader::copiesCountOnce()
{
    QTemporaryDir dir;
    const QByteArray journal = Line(1) + Line(2) + Line(1, QStringLiteral("b"));
    const QString first = Write(dir, QStringLiteral("room1/pc.jsonl"), journal);
    // The same file copied into another folder, with one more press since.
    const QString second = Write(dir, QStringLiteral("backup/pc.jsonl"), journal + Line(3));
    results::JournalReader *reader = nullptr;
    const Outcome outcome = Read({first, second}, &reader);
    QCOMPARE(outcome.presses, (QList<int>{1, 2, 1, 3}));
    QCOMPARE(reader->Duplicates(), 3);
    QCOMPARE(reader->LinesRead(), 7);
    delete reader;
}

void TstResultsReader::foldersAndFiles()
{
    QTemporaryDir dir;
    Write(dir, QStringLiteral("share/b.jsonl"), Line(2));
    Write(dir, QStringLiteral("share/a.jsonl"), Line(1));
    Write(dir, QStringLiteral("share/notes.txt"), "not a journal");
    Write(dir, QStringLiteral("share/old/c.jsonl"), Line(3));
    const QString single = Write(dir, QStringLiteral("single.log"), Line(4));
    std::vector<results::ReadProblem> problems;
    const QStringList files = results::JournalFiles(
        {dir.filePath(QStringLiteral("share")), single, dir.filePath(QStringLiteral("gone"))}, problems);
    QCOMPARE(files, (QStringList{dir.filePath(QStringLiteral("share/a.jsonl")),
                                 dir.filePath(QStringLiteral("share/b.jsonl")), single}));
    QCOMPARE(problems.size(), 1u);
    QCOMPARE(problems[0].file, dir.filePath(QStringLiteral("gone")));
}

void TstResultsReader::linesAcrossChunks()
{
    // Far more than one chunk of the reader, so that lines straddle chunks.
    QTemporaryDir dir;
    QByteArray bytes;
    constexpr int kRecords = 6000;
    for (int i = 1; i <= kRecords; ++i)
        bytes += Line(i);
    QVERIFY(bytes.size() > 3 << 20);
    const Outcome outcome = Read({Write(dir, QStringLiteral("pc.jsonl"), bytes)});
    QCOMPARE(outcome.problemLines, QList<qint64>{});
    QCOMPARE(outcome.presses.size(), kRecords);
    QCOMPARE(outcome.presses.last(), kRecords);
}

void TstResultsReader::seenRecordsGrow()
{
    results::SeenRecords seen;
    for (int i = 0; i < 50000; ++i)
        QVERIFY(seen.Insert(QString::number(i / 3), i % 3));
    QCOMPARE(seen.Size(), 50000);
    for (int i = 0; i < 50000; i += 7)
        QVERIFY(!seen.Insert(QString::number(i / 3), i % 3));
    QVERIFY(seen.Insert(QStringLiteral("new"), 1));
}

QTEST_GUILESS_MAIN(TstResultsReader)
#include "tst_results_reader.moc"
