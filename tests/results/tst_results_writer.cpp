// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal_fixtures.h"
#include "reader.h"
#include "writer.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using results::Handover;
using results::JournalWriter;

namespace {

QByteArray Line(int press, const QString &program = QStringLiteral("logictest"))
{
    results::Record record = SampleRecord(QStringLiteral("0b6e1a52-5a4e-4c1e-9a51-2f7d6c0d9e11"), press);
    record.program = program;
    return results::ToJsonLine(record);
}

// The presses in the journal folder, in the order of the attempt's file.
QList<int> Delivered(const QString &folder)
{
    QList<int> presses;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        results::JournalReader reader([&](results::Record &&record) { presses << record.press; },
                                      [&](const results::ReadProblem &) { presses << -1; });
        reader.ReadFile(files.next());
    }
    return presses;
}

} // namespace

// The program's side of the journal: records queued by a press and handed to
// the helper from a thread of their own, in order, all of them before the
// program ends; a helper that refuses or is missing said in a line.
class TstResultsWriter final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void handsOverInOrderBeforeItEnds();
    void refusals_data();
    void refusals();
    void aStuckHelperHoldsNoPress();
    void commandForEachInstall_data();
    void commandForEachInstall();

private:
    Handover ForTest() const
    {
        Handover handover;
        handover.helpers = {QStringLiteral(JOURNAL_HELPER)};
        handover.journal = m_root->filePath(QStringLiteral("journal"));
        handover.spool = m_root->filePath(QStringLiteral("spool"));
        return handover;
    }
    std::unique_ptr<QTemporaryDir> m_root;
};

void TstResultsWriter::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_root->path()).mkdir(QStringLiteral("journal")));
}

void TstResultsWriter::handsOverInOrderBeforeItEnds()
{
    {
        JournalWriter writer(ForTest());
        for (int press = 1; press <= 5; ++press)
            writer.Hand(Line(press));
        // Ends at once, as a program closed right after its last press.
    }
    // The helpers deliver on their own, after the program is gone.
    QTRY_COMPARE(Delivered(m_root->filePath(QStringLiteral("journal"))), (QList<int>{1, 2, 3, 4, 5}));
}

void TstResultsWriter::refusals_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("another program's record")
        << QString() << Line(1, QStringLiteral("mygrades"))
        << QStringLiteral("refused: not a record of algotest or logictest");
    QTest::newRow("no helper") << QStringLiteral("/nonexistent/schooltests-journal") << Line(1)
                               << QStringLiteral("refused: cannot start /nonexistent/schooltests-journal");
    QTest::newRow("a helper that says nothing") << QStringLiteral("/bin/true") << Line(1)
                                                << QStringLiteral("refused: the helper ended without a word");
    // More than a pipe holds: the write meets a helper gone, and the
    // program lives on.
    QTest::newRow("a helper that reads nothing")
        << QStringLiteral("/bin/true") << QByteArray(1024 * 1024, 'x')
        << QStringLiteral("refused: the helper ended without a word");
}

void TstResultsWriter::refusals()
{
    QFETCH(QString, helper);
    QFETCH(QByteArray, line);
    QFETCH(QString, reason);
    Handover handover = ForTest();
    if (!helper.isEmpty())
        handover.helpers = {helper};
    JournalWriter writer(handover);
    writer.Hand(line);
    writer.WaitHandedOver();
    QCOMPARE(writer.Refused(), 1);
    QCOMPARE(writer.Spooled(), 0);
    QVERIFY2(writer.LastFailure().startsWith(reason), qPrintable(writer.LastFailure()));
}

// A helper that does not answer (here: until the test lets it) holds up no
// press: Hand returns, later presses queue behind it, and all go through
// once it answers.
void TstResultsWriter::aStuckHelperHoldsNoPress()
{
    const QString gate = m_root->filePath(QStringLiteral("gate"));
    QCOMPARE(::mkfifo(QFile::encodeName(gate).constData(), 0600), 0);
    const QString script = m_root->filePath(QStringLiteral("stuck-helper"));
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\ncat >/dev/null\nread go < '" + QFile::encodeName(gate) + "'\necho spooled\n");
    file.close();
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    Handover handover = ForTest();
    handover.helpers = {script};
    JournalWriter writer(handover);
    for (int press = 1; press <= 3; ++press)
        writer.Hand(Line(press));
    QCOMPARE(writer.Spooled(), 0);
    for (int press = 1; press <= 3; ++press) {
        // Opening the gate waits for the helper to reach it.
        const int fd = ::open(QFile::encodeName(gate).constData(), O_WRONLY);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "go\n", 3), 3);
        ::close(fd);
        QTRY_COMPARE(writer.Spooled(), press);
    }
    writer.WaitHandedOver();
    QCOMPARE(writer.Refused(), 0);
}

// Told the folders unless the helper has its group and the folder came from
// the machine's settings, which it reads itself.
void TstResultsWriter::commandForEachInstall_data()
{
    QTest::addColumn<bool>("fromSystemSettings");
    QTest::addColumn<bool>("stay");
    QTest::addColumn<QStringList>("arguments");
    const QStringList folders{QStringLiteral("--journal=/srv/j"), QStringLiteral("--spool=/home/p/s")};
    QTest::newRow("settings file, helper without its group") << true << false << folders;
    QTest::newRow("--journal=") << false << false << folders;
    QTest::newRow("tests wait for delivery")
        << false << true << folders + QStringList{QStringLiteral("--stay")};
}

void TstResultsWriter::commandForEachInstall()
{
    QFETCH(bool, fromSystemSettings);
    QFETCH(bool, stay);
    QFETCH(QStringList, arguments);
    Handover handover;
    handover.helpers = {QStringLiteral("/nonexistent/helper"), QStringLiteral(JOURNAL_HELPER)};
    handover.journal = QStringLiteral("/srv/j");
    handover.spool = QStringLiteral("/home/p/s");
    handover.fromSystemSettings = fromSystemSettings;
    handover.waitForDelivery = stay;
    QCOMPARE(JournalWriter::Command(handover),
             QStringList({QStringLiteral(JOURNAL_HELPER), QStringLiteral("press")}) + arguments);
}

QTEST_GUILESS_MAIN(TstResultsWriter)
#include "tst_results_writer.moc"
