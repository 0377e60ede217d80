// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "algowindows.h"
#include "scoring.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

using namespace algo;

// The answer key checked against the questions themselves. Where a question
// can be worked out, the test works it out from what the window shows (the
// number in the question, the listing in its memo) and finds the one item
// that says the same; only the questions of definition are checked against
// the texts of their right items, once, here.
class TstAlgotestKey final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void keyNamesEveryQuestionGroupOnce();
    void rightItem_data();
    void rightItem();
    void pascalExpressions_data();
    void pascalExpressions();
    void insertionDescriptions_data();
    void insertionDescriptions();

private:
    std::unique_ptr<AlgoWindows> m_windows;
};

namespace {

// The right items of the questions of definition, by slot: the one place
// the tests say which text is right.
const std::map<int, QString> kDefinitions = {
    {0, QStringLiteral("3)один или два варианта действий")},
    {1, QStringLiteral("3) if ЛВ1 then S1 else id ЛВ2 then S2 else S3")},
    {2, QStringLiteral("2) набор команд, которые может выполнить исполнитель")},
    {3, QStringLiteral("1) многократного выполнения одной и той же последовательности действий")},
    {4, QStringLiteral("4) Алгоритм любой сложности можно построить с помощью следующих базовых структур: "
                       "линейной, ветвящейся, циклической")},
    {5, QStringLiteral("2")},
    {6,
     QStringLiteral("4) опред-ет разность между максимальным и минимлаьным элементами последовательности")},
    {12, QStringLiteral("3) U1=Истина и U2=Ложь")},
};

QString Shown(const TForm *form, const char *control)
{
    const QString name = QString::fromLatin1(control);
    if (auto *label = Find<TLabel>(form, name))
        return label->Caption();
    if (auto *memo = Find<TMemo>(form, name))
        return memo->Text();
    return {};
}

// The integer a pattern's first group captures in text, if it matches.
std::optional<int> Captured(const QString &text, const QString &pattern, int group = 1)
{
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = match.captured(group).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The number an item such as "3) 5 раз" or "1)0  раз" gives.
std::optional<int> ItemNumber(const QString &item)
{
    return Captured(item, QStringLiteral(R"(^\d\)\s*(-?\d+))"));
}

// --- Form6: the flowchart counts the digits of n ---------------------------

// The loop of the flowchart: while n <> 0, look at the last digit, then
// n := n div 10. Returns how often the body runs.
int DigitLoopRuns(int n)
{
    int runs = 0;
    while (n != 0) {
        ++runs;
        n /= 10;
    }
    return runs;
}

// --- Form7: the value of S, and the priority of operations -----------------

// Runs "s:=S0; k:=K0; For i:=A to B do Repeat k:=k-D; s:=s+k Until s>L;"
// with the numbers read from the listing.
std::optional<int> ValueOfS(const QString &listing)
{
    const auto s0 = Captured(listing, QStringLiteral(R"(s:=(\d+);)"));
    const auto k0 = Captured(listing, QStringLiteral(R"(k:=(\d+);)"));
    const auto from = Captured(listing, QStringLiteral(R"(For i:=(\d+) to \d+ do)"));
    const auto to = Captured(listing, QStringLiteral(R"(For i:=\d+ to (\d+) do)"));
    const auto step = Captured(listing, QStringLiteral(R"(Repeat k:=k-(\d+);)"));
    const auto limit = Captured(listing, QStringLiteral(R"(s:=s\+k Until s>(\d+);)"));
    if (!s0 || !k0 || !from || !to || !step || !limit)
        return std::nullopt;
    int s = *s0;
    int k = *k0;
    for (int i = *from; i <= *to; ++i) {
        do {
            k -= *step;
            s += k;
        } while (!(s > *limit));
    }
    return s;
}

// Pascal's levels of precedence, highest first: unary operators, the
// multiplying ones, the adding ones, the relations.
int PascalLevel(const QString &op)
{
    static const QHash<QString, int> levels{
        {"not", 1}, {"*", 2},   {"/", 2}, {"div", 2}, {"mod", 2}, {"and", 2}, {"+", 3},  {"-", 3},
        {"or", 3},  {"xor", 3}, {"=", 4}, {"<>", 4},  {"<", 4},   {">", 4},   {"<=", 4}, {">=", 4},
    };
    return levels.value(op, 0);
}

// The letters of the list, from the group that binds tightest to the
// loosest. Each line is "X) ..." and belongs to the level of the first
// operator it names.
std::optional<QString> PriorityOrder(const QString &list)
{
    static const QRegularExpression op(QStringLiteral(R"([a-z]+|<>|<=|>=|[-+*/=<>])"));
    QList<std::pair<int, QChar>> lines;
    const QStringList texts = list.split(u'\n');
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The letters run A, B, C, D; the first one is written Cyrillic,
        // so the letter is the line's place, and the line must start with
        // that letter or its Cyrillic look-alike.
        const QChar letter(char16_t(u'A' + i));
        const QString &line = texts[i];
        const int bracket = int(line.indexOf(u')'));
        if (bracket != 1 || !(line[0] == letter || (letter == u'A' && line[0] == QChar(0x410))))
            return std::nullopt;
        const QRegularExpressionMatch first = op.match(line, bracket + 1);
        if (!first.hasMatch() || PascalLevel(first.captured()) == 0)
            return std::nullopt;
        lines << std::pair{PascalLevel(first.captured()), letter};
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QString order;
    for (const auto &line : std::as_const(lines))
        order += line.second;
    return order;
}

// --- Form10: what the program does to the array -----------------------------

// The listing's loop over A[1..k] with the test "A[i] <op> n", the step after
// an insertion and the step otherwise read from the listing.
struct InsertionLoop {
    QString comparison;
    int stepAfterInsert = 0;
    int stepOtherwise = 0;
};

bool Compares(const QString &op, int a, int b)
{
    if (op == u">")
        return a > b;
    if (op == u"<")
        return a < b;
    if (op == u">=")
        return a >= b;
    if (op == u"<=")
        return a <= b;
    return false;
}

std::optional<InsertionLoop> ReadInsertionLoop(const QString &listing)
{
    const QRegularExpressionMatch test =
        QRegularExpression(QStringLiteral(R"(If A\[i\](<=|>=|<|>)n Then begin)")).match(listing);
    const auto inserted = Captured(listing, QStringLiteral(R"(a\[i\]:=n;\s*i:=i\+(\d+))"));
    const auto otherwise = Captured(listing, QStringLiteral(R"(Else i:=i\+(\d+);)"));
    // The shift that makes room: each element from i on moves up one.
    const bool shifts = listing.contains(QStringLiteral("For j:=k downto i+1 do A[j]:=A[j-1];"));
    if (!test.hasMatch() || !inserted || !otherwise || !shifts)
        return std::nullopt;
    return InsertionLoop{test.captured(1), *inserted, *otherwise};
}

// Runs the listing over a (A[1] is a[0]).
QList<int> RunInsertion(const InsertionLoop &loop, QList<int> a, int n)
{
    int k = int(a.size());
    int i = 1;
    while (i <= k) {
        if (Compares(loop.comparison, a[i - 1], n)) {
            k = k + 1;
            a.resize(k);
            for (int j = k; j >= i + 1; --j)
                a[j - 1] = a[j - 2];
            a[i - 1] = n;
            i = i + loop.stepAfterInsert;
        } else {
            i = i + loop.stepOtherwise;
        }
    }
    return a;
}

// Whether an item's description ("вставить число n перед элементами,
// которые больше n", ...) fits what happened to the array.
bool Describes(const QString &item, const QList<int> &before, int n, const QList<int> &after)
{
    const bool ahead = item.contains(QStringLiteral("перед"));
    const bool behind = item.contains(QStringLiteral("после"));
    const bool greater = item.contains(QStringLiteral("больше"));
    const bool less = item.contains(QStringLiteral("меньше"));
    if (ahead == behind || greater == less) {
        // No place named: n inserted once, anywhere.
        if (ahead || behind || greater || less || after.size() != before.size() + 1)
            return false;
        for (qsizetype at = 0; at < after.size(); ++at) {
            QList<int> without = after;
            if (without[at] == n && (without.removeAt(at), without == before))
                return true;
        }
        return false;
    }
    QList<int> expected;
    for (const int x : before) {
        const bool marked = greater ? x > n : x < n;
        if (marked && ahead)
            expected << n;
        expected << x;
        if (marked && behind)
            expected << n;
    }
    return expected == after;
}

// Arrays to run the program on: elements above, below and equal to n, side
// by side, at both ends.
struct ArrayCase {
    QList<int> a;
    int n;
};
const ArrayCase kArrays[] = {
    {{5, 1, 7, 3}, 4},
    {{9, 9, 2}, 3},
    {{0, 4, 8, 4}, 4},
    {{1}, 6},
};

// --- Form11: the repeat loop with a:=1/I ------------------------------------

std::optional<int> RepeatLoopRuns(const QString &listing)
{
    const QRegularExpressionMatch e = QRegularExpression(QStringLiteral(R"(e:=(\d+\.\d+);)")).match(listing);
    const auto i0 = Captured(listing, QStringLiteral(R"(I:=(\d+);)"));
    if (!e.hasMatch() || !i0 || !listing.contains(QStringLiteral("I:=I+1; a:=1/I;")) ||
        !listing.contains(QStringLiteral("Until a<e;")))
        return std::nullopt;
    const double limit = e.captured(1).toDouble();
    int i = *i0;
    int runs = 0;
    double a = 0;
    do {
        ++runs;
        i = i + 1;
        a = 1.0 / i;
    } while (!(a < limit));
    return runs;
}

// --- Form13: integer Pascal expressions --------------------------------------

// Evaluates an integer expression with +, -, *, div, mod and brackets, with
// Pascal's precedence (multiplying operators before adding ones, left to
// right within a level) and its truncating div and mod.
class PascalExpression {
public:
    PascalExpression(const QString &text, const QHash<QString, int> &variables) : m_variables(variables)
    {
        static const QRegularExpression token(QStringLiteral(R"(\s*([A-Za-z]\w*|\d+|[-+*()]))"));
        qsizetype at = 0;
        while (at < text.size()) {
            const QRegularExpressionMatch match = token.match(text, at, QRegularExpression::NormalMatch,
                                                              QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch()) {
                if (text.mid(at).trimmed().isEmpty())
                    break;
                m_ok = false;
                return;
            }
            m_tokens << match.captured(1).toLower();
            at = match.capturedEnd();
        }
    }

    std::optional<int> Value()
    {
        const int value = Sum();
        if (!m_ok || m_next != m_tokens.size())
            return std::nullopt;
        return value;
    }

private:
    QString Peek() const { return m_next < m_tokens.size() ? m_tokens[m_next] : QString(); }

    int Sum()
    {
        int value = Product();
        while (Peek() == u"+" || Peek() == u"-") {
            const QString op = m_tokens[m_next++];
            const int right = Product();
            value = op == u"+" ? value + right : value - right;
        }
        return value;
    }

    int Product()
    {
        int value = Factor();
        while (Peek() == u"*" || Peek() == u"div" || Peek() == u"mod") {
            const QString op = m_tokens[m_next++];
            const int right = Factor();
            if (op != u"*" && right == 0) {
                m_ok = false;
                return 0;
            }
            value = op == u"*" ? value * right : op == u"div" ? value / right : value % right;
        }
        return value;
    }

    int Factor()
    {
        const QString token = Peek();
        if (token.isEmpty()) {
            m_ok = false;
            return 0;
        }
        ++m_next;
        if (token == u"-")
            return -Factor();
        if (token == u"(") {
            const int value = Sum();
            if (Peek() != u")")
                m_ok = false;
            ++m_next;
            return value;
        }
        bool number = false;
        const int value = token.toInt(&number);
        if (number)
            return value;
        if (!m_variables.contains(token))
            m_ok = false;
        return m_variables.value(token);
    }

    QHash<QString, int> m_variables;
    QStringList m_tokens;
    qsizetype m_next = 0;
    bool m_ok = true;
};

// Runs a listing of assignments "X:= expression;", one a line; returns the
// variables (lower case) it leaves.
std::optional<QHash<QString, int>> RunAssignments(const QString &listing)
{
    static const QRegularExpression assignment(QStringLiteral(R"(^\s*([A-Za-z]\w*)\s*:=(.*);\s*$)"));
    QHash<QString, int> variables;
    for (const QString &line : listing.split(u'\n')) {
        const QRegularExpressionMatch match = assignment.match(line);
        if (!match.hasMatch())
            return std::nullopt;
        const auto value = PascalExpression(match.captured(2), variables).Value();
        if (!value)
            return std::nullopt;
        variables.insert(match.captured(1).toLower(), *value);
    }
    return variables;
}

// --- Which item says it ------------------------------------------------------

// The one item of the group for which says is true; -1 when none or several
// do (what matched is in why).
int OnlyItem(const TRadioGroup *group, const std::function<bool(const QString &)> &says, QString &why)
{
    int found = -1;
    const QStringList items = group->Items();
    for (int item = 0; item < items.size(); ++item) {
        if (!says(items[item]))
            continue;
        if (found >= 0) {
            why = QStringLiteral("items %1 and %2 both fit").arg(found).arg(item);
            return -1;
        }
        found = item;
    }
    if (found < 0)
        why = QStringLiteral("no item fits");
    return found;
}

} // namespace

void TstAlgotestKey::initTestCase()
{
    m_windows = std::make_unique<AlgoWindows>();
}

void TstAlgotestKey::cleanupTestCase()
{
    m_windows.reset();
}

// Every radio group of the program carries one question, and the key names
// each exactly once, in the order the pupil meets the windows (on one window
// by the groups' names).
void TstAlgotestKey::keyNamesEveryQuestionGroupOnce()
{
    QStringList groups;
    for (const TForm *form : m_windows->All())
        for (const TRadioGroup *group : form->findChildren<TRadioGroup *>(Qt::FindDirectChildrenOnly))
            groups << form->objectName() + u'.' + group->objectName();
    groups.sort();

    QStringList named;
    qsizetype previousWindow = -1;
    QString previousGroup;
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        const Question &question = QuestionTable[slot];
        const QString window = QString::fromLatin1(question.window);
        const QString group = QString::fromLatin1(question.radioGroup);
        named << window + u'.' + group;
        QVERIFY2(question.correctItem >= 0 && question.correctItem < 4, qPrintable(named.last()));
        TRadioGroup *control = SlotGroup(*m_windows, slot);
        QVERIFY2(control, qPrintable(named.last()));
        QCOMPARE(control->Count(), 4);

        const qsizetype place = WindowOrder().indexOf(window);
        QVERIFY2(place >= 0 && place < WindowOrder().size() - 1, qPrintable(named.last()));
        QVERIFY2(place > previousWindow || (place == previousWindow && group > previousGroup),
                 qPrintable(QStringLiteral("slot %1 %2 out of order").arg(slot).arg(named.last())));
        previousWindow = place;
        previousGroup = group;
    }
    named.sort();
    QCOMPARE(named, groups);
}

