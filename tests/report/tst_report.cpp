// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// schooltests-report run as a teacher runs it, over journals made here: two
// seats, both programs, repeated presses, a copy of one file in a second
// folder, and lines damaged in every way a journal can be.

#include "analysis.h"
#include "checks.h"
#include "honest_record.h"
#include "items.h"
#include "journal.h"
#include "output.h"
#include "record.h"
#include "rescore.h"
#include "scoring.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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
    void shownTimeAsQtFormatsIt_data();
    void shownTimeAsQtFormatsIt();
    void laterPressWinsInAnyOrder();
    void differentAttemptsStayApart();
    void manyDifferentAnswers();
    void attemptWithoutAnswers();
    void nameApartFromClass_data();
    void nameApartFromClass();
    void answersOfOneAttempt();
    void rescore_data();
    void rescore();
    void tamperingIsMarked();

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
    // The wrong questions, then what the checks found: these made-up
    // answers are none of algotest's items, the account is not the one
    // that wrote the file, and no helper wrote them.
    QVERIFY2(lines[4].simplified().endsWith(
                 QStringLiteral("2 из 4 3 2 по ответам 0, не владелец файла, без помощника")),
             qPrintable(lines[4]));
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
    // Per test its line, the warning of a small class, the header and the
    // questions: algotest's four, then logictest's three.
    QCOMPARE(lines.size(), 3 + 4 + 3 + 3);
    const auto row = [&lines](int index) { return lines[index].simplified(); };
    // algotest, last presses of Иванов {0,1,0,-1} (score 2) and Сидоров
    // {0,0,0,0} (4): mean 3, SD 1; sum p q = 0.5, KR-20 = 4/3 (1 - 0.5).
    QCOMPARE(lines[0], QStringLiteral("algotest: попыток 2, вопросов 4; средний балл 3,00, "
                                      "стандартное отклонение 1,00; KR-20 0,67"));
    QVERIFY2(lines[1].startsWith(QStringLiteral("Попыток 2, меньше 30:")), qPrintable(lines[1]));
    QCOMPARE(row(2), QStringLiteral("Вопрос Ответили Верно D r Частые неверные ответы"));
    // Everybody right: D 0, no r. The upper group is Сидоров, the lower
    // Иванов: D 1, and r = (4 - 2) / 1 * sqrt(0.25) = 1.
    QCOMPARE(row(3), QStringLiteral("1 2 из 2 100% 0,00 -"));
    QCOMPARE(row(4), QStringLiteral("2 2 из 2 50% 1,00 1,00 ответ 1 (1)"));
    QCOMPARE(row(6), QStringLiteral("4 1 из 2 50% 1,00 1,00"));
    // Aligned: every row's D starts where the header's does.
    const qsizetype column = lines[2].indexOf(QStringLiteral("D "));
    for (int i = 3; i <= 6; ++i)
        QCOMPARE(lines[i].indexOf(QRegularExpression(QStringLiteral("[-0-9],[0-9]{2} "))), column);
    // logictest: Петрова {0,0,2}, Смирнова {2,0,2}: A3 wrong twice alike.
    QCOMPARE(lines[7], QStringLiteral("logictest: попыток 2, вопросов 3; средний балл 1,50, "
                                      "стандартное отклонение 0,50; KR-20 0,00"));
    QCOMPARE(row(10), QStringLiteral("A1 2 из 2 50% 1,00 1,00 ответ 2 (1)"));
    QCOMPARE(row(12), QStringLiteral("A3 2 из 2 0% 0,00 - ответ 2 (2)"));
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
    QCOMPARE(lines[0],
             QStringLiteral("\"Время\";\"Место\";\"Ученик\";\"Тест\";\"Верно\";\"Всего\";\"Оценка\";"
                            "\"Ошибки\";\"Отметки\""));
    // Every text quoted, the counts bare.
    QCOMPARE(lines[4], QStringLiteral("\"2026-09-01 09:12\";\"pc1\";\"Иванов\";\"algotest\";2;4;3;\"2\";"
                                      "\"по ответам 0, не владелец файла, без помощника\""));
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
    // The item analysis as --by-question prints it.
    QVERIFY(page.contains(QStringLiteral("<p>logictest: попыток 2, вопросов 3; средний балл 1,50, "
                                         "стандартное отклонение 0,50; KR-20 0,00</p>")));
    QCOMPARE(page.count(QStringLiteral("<p class=\"warn\">Попыток 2, меньше 30:")), 2);
    QVERIFY(page.contains(
        QStringLiteral("<td>A1</td><td class=\"n\">2 из 2</td><td class=\"n\">50%</td>"
                       "<td class=\"n\">1,00</td><td class=\"n\">1,00</td><td>ответ 2 (1)</td>")));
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

