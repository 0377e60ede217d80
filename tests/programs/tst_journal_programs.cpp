// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The journal in the real executables, started as a school would start them:
// off unless the settings file or --journal= turns it on, with the system
// call trace to show that a program with the journal off opens no file of
// its own; the settings file found in the configuration directories; a
// broken settings file reported in one line while the test goes on; the
// name window in front of the first question when the school asks for it.

#include "reader.h"

#include <algorithm>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The texts in a program's bytes that start with the build folder, other
// than names of compiled C++ files: a sanitizer build names the file of each
// check it reports, and files generated in the build folder are among them.
// Any other such text, such as a path to the helper, is what must not be.
template <qsizetype N> QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

QStringList BuildFolderStrings(const QByteArray &bytes, const QByteArray &folder)
{
    QStringList named;
    for (qsizetype at = bytes.indexOf(folder); at >= 0; at = bytes.indexOf(folder, at + 1)) {
        qsizetype end = bytes.indexOf('\0', at);
        if (end < 0)
            end = bytes.size();
        qsizetype start = at;
        while (start > 0 && bytes.at(start - 1) != '\0')
            --start;
        const QByteArray text = bytes.mid(start, end - start);
        static const char *const sources[] = {".cpp", ".cc", ".c", ".h", ".hpp"};
        const bool source =
            start == at && std::any_of(std::begin(sources), std::end(sources),
                                       [&](const char *suffix) { return text.endsWith(suffix); });
        if (!source)
            named.append(QString::fromUtf8(text));
        at = end;
    }
    return named;
}

QString ProgramPath(const QString &name)
{
    return QString::fromUtf8(name == QLatin1String("algotest") ? ALGOTEST_PATH : LOGICTEST_PATH);
}

struct Run {
    int exitCode = -1;
    QString errors;
    QStringList driverLines;
};

// A home, a configuration directory and a journal folder of the run's own.
class Seat final {
public:
    Seat()
    {
        for (const char *name : {"home", "tmp", "run", "etc", "journal"})
            QDir(m_root.path()).mkdir(QString::fromLatin1(name));
        QFile::setPermissions(Path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path(const char *name) const { return m_root.filePath(QString::fromLatin1(name)); }

    void WriteSettings(const QByteArray &text) const
    {
        QDir(Path("etc")).mkpath(QStringLiteral("schooltests"));
        QFile file(Path("etc") + QStringLiteral("/schooltests/schooltests.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The files under the journal folder, its day folders included.
    QStringList JournalFiles() const
    {
        QStringList files;
        QDirIterator all(Path("journal"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (all.hasNext())
            files << QDir(Path("journal")).relativeFilePath(all.next());
        return files;
    }

    Run Start(const QString &program, const QStringList &arguments, const QString &mode,
              const QStringList &wrapper = {}) const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"),
                           qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
        environment.insert(QStringLiteral("HOME"), Path("home"));
        environment.insert(QStringLiteral("TMPDIR"), Path("tmp"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("run"));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), Path("etc"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("SCHOOLTESTS_DRIVE"), mode);
        for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (qEnvironmentVariableIsSet(name))
                environment.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
        // LeakSanitizer cannot look at a process that a tracer holds; the
        // untraced runs check for leaks.
        if (!wrapper.isEmpty() && environment.contains(QStringLiteral("ASAN_OPTIONS")))
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":detect_leaks=0"));
        QStringList command = wrapper;
        if (wrapper.isEmpty()) {
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DRIVER_PATH));
        } else {
            // The tracer must not carry the driver: it goes in through the
            // tracer's own environment option.
            command << QStringLiteral("-E") << QStringLiteral("LD_PRELOAD=" DRIVER_PATH);
        }
        command << ProgramPath(program) << arguments;
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(command.takeFirst(), command);
        Run run;
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
        }
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.errors = QString::fromUtf8(process.readAllStandardError());
        for (const QString &line : run.errors.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("driver: ")))
                run.driverLines << line;
        return run;
    }

private:
    QTemporaryDir m_root;
};

