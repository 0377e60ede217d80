// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The two programs started as a user starts them, each in an environment of
// its own (home, temporary and runtime directories made for the run), with
// the driver preloaded that reports their windows and presses their buttons:
// the command line, the first window and its identity (icon, desktop id),
// the chain of buttons under the offscreen platform and under a headless
// Wayland compositor, and the faults of the environment (no graphical
// session, no Tahoma face, a read-only home, two copies at once, SIGTERM).
// SCHOOLTESTS_PROGRAM_DIR points the test at installed programs instead of
// the ones just built.

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Runs each program as a child process and judges it by exit status, by what it prints and by what
// it leaves on disk. A row's name selects a ProgramCase, whose expected titles and counts come
// from the facts files; Sandbox supplies directories and a bare environment, which Driven or
// InMountNamespace extends with the preloaded driver. Run starts the program and collects its
// output, and ParseWindow turns the driver's lines into WindowReport values to compare. Finish
// must come before a run's ending is checked, because it reaps the process and drains its pipes.
// Rows on Wayland share one Weston, started when first needed.
struct ProgramCase {
    QString name;
    QStringList chain; // window titles from the first window to the result window
    // Equals the number of questions in the facts, since a run that answers nothing gets one line
    // per question on the result window.
    int resultLines;
};

// What a program's own tables say of it, from the facts the build prints of
// them (tests/common): its windows' titles in the order the pupil meets
// them, and its questions, each a line on the result window when wrong.
ProgramCase FromFacts(const QString &name, const char *path)
{
    // Both failures here end the whole test program through qFatal, because without titles and a
    // question count no later comparison would mean anything.
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path);
    const QJsonObject facts = QJsonDocument::fromJson(file.readAll()).object();
    QStringList chain;
    for (const QJsonValue window : facts.value(u"windows").toArray())
        chain << window[u"title"].toString();
    // Guards against the two facts files being swapped, and against an empty chain, on which
    // chain.front() in the window test would be undefined.
    if (facts.value(u"program").toString() != name || chain.isEmpty())
        qFatal("%s holds no windows of %s", path, qPrintable(name));
    return {name, chain, static_cast<int>(facts.value(u"questions").toArray().size())};
}

// The facts are read once, at the first call, and the static object lives until the process ends,
// so the data functions may keep its address. initTestCase makes that first call when the whole
// test runs, so a bad facts file stops the run before any row.
const ProgramCase &Algotest()
{
    static const ProgramCase program = FromFacts(QStringLiteral("algotest"), ALGOTEST_FACTS);
    return program;
}

const ProgramCase &Logictest()
{
    static const ProgramCase program = FromFacts(QStringLiteral("logictest"), LOGICTEST_FACTS);
    return program;
}

// Any name other than algotest yields the logictest case, so rows must carry one of these two
// names.
const ProgramCase &Case(const QString &name)
{
    return name == Algotest().name ? Algotest() : Logictest();
}

QString ProgramPath(const QString &name)
{
    const QString installed = qEnvironmentVariable("SCHOOLTESTS_PROGRAM_DIR");
    if (!installed.isEmpty())
        return installed + QLatin1Char('/') + name;
    if (name == QLatin1String("schooltests-results"))
        return QString::fromUtf8(RESULTS_PATH);
    return QString::fromUtf8(name == QLatin1String("algotest") ? ALGOTEST_PATH : LOGICTEST_PATH);
}

// What the driver says about one window.
struct WindowReport {
    QString title;
    QSize size;
    // The icon's sizes as the driver prints them, joined by commas without spaces, such as
    // 16,32,48.
    QString icon;
    QString appId;
    QString className;
    QString face;
    QString style;
    QString platform;
};

