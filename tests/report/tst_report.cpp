// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// schooltests-report run as a teacher runs it, over journals made here: two
// seats, both programs, repeated presses, a copy of one file in a second
// folder, and lines damaged in every way a journal can be.

#include "journal.h"
#include "record.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

namespace {

const QTimeZone kZone(5 * 3600);

results::Record Attempt(const QString &program, const QString &attempt, int press, const QString &seat,
                        const QString &who, int day, int minute, const QList<int> &picks)
{
    // picks: per question the item chosen, -1 none; item 0 is the right one.
    results::Record record;
    record.program = program;
    record.version = QStringLiteral("1.0");
    record.attempt = attempt;
    record.press = press;
    record.started = QDateTime(QDate(2026, 9, day), QTime(9, 0), kZone);
    record.pressed = QDateTime(QDate(2026, 9, day), QTime(9, minute), kZone);
    record.seat = seat;
    record.account = QStringLiteral("pupil");
    record.pupil = who;
    record.total = int(picks.size());
    for (int i = 0; i < picks.size(); ++i) {
        results::QuestionAnswer answer;
        answer.number = i + 1;
        answer.name = program == u"logictest" ? QStringLiteral("A%1").arg(i + 1) : QString::number(i + 1);
        if (picks[i] >= 0)
            answer.answer = QStringLiteral("ответ %1").arg(picks[i]);
        answer.right = picks[i] == 0;
        if (picks[i] == 0)
            ++record.right;
        else if (picks[i] > 0)
            record.wrong << answer.name;
        record.answers.push_back(answer);
    }
    return record;
}

struct Report {
    int exitCode = -1;
    QString out;
    QString errors;
};

} // namespace

class TstReport final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void attemptsTable();
    void damagedLinesAreNamed();
    void filters_data();
    void filters();
    void grades_data();
    void grades();
    void byQuestion();
    void csv();
    void html();
    void wrongCommandLine_data();
    void wrongCommandLine();
    void laterPressWinsInAnyOrder();
    void differentAttemptsStayApart();
    void manyDifferentAnswers();

private:
    Report Run(const QStringList &arguments) const;

    QTemporaryDir m_dir;
    QString m_room;
    QString m_backup;
};

void TstReport::initTestCase()
{
    m_room = m_dir.filePath(QStringLiteral("room"));
    m_backup = m_dir.filePath(QStringLiteral("backup"));
    QDir().mkpath(m_room);
    QDir().mkpath(m_backup);
    QByteArray pc1;
    // Иванов presses twice: only the second press counts.
    pc1 += results::ToJsonLine(Attempt("algotest", "a1", 1, "pc1", "Иванов", 1, 10, {1, 1, 0, -1}));
    pc1 += results::ToJsonLine(Attempt("algotest", "a1", 2, "pc1", "Иванов", 1, 12, {0, 1, 0, -1}));
    pc1 += "{\"program\":\"algotest\",\"attempt\":\"cut";
    pc1 += "\n";
    pc1 += results::ToJsonLine(Attempt("logictest", "l1", 1, "pc1", "Петрова", 2, 30, {0, 0, 2}));
    pc1 += "not json at all\n";
    pc1 += "{\"program\":\"logictest\",\"version\":\"1.0\",\"attempt\":\"x\",\"press\":\"one\"}\n";
    QByteArray pc2;
    pc2 += results::ToJsonLine(Attempt("algotest", "a2", 1, "pc2", "Сидоров", 3, 5, {0, 0, 0, 0}));
    pc2 += results::ToJsonLine(Attempt("logictest", "l2", 1, "pc2", "Смирнова", 3, 40, {2, 0, 2}));
    for (const auto &[path, bytes] :
         {std::pair{m_room + "/pc1.jsonl", pc1}, std::pair{m_room + "/pc2.jsonl", pc2},
          // Copied to a backup folder: counted once.
          std::pair{m_backup + "/pc2.jsonl", pc2}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
}

Report TstReport::Run(const QStringList &arguments) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // No school settings of the machine the test runs on.
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), m_dir.filePath(QStringLiteral("no-settings")));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(REPORT_PATH), arguments);
    Report report;
    if (!process.waitForFinished(60000))
        return report;
    report.exitCode = process.exitCode();
    report.out = QString::fromUtf8(process.readAllStandardOutput());
    report.errors = QString::fromUtf8(process.readAllStandardError());
    return report;
}

