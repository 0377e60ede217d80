// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal_fixtures.h"
#include "reader.h"
#include "textpool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Reading journals as they are found on a school's share: damaged lines
// reported with file and line and skipped, the same record in two copies
// passed on from each, folders and files mixed on the command line.
class TstResultsReader final : public QObject {
    Q_OBJECT

private slots:
    void damagedLinesAreSkipped_data();
    void damagedLinesAreSkipped();
    void copiesArePassedOn();
    void foldersAndFiles();
    void onlyRegularFilesAreOpened_data();
    void onlyRegularFilesAreOpened();
    void linesAcrossChunks();
    void lineAtTheEndOfAChunk_data();
    void lineAtTheEndOfAChunk();
    void attemptKeys_data();
    void attemptKeys();
    void textPool();
    void readsOnWhereItStopped_data();
    void readsOnWhereItStopped();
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
    QTest::newRow("a long line of garbage")
        << Line(1) + QByteArray(3 << 20, 'x') + "\n" + Line(2) << QList<int>{1, 2} << QList<qint64>{2};
    QTest::newRow("line longer than any record")
        << Line(1) + QByteArray(17 << 20, 'x') + "\n" + Line(2) << QList<int>{1, 2} << QList<qint64>{2};
    // Typed answers of megabytes, written without the helper's bound.
    results::Record huge = SampleRecord(QStringLiteral("a"), 3);
    huge.answers[0].answer = QString(5 << 20, QLatin1Char('z'));
    QTest::newRow("a record of 5 MiB")
        << Line(1) + results::ToJsonLine(huge) + Line(2) << QList<int>{1, 3, 2} << QList<qint64>{};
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

void TstResultsReader::copiesArePassedOn()
{
    // The reader passes on what each file holds; which copy of a record
    // counts is the report's to decide (it keeps an attempt's last press).
    QTemporaryDir dir;
    const QByteArray journal = Line(1) + Line(2) + Line(1, QStringLiteral("b"));
    const QString first = Write(dir, QStringLiteral("room1/pc.jsonl"), journal);
    // The same file copied into another folder, with one more press since.
    const QString second = Write(dir, QStringLiteral("backup/pc.jsonl"), journal + Line(3));
    results::JournalReader *reader = nullptr;
    const Outcome outcome = Read({first, second}, &reader);
    QCOMPARE(outcome.presses, (QList<int>{1, 2, 1, 1, 2, 1, 3}));
    QCOMPARE(reader->LinesRead(), 7);
    QCOMPARE(reader->Damaged(), 0);
    delete reader;
}

void TstResultsReader::foldersAndFiles()
{
    QTemporaryDir dir;
    Write(dir, QStringLiteral("share/b.jsonl"), Line(2));
    Write(dir, QStringLiteral("share/a.jsonl"), Line(1));
    Write(dir, QStringLiteral("share/notes.txt"), "not a journal");
    Write(dir, QStringLiteral("share/old/c.jsonl"), Line(3));
    // The helper's layout beside the older one: a folder per day, a file
    // per attempt, a temporary file not yet renamed, and no deeper.
    Write(dir, QStringLiteral("share/2026-09-02/pc1_b.jsonl"), Line(1, QStringLiteral("b")));
    Write(dir, QStringLiteral("share/2026-09-01/pc2_c.jsonl"), Line(1, QStringLiteral("c")));
    Write(dir, QStringLiteral("share/2026-09-01/.pc2_c.jsonl.tmp"), Line(2, QStringLiteral("c")));
    Write(dir, QStringLiteral("share/2026-09-01/deeper/pc3_d.jsonl"), Line(1, QStringLiteral("d")));
    Write(dir, QStringLiteral("share/2026-13-01/pc4_e.jsonl"), Line(1, QStringLiteral("e")));
    const QString single = Write(dir, QStringLiteral("single.log"), Line(4));
    std::vector<results::ReadProblem> problems;
    const QStringList files = results::JournalFiles(
        {dir.filePath(QStringLiteral("share")), single, dir.filePath(QStringLiteral("gone"))}, problems);
    QCOMPARE(files, (QStringList{dir.filePath(QStringLiteral("share/2026-09-01/pc2_c.jsonl")),
                                 dir.filePath(QStringLiteral("share/2026-09-02/pc1_b.jsonl")),
                                 dir.filePath(QStringLiteral("share/a.jsonl")),
                                 dir.filePath(QStringLiteral("share/b.jsonl")), single}));
    QCOMPARE(problems.size(), 1u);
    QCOMPARE(problems[0].file, dir.filePath(QStringLiteral("gone")));
}

void TstResultsReader::onlyRegularFilesAreOpened_data()
{
    // Put in a journal's place by a pupil: each is named and skipped, the
    // reading goes on, and nothing waits (a FIFO opened for reading without
    // O_NONBLOCK waits for a writer that never comes, and the test with it).
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("FIFO") << "fifo"
                          << "a FIFO, not a regular file";
    QTest::newRow("socket") << "socket"
                            << "a socket, not a regular file";
    QTest::newRow("symbolic link to a journal") << "link"
                                                << "a symbolic link, not a regular file";
    QTest::newRow("symbolic link to a FIFO") << "link to fifo"
                                             << "a symbolic link, not a regular file";
    QTest::newRow("symbolic link to a device") << "device"
                                               << "a symbolic link, not a regular file";
    QTest::newRow("folder") << "folder"
                            << "a folder, not a regular file";
}

void TstResultsReader::onlyRegularFilesAreOpened()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString share = dir.filePath(QStringLiteral("share"));
    Write(dir, QStringLiteral("share/a.jsonl"), Line(1));
    Write(dir, QStringLiteral("share/z.jsonl"), Line(2));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const QString odd = share + QStringLiteral("/m.jsonl");
    const QByteArray oddName = QFile::encodeName(odd);
    int socketFd = -1;
    if (kind == u"fifo") {
        QCOMPARE(::mkfifo(oddName.constData(), 0666), 0);
    } else if (kind == u"socket") {
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(oddName.size()) < sizeof address.sun_path);
        std::copy_n(oddName.constData(), oddName.size(), address.sun_path);
        QCOMPARE(::bind(socketFd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    } else if (kind == u"link") {
        QVERIFY(QFile::link(share + QStringLiteral("/a.jsonl"), odd));
    } else if (kind == u"link to fifo") {
        QVERIFY(QFile::link(fifo, odd));
    } else if (kind == u"device") {
        // A device node cannot be made without privilege; a link to one
        // is what a pupil can make.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), odd));
    } else {
        QVERIFY(QDir().mkpath(odd));
    }
    std::vector<results::ReadProblem> problems;
    const QStringList files = results::JournalFiles({share}, problems);
    QCOMPARE(files, (QStringList{share + QStringLiteral("/a.jsonl"), share + QStringLiteral("/z.jsonl")}));
    QCOMPARE(problems.size(), 1u);
    QCOMPARE(problems[0].file, odd);
    QVERIFY2(problems[0].why.contains(reason), qPrintable(problems[0].why));

    // Named on its own, as a file: refused all the same, and the files
    // around it read.
    results::JournalReader *reader = nullptr;
    const Outcome outcome = Read(files.mid(0, 1) + QStringList{odd} + files.mid(1), &reader);
    QCOMPARE(outcome.presses, (QList<int>{1, 2}));
    QCOMPARE(outcome.reasons.size(), 1);
    QVERIFY2(outcome.reasons[0].contains(QStringLiteral("not a regular file")),
             qPrintable(outcome.reasons[0]));
    QCOMPARE(reader->Refused(), 1);
    QCOMPARE(reader->CurrentFile().path, share + QStringLiteral("/z.jsonl"));
    QCOMPARE(reader->CurrentFile().owner, qint64(::getuid()));
    delete reader;
    if (socketFd >= 0)
        ::close(socketFd);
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

void TstResultsReader::lineAtTheEndOfAChunk_data()
{
    // The parser reads past a line's end: a line whose newline is the
    // chunk's last byte, or the file's last byte, or which runs on into the
    // next chunk by a byte or two, must read as any other.
    QTest::addColumn<int>("shift");
    QTest::addColumn<bool>("newlineLast");
    for (const int shift : {0, 1, 2, 64, -1, -64}) {
        QTest::addRow("newline %d bytes after the chunk's end", shift) << shift << true;
        QTest::addRow("no newline at the end, %d bytes past the chunk", shift) << shift << false;
    }
}

void TstResultsReader::lineAtTheEndOfAChunk()
{
    QFETCH(int, shift);
    QFETCH(bool, newlineLast);
    constexpr qsizetype kChunk = 1 << 20;
    const QByteArray last = Line(2);
    // Spaces before the first record make the second end where wanted.
    const qsizetype filler = kChunk + shift - Line(1).size() - last.size();
    QByteArray bytes = QByteArray(filler, ' ') + Line(1) + last;
    QCOMPARE(bytes.size(), kChunk + shift);
    if (!newlineLast)
        bytes.chop(1);
    QTemporaryDir dir;
    const Outcome outcome = Read({Write(dir, QStringLiteral("pc.jsonl"), bytes)});
    QCOMPARE(outcome.presses, newlineLast ? (QList<int>{1, 2}) : (QList<int>{1}));
    QCOMPARE(outcome.problemLines, newlineLast ? QList<qint64>{} : QList<qint64>{2});
}

void TstResultsReader::attemptKeys_data()
{
    // Two attempt ids, and whether they are one attempt. A key is a UUID's
    // bits or a pooled text's number, so the cases are the texts whose keys
    // could meet: a pooled text numbered 0 or 1 against the UUIDs with those
    // bits, a UUID in another spelling, a UUID cut or lengthened by one.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("same");
    const QString zero = QStringLiteral("00000000-0000-0000-0000-000000000000");
    const QString one = QStringLiteral("00000000-0000-0001-0000-000000000000");
    const QString uuid = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    QTest::newRow("the same UUID") << uuid << uuid << true;
    QTest::newRow("the same text") << QStringLiteral("a1") << QStringLiteral("a1") << true;
    QTest::newRow("UUID of zeros and the first pooled text") << zero << QStringLiteral("a1") << false;
    QTest::newRow("first pooled text and the UUID of zeros") << QStringLiteral("a1") << zero << false;
    QTest::newRow("UUID 0:1 and the second pooled text") << one << QStringLiteral("b2") << false;
    QTest::newRow("upper-case spelling") << uuid << uuid.toUpper() << false;
    QTest::newRow("in braces") << uuid << QLatin1Char('{') + uuid + QLatin1Char('}') << false;
    QTest::newRow("one digit fewer") << uuid << uuid.chopped(1) << false;
    QTest::newRow("one digit more") << uuid << uuid + QLatin1Char('1') << false;
    QTest::newRow("last digit differs") << uuid << uuid.chopped(1) + QLatin1Char('2') << false;
    QTest::newRow("first digit differs") << uuid << QLatin1Char('4') + uuid.mid(1) << false;
    QTest::newRow("dash moved") << uuid << QStringLiteral("3f2504e04-f89-41d3-9a0c-0305e82c3301") << false;
}

void TstResultsReader::attemptKeys()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, same);
    // A pooled text is numbered in the order first met: "b2" comes second
    // in the pool when "a1" was met before it.
    results::AttemptKeys keys;
    keys.Key(u"a1");
    QCOMPARE(keys.Key(first) == keys.Key(second), same);
}

