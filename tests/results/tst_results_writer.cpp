// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal_fixtures.h"
#include "reader.h"
#include "writer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using results::JournalWriter;

namespace {

// What a journal file holds, read back by the report's own reader.
struct Contents {
    std::vector<results::Record> records;
    std::vector<results::ReadProblem> problems;
};

Contents ReadBack(const QString &path)
{
    Contents contents;
    results::JournalReader reader(
        [&](results::Record &&record) { contents.records.push_back(record); },
        [&](const results::ReadProblem &problem) { contents.problems.push_back(problem); });
    reader.ReadFile(path);
    return contents;
}

QByteArray Line(int press, int questions = 4)
{
    return results::ToJsonLine(SampleRecord(QStringLiteral("attempt-1"), press, questions));
}

// A file system of its own (tmpfs), so that full and read-only are real.
// Mounting needs root; elsewhere the cases that need it are skipped.
class Tmpfs final {
public:
    explicit Tmpfs(const QString &options)
    {
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       options, QStringLiteral("tmpfs"), m_dir.path()}) == 0;
    }
    ~Tmpfs()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
    }
    Tmpfs(const Tmpfs &) = delete;
    Tmpfs &operator=(const Tmpfs &) = delete;
    bool Mounted() const { return m_mounted; }
    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace

// The seat's own file in the journal folder: whole lines, one write each,
// owner and group only; and every way the folder can fail, after which the
// records still arrive, whole and in order, once it is back.
class TstResultsWriter final : public QObject {
    Q_OBJECT

private slots:
    void appendsLinesToTheSeatsFile();
    void seatNamesBecomeFileNames_data();
    void seatNamesBecomeFileNames();
    void copiesOnOneSeatAppendWholeLines();
    void missingFolderKeepsRecords();
    void folderGoneBetweenPresses();
    void readOnlyFolder();
    void fullDevice();
    void fullFileSystemCutsAWrite();
};

void TstResultsWriter::appendsLinesToTheSeatsFile()
{
    QTemporaryDir dir;
    JournalWriter writer(dir.path(), QStringLiteral("pc07"));
    QCOMPARE(writer.FilePath(), dir.filePath(QStringLiteral("pc07.jsonl")));
    const mode_t previous = ::umask(0);
    QString why;
    for (int press = 1; press <= 3; ++press)
        QVERIFY2(writer.Append(Line(press), &why), qPrintable(why));
    ::umask(previous);
    QCOMPARE(writer.Pending(), 0);
    const Contents contents = ReadBack(writer.FilePath());
    QCOMPARE(contents.problems.size(), 0u);
    QCOMPARE(contents.records.size(), 3u);
    QCOMPARE(contents.records[2].press, 3);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(writer.FilePath()).constData(), &status), 0);
    // Even with no umask at all, nobody but the owner and the group reads it.
    QCOMPARE(status.st_mode & 0777, mode_t(0640));
}

void TstResultsWriter::seatNamesBecomeFileNames_data()
{
    QTest::addColumn<QString>("seat");
    QTest::addColumn<QString>("file");
    QTest::newRow("plain") << "class2-pc07"
                           << "class2-pc07.jsonl";
    QTest::newRow("domain") << "pc07.school.local"
                            << "pc07.school.local.jsonl";
    QTest::newRow("slash") << "../etc/passwd"
                           << "unknown.._etc_passwd.jsonl";
    QTest::newRow("empty") << ""
                           << "unknown.jsonl";
}

void TstResultsWriter::seatNamesBecomeFileNames()
{
    QFETCH(QString, seat);
    QFETCH(QString, file);
    QCOMPARE(JournalWriter::FileNameFor(seat), file);
}

void TstResultsWriter::copiesOnOneSeatAppendWholeLines()
{
    QTemporaryDir dir;
    constexpr int kCopies = 4;
    constexpr int kPresses = 200;
    std::vector<std::unique_ptr<QProcess>> copies;
    for (int i = 0; i < kCopies; ++i) {
        auto copy = std::make_unique<QProcess>();
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->start(QStringLiteral(APPEND_HELPER),
                    {dir.path(), QStringLiteral("seat"), QString::number(kPresses)});
        copies.push_back(std::move(copy));
    }
    for (const auto &copy : copies) {
        QVERIFY(copy->waitForFinished(60000));
        QCOMPARE(copy->exitCode(), 0);
    }
    const Contents contents = ReadBack(dir.filePath(QStringLiteral("seat.jsonl")));
    QCOMPARE(contents.problems.size(), 0u);
    QCOMPARE(contents.records.size(), std::size_t(kCopies * kPresses));
    // Each copy's presses in its own order, none lost or doubled.
    QHash<QString, int> lastPress;
    for (const results::Record &record : contents.records) {
        QCOMPARE(record.press, lastPress.value(record.attempt) + 1);
        lastPress[record.attempt] = record.press;
    }
    QCOMPARE(lastPress.size(), kCopies);
}

