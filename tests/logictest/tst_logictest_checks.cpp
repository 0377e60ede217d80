// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "answers.h"
#include "checks.h"
#include "logic_windows.h"

#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace logictest;

namespace {

// What one question window held when its button was pressed.
struct Press {
    QString window;
    // Chosen item per radio-group question of the window, in slot order; -1 stands for nothing
    // selected.
    QList<int> items;
    // Typed answers of the same window, also in slot order but in a list of their own, so a
    // position here is not a slot number.
    QStringList texts;
};
using Presses = QList<Press>;

// Cuts one window's share out of a full answer list, which is indexed by slot. Form1 asks A1 to
// A3, so its press holds three items and no texts.
Press PressWindow(const QVariantList &answers, const QString &window)
{
    Press press{.window = window, .items = {}, .texts = {}};
    for (int slot : SlotsOf(window)) {
        const QVariant &answer = answers[slot];
        if (IsTyped(slot))
            press.texts << answer.toString();
        else
            press.items << answer.toInt();
    }
    return press;
}

// Every question window's button pressed once, windows in the order the key
// first names them.
Presses PressAll(const QVariantList &answers)
{
    Presses presses;
    QStringList windows;
    // The table has one entry per question, so a window's name turns up several times; the
    // contains() test keeps the first and with it the table's order.
    for (const logic::Question &question : logic::QuestionTable)
        if (!windows.contains(QLatin1String(question.window)))
            windows << QString::fromLatin1(question.window);
    for (const QString &window : windows)
        presses << PressWindow(answers, window);
    return presses;
}

// Sets the window's radio groups and edit fields as the press found them
// and has the program's own check judge the window. A group cannot go back
// to no selection: such a press is refused.
[[nodiscard]] bool Apply(const Windows &windows, logic::Score &score, const Press &press)
{
    const TForm *form = windows.Form(press.window);
    // Items and texts lie in separate lists, so each has its own counter. Both advance in slot
    // order, the order PressWindow() filled them in; a change to one loop needs the same change in
    // the other.
    qsizetype item = 0;
    qsizetype text = 0;
    for (int slot : SlotsOf(press.window)) {
        const char *control = Question(slot).control;
        if (IsTyped(slot)) {
            // setText() replaces what an earlier press left, also with an empty text, so unlike a
            // radio group a field can go back to unanswered.
            form->Control<TEdit>(control)->setText(press.texts.value(text++));
            continue;
        }
        auto *group = form->Control<TRadioGroup>(control);
        // Falls back to -1, nothing selected, if the press holds fewer items than the window has
        // groups.
        const int index = press.items.value(item++, -1);
        // An unanswered question passes as long as its group was never set. Once an earlier press
        // has selected an item, the refusal returns before the check runs: the score stays as it
        // was, though controls handled before this one already hold the new values.
        if (index >= 0)
            group->Button(index)->setChecked(true);
        else if (group->ItemIndex() >= 0)
            return false;
    }
    // The caller's score is handed on, so the verdicts of successive presses gather in one object.
    logic::CheckWindow(*form, score);
    return true;
}

} // namespace

// Lets the test data table carry presses as a column type. The macro specialises a Qt template, so
// it has to stand outside the unnamed namespace, and ahead of the first use of the type as a
// column.
Q_DECLARE_METATYPE(Press)

class TestLogicChecks final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs each test with the slot of the same name ending in _data and runs it once per
    // row. The class has no members, so rows share nothing through it.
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
    // The result lists the questions by their numbers: A1 ... A17 answered
    // by an item, then B1 ... B6 answered by a text.
    for (int slot = 0; slot < logic::kQuestionCount; ++slot) {
        // Slots count from 0 and labels from 1: slot 0 gives A1, slot 16 gives A17, slot 17 gives
        // B1 (17 - 16) and slot 22 gives B6.
        const QByteArray label =
            slot < 17 ? "A" + QByteArray::number(slot + 1) : "B" + QByteArray::number(slot - 16);
        QTest::addRow("%s", label.constData()) << slot << label;
    }
}

// The labels written on the result window are plain ASCII, unlike the
// look-alike Cyrillic question numbers in the windows' own texts.
void TestLogicChecks::questionTable()
{
    QFETCH(int, slot);
    QFETCH(QByteArray, label);
    const logic::Question &question = Question(slot);
    // Wrapped in a QByteArray so that the characters are compared, not the addresses.
    QCOMPARE(QByteArray(question.label), label);
    for (const char ch : QByteArray(question.label))
        QVERIFY2(ch == 'A' || ch == 'B' || (ch >= '0' && ch <= '9'), question.label);
    // A question is answered either by an item or by a text, never both.
    QCOMPARE(question.correctItem >= 0, question.acceptedTexts.empty());
    // The helper that decides between edit field and radio group has to agree with the letter of
    // the label, since PressWindow() and Apply() both sort answers by it.
    QCOMPARE(IsTyped(slot), label.startsWith('B'));
    // Items run from 0 to 3. The scoring rows count on this when they step an answer on modulo 4.
    if (!IsTyped(slot))
        QVERIFY(question.correctItem <= 3);
    // A window's questions follow one another, so that its check and the
    // result list them in the same order.
    if (slot > 0 && std::strcmp(Question(slot - 1).window, question.window) != 0)
        for (int earlier = 0; earlier < slot; ++earlier)
            QVERIFY2(std::strcmp(Question(earlier).window, question.window) != 0, question.label);
}

