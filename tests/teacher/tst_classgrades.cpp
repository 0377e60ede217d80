// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The class's grades for an e-journal: how a typed name is split, which
// attempt counts, the order of the lines, and the bytes of the file.

#include "classgrades.h"

#include <QBuffer>
#include <QTest>
#include <QTimeZone>

namespace {

// The byte order mark comes first, then the heading line ended by CRLF. It is compared byte for
// byte at the front of each expected file.
const QByteArray kHead = QByteArray("\xEF\xBB\xBF") + "\"Фамилия\";\"Имя\";\"Оценка\"\r\n";

// A fixed offset of five hours keeps the moments the same whatever time zone the test machine is
// set to.
QDateTime At(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute), QTimeZone(5 * 3600));
}

// By default 20 of 20 are right, in class 7А and algotest, so a test spells out only what it
// varies.
teacher::PupilAttempt Attempt(const QString &pupil, const QDateTime &pressed, int right, int total = 20,
                              const QString &pupilClass = QStringLiteral("7А"),
                              const QString &test = QStringLiteral("algotest"))
{
    // Filled by position: the three strings share a type, as do the two numbers, so a swapped pair
    // would still compile.
    return {pupil, pupilClass, test, pressed, right, total};
}

QByteArray Csv(const std::vector<teacher::PupilAttempt> &attempts,
               const QString &pupilClass = QStringLiteral("7А"),
               const QString &test = QStringLiteral("algotest"))
{
    QBuffer buffer;
    // A QBuffer accepts no bytes until it is open.
    buffer.open(QIODevice::WriteOnly);
    // With the default scale the tests below expect 5 for 20 of 20, 4 for 13, 3 for 10 and 2 for
    // 2.
    teacher::WriteClassGradesCsv(attempts, pupilClass, test, results::GradeScale{}, buffer);
    return buffer.data();
}

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which supply the rows
// for the slot of the same name. The tests share no state, so their order does not matter.
class TstClassGrades final : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void order_data();
    void order();
    void newestAttempt();
    void classAndTestChosen();
    void scaleFromSettings();
};

// Each name as a pupil might type it, alone in the file: how it is split
// and how its cells are written.
void TstClassGrades::names_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    // The expected line without its CRLF, which names() adds. The grade stands unquoted, unlike
    // the two name cells.
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("surname and name") << "Иванова Мария"
                                      << "Иванова"
                                      << "Мария" << QByteArray("\"Иванова\";\"Мария\";5");
    // The empty name still gets its quoted cell, so the grade stays in the third column.
    QTest::newRow("surname only") << "Петров"
                                  << "Петров"
                                  << "" << QByteArray("\"Петров\";\"\";5");
    // Only the first word is the surname; all the rest is the name.
    QTest::newRow("with patronymic") << "Сидорова Анна Петровна"
                                     << "Сидорова"
                                     << "Анна Петровна" << QByteArray("\"Сидорова\";\"Анна Петровна\";5");
    QTest::newRow("spaces around and between") << "  Кузнецов \t  Илья  "
                                               << "Кузнецов"
                                               << "Илья" << QByteArray("\"Кузнецов\";\"Илья\";5");
    QTest::newRow("latin letters") << "Smith John"
                                   << "Smith"
                                   << "John" << QByteArray("\"Smith\";\"John\";5");
    // The apostrophe, which makes a spreadsheet take the cell as text, appears only in the file:
    // the split surname stays as typed.
    QTest::newRow("formula with =") << "=Сумма Вася"
                                    << "=Сумма"
                                    << "Вася" << QByteArray("\"'=Сумма\";\"Вася\";5");
    QTest::newRow("formula with +") << "+7 Иван"
                                    << "+7"
                                    << "Иван" << QByteArray("\"'+7\";\"Иван\";5");
    // Each cell is judged by its own first character, so the surname here gets no apostrophe.
    QTest::newRow("formula in the name") << "Орлов -Пётр"
                                         << "Орлов"
                                         << "-Пётр" << QByteArray("\"Орлов\";\"'-Пётр\";5");
    // A quote inside a cell is doubled, while a semicolon needs nothing more than the quotes
    // around the cell.
    QTest::newRow("quotes and semicolon") << "Д\"Арт;аньян Шарль"
                                          << "Д\"Арт;аньян"
                                          << "Шарль" << QByteArray("\"Д\"\"Арт;аньян\";\"Шарль\";5");
}

void TstClassGrades::names()
{
    QFETCH(QString, typed);
    QFETCH(QString, surname);
    QFETCH(QString, name);
    QFETCH(QByteArray, line);

    const teacher::PupilName split = teacher::SplitPupilName(typed);
    QCOMPARE(split.surname, surname);
    QCOMPARE(split.name, name);
    QCOMPARE(Csv({Attempt(typed, At(1, 9), 20)}), kHead + line + "\r\n");
}