// Yields nothing for a line that is not a complete window report, which lets WindowLines pass
// every line of standard error through it. A line beginning with driver: window "Form1" size
// 300x200 at 0,0 gives the title Form1 and QSize(300, 200); the position must be present but is
// not kept.
std::optional<WindowReport> ParseWindow(const QString &line)
{
    // The raw strings need the re delimiter because the pattern itself contains a parenthesis
    // followed by a quote, which would end a plain raw string. The app-id and class groups may
    // match nothing, so a window lacking either is still parsed and then fails on the comparison,
    // not by vanishing from the list.
    static const char *const kPattern =
        R"re(^driver: window "(.*)" size (\d+)x(\d+) at -?\d+,-?\d+ )re"
        R"re(icon (\S+) app-id (\S*) class (\S*) face "(.*)" style (\S+) platform (\S+)$)re";
    static const QRegularExpression pattern(QString::fromUtf8(kPattern));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    return WindowReport{match.captured(1), QSize(match.captured(2).toInt(), match.captured(3).toInt()),
                        match.captured(4), match.captured(5),
                        match.captured(6), match.captured(7),
                        match.captured(8), match.captured(9)};
}

// Home, temporary and runtime directories for one run, so that whatever a
// program leaves behind is seen.
class Sandbox final {
public:
    Sandbox()
    {
        for (const char *name : {"home", "tmp", "run"})
            QDir(m_root.path()).mkdir(QString::fromLatin1(name));
        // The XDG rules want the runtime directory open to its owner alone, and Qt warns on
        // standard error about looser permissions, which would upset the tests that compare
        // standard error exactly.
        QFile::setPermissions(Path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Path(const char *name) const { return m_root.filePath(QString::fromLatin1(name)); }

    QProcessEnvironment Environment() const
    {
        // Starts empty instead of from the tester's environment, so no DISPLAY, WAYLAND_DISPLAY or
        // Qt setting of the tester's session reaches the program. A test that wants a platform has
        // to add it, through EnterPlatform or by hand.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"),
                           qEnvironmentVariable("PATH", QStringLiteral("/usr/bin:/bin")));
        environment.insert(QStringLiteral("HOME"), Path("home"));
        environment.insert(QStringLiteral("TMPDIR"), Path("tmp"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Path("run"));
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        // A sanitizer build reports from the programs too, in the same way
        // (its options let the preloaded driver come before the runtime).
        for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
            if (qEnvironmentVariableIsSet(name))
                environment.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
        return environment;
    }

    // Every file or directory a run left in the sandbox.
    QStringList Leftovers() const
    {
        QStringList found;
        // Hidden takes in dot files such as those under .config or .cache, and System takes in
        // sockets, pipes and broken links, which QDir otherwise passes over.
        QDirIterator entries(m_root.path(),
                             QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString entry = entries.next();
            const QString relative = QDir(m_root.path()).relativeFilePath(entry);
            // Only the three directories made by the constructor are excused, not what lies in
            // them: home is skipped, while home/.cache is reported.
            if (relative != QLatin1String("home") && relative != QLatin1String("tmp") &&
                relative != QLatin1String("run"))
                found << relative;
        }
        return found;
    }

private:
    QTemporaryDir m_root;
};

// A headless Weston of the test's own, on a socket in a runtime directory of
// its own.
class Weston final {
public:
    // Returns true only once the compositor's socket exists, so a client started afterwards can
    // connect at once. On false the caller can still read Log() before destroying the object.
    bool Start()
    {
        // The process id in the name keeps the sockets of test programs running side by side
        // apart.
        const QString socket = QStringLiteral("schooltests-%1").arg(QCoreApplication::applicationPid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        // The compositor must not see the tester's own display, as it is to run by itself and not
        // as a client of that session.
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DISPLAY"));
        m_process.setProcessEnvironment(environment);
        // Standard error is merged into standard output so that Log() returns both with a single
        // read.
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("weston"),
                        {QStringLiteral("--backend=headless-backend.so"),
                         QStringLiteral("--socket=") + socket, QStringLiteral("--idle-time=0"),
                         QStringLiteral("--no-config"), QStringLiteral("--width=1280"),
                         QStringLiteral("--height=1024")});
        if (!m_process.waitForStarted(10000))
            return false;
        const QString path = QDir(m_runtime.path()).filePath(socket);
        // The wait ends on either the socket or the death of the process, so a compositor that
        // fails early does not cost the full 20 seconds. The second look at the state tells the
        // two endings apart.
        if (!QTest::qWaitFor([&] { return QFile::exists(path) || m_process.state() != QProcess::Running; },
                             20000) ||
            m_process.state() != QProcess::Running)
            return false;
        m_socket = socket;
        return true;
    }

    // Asks first and kills only after 10 seconds, then allows 5 more for the process to be reaped.
    // This runs before the members are destroyed, so the runtime directory is still there while
    // the compositor shuts down.
    ~Weston()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Reading empties the buffer, so a second call returns only what has arrived since.
    QString Log() { return QString::fromLocal8Bit(m_process.readAll()); }

    // Needs a successful Start(), which is what sets the socket name. It replaces the sandbox's
    // runtime directory with the compositor's, so whatever is put there lies outside what
    // Leftovers() looks at.
    void Enter(QProcessEnvironment &environment) const
    {
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        // Qt's Wayland platform leaves its protocol objects to the process's
        // end; they are allocated inside libwayland, which keeps no frame
        // pointers, so the sanitizer needs the slow unwinder to see the Qt
        // frames its suppressions name.
        if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":fast_unwind_on_malloc=0"));
    }

private:
    // Declared before the process so that it is destroyed after it: the directory holding the
    // socket is removed last.
    QTemporaryDir m_runtime;
    QProcess m_process;
    QString m_socket;
};