void TstResultsReader::textPool()
{
    // Texts of every length, the longest past a block of the pool, with
    // their numbers and texts the same after the pool has grown.
    results::TextPool pool;
    QStringList texts{QString(), QStringLiteral("Иванов Пётр, 7А"), QString(70000, QChar(u'ж'))};
    for (int i = 0; i < 5000; ++i)
        texts << QStringLiteral("ученик %1").arg(i);
    for (qsizetype i = 0; i < texts.size(); ++i)
        QCOMPARE(pool.Id(texts[i]), std::uint32_t(i));
    QCOMPARE(pool.Size(), std::uint32_t(texts.size()));
    for (qsizetype i = texts.size() - 1; i >= 0; --i) {
        QCOMPARE(pool.Id(texts[i]), std::uint32_t(i));
        QCOMPARE(pool.Text(std::uint32_t(i)), QStringView(texts[i]));
    }
    // Past its limit a pool keeps no new text.
    QCOMPARE(pool.Id(u"новый", pool.Size()), pool.Size());
    QCOMPARE(pool.Size(), std::uint32_t(texts.size()));
}

void TstResultsReader::readsOnWhereItStopped_data()
{
    // The file as it grows: each step appends its bytes, or puts a new file
    // of them in its place (renamed over it, as a copy or a restored backup
    // is); after each, the reader goes on from where it stopped.
    QTest::addColumn<QList<QByteArray>>("steps");
    QTest::addColumn<QList<bool>>("replaces");
    QTest::addColumn<QList<QList<int>>>("presses");
    QTest::addColumn<QList<qint64>>("problemLines");
    const QByteArray second = Line(2);
    QTest::newRow("lines appended") << QList<QByteArray>{Line(1) + Line(2), Line(3)}
                                    << QList<bool>{false, false} << QList<QList<int>>{{1, 2}, {3}}
                                    << QList<qint64>{};
    QTest::newRow("a line in two goes, not damaged")
        << QList<QByteArray>{Line(1) + second.first(20), second.sliced(20)} << QList<bool>{false, false}
        << QList<QList<int>>{{1}, {2}} << QList<qint64>{};
    QTest::newRow("nothing new") << QList<QByteArray>{Line(1), QByteArray()} << QList<bool>{false, false}
                                 << QList<QList<int>>{{1}, {}} << QList<qint64>{};
    QTest::newRow("a damaged line later, by its number")
        << QList<QByteArray>{Line(1) + Line(2), "garbage\n" + Line(3)} << QList<bool>{false, false}
        << QList<QList<int>>{{1, 2}, {3}} << QList<qint64>{3};
    QTest::newRow("replaced by a shorter file")
        << QList<QByteArray>{Line(1) + Line(2) + Line(3), Line(4)} << QList<bool>{false, true}
        << QList<QList<int>>{{1, 2, 3}, {4}} << QList<qint64>{};
    QTest::newRow("replaced by a file as long")
        << QList<QByteArray>{Line(1) + Line(2), Line(3) + Line(4)} << QList<bool>{false, true}
        << QList<QList<int>>{{1, 2}, {3, 4}} << QList<qint64>{};
}

