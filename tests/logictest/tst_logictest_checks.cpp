#include "answer_key.h"
#include "checks.h"

#include <QTest>

using namespace Qt::StringLiterals;
using logictest::AllLabels;
using logictest::kKey;
using logictest::LabelsAt;
using logictest::NoAnswers;
using logictest::RightAnswers;
using logictest::Slot;
using logictest::With;

namespace {

// What one question window held when its button was pressed.
struct Press {
    int window = 0;
    QList<int> items;
    QStringList texts;
};
using Presses = QList<Press>;

Press PressWindow(const QVariantList &answers, int window)
{
    Press press{.window = window, .items = {}, .texts = {}};
    for (std::size_t slot = 0; slot < kKey.size(); ++slot) {
        if (kKey[slot].window != window)
            continue;
        const QVariant &answer = answers[static_cast<qsizetype>(slot)];
        if (kKey[slot].text)
            press.texts << answer.toString();
        else
            press.items << answer.toInt();
    }
    return press;
}

// Every question window's button pressed once, in the order of the chain.
Presses PressAll(const QVariantList &answers)
{
    Presses presses;
    for (int window = 1; window <= 10; ++window)
        presses << PressWindow(answers, window);
    return presses;
}

void Apply(logic::Score &score, const Press &press)
{
    // The window's questions in slot order, each given the next answer of
    // its kind that the window held.
    const QString window = QStringLiteral("Form%1").arg(press.window);
    qsizetype item = 0;
    qsizetype text = 0;
    for (std::size_t slot = 0; slot < logic::QuestionTable.size(); ++slot) {
        const logic::Question &question = logic::QuestionTable[slot];
        if (window != QLatin1String(question.window))
            continue;
        const bool right = question.correctItem >= 0 ? logic::IsRight(question, press.items.value(item++, -2))
                                                     : logic::IsRight(question, press.texts.value(text++));
        score.Record(static_cast<int>(slot), right);
    }
}

} // namespace

Q_DECLARE_METATYPE(Press)

class TestLogicChecks final : public QObject {
    Q_OBJECT
private slots:
    void questionTable_data();
    void questionTable();
    void scoring_data();
    void scoring();
    void typedAnswers_data();
    void typedAnswers();
};

void TestLogicChecks::questionTable_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<int>("window");
    QTest::addColumn<QByteArray>("control");
    for (std::size_t slot = 0; slot < kKey.size(); ++slot) {
        const auto &row = kKey[slot];
        QTest::addRow("%s", row.label)
            << static_cast<int>(slot) << QByteArray(row.label) << row.window << QByteArray(row.control);
    }
}

// The labels written on the result window are plain ASCII, unlike the
// look-alike Cyrillic question numbers in the windows' own texts.
void TestLogicChecks::questionTable()
{
    QFETCH(int, slot);
    QFETCH(QByteArray, label);
    QFETCH(int, window);
    QFETCH(QByteArray, control);
    const logic::Question &question = logic::QuestionTable[static_cast<std::size_t>(slot)];
    QCOMPARE(QByteArray(question.label), label);
    for (const char ch : QByteArray(question.label))
        QVERIFY2(ch == 'A' || ch == 'B' || (ch >= '0' && ch <= '9'), question.label);
    QCOMPARE(QString::fromLatin1(question.window), QStringLiteral("Form%1").arg(window));
    QCOMPARE(QByteArray(question.control), control);
    // A question is answered either by an item or by a text, never both.
    QCOMPARE(question.correctItem >= 0, question.acceptedTexts.empty());
}