void TstReport::attemptsTable()
{
    const Report report = Run({m_room, m_backup});
    QCOMPARE(report.exitCode, 0);
    const QStringList lines = report.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines[0].startsWith(QStringLiteral("Время")));
    // Newest first, Иванов's second press alone, the copy not doubled.
    QVERIFY2(lines[1].contains(QStringLiteral("Смирнова")) && lines[1].contains(QStringLiteral("1 из 3")),
             qPrintable(lines[1]));
    QVERIFY(lines[2].contains(QStringLiteral("Сидоров")) && lines[2].contains(QStringLiteral("4 из 4")));
    QVERIFY(lines[3].contains(QStringLiteral("Петрова")) && lines[3].contains(QStringLiteral("2 из 3")));
    QVERIFY(lines[4].contains(QStringLiteral("Иванов")) && lines[4].contains(QStringLiteral("2 из 4")));
    QVERIFY(lines[4].startsWith(QStringLiteral("2026-09-01 09:12")));
    QVERIFY(lines[4].endsWith(QStringLiteral("2")));
    // Aligned: every row's second column starts where the header's does.
    const qsizetype seatColumn = lines[0].indexOf(QStringLiteral("Место"));
    for (const QString &line : lines.mid(1))
        QCOMPARE(line.indexOf(QStringLiteral("pc")), seatColumn);
    QVERIFY2(report.errors.contains(QStringLiteral("4 attempt(s)")) &&
                 report.errors.contains(QStringLiteral("2 seen twice")),
             qPrintable(report.errors));
}

void TstReport::damagedLinesAreNamed()
{
    const Report report = Run({m_room + QStringLiteral("/pc1.jsonl")});
    QCOMPARE(report.exitCode, 0);
    const QString file = m_room + QStringLiteral("/pc1.jsonl");
    QVERIFY2(report.errors.contains(file + QStringLiteral(":3: skipped: not JSON")),
             qPrintable(report.errors));
    QVERIFY(report.errors.contains(file + QStringLiteral(":5: skipped: not JSON")));
    QVERIFY(
        report.errors.contains(file + QStringLiteral(":6: skipped: field \"press\" is not a whole number")));
    QVERIFY(report.errors.contains(QStringLiteral("3 line(s) skipped as damaged")));
    QCOMPARE(report.out.count(QLatin1Char('\n')), 3);
}

void TstReport::filters_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("who");
    QTest::newRow("program") << QStringList{"--program", "logictest"} << QStringList{"Смирнова", "Петрова"};
    QTest::newRow("seat") << QStringList{"--seat", "pc1"} << QStringList{"Петрова", "Иванов"};
    QTest::newRow("two seats") << QStringList{"--seat", "pc1", "--seat", "pc2"}
                               << QStringList{"Смирнова", "Сидоров", "Петрова", "Иванов"};
    QTest::newRow("since a day") << QStringList{"--since", "2026-09-02"}
                                 << QStringList{"Смирнова", "Сидоров", "Петрова"};
    QTest::newRow("until a day, inclusive")
        << QStringList{"--until", "2026-09-02"} << QStringList{"Петрова", "Иванов"};
    QTest::newRow("between two times")
        << QStringList{"--since", "2026-09-01T09:11+05:00", "--until", "2026-09-03T09:05:00+05:00"}
        << QStringList{"Сидоров", "Петрова", "Иванов"};
    QTest::newRow("nobody") << QStringList{"--program", "none"} << QStringList{};
}

void TstReport::filters()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, who);
    const Report report = Run(arguments << m_room);
    QCOMPARE(report.exitCode, 0);
    QStringList found;
    for (const QString &line : report.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1))
        for (const char *name : {"Смирнова", "Сидоров", "Петрова", "Иванов"})
            if (line.contains(QString::fromUtf8(name)))
                found << QString::fromUtf8(name);
    QCOMPARE(found, who);
}

void TstReport::grades_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("grades");
    // Right of total, newest first: 1/3, 4/4, 2/3, 2/4.
    QTest::newRow("default scale") << QByteArray() << QStringList{} << QStringList{"2", "5", "4", "3"};
    QTest::newRow("school's scale") << QByteArray("grade5=100\ngrade4=60\ngrade3=30\n") << QStringList{}
                                    << QStringList{"3", "5", "4", "3"};
    QTest::newRow("broken settings: default scale")
        << QByteArray("grade5=x\n") << QStringList{} << QStringList{"2", "5", "4", "3"};
    QTest::newRow("no grades") << QByteArray() << QStringList{"--no-grade"} << QStringList{};
}

