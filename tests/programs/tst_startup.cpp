// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The start-up steps that come before Qt: reading the command line, and the
// guard that holds Qt's messages back while the application object is made.
// The programs' own runs are in tst_programs.

#include "commandline.h"
#include "startup.h"

#include <QTest>

#include <optional>

namespace {

// The command line as main() gets it, the program's name first.
commandline::CommandLine Parse(const QStringList &arguments)
{
    return commandline::Parse(QStringList{QStringLiteral("program")} + arguments);
}

// File-level because a Qt message handler is a plain function pointer and can carry no state of
// its own.
QStringList captured;

void Capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    captured << message;
}

} // namespace

// Qt Test runs each private slot and pairs it with the slot of the same name plus "_data": that
// one fills a table, and the test then runs once per row. Column names must match the QFETCH
// names, and their types too.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void readsRequest_data();
    void readsRequest();
    void findsStyleOption_data();
    void findsStyleOption();
    void findsGeometries_data();
    void findsGeometries();
    void readsJournalOption_data();
    void readsJournalOption();
    void guardHoldsMessagesUntilReleased();
};

void TestStartup::readsRequest_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    // The enum goes into the table as int, so a failed comparison prints plain numbers.
    const int run = int(commandline::Request::Run);
    const int help = int(commandline::Request::Help);
    const int version = int(commandline::Request::Version);
    QTest::newRow("nothing") << QStringList() << run;
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("--version") << QStringList{"--version"} << version;
    // The value "offscreen" stands between Qt's option and the request and must not end the
    // search.
    QTest::newRow("--help after Qt's options") << QStringList{"-platform", "offscreen", "--help"} << help;
    QTest::newRow("first of the two wins") << QStringList{"--version", "--help"} << version;
    // Qt's single-dash -help belongs to Qt's own tools; near misses are
    // ignored like any other argument.
    QTest::newRow("-help") << QStringList{"-help"} << run;
    QTest::newRow("--helpme") << QStringList{"--helpme"} << run;
    QTest::newRow("--version=1") << QStringList{"--version=1"} << run;
    // "--help=yes" comes first but is no request, so the exact "--version" after it decides.
    QTest::newRow("--help=yes, then --version") << QStringList{"--help=yes", "--version"} << version;
    // Unknown options, with or without a value, are no errors that stop
    // the reading.
    QTest::newRow("after unknown options")
        << QStringList{"-x", "--unknown=1", "pupil", "-platform", "xcb", "--help"} << help;
    QTest::newRow("after Qt's -style") << QStringList{"-style", "fusion", "--version"} << version;
}

void TestStartup::readsRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QCOMPARE(int(Parse(arguments).request), request);
}

void TestStartup::findsStyleOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("style");
    QTest::newRow("none") << QStringList{"-platform", "xcb"} << QString();
    QTest::newRow("-style name") << QStringList{"-style", "fusion"} << QStringLiteral("fusion");
    QTest::newRow("--style name") << QStringList{"--style", "fusion"} << QStringLiteral("fusion");
    QTest::newRow("-style=name") << QStringList{"-style=fusion"} << QStringLiteral("fusion");
    QTest::newRow("--style=name") << QStringList{"--style=fusion"} << QStringLiteral("fusion");
    QTest::newRow("the last one wins")
        << QStringList{"-style", "fusion", "-style=windows"} << QStringLiteral("windows");
    // Nothing follows the option, so there is no value to take and the style stays empty.
    QTest::newRow("-style without a name") << QStringList{"-style"} << QString();
    // Guards against matching by prefix: "a.qss" must not be taken for a style name.
    QTest::newRow("-stylesheet is another option") << QStringList{"-stylesheet", "a.qss"} << QString();
}

void TestStartup::findsStyleOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, style);
    // A null QString equals an empty one, so the rows expecting QString() accept either.
    QCOMPARE(Parse(arguments).qt.style, style);
}

void TestStartup::findsGeometries_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("geometries");
    QTest::newRow("none") << QStringList{"-platform", "xcb"} << QStringList();
    QTest::newRow("-geometry size") << QStringList{"-geometry", "640x480"} << QStringList{"geometry=640x480"};
    // The value is passed on as written, even when it is no valid size.
    QTest::newRow("--geometry=size") << QStringList{"--geometry=oops"} << QStringList{"geometry=oops"};
    // The two options are kept apart: 3x3 replaces 2x2 under "geometry", while 1x1 stays under
    // "qwindowgeometry". The expected order is not that of the command line, where
    // -qwindowgeometry comes first.
    QTest::newRow("both, the last of each")
        << QStringList{"-qwindowgeometry=1x1", "-geometry", "2x2", "-geometry=3x3"}
        << QStringList{"geometry=3x3", "qwindowgeometry=1x1"};
}

void TestStartup::findsGeometries()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, geometries);
    QStringList found;
    // The loop reads a data member of the temporary result, which keeps the whole result alive
    // until the loop ends.
    for (const auto &[option, geometry] : Parse(arguments).qt.geometries)
        found << QString::fromStdString(option + '=' + geometry);
    QCOMPARE(found, geometries);
}

void TestStartup::readsJournalOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("given");
    QTest::newRow("none") << QStringList{"-platform", "offscreen"} << QString() << false;
    QTest::newRow("folder") << QStringList{"--journal=/srv/j"} << QStringLiteral("/srv/j") << true;
    // The parser hands "off" over as ordinary text, just like a folder.
    QTest::newRow("off") << QStringList{"--journal=off"} << QStringLiteral("off") << true;
    QTest::newRow("last wins") << QStringList{"--journal=/a", "--journal=/b"} << QStringLiteral("/b") << true;
    // Unlike -style, this option needs both dashes and a value joined by "=".
    QTest::newRow("a look-alike is not it") << QStringList{"-journal=/a", "--journal"} << QString() << false;
    QTest::newRow("beside a request and Qt's options")
        << QStringList{"-style", "fusion", "--journal=/srv/j", "--help"} << QStringLiteral("/srv/j") << true;
}

void TestStartup::readsJournalOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, value);
    QFETCH(bool, given);
    const std::optional<QString> journal = Parse(arguments).journal;
    QCOMPARE(journal.has_value(), given);
    // Reading an empty optional is undefined, so the value is compared only where one is expected.
    if (given)
        QCOMPARE(*journal, value);
}

// A start that works loses none of Qt's messages: they come out, in order,
// once the guard is released, and later ones go straight through.
void TestStartup::guardHoldsMessagesUntilReleased()
{
    captured.clear();
    // Capture has to be in place before the guard is made, since the held messages are expected to
    // reach it on release.
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    {
        startup::PlatformGuard guard("program");
        qWarning("first");
        qInfo("second");
        // Both messages, of different severity, must still be held here.
        QCOMPARE(captured, QStringList());
        guard.Release();
        // The extra parentheses keep the macro from splitting the braced list at its comma.
        QCOMPARE(captured, (QStringList{"first", "second"}));
        qWarning("third");
    }
    // The inner block has ended, so the guard is already destroyed when the earlier handler
    // returns.
    qInstallMessageHandler(previous);
    // Checked after the guard's end, so its destruction must neither repeat nor drop a message.
    QCOMPARE(captured, (QStringList{"first", "second", "third"}));
}

// Runs the tests with a QCoreApplication, so no display is needed; the -platform values in the
// rows are only text for the parser.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