void TstAlgotestKey::rightItem_data()
{
    QTest::addColumn<int>("slot");
    for (int slot = 0; slot < kQuestionCount; ++slot)
        QTest::addRow("slot %d %s.%s", slot, QuestionTable[slot].window, QuestionTable[slot].radioGroup)
            << slot;
}

void TstAlgotestKey::rightItem()
{
    QFETCH(int, slot);
    const TForm *form = m_windows->Window(QString::fromLatin1(QuestionTable[slot].window));
    const TRadioGroup *group = SlotGroup(*m_windows, slot);
    QVERIFY(form && group);

    QString why;
    int right = -1;
    if (const auto definition = kDefinitions.find(slot); definition != kDefinitions.end()) {
        right = OnlyItem(
            group, [&](const QString &item) { return item == definition->second; }, why);
    } else if (slot == 7) {
        // Form6: "при n=12981 тело цикла выполнится:" over the digit loop.
        const auto n = Captured(Shown(form, "Label3"), QStringLiteral(R"(n=(\d+))"));
        QVERIFY2(n, qPrintable(Shown(form, "Label3")));
        const int runs = DigitLoopRuns(*n);
        right = OnlyItem(
            group, [&](const QString &item) { return ItemNumber(item) == runs; }, why);
    } else if (slot == 8) {
        const auto s = ValueOfS(Shown(form, "Memo2"));
        QVERIFY2(s, qPrintable(Shown(form, "Memo2")));
        right = OnlyItem(
            group, [&](const QString &item) { return ItemNumber(item) == *s; }, why);
    } else if (slot == 9) {
        const auto order = PriorityOrder(Shown(form, "Memo1"));
        QVERIFY2(order, qPrintable(Shown(form, "Memo1")));
        right = OnlyItem(
            group, [&](const QString &item) { return item.mid(item.indexOf(u')') + 1).trimmed() == *order; },
            why);
    } else if (slot == 10) {
        const auto loop = ReadInsertionLoop(Shown(form, "Memo1"));
        QVERIFY2(loop, qPrintable(Shown(form, "Memo1")));
        right = OnlyItem(
            group,
            [&](const QString &item) {
                for (const ArrayCase &array : kArrays)
                    if (!Describes(item, array.a, array.n, RunInsertion(*loop, array.a, array.n)))
                        return false;
                return true;
            },
            why);
    } else if (slot == 11) {
        const auto runs = RepeatLoopRuns(Shown(form, "Memo1"));
        QVERIFY2(runs, qPrintable(Shown(form, "Memo1")));
        right = OnlyItem(
            group, [&](const QString &item) { return ItemNumber(item) == *runs; }, why);
    } else if (slot == 13) {
        const auto variables = RunAssignments(Shown(form, "Memo1"));
        QVERIFY2(variables && variables->contains("p") && variables->contains("q"),
                 qPrintable(Shown(form, "Memo1")));
        static const QRegularExpression pq(QStringLiteral(R"(P=(-?\d+),?\s*Q=(-?\d+)$)"));
        right = OnlyItem(
            group,
            [&](const QString &item) {
                const QRegularExpressionMatch match = pq.match(item);
                return match.hasMatch() && match.captured(1).toInt() == variables->value("p") &&
                       match.captured(2).toInt() == variables->value("q");
            },
            why);
    } else {
        QFAIL("no way to find this question's right item");
    }
    QVERIFY2(right >= 0, qPrintable(why));
    QCOMPARE(QuestionTable[slot].correctItem, right);
}