void TestLogicChecks::scoring_data()
{
    QTest::addColumn<Presses>("presses");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<QStringList>("lines");

    const QVariantList right = RightAnswers();
    const QVariantList none = NoAnswers();

    QTest::newRow("no window pressed") << Presses{} << 0 << "0" << LabelsAt({});
    QTest::newRow("nothing answered") << PressAll(none) << 0 << "0" << AllLabels();
    QTest::newRow("all right") << PressAll(right) << 23 << "23" << LabelsAt({});

    QVariantList oneOff;
    for (const auto &row : kKey)
        oneOff << (row.text ? QVariant(QString::fromUtf16(row.text) + u'x') : QVariant((row.item + 1) % 4));
    QTest::newRow("every answer wrong") << PressAll(oneOff) << 0 << "0" << AllLabels();

    QTest::newRow("A1 first item") << PressAll(With(right, "A1", 0)) << 22 << "22" << LabelsAt({Slot("A1")});
    QTest::newRow("A17 nothing selected")
        << PressAll(With(right, "A17", -1)) << 22 << "22" << LabelsAt({Slot("A17")});
    QTest::newRow("A2 and A3 swapped")
        << PressAll(With(With(right, "A2", 1), "A3", 2)) << 21 << "21" << LabelsAt({Slot("A2"), Slot("A3")});
    QTest::newRow("three right, rest unanswered")
        << PressAll(With(With(With(none, "A5", 2), "A9", 3), "B4", u"Сталкер"_s)) << 3 << "3" << [] {
               QStringList lines = AllLabels();
               lines[Slot("A5")] = lines[Slot("A9")] = lines[Slot("B4")] = QString();
               return lines;
           }();

    // A window pressed again is judged again; its new verdicts replace the
    // old ones instead of adding to them.
    const Presses form1Right{PressWindow(right, 1)};
    QTest::newRow("one window pressed twice, right") << form1Right + form1Right << 3 << "3" << LabelsAt({});
    QTest::newRow("every window pressed twice, right")
        << PressAll(right) + PressAll(right) << 23 << "23" << LabelsAt({});
    QTest::newRow("every window pressed twice, unanswered")
        << PressAll(none) + PressAll(none) << 0 << "0" << AllLabels();
    QTest::newRow("wrong answer corrected and pressed again")
        << Presses{PressWindow(With(right, "A1", 0), 1)} + PressAll(right) << 23 << "23" << LabelsAt({});
    QTest::newRow("wrong text corrected and pressed again")
        << PressAll(With(right, "B2", u"алекс"_s)) + Presses{PressWindow(right, 8)} << 23 << "23"
        << LabelsAt({});
    QTest::newRow("right answer changed to wrong")
        << PressAll(right) + Presses{PressWindow(With(right, "A2", 3), 1)} << 22 << "22"
        << LabelsAt({Slot("A2")});
    QTest::newRow("unanswered run, then all right")
        << PressAll(none) + PressAll(right) << 23 << "23" << LabelsAt({});
}

void TestLogicChecks::scoring()
{
    QFETCH(Presses, presses);
    QFETCH(int, count);
    QFETCH(QString, countText);
    QFETCH(QStringList, lines);

    logic::Score score;
    for (const Press &press : presses)
        Apply(score, press);

    QCOMPARE(score.CorrectCount(), count);
    QCOMPARE(score.CountText(), countText);
    QCOMPARE(score.ResultLines(), lines);
    const auto labels = score.ErrorLabels();
    QCOMPARE(QStringList(labels.begin(), labels.end()), lines);
}