std::vector<results::Record> ReadJournal(const QString &folder, int *damaged)
{
    std::vector<results::Record> records;
    results::JournalReader reader([&records](results::Record &&record) { records.push_back(record); },
                                  [](const results::ReadProblem &) {});
    QDirIterator files(folder, {QStringLiteral("*.jsonl")}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        reader.ReadFile(files.next());
    *damaged = int(reader.Damaged());
    return records;
}

// The opening calls of a trace that created or wrote a file, and those that
// opened anything under the given folders.
struct Opened {
    QStringList writes;
    QStringList inside;
};

Opened ReadTrace(const QString &path, const QStringList &folders)
{
    Opened opened;
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    static const QRegularExpression call(
        QStringLiteral(R"(^(?:\d+\s+)?(open|openat|openat2|creat)\((.*)\)\s+=\s+(-?\d+))"));
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw);
        const QRegularExpressionMatch match = call.match(line);
        if (!match.hasMatch() || match.captured(3).toInt() < 0)
            continue;
        const QString arguments = match.captured(2);
        const bool writing = match.captured(1) == u"creat" || arguments.contains(QLatin1String("O_WRONLY")) ||
                             arguments.contains(QLatin1String("O_RDWR")) ||
                             arguments.contains(QLatin1String("O_CREAT"));
        // Terminals and the null device are not files of the program's.
        if (writing && !arguments.contains(QLatin1String("\"/dev/")))
            opened.writes << line;
        for (const QString &folder : folders)
            if (arguments.contains(QLatin1Char('"') + folder))
                opened.inside << line;
    }
    return opened;
}

} // namespace

class TstJournalPrograms final : public QObject {
    Q_OBJECT

private slots:
    void journalOption_data();
    void journalOption();
    void settingsFile_data();
    void settingsFile();
    void brokenSettings_data();
    void brokenSettings();
    void offOpensNoFile_data();
    void offOpensNoFile();
    void nameWindowComesFirst();
    void unwritableFolder();
    void noBuildFolderInPrograms_data();
    void noBuildFolderInPrograms();
    void buildFolderStrings_data();
    void buildFolderStrings();
};

void TstJournalPrograms::journalOption_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("total");
    QTest::newRow("algotest") << "algotest" << 14;
    QTest::newRow("logictest") << "logictest" << 23;
}

void TstJournalPrograms::journalOption()
{
    QFETCH(QString, program);
    QFETCH(int, total);
    Seat seat;
    const Run run =
        seat.Start(program, {QStringLiteral("--journal=") + seat.Path("journal")}, QStringLiteral("chain"));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.errors.contains(QLatin1String("journal:")), qPrintable(run.errors));
    int damaged = 0;
    // The driver presses the result button once; the helper delivers it
    // after the program has gone.
    QTRY_COMPARE(ReadJournal(seat.Path("journal"), &damaged).size(), 1u);
    const std::vector<results::Record> records = ReadJournal(seat.Path("journal"), &damaged);
    QCOMPARE(damaged, 0);
    QCOMPARE(records[0].program, program);
    QCOMPARE(records[0].total, total);
    QCOMPARE(int(records[0].answers.size()), total);
    QCOMPARE(seat.JournalFiles(),
             QStringList{records[0].pressed.date().toString(Qt::ISODate) + QLatin1Char('/') +
                         QSysInfo::machineHostName() + QLatin1Char('_') + records[0].attempt +
                         QStringLiteral(".jsonl")});
    // Stamped by the helper without its group, with the start of the
    // program's own process.
    QFile file(seat.Path("journal") + QLatin1Char('/') + seat.JournalFiles().value(0));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray line = file.readAll();
    QVERIFY2(line.contains("\"writer\":\"user\"") && !line.contains("started_checked"), line.constData());
    QVERIFY(records[0].started <= records[0].pressed && records[0].started.secsTo(records[0].pressed) < 600);
}

void TstJournalPrograms::settingsFile_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("records");
    QTest::newRow("journal in the settings") << "journal = %1\n" << QStringList{} << 1;
    QTest::newRow("--journal=off wins over the settings") << "journal = %1\n"
                                                          << QStringList{"--journal=off"} << 0;
    QTest::newRow("settings say off") << "journal = off\n# not %1\n" << QStringList{} << 0;
}