void TstReport::grades()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, options);
    QFETCH(QStringList, grades);
    const QString path = m_dir.filePath(QStringLiteral("grades.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(settings);
    file.close();
    const Report report = Run(options << QStringLiteral("--settings") << path << m_room << m_backup);
    QCOMPARE(report.exitCode, 0);
    const QStringList lines = report.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines[0].contains(QStringLiteral("Оценка")), !grades.isEmpty());
    QCOMPARE(report.errors.contains(QStringLiteral("grading on the default scale")),
             settings.startsWith("grade5=x"));
    if (grades.isEmpty())
        return;
    const qsizetype column = lines[0].indexOf(QStringLiteral("Оценка"));
    QStringList found;
    for (const QString &line : lines.mid(1))
        found << line.mid(column, 1);
    QCOMPARE(found, grades);
}

void TstReport::byQuestion()
{
    const Report report = Run({QStringLiteral("--by-question"), m_room, m_backup});
    QCOMPARE(report.exitCode, 0);
    const QStringList lines = report.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // algotest's four questions, then logictest's three.
    QCOMPARE(lines.size(), 1 + 4 + 3);
    const auto row = [&lines](int index) { return lines[index].simplified(); };
    // algotest, last presses of Иванов {0,1,0,-1} and Сидоров {0,0,0,0}.
    QCOMPARE(row(1), QStringLiteral("algotest 1 2 из 2 100%"));
    QCOMPARE(row(2), QStringLiteral("algotest 2 2 из 2 50% ответ 1 (1)"));
    QCOMPARE(row(4), QStringLiteral("algotest 4 1 из 2 50%"));
    // logictest: Петрова {0,0,2}, Смирнова {2,0,2}: A3 wrong twice alike.
    QCOMPARE(row(5), QStringLiteral("logictest A1 2 из 2 50% ответ 2 (1)"));
    QCOMPARE(row(7), QStringLiteral("logictest A3 2 из 2 0% ответ 2 (2)"));
}

void TstReport::csv()
{
    const QString path = m_dir.filePath(QStringLiteral("out.csv"));
    const Report report = Run({QStringLiteral("--csv"), path, m_room});
    QCOMPARE(report.exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines =
        QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("Время;Место;Ученик;Тест;Верно;Всего;Оценка;Ошибки"));
    QCOMPARE(lines[4], QStringLiteral("2026-09-01 09:12;pc1;Иванов;algotest;2;4;3;2"));
}

void TstReport::html()
{
    const QString path = m_dir.filePath(QStringLiteral("out.html"));
    const Report report = Run({QStringLiteral("--html"), path, m_room, m_backup});
    QCOMPARE(report.exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    QVERIFY(page.contains(QStringLiteral("name=\"viewport\"")));
    QVERIFY(page.contains(QStringLiteral("@media print")));
    // One chart per program, one bar per question, nothing fetched or run.
    QCOMPARE(page.count(QStringLiteral("<svg")), 2);
    QCOMPARE(page.count(QStringLiteral("<rect class=\"bar\"")), 7);
    QVERIFY(!page.contains(QStringLiteral("<script")));
    QVERIFY(!page.contains(QStringLiteral("http")));
    QVERIFY(!page.contains(QStringLiteral("src=")));
    QVERIFY(page.contains(QStringLiteral("<td>Смирнова</td>")));
    QVERIFY(page.contains(QStringLiteral("<title>A3: 0%</title>")));
}

void TstReport::wrongCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("no journal") << QStringList{} << 2 << "name at least one journal";
    QTest::newRow("unknown option") << QStringList{"--colour", "x"} << 2 << "Unknown option";
    QTest::newRow("bad day") << QStringList{"--since", "вчера", "x"} << 2 << "--since takes a day";
    QTest::newRow("nothing to read") << QStringList{"/nonexistent/journal"} << 1
                                     << "no journal could be read";
}

void TstReport::wrongCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Report report = Run(arguments);
    QCOMPARE(report.exitCode, exitCode);
    QVERIFY2(report.errors.contains(message), qPrintable(report.errors));
}