// Each row is a sequence of presses judged into one score, with the count, its text and the result
// lines expected after the last of them.
void TestLogicChecks::scoring_data()
{
    QTest::addColumn<Presses>("presses");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("countText");
    QTest::addColumn<QStringList>("lines");

    const QVariantList right = RightAnswers();
    const QVariantList none = NoAnswers();

    // A question whose window was never pressed is not counted and not listed either, unlike the
    // unanswered but pressed questions of the next row.
    QTest::newRow("no window pressed") << Presses{} << 0 << "0" << LabelsAt({});
    QTest::newRow("nothing answered") << PressAll(none) << 0 << "0" << AllLabels();
    QTest::newRow("all right") << PressAll(right) << 23 << "23" << LabelsAt({});

    // Makes every answer differ from the right one: a text gains a letter, an item moves on by
    // one, with 3 wrapping round to 0.
    QVariantList oneOff;
    for (const QVariant &answer : right)
        oneOff << (answer.typeId() == QMetaType::QString ? QVariant(answer.toString() + u'x')
                                                         : QVariant((answer.toInt() + 1) % 4));
    QTest::newRow("every answer wrong") << PressAll(oneOff) << 0 << "0" << AllLabels();

    QTest::newRow("A1 first item") << PressAll(With(right, "A1", 0)) << 22 << "22" << LabelsAt({Slot("A1")});
    QTest::newRow("A17 nothing selected")
        << PressAll(With(right, "A17", -1)) << 22 << "22" << LabelsAt({Slot("A17")});
    QTest::newRow("A2 and A3 swapped")
        << PressAll(With(With(right, "A2", 1), "A3", 2)) << 21 << "21" << LabelsAt({Slot("A2"), Slot("A3")});
    QTest::newRow("three right, rest unanswered")
        << PressAll(With(With(With(none, "A5", right[Slot("A5")]), "A9", right[Slot("A9")]), "B4",
                         right[Slot("B4")]))
        << 3 << "3" << [] {
               // A result line sits at the index of its slot, so blanking three entries leaves the
               // other 20 labels in their places.
               QStringList lines = AllLabels();
               lines[Slot("A5")] = lines[Slot("A9")] = lines[Slot("B4")] = QString();
               return lines;
           }();

    // A window pressed again is judged again; its new verdicts replace the
    // old ones instead of adding to them.
    const Presses form1Right{PressWindow(right, u"Form1"_s)};
    // Form1 has three questions, so adding up the two presses would give 6 instead of 3.
    QTest::newRow("one window pressed twice, right") << form1Right + form1Right << 3 << "3" << LabelsAt({});
    QTest::newRow("every window pressed twice, right")
        << PressAll(right) + PressAll(right) << 23 << "23" << LabelsAt({});
    // Apply() accepts the second round because no group has had a selection in the first.
    QTest::newRow("every window pressed twice, unanswered")
        << PressAll(none) + PressAll(none) << 0 << "0" << AllLabels();
    QTest::newRow("wrong answer corrected and pressed again")
        << Presses{PressWindow(With(right, "A1", 0), u"Form1"_s)} + PressAll(right) << 23 << "23"
        << LabelsAt({});
    // Only Form8 is pressed the second time; the verdicts of the other windows have to survive
    // that.
    QTest::newRow("wrong text corrected and pressed again")
        << PressAll(With(right, "B2", u"алекс"_s)) + Presses{PressWindow(right, u"Form8"_s)} << 23 << "23"
        << LabelsAt({});
    // The count has to go down as well: 23 after the full round, 22 once A2 is judged wrong.
    QTest::newRow("right answer changed to wrong")
        << PressAll(right) + Presses{PressWindow(With(right, "A2", 3), u"Form1"_s)} << 22 << "22"
        << LabelsAt({Slot("A2")});
    // The order matters: with the right answers first, Apply() would refuse the unanswered round.
    QTest::newRow("unanswered run, then all right")
        << PressAll(none) + PressAll(right) << 23 << "23" << LabelsAt({});
}