// Where each thread of a program that did not end stands: its name and the
// kernel's wait channel from /proc, and the stacks when gdb is at hand.
QString Stacks(qint64 pid)
{
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    };
    QString text;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString dir = tasks + QLatin1Char('/') + task;
        text += QStringLiteral("thread %1 \"%2\" waits in %3\n")
                    .arg(task, read(dir + QStringLiteral("/comm")), read(dir + QStringLiteral("/wchan")));
    }
    const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
    if (!gdb.isEmpty()) {
        QProcess stacks;
        stacks.setProcessChannelMode(QProcess::MergedChannels);
        stacks.start(gdb, {QStringLiteral("-p"), QString::number(pid), QStringLiteral("-batch"),
                           QStringLiteral("-nx"), QStringLiteral("-ex"),
                           QStringLiteral("thread apply all bt 40")});
        if (stacks.waitForFinished(60000))
            text += QString::fromLocal8Bit(stacks.readAll());
    }
    return text;
}

// One run of a program: what it wrote, how it ended.
class Run final {
public:
    // The two streams are kept apart because tests compare them separately. The handlers run
    // whenever Qt handles the process's events, during qWaitFor or a blocking wait, and they
    // capture this, so a Run has to stay where it was built.
    Run()
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                         [this] { m_error += m_process.readAllStandardError(); });
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                         [this] { m_output += m_process.readAllStandardOutput(); });
    }

    void Start(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(program, arguments);
    }

    // True once at least one complete window report has arrived. The wait also stops when the
    // process ends, so a program that dies at the start fails the test at once and not after 60
    // seconds; the last check then decides whether a window was reported.
    bool WaitForWindow()
    {
        return QTest::qWaitFor(
                   [this] { return WindowLines().size() > 0 || m_process.state() == QProcess::NotRunning; },
                   60000) &&
               !WindowLines().isEmpty();
    }

    // Waits for the bytes to leave, since the caller may go on without returning to an event loop
    // that would send them.
    void Write(const QByteArray &bytes)
    {
        m_process.write(bytes);
        m_process.waitForBytesWritten(5000);
    }

    void Terminate() { m_process.terminate(); }

    bool Finish()
    {
        const bool ended = m_process.waitForFinished(120000);
        if (!ended) {
            // Whole, as a failure's message is cut short.
            std::fputs(
                qPrintable(QStringLiteral("where the program stood:\n") + Stacks(m_process.processId())),
                stderr);
            m_stoppedHung = true;
            m_process.kill();
            m_process.waitForFinished(5000);
        }
        m_error += m_process.readAllStandardError();
        m_output += m_process.readAllStandardOutput();
        return ended;
    }

    bool EndedWith(int code) const
    {
        return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == code;
    }
    bool KilledBy(int signal) const
    {
        return m_process.exitStatus() == QProcess::CrashExit && m_process.exitCode() == signal;
    }
    QString Ending() const
    {
        return QStringLiteral("%1 %2, standard error:\n%3%4")
            .arg(m_process.exitStatus() == QProcess::NormalExit ? QStringLiteral("exit code")
                                                                : QStringLiteral("signal"))
            .arg(m_process.exitCode())
            .arg(QString::fromUtf8(m_error),
                 m_stoppedHung ? QStringLiteral("\n(where it stood is printed above)") : QString());
    }

    QString Output() const { return QString::fromUtf8(m_output); }
    // Empty lines are dropped, so a silent program gives an empty list and not a list holding one
    // empty string.
    QStringList ErrorLines() const
    {
        return QString::fromUtf8(m_error).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList DriverLines() const
    {
        return ErrorLines().filter(QRegularExpression(QStringLiteral("^driver: ")));
    }
    // What is left once the driver's lines are taken out: messages of the program itself and of
    // the libraries it loads.
    QStringList OwnLines() const
    {
        QStringList own;
        for (const QString &line : ErrorLines())
            if (!line.startsWith(QLatin1String("driver: ")))
                own << line;
        return own;
    }
    // Parses everything received so far on each call, so the list grows during a run and keeps the
    // order in which the windows were reported.
    QList<WindowReport> WindowLines() const
    {
        QList<WindowReport> windows;
        for (const QString &line : ErrorLines())
            if (const auto window = ParseWindow(line))
                windows << *window;
        return windows;
    }

private:
    QProcess m_process;
    QByteArray m_output;
    QByteArray m_error;
    bool m_stoppedHung = false;
};

