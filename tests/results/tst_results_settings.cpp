// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using results::GradeScale;
using results::Settings;

// The school's settings file: every key, the defaults, and every mistake an
// administrator can make, each named with its line.
class TstResultsSettings final : public QObject {
    Q_OBJECT

private slots:
    // Tables and tests are paired by name: parses_data feeds parses, and so on. The slots without
    // a table run once.
    void parses_data();
    void parses();
    void refuses_data();
    void refuses();
    void grades_data();
    void grades();
    void foundInTheConfigurationDirectories();
    void unreadableFile();
    void sampleFileKeepsTheJournalOff();
    void readmeExampleReads();
};

void TstResultsSettings::parses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Settings>("expected");
    // A file with nothing in it is no mistake: every setting keeps its default.
    QTest::newRow("empty") << QByteArray() << Settings{};
    // Spaces around the key and the value are dropped, lines starting with # or ; are skipped, and
    // the folder's name is read as UTF-8.
    QTest::newRow("folder, name, comments, section")
        << QByteArray("# journal of the informatics room\n[schooltests]\n  journal = /srv/журнал  \n"
                      "; ask who sits there\nask_name=yes\n")
        << Settings{QStringLiteral("/srv/журнал"), true, {}};
    // The word off leaves the journal empty, as if the key were not there, and does not name a
    // folder called off.
    QTest::newRow("off") << QByteArray("journal=off\nask_name=false\n") << Settings{};
    // The percent sign may be left out: 90% and 70 are both shares of a hundred.
    QTest::newRow("scale") << QByteArray("grade5 = 90%\ngrade4=70\ngrade3=50\n")
                           << Settings{{}, false, GradeScale{{90, 70, 50}}};
    // The carriage return has to go before the value is used, or the folder would be "/j\r" and
    // the 1 would not be understood.
    QTest::newRow("CRLF line ends") << QByteArray("journal=/j\r\nask_name=1\r\n")
                                    << Settings{QStringLiteral("/j"), true, {}};
    // A # after a space or a tab starts a comment. Only grade5 is set here, so the other two keep
    // their defaults, 65 and 45.
    QTest::newRow("comments after values")
        << QByteArray("journal = /srv/j   # or off\nask_name = true\t# ask\ngrade5 = 90 # a 5\n")
        << Settings{QStringLiteral("/srv/j"), true, GradeScale{{90, 65, 45}}};
    // With no space before it, the # belongs to the value.
    QTest::newRow("a # inside a folder's name")
        << QByteArray("journal = /srv/room#2\n") << Settings{QStringLiteral("/srv/room#2"), false, {}};
}

void TstResultsSettings::parses()
{
    QFETCH(QByteArray, text);
    QFETCH(Settings, expected);
    QString why;
    const std::optional<Settings> settings = results::ParseSettings(text, QStringLiteral("test.conf"), &why);
    QVERIFY2(settings, qPrintable(why));
    // Fields are compared one by one, so a failure names the setting that was misread.
    QCOMPARE(settings->journal, expected.journal);
    QCOMPARE(settings->askName, expected.askName);
    QCOMPARE(settings->grades.lowest, expected.grades.lowest);
}

void TstResultsSettings::refuses_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("misspelt key") << QByteArray("\njurnal=/srv\n") << "test.conf:2: unknown key \"jurnal\"";
    QTest::newRow("no equals sign") << QByteArray("journal /srv\n") << "test.conf:1: expected key = value";
    QTest::newRow("empty journal") << QByteArray("journal=\n")
                                   << "test.conf:1: journal needs a folder or off";
    // The comment is taken off first, and what remains is empty, so this is the same mistake as
    // the row above.
    QTest::newRow("only a comment for a journal")
        << QByteArray("journal = # later\n") << "test.conf:1: journal needs a folder or off";
    QTest::newRow("ask_name maybe") << QByteArray("ask_name=maybe\n") << "test.conf:1: ask_name must be";
    QTest::newRow("grade over 100") << QByteArray("grade5=120\n") << "test.conf:1: grade5 must be a share";
    QTest::newRow("grade not a number")
        << QByteArray("grade3=half\n") << "test.conf:1: grade3 must be a share";
    // The file sets only grade4, but the order is checked with the defaults filled in: grade5
    // stays at 85, and 85 >= 90 does not hold.
    QTest::newRow("grades out of order")
        << QByteArray("grade4=90\n") << "grade5 >= grade4 >= grade3 does not hold";
    QTest::newRow("unknown section") << QByteArray("[journal]\n") << "test.conf:1: unknown section";
    QTest::newRow("open section") << QByteArray("[schooltests\n") << "test.conf:1: a section header lacks";
}

void TstResultsSettings::refuses()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    QString why;
    QVERIFY(!results::ParseSettings(text, QStringLiteral("test.conf"), &why));
    // Every message starts with the file's name, so the administrator knows where to look. It also
    // has to fit on one line, which the next check makes sure of.
    QVERIFY2(why.startsWith(QStringLiteral("test.conf:")) && why.contains(reason), qPrintable(why));
    QVERIFY(!why.contains(QLatin1Char('\n')));
}