void TstReport::shownTimeAsQtFormatsIt_data()
{
    // Every row's time is written without Qt's formatting: it must read as
    // Qt's "yyyy-MM-dd HH:mm" of the same time, in the time's own zone.
    QTest::addColumn<QDateTime>("time");
    const QDate day(2026, 9, 1);
    QTest::newRow("offset") << QDateTime(day, QTime(8, 5, 59), QTimeZone(3 * 3600));
    QTest::newRow("negative offset") << QDateTime(QDate(2026, 12, 31), QTime(23, 59),
                                                  QTimeZone(-(5 * 3600 + 1800)));
    QTest::newRow("UTC") << QDateTime(day, QTime(0, 0), Qt::UTC);
    QTest::newRow("local") << QDateTime(day, QTime(13, 7), Qt::LocalTime);
    QTest::newRow("first year of four digits") << QDateTime(QDate(1000, 1, 2), QTime(3, 4), Qt::UTC);
    QTest::newRow("year of three digits") << QDateTime(QDate(999, 1, 2), QTime(3, 4), Qt::UTC);
    QTest::newRow("year of five digits") << QDateTime(QDate(10000, 1, 2), QTime(3, 4), Qt::UTC);
    QTest::newRow("none") << QDateTime();
}

void TstReport::shownTimeAsQtFormatsIt()
{
    QFETCH(QDateTime, time);
    QCOMPARE(report::ShownTime(time), time.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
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
    const std::vector<report::ItemFigures> questions = report::AnalyseItems(journal).at(0).items;
    QCOMPARE(questions.size(), 3u);
    for (const report::ItemFigures &question : questions)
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
    const std::vector<report::ItemFigures> questions = report::AnalyseItems(journal).at(0).items;
    QCOMPARE(questions.size(), 2u);
    QCOMPARE(questions[0].attempts, 303);
    QCOMPARE(questions[0].answered, 303);
    QCOMPARE(questions[0].right, 1);
    QCOMPARE(questions[0].commonWrong.at(0).text, QStringLiteral("ответ 250"));
    QCOMPARE(questions[0].commonWrong.at(0).count, 5);
    QCOMPARE(questions[1].right, 302);
    QCOMPARE(questions[1].commonWrong.at(0).text, QStringLiteral("ответ 1"));
    QCOMPARE(questions[1].commonWrong.at(0).count, 1);
}

void TstReport::attemptWithoutAnswers()
{
    // A record with no answers at all, met first: it takes no room for
    // answers, and must not be given room that does not exist.
    report::Journal journal;
    journal.Add(Attempt("algotest", "empty", 1, "pc", "Пустов", 8, 0, {}));
    journal.Add(Attempt("algotest", "full", 1, "pc", "Полнов", 8, 1, {0, 1}));
    const std::vector<report::AttemptLine> attempts = journal.Attempts();
    QCOMPARE(attempts.size(), 2u);
    QCOMPARE(attempts[1].who, QStringLiteral("Пустов"));
    QCOMPARE(attempts[1].total, 0);
    QCOMPARE(report::AnalyseItems(journal).at(0).items.size(), 2u);
}

void TstReport::nameApartFromClass_data()
{
    QTest::addColumn<std::optional<QString>>("pupil");
    QTest::addColumn<std::optional<QString>>("pupilClass");
    QTest::addColumn<std::optional<QString>>("fullName");
    QTest::addColumn<std::optional<QString>>("account");
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shownClass");
    using S = std::optional<QString>;
    const S none;
    QTest::newRow("pupil and class") << S(QStringLiteral("Орлов")) << S(QStringLiteral("7Б"))
                                     << S(QStringLiteral("Ученик")) << S(QStringLiteral("pupil"))
                                     << QStringLiteral("Орлов, 7Б") << QStringLiteral("Орлов")
                                     << QStringLiteral("7Б");
    QTest::newRow("pupil alone") << S(QStringLiteral("Орлов")) << none << S(QStringLiteral("Ученик"))
                                 << S(QStringLiteral("pupil")) << QStringLiteral("Орлов")
                                 << QStringLiteral("Орлов") << QString();
    // A class without the pupil's name: the account names who took it, and
    // the class is still the class.
    QTest::newRow("class without a name")
        << none << S(QStringLiteral("7Б")) << S(QStringLiteral("Ученик")) << S(QStringLiteral("pupil"))
        << QStringLiteral("Ученик") << QStringLiteral("Ученик") << QStringLiteral("7Б");
    QTest::newRow("account's login") << none << none << none << S(QStringLiteral("pupil"))
                                     << QStringLiteral("pupil") << QStringLiteral("pupil") << QString();
    QTest::newRow("nobody") << none << none << none << none << QStringLiteral("?") << QStringLiteral("?")
                            << QString();
}

void TstReport::nameApartFromClass()
{
    QFETCH(std::optional<QString>, pupil);
    QFETCH(std::optional<QString>, pupilClass);
    QFETCH(std::optional<QString>, fullName);
    QFETCH(std::optional<QString>, account);
    QFETCH(QString, who);
    QFETCH(QString, name);
    QFETCH(QString, shownClass);
    results::Record record = Attempt("algotest", "n1", 1, "pc1", "x", 1, 10, {0, 1});
    record.pupil = pupil;
    record.pupilClass = pupilClass;
    record.fullName = fullName;
    record.account = account;
    report::Journal journal;
    journal.Add(record);
    // A second attempt in another class, so that the classes are told apart.
    results::Record other = Attempt("algotest", "n2", 1, "pc2", "Белова", 1, 11, {0, 0});
    other.pupilClass = QStringLiteral("8А");
    journal.Add(other);
    const report::AttemptLine line = journal.Attempt(0);
    QCOMPARE(line.who, who);
    QCOMPARE(line.name, name);
    QCOMPARE(line.pupilClass, shownClass);
    QCOMPARE(journal.ClassText(journal.Keys(0).pupilClass).toString(), shownClass);
    QCOMPARE(journal.PooledText(journal.Keys(0).name).toString(), name);
    QCOMPARE(journal.Attempt(1).pupilClass, QStringLiteral("8А"));
    QCOMPARE(journal.Attempt(1).who, QStringLiteral("Белова, 8А"));
    // The report's own tables still read who, unchanged.
    const std::vector<report::AttemptLine> all = journal.Attempts();
    QVERIFY(
        std::any_of(all.begin(), all.end(), [&who](const report::AttemptLine &l) { return l.who == who; }));
}

void TstReport::answersOfOneAttempt()
{
    // As the attempt's last press left them, an answer past those a question
    // keeps apart answered but without its text.
    report::Journal journal;
    for (int i = 0; i < 40000; ++i) {
        results::Record record =
            Attempt("logictest", QStringLiteral("t%1").arg(i), 1, "pc1", "Ким", 1, 10, {0});
        record.answers[0].answer = QStringLiteral("набрано %1").arg(i);
        journal.Add(record);
    }
    const std::vector<report::AttemptAnswer> first = journal.Answers(0);
    QCOMPARE(first.size(), std::size_t(1));
    QCOMPARE(first[0].question, QStringLiteral("A1"));
    QVERIFY(first[0].answered);
    QCOMPARE(first[0].answer, QStringLiteral("набрано 0"));
    QVERIFY(first[0].right);
    const std::vector<report::AttemptAnswer> last = journal.Answers(39999);
    QVERIFY(last[0].answered);
    QVERIFY(last[0].answer.isNull());

    results::Record blank = Attempt("algotest", "b1", 1, "pc2", "Ёлкин", 1, 11, {-1, 2});
    journal.Add(blank);
    const std::vector<report::AttemptAnswer> answers = journal.Answers(40000);
    QCOMPARE(answers.size(), std::size_t(2));
    QVERIFY(!answers[0].answered);
    QVERIFY(answers[0].answer.isNull());
    QVERIFY(!answers[0].right);
    QCOMPARE(answers[1].question, QStringLiteral("2"));
    QCOMPARE(answers[1].answer, QStringLiteral("ответ 2"));
    QVERIFY(!answers[1].right);
}

void TstReport::rescore_data()
{
    QTest::addColumn<results::Record>("record");
    QTest::addColumn<std::optional<int>>("score");
    QTest::addColumn<bool>("agrees");
    const auto algotest = [](int right) {
        return Honest(QStringLiteral("algotest"), QStringLiteral("a"), 1, QStringLiteral("pc"),
                      QStringLiteral("x"), Picks(algo::kQuestionCount, right));
    };
    const auto logictest = [](const QList<std::optional<bool>> &picks) {
        return Honest(QStringLiteral("logictest"), QStringLiteral("l"), 1, QStringLiteral("pc"),
                      QStringLiteral("x"), picks);
    };
    QTest::newRow("algotest, all right") << algotest(14) << std::optional<int>(14) << true;
    QTest::newRow("algotest, 5 right") << algotest(5) << std::optional<int>(5) << true;
    QTest::newRow("algotest, none right") << algotest(0) << std::optional<int>(0) << true;
    results::Record unanswered = algotest(3);
    for (results::QuestionAnswer &answer : unanswered.answers)
        if (answer.number > 3) {
            answer.answer.reset();
            answer.right = false;
        }
    unanswered.wrong.clear();
    QTest::newRow("algotest, 3 right, the rest unanswered") << unanswered << std::optional<int>(3) << true;
    results::Record higher = algotest(5);
    higher.right = 14;
    QTest::newRow("score raised, answers kept") << higher << std::optional<int>(5) << false;
    results::Record flags = algotest(5);
    for (results::QuestionAnswer &answer : flags.answers)
        answer.right = true;
    flags.right = 14;
    QTest::newRow("verdicts and score raised") << flags << std::optional<int>(5) << false;
    results::Record madeUp = algotest(14);
    madeUp.answers[0].answer = QStringLiteral("3) всё верно");
    madeUp.right = 13;
    QTest::newRow("an answer that is no item") << madeUp << std::optional<int>(13) << false;
    results::Record fewer = algotest(14);
    fewer.total = 13;
    QTest::newRow("a question short") << fewer << std::optional<int>(14) << false;
    results::Record twice = algotest(14);
    twice.answers[1].number = 1;
    QTest::newRow("a question twice") << twice << std::optional<int>(13) << false;
    // A space more, or a look-alike Cyrillic letter, is another text to
    // the program too.
    results::Record spaced = algotest(14);
    spaced.answers[0].answer = *spaced.answers[0].answer + QLatin1Char(' ');
    QTest::newRow("an item with a space added") << spaced << std::optional<int>(13) << false;

    QList<std::optional<bool>> allRight = Picks(logic::kQuestionCount, logic::kQuestionCount);
    QTest::newRow("logictest, all right") << logictest(allRight) << std::optional<int>(23) << true;
    QTest::newRow("logictest, 10 right")
        << logictest(Picks(logic::kQuestionCount, 10)) << std::optional<int>(10) << true;
    // B5 (slot 21) takes Latin DCBA; its Cyrillic look-alikes, or another
    // case, are wrong, as the program judges them.
    results::Record lookalike = logictest(allRight);
    lookalike.answers[21].answer = QStringLiteral("DСВА");
    QTest::newRow("typed look-alike letters") << lookalike << std::optional<int>(22) << false;
    results::Record lower = logictest(allRight);
    lower.answers[18].answer = QStringLiteral("алекс");
    lower.answers[18].right = false;
    lower.right = 22;
    QTest::newRow("typed in another case, judged wrong") << lower << std::optional<int>(22) << true;
    // Questions of windows never checked have no verdict and count neither
    // way, whatever is written in them.
    QList<std::optional<bool>> half = allRight;
    for (int slot = 12; slot < logic::kQuestionCount; ++slot)
        half[slot].reset();
    results::Record unchecked = logictest(half);
    unchecked.answers[20].answer = QStringLiteral("Сталкер");
    QTest::newRow("windows never checked") << unchecked << std::optional<int>(12) << true;
    results::Record cut = logictest(allRight);
    cut.answers[22].answer = QString(1000, QLatin1Char('z'));
    cut.answers[22].cut = true;
    cut.answers[22].right = false;
    cut.right = 22;
    QTest::newRow("a typed answer kept cut") << cut << std::optional<int>(22) << true;
    results::Record unknown = algotest(14);
    unknown.program = QStringLiteral("chemtest");
    QTest::newRow("a program this report does not know") << unknown << std::optional<int>() << false;
}

void TstReport::rescore()
{
    QFETCH(results::Record, record);
    QFETCH(std::optional<int>, score);
    QFETCH(bool, agrees);
    bool same = !agrees;
    QCOMPARE(report::Rescore(record, &same), score);
    QCOMPARE(same, agrees);
}

void TstReport::tamperingIsMarked()
{
    // A journal written by the helper into a folder a pupil could still
    // write to (a journal folder left open, or a copy), and what the pupil
    // did there. Every record the helper wrote and nobody touched is
    // unmarked; every touched one is marked, and counted.
    const QString school = m_dir.filePath(QStringLiteral("school"));
    const QString day = school + QStringLiteral("/2026-10-05");
    QVERIFY(QDir().mkpath(day));
    // Open to everyone, as a folder a pupil writes to is: what it holds
    // cannot vouch for having been written by the helper.
    for (const QString &folder : {school, day})
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                  QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
    const auto write = [&day](const QString &name, const QList<results::Record> &records) {
        QFile file(day + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (const results::Record &record : records)
            file.write(results::ToJsonLine(record));
    };
    const QString a = QStringLiteral("11111111-1111-4111-8111-111111111111");
    const QString b = QStringLiteral("22222222-2222-4222-8222-222222222222");
    const QString c = QStringLiteral("33333333-3333-4333-8333-333333333333");
    const QString d = QStringLiteral("44444444-4444-4444-8444-444444444444");
    const QString e = QStringLiteral("55555555-5555-4555-8555-555555555555");
    const QString f = QStringLiteral("66666666-6666-4666-8666-666666666666");

    // 1. Орлов presses once with 5 of 14, then appends a later press of his
    // own with 14 of 14 and the same answers.
    const results::Record first = Honest("algotest", a, 1, "pc1", "Орлов", Picks(14, 5));
    results::Record better = first;
    better.press = 2;
    better.pressed = first.pressed.addSecs(60);
    better.right = 14;
    better.wrong.clear();
    // 2. ...and puts an attempt of Белова's at another seat in his file.
    const results::Record other = Honest("logictest", c, 1, "pc3", "Белова", Picks(23, 20));
    write(QStringLiteral("pc1_%1.jsonl").arg(a), {first, better, other});
    // 3. He makes another seat's file himself, rewriting the score of a
    // record of Зайцева's account.
    results::Record rewritten = Honest("logictest", d, 1, "pc4", "Зайцева", Picks(23, 9));
    rewritten.account = QStringLiteral("zaitseva");
    rewritten.right = 13;
    write(QStringLiteral("pc4_%1.jsonl").arg(d), {rewritten});
    // Untouched: Ким at pc2.
    write(QStringLiteral("pc2_%1.jsonl").arg(b), {Honest("logictest", b, 1, "pc2", "Ким", Picks(23, 17))});
    // Written without the helper (a build run from its folder).
    results::Record byUser = Honest("algotest", e, 1, "pc5", "Лисина", Picks(14, 11));
    byUser.writer = QStringLiteral("user");
    write(QStringLiteral("pc5_%1.jsonl").arg(e), {byUser});
    // The account's name right, its number another's.
    results::Record otherUid = Honest("algotest", f, 1, "pc6", "Титов", Picks(14, 7));
    otherUid.uid = qint64(::getuid()) + 1;
    write(QStringLiteral("pc6_%1.jsonl").arg(f), {otherUid});
    // A FIFO in an attempt's place: named, skipped, nothing waits on it.
    QCOMPARE(::mkfifo(QFile::encodeName(day + QStringLiteral("/pc7_x.jsonl")).constData(), 0666), 0);

    const Report report = Run({QStringLiteral("--no-grade"), school});
    QCOMPARE(report.exitCode, 0);
    QVERIFY2(report.errors.contains(day + QStringLiteral("/pc7_x.jsonl: a FIFO, not a regular file")),
             qPrintable(report.errors));
    QMap<QString, QString> marks;
    const QStringList lines = report.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const qsizetype column = lines[0].indexOf(QStringLiteral("Отметки"));
    QVERIFY(column > 0);
    for (const QString &line : lines.mid(1))
        for (const char *who : {"Орлов", "Белова", "Зайцева", "Ким", "Лисина", "Титов"})
            if (line.contains(QString::fromUtf8(who)))
                marks[QString::fromUtf8(who)] = line.mid(column).trimmed();
    QCOMPARE(marks.size(), 6);
    // The later press is the one shown, with what its answers give.
    QCOMPARE(marks[QStringLiteral("Орлов")], QStringLiteral("по ответам 5, без помощника"));
    QCOMPARE(marks[QStringLiteral("Белова")], QStringLiteral("чужой файл, без помощника"));
    QCOMPARE(marks[QStringLiteral("Зайцева")],
             QStringLiteral("по ответам 9, не владелец файла, без помощника"));
    QCOMPARE(marks[QStringLiteral("Ким")], QStringLiteral("без помощника"));
    QCOMPARE(marks[QStringLiteral("Лисина")], QStringLiteral("без помощника"));
    QCOMPARE(marks[QStringLiteral("Титов")], QStringLiteral("не владелец файла, без помощника"));
    QVERIFY2(
        report.errors.contains(QStringLiteral(
            "6 attempt(s); 0 line(s) skipped as damaged, 0 seen twice, 1 file(s) refused as not regular")),
        qPrintable(report.errors));
    QVERIFY2(
        report.errors.contains(QStringLiteral(
            "7 record(s) marked: 2 with a score not as their answers give, 1 in a file not named for their "
            "seat and attempt, 2 in a file of another account, 7 written without the helper")),
        qPrintable(report.errors));

    // In a folder closed to everyone but its owner and group, as the helper
    // keeps the journal, the helper's records are believed: an attempt
    // delivered late by the next pupil's helper at that seat belongs to that
    // pupil's account, and is no one's forgery.
    const QString closed = m_dir.filePath(QStringLiteral("closed"));
    const QString closedDay = closed + QStringLiteral("/2026-10-05");
    QVERIFY(QDir().mkpath(closedDay));
    for (const QString &folder : {closed, closedDay})
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                  QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup));
    results::Record delivered = Honest("logictest", b, 1, "pc2", "Ким", Picks(23, 17));
    delivered.account = QStringLiteral("kim");
    delivered.uid = qint64(::getuid()) + 1;
    QFile late(closedDay + QStringLiteral("/pc2_%1.jsonl").arg(b));
    QVERIFY(late.open(QIODevice::WriteOnly));
    late.write(results::ToJsonLine(delivered));
    late.close();
    const Report believed = Run({QStringLiteral("--no-grade"), closed});
    QCOMPARE(believed.exitCode, 0);
    QVERIFY2(believed.errors.contains(QStringLiteral("0 record(s) marked:")), qPrintable(believed.errors));

    // The same, in the older layout of a file per seat: Белова's attempt
    // in pc1's file is still another seat's.
    const QString old = m_dir.filePath(QStringLiteral("old"));
    QVERIFY(QDir().mkpath(old));
    QFile file(old + QStringLiteral("/pc1.jsonl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(results::ToJsonLine(first) + results::ToJsonLine(other));
    file.close();
    const Report older = Run({QStringLiteral("--no-grade"), old});
    QVERIFY2(older.errors.contains(
                 QStringLiteral("2 record(s) marked: 0 with a score not as their answers give, "
                                "1 in a file not named for their seat and attempt, 0 in a file of "
                                "another account, 2 written without the helper")),
             qPrintable(older.errors));
}

QTEST_GUILESS_MAIN(TstReport)
#include "tst_report.moc"
