// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The journal's helper: what it keeps of a handed record, and its spool and
// delivery against whatever stands in the folders' or the files' places,
// a full disk, helpers killed at every step, and many at once.

#include "journal.h"
#include "journal_fixtures.h"
#include "reader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kAttempt[] = "0b6e1a52-5a4e-4c1e-9a51-2f7d6c0d9e11";

QByteArray Handed(const QString &attempt = QLatin1StringView(kAttempt), int press = 1)
{
    return results::ToJsonLine(SampleRecord(attempt, press));
}

QJsonObject Object(const std::string &line)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
}

struct HelperRun {
    QByteArray status;
    QByteArray errors;
    bool crashed = false;
    int exitCode = -1;
};

// A seat: a spool and a journal folder of its own, and the helper run with
// them, as the programs run it without the package.
class Seat final {
public:
    Seat()
    {
        QDir(m_root.path()).mkdir(QStringLiteral("journal"));
        m_place.mode = journal::Mode::User;
        m_place.spool = (m_root.path() + QStringLiteral("/state/spool")).toStdString();
        m_place.journal = Journal().toStdString();
    }

    QString Root() const { return m_root.path(); }
    QString Journal() const { return m_root.filePath(QStringLiteral("journal")); }
    QString Spool() const { return QString::fromStdString(m_place.spool); }
    const journal::Place &Place() const { return m_place; }

    QStringList Folders() const
    {
        return {QStringLiteral("--journal=") + Journal(), QStringLiteral("--spool=") + Spool()};
    }

    HelperRun Run(const QString &command, const QByteArray &input = {}, const QStringList &more = {},
                  const char *helper = JOURNAL_HELPER, const std::function<void()> &inChild = {}) const
    {
        QProcess process;
        process.setProgram(QString::fromUtf8(helper));
        process.setArguments(QStringList{command, QStringLiteral("--stay")} + Folders() + more);
        if (inChild)
            process.setChildProcessModifier(inChild);
        process.start();
        HelperRun run;
        if (!process.waitForStarted())
            return run;
        process.write(input);
        process.closeWriteChannel();
        // The helper never blocks on what it meets: a hang is a failure,
        // found by ctest's time-out.
        process.waitForFinished(-1);
        run.status = process.readAllStandardOutput().trimmed();
        run.errors = process.readAllStandardError();
        run.crashed = process.exitStatus() == QProcess::CrashExit;
        run.exitCode = process.exitCode();
        return run;
    }

    // Every delivered file and its records, read by the report's reader; a
    // damaged line, a file in the wrong place, a leftover temporary file or
    // a record twice is a failure of the test.
    QList<QPair<int, QString>> Delivered(bool *whole, const QString &planted = {}) const
    {
        *whole = true;
        QList<QPair<int, QString>> presses;
        QDirIterator files(Journal(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo info(files.next());
            if (info.isDir() || info.filePath() == planted)
                continue;
            const QString relative = QDir(Journal()).relativeFilePath(info.filePath());
            if (info.fileName().startsWith(QLatin1Char('.')))
                continue; // a temporary name the reader skips; removed by the next delivery
            if (!QRegularExpression(
                     QStringLiteral("^\\d{4}-\\d\\d-\\d\\d/[A-Za-z0-9._-]+_[0-9a-f-]+\\.jsonl$"))
                     .match(relative)
                     .hasMatch()) {
                qWarning() << "out of place:" << relative;
                *whole = false;
            }
            results::JournalReader reader(
                [&](results::Record &&record) {
                    if (!relative.endsWith(record.attempt + QStringLiteral(".jsonl")))
                        *whole = false;
                    presses.append({record.press, record.attempt});
                },
                [&](const results::ReadProblem &problem) {
                    qWarning() << problem.file << problem.line << problem.why;
                    *whole = false;
                });
            reader.ReadFile(info.filePath());
        }
        if (QSet<QPair<int, QString>>(presses.begin(), presses.end()).size() != presses.size())
            *whole = false;
        return presses;
    }

private:
    QTemporaryDir m_root;
    journal::Place m_place;
};

} // namespace