// Works on its own copy, so the caller's environment stays without the driver. The mode tells the
// driver what to do; the modes used here are first, chain and hold.
QProcessEnvironment Driven(QProcessEnvironment environment, const char *mode)
{
    environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromUtf8(DRIVER_PATH));
    environment.insert(QStringLiteral("SCHOOLTESTS_DRIVE"), QString::fromLatin1(mode));
    return environment;
}

// Tries the real thing, because whether unshare works depends on privileges and kernel settings. A
// missing unshare also gives false, and the calling tests are then skipped.
bool MountNamespacesWork()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("true")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// The arguments that run a program in a mount namespace of its own, after a
// shell script has changed the mounts there; the driver is preloaded into the
// program alone, not into unshare, the shell or mount.
QStringList InMountNamespace(const QString &script, const QString &program, const char *mode)
{
    // After sh -ec and its command, the remaining arguments become $0, $1 and $2: the driver, the
    // mode and the program. Passing them this way spares quoting paths inside the script. Private
    // propagation keeps the mounts from reaching the rest of the system, -e stops at a failed
    // mount before the program starts, and exec makes the program's ending the one that Run sees.
    return {QStringLiteral("--mount"),
            QStringLiteral("--propagation"),
            QStringLiteral("private"),
            QStringLiteral("sh"),
            QStringLiteral("-ec"),
            script + QStringLiteral("; exec env LD_PRELOAD=\"$0\" SCHOOLTESTS_DRIVE=\"$1\" \"$2\""),
            QString::fromUtf8(DRIVER_PATH),
            QString::fromLatin1(mode),
            program};
}

} // namespace

class TestPrograms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qInfo("programs under test: %s and %s", qPrintable(ProgramPath(Algotest().name)),
              qPrintable(ProgramPath(Logictest().name)));
    }
    void cleanupTestCase() { m_weston.reset(); }

    void answersHelpAndVersionWithoutSession_data();
    void answersHelpAndVersionWithoutSession();
    void showsFirstWindowAndEndsWhenClosed_data();
    void showsFirstWindowAndEndsWhenClosed();
    void followsChainToResult_data();
    void followsChainToResult();
    void saysInOneLineThatItNeedsSession_data();
    void saysInOneLineThatItNeedsSession();
    void startsWithoutTahomaAndSaysOnce_data();
    void startsWithoutTahomaAndSaysOnce();
    void startsWithReadOnlyHome_data();
    void startsWithReadOnlyHome();
    void twoCopiesRunAtOnce_data();
    void twoCopiesRunAtOnce();
    void endsOnSigtermLeavingNothing_data();
    void endsOnSigtermLeavingNothing();
    void teacherWindowEndsWhenClosed_data();
    void teacherWindowEndsWhenClosed();

private:
    // A row for each program, or for each program on each platform given.
    void AddProgramRows(std::initializer_list<const char *> platforms = {});
    // Puts env on the platform of the row: offscreen, or the test's Weston.
    void EnterPlatform(const QString &platform, QProcessEnvironment &environment);

    // Empty until a row asks for Wayland; a failed start empties it again, so the next such row
    // makes a fresh attempt.
    std::unique_ptr<Weston> m_weston;
};