void TestLogicChecks::typedAnswers_data()
{
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");

    // The expression of B1 is true for exactly these five assignments.
    for (const char *answer : {"0011", "0100", "0101", "1100", "1101"})
        QTest::addRow("B1 %s", answer) << QByteArray("B1") << QString::fromLatin1(answer) << true;
    QTest::newRow("B1 trailing space") << QByteArray("B1") << u"0011 "_s << false;
    QTest::newRow("B1 leading space") << QByteArray("B1") << u" 0100"_s << false;
    QTest::newRow("B1 only 11") << QByteArray("B1") << u"11"_s << false;
    QTest::newRow("B1 sample of the question") << QByteArray("B1") << u"1001"_s << false;
    QTest::newRow("B1 false assignment") << QByteArray("B1") << u"0000"_s << false;
    QTest::newRow("B1 two answers") << QByteArray("B1") << u"00110100"_s << false;
    QTest::newRow("B1 letter O for zero") << QByteArray("B1") << u"OO11"_s << false;

    QTest::newRow("B2 right") << QByteArray("B2") << u"Алекс"_s << true;
    QTest::newRow("B2 lower case") << QByteArray("B2") << u"алекс"_s << false;
    QTest::newRow("B2 upper case") << QByteArray("B2") << u"АЛЕКС"_s << false;
    QTest::newRow("B2 trailing space") << QByteArray("B2") << u"Алекс "_s << false;
    QTest::newRow("B2 leading space") << QByteArray("B2") << u" Алекс"_s << false;
    QTest::newRow("B2 Latin A") << QByteArray("B2") << u"A\u043B\u0435\u043A\u0441"_s << false;
    QTest::newRow("B2 Latin e, c") << QByteArray("B2") << u"\u0410\u043Bek\u0441"_s << false;
    QTest::newRow("B2 empty") << QByteArray("B2") << QString() << false;
    QTest::newRow("B2 outside the code page") << QByteArray("B2") << u"Алекс\u4E2D"_s << false;

    QTest::newRow("B3 right") << QByteArray("B3") << u"Андрей"_s << true;
    QTest::newRow("B3 lower case") << QByteArray("B3") << u"андрей"_s << false;
    QTest::newRow("B3 trailing space") << QByteArray("B3") << u"Андрей "_s << false;
    QTest::newRow("B3 leading space") << QByteArray("B3") << u" Андрей"_s << false;
    QTest::newRow("B3 и for й") << QByteArray("B3") << u"Андреи"_s << false;

    QTest::newRow("B4 right") << QByteArray("B4") << u"Сталкер"_s << true;
    QTest::newRow("B4 lower case") << QByteArray("B4") << u"сталкер"_s << false;
    QTest::newRow("B4 trailing space") << QByteArray("B4") << u"Сталкер "_s << false;
    QTest::newRow("B4 leading space") << QByteArray("B4") << u" Сталкер"_s << false;
    QTest::newRow("B4 Latin C") << QByteArray("B4") << u"C\u0442\u0430\u043B\u043A\u0435\u0440"_s << false;

    QTest::newRow("B5 right") << QByteArray("B5") << u"DCBA"_s << true;
    QTest::newRow("B5 lower case") << QByteArray("B5") << u"dcba"_s << false;
    QTest::newRow("B5 trailing space") << QByteArray("B5") << u"DCBA "_s << false;
    QTest::newRow("B5 leading space") << QByteArray("B5") << u" DCBA"_s << false;
    // The question writes its sample answers with Cyrillic С, В and А.
    QTest::newRow("B5 Cyrillic C, B, A") << QByteArray("B5") << u"D\u0421\u0412\u0410"_s << false;
    QTest::newRow("B5 Cyrillic C only") << QByteArray("B5") << u"D\u0421BA"_s << false;
    QTest::newRow("B5 reversed") << QByteArray("B5") << u"ABCD"_s << false;

    QTest::newRow("B6 right") << QByteArray("B6") << u"Антон"_s << true;
    QTest::newRow("B6 leading space") << QByteArray("B6") << u" Антон"_s << false;
    QTest::newRow("B6 trailing space") << QByteArray("B6") << u"Антон "_s << false;
    QTest::newRow("B6 lower case") << QByteArray("B6") << u"антон"_s << false;
    QTest::newRow("B6 Latin A") << QByteArray("B6") << u"A\u043D\u0442\u043E\u043D"_s << false;
}

// Each typed answer on its own, through its window's check with the other
// answers of that window right.
void TestLogicChecks::typedAnswers()
{
    QFETCH(QByteArray, label);
    QFETCH(QString, typed);
    QFETCH(bool, right);

    const int slot = Slot(label.constData());
    const QVariantList answers = With(RightAnswers(), label.constData(), typed);
    const int window = kKey[static_cast<std::size_t>(slot)].window;
    const Press press = PressWindow(answers, window);
    const qsizetype others = press.texts.size() - 1;

    logic::Score score;
    Apply(score, press);
    QCOMPARE(score.CorrectCount(), static_cast<int>(others) + (right ? 1 : 0));
    QCOMPARE(score.ResultLines(), right ? LabelsAt({}) : LabelsAt({slot}));
}

QTEST_GUILESS_MAIN(TestLogicChecks)
#include "tst_logictest_checks.moc"
