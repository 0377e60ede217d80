// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "answers.h"
#include "checks.h"
#include "flowcharts.h"
#include "formula.h"
#include "stored_forms.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>

using namespace Qt::StringLiterals;
using namespace logictest;

// The right answer of every question worked out from the question itself,
// as the windows show it, and held against the program's answer key. The
// formulas are read from the windows' texts and evaluated; the puzzles are
// solved by trying every possibility against their statements.
namespace {

using Values = Formula::Values;
using Items = QList<int>;

QString Text(const char *text)
{
    return QString::fromUtf8(text);
}

QString CaptionOf(const char *window, const char *control)
{
    return Text(RowOf(QLatin1String(window), control).caption);
}

// The four items of a question's radio group, as its window stores them.
QStringList ItemsOf(const char *label)
{
    const logic::Question &question = Question(Slot(label));
    QStringList items;
    for (const char *item : RowOf(QLatin1String(question.window), question.control).lines)
        items << Text(item);
    return items;
}

// The part of text after the first `before` and before the last `after`.
QString Between(const QString &text, QStringView before, QStringView after)
{
    const qsizetype from = text.indexOf(before);
    const qsizetype to = text.lastIndexOf(after);
    if (from < 0 || to < from)
        qFatal("no \"%s\" ... \"%s\" in %s", qPrintable(before.toString()), qPrintable(after.toString()),
               qPrintable(text));
    return text.sliced(from + before.size(), to - from - before.size()).trimmed();
}

// An item or expression without its number: "2)M=-1 N=-1 P=0" -> "M=-1 N=-1 P=0".
QString Unnumbered(const QString &text)
{
    static const QRegularExpression number(u"^\\s*\\d+\\)\\s*"_s);
    return QString(text).remove(number);
}

// The values an item gives: "X=-3 Y=1".
Values Assignment(const QString &text)
{
    static const QRegularExpression pair(u"([A-Za-z])=(-?\\d+)"_s);
    Values values{};
    for (const auto &match : pair.globalMatch(text))
        values[static_cast<std::size_t>(Formula::VariableIndex(match.captured(1).front()))] =
            match.captured(2).toInt();
    return values;
}

// Calls check with every assignment of the variables to lo ... hi; false as
// soon as one call is.
bool ForAll(const QList<int> &variables, int lo, int hi, const std::function<bool(const Values &)> &check)
{
    Values values{};
    std::function<bool(qsizetype)> next = [&](qsizetype i) {
        if (i == variables.size())
            return check(values);
        for (int v = lo; v <= hi; ++v) {
            values[static_cast<std::size_t>(variables[i])] = v;
            if (!next(i + 1))
                return false;
        }
        return true;
    };
    return next(0);
}

bool Equivalent(const QString &a, const QString &b)
{
    QList<int> variables = Formula::Variables(a);
    for (int v : Formula::Variables(b))
        if (!variables.contains(v))
            variables << v;
    return ForAll(variables, 0, 1, [&](const Values &values) {
        const auto x = Formula::Evaluate(a, values);
        const auto y = Formula::Evaluate(b, values);
        return x && y && *x == *y;
    });
}

// The items for which fits holds.
Items Fitting(const QStringList &items, const std::function<bool(const QString &)> &fits)
{
    Items which;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (fits(items[i]))
            which << static_cast<int>(i);
    return which;
}

// "1 и 3" -> {1, 3}.
std::set<int> NumbersIn(const QString &item)
{
    std::set<int> numbers;
    static const QRegularExpression digits(u"\\d+"_s);
    for (const auto &match : digits.globalMatch(item))
        numbers.insert(match.captured().toInt());
    return numbers;
}

// The items that name exactly the numbered expressions that fit.
Items PairNaming(const QStringList &items, const QStringList &expressions,
                 const std::function<bool(const QString &)> &fits)
{
    std::set<int> fitting;
    for (qsizetype i = 0; i < expressions.size(); ++i)
        if (fits(Unnumbered(expressions[i])))
            fitting.insert(static_cast<int>(i) + 1);
    return Fitting(items, [&](const QString &item) { return NumbersIn(item) == fitting; });
}

QStringList CaptionsOf(const char *window, std::initializer_list<const char *> labels)
{
    QStringList captions;
    for (const char *label : labels)
        captions << CaptionOf(window, label);
    return captions;
}

// ---- The truth table, read from the picture Form1 shows ------------------

// Rows of a, b, c, Y, read glyph by glyph from the generated bitmap with the
// glyph tables it was drawn from.
QList<std::array<int, 4>> TruthTableRows()
{
    namespace tt = pictures::truthtable;
    const QImage image(Text(RowOf(u"Form1"_s, "Image1").picture));
    if (image.isNull())
        qFatal("the truth-table picture does not load");
    const auto inkMatches = [&image](const tt::Glyph &glyph, int left, int bottom) {
        const int top = bottom - glyph.Height() + 1;
        for (int y = 0; y < glyph.Height(); ++y)
            for (int x = 0; x < glyph.Width(); ++x) {
                const bool ink = glyph.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
                if ((image.pixel(left + x, top + y) == qRgb(0, 0, 0)) != ink)
                    return false;
            }
        return true;
    };
    QList<std::array<int, 4>> rows;
    for (std::size_t band = 1; band < std::size(tt::kBandTops); ++band) {
        const int bottom = tt::kBandTops[band] + tt::kBaselineOffset;
        std::array<int, 4> row{};
        for (std::size_t column = 0; column < row.size(); ++column) {
            const bool zero = inkMatches(tt::kZero, tt::kZeroLeft[column], bottom);
            const bool one = inkMatches(tt::kOne, tt::kOneLeft[column], bottom);
            if (zero == one)
                qFatal("no single digit in row %zu, column %zu", band, column);
            row[column] = one ? 1 : 0;
        }
        rows << row;
    }
    return rows;
}

// ---- The questions answered by an item -----------------------------------

// True at K=0, L=1, M=0, N=1.
Items SolveA1()
{
    Values values{};
    values['L' - 'A'] = 1;
    values['N' - 'A'] = 1;
    return Fitting(ItemsOf("A1"), [&](const QString &item) { return Formula::Evaluate(item, values) == 1; });
}

// Equivalent to the expression of the question.
Items SolveA2()
{
    const QString asked = Between(CaptionOf("Form1", "Label1"), u"выражению ", u"?");
    return PairNaming(ItemsOf("A2"), CaptionsOf("Form1", {"Label2", "Label3", "Label4", "Label5"}),
                      [&](const QString &expression) { return Equivalent(expression, asked); });
}

// Agreeing with every row of the truth-table fragment.
Items SolveA3()
{
    const auto rows = TruthTableRows();
    return PairNaming(ItemsOf("A3"), CaptionsOf("Form1", {"Label8", "Label9", "Label10", "Label11"}),
                      [&](const QString &expression) {
                          return std::ranges::all_of(rows, [&](const std::array<int, 4> &row) {
                              Values values{};
                              values[0] = row[0];
                              values[1] = row[1];
                              values[2] = row[2];
                              return Formula::Evaluate(expression, values) == row[3];
                          });
                      });
}

// Vanya, Ilya and Kostya are each right in exactly one of their two
// sentences.
Items SolveA4()
{
    return Fitting(ItemsOf("A4"), [](const QString &item) {
        const bool english = item.contains(u"англ"_s);
        const bool swedish = item.contains(u"швед"_s);
        const bool caravel = item.contains(u"каравелл"_s);
        const bool galleon = item.contains(u"галион"_s);
        const bool barque = item.contains(u"барк"_s);
        return (english != caravel) && (galleon != !english) && (swedish != barque);
    });
}

// The numbers for which the statement in the caption holds.
Items SolveA5()
{
    const QString statement = Between(CaptionOf("Form2", "RadioGroup2"), u"высказываение ", u" ?");
    return Fitting(ItemsOf("A5"),
                   [&](const QString &item) { return Formula::Evaluate(statement, Assignment(item)) == 1; });
}

Items SolveA6()
{
    const QString asked = CaptionOf("Form3", "RadioGroup1").section(u"выражению"_s, 1).trimmed();
    return Fitting(ItemsOf("A6"), [&](const QString &item) { return Equivalent(item, asked); });
}

// Not true for every X, Y, Z.
Items SolveA7()
{
    return Fitting(ItemsOf("A7"), [](const QString &item) {
        return Formula::Evaluate(item, Values{}).has_value() &&
               !ForAll(Formula::Variables(item), 0, 1,
                       [&](const Values &values) { return Formula::Evaluate(item, values) == 1; });
    });
}

// The statement that holds for exactly the a, b, c for which the formula
// does. An item is read as how many of the three pair products (exactly
// one, at least one, all) stand how against 20.
Items SolveA8()
{
    const QString formula = CaptionOf("Form3", "Label3").remove(u'?').trimmed();
    return Fitting(ItemsOf("A8"), [&](const QString &item) {
        std::function<bool(int)> meets;
        if (item.contains(u"не меньше 20"_s))
            meets = [](int p) { return p >= 20; };
        else if (item.contains(u"не больше 20"_s))
            meets = [](int p) { return p <= 20; };
        else if (item.contains(u"больше 20"_s))
            meets = [](int p) { return p > 20; };
        else
            return false;
        std::function<bool(int)> howMany;
        if (item.contains(u"только одной"_s))
            howMany = [](int n) { return n == 1; };
        else if (item.contains(u"хотя бы одной"_s))
            howMany = [](int n) { return n >= 1; };
        else if (item.contains(u"всех"_s))
            howMany = [](int n) { return n == 3; };
        else
            return false;
        return ForAll({0, 1, 2}, 0, 10, [&](const Values &v) {
            const int n = int(meets(v[0] * v[2])) + int(meets(v[1] * v[2])) + int(meets(v[0] * v[1]));
            return Formula::Evaluate(formula, v) == int(howMany(n));
        });
    });
}

// Equivalent to "only one of A, B, C is zero".
Items SolveA9()
{
    return Fitting(ItemsOf("A9"), [](const QString &item) {
        return ForAll({0, 1, 2}, 0, 1, [&](const Values &v) {
            const int zeros = int(v[0] == 0) + int(v[1] == 0) + int(v[2] == 0);
            return Formula::Evaluate(Unnumbered(item), v) == int(zeros == 1);
        });
    });
}

// The values for which the expression of the question is false.
Items SolveA10()
{
    const QString expression = Between(CaptionOf("Form4", "Label2"), u"выражение ", u" принимает");
    return Fitting(ItemsOf("A10"), [&](const QString &item) {
        return Formula::Evaluate(expression, Assignment(Unnumbered(item))) == 0;
    });
}

// True for some X, Y, Z, and whenever true the three are not in ascending
// order.
Items SolveA11()
{
    return Fitting(ItemsOf("A11"), [](const QString &item) {
        const QString formula = Unnumbered(item);
        bool ever = false;
        const bool sound = ForAll({'X' - 'A', 'Y' - 'A', 'Z' - 'A'}, 0, 2, [&](const Values &v) {
            const auto value = Formula::Evaluate(formula, v);
            if (!value)
                return false;
            ever = ever || *value;
            const bool ascending = v['X' - 'A'] < v['Y' - 'A'] && v['Y' - 'A'] < v['Z' - 'A'];
            return !*value || !ascending;
        });
        return sound && ever;
    });
}

// Of "Fyodor and Matroskin do not like milk" and "Matroskin does not like
// milk" one is true and the other false. An item names who likes it.
Items SolveA12()
{
    return Fitting(ItemsOf("A12"), [](const QString &numbered) {
        const QString item = Unnumbered(numbered);
        bool fyodor = false;
        bool matroskin = false;
        if (item.startsWith(u"Оба"_s))
            fyodor = matroskin = !item.contains(u"не любят"_s);
        else if (item.startsWith(u"Дядя"_s))
            fyodor = true;
        else if (item.startsWith(u"Кот"_s))
            matroskin = true;
        else
            return false;
        const bool first = !fyodor && !matroskin;
        const bool second = !matroskin;
        return first != second;
    });
}

// The task without which nobody reaches the second round under all three
// rules.
Items SolveA13()
{
    const auto passes = [](bool t1, bool t2, bool t3) {
        const bool ruleA = t2;                     // without task 2, out
        const bool ruleB = !(!t1 && !t3);          // without 1 and 3, out
        const bool ruleC = !(!t3 && (!t1 || !t2)); // without 3 and another, out
        return ruleA && ruleB && ruleC;
    };
    std::set<int> decisive;
    for (int task = 1; task <= 3; ++task) {
        bool alwaysOut = true;
        for (int done = 0; done < 8; ++done)
            if (!(done & (1 << (task - 1))) && passes(done & 1, done & 2, done & 4))
                alwaysOut = false;
        if (alwaysOut)
            decisive.insert(task);
    }
    return Fitting(ItemsOf("A13"), [&](const QString &item) {
        std::set<int> named;
        if (item.contains(u"перв"_s))
            named = {1};
        else if (item.contains(u"втор"_s))
            named = {2};
        else if (item.contains(u"трет"_s))
            named = {3};
        else if (item.contains(u"любое"_s))
            named = {1, 2, 3};
        return named == decisive;
    });
}

// Dasha, Vera and Yulia are each wrong in exactly one of their two guesses.
Items SolveA15()
{
    return Fitting(ItemsOf("A15"), [](const QString &item) {
        const bool excellent = item.contains(u"отличник"_s);
        const bool good = item.contains(u"хорошист"_s);
        const bool swims = item.contains(u"плаван"_s);
        const bool sambo = item.contains(u"самбо"_s);
        const bool chess = item.contains(u"шахмат"_s);
        return excellent != good && (excellent != swims) && (good != sambo) && (!excellent != chess);
    });
}

// Exactly one of the four grandsons tells the truth.
Items SolveA16()
{
    return Fitting(ItemsOf("A16"), [](const QString &item) {
        const QString who = Unnumbered(item).trimmed();
        const bool said[] = {
            who != u"Данил"_s,  // Danil: not me
            who == u"Павел"_s,  // Maxim: it was Pasha
            who == u"Степан"_s, // Pavel: not me but Stepan
            who != u"Степан"_s, // Stepan: I could not
        };
        return std::ranges::count(said, true) == 1;
    });
}

// Boris was wrong and Oleg right.
Items SolveA17()
{
    return Fitting(ItemsOf("A17"), [](const QString &item) {
        const QString who = Unnumbered(item).trimmed();
        const bool oleg = who == u"Олег"_s;
        const bool dasha = who == u"Даша"_s;
        const bool boris = who == u"Борис"_s;
        const bool borisSaid = dasha || oleg; // if not Dasha, then Oleg
        const bool olegSaid = boris || oleg;  // if not Boris, then I
        return !borisSaid && olegSaid;
    });
}

// ---- The questions answered by a text ------------------------------------

struct Typed {
    // Every answer the question leaves open.
    QStringList candidates;
    // Those that its statement makes right.
    QStringList right;
};

Typed SolveB1()
{
    const QString formula = Between(CaptionOf("Form8", "Label2"), u"выражение ", u" истинно");
    Typed typed;
    for (int bits = 0; bits < 16; ++bits) {
        Values values{};
        QString text;
        for (int variable = 0; variable < 4; ++variable) {
            values[static_cast<std::size_t>(variable)] = (bits >> (3 - variable)) & 1;
            text += QChar(u'0' + values[static_cast<std::size_t>(variable)]);
        }
        typed.candidates << text;
        if (Formula::Evaluate(formula, values) == 1)
            typed.right << text;
    }
    return typed;
}

// Three of the four suspects lied.
Typed SolveB2()
{
    Typed typed{{u"Алекс"_s, u"Боб"_s, u"Джек"_s, u"Том"_s}, {}};
    for (const QString &thief : typed.candidates) {
        const bool said[] = {thief != u"Алекс"_s, thief == u"Джек"_s, thief != u"Джек"_s, thief == u"Боб"_s};
        if (std::ranges::count(said, true) == 1)
            typed.right << thief;
    }
    return typed;
}

// The champion told only the truth, the others only untruths.
Typed SolveB3()
{
    Typed typed{{u"Андрей"_s, u"Борис"_s, u"Егор"_s}, {}};
    for (const QString &champion : typed.candidates) {
        const QList<std::pair<QString, bool>> said = {
            {u"Андрей"_s, champion == u"Андрей"_s}, {u"Егор"_s, champion == u"Егор"_s},
            {u"Борис"_s, champion != u"Андрей"_s},  {u"Андрей"_s, champion != u"Егор"_s},
            {u"Борис"_s, champion == u"Борис"_s},
        };
        if (std::ranges::all_of(said, [&](const auto &s) { return s.second == (s.first == champion); }))
            typed.right << champion;
    }
    return typed;
}

// Two fans right in both their claims, the third wrong in both; whether
// Altair has a new rider is not known.
Typed SolveB4()
{
    Typed typed{{u"Сталкер"_s, u"Альтаир"_s, u"Ветерок"_s}, {}};
    for (const QString &winner : typed.candidates) {
        for (const bool newRider : {false, true}) {
            const std::pair<bool, bool> fans[] = {
                {winner == u"Сталкер"_s, winner != u"Альтаир"_s},
                {winner != u"Сталкер"_s, winner == u"Ветерок"_s},
                {winner != u"Ветерок"_s, newRider},
            };
            const auto right = std::ranges::count_if(fans, [](auto f) { return f.first && f.second; });
            const auto wrong = std::ranges::count_if(fans, [](auto f) { return !f.first && !f.second; });
            if (right == 2 && wrong == 1 && !typed.right.contains(winner))
                typed.right << winner;
        }
    }
    return typed;
}

// Every order of the four skiers, first place first; each of the three
// answers right in exactly one half.
Typed SolveB5()
{
    Typed typed;
    QString order = u"ABCD"_s;
    std::sort(order.begin(), order.end());
    do {
        typed.candidates << order;
        const bool one = (order[0] == u'C') != (order[3] == u'A');
        const bool two = (order[0] == u'D') != (order[1] == u'B');
        const bool three = (order[1] == u'D') != (order[2] == u'B');
        if (one && two && three)
            typed.right << order;
    } while (std::next_permutation(order.begin(), order.end()));
    return typed;
}

// The teacher's words: (Viktor -> Stepan) and not (Anton -> Stepan). The
// answer names whoever solved it, if it is one pupil.
Typed SolveB6()
{
    Typed typed{{u"Виктор"_s, u"Степан"_s, u"Антон"_s}, {}};
    int worlds = 0;
    for (int solved = 0; solved < 8; ++solved) {
        const bool viktor = solved & 1;
        const bool stepan = solved & 2;
        const bool anton = solved & 4;
        if ((!viktor || stepan) && !(!anton || stepan)) {
            ++worlds;
            if (viktor + stepan + anton == 1)
                typed.right << typed.candidates[viktor ? 0 : stepan ? 1 : 2];
        }
    }
    return worlds == 1 ? typed : Typed{typed.candidates, {}};
}

} // namespace

