// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers
// Texts put into words for a Russian voice: question numbers in Cyrillic,
// formulas read as a teacher reads them, the outcome of a test.

#include "speech.h"

#include <QRegularExpression>
#include <QTest>

using speech::Notation;

class TstSpeech : public QObject {
    Q_OBJECT
private slots:
    void formulas_data();
    void formulas();
    void plainTextKeepsAllButNumbers_data();
    void plainTextKeepsAllButNumbers();
    void outcome_data();
    void outcome();
    void resultRows_data();
    void resultRows();
};

void TstSpeech::formulas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("negation, and, or")
        << QStringLiteral("¬(¬K)^L v N ^ M")
        << QStringLiteral("не скобка открывается не ка скобка закрывается и эль или эн "
                          "и эм");
    QTest::newRow("or glued to capitals")
        << QStringLiteral("AvBvC^A") << QStringLiteral("а или бэ или цэ и а");
    QTest::newRow("or glued on one side") << QStringLiteral("Av(¬Bv ¬C)")
                                          << QStringLiteral("а или скобка открывается не бэ или не цэ скобка "
                                                            "закрывается");
    QTest::newRow("implication") << QStringLiteral("(Y->Z)->(Zv¬(X^Y)")
                                 << QStringLiteral(
                                        "скобка открывается игрек следует зэт скобка закрывается следует "
                                        "скобка открывается зэт или не скобка открывается икс и игрек "
                                        "скобка закрывается");
    QTest::newRow("equivalence") << QStringLiteral("A<->B") << QStringLiteral("а равносильно бэ");
    QTest::newRow("equality and numbered item")
        << QStringLiteral("2) A=0 ^B=0 ^C=0") << QStringLiteral("2. а равно 0 и бэ равно 0 и цэ равно 0");
    QTest::newRow("numbered item glued")
        << QStringLiteral("4)¬(X>=Y v Y>=Z)")
        << QStringLiteral("4. не скобка открывается икс больше или равно игрек или "
                          "игрек больше или равно зэт скобка закрывается");
    QTest::newRow("arithmetic and minus")
        << QStringLiteral("¬((X+y>0) v (X-Y>=2)) ^ (X*Y<=0) ?")
        << QStringLiteral("не скобка открывается скобка открывается икс плюс игрек "
                          "больше 0 скобка закрывается или скобка открывается икс "
                          "минус игрек больше или равно 2 скобка закрывается "
                          "скобка закрывается и скобка открывается икс умножить на "
                          "игрек меньше или равно 0 скобка закрывается?");
    QTest::newRow("negative values") << QStringLiteral("X=-3 Y=1")
                                     << QStringLiteral("икс равно минус 3 игрек равно 1");
    QTest::newRow("question with Latin number") << QStringLiteral("A1. Истинно при К=0, L=1?")
                                                << QStringLiteral("А1. Истинно при К равно 0, эль равно 1?");
    QTest::newRow("dashes of the text stay") << QStringLiteral("-Нет, это галион!- возразил Илья.")
                                             << QStringLiteral("-Нет, это галион!- возразил Илья.");
    QTest::newRow("list of variables")
        << QStringLiteral("переменных A,B,C,D (в порядке)")
        << QStringLiteral("переменных а, бэ, цэ, дэ скобка открывается в порядке "
                          "скобка закрывается");
}

void TstSpeech::formulas()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(speech::Spoken(text, Notation::Formulas), spoken);
}

void TstSpeech::plainTextKeepsAllButNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("Latin A, bracket")
        << QStringLiteral("A2) Какой фрагмент") << QStringLiteral("А2. Какой фрагмент");
    QTest::newRow("numbered option") << QStringLiteral("1)только два") << QStringLiteral("1. только два");
    QTest::newRow("Latin B") << QStringLiteral("B6") << QStringLiteral("В6");
    QTest::newRow("letters inside words")
        << QStringLiteral("if ЛВ1 then S1 else S2 A") << QStringLiteral("if ЛВ1 then S1 else S2 A");
    QTest::newRow("formula signs kept") << QStringLiteral("K:=K+1; (a>b)") << QStringLiteral("K:=K+1; (a>b)");
}

void TstSpeech::plainTextKeepsAllButNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(speech::Spoken(text, Notation::Plain), spoken);
}

void TstSpeech::outcome_data()
{
    QTest::addColumn<int>("correct");
    QTest::addColumn<QStringList>("wrong");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("two wrong") << 12 << QStringList{"2", "13"}
                               << QStringLiteral("Верно 12 из 14. Ошибки: вопросы 2 и 13.");
    QTest::newRow("three wrong, Latin letters")
        << 11 << QStringList{"A2", "A5", "B3"}
        << QStringLiteral("Верно 11 из 14. Ошибки: вопросы А2, А5 и В3.");
    QTest::newRow("one wrong") << 13 << QStringList{"7"}
                               << QStringLiteral("Верно 13 из 14. Ошибка: вопрос 7.");
    QTest::newRow("none wrong") << 14 << QStringList{} << QStringLiteral("Верно 14 из 14. Ошибок нет.");
}

void TstSpeech::outcome()
{
    QFETCH(int, correct);
    QFETCH(QStringList, wrong);
    QFETCH(QString, spoken);
    QCOMPARE(speech::Outcome(correct, 14, wrong), spoken);
}

void TstSpeech::resultRows_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("spoken");
    QTest::newRow("numbers and zeros") << QStringList{"0", "2", "0", "13"}
                                       << QStringList{"нет ошибки", "вопрос 2", "нет ошибки", "вопрос 13"};
    QTest::newRow("Latin letters and empty lines")
        << QStringList{"", "A2", "", "B3"}
        << QStringList{"нет ошибки", "вопрос А2", "нет ошибки", "вопрос В3"};
    QTest::newRow("Cyrillic letter kept") << QStringList{"А5"} << QStringList{"вопрос А5"};
    QTest::newRow("no lines") << QStringList{} << QStringList{};
}

void TstSpeech::resultRows()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, spoken);
    QCOMPARE(speech::ResultRows(lines), spoken);
}

QTEST_APPLESS_MAIN(TstSpeech)
#include "tst_speech.moc"