void TestLogicChecks::scoring()
{
    QFETCH(Presses, presses);
    QFETCH(int, count);
    QFETCH(QString, countText);
    QFETCH(QStringList, lines);

    // One set of windows and one score serve all presses of a row, so a later press meets the
    // controls as the earlier one left them. Both are new for the next row.
    const Windows windows;
    logic::Score score;
    for (const Press &press : presses)
        QVERIFY2(Apply(windows, score, press), qPrintable(press.window));

    QCOMPARE(score.CorrectCount(), count);
    QCOMPARE(score.CountText(), countText);
    QCOMPARE(score.ResultLines(), lines);
    // The labels are also read straight from the score and have to match the result lines one for
    // one, blanks included.
    const auto labels = score.ErrorLabels();
    QCOMPARE(QStringList(labels.begin(), labels.end()), lines);
}

// Case, spaces and look-alike letters count against an answer; invisible format characters and the
// way an accented letter is composed do not.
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
    // Two accepted answers, 0011 and 0100, run together: the whole text has to match, not a part
    // of it.
    QTest::newRow("B1 two answers") << QByteArray("B1") << u"00110100"_s << false;
    QTest::newRow("B1 letter O for zero") << QByteArray("B1") << u"OO11"_s << false;

    QTest::newRow("B2 right") << QByteArray("B2") << u"Алекс"_s << true;
    QTest::newRow("B2 lower case") << QByteArray("B2") << u"алекс"_s << false;
    QTest::newRow("B2 upper case") << QByteArray("B2") << u"АЛЕКС"_s << false;
    QTest::newRow("B2 trailing space") << QByteArray("B2") << u"Алекс "_s << false;
    QTest::newRow("B2 leading space") << QByteArray("B2") << u" Алекс"_s << false;
    // Written with escapes because the Latin and Cyrillic letters look the same in the source.
    QTest::newRow("B2 Latin A") << QByteArray("B2") << u"A\u043B\u0435\u043A\u0441"_s << false;
    QTest::newRow("B2 Latin e, c") << QByteArray("B2") << u"\u0410\u043Bek\u0441"_s << false;
    QTest::newRow("B2 empty") << QByteArray("B2") << QString() << false;
    // The extra character must make the answer wrong, not get lost on the way to the comparison.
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

    // Pasted from a web page or a word processor: characters that show
    // nothing, and letters made of a base and a combining mark.
    QTest::newRow("B1 zero-width space after") << QByteArray("B1") << u"0011\u200B"_s << true;
    // Format characters are ignored in the middle of a word too, not just at its ends.
    QTest::newRow("B2 soft hyphen inside") << QByteArray("B2") << u"Ал\u00ADекс"_s << true;
    QTest::newRow("B3 и with a combining breve") << QByteArray("B3") << u"Андреи\u0306"_s << true;
    // The joiner stands between the letter and its breve and would keep them from composing into
    // й, so it has to be dropped before composition.
    QTest::newRow("B3 и, zero-width joiner, breve") << QByteArray("B3") << u"Андреи\u200D\u0306"_s << true;
    QTest::newRow("B4 word joiner after") << QByteArray("B4") << u"Сталкер\u2060"_s << true;
    QTest::newRow("B6 byte-order mark before") << QByteArray("B6") << u"\uFEFFАнтон"_s << true;
    // This character lies beyond U+FFFF and takes two UTF-16 units, so it is recognised only when
    // the text is examined by code point.
    QTest::newRow("B6 tag character after") << QByteArray("B6") << u"Антон\U000E0041"_s << true;
    // Nothing is left after dropping them, and an empty answer is wrong.
    QTest::newRow("B6 nothing but format characters") << QByteArray("B6") << u"\u200B\u00AD"_s << false;
    QTest::newRow("B6 no-break space is a space") << QByteArray("B6") << u"Антон\u00A0"_s << false;
    // No single character exists for с with an acute, so the mark remains and the text differs.
    QTest::newRow("B2 combining mark that joins nothing") << QByteArray("B2") << u"Алекс\u0301"_s << false;
    // Dropping the zero-width space does not excuse the Cyrillic С next to it.
    QTest::newRow("B5 Latin C with a format character") << QByteArray("B5") << u"D\u0421\u200BBA"_s << false;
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
    const Press press = PressWindow(answers, QString::fromLatin1(Question(slot).window));
    // The window's other typed questions, all answered right. With three fields this is 2, so the
    // count should be 3 for a right answer and 2 for a wrong one. Items are not included, so the
    // sum holds only for windows whose questions are all typed.
    const qsizetype others = press.texts.size() - 1;

    const Windows windows;
    logic::Score score;
    QVERIFY(Apply(windows, score, press));
    QCOMPARE(score.CorrectCount(), static_cast<int>(others) + (right ? 1 : 0));
    // Only this one window is pressed, so at most the line of the tested slot is filled.
    QCOMPARE(score.ResultLines(), right ? LabelsAt({}) : LabelsAt({slot}));
}

// The moc output is included after this because the Q_OBJECT class is defined in a source file,
// not in a header.
PROGRAM_TEST_MAIN(TestLogicChecks)
#include "tst_logictest_checks.moc"