void TstJournalPrograms::settingsFile()
{
    QFETCH(QString, settings);
    QFETCH(QStringList, arguments);
    QFETCH(int, records);
    Seat seat;
    seat.WriteSettings(settings.arg(seat.Path("journal")).toUtf8());
    const Run run = seat.Start(QStringLiteral("logictest"), arguments, QStringLiteral("chain"));
    QCOMPARE(run.exitCode, 0);
    int damaged = 0;
    if (records == 0)
        QCOMPARE(seat.JournalFiles(), QStringList());
    QTRY_COMPARE(int(ReadJournal(seat.Path("journal"), &damaged).size()), records);
}

void TstJournalPrograms::brokenSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("reason");
    QTest::newRow("misspelt key") << QByteArray("jurnal = /tmp\n") << "unknown key \"jurnal\"";
    QTest::newRow("not text") << QByteArray("journal=\xff\xfe\n") << "not UTF-8";
}

void TstJournalPrograms::brokenSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, reason);
    Seat seat;
    seat.WriteSettings(settings);
    const Run run = seat.Start(QStringLiteral("algotest"), {}, QStringLiteral("chain"));
    // The pupil still gets through to the result.
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.driverLines.filter(QStringLiteral("driver: result")).size() == 1, qPrintable(run.errors));
    const QStringList complaints =
        run.errors.split(QLatin1Char('\n')).filter(QStringLiteral("algotest: journal: "));
    QCOMPARE(complaints.size(), 1);
    QVERIFY2(complaints[0].contains(reason) && complaints[0].contains(QLatin1String("the journal is off")),
             qPrintable(complaints[0]));
    QCOMPARE(seat.JournalFiles(), QStringList());
}

void TstJournalPrograms::offOpensNoFile_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("journal");
    QTest::newRow("algotest, off") << "algotest" << false;
    QTest::newRow("logictest, off") << "logictest" << false;
    // The same trace with the journal on must see the seat's file opened,
    // or the trace would prove nothing.
    QTest::newRow("algotest, on") << "algotest" << true;
}

void TstJournalPrograms::offOpensNoFile()
{
    QFETCH(QString, program);
    QFETCH(bool, journal);
    if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
        QSKIP("strace is not installed");
    Seat seat;
    const QString trace = seat.Path("tmp") + QStringLiteral("/../trace.log");
    const QStringList arguments =
        journal ? QStringList{QStringLiteral("--journal=") + seat.Path("journal")} : QStringList{};
    const Run run = seat.Start(program, arguments, QStringLiteral("chain"),
                               {QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"),
                                QStringLiteral("-e"), QStringLiteral("trace=open,openat,openat2,creat"),
                                QStringLiteral("-o"), trace});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.driverLines.filter(QStringLiteral("driver: result")).size() == 1, qPrintable(run.errors));
    const Opened opened =
        ReadTrace(trace, {seat.Path("home"), seat.Path("tmp"), seat.Path("journal"), seat.Path("etc")});
    if (journal) {
        // The helper (traced too) writes the attempt's file in the spool and
        // in the journal folder, each under a temporary name first.
        QVERIFY2(opened.writes.filter(QStringLiteral(".jsonl.part")).size() == 2,
                 qPrintable(opened.writes.join('\n')));
        return;
    }
    QVERIFY2(opened.writes.isEmpty(), qPrintable(opened.writes.join(QLatin1Char('\n'))));
    QVERIFY2(opened.inside.isEmpty(), qPrintable(opened.inside.join(QLatin1Char('\n'))));
}

void TstJournalPrograms::nameWindowComesFirst()
{
    // The driver presses the first window's button with nothing typed: the
    // name window refuses and the first question never shows.
    Seat seat;
    seat.WriteSettings(QStringLiteral("journal = %1\nask_name = true\n").arg(seat.Path("journal")).toUtf8());
    const Run run = seat.Start(QStringLiteral("algotest"), {}, QStringLiteral("chain"));
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(!run.driverLines.isEmpty() &&
                 run.driverLines[0].contains(QStringLiteral("window \"Начало теста\"")),
             qPrintable(run.errors));
    QCOMPARE(run.driverLines.filter(QStringLiteral("window \"Form1\"")).size(), 0);
    QCOMPARE(seat.JournalFiles(), QStringList());
}