using ItemSolver = Items (*)();
using TextSolver = Typed (*)();
Q_DECLARE_METATYPE(ItemSolver)
Q_DECLARE_METATYPE(TextSolver)

class TestLogicSolutions final : public QObject {
    Q_OBJECT
private slots:
    void formulaReading_data();
    void formulaReading();
    void truthTable();
    void itemQuestions_data();
    void itemQuestions();
    void typedQuestions_data();
    void typedQuestions();
    void keptAsGiven();
};

void TestLogicSolutions::formulaReading_data()
{
    QTest::addColumn<QString>("formula");
    // Values of A, B, C, ... in order; the rest are 0.
    QTest::addColumn<QList<int>>("values");
    // -1: no formula.
    QTest::addColumn<int>("value");
    QTest::newRow("and before or") << u"a v b ^ \u00ACc"_s << QList<int>{1, 0, 0} << 1;
    QTest::newRow("and before or, other side") << u"a ^ b v c"_s << QList<int>{0, 1, 1} << 1;
    QTest::newRow("not binds tightest") << u"\u00ACA ^ B"_s << QList<int>{1, 1} << 0;
    QTest::newRow("implication loosest") << u"A v B -> C"_s << QList<int>{0, 1, 0} << 0;
    QTest::newRow("implication to the right") << u"A -> B -> C"_s << QList<int>{1, 0, 0} << 1;
    QTest::newRow("implication from false") << u"(A->B)"_s << QList<int>{0, 0} << 1;
    QTest::newRow("comparison before and") << u"A=0 ^B=0"_s << QList<int>{0, 0} << 1;
    QTest::newRow("arithmetic before comparison")
        << u"X-Y>=2"_s
        << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 3} << 1;
    QTest::newRow("minus is no arrow") << u"A-B->C"_s << QList<int>{1, 1, 0} << 1;
    QTest::newRow("product") << u"a*c<20"_s << QList<int>{4, 0, 5} << 0;
    QTest::newRow("case of a variable") << u"X+y"_s << QList<int>{} << 0;
    QTest::newRow("open parenthesis at the end") << u"(A->(B"_s << QList<int>{1, 1} << 1;
    QTest::newRow("stray comma") << u"X,Y ^ \u00AC(Y>=Z)"_s << QList<int>{} << -1;
    QTest::newRow("missing operand") << u"A ^"_s << QList<int>{} << -1;
    QTest::newRow("Cyrillic letter") << u"\u0421 v D"_s << QList<int>{} << -1;
    QTest::newRow("empty") << QString() << QList<int>{} << -1;
}