class TstJournalHelper final : public QObject {
    Q_OBJECT

private slots:
    void keepsWhatThePrograms_data();
    void keepsWhatThePrograms();
    void stampsItself();
    void settingsLines_data();
    void settingsLines();
    void sampleSettingsFile();
    void hostilePlaces_data();
    void hostilePlaces();
    void closedFolderOnly_data();
    void closedFolderOnly();
    void anotherAccountsAttempt();
    void hourlyLimit();
    void fullDisk();
    void killedAtEveryStep();
    void manyAtOnce();
    void aCutFileIsRewrittenWhole();
    void checkSaysWhatItFinds_data();
    void checkSaysWhatItFinds();
};

// What a handed record may hold: the fields of the programs' records, each
// of its type and size; whatever the helper stamps itself is replaced.
void TstJournalHelper::keepsWhatThePrograms_data()
{
    QTest::addColumn<QByteArray>("handed");
    QTest::addColumn<bool>("kept");

    const QByteArray good = Handed().trimmed();
    const auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject object = QJsonDocument::fromJson(good).object();
        if (value.isUndefined())
            object.remove(QLatin1StringView(key));
        else
            object.insert(QLatin1StringView(key), value);
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    QTest::newRow("a program's record") << good << true;
    QTest::newRow("algotest's") << with("program", QStringLiteral("algotest")) << true;
    QTest::newRow("another program's") << with("program", QStringLiteral("mygrades")) << false;
    QTest::newRow("no program") << with("program", QJsonValue::Undefined) << false;
    QTest::newRow("no answers") << with("answers", QJsonValue::Undefined) << false;
    QTest::newRow("press as text") << with("press", QStringLiteral("1")) << false;
    QTest::newRow("press zero") << with("press", 0) << false;
    QTest::newRow("a path for an attempt") << with("attempt", QStringLiteral("../../etc/x")) << false;
    QTest::newRow("an empty attempt") << with("attempt", QString()) << false;
    QTest::newRow("a start that is no time") << with("started", QStringLiteral("yesterday")) << false;
    QTest::newRow("score beyond any test") << with("right", 100000) << false;
    QTest::newRow("a fraction") << QByteArray(good).replace("\"press\":1", "\"press\":1.5") << false;
    QTest::newRow("a key twice") << QByteArray(good).replace("\"press\":1", "\"press\":1,\"press\":2")
                                 << false;
    QTest::newRow("not UTF-8") << QByteArray(good).replace("\"1.0\"", "\"1.\xff\"") << false;
    QTest::newRow("cut short") << good.left(good.size() / 2) << false;
    QTest::newRow("two records") << good + "\n" + good << false;
    QTest::newRow("not an object") << QByteArray("[1,2]") << false;
    QTest::newRow("larger than 256 KiB") << with("pupil", QString(300 * 1024, QLatin1Char('x'))) << false;
    QTest::newRow("a wrong list of numbers") << with("wrong", QJsonArray{1, 2}) << false;
    QTest::newRow("an answer that is text") << with("answers", QJsonArray{QStringLiteral("x")}) << false;
    QTest::newRow("stamps of its own")
        << with("seat", QStringLiteral("teacher-pc")).replace("{", "{\"writer\":\"helper\",\"uid\":0,")
        << true;
}