// The evaluator that works out Form13 must itself get Pascal right.
void TstAlgotestKey::pascalExpressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("p");
    QTest::addColumn<int>("value");
    QTest::newRow("left to right within a level") << "4*5 div 3 mod 5" << 0 << 1;
    QTest::newRow("multiplying before adding") << "34 mod P*5 - 29 mod 5*2" << 1 << -8;
    QTest::newRow("mod then times") << "34 mod P*5" << 6 << 20;
    QTest::newRow("div truncates towards zero") << "-7 div 2" << 0 << -3;
    QTest::newRow("mod keeps the sign of the dividend") << "-7 mod 3" << 0 << -1;
    QTest::newRow("brackets") << "(1+2)*3" << 0 << 9;
}

void TstAlgotestKey::pascalExpressions()
{
    QFETCH(QString, expression);
    QFETCH(int, p);
    QFETCH(int, value);
    QCOMPARE(PascalExpression(expression, {{"p", p}}).Value(), std::optional<int>(value));
}

// The four ways to insert n that the Form10 items describe, on one array,
// so that the listing's run can only fit one of them.
void TstAlgotestKey::insertionDescriptions_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QList<int>>("after");
    QTest::newRow("anywhere, once") << "вставить число n;" << QList<int>{5, 1, 4, 7, 3};
    QTest::newRow("before greater") << "вставить число n перед элементами, которые больше заданного n"
                                    << QList<int>{4, 5, 1, 4, 7, 3};
    QTest::newRow("after greater") << "вставить число n после элементов, которые больше n;"
                                   << QList<int>{5, 4, 1, 7, 4, 3};
    QTest::newRow("after less") << "вставить число n после элементов, которые меньше n"
                                << QList<int>{5, 1, 4, 7, 3, 4};
}

void TstAlgotestKey::insertionDescriptions()
{
    QFETCH(QString, item);
    QFETCH(QList<int>, after);
    const QList<int> before{5, 1, 7, 3};
    QVERIFY(Describes(item, before, 4, after));
    // And none of the other results.
    for (const QList<int> &other : {QList<int>{5, 1, 4, 7, 3}, QList<int>{4, 5, 1, 4, 7, 3},
                                    QList<int>{5, 4, 1, 7, 4, 3}, QList<int>{5, 1, 4, 7, 3, 4}})
        if (other != after)
            QVERIFY2(!Describes(item, before, 4, other), qPrintable(item));
}

PROGRAM_TEST_MAIN(TstAlgotestKey)
#include "tst_algotest_key.moc"