void TstResultsSettings::grades_data()
{
    QTest::addColumn<GradeScale>("scale");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("grade");
    const GradeScale standard;
    QTest::newRow("23 of 23") << standard << 23 << 23 << 5;
    // 85 % of 14 is 11.9: twelve right is the least for a 5.
    QTest::newRow("12 of 14") << standard << 12 << 14 << 5;
    // 11 of 14 is about 78.6 %: short of 85, but above 65.
    QTest::newRow("11 of 14") << standard << 11 << 14 << 4;
    // 65 % of 20 is exactly 13.
    QTest::newRow("13 of 20, on the edge") << standard << 13 << 20 << 4;
    // 9 of 20 is exactly 45 %, the lowest share for a 3, so the edge counts as reached. One fewer
    // is 40 % and gives a 2.
    QTest::newRow("9 of 20") << standard << 9 << 20 << 3;
    QTest::newRow("8 of 20") << standard << 8 << 20 << 2;
    QTest::newRow("0 of 14") << standard << 0 << 14 << 2;
    // With no questions there is no share to work out. Comparing 0 * 100 with 85 * 0 would hold
    // and give a 5, so this case has to end in a 2.
    QTest::newRow("no questions") << standard << 0 << 0 << 2;
    // 22 of 23 is about 95.7 %. That must not be rounded up to the 100 needed for a 5, and it is
    // over 90, so the grade is 4.
    QTest::newRow("strict school") << GradeScale{{100, 90, 80}} << 22 << 23 << 4;
}

void TstResultsSettings::grades()
{
    QFETCH(GradeScale, scale);
    QFETCH(int, right);
    QFETCH(int, total);
    QFETCH(int, grade);
    QCOMPARE(scale.Grade(right, total), grade);
}

void TstResultsSettings::foundInTheConfigurationDirectories()
{
    QTemporaryDir first;
    QTemporaryDir second;
    QVERIFY(QDir(second.path()).mkpath(QStringLiteral("schooltests")));
    const QString file = second.filePath(QStringLiteral("schooltests/schooltests.conf"));
    // Creates an empty file, which is enough for the search. The temporary QFile closes it at the
    // end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    // Directories are separated by colons and tried in order. The first has no settings file, so
    // the search has to go on to the second.
    qputenv("XDG_CONFIG_DIRS", (first.path() + QLatin1Char(':') + second.path()).toLocal8Bit());
    QCOMPARE(results::FindSettingsFile(), file);
    // With only the empty directory left, the search gives an empty path.
    qputenv("XDG_CONFIG_DIRS", first.path().toLocal8Bit());
    QCOMPARE(results::FindSettingsFile(), QString());
    // The variable belongs to the whole process, so it is removed before the next slots run.
    qunsetenv("XDG_CONFIG_DIRS");
}

void TstResultsSettings::unreadableFile()
{
    QTemporaryDir dir;
    QString why;
    // A missing file is a failure with a reason, not a set of defaults.
    QVERIFY(!results::ReadSettingsFile(dir.filePath(QStringLiteral("none.conf")), &why));
    QVERIFY2(why.contains(QStringLiteral("none.conf: cannot read")), qPrintable(why));
    const QString binary = dir.filePath(QStringLiteral("binary.conf"));
    QFile file(binary);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 0xFF and 0xFE cannot occur in UTF-8, so the file can be opened and read but not decoded.
    file.write("journal=/srv/\xff\xfe\n");
    // QFile buffers what is written. Without closing it first, ReadSettingsFile could find the
    // file still empty.
    file.close();
    QVERIFY(!results::ReadSettingsFile(binary, &why));
    QVERIFY2(why.contains(QStringLiteral("not UTF-8")), qPrintable(why));
}

void TstResultsSettings::sampleFileKeepsTheJournalOff()
{
    // The sample installed with the package reads, and turns nothing on.
    QString why;
    // SAMPLE_SETTINGS has to expand to a string literal, since QStringLiteral takes nothing else.
    const std::optional<Settings> sample = results::ReadSettingsFile(QStringLiteral(SAMPLE_SETTINGS), &why);
    QVERIFY2(sample, qPrintable(why));
    QCOMPARE(sample->journal, QString());
    QCOMPARE(sample->askName, false);
    QCOMPARE(sample->grades, GradeScale{});
}

// The README's example is this file, quoted whole but its licence lines.
void TstResultsSettings::readmeExampleReads()
{
    QString why;
    const std::optional<Settings> example = results::ReadSettingsFile(QStringLiteral(EXAMPLE_SETTINGS), &why);
    QVERIFY2(example, qPrintable(why));
    // Unlike the sample, the example turns the journal on and asks for the name, while the grades
    // stay at their defaults.
    QCOMPARE(example->journal, QStringLiteral("/srv/schooltests/journal"));
    QCOMPARE(example->askName, true);
    QCOMPARE(example->grades, GradeScale{});
    QFile file(QStringLiteral(EXAMPLE_SETTINGS));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray quoted;
    // Splitting at line feeds leaves an empty piece after the last one, so the rebuilt text ends
    // with a line feed too many. Trimming it below removes that, along with any blank line left
    // where the licence stood.
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.startsWith("# SPDX"))
            quoted += line + '\n';
    QFile readme(QStringLiteral(README));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    // The text must match byte for byte between the fences, so a change to the example has to be
    // made in the README as well.
    QVERIFY(readme.readAll().contains("```ini\n" + quoted.trimmed() + "\n```\n"));
}

QTEST_GUILESS_MAIN(TstResultsSettings)
#include "tst_results_settings.moc"
