// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// A journal folder that grows while the teacher's window reads it: lines
// appended, a line written in two goes, new files, a new day's folder, a
// damaged line, a file replaced by a shorter one. The folder is polled every
// few milliseconds here and each check waits for the rows it expects.

#include "journalfolder.h"
#include "reader.h"
#include "record.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <cstdio>

namespace {

QByteArray Line(const QString &attempt, const QString &name, int press = 1, int right = 0)
{
    results::Record record;
    record.program = QStringLiteral("algotest");
    record.version = QStringLiteral("1.0");
    record.attempt = attempt;
    record.press = press;
    record.pressed = QDateTime(QDate(2026, 9, 1), QTime(10, 0), QTimeZone(3 * 3600));
    record.started = record.pressed.addSecs(-900);
    record.seat = QStringLiteral("pc-01");
    record.pupil = name;
    record.pupilClass = QStringLiteral("7А");
    record.right = right;
    record.total = 5;
    return results::ToJsonLine(record);
}

void Append(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Append), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

QStringList Names(const teacher::AttemptsModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, teacher::AttemptsModel::kName).data().toString();
    names.sort();
    return names;
}

// The window's reading of a folder, polled every 10 ms.
struct Watched {
    teacher::AttemptsModel model;
    teacher::JournalFolder folder{&model};

    Watched() { folder.SetPollInterval(10); }
    // Opens path and waits for the first reading to end.
    bool Open(const QString &path)
    {
        QSignalSpy loaded(&folder, &teacher::JournalFolder::loaded);
        folder.Open(path);
        return loaded.wait();
    }
};

} // namespace

class TestJournalFolder final : public QObject {
    Q_OBJECT

private slots:
    void readsThenFollows();
    void replaced_data();
    void replaced();
    void partialLineInFirstReading();
    void closesWhileReading();
    void folderMadeLater();
    void dayFileRewritten();
};

void TestJournalFolder::readsThenFollows()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString seat = dir.filePath(QStringLiteral("pc-01.jsonl"));
    Append(seat, Line(QStringLiteral("a1"), QStringLiteral("Аня")) +
                     Line(QStringLiteral("a2"), QStringLiteral("Боря")));

    Watched watched;
    const teacher::AttemptsModel &model = watched.model;
    QSignalSpy problems(&watched.folder, &teacher::JournalFolder::problem);
    QSignalSpy progress(&watched.folder, &teacher::JournalFolder::progress);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QVERIFY(watched.Open(dir.path()));
    QVERIFY(watched.folder.Loaded());
    QCOMPARE(Names(model), (QStringList{QStringLiteral("Аня"), QStringLiteral("Боря")}));
    QVERIFY(!progress.isEmpty());
    const QList<QVariant> last = progress.last();
    QCOMPARE(last.at(0).toLongLong(), QFileInfo(seat).size());
    QCOMPARE(last.at(1).toLongLong(), QFileInfo(seat).size());
    const int resets = reset.count();

    // A line appended.
    Append(seat, Line(QStringLiteral("a3"), QStringLiteral("Вера")));
    QTRY_COMPARE(model.rowCount(), 3);

    // Half a line: nothing yet, and nothing damaged. A new file in the same
    // poll shows that the half line's file was read meanwhile.
    const QByteArray half = Line(QStringLiteral("a4"), QStringLiteral("Гена"));
    Append(seat, half.first(half.size() / 2));
    Append(dir.filePath(QStringLiteral("pc-02.jsonl")), Line(QStringLiteral("b1"), QStringLiteral("Даша")));
    QTRY_COMPARE(model.rowCount(), 4);
    QCOMPARE(Names(model).contains(QStringLiteral("Гена")), false);
    QCOMPARE(model.Counts().damaged, 0);
    // Its rest, then it is read whole.
    Append(seat, half.sliced(half.size() / 2));
    QTRY_COMPARE(model.rowCount(), 5);
    QVERIFY(Names(model).contains(QStringLiteral("Гена")));
    QCOMPARE(model.Counts().damaged, 0);

    // A new day's folder with a file of one attempt.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("2026-09-02")));
    Append(dir.filePath(QStringLiteral("2026-09-02/pc-03_c1.jsonl")),
           Line(QStringLiteral("c1"), QStringLiteral("Егор")));
    QTRY_COMPARE(model.rowCount(), 6);
    // And a second file in that folder, later.
    Append(dir.filePath(QStringLiteral("2026-09-02/pc-04_d1.jsonl")),
           Line(QStringLiteral("d1"), QStringLiteral("Жанна")));
    QTRY_COMPARE(model.rowCount(), 7);

    // A damaged line is counted, named by file and line, and skipped.
    Append(seat, QByteArrayLiteral("{not json\n") + Line(QStringLiteral("a5"), QStringLiteral("Зоя")));
    QTRY_COMPARE(model.rowCount(), 8);
    QTRY_COMPARE(model.Counts().damaged, 1);
    bool named = false;
    for (const QList<QVariant> &told : std::as_const(problems)) {
        const auto found = told.at(0).value<results::ReadProblem>();
        named = named || (found.file == seat && found.line == 5);
    }
    QVERIFY(named);
    QCOMPARE(model.Counts().files, 4);
    // Rows came one batch at a time, never by resetting the table.
    QCOMPARE(reset.count(), resets);
    QCOMPARE(Names(model),
             (QStringList{QStringLiteral("Аня"), QStringLiteral("Боря"), QStringLiteral("Вера"),
                          QStringLiteral("Гена"), QStringLiteral("Даша"), QStringLiteral("Егор"),
                          QStringLiteral("Жанна"), QStringLiteral("Зоя")}));
}