// The reader the answers below rest on.
void TestLogicSolutions::formulaReading()
{
    QFETCH(QString, formula);
    QFETCH(QList<int>, values);
    QFETCH(int, value);
    Values given{};
    std::ranges::copy(values, given.begin());
    const std::optional<int> read = Formula::Evaluate(formula, given);
    QCOMPARE(read.has_value(), value >= 0);
    if (read)
        QCOMPARE(*read, value);
}

// The picture's fragment as the question shows it, read back from its
// pixels: a, b, c and Y per row.
void TestLogicSolutions::truthTable()
{
    const auto rows = TruthTableRows();
    QCOMPARE(rows.size(), 4);
    // Four different rows of a, b, c, ascending as a truth table lists them.
    for (qsizetype i = 1; i < rows.size(); ++i)
        QVERIFY(std::lexicographical_compare(rows[i - 1].begin(), rows[i - 1].begin() + 3, rows[i].begin(),
                                             rows[i].begin() + 3));
}

void TestLogicSolutions::itemQuestions_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<ItemSolver>("solve");
    // How many items the question's words make right.
    QTest::addColumn<int>("fitting");
    QTest::newRow("A1 true at K=0, L=1, M=0, N=1") << QByteArray("A1") << &SolveA1 << 1;
    QTest::newRow("A2 equivalent expressions") << QByteArray("A2") << &SolveA2 << 1;
    QTest::newRow("A3 expressions agreeing with the picture") << QByteArray("A3") << &SolveA3 << 1;
    QTest::newRow("A4 each boy right once") << QByteArray("A4") << &SolveA4 << 1;
    QTest::newRow("A5 numbers making it true") << QByteArray("A5") << &SolveA5 << 1;
    // (AvB)^(AvC) is A v (B^C) as well, by distributivity: the question
    // has two equivalent items and the key takes the one written as asked.
    QTest::newRow("A6 equivalent, two items") << QByteArray("A6") << &SolveA6 << 2;
    QTest::newRow("A7 not always true") << QByteArray("A7") << &SolveA7 << 1;
    QTest::newRow("A8 statement of the formula") << QByteArray("A8") << &SolveA8 << 1;
    QTest::newRow("A9 only one zero") << QByteArray("A9") << &SolveA9 << 1;
    QTest::newRow("A10 values making it false") << QByteArray("A10") << &SolveA10 << 1;
    QTest::newRow("A11 not ascending") << QByteArray("A11") << &SolveA11 << 1;
    QTest::newRow("A12 one statement false") << QByteArray("A12") << &SolveA12 << 1;
    QTest::newRow("A13 decisive task") << QByteArray("A13") << &SolveA13 << 1;
    QTest::newRow("A15 each girl wrong once") << QByteArray("A15") << &SolveA15 << 1;
    QTest::newRow("A16 one grandson truthful") << QByteArray("A16") << &SolveA16 << 1;
    QTest::newRow("A17 Boris wrong, Oleg right") << QByteArray("A17") << &SolveA17 << 1;
}