void TstReport::laterPressWinsInAnyOrder()
{
    // A journal merged by hand can hold a run's presses out of order.
    report::Journal journal;
    journal.Add(Attempt("algotest", "r", 3, "pc", "Орлова", 5, 30, {0, 0, 0}));
    journal.Add(Attempt("algotest", "r", 1, "pc", "Орлова", 5, 10, {1, 1, 1}));
    journal.Add(Attempt("algotest", "r", 2, "pc", "Орлова", 5, 20, {1, 0, 1}));
    const std::vector<report::AttemptLine> attempts = journal.Attempts();
    QCOMPARE(attempts.size(), 1u);
    QCOMPARE(attempts[0].right, 3);
    QCOMPARE(attempts[0].pressed, QDateTime(QDate(2026, 9, 5), QTime(9, 30), kZone));
    const std::vector<report::QuestionLine> questions = journal.Questions();
    QCOMPARE(questions.size(), 3u);
    for (const report::QuestionLine &question : questions)
        QCOMPARE(question.right, 1);
}

void TstReport::differentAttemptsStayApart()
{
    // The attempts are told apart by their whole ids: a UUID by its bits,
    // any other id by its text. The first text id met and the UUID of zeros
    // have the same numbers inside, and a UUID's two spellings are two ids.
    const QString uuid = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");
    const QStringList ids{QStringLiteral("r"), QStringLiteral("00000000-0000-0000-0000-000000000000"), uuid,
                          uuid.toUpper()};
    report::Journal journal;
    for (qsizetype i = 0; i < ids.size(); ++i)
        journal.Add(Attempt("algotest", ids[i], 1, "pc", QStringLiteral("Ученик %1").arg(i), 6, int(i),
                            {0, i > 1 ? 1 : 0}));
    QCOMPARE(journal.AttemptCount(), ids.size());
    QCOMPARE(journal.Duplicates(), 0);
    // Met again (a copy of the journal): each counted once.
    for (const QString &id : ids)
        journal.Add(Attempt("algotest", id, 1, "pc", QStringLiteral("копия"), 6, 50, {1, 1}));
    QCOMPARE(journal.AttemptCount(), ids.size());
    QCOMPARE(journal.Duplicates(), ids.size());
    const std::vector<report::AttemptLine> attempts = journal.Attempts();
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const report::AttemptLine &line = attempts[std::size_t(ids.size() - 1 - i)];
        QCOMPARE(line.who, QStringLiteral("Ученик %1").arg(i));
        QCOMPARE(line.right, i > 1 ? 1 : 2);
    }
}

void TstReport::manyDifferentAnswers()
{
    // Typed answers all different, as in a field a whole school types into:
    // past the 126th different answer to a question an answer takes more
    // room, and a later press whose answers take more or less room than the
    // earlier one's must still replace it.
    report::Journal journal;
    for (int i = 1; i <= 300; ++i)
        journal.Add(Attempt("logictest", QStringLiteral("t%1").arg(i), 1, "pc", "Ученик", 7, 0, {i, 0}));
    // The answer most often wrong is one met late (id past 126): once among
    // the 300, three times more, and once more by a later press that
    // replaces a first-met answer. Later presses also turn a late answer into
    // an early one and an early one into a new, right one.
    for (int i = 301; i <= 303; ++i)
        journal.Add(Attempt("logictest", QStringLiteral("t%1").arg(i), 1, "pc", "Ученик", 7, 0, {250, 0}));
    journal.Add(Attempt("logictest", QStringLiteral("t1"), 2, "pc", "Ученик", 7, 1, {250, 0}));
    journal.Add(Attempt("logictest", QStringLiteral("t2"), 2, "pc", "Ученик", 7, 1, {0, 1}));
    journal.Add(Attempt("logictest", QStringLiteral("t260"), 2, "pc", "Ученик", 7, 1, {3, 0}));
    const std::vector<report::QuestionLine> questions = journal.Questions();
    QCOMPARE(questions.size(), 2u);
    QCOMPARE(questions[0].attempts, 303);
    QCOMPARE(questions[0].answered, 303);
    QCOMPARE(questions[0].right, 1);
    QCOMPARE(questions[0].commonWrong, QStringLiteral("ответ 250"));
    QCOMPARE(questions[0].commonWrongCount, 5);
    QCOMPARE(questions[1].right, 302);
    QCOMPARE(questions[1].commonWrong, QStringLiteral("ответ 1"));
    QCOMPARE(questions[1].commonWrongCount, 1);
}

QTEST_GUILESS_MAIN(TstReport)
#include "tst_report.moc"