void TstJournalPrograms::unwritableFolder()
{
    // A share that is not there: the pupil sees the result all the same, the
    // press waits in the account's spool, and the next run of the helper
    // delivers it once the folder is back.
    Seat seat;
    const QString missing = seat.Path("journal") + QStringLiteral("/gone");
    const Run run = seat.Start(QStringLiteral("logictest"), {QStringLiteral("--journal=") + missing},
                               QStringLiteral("chain"));
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.driverLines.filter(QStringLiteral("driver: result \"0\" lines 23")).size(), 1);
    QVERIFY2(!run.errors.contains(QLatin1String("journal:")), qPrintable(run.errors));
    const QString spool = seat.Path("home") + QStringLiteral("/.local/state/schooltests/spool");
    QTRY_COMPARE(QDir(spool).entryList({QStringLiteral("*.jsonl")}, QDir::Files).size(), 1);
    QVERIFY(QDir().mkpath(missing));
    // The program's own helper may still hold the delivery lock: wait for
    // it to let go (it delivers itself if it looks after the folder is back).
    const int lock = ::open(QFile::encodeName(spool + QStringLiteral("/.deliver-lock")).constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(lock >= 0);
    QCOMPARE(::flock(lock, LOCK_EX), 0);
    ::close(lock);
    QProcess helper;
    helper.start(QStringLiteral(JOURNAL_HELPER),
                 {QStringLiteral("deliver"), QStringLiteral("--journal=") + missing,
                  QStringLiteral("--spool=") + spool});
    QVERIFY(helper.waitForFinished());
    QCOMPARE(helper.exitCode(), 0);
    int damaged = 0;
    QTRY_COMPARE(ReadJournal(missing, &damaged).size(), 1u);
    QCOMPARE(damaged, 0);
}

void TstJournalPrograms::noBuildFolderInPrograms_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("algotest") << "algotest";
    QTest::newRow("logictest") << "logictest";
}

void TstJournalPrograms::noBuildFolderInPrograms()
{
    // A program finds the helper of its build relative to itself: the build's
    // folder is nowhere in what it loads (its debug information, which names
    // the folder it was compiled in, is left aside), so an installed program
    // can never run a helper from a build tree, and builds made in different
    // folders are alike.
    QFETCH(QString, program);
    if (QStandardPaths::findExecutable(QStringLiteral("objcopy")).isEmpty())
        QSKIP("objcopy is not installed");
    QTemporaryDir scratch;
    const QString stripped = scratch.filePath(program);
    QCOMPARE(QProcess::execute(QStringLiteral("objcopy"),
                               {QStringLiteral("--strip-debug"), ProgramPath(program), stripped}),
             0);
    QFile file(stripped);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString folder = QStringLiteral(BUILD_FOLDER);
    const QByteArray utf16(reinterpret_cast<const char *>(folder.utf16()), folder.size() * 2);
    QVERIFY(bytes.size() > 100000);
    const QStringList named = BuildFolderStrings(bytes, folder.toUtf8());
    QVERIFY2(named.isEmpty(), qPrintable(named.join(QLatin1Char('\n'))));
    QVERIFY2(!bytes.contains(utf16), qPrintable(folder));
}

void TstJournalPrograms::buildFolderStrings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("named");
    QTest::newRow("none") << Bytes("abc\0/a/c\0") << QStringList();
    QTest::newRow("helper path") << Bytes("x\0/b/results/helper/schooltests-journal\0y")
                                 << QStringList{QStringLiteral("/b/results/helper/schooltests-journal")};
    QTest::newRow("folder alone") << Bytes("\0/b\0") << QStringList{QStringLiteral("/b")};
    QTest::newRow("folder inside a text")
        << Bytes("\0run /b/x.cpp now\0") << QStringList{QStringLiteral("run /b/x.cpp now")};
    QTest::newRow("at the end, no terminator")
        << Bytes("\0/b/helper") << QStringList{QStringLiteral("/b/helper")};
    QTest::newRow("generated sources a sanitizer names")
        << Bytes("\0/b/algotest/algotest_autogen/mocs_compilation.cpp\0/b/pictures/picturefiles.h\0")
        << QStringList();
    QTest::newRow("source name then a path")
        << Bytes("\0/b/a.cpp\0/b/helper\0") << QStringList{QStringLiteral("/b/helper")};
}

void TstJournalPrograms::buildFolderStrings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, named);
    QCOMPARE(BuildFolderStrings(bytes, "/b"), named);
}

QTEST_GUILESS_MAIN(TstJournalPrograms)
#include "tst_journal_programs.moc"