void TestLogicSolutions::itemQuestions()
{
    QFETCH(QByteArray, label);
    QFETCH(ItemSolver, solve);
    QFETCH(int, fitting);
    const Items solved = solve();
    const int key = Question(Slot(label.constData())).correctItem;
    QStringList shown;
    for (int item : solved)
        shown << QString::number(item);
    QVERIFY2(solved.contains(key),
             qPrintable(u"key item %1, fitting items: %2"_s.arg(key).arg(shown.join(u", "))));
    QCOMPARE(solved.size(), fitting);
}

void TestLogicSolutions::typedQuestions_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<TextSolver>("solve");
    QTest::newRow("B1 every true assignment") << QByteArray("B1") << &SolveB1;
    QTest::newRow("B2 the one truthful suspect") << QByteArray("B2") << &SolveB2;
    QTest::newRow("B3 the truthful champion") << QByteArray("B3") << &SolveB3;
    QTest::newRow("B4 two fans right") << QByteArray("B4") << &SolveB4;
    QTest::newRow("B5 each answer half right") << QByteArray("B5") << &SolveB5;
    QTest::newRow("B6 the teacher's words") << QByteArray("B6") << &SolveB6;
}

// The key accepts exactly the texts the question makes right.
void TestLogicSolutions::typedQuestions()
{
    QFETCH(QByteArray, label);
    QFETCH(TextSolver, solve);
    const Typed typed = solve();
    QVERIFY(!typed.right.isEmpty());
    const logic::Question &question = Question(Slot(label.constData()));
    for (const QString &candidate : typed.candidates)
        QVERIFY2(logic::IsRight(question, candidate) == typed.right.contains(candidate),
                 qPrintable(candidate));
    for (const char *accepted : question.acceptedTexts)
        QVERIFY2(typed.right.contains(Text(accepted)), accepted);
}

// A14 cannot be settled from its words alone: both boys excellent fits them
// as well as both good. The test block's key takes both good; it is checked
// here, once.
void TestLogicSolutions::keptAsGiven()
{
    const QStringList items = ItemsOf("A14");
    QCOMPARE(items.value(Question(Slot("A14")).correctItem), u"2) оба мальчика хорошисты"_s);
}

QTEST_GUILESS_MAIN(TestLogicSolutions)
#include "tst_logictest_solutions.moc"