void TestJournalFolder::replaced_data()
{
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<qint64>("duplicates");
    // Shorter than what was read of the first: its first record is one
    // already shown, and is not shown twice.
    QTest::newRow("shorter") << QStringList{"a1", "e1"} << QStringList{"Аня", "Боря", "Вера", "e1"}
                             << qint64{1};
    // Longer, and different from its first byte on: read from the place the
    // first was read to, it would start in the middle of a line.
    QTest::newRow("longer") << QStringList{"x1", "x2", "x3", "x4"}
                            << QStringList{"x1", "x2", "x3", "x4", "Аня", "Боря", "Вера"} << qint64{0};
}

void TestJournalFolder::replaced()
{
    QFETCH(QStringList, attempts);
    QFETCH(QStringList, shown);
    QFETCH(qint64, duplicates);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString seat = dir.filePath(QStringLiteral("pc-01.jsonl"));
    Append(seat, Line(QStringLiteral("a1"), QStringLiteral("Аня")) +
                     Line(QStringLiteral("a2"), QStringLiteral("Боря")) +
                     Line(QStringLiteral("a3"), QStringLiteral("Вера")));
    Watched watched;
    const teacher::AttemptsModel &model = watched.model;
    QVERIFY(watched.Open(dir.path()));
    QCOMPARE(model.rowCount(), 3);

    // Another file put in its place, as a copy from elsewhere or a restored
    // backup would be: it is read from its start.
    QByteArray lines;
    for (const QString &attempt : attempts)
        lines += Line(attempt, attempt == u"a1" ? QStringLiteral("Аня") : attempt);
    const QString other = dir.filePath(QStringLiteral(".pc-01.jsonl.new"));
    Append(other, lines);
    QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(seat).constData()), 0);
    shown.sort();
    QTRY_COMPARE(Names(model), shown);
    QCOMPARE(model.Journal().Duplicates(), duplicates);
    QCOMPARE(model.Counts().damaged, 0);
}