// The platform column exists only when platforms are given, so a test may fetch platform only if
// its data function passed some. Offscreen and wayland make four rows, from "algotest offscreen"
// to "logictest wayland"; no platforms make two.
void TestPrograms::AddProgramRows(std::initializer_list<const char *> platforms)
{
    QTest::addColumn<QString>("name");
    if (platforms.size() == 0) {
        QTest::newRow("algotest") << Algotest().name;
        QTest::newRow("logictest") << Logictest().name;
        return;
    }
    QTest::addColumn<QString>("platform");
    for (const char *platform : platforms) {
        QTest::addRow("algotest %s", platform) << Algotest().name << QString::fromLatin1(platform);
        QTest::addRow("logictest %s", platform) << Logictest().name << QString::fromLatin1(platform);
    }
}

void TestPrograms::EnterPlatform(const QString &platform, QProcessEnvironment &environment)
{
    if (platform == QLatin1String("wayland")) {
        if (!m_weston) {
            m_weston = std::make_unique<Weston>();
            if (!m_weston->Start()) {
                // The log has to be read before reset() destroys the object that holds it.
                const QString log = m_weston->Log();
                m_weston.reset();
                QFAIL(qPrintable(
                    QStringLiteral("headless weston did not start (scripts/setup.sh installs it):\n") + log));
            }
        }
        m_weston->Enter(environment);
    } else {
        // Any platform name other than wayland ends up here and runs offscreen.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
}

void TestPrograms::answersHelpAndVersionWithoutSession_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("firstLine");
    for (const ProgramCase *program : {&Algotest(), &Logictest()}) {
        const QString name = program->name;
        QTest::addRow("%s --help", qPrintable(name))
            << name << QStringList{"--help"}
            << QStringLiteral("Usage: %1 [--help | --version] [Qt options]").arg(name);
        QTest::addRow("%s --version", qPrintable(name))
            << name << QStringList{"--version"} << QStringLiteral("%1 %2").arg(name, PROGRAM_VERSION);
        // The option has to count wherever it stands, and the xcb platform named before it must
        // not be opened, since the sandbox offers no display.
        QTest::addRow("%s --version among others", qPrintable(name))
            << name << QStringList{"-platform", "xcb", "pupil", "--version", "-x"}
            << QStringLiteral("%1 %2").arg(name, PROGRAM_VERSION);
    }
}

// No display, no compositor and the X11 platform: had the program tried to
// open a window it would have failed.
void TestPrograms::answersHelpAndVersionWithoutSession()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QString, firstLine);
    Sandbox sandbox;
    Run run;
    run.Start(ProgramPath(name), arguments, sandbox.Environment());
    QVERIFY2(run.Finish(), qPrintable(QStringLiteral("did not end in 120 s; ") + run.Ending()));
    QVERIFY2(run.EndedWith(0), qPrintable(run.Ending()));
    // Only the first line is pinned down, so the rest of the help text can change without touching
    // this test.
    QCOMPARE(run.Output().section(QLatin1Char('\n'), 0, 0), firstLine);
    QCOMPARE(run.ErrorLines(), QStringList());
    QCOMPARE(sandbox.Leftovers(), QStringList());
}

void TestPrograms::showsFirstWindowAndEndsWhenClosed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QByteArray>("drive");
    const QString classic = QStringLiteral("windows");
    const QByteArray first = "first";
    for (const ProgramCase *program : {&Algotest(), &Logictest()}) {
        const QString name = program->name;
        QTest::addRow("%s offscreen", qPrintable(name))
            << name << QStringLiteral("offscreen") << QStringList() << classic << first;
        // Qt's own options on the command line, with nothing in the
        // environment naming a platform.
        QTest::addRow("%s -platform offscreen", qPrintable(name))
            << name << QString() << QStringList{"-platform", "offscreen"} << classic << first;
        QTest::addRow("%s --platform offscreen -style=fusion", qPrintable(name))
            << name << QString() << QStringList{"--platform", "offscreen", "-style=fusion"}
            << QStringLiteral("fusion") << first;
        // Arguments that mean nothing to the program or to Qt change nothing.
        QTest::addRow("%s other arguments", qPrintable(name))
            << name << QStringLiteral("offscreen") << QStringList{"pupil", "-x", "--geometry=oops", "--"}
            << classic << first;
        QTest::addRow("%s wayland", qPrintable(name))
            << name << QStringLiteral("wayland") << QStringList() << classic << first;
        // Qt's thread that reads the Wayland connection runs late, as on a
        // busy machine, just as the window closes: Qt's closing of the
        // connection then waited for ever unless the program had let that
        // thread read first.
        QTest::addRow("%s wayland, reading thread late", qPrintable(name))
            << name << QStringLiteral("wayland") << QStringList() << classic
            << QByteArray("first-held-reader");
    }
}

