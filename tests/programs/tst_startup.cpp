// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The start-up steps that come before Qt: reading the command line, and the
// guard that holds Qt's messages back while the application object is made.
// The programs' own runs are in tst_programs.

#include "startup.h"

#include <QTest>

#include <vector>

namespace {

// argv as main() gets it, from a list.
class Arguments final {
public:
    explicit Arguments(const QStringList &arguments)
    {
        m_bytes << QByteArrayLiteral("program");
        for (const QString &argument : arguments)
            m_bytes << argument.toUtf8();
        for (QByteArray &bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(m_pointers.size()) - 1; }
    char **argv() { return m_pointers.data(); }

private:
    QList<QByteArray> m_bytes;
    std::vector<char *> m_pointers;
};

QStringList captured;

void Capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    captured << message;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void readsRequest_data();
    void readsRequest();
    void findsStyleOption_data();
    void findsStyleOption();
    void guardHoldsMessagesUntilReleased();
};

void TestStartup::readsRequest_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("request");
    const int run = int(startup::Request::Run);
    const int help = int(startup::Request::Help);
    const int version = int(startup::Request::Version);
    QTest::newRow("nothing") << QStringList() << run;
    QTest::newRow("--help") << QStringList{"--help"} << help;
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("--help after Qt's options") << QStringList{"-platform", "offscreen", "--help"} << help;
    QTest::newRow("first of the two wins") << QStringList{"--version", "--help"} << version;
    // Qt's single-dash -help belongs to Qt's own tools; near misses are
    // ignored like any other argument.
    QTest::newRow("-help") << QStringList{"-help"} << run;
    QTest::newRow("--helpme") << QStringList{"--helpme"} << run;
    QTest::newRow("--version=1") << QStringList{"--version=1"} << run;
}

void TestStartup::readsRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    Arguments argv(arguments);
    QCOMPARE(int(startup::ReadRequest(argv.argc(), argv.argv())), request);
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
    QTest::newRow("-style without a name") << QStringList{"-style"} << QString();
    QTest::newRow("-stylesheet is another option") << QStringList{"-stylesheet", "a.qss"} << QString();
}

void TestStartup::findsStyleOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, style);
    Arguments argv(arguments);
    QCOMPARE(startup::StyleOption(argv.argc(), argv.argv()), style);
}

// A start that works loses none of Qt's messages: they come out, in order,
// once the guard is released, and later ones go straight through.
void TestStartup::guardHoldsMessagesUntilReleased()
{
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    {
        startup::PlatformGuard guard("program");
        qWarning("first");
        qInfo("second");
        QCOMPARE(captured, QStringList());
        guard.Release();
        QCOMPARE(captured, (QStringList{"first", "second"}));
        qWarning("third");
    }
    qInstallMessageHandler(previous);
    QCOMPARE(captured, (QStringList{"first", "second", "third"}));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