void TstJournalHelper::keepsWhatThePrograms()
{
    QFETCH(QByteArray, handed);
    QFETCH(bool, kept);
    journal::Stamps stamps;
    stamps.seat = "room2-pc05";
    stamps.account = "pupil5";
    stamps.uid = 1005;
    stamps.pressed = "2026-09-02T10:00:00+03:00";
    std::string why;
    const std::optional<journal::Kept> line = journal::Restamp(
        std::string_view(handed.constData(), handed.size()), stamps, journal::Mode::User, &why);
    QCOMPARE(line.has_value(), kept);
    if (!kept) {
        QVERIFY(!why.empty());
        return;
    }
    QString readError;
    const std::optional<results::Record> record =
        results::FromJsonLine(QByteArrayView(line->line.data(), qsizetype(line->line.size())), &readError);
    QVERIFY2(record, qPrintable(readError));
    QVERIFY(line->line.back() == '\n' && line->line.find('\n') == line->line.size() - 1);
    QCOMPARE(record->seat, QStringLiteral("room2-pc05"));
    QCOMPARE(record->account, QStringLiteral("pupil5"));
    QCOMPARE(record->pressed.toString(Qt::ISODate), QStringLiteral("2026-09-02T10:00:00+03:00"));
    const QJsonObject object = Object(line->line);
    QCOMPARE(object.value(QLatin1StringView("writer")).toString(), QStringLiteral("user"));
    QCOMPARE(object.value(QLatin1StringView("uid")).toInt(), 1005);
    // Not checked against the program's process: kept, and marked.
    QCOMPARE(object.value(QLatin1StringView("started_checked")).toBool(true), false);
    QCOMPARE(QString::fromStdString(line->attempt), record->attempt);
}

// The cap on an answer, the full name and the start time: the helper's,
// whatever the program says.
void TstJournalHelper::stampsItself()
{
    results::Record sample = SampleRecord();
    sample.answers[0].answer = QString(1500, QChar(u'я'));
    sample.answers[1].answer = QString(1000, QChar(u'ж'));
    const QByteArray handed = results::ToJsonLine(sample);
    journal::Stamps stamps = journal::CurrentStamps(::getpid());
    QVERIFY(!stamps.seat.empty() && !stamps.account.empty());
    QCOMPARE(stamps.uid, ::getuid());
    // This test is no program of the journal's: its start is not taken.
    QVERIFY(!stamps.started);
    stamps.started = "2026-09-02T09:58:00+03:00";
    std::string why;
    const auto kept = journal::Restamp(std::string_view(handed.constData(), handed.size()), stamps,
                                       journal::Mode::Privileged, &why);
    QVERIFY2(kept, why.c_str());
    const QJsonObject object = Object(kept->line);
    QCOMPARE(object.value(QLatin1StringView("writer")).toString(), QStringLiteral("helper"));
    QCOMPARE(object.value(QLatin1StringView("started")).toString(),
             QStringLiteral("2026-09-02T09:58:00+03:00"));
    QVERIFY(!object.contains(QLatin1StringView("started_checked")));
    const QJsonArray answers = object.value(QLatin1StringView("answers")).toArray();
    QCOMPARE(answers[0].toObject().value(QLatin1StringView("answer")).toString(), QString(1000, QChar(u'я')));
    QCOMPARE(answers[0].toObject().value(QLatin1StringView("cut")).toBool(), true);
    QCOMPARE(answers[1].toObject().value(QLatin1StringView("answer")).toString(), QString(1000, QChar(u'ж')));
    QVERIFY(!answers[1].toObject().contains(QLatin1StringView("cut")));
    QVERIFY(!answers[2].toObject().contains(QLatin1StringView("cut")));
    QCOMPARE(QString::fromStdString(journal::IsoTime(0)).size(), 25);
}

void TstJournalHelper::settingsLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("journal");
    QTest::newRow("folder") << QByteArray("[schooltests]\njournal = /srv/j\n") << true
                            << QStringLiteral("/srv/j");
    QTest::newRow("comment after the value")
        << QByteArray("journal = /srv/j   # or off\nask_name = true # ask\n") << true
        << QStringLiteral("/srv/j");
    QTest::newRow("a # inside a name")
        << QByteArray("journal = /srv/room#2\n") << true << QStringLiteral("/srv/room#2");
    QTest::newRow("off") << QByteArray("journal = off # for now\n") << true << QString();
    QTest::newRow("none") << QByteArray("# nothing\n") << true << QString();
    QTest::newRow("the last wins") << QByteArray("journal=/a\njournal=/b\n") << true << QStringLiteral("/b");
    QTest::newRow("no value") << QByteArray("journal =   # later\n") << false << QString();
    QTest::newRow("no key") << QByteArray("journal /srv/j\n") << false << QString();
}

