// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// A layout row names its button's click handler in a form the compiler
// checks: the probe (handler_probe.cpp) built in this build tree with the
// window's own method and with a misspelt one. Only the first builds, and the
// compiler names the misspelt method.

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class TestHandlerNames final : public QObject {
    Q_OBJECT
private slots:
    void probe_data();
    void probe();
};

void TestHandlerNames::probe_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("builds");
    QTest::newRow("the window's own method") << QStringLiteral("handler_probe_right") << true;
    QTest::newRow("a misspelt method") << QStringLiteral("handler_probe_misspelt") << false;
}

void TestHandlerNames::probe()
{
    QFETCH(QString, target);
    QFETCH(bool, builds);
    QProcess build;
    build.setProcessChannelMode(QProcess::MergedChannels);
    // The compiler's messages in plain ASCII, whatever the locale.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    build.setProcessEnvironment(environment);
    build.start(QStringLiteral(CMAKE_COMMAND),
                {QStringLiteral("--build"), QStringLiteral(BUILD_DIR), QStringLiteral("--target"), target});
    QVERIFY(build.waitForFinished(240000));
    const QString said = QString::fromLocal8Bit(build.readAll());
    QCOMPARE(build.exitStatus(), QProcess::NormalExit);
    QVERIFY2((build.exitCode() == 0) == builds, qPrintable(said));
    if (builds)
        return;
    // GCC and Clang say it in their own words; either names the method and
    // the window's class.
    static const QRegularExpression missing(QStringLiteral(
        "'Button1Clik' is not a member of 'TOtherForm'|no member named 'Button1Clik' in 'TOtherForm'"));
    QVERIFY2(said.contains(missing), qPrintable(said));
    qInfo().noquote() << said.split(u'\n').filter(QStringLiteral("error")).join(u'\n');
}

QTEST_GUILESS_MAIN(TestHandlerNames)
#include "tst_handler_names.moc"