void TstResultsReader::readsOnWhereItStopped()
{
    QFETCH(QList<QByteArray>, steps);
    QFETCH(QList<bool>, replaces);
    QFETCH(QList<QList<int>>, presses);
    QFETCH(QList<qint64>, problemLines);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pc.jsonl"));
    QList<int> read;
    QList<qint64> lines;
    results::JournalReader reader([&read](results::Record &&record) { read << record.press; },
                                  [&lines](const results::ReadProblem &problem) { lines << problem.line; });
    results::FilePosition position;
    QByteArray content;
    for (qsizetype step = 0; step < steps.size(); ++step) {
        if (replaces[step]) {
            const QString other = Write(dir, QStringLiteral(".pc.jsonl.new"), steps[step]);
            QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
            content = steps[step];
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
            QCOMPARE(file.write(steps[step]), steps[step].size());
            content += steps[step];
        }
        read.clear();
        QVERIFY(reader.ReadFrom(path, position));
        QCOMPARE(read, presses[step]);
        // Up to the end of the last whole line, no further.
        QCOMPARE(position.offset, qint64(content.lastIndexOf('\n') + 1));
        QCOMPARE(position.size, qint64(content.size()));
    }
    QCOMPARE(lines, problemLines);
}

QTEST_GUILESS_MAIN(TstResultsReader)
#include "tst_results_reader.moc"