void TestPrograms::showsFirstWindowAndEndsWhenClosed()
{
    QFETCH(QString, name);
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);
    QFETCH(QString, style);
    QFETCH(QByteArray, drive);
    const ProgramCase &program = Case(name);
    Sandbox sandbox;
    QProcessEnvironment environment = Driven(sandbox.Environment(), drive.constData());
    if (!platform.isEmpty())
        EnterPlatform(platform, environment);
    Run run;
    run.Start(ProgramPath(name), arguments, environment);
    QVERIFY2(run.Finish(), qPrintable(QStringLiteral("did not end in 120 s; ") + run.Ending()));
    QVERIFY2(run.EndedWith(0), qPrintable(run.Ending()));
    const QList<WindowReport> windows = run.WindowLines();
    QCOMPARE(windows.size(), 1);
    const WindowReport &first = windows.front();
    QCOMPARE(first.title, program.chain.front());
    QVERIFY(!first.size.isEmpty());
    QCOMPARE(first.platform, platform.isEmpty() ? QStringLiteral("offscreen") : platform);
    // What the taskbar and the compositor match with the menu entry.
    QCOMPARE(first.appId, QStringLiteral(PROGRAM_ID_PREFIX ".") + name);
    QCOMPARE(first.className, name);
    QCOMPARE(first.icon, QStringLiteral("16,32,48,64,128"));
    QCOMPARE(first.face, QStringLiteral("Tahoma"));
    QCOMPARE(first.style, style);
    QCOMPARE(run.DriverLines().filter(QStringLiteral("FAIL")), QStringList());
    QCOMPARE(sandbox.Leftovers(), QStringList());
}

void TestPrograms::followsChainToResult_data()
{
    AddProgramRows({"offscreen", "wayland"});
}

// Button1 of each window in turn, nothing answered: every window of the
// chain comes up once, in order, and the result window counts no answer right
// and lists one line per question.
void TestPrograms::followsChainToResult()
{
    QFETCH(QString, name);
    QFETCH(QString, platform);
    const ProgramCase &program = Case(name);
    Sandbox sandbox;
    QProcessEnvironment environment = Driven(sandbox.Environment(), "chain");
    EnterPlatform(platform, environment);
    Run run;
    run.Start(ProgramPath(name), {}, environment);
    QVERIFY2(run.Finish(), qPrintable(QStringLiteral("did not end in 120 s; ") + run.Ending()));
    QVERIFY2(run.EndedWith(0), qPrintable(run.Ending()));
    QStringList titles;
    for (const WindowReport &window : run.WindowLines()) {
        titles << window.title;
        QCOMPARE(window.platform, platform);
    }
    // Comparing whole lists catches a window that is missing, repeated or out of order, and the
    // title of the result window is part of the chain.
    QCOMPARE(titles, program.chain);
    const QStringList result =
        run.DriverLines().filter(QRegularExpression(QStringLiteral("^driver: result ")));
    QCOMPARE(result.size(), 1);
    QVERIFY2(
        result.front().startsWith(QStringLiteral("driver: result \"0\" lines %1:").arg(program.resultLines)),
        qPrintable(result.front()));
    QCOMPARE(sandbox.Leftovers(), QStringList());
}

// Three ways to have no session: DISPLAY not set, DISPLAY naming a server that is not running, and
// the Wayland platform asked for with no compositor. All must end in the same message.
void TestPrograms::saysInOneLineThatItNeedsSession_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("display");
    for (const ProgramCase *program : {&Algotest(), &Logictest()}) {
        const QString name = program->name;
        QTest::addRow("%s no display", qPrintable(name)) << name << QStringList() << QString();
        QTest::addRow("%s display gone", qPrintable(name))
            << name << QStringList() << QStringLiteral(":4093");
        QTest::addRow("%s no compositor", qPrintable(name))
            << name << QStringList{"-platform", "wayland"} << QString();
    }
}

