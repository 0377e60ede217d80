// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers
// Texts put into words for a Russian voice: question numbers in Cyrillic,
// formulas read as a teacher reads them, the outcome of a test.

#include "speech.h"

#include <QTest>

using speech::Notation;

// Compares the exact wording that the speech functions return for given texts, without producing
// any sound. Each test is a pair of slots: the one ending in _data fills a table of inputs and
// expected strings, and its partner runs once per row and makes a single call. Spoken is tested in
// both notations, where the same sign can be read differently, for instance a bracket named aloud
// in formulas but turned into a pause in plain text. The other pairs cover the summary of a test,
// its rows of results and the decimal numbers in a program listing. The rows share no state, so
// they can be added or reordered freely.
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
    void decimalNumbers_data();
    void decimalNumbers();
};

// Rows for Notation::Formulas, where logical and arithmetic signs become words and variables are
// called by the names of their letters.
void TstSpeech::formulas_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    // The small v and ^ are operators with or without spaces around them, and brackets are named
    // aloud because they change the meaning of a formula.
    QTest::newRow("negation, and, or")
        << QStringLiteral("¬(¬K)^L v N ^ M")
        << QStringLiteral("не скобка открывается не ка скобка закрывается и эль или эн "
                          "и эм");
    // With no spaces at all, a small v between capitals must still be heard as "or" and not as
    // part of a name.
    QTest::newRow("or glued to capitals")
        << QStringLiteral("AvBvC^A") << QStringLiteral("а или бэ или цэ и а");
    QTest::newRow("or glued on one side") << QStringLiteral("Av(¬Bv ¬C)")
                                          << QStringLiteral("а или скобка открывается не бэ или не цэ скобка "
                                                            "закрывается");
    // The formula has three opening brackets and two closing ones. They are read as typed, with
    // none added to balance them.
    QTest::newRow("implication") << QStringLiteral("(Y->Z)->(Zv¬(X^Y)")
                                 << QStringLiteral(
                                        "скобка открывается игрек следует зэт скобка закрывается следует "
                                        "скобка открывается зэт или не скобка открывается икс и игрек "
                                        "скобка закрывается");
    // The sign has to be taken whole: it contains ->, which by itself is read as an implication.
    QTest::newRow("equivalence") << QStringLiteral("A<->B") << QStringLiteral("а равносильно бэ");
    // A number with a bracket at the start is an item's number, so the bracket becomes a full stop
    // and is not named.
    QTest::newRow("equality and numbered item")
        << QStringLiteral("2) A=0 ^B=0 ^C=0") << QStringLiteral("2. а равно 0 и бэ равно 0 и цэ равно 0");
    // Here the number touches the formula, so a space is put in after the full stop; >= is read as
    // one sign.
    QTest::newRow("numbered item glued")
        << QStringLiteral("4)¬(X>=Y v Y>=Z)")
        << QStringLiteral("4. не скобка открывается икс больше или равно игрек или "
                          "игрек больше или равно зэт скобка закрывается");
    // A hyphen glued between two variables is a minus, and the space before the question mark
    // disappears.
    QTest::newRow("arithmetic and minus")
        << QStringLiteral("¬((X+y>0) v (X-Y>=2)) ^ (X*Y<=0) ?")
        << QStringLiteral("не скобка открывается скобка открывается икс плюс игрек "
                          "больше 0 скобка закрывается или скобка открывается икс "
                          "минус игрек больше или равно 2 скобка закрывается "
                          "скобка закрывается и скобка открывается икс умножить на "
                          "игрек меньше или равно 0 скобка закрывается?");
    // Directly after an equals sign, the hyphen belongs to the number and is read as minus.
    QTest::newRow("negative values") << QStringLiteral("X=-3 Y=1")
                                     << QStringLiteral("икс равно минус 3 игрек равно 1");
    // The Latin A of the question number turns into the Cyrillic letter, while the Latin L further
    // on is a variable and gets its name.
    QTest::newRow("question with Latin number") << QStringLiteral("A1. Истинно при К=0, L=1?")
                                                << QStringLiteral("А1. Истинно при К равно 0, эль равно 1?");
    // A voice names a dash, a semicolon, a colon or a quotation mark aloud:
    // where the text means a pause, it is one.
    QTest::newRow("dashes of a spoken line are pauses") << QStringLiteral("-Нет, это галион!- возразил Илья.")
                                                        << QStringLiteral("Нет, это галион! возразил Илья.");
    // The range is written out, so В1–В3 becomes three numbers, each with the letter's name. The
    // semicolon and the dash both become commas.
    QTest::newRow("window name with a range of part B")
        << QStringLiteral("Вопросы В1–В3. Ответы вводятся в поля; переход — клавишей Tab.")
        << QStringLiteral("Вопросы бэ 1, бэ 2, бэ 3. Ответы вводятся в поля, переход, клавишей Tab.");
    // Quotation marks vanish, the colon becomes a comma, and a hyphen inside a word becomes a
    // space.
    QTest::newRow("quotations and a hyphen")
        << QStringLiteral("Том:\"Угонщик-Боб\"") << QStringLiteral("Том, Угонщик Боб");
    // Look-alike capitals stand for the Latin variables they look like,
    // unless they open a sentence; "1б" is a value typed with the comma key.
    QTest::newRow("look-alike variables")
        << QStringLiteral("что А=1б В=0 С=0 D=1.")
        << QStringLiteral("что А равно 1, бэ равно 0 цэ равно 0 дэ равно 1.");
    // С and В are replaced by the names of their Latin look-alikes, but the lone А stays as it is.
    QTest::newRow("look-alikes in quotations")
        << QStringLiteral("3 ответа: \"С будет первым, а А четвертым\", \"D будет первым, а В вторым\"")
        << QStringLiteral("3 ответа, цэ будет первым, а А четвертым, дэ будет первым, а бэ вторым");
    // A letter followed directly by a closing bracket is a list label here, not a variable, though
    // the bracket is still named.
    QTest::newRow("a list's Cyrillic letters stay")
        << QStringLiteral("тур: А) да Б) нет В) да")
        << QStringLiteral("тур, А скобка закрывается да Б скобка "
                          "закрывается нет В скобка закрывается да");
    // The same letter is read in two ways: followed by a digit it is part B's number, followed by
    // a word it is left alone.
    QTest::newRow("part B number, then a sentence's В")
        << QStringLiteral("В5. В финале") << QStringLiteral("бэ 5. В финале");
    QTest::newRow("list of variables")
        << QStringLiteral("переменных A,B,C,D (в порядке)")
        << QStringLiteral("переменных а, бэ, цэ, дэ скобка открывается в порядке "
                          "скобка закрывается");
    // Punctuation follows the word before it, however many spaces part them.
    QTest::newRow("two spaces before a comma") << QStringLiteral("A  , B") << QStringLiteral("а, бэ");
    // A run of marks collapses into one: the comma and the semicolon give a single comma.
    QTest::newRow("punctuation in a row") << QStringLiteral("A , ; B !") << QStringLiteral("а, бэ!");
    QTest::newRow("full stop after a sign") << QStringLiteral("X>0 .") << QStringLiteral("икс больше 0.");
    // There is no word for an opening comma to follow, so it is dropped, and the colon becomes a
    // comma.
    QTest::newRow("punctuation at the start") << QStringLiteral(", A: B") << QStringLiteral("а, бэ");
    // Unlike the comma, a question mark at the start is kept; the space before it goes.
    QTest::newRow("space at the start, then punctuation")
        << QStringLiteral(" ? X") << QStringLiteral("? икс");
    // With spaces on both sides the hyphen stays a dash, in contrast to the glued X-Y above, which
    // is read as minus.
    QTest::newRow("dash and bracket keep their space")
        << QStringLiteral("A - B )") << QStringLiteral("а - бэ скобка закрывается");
    QTest::newRow("punctuation inside a word") << QStringLiteral("да,нет") << QStringLiteral("да,нет");
    QTest::newRow("numbered item, then a list") << QStringLiteral("1)  A , B") << QStringLiteral("1. а, бэ");
}