void TestJournalFolder::partialLineInFirstReading()
{
    // A line being written as the window opens is not damaged: it is read
    // once whole.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString seat = dir.filePath(QStringLiteral("pc-01.jsonl"));
    const QByteArray line = Line(QStringLiteral("a2"), QStringLiteral("Боря"));
    Append(seat, Line(QStringLiteral("a1"), QStringLiteral("Аня")) + line.first(10));
    Watched watched;
    const teacher::AttemptsModel &model = watched.model;
    QVERIFY(watched.Open(dir.path()));
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.Counts().damaged, 0);
    Append(seat, line.sliced(10));
    QTRY_COMPARE(model.rowCount(), 2);
    QCOMPARE(model.Counts().damaged, 0);
    QCOMPARE(model.Counts().lines, 2);
}

void TestJournalFolder::closesWhileReading()
{
    // Many files: closing in the middle of the first reading returns, and
    // nothing read after it reaches the model.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int i = 0; i < 300; ++i)
        Append(dir.filePath(QStringLiteral("pc-%1.jsonl").arg(i, 3, 10, QLatin1Char('0'))),
               Line(QStringLiteral("x%1").arg(i), QStringLiteral("Ученик %1").arg(i)));
    teacher::AttemptsModel model;
    {
        teacher::JournalFolder folder(&model);
        folder.Open(dir.path());
        folder.Close();
        QVERIFY(!folder.Loaded());
        const int rows = model.rowCount();
        QCoreApplication::processEvents();
        QCOMPARE(model.rowCount(), rows);
        // Opened again, it reads everything.
        QSignalSpy loaded(&folder, &teacher::JournalFolder::loaded);
        folder.Open(dir.path());
        QVERIFY(loaded.wait());
        QTRY_COMPARE(model.rowCount(), 300);
        QCOMPARE(model.Counts().files, 300);
    }
}

void TestJournalFolder::folderMadeLater()
{
    // The settings name a share that is not mounted yet: the window says
    // so, and shows the journals once it is there.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString journal = dir.filePath(QStringLiteral("journal"));
    Watched watched;
    const teacher::AttemptsModel &model = watched.model;
    QSignalSpy problems(&watched.folder, &teacher::JournalFolder::problem);
    QVERIFY(watched.Open(journal));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(problems.count(), 1);
    QCOMPARE(problems.at(0).at(0).value<results::ReadProblem>().file, journal);
    QVERIFY(QDir().mkdir(journal));
    Append(journal + QStringLiteral("/pc-01.jsonl"), Line(QStringLiteral("a1"), QStringLiteral("Аня")));
    QTRY_COMPARE(model.rowCount(), 1);
}

void TestJournalFolder::dayFileRewritten()
{
    // The helper writes an attempt's file in a day folder anew at each
    // press, renaming the whole over the old.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("2026-09-01")));
    const QString file = dir.filePath(QStringLiteral("2026-09-01/pc-01_a1.jsonl"));
    Append(file, Line(QStringLiteral("a1"), QStringLiteral("Аня"), 1, 2));
    Append(dir.filePath(QStringLiteral("2026-09-01/pc-02_b1.jsonl")),
           Line(QStringLiteral("b1"), QStringLiteral("Боря")));
    Watched watched;
    const teacher::AttemptsModel &model = watched.model;
    QVERIFY(watched.Open(dir.path()));
    QCOMPARE(model.rowCount(), 2);
    const int row = model.RowOf(0);
    QCOMPARE(model.index(row, teacher::AttemptsModel::kScore).data().toString(), QStringLiteral("2 / 5"));

    const QString other = dir.filePath(QStringLiteral("2026-09-01/.pc-01_a1.jsonl.new"));
    Append(other, Line(QStringLiteral("a1"), QStringLiteral("Аня"), 1, 2) +
                      Line(QStringLiteral("a1"), QStringLiteral("Аня"), 2, 4));
    QCOMPARE(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()), 0);
    QTRY_COMPARE(model.index(model.RowOf(0), teacher::AttemptsModel::kScore).data().toString(),
                 QStringLiteral("4 / 5"));
    QCOMPARE(model.rowCount(), 2);
}

QTEST_GUILESS_MAIN(TestJournalFolder)

#include "tst_journal_folder.moc"