void TestPrograms::saysInOneLineThatItNeedsSession()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QString, display);
    // X servers listen on a socket named after the display number, so :4093 is looked up as
    // /tmp/.X11-unix/X4093.
    if (!display.isEmpty() && QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + display.mid(1)))
        QSKIP("an X server runs on the display this row takes for one that is gone");
    Sandbox sandbox;
    QProcessEnvironment environment = sandbox.Environment();
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    Run run;
    run.Start(ProgramPath(name), arguments, environment);
    QVERIFY2(run.Finish(), qPrintable(QStringLiteral("did not end in 120 s; ") + run.Ending()));
    QVERIFY2(run.EndedWith(1), qPrintable(run.Ending()));
    // The whole of standard error is compared, so an extra line from Qt about its platform plugin
    // would fail the row as well.
    QCOMPARE(run.ErrorLines(),
             QStringList{name +
                         QStringLiteral(": cannot open a window: it needs a graphical session (X11 or "
                                        "Wayland); without one, start it as: xvfb-run ") +
                         name});
    QCOMPARE(run.Output(), QString());
    QCOMPARE(sandbox.Leftovers(), QStringList());
}

void TestPrograms::startsWithoutTahomaAndSaysOnce_data()
{
    AddProgramRows();
}

// The face's directory hidden under an empty file system, in a mount
// namespace of the program's own.
void TestPrograms::startsWithoutTahomaAndSaysOnce()
{
    QFETCH(QString, name);
    if (!MountNamespacesWork())
        QSKIP("no mount namespaces here (needs root or user namespaces)");
    Sandbox sandbox;
    // Driven is not used here, since a preload in this environment would also load the driver into
    // unshare, the shell and mount.
    QProcessEnvironment environment = sandbox.Environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Run run;
    run.Start(
        QStringLiteral("unshare"),
        InMountNamespace(QStringLiteral("mount -t tmpfs -o size=64k,ro schooltests /usr/share/wine/fonts"),
                         ProgramPath(name), "first"),
        environment);
    QVERIFY2(run.Finish(), qPrintable(QStringLiteral("did not end in 120 s; ") + run.Ending()));
    QVERIFY2(run.EndedWith(0), qPrintable(run.Ending()));
    const QList<WindowReport> windows = run.WindowLines();
    QCOMPARE(windows.size(), 1);
    QVERIFY2(windows.front().face != QLatin1String("Tahoma"), qPrintable(windows.front().face));
    // Filtering by the font's path finds the program's own message among other possible output; a
    // size of one proves that it is said once and not for each window or widget.
    const QStringList said = run.OwnLines().filter(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    QCOMPARE(said.size(), 1);
    QVERIFY2(said.front().startsWith(name + QStringLiteral(": the Tahoma face is missing")),
             qPrintable(said.front()));
    // The message must name, in quotes, the very face that the driver found in use, so the user is
    // told the real substitute.
    QVERIFY2(said.front().contains(QLatin1Char('"') + windows.front().face + QLatin1Char('"')),
             qPrintable(said.front()));
    QCOMPARE(sandbox.Leftovers(), QStringList());
}

void TestPrograms::startsWithReadOnlyHome_data()
{
    AddProgramRows();
}

void TestPrograms::startsWithReadOnlyHome()
{
    QFETCH(QString, name);
    if (!MountNamespacesWork())
        QSKIP("no mount namespaces here (needs root or user namespaces)");
    Sandbox sandbox;
    QProcessEnvironment environment = sandbox.Environment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Run run;
    // Home is first bound onto itself because only a mount point can be remounted read-only. The
    // touch then proves that writing fails: if it succeeds the script exits with 5, and the check
    // for exit code 0 fails instead of passing on a writable home.
    run.Start(QStringLiteral("unshare"),
              InMountNamespace(QStringLiteral("mount --bind \"$HOME\" \"$HOME\"; "
                                              "mount -o remount,bind,ro \"$HOME\" \"$HOME\"; "
                                              "if touch \"$HOME/probe\" 2>/dev/null; then exit 5; fi"),
                               ProgramPath(name), "first"),
              environment);
    QVERIFY2(run.Finish(), qPrintable(QStringLiteral("did not end in 120 s; ") + run.Ending()));
    QVERIFY2(run.EndedWith(0), qPrintable(run.Ending()));
    QCOMPARE(run.WindowLines().size(), 1);
    QCOMPARE(sandbox.Leftovers(), QStringList());
}

void TestPrograms::twoCopiesRunAtOnce_data()
{
    AddProgramRows();
}

// Both windows are up at the same time before either is closed.
void TestPrograms::twoCopiesRunAtOnce()
{
    QFETCH(QString, name);
    Sandbox sandbox;
    // In hold mode the window stays up until a line saying close arrives on standard input. Both
    // copies get the same home, temporary and runtime directories, so a clash over a shared file
    // would show.
    QProcessEnvironment environment = Driven(sandbox.Environment(), "hold");
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Run first;
    Run second;
    first.Start(ProgramPath(name), {}, environment);
    second.Start(ProgramPath(name), {}, environment);
    // Both waits come before the first close; closing one copy earlier would let the test pass
    // without the two ever running together.
    QVERIFY2(first.WaitForWindow(), qPrintable(first.Ending()));
    QVERIFY2(second.WaitForWindow(), qPrintable(second.Ending()));
    first.Write("close\n");
    second.Write("close\n");
    QVERIFY(first.Finish());
    QVERIFY(second.Finish());
    QVERIFY2(first.EndedWith(0), qPrintable(first.Ending()));
    QVERIFY2(second.EndedWith(0), qPrintable(second.Ending()));
    QCOMPARE(sandbox.Leftovers(), QStringList());
}

void TestPrograms::teacherWindowEndsWhenClosed_data()
{
    QTest::addColumn<QByteArray>("drive");
    QTest::newRow("wayland") << QByteArray("first");
    QTest::newRow("wayland, reading thread late") << QByteArray("first-held-reader");
}

// The teacher's window closes its Wayland connection as the pupils' programs
// do, with Qt's reading thread on time and late.
void TestPrograms::teacherWindowEndsWhenClosed()
{
    QFETCH(QByteArray, drive);
    Sandbox sandbox;
    QProcessEnvironment environment = Driven(sandbox.Environment(), drive.constData());
    EnterPlatform(QStringLiteral("wayland"), environment);
    Run run;
    // An empty journal folder, so that no folder is asked for.
    run.Start(ProgramPath(QStringLiteral("schooltests-results")), {sandbox.Path("tmp")}, environment);
    QVERIFY2(run.Finish(), qPrintable(QStringLiteral("did not end in 120 s; ") + run.Ending()));
    QVERIFY2(run.EndedWith(0), qPrintable(run.Ending()));
    const QList<WindowReport> windows = run.WindowLines();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(windows.front().platform, QStringLiteral("wayland"));
    QCOMPARE(run.DriverLines().filter(QStringLiteral("FAIL")), QStringList());
}

void TestPrograms::endsOnSigtermLeavingNothing_data()
{
    AddProgramRows({"offscreen", "wayland"});
}

// The default ending for SIGTERM: no handler of the program's that could
// crash on the way out, and no core dump (SIGTERM's action dumps none).
void TestPrograms::endsOnSigtermLeavingNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, platform);
    Sandbox sandbox;
    QProcessEnvironment environment = Driven(sandbox.Environment(), "hold");
    EnterPlatform(platform, environment);
    Run run;
    run.Start(ProgramPath(name), {}, environment);
    // The signal is sent only after the window is up, so it meets a fully started program and not
    // one still loading.
    QVERIFY2(run.WaitForWindow(), qPrintable(run.Ending()));
    run.Terminate();
    QVERIFY2(run.Finish(), qPrintable(QStringLiteral("did not end in 120 s; ") + run.Ending()));
    QVERIFY2(run.KilledBy(SIGTERM), qPrintable(run.Ending()));
    QCOMPARE(sandbox.Leftovers(), QStringList());
}

// The test process needs only a QCoreApplication, so it runs without a display itself; the windows
// belong to the child processes.
QTEST_GUILESS_MAIN(TestPrograms)
#include "tst_programs.moc"