void TstSpeech::formulas()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(speech::Spoken(text, Notation::Formulas), spoken);
}

// Rows for Notation::Plain, where operators stay as typed and changes are limited to numbers,
// letter answers and pauses.
void TstSpeech::plainTextKeepsAllButNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("Latin A, bracket")
        << QStringLiteral("A2) Какой фрагмент") << QStringLiteral("А2. Какой фрагмент");
    QTest::newRow("numbered option") << QStringLiteral("1)только два") << QStringLiteral("1. только два");
    QTest::newRow("Latin B, spoken as part B's") << QStringLiteral("B6") << QStringLiteral("бэ 6");
    // Digits that end a longer name are not question numbers, so the line comes back unchanged.
    QTest::newRow("letters inside words")
        << QStringLiteral("if ЛВ1 then S1 else S2 A") << QStringLiteral("if ЛВ1 then S1 else S2 A");
    // The signs := and > are untouched. Brackets vanish at the ends of the text, and the semicolon
    // becomes a comma.
    QTest::newRow("semicolon and brackets are pauses")
        << QStringLiteral("K:=K+1; (a>b)") << QStringLiteral("K:=K+1, a>b");
    QTest::newRow("window name")
        << QStringLiteral("Вопрос А2, с блок-схемой. Фокус на кнопке; вопросы — клавишей Tab.")
        << QStringLiteral("Вопрос А2, с блок схемой. Фокус на кнопке, вопросы, клавишей Tab.");
    // A dash after a word becomes a comma, but after a full stop it is dropped, since the pause is
    // already there.
    QTest::newRow("dashes against the word before")
        << QStringLiteral("решающим- при этом. болельщик.- Первым")
        << QStringLiteral("решающим, при этом. болельщик. Первым");
    // Part A's numbers keep their letter when the range is written out, whereas part B's get the
    // letter's name.
    QTest::newRow("range of part A, quotation marks")
        << QStringLiteral("Вопросы А1–А3. Кнопка «результат» — клавишей Tab.")
        << QStringLiteral("Вопросы А1, А2, А3. Кнопка результат, клавишей Tab.");
    // Orders of letters are spelled, a lettered option says its letter.
    QTest::newRow("letter answer") << QStringLiteral("B) CDAB") << QStringLiteral("бэ. цэ, дэ, а, бэ");
    // The letter before the bracket is named and closed with a full stop; the four capitals after
    // it are spelled one by one with commas.
    QTest::newRow("letter answer BCDA") << QStringLiteral("C) BCDA") << QStringLiteral("цэ. бэ, цэ, дэ, а");
    QTest::newRow("capitals in code stay") << QStringLiteral("if ЛВ1 then S1; if ЛВ2 then S3 else S2")
                                           << QStringLiteral("if ЛВ1 then S1, if ЛВ2 then S3 else S2");
    // A bracketed number opens the text or follows white space; the white
    // space after its bracket becomes one space.
    QTest::newRow("number at the start") << QStringLiteral("3) да") << QStringLiteral("3. да");
    QTest::newRow("number after a space")
        << QStringLiteral("вопрос 12) да") << QStringLiteral("вопрос 12. да");
    QTest::newRow("number after a tab") << QStringLiteral("да\t2)нет") << QStringLiteral("да\t2. нет");
    // White space before the number is kept, while the line break and tab after its bracket shrink
    // to one space.
    QTest::newRow("number after a line break")
        << QStringLiteral("первый\n2)\n\tвторой") << QStringLiteral("первый\n2. второй");
    // A number glued to letters is no item number, so its bracket is only a pause: a comma inside
    // the text, nothing at the end.
    QTest::newRow("number glued to a letter") << QStringLiteral("стр2) x1)") << QStringLiteral("стр2, x1");
    // Of the three numbers just the middle one follows white space. The first comes after an
    // opening bracket and the last after a closing one, so neither gets a full stop.
    QTest::newRow("number after a bracket") << QStringLiteral("(1) и 1)2)") << QStringLiteral("1, и 1. 2");
    // One space both ends a number and introduces the next, so matching the first must not use up
    // the space the second depends on.
    QTest::newRow("numbers one after another") << QStringLiteral("1) 2) 3)") << QStringLiteral("1. 2. 3.");
    QTest::newRow("Cyrillic А and В")
        << QStringLiteral("А3) да В12)нет") << QStringLiteral("А3. да бэ 12. нет");
    // The prefix may be a single А or В; a different letter, or two letters, makes the bracket an
    // ordinary pause.
    QTest::newRow("other letters are no prefix")
        << QStringLiteral("C1) Б2) BA3) АВ4)") << QStringLiteral("C1, Б2, BA3, АВ4");
    QTest::newRow("letter without a number") << QStringLiteral("А) В )") << QStringLiteral("А, В");
    // The bracket must touch the digits: after "1 " it is a pause, after "2" it marks an item
    // number.
    QTest::newRow("space inside the number") << QStringLiteral("1 ) А 2)") << QStringLiteral("1, А 2.");
    QTest::newRow("several spaces after the bracket")
        << QStringLiteral("1)   да,  2) \t нет") << QStringLiteral("1. да, 2. нет");
    // Typed question numbers are ASCII: other digits and spaces do not count.
    QTest::newRow("Arabic-Indic digits")
        << QStringLiteral("\u0663) да \u0661\u0662)") << QStringLiteral("\u0663, да \u0661\u0662");
    QTest::newRow("no-break space before")
        << QStringLiteral("да\u00A01) нет") << QStringLiteral("да\u00A01, нет");
    // The no-break space is not absorbed like ordinary white space, so it remains after the space
    // that was added.
    QTest::newRow("no-break space after") << QStringLiteral("1)\u00A0нет") << QStringLiteral("1. \u00A0нет");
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
    // In each row the correct answers and the wrong questions add up to 14, the total passed by
    // the test. The last two numbers are joined by "и".
    QTest::newRow("two wrong") << 12 << QStringList{"2", "13"}
                               << QStringLiteral("Верно 12 из 14. Ошибки в вопросах 2 и 13.");
    QTest::newRow("three wrong, Latin letters")
        << 11 << QStringList{"A2", "A5", "B3"}
        << QStringLiteral("Верно 11 из 14. Ошибки в вопросах А2, А5 и бэ 3.");
    // A single mistake needs the singular form of both nouns.
    QTest::newRow("one wrong") << 13 << QStringList{"7"}
                               << QStringLiteral("Верно 13 из 14. Ошибка в вопросе 7.");
    QTest::newRow("none wrong") << 14 << QStringList{} << QStringLiteral("Верно 14 из 14. Ошибок нет.");
}