// The lines in the order a Russian class list has them, whatever order the
// attempts came in: Ё among the Е, case not counting, Latin after Cyrillic,
// and the first name deciding between equal surnames.
void TstClassGrades::order_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("expected");

    // By code point Ё comes before А, so a plain comparison would put Ёлкина first. Taken as Е, it
    // follows Елисеева because к comes after и.
    QTest::newRow("yo among ye") << QStringList{"Ёлкина Анна", "Жуков Иван", "Елисеева Ольга", "Ежова Вера"}
                                 << QStringList{"Ежова Вера", "Елисеева Ольга", "Ёлкина Анна", "Жуков Иван"};
    QTest::newRow("case does not decide")
        << QStringList{"Яковлева Ия", "ежов Пётр", "Ежова Вера", "абрамов Олег", "Борисов Глеб"}
        << QStringList{"абрамов Олег", "Борисов Глеб", "ежов Пётр", "Ежова Вера", "Яковлева Ия"};
    // Latin letters have lower code points than Cyrillic ones, so a plain comparison would give
    // the opposite order.
    QTest::newRow("latin after cyrillic")
        << QStringList{"Smith John", "Яковлева Ия", "Adams Kate", "Абрамов Олег"}
        << QStringList{"Абрамов Олег", "Яковлева Ия", "Adams Kate", "Smith John"};
    QTest::newRow("name after surname")
        << QStringList{"Петров Борис", "Петров Андрей", "Петрова Алла", "Петров"}
        << QStringList{"Петров", "Петров Андрей", "Петров Борис", "Петрова Алла"};
}

void TstClassGrades::order()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, expected);

    std::vector<teacher::PupilAttempt> attempts;
    for (qsizetype i = 0; i < given.size(); ++i)
        attempts.push_back(Attempt(given[i], At(1, 9, int(i)), 20));
    // Four pupils give six pieces: the heading, four lines and the empty piece after the last line
    // feed.
    const QList<QByteArray> lines = Csv(attempts).split('\n');
    QCOMPARE(lines.size(), expected.size() + 2);
    QStringList got;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        // The chop drops the carriage return left by the split. Cutting at every semicolon works
        // only because no name in these rows contains one.
        const QList<QByteArray> cells = lines[i].chopped(1).split(';');
        QCOMPARE(cells.size(), 3);
        const QString surname = QString::fromUtf8(cells[0].mid(1).chopped(1));
        const QString name = QString::fromUtf8(cells[1].mid(1).chopped(1));
        // No space is added after a lone surname, or "Петров" would not match its expected entry.
        got << (name.isEmpty() ? surname : surname + u' ' + name);
    }
    QCOMPARE(got, expected);
}

// A pupil who took the test again is graded on the last attempt, however
// the name was spelt before and wherever it stands in the list.
void TstClassGrades::newestAttempt()
{
    // Мария's newest attempt, on the 5th with 10 right, is neither her best nor the last listed.
    // Петров's two differ only by the hour, and the later one is the worse.
    const std::vector<teacher::PupilAttempt> attempts{
        Attempt(QStringLiteral("Иванова Мария"), At(3, 10), 14),
        Attempt(QStringLiteral("Иванова Мария"), At(5, 9), 10),
        Attempt(QStringLiteral("иванова  мария"), At(1, 9), 20),
        Attempt(QStringLiteral("Петров Андрей"), At(2, 9), 2),
        Attempt(QStringLiteral("Петров Андрей"), At(2, 8), 20),
        Attempt(QStringLiteral("Иванова мария "), At(4, 12), 19),
    };
    QCOMPARE(Csv(attempts), kHead + "\"Иванова\";\"Мария\";3\r\n"
                                    "\"Петров\";\"Андрей\";2\r\n");
}

// Only the class and the test asked for; nameless attempts have nobody to
// be graded.
void TstClassGrades::classAndTestChosen()
{
    // The class " 7а " must match "7А" despite its spaces and small letter.
    const std::vector<teacher::PupilAttempt> attempts{
        Attempt(QStringLiteral("Иванова Мария"), At(1, 9), 20, 20, QStringLiteral("7Б")),
        Attempt(QStringLiteral("Петров Андрей"), At(1, 9), 19, 23, QStringLiteral("7А"),
                QStringLiteral("logictest")),
        Attempt(QStringLiteral("Сидоров Олег"), At(1, 9), 13, 20, QStringLiteral(" 7а ")),
        Attempt(QStringLiteral("  "), At(1, 9), 20),
        Attempt(QString(), At(1, 9), 20),
    };
    QCOMPARE(Csv(attempts), kHead + "\"Сидоров\";\"Олег\";4\r\n");
    QCOMPARE(Csv(attempts, QStringLiteral("7Б")), kHead + "\"Иванова\";\"Мария\";5\r\n");
    // 19 of 23 is about 83 percent, a 4.
    QCOMPARE(Csv(attempts, QStringLiteral("7А"), QStringLiteral("logictest")),
             kHead + "\"Петров\";\"Андрей\";4\r\n");
    // A class without attempts still gets the heading, not an empty file.
    QCOMPARE(Csv(attempts, QStringLiteral("9В")), kHead);
}

// The school's own scale, not the default one.
void TstClassGrades::scaleFromSettings()
{
    // Csv() always uses the default scale, so the writer is called directly here.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // 18 of 20 is 90 percent: short of 95 but past 80, hence a 4.
    teacher::WriteClassGradesCsv({Attempt(QStringLiteral("Иванова Мария"), At(1, 9), 18)},
                                 QStringLiteral("7А"), QStringLiteral("algotest"),
                                 results::GradeScale{{95, 80, 50}}, buffer);
    QCOMPARE(buffer.data(), kHead + "\"Иванова\";\"Мария\";4\r\n");
}

// No application object is created, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TstClassGrades)
#include "tst_classgrades.moc"