void TstResultsWriter::missingFolderKeepsRecords()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("share"));
    JournalWriter writer(folder, QStringLiteral("pc"));
    QString why;
    QVERIFY(!writer.Append(Line(1), &why));
    QVERIFY2(why.contains(QStringLiteral("No such file or directory")), qPrintable(why));
    QVERIFY(!writer.Append(Line(2), &why));
    QCOMPARE(writer.Pending(), 2);
    QVERIFY(QDir().mkdir(folder));
    QVERIFY2(writer.Append(Line(3), &why), qPrintable(why));
    QCOMPARE(writer.Pending(), 0);
    const Contents contents = ReadBack(writer.FilePath());
    QCOMPARE(contents.records.size(), 3u);
    QCOMPARE(contents.records[0].press, 1);
    QCOMPARE(contents.records[2].press, 3);
}

void TstResultsWriter::folderGoneBetweenPresses()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("share"));
    QVERIFY(QDir().mkdir(folder));
    JournalWriter writer(folder, QStringLiteral("pc"));
    QString why;
    QVERIFY(writer.Append(Line(1), &why));
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(!writer.Append(Line(2), &why));
    QCOMPARE(writer.Pending(), 1);
    // The share comes back empty: the record kept goes out with the next.
    QVERIFY(QDir().mkdir(folder));
    QVERIFY2(writer.Append(Line(3), &why), qPrintable(why));
    const Contents contents = ReadBack(writer.FilePath());
    QCOMPARE(contents.records.size(), 2u);
    QCOMPARE(contents.records[0].press, 2);
    QCOMPARE(contents.records[1].press, 3);
}

void TstResultsWriter::readOnlyFolder()
{
    // Root writes into a folder whatever its mode; a read-only mount stops
    // everyone.
    std::unique_ptr<Tmpfs> mount;
    QTemporaryDir dir;
    QString folder = dir.path();
    if (::geteuid() == 0) {
        mount = std::make_unique<Tmpfs>(QStringLiteral("ro,size=64k"));
        if (!mount->Mounted())
            QSKIP("root cannot mount a read-only tmpfs here");
        folder = mount->Path();
    } else {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }
    JournalWriter writer(folder, QStringLiteral("pc"));
    QString why;
    QVERIFY(!writer.Append(Line(1), &why));
    QVERIFY2(why.startsWith(QStringLiteral("cannot open ")), qPrintable(why));
    QCOMPARE(writer.Pending(), 1);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TstResultsWriter::fullDevice()
{
    // The seat's file is the device that is always full.
    QTemporaryDir dir;
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), dir.filePath(QStringLiteral("pc.jsonl"))));
    JournalWriter writer(dir.path(), QStringLiteral("pc"));
    QString why;
    QVERIFY(!writer.Append(Line(1), &why));
    QVERIFY2(why.contains(QStringLiteral("No space left on device")), qPrintable(why));
    QCOMPARE(writer.Pending(), 1);
}

void TstResultsWriter::fullFileSystemCutsAWrite()
{
    Tmpfs small(QStringLiteral("size=64k"));
    if (!small.Mounted())
        QSKIP("mounting a small tmpfs needs root");
    JournalWriter writer(small.Path(), QStringLiteral("pc"));
    QString why;
    QVERIFY2(writer.Append(Line(1, 23), &why), qPrintable(why));
    // Fill every free page: what is left is the unused end of the journal's
    // own last page, less than the next record, so that write is cut.
    QFile filler(small.Path() + QStringLiteral("/filler"));
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    for (qint64 block = 4096; block > 0; block /= 2)
        while (filler.write(QByteArray(block, 'x')) == block) {
        }
    filler.close();
    // Records go into the rest of that page until one does not fit.
    int press = 2;
    while (press < 10 && writer.Append(Line(press, 23), &why))
        ++press;
    QVERIFY2(press < 10, "the file system never filled");
    QVERIFY2(why.contains(QStringLiteral("No space left")) || why.contains(QStringLiteral("in part")),
             qPrintable(why));
    const bool cut = why.contains(QStringLiteral("in part"));
    QVERIFY(!writer.Append(Line(++press, 23), &why));
    QCOMPARE(writer.Pending(), 2);
    QVERIFY(QFile::remove(filler.fileName()));
    QVERIFY2(writer.Append(Line(++press, 23), &why), qPrintable(why));
    QCOMPARE(writer.Pending(), 0);
    // Every press is there whole; the fragment a cut write left behind is a
    // damaged line of its own, not glued to the next record.
    const Contents contents = ReadBack(writer.FilePath());
    QCOMPARE(int(contents.records.size()), press);
    for (int i = 0; i < press; ++i)
        QCOMPARE(contents.records[std::size_t(i)].press, i + 1);
    QCOMPARE(contents.problems.size(), cut ? 1u : 0u);
}

QTEST_GUILESS_MAIN(TstResultsWriter)
#include "tst_results_writer.moc"