void TstSpeech::outcome()
{
    QFETCH(int, correct);
    QFETCH(QStringList, wrong);
    QFETCH(QString, spoken);
    // The total is fixed at 14, so a new row must have 14 - correct entries in its list.
    QCOMPARE(speech::Outcome(correct, 14, wrong), spoken);
}

void TstSpeech::resultRows_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("spoken");
    // One phrase comes back for each line, in the same order; a zero means there is no mistake, as
    // does an empty line below.
    QTest::newRow("numbers and zeros") << QStringList{"0", "2", "0", "13"}
                                       << QStringList{"нет ошибки", "вопрос 2", "нет ошибки", "вопрос 13"};
    QTest::newRow("Latin letters and empty lines")
        << QStringList{"", "A2", "", "B3"}
        << QStringList{"нет ошибки", "вопрос А2", "нет ошибки", "вопрос бэ 3"};
    QTest::newRow("Cyrillic letter kept") << QStringList{"А5"} << QStringList{"вопрос А5"};
    QTest::newRow("no lines") << QStringList{} << QStringList{};
}

void TstSpeech::resultRows()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, spoken);
    QCOMPARE(speech::ResultRows(lines), spoken);
}

void TstSpeech::decimalNumbers_data()
{
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("spoken");
    // Lines are counted from 1, and the whole number on the second line is not reported.
    QTest::newRow("tenth, first line")
        << QStringLiteral("e:=0.1;\ns:=0;") << QStringLiteral("Строка 1, число ноль целых одна десятая.");
    // Each number gets a sentence of its own, even when two share a line. The place of the last
    // digit names the fraction: 2.05 has two digits and is read as 5 hundredths.
    QTest::newRow("two numbers on a line")
        << QStringLiteral("x:=1;\ny:=2.05; z:=1.5")
        << QStringLiteral("Строка 2, число две целых 5 сотых. Строка 2, число одна целая 5 десятых.");
    // 21 is split into 20 and a feminine "one", and 22 likewise into 20 and "two", so that the
    // voice cannot pick the wrong gender.
    QTest::newRow("tens take the count's gender")
        << QStringLiteral("a:=21.22") << QStringLiteral("Строка 1, число 20 одна целая 20 две сотых.");
    // 11 and 12 end in 1 and 2 but are not split, because teens have no gender.
    QTest::newRow("teens") << QStringLiteral("a:=11.12")
                           << QStringLiteral("Строка 1, число 11 целых 12 сотых.");
    QTest::newRow("thousandths") << QStringLiteral("a:=3.001")
                                 << QStringLiteral("Строка 1, число 3 целых одна тысячная.");
    // A range, an index, a sentence's full stop and long fractions are no
    // decimal numbers a pupil must hear.
    QTest::newRow("range") << QStringLiteral("Array[1..150]") << QString();
    QTest::newRow("full stop after a number") << QStringLiteral("End 5.") << QString();
    // A letter directly before the digits makes them part of a name, so nothing is reported.
    QTest::newRow("digits in a name") << QStringLiteral("S1.5") << QString();
    QTest::newRow("fraction too long") << QStringLiteral("0.12345") << QString();
    QTest::newRow("none") << QStringLiteral("s:=s+a") << QString();
}

void TstSpeech::decimalNumbers()
{
    QFETCH(QString, listing);
    QFETCH(QString, spoken);
    QCOMPARE(speech::DecimalNumbers(listing), spoken);
}

// These tests handle strings alone, so main() is built without an application object.
QTEST_APPLESS_MAIN(TstSpeech)
#include "tst_speech.moc"