void TstJournalHelper::settingsLines()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(QString, journal);
    std::string why;
    const auto folder = journal::JournalOfSettings(std::string_view(text.constData(), text.size()), &why);
    QCOMPARE(folder.has_value(), valid);
    if (valid)
        QCOMPARE(QString::fromStdString(*folder), journal);
    else
        QVERIFY(why.find("line ") == 0);
}

// The sample the README quotes, as the helper reads it.
void TstJournalHelper::sampleSettingsFile()
{
    QFile sample(QStringLiteral(SAMPLE_SETTINGS));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    const QByteArray text = sample.readAll();
    std::string why;
    const auto folder = journal::JournalOfSettings(std::string_view(text.constData(), text.size()), &why);
    QVERIFY2(folder, why.c_str());
    QCOMPARE(QString::fromStdString(*folder), QStringLiteral("/srv/schooltests/journal"));
}

// Whatever stands where the journal folder, a day's folder, a delivered
// file or the spool's attempt file should be: the helper never blocks on it,
// never writes through it, keeps the press in the spool when it can, and
// delivers it once the place is a plain folder again.
void TstJournalHelper::hostilePlaces_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("spooled");
    QTest::addColumn<bool>("deliveredAtOnce");
    for (const char *what : {"fifo", "symlink", "file"}) {
        QTest::addRow("%s as the journal folder", what)
            << QStringLiteral("journal") << QString::fromLatin1(what) << true << false;
        QTest::addRow("%s as the day's folder", what)
            << QStringLiteral("day") << QString::fromLatin1(what) << true << false;
        // Replaced by the rename, never opened.
        QTest::addRow("%s as the delivered file", what)
            << QStringLiteral("delivered") << QString::fromLatin1(what) << true << true;
        // A file of the account's own there is an attempt begun empty.
        const bool file = what == std::string_view("file");
        QTest::addRow("%s as the spool's attempt file", what)
            << QStringLiteral("spooled") << QString::fromLatin1(what) << file << file;
    }
    QTest::newRow("fifo as the spool") << QStringLiteral("spool") << QStringLiteral("fifo") << false << false;
    QTest::newRow("symlink as the spool")
        << QStringLiteral("spool") << QStringLiteral("symlink") << false << false;
    QTest::newRow("fifo as the spool lock")
        << QStringLiteral("lock") << QStringLiteral("fifo") << false << false;
}

void TstJournalHelper::hostilePlaces()
{
    QFETCH(QString, where);
    QFETCH(QString, what);
    QFETCH(bool, spooled);
    QFETCH(bool, deliveredAtOnce);
    Seat seat;
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    const QString name = QString::fromStdString(journal::CurrentStamps(0).seat) + QLatin1Char('_') +
                         QLatin1StringView(kAttempt) + QStringLiteral(".jsonl");
    QDir().mkpath(seat.Spool());
    QFile::setPermissions(seat.Spool(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QString path;
    if (where == u"journal") {
        QVERIFY(QDir(seat.Journal()).removeRecursively());
        path = seat.Journal();
    } else if (where == u"day") {
        path = seat.Journal() + QLatin1Char('/') + day;
    } else if (where == u"delivered") {
        QVERIFY(QDir(seat.Journal()).mkdir(day));
        path = seat.Journal() + QLatin1Char('/') + day + QLatin1Char('/') + name;
    } else if (where == u"spooled") {
        path = seat.Spool() + QLatin1Char('/') + name;
    } else if (where == u"spool") {
        QVERIFY(QDir(seat.Spool()).removeRecursively());
        path = seat.Spool();
    } else {
        path = seat.Spool() + QStringLiteral("/.spool-lock");
    }
    // The target a link points to: a folder of someone else's choosing.
    QTemporaryDir elsewhere;
    if (what == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
    else if (what == u"symlink")
        QVERIFY(QFile::link(elsewhere.path(), path));
    else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const HelperRun run = seat.Run(QStringLiteral("press"), Handed());
    QCOMPARE(run.status.startsWith("spooled"), spooled);
    QCOMPARE(run.status.startsWith("refused: "), !spooled);
    QVERIFY(!run.crashed);
    QVERIFY(QDir(elsewhere.path()).isEmpty());
    bool whole = false;
    const QString planted = where == u"journal" || where == u"day" ? path : QString();
    QCOMPARE(seat.Delivered(&whole, planted).size(), deliveredAtOnce ? 1 : 0);
    QVERIFY(whole);
    if (!spooled || deliveredAtOnce)
        return;
    // Put right by the administrator, the next helper delivers it.
    QVERIFY(QFile::remove(path));
    QDir().mkpath(seat.Journal());
    const HelperRun next = seat.Run(QStringLiteral("deliver"));
    QVERIFY2(next.exitCode == 0, next.errors.constData());
    QCOMPARE(seat.Delivered(&whole).size(), 1);
    QVERIFY(whole);
}

// With the helper's group, only a folder of that group closed to everyone
// else is written; anything else keeps the records in the spool.
void TstJournalHelper::closedFolderOnly_data()
{
    QTest::addColumn<int>("owner");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("delivered");
    const int self = int(::geteuid());
    const int group = int(::getegid());
    QTest::newRow("the group's, 2770") << self << group << 02770 << true;
    QTest::newRow("the group's, 0750") << self << group << 0750 << true;
    QTest::newRow("open to others to read") << self << group << 02775 << false;
    QTest::newRow("open to others to write, sticky") << self << group << 01777 << false;
    QTest::newRow("another group's") << self << group + 4321 << 02770 << false;
    QTest::newRow("another account's") << self + 4321 << group << 02770 << false;
}

void TstJournalHelper::closedFolderOnly()
{
    QFETCH(int, owner);
    QFETCH(int, group);
    QFETCH(int, mode);
    QFETCH(bool, delivered);
    Seat seat;
    const QByteArray folder = QFile::encodeName(seat.Journal());
    if ((uid_t(owner) != ::geteuid() || gid_t(group) != ::getegid()) && ::geteuid() != 0)
        QSKIP("giving a folder away needs root");
    QCOMPARE(::chown(folder.constData(), uid_t(owner), gid_t(group)), 0);
    QCOMPARE(::chmod(folder.constData(), mode_t(mode)), 0);
    journal::Place place = seat.Place();
    place.mode = journal::Mode::Privileged;
    QDir().mkpath(seat.Spool());
    QCOMPARE(::chmod(QFile::encodeName(seat.Spool()).constData(), 02770), 0);
    std::string why;
    journal::Stamps stamps = journal::CurrentStamps(0);
    const auto kept = journal::Restamp(Handed().toStdString(), stamps, place.mode, &why);
    QVERIFY(kept);
    QVERIFY2(journal::Spool(place, stamps, *kept, &why), why.c_str());
    QCOMPARE(journal::Deliver(place, &why), delivered);
    bool whole = false;
    QCOMPARE(seat.Delivered(&whole).size(), delivered ? 1 : 0);
    QVERIFY(whole);
    if (!delivered) {
        QVERIFY(why.find("not closed to pupils") != std::string::npos);
        return;
    }
    QDirIterator files(seat.Journal(), QDir::Files, QDirIterator::Subdirectories);
    QVERIFY(files.hasNext());
    QCOMPARE(QFileInfo(files.next()).permissions(),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}

// A pupil who takes over another pupil's attempt at the same seat (the
// attempt id is in the journal's file names) cannot add to it.
void TstJournalHelper::anotherAccountsAttempt()
{
    if (::geteuid() != 0)
        QSKIP("giving a file away needs root");
    Seat seat;
    QVERIFY(seat.Run(QStringLiteral("press"), Handed()).status.startsWith("spooled"));
    const QString name = QString::fromStdString(journal::CurrentStamps(0).seat) + QLatin1Char('_') +
                         QLatin1StringView(kAttempt) + QStringLiteral(".jsonl");
    QCOMPARE(::chown(QFile::encodeName(seat.Spool() + QLatin1Char('/') + name).constData(), 4321, 4321), 0);
    const HelperRun run = seat.Run(QStringLiteral("press"), Handed(QLatin1StringView(kAttempt), 2));
    QVERIFY(run.status.startsWith("refused: "));
    QVERIFY(run.status.contains("another account"));
}

void TstJournalHelper::hourlyLimit()
{
    Seat seat;
    QVERIFY(seat.Run(QStringLiteral("press"), Handed()).status.startsWith("spooled"));
    QFile rate(seat.Spool() + QStringLiteral("/.rate-") + QString::number(::getuid()));
    QVERIFY(rate.open(QIODevice::ReadOnly));
    QCOMPARE(rate.readAll(), QByteArray::number(qint64(::time(nullptr) / 3600)) + " 1");
    rate.close();
    QVERIFY(rate.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rate.write(QByteArray::number(qint64(::time(nullptr) / 3600)) + " " +
               QByteArray::number(journal::kPressesPerHour));
    rate.close();
    const HelperRun refused = seat.Run(QStringLiteral("press"), Handed(QLatin1StringView(kAttempt), 2));
    QVERIFY(refused.status.startsWith("refused: more than 600 presses"));
    // An hour ago counts no more.
    QVERIFY(rate.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rate.write(QByteArray::number(qint64(::time(nullptr) / 3600 - 1)) + " 600");
    rate.close();
    QVERIFY(seat.Run(QStringLiteral("press"), Handed(QLatin1StringView(kAttempt), 3))
                .status.startsWith("spooled"));
}

// A disk that fills up under the helper (a file size limit stands for it):
// the press is refused whole and the attempt's earlier presses stay whole,
// in the spool and in the journal; the next press adds to them.
void TstJournalHelper::fullDisk()
{
    Seat seat;
    QVERIFY(seat.Run(QStringLiteral("press"), Handed()).status.startsWith("spooled"));
    bool whole = false;
    QCOMPARE(seat.Delivered(&whole).size(), 1);
    const qint64 first =
        QFileInfo(seat.Spool() + QLatin1Char('/') + QString::fromStdString(journal::CurrentStamps(0).seat) +
                  QLatin1Char('_') + QLatin1StringView(kAttempt) + QStringLiteral(".jsonl"))
            .size();
    QVERIFY(first > 0);
    const auto fillsUp = [first] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(first + first / 2), rlim_t(first + first / 2)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    const HelperRun full = seat.Run(QStringLiteral("press"), Handed(QLatin1StringView(kAttempt), 2), {},
                                    JOURNAL_HELPER, fillsUp);
    QVERIFY(full.status.startsWith("refused: "));
    QVERIFY(full.status.contains("File too large"));
    QCOMPARE(seat.Delivered(&whole), (QList<QPair<int, QString>>{{1, QLatin1StringView(kAttempt)}}));
    QVERIFY(whole);
    QVERIFY(seat.Run(QStringLiteral("press"), Handed(QLatin1StringView(kAttempt), 3))
                .status.startsWith("spooled"));
    QCOMPARE(seat.Delivered(&whole), (QList<QPair<int, QString>>{{1, QLatin1StringView(kAttempt)},
                                                                 {3, QLatin1StringView(kAttempt)}}));
    QVERIFY(whole);
    QVERIFY(QDir(seat.Spool()).entryList({QStringLiteral(".*.part")}, QDir::Hidden | QDir::Files).isEmpty());
}

// Helpers killed at a step chosen by a seeded generator, hundreds of times:
// every press the helper said it spooled reaches the journal (by the next
// helper at the latest), every file there parses whole, no press twice.
void TstJournalHelper::killedAtEveryStep()
{
    Seat seat;
    QRandomGenerator random(2026);
    QSet<QPair<int, QString>> spooled;
    QString attempt;
    int press = 0;
    int kills = 0;
    for (int run = 0; run < 300; ++run) {
        if (run % 7 == 0) {
            attempt = QUuid::createUuidV5(QUuid(), QString::number(run)).toString(QUuid::WithoutBraces);
            press = 0;
        }
        ++press;
        // A press has some twenty steps, spool and delivery together, and
        // ten more for each attempt an earlier helper left undelivered; a
        // few runs go through whole.
        const int stopAt = int(random.bounded(1, 40));
        const HelperRun killed = seat.Run(QStringLiteral("press"), Handed(attempt, press),
                                          {QStringLiteral("--stop-at=%1").arg(stopAt)}, JOURNAL_STEPS);
        kills += killed.crashed ? 1 : 0;
        if (killed.status.startsWith("spooled"))
            spooled.insert({press, attempt});
        bool whole = false;
        const auto delivered = seat.Delivered(&whole);
        QVERIFY2(whole, qPrintable(QStringLiteral("after run %1 stopped at step %2").arg(run).arg(stopAt)));
        for (const auto &one : delivered)
            QVERIFY2(one.second != attempt || one.first <= press, "a press delivered that was never handed");
    }
    const HelperRun last = seat.Run(QStringLiteral("deliver"));
    QVERIFY2(last.exitCode == 0, last.errors.constData());
    bool whole = false;
    const auto delivered = seat.Delivered(&whole);
    QVERIFY(whole);
    const QSet<QPair<int, QString>> all(delivered.begin(), delivered.end());
    QVERIFY(all.contains(spooled));
    // The loop must have killed helpers both before and after they spooled.
    QVERIFY(kills > 100 && kills < 300);
    QVERIFY(spooled.size() > 50 && spooled.size() < 300);
    qInfo("%d runs, %d killed, %lld presses spooled, %lld delivered", 300, kills, qlonglong(spooled.size()),
          qlonglong(all.size()));
}

// Two programs at one seat and many presses at once: every press kept, each
// attempt in its own file.
void TstJournalHelper::manyAtOnce()
{
    Seat seat;
    std::vector<std::unique_ptr<QProcess>> helpers;
    QSet<QPair<int, QString>> handed;
    const QStringList attempts = {QStringLiteral("aaaaaaaa-0000-4000-8000-000000000001"),
                                  QStringLiteral("bbbbbbbb-0000-4000-8000-000000000002")};
    for (int press = 1; press <= 12; ++press)
        for (const QString &attempt : attempts) {
            auto process = std::make_unique<QProcess>();
            process->start(QStringLiteral(JOURNAL_HELPER),
                           QStringList{QStringLiteral("press"), QStringLiteral("--stay")} + seat.Folders());
            QVERIFY(process->waitForStarted());
            process->write(Handed(attempt, press));
            process->closeWriteChannel();
            handed.insert({press, attempt});
            helpers.push_back(std::move(process));
        }
    for (const auto &process : helpers) {
        QVERIFY(process->waitForFinished(-1));
        QCOMPARE(process->readAllStandardOutput().trimmed(), QByteArray("spooled"));
    }
    // No extra delivery: a helper that found the delivery lock taken left
    // its press to the holder, which looks again after letting go.
    bool whole = false;
    const auto delivered = seat.Delivered(&whole);
    QVERIFY(whole);
    const QSet<QPair<int, QString>> kept(delivered.begin(), delivered.end());
    QCOMPARE(kept, handed);
}

// A delivered file cut short (a full share, a copy gone wrong): the next
// press of the attempt writes it whole again, and another program's press
// at the seat goes to a file of its own, never glued to the fragment.
void TstJournalHelper::aCutFileIsRewrittenWhole()
{
    Seat seat;
    QVERIFY(seat.Run(QStringLiteral("press"), Handed()).status.startsWith("spooled"));
    QDirIterator files(seat.Journal(), {QStringLiteral("*.jsonl")}, QDir::Files,
                       QDirIterator::Subdirectories);
    QVERIFY(files.hasNext());
    const QString delivered = files.next();
    QVERIFY(QFile::resize(delivered, 700));
    const QString other = QStringLiteral("c0ffee00-0000-4000-8000-000000000003");
    QVERIFY(seat.Run(QStringLiteral("press"), Handed(other, 1)).status.startsWith("spooled"));
    bool whole = true;
    // The fragment is all that is wrong so far.
    seat.Delivered(&whole);
    QVERIFY(!whole);
    QVERIFY(seat.Run(QStringLiteral("press"), Handed(QLatin1StringView(kAttempt), 2))
                .status.startsWith("spooled"));
    const auto presses = seat.Delivered(&whole);
    QVERIFY(whole);
    const QSet<QPair<int, QString>> kept(presses.begin(), presses.end());
    const QSet<QPair<int, QString>> expected{
        {1, QLatin1StringView(kAttempt)}, {2, QLatin1StringView(kAttempt)}, {1, other}};
    QCOMPARE(kept, expected);
}

// The administrator's check: ready only with the helper's group, a folder
// closed to others and a private spool; each problem on a line of its own.
void TstJournalHelper::checkSaysWhatItFinds_data()
{
    QTest::addColumn<bool>("privileged");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("problem");
    QTest::newRow("with its group, closed folder") << true << 02770 << true << QString();
    QTest::newRow("with its group, folder open to all")
        << true << 02777 << false << QStringLiteral("NOT closed to pupils");
    QTest::newRow("without its group")
        << false << 0700 << false << QStringLiteral("PROBLEM: this run is without the helper's group");
    QTest::newRow("no folder") << true << -1 << false
                               << QStringLiteral("PROBLEM: journal folder not reachable");
}

void TstJournalHelper::checkSaysWhatItFinds()
{
    QFETCH(bool, privileged);
    QFETCH(int, folderMode);
    QFETCH(bool, ready);
    QFETCH(QString, problem);
    Seat seat;
    journal::Place place = seat.Place();
    place.mode = privileged ? journal::Mode::Privileged : journal::Mode::User;
    QVERIFY(QDir().mkpath(seat.Spool()));
    QCOMPARE(::chmod(QFile::encodeName(seat.Spool()).constData(), privileged ? 02770 : 0700), 0);
    if (folderMode < 0)
        QVERIFY(QDir(seat.Journal()).removeRecursively());
    else
        QCOMPARE(::chmod(QFile::encodeName(seat.Journal()).constData(), mode_t(folderMode)), 0);
    std::string report;
    // The helper's own file is looked at only where the helper runs from.
    QCOMPARE(journal::Check(place, "/etc/xdg/schooltests/schooltests.conf", "", &report), ready);
    const QString said = QString::fromStdString(report);
    QVERIFY2(said.contains(QStringLiteral("journal folder: ") + seat.Journal()), qPrintable(said));
    if (ready)
        QVERIFY2(!said.contains(QStringLiteral("PROBLEM")), qPrintable(said));
    else
        QVERIFY2(said.contains(problem), qPrintable(said));
}

QTEST_GUILESS_MAIN(TstJournalHelper)
#include "tst_journal_helper.moc"
