// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "logic_windows.h"

#include "checks.h"
#include "cp1251.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace logictest;

namespace {

// Written as an exclusion: a control kind added later counts as taking the focus until it is named
// here, and tabOrder() will then demand a tab number for it.
bool TakesFocus(ControlKind kind)
{
    return kind != ControlKind::Label && kind != ControlKind::Image;
}

// Every text a window shows: its title, captions, items and button texts.
QStringList TextsOf(const TForm *form)
{
    return QStringList{form->Caption()} + ControlTexts(form);
}

} // namespace

// Compares the real windows with the stored layouts they are built from, and with texts written
// out here by hand. Most tests run once per window, per control or per question, with the rows
// drawn from the program's own tables, so a window or control added there is covered without a
// change here. The rows of texts_data() and listBoxLines_data() are the exception and have to be
// extended by hand.
class TestLogicLayout final : public QObject {
    Q_OBJECT
private slots:

    // QTest calls this before each data row, not just each test function. Every row therefore
    // starts from untouched windows, which the checks for "nothing chosen" and "empty" depend on.
    void init() { m_windows = std::make_unique<Windows>(); }
    void cleanup() { m_windows.reset(); }

    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void tabOrder_data();
    void tabOrder();
    void storedOrder_data();
    void storedOrder();
    void texts_data();
    void texts();
    void answerControls_data();
    void answerControls();
    void emptyLabel();
    void listBoxLines_data();
    void listBoxLines();
    void codePage_data();
    void codePage();

private:
    std::unique_ptr<Windows> m_windows;
};

// One row per window, tagged with its name. tabOrder, storedOrder and codePage call this for their
// rows as well, so a column added here reaches them too.
void TestLogicLayout::windows_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : WindowOrder())
        QTest::newRow(qPrintable(window)) << window;
}

// The program makes one window per stored layout, with its title and client
// size.
void TestLogicLayout::windows()
{
    QFETCH(QString, window);
    const FormLayout &layout = LayoutOf(window);
    QCOMPARE(m_windows->All().size(), std::size_t(WindowOrder().size()));
    TForm *form = m_windows->Form(window);
    QCOMPARE(form->Caption(), QString::fromUtf8(layout.caption));
    QCOMPARE(form->size(), QSize(layout.clientWidth, layout.clientHeight));
    // Created hidden; only the program's start shows the first one.
    QVERIFY(!form->isVisible());
}

void TestLogicLayout::controls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("row");
    for (const QString &window : WindowOrder()) {
        const FormLayout &layout = LayoutOf(window);
        // The row carries the control's index, and the test looks the layout up again from it. The
        // tag joins both names, as in "Form1.Button1", so a failure names the control directly.
        for (qsizetype row = 0; row < qsizetype(layout.controls.size()); ++row)
            QTest::addRow("%s.%s", layout.name, layout.controls[static_cast<std::size_t>(row)].name)
                << window << static_cast<int>(row);
    }
}

// Every stored row builds a control of its kind, at its place, with its
// texts; a label sizes itself to its text.
void TestLogicLayout::controls()
{
    QFETCH(QString, window);
    QFETCH(int, row);
    const ControlLayout &stored = LayoutOf(window).controls[static_cast<std::size_t>(row)];
    const QString name = QString::fromLatin1(stored.name);
    const QRect bounds(stored.left, stored.top, stored.width, stored.height);
    // A stored caption may be null. It is turned into an empty text here, so such a control is
    // expected to show nothing.
    const QString caption = QString::fromUtf8(stored.caption ? stored.caption : "");

    TForm *form = m_windows->Form(window);
    // The window must really be on screen: isVisible() on a child is false as long as its parent
    // window is hidden.
    form->Show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    auto *control = Find<QWidget>(form, name);
    QVERIFY(control);
    QVERIFY2(IsKind(control, stored.kind), control->metaObject()->className());
    QVERIFY(control->isVisible());

    // Labels come first and leave the function early, because their size follows their text and
    // need not equal the stored one. The exact geometry check further down would be wrong for
    // them.
    if (auto *label = qobject_cast<TLabel *>(control)) {
        // A label keeps its place and sizes itself to its text, 13 px a line.
        QCOMPARE(label->Caption(), caption);
        QCOMPARE(label->pos(), bounds.topLeft());
        QCOMPARE(label->WordWrap(), stored.wordWrap);
        // The height must be a whole number of lines: at 13 px a line, three lines make 39 px.
        QCOMPARE(label->height(), kLineHeight * static_cast<int>(label->Lines().size()));
        if (stored.wordWrap) {
            // Wrapped within the stored width into as many lines as the
            // stored height holds: fewer leave a gap the window was drawn
            // around, more run into the next control.
            QVERIFY2(label->width() <= TLabel::FitWidth(bounds.width()),
                     qPrintable(u"width %1, stored %2"_s.arg(label->width()).arg(bounds.width())));
            QCOMPARE(label->height(), bounds.height());
        } else if (caption.isEmpty()) {
            // Sized like one space, one line high, whatever was stored.
            QCOMPARE(label->size(), QSize(QFontMetrics(label->font()).horizontalAdvance(u' '), kLineHeight));
        } else {
            QCOMPARE(label->Lines().size(), 1);
            QCOMPARE(label->height(), kLineHeight);
            // The width depends on the font's measurements, so it may differ from the stored one
            // by up to the tolerance, in either direction.
            QVERIFY2(std::abs(label->width() - bounds.width()) <= kLabelWidthTolerance,
                     qPrintable(u"width %1, stored %2"_s.arg(label->width()).arg(bounds.width())));
        }
        return;
    }

    // From here on the control is not a label, and place and size must match the stored values to
    // the pixel.
    QCOMPARE(control->geometry(), bounds);
    // Word wrap has a meaning for labels only, so a stored row of another kind that sets it is an
    // error in the table.
    QVERIFY(!stored.wordWrap);
    if (auto *group = qobject_cast<TRadioGroup *>(control)) {
        QCOMPARE(group->title(), caption);
        QCOMPARE(group->Items(), StoredTexts(stored));
        // -1 means that no item is chosen. The group, the edit and the list box must all start
        // without an answer or a result; a kind not named in this chain, such as an image, is
        // checked for place and size alone.
        QCOMPARE(group->ItemIndex(), -1);
    } else if (auto *button = qobject_cast<TButton *>(control)) {
        QCOMPARE(button->Caption(), caption);
    } else if (auto *edit = qobject_cast<TEdit *>(control)) {
        QCOMPARE(edit->Text(), QString());
    } else if (auto *list = qobject_cast<TListBox *>(control)) {
        QCOMPARE(list->Items().Count(), 0);
    }
}

void TestLogicLayout::tabOrder_data()
{
    windows_data();
}

// The controls that take the focus number 0, 1, 2 ... without gap or
// repeat, the others none, and Tab visits them in that order.
void TestLogicLayout::tabOrder()
{
    QFETCH(QString, window);
    std::vector<const ControlLayout *> focusable;
    for (const ControlLayout &row : LayoutOf(window).controls) {
        // Checked in both directions: a focusable control without a tab number fails, and so does
        // a label or image that has one.
        QVERIFY2(TakesFocus(row.kind) == (row.tabOrder >= 0), row.name);
        if (row.tabOrder >= 0)
            focusable.push_back(&row);
    }
    // Sorts pointers to the stored rows by their tab number, so the layout itself keeps its order,
    // which storedOrder() relies on.
    std::ranges::sort(focusable, {}, &ControlLayout::tabOrder);
    QStringList expected;
    for (std::size_t i = 0; i < focusable.size(); ++i) {
        // After sorting, each number must equal its position, which finds gaps and repeats alike:
        // 0, 1, 1 fails at position 2, and 0, 2 fails at position 1.
        QCOMPARE(focusable[i]->tabOrder, static_cast<int>(i));
        expected << QString::fromLatin1(focusable[i]->name);
    }
    // Without this, a window with no focusable control would pass by comparing two empty lists.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(TabSequence(m_windows->Form(window)), expected);
}

void TestLogicLayout::storedOrder_data()
{
    windows_data();
}

// The controls are made in stored order: a later label is drawn over an
// earlier one where they overlap.
void TestLogicLayout::storedOrder()
{
    QFETCH(QString, window);
    QStringList stored;
    for (const ControlLayout &row : LayoutOf(window).controls)
        stored << QString::fromLatin1(row.name);
    QStringList made;
    // Qt keeps children in the order they were added and moves a widget within that list when it
    // is raised or lowered, so this order is also the drawing order. Direct children only: the
    // buttons inside a radio group are not rows of the layout.
    for (const QWidget *child : m_windows->Form(window)->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        made << child->objectName();
    QCOMPARE(made, stored);
}

void TestLogicLayout::texts_data()
{
    // The columns say where a text is found: the window, the control in it, and the item. Item -1
    // means the control's own caption, while 0 and up picks an item of a radio group. The fragment
    // says what the text must start with, end with, contain or equal.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("item");
    QTest::addColumn<Fragment>("fragment");

    // Question numbers: Latin A in A1 and A2 only, Cyrillic А and В elsewhere.
    QTest::newRow("A1 Latin") << "Form1"
                              << "RadioGroup1" << -1 << Starts(u"A1. Какое"_s);
    QTest::newRow("A2 Latin") << "Form1"
                              << "Label1" << -1 << Starts(u"A2. Какике"_s);
    QTest::newRow("A3 Cyrillic") << "Form1"
                                 << "Label6" << -1 << Starts(u"\u04103. Символом Y"_s);
    QTest::newRow("A4 Cyrillic") << "Form2"
                                 << "Label1" << -1 << Starts(u"\u04104. "_s);
    QTest::newRow("A5 Cyrillic") << "Form2"
                                 << "RadioGroup2" << -1 << Starts(u"\u04105. "_s);
    QTest::newRow("A6 Cyrillic") << "Form3"
                                 << "RadioGroup1" << -1 << Starts(u"\u04106. "_s);
    QTest::newRow("A7 Cyrillic") << "Form3"
                                 << "Label1" << -1 << Starts(u"\u04107. "_s);
    QTest::newRow("A8 Cyrillic") << "Form3"
                                 << "Label2" << -1 << Starts(u"\u04108. "_s);
    QTest::newRow("A9 Cyrillic") << "Form4"
                                 << "Label1" << -1 << Starts(u"\u04109. "_s);
    QTest::newRow("A10 Cyrillic") << "Form4"
                                  << "Label2" << -1 << Starts(u"\u041010. "_s);
    QTest::newRow("A11 Cyrillic") << "Form4"
                                  << "Label3" << -1 << Starts(u"\u041011. "_s);
    // Both spaces after the number are part of the expected text; an editor or formatter that
    // joins them would make the row fail.
    QTest::newRow("A12 Cyrillic, two spaces") << "Form5"
                                              << "Label1" << -1 << Starts(u"\u041012.  Из"_s);
    QTest::newRow("A13 Cyrillic, two spaces") << "Form5"
                                              << "Label2" << -1 << Starts(u"\u041013.  В первом"_s);
    QTest::newRow("A14 Cyrillic") << "Form6"
                                  << "Label1" << -1 << Starts(u"\u041014. "_s);
    QTest::newRow("A15 Cyrillic") << "Form6"
                                  << "Label2" << -1 << Starts(u"\u041015. "_s);
    QTest::newRow("A16 Cyrillic") << "Form7"
                                  << "Label1" << -1 << Starts(u"\u041016. "_s);
    QTest::newRow("A17 Cyrillic") << "Form7"
                                  << "Label2" << -1 << Starts(u"\u041017. "_s);
    QTest::newRow("part B Cyrillic") << "Form8"
                                     << "Label1" << -1 << Equals(u"ЧАСТЬ \u0412"_s);
    QTest::newRow("B1 Cyrillic") << "Form8"
                                 << "Label2" << -1 << Starts(u"\u04121. "_s);
    QTest::newRow("B2 Cyrillic") << "Form8"
                                 << "Label3" << -1 << Starts(u"\u04122. "_s);
    QTest::newRow("B3 Cyrillic") << "Form8"
                                 << "Label7" << -1 << Starts(u"\u04123. "_s);
    QTest::newRow("B4 Cyrillic") << "Form9"
                                 << "Label1" << -1 << Starts(u"\u04124. "_s);
    QTest::newRow("B5 Cyrillic") << "Form9"
                                 << "Label7" << -1 << Starts(u"\u04125. "_s);
    QTest::newRow("B6 Cyrillic") << "Form10"
                                 << "Label1" << -1 << Starts(u"\u04126. "_s);

    // Cyrillic letters among Latin ones, and the other way round.
    QTest::newRow("A1 Cyrillic K=0") << "Form1"
                                     << "RadioGroup1" << -1 << Ends(u"при \u041A=0, L=1, M=0, N=1?"_s);
    QTest::newRow("A1 item Latin K") << "Form1"
                                     << "RadioGroup1" << 0 << Equals(u"\u00AC(\u00ACK)^L v N ^ M"_s);
    QTest::newRow("A1 item 3") << "Form1"
                               << "RadioGroup1" << 3 << Equals(u"N ^ (L v M v \u00AC(L^M)) v \u00ACM"_s);
    QTest::newRow("A2 expression") << "Form1"
                                   << "Label1" << -1 << Ends(u"\u00AC( \u00ACX ^ \u00AC(Y ^Z))?"_s);
    QTest::newRow("A2 fourth expression") << "Form1"
                                          << "Label5" << -1 << Equals(u"4) X v (\u00ACY ^ \u00ACZ)"_s);
    QTest::newRow("A3 yo") << "Form1"
                           << "Label6" << -1 << Contains(u"от тр\u0451х аргументов: a,b,c."_s);
    QTest::newRow("A5 formula") << "Form2"
                                << "RadioGroup2" << -1 << Ends(u"\u00AC((X+y>0) v (X-Y>=2)) ^ (X*Y<=0) ?"_s);
    QTest::newRow("A6 two spaces") << "Form3"
                                   << "RadioGroup1" << -1
                                   << Ends(u"выражению  \u00AC(\u00ACA^\u00AC(B^C))"_s);
    // U+0442 is a Cyrillic т, standing directly after the Latin Z.
    QTest::newRow("A7 Cyrillic t after Z") << "Form3"
                                           << "Label1" << -1 << Contains(u"X,Y,Z\u0442 НЕ"_s);
    QTest::newRow("A7 item 1") << "Form3"
                               << "RadioGroup2" << 1 << Equals(u"\u00AC(X^Y^Z)->(XvY)"_s);
    // One row for each of the four items, since each holds its own copy of the phrase and could
    // differ in a single letter.
    for (int item = 0; item < 4; ++item)
        QTest::addRow("A8 item %d Cyrillic s", item)
            << "Form3"
            << "RadioGroup3" << item << Contains(u"чисел a,b \u0438 \u0441 "_s);
    QTest::newRow("A9 item 3")
        << "Form4"
        << "RadioGroup1" << 3
        << Equals(u"4) \u00AC(B=0 v C=0) ^ A=0 v \u00AC(A=0 vC=0) ^B=0 v \u00AC(A=0 v B=0)^C=0"_s);
    QTest::newRow("A12 item 2 without yo") << "Form5"
                                           << "RadioGroup1" << 2 << Ends(u"Дядя Федор-нет"_s);
    // Items count from 0 while the numbers in the texts count from 1, so item 3 is the one that
    // begins with "4)". It has ё (U+0451) in the name where item 2 has a plain е.
    QTest::newRow("A12 item 3 with yo") << "Form5"
                                        << "RadioGroup1" << 3 << Starts(u"4)Дядя Ф\u0451дор"_s);
    QTest::newRow("A13 trailing two spaces") << "Form5"
                                             << "Label5" << -1 << Ends(u"закончены.  "_s);
    QTest::newRow("A15 two spaces") << "Form6"
                                    << "Label3" << -1 << Contains(u"плаванием\".  Вера:"_s);
    QTest::newRow("B1 Latin variables") << "Form8"
                                        << "Label2" << -1 << Contains(u"переменных A,B,C,D, при"_s);
    // Three of the four variables are Cyrillic here and the D is Latin, whereas the row above
    // finds all four in Latin letters earlier in the same label.
    QTest::newRow("B1 Cyrillic A, B, C, Latin D")
        << "Form8"
        << "Label2" << -1 << Ends(u"\u0410=1\u0431 \u0412=0 \u0421=0 D=1."_s);
    // Compared as a whole, so that the space at the very end counts; a check of the beginning
    // would not notice its loss.
    QTest::newRow("B2 trailing space")
        << "Form8"
        << "Label4" << -1 << Equals(u"Боб:\"Это сделал Джек\" Джек:\"Я не угонял\" "_s);
    QTest::newRow("B5 Latin skiers") << "Form9"
                                     << "Label7" << -1 << Contains(u"лыжники A,B,C,D были"_s);
    QTest::newRow("B5 Cyrillic answers")
        << "Form9"
        << "Label7" << -1
        << Contains(u"\"\u0421 будет первым, а \u0410 четвертым\", \"D будет первым, а \u0412 вторым\", "
                    u"\"D будет вторым, а \u0412 третьим\""_s);
    // Texts are matched exactly as they stand, spelling included. A change to the wording in a
    // window's table needs the same change in its row here.
    QTest::newRow("B5 Latin letters asked")
        << "Form9"
        << "Label7" << -1 << Ends(u"буквы A,B,C,D в порядке уббывания."_s);

    // Window titles (an empty control name) and the captions of the radio
    // groups and buttons.
    QTest::newRow("Form1 title quotes") << "Form1"
                                        << "" << -1 << Equals(u"Блок \"Основы логики\""_s);
    QTest::newRow("Form9 title without space") << "Form9"
                                               << "" << -1 << Equals(u"страница9"_s);
    QTest::newRow("Form10 title") << "Form10"
                                  << "" << -1 << Equals(u"страница 10"_s);
    // A caption of one space and no caption at all are different texts and are kept apart:
    // RadioGroup2 must have the space, RadioGroup3 in the next rows must have nothing.
    QTest::newRow("Form1 one-space caption") << "Form1"
                                             << "RadioGroup2" << -1 << Equals(u" "_s);
    QTest::newRow("Form1 no caption") << "Form1"
                                      << "RadioGroup3" << -1 << Equals(QString());
    QTest::newRow("Form2 no caption") << "Form2"
                                      << "RadioGroup1" << -1 << Equals(QString());
    QTest::newRow("Form7 no caption") << "Form7"
                                      << "RadioGroup2" << -1 << Equals(QString());
    QTest::newRow("Form1 button") << "Form1"
                                  << "Button1" << -1 << Equals(u"далее"_s);
    QTest::newRow("Form9 button") << "Form9"
                                  << "Button1" << -1 << Equals(u"далее"_s);
    QTest::newRow("Form10 button") << "Form10"
                                   << "Button1" << -1 << Equals(u"ответить"_s);
    QTest::newRow("Form11 button") << "Form11"
                                   << "Button1" << -1 << Equals(u"результат"_s);
    QTest::newRow("Form11 count heading") << "Form11"
                                          << "Label1" << -1 << Equals(u"Верные ответы:"_s);
    QTest::newRow("Form11 error heading") << "Form11"
                                          << "Label2" << -1 << Equals(u"Неверные ответы:"_s);
    QTest::newRow("Form11 empty label") << "Form11"
                                        << "Label3" << -1 << Equals(QString());
}

// The letters that look alike are told apart by code point, written here
// independently of the windows' tables.
void TestLogicLayout::texts()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, item);
    QFETCH(Fragment, fragment);

    const TForm *form = m_windows->Form(window);
    // Runs for caption rows as well as item rows. A name that belongs to another kind of control,
    // or the empty name used for a title, finds no group and skips the count.
    if (auto *group = Find<TRadioGroup>(form, control))
        QCOMPARE(group->Count(), 4);
    const std::optional<QString> text = ShownText(form, control, item);
    // A missing control must not pass for an empty text, or the rows that expect no caption would
    // succeed with a mistyped control name.
    if (!text)
        QFAIL("no such control");
    QVERIFY2(Holds(*text, fragment), qPrintable(u"text: \"%1\""_s.arg(*text)));
}

void TestLogicLayout::answerControls_data()
{
    QTest::addColumn<int>("slot");
    for (int slot = 0; slot < logic::kQuestionCount; ++slot)
        QTest::addRow("%s", Question(slot).label) << slot;
}

// The answer key names, for every question, a control of the right kind on
// a window of the program, untouched at start; a radio group has the item
// the key names. Which item is right is worked out in
// tst_logictest_solutions.
void TestLogicLayout::answerControls()
{
    QFETCH(int, slot);
    const logic::Question &question = Question(slot);
    const TForm *form = m_windows->Form(QString::fromLatin1(question.window));
    const QString name = QString::fromLatin1(question.control);
    if (IsTyped(slot)) {
        auto *edit = Find<TEdit>(form, name);
        QVERIFY(edit);
        QCOMPARE(edit->Text(), QString());
        // A line edit cuts off input beyond its maximum length, so a small limit would change long
        // answers before they are judged.
        QVERIFY(edit->maxLength() >= 32767);
    } else {
        auto *group = Find<TRadioGroup>(form, name);
        QVERIFY(group);
        QCOMPARE(group->ItemIndex(), -1);
        QCOMPARE(group->Count(), 4);
        // Items count from 0, so with four of them the highest index the key may name is 3.
        QVERIFY(question.correctItem < group->Count());
    }
}

void TestLogicLayout::emptyLabel()
{
    Form11->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form11));
    TLabel *label = Form11->Label3;
    QCOMPARE(label->Caption(), QString());
    QCOMPARE(label->pos(), QPoint(16, 59));
    QCOMPARE(label->height(), kLineHeight);
    // An empty label is still as wide as one space in its own font, the same rule that controls()
    // applies to every label without a caption.
    QCOMPARE(label->width(), QFontMetrics(label->font()).horizontalAdvance(u' '));
    // The result is written elsewhere; this label stays empty.
    QTest::mouseClick(Form11->Button1, Qt::LeftButton);
    QCOMPARE(label->Caption(), QString());
    // No question window's button has been pressed in this test, yet the list gets its full 23
    // lines: the number of lines does not depend on how many questions have been judged.
    QCOMPARE(Form11->ListBox2->Items().Count(), 23);
}

void TestLogicLayout::listBoxLines_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrollBar");
    // The rows close in on the limit from both sides: 30 lines must still fit without a scroll
    // bar, and 31 must bring it up.
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("23 lines of one result") << 23 << false;
    QTest::newRow("30 lines fill it") << 30 << false;
    QTest::newRow("31 lines overflow") << 31 << true;
    QTest::newRow("46 lines") << 46 << true;
}

// ListBox2 holds 30 whole lines before it needs its scroll bar.
void TestLogicLayout::listBoxLines()
{
    QFETCH(int, lines);
    QFETCH(bool, scrollBar);
    Form11->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form11));
    TListBox *list = Form11->ListBox2;
    QStringList texts;
    for (int i = 0; i < lines; ++i)
        texts << u"B%1"_s.arg(i);
    list->Items().Assign(texts);
    // Qt lays the list out with a delay after its items change, so the scroll bar's state is
    // polled until it matches instead of being read once.
    QTRY_COMPARE(list->verticalScrollBar()->isVisible(), scrollBar);
    // Whole-number division drops a partly visible line: at 13 px a line, any height from 390 to
    // 402 px gives 30.
    QCOMPARE(list->viewport()->height() / kLineHeight, 30);
    // Looks only at lines that show without scrolling. With 31 or 46 lines the rest lie below the
    // visible part, and with none the loop does not run.
    for (int i = 0; i < std::min(lines, 30); ++i) {
        const QRect line = list->visualItemRect(list->item(i));
        QCOMPARE(line.height(), kLineHeight);
        QVERIFY(list->viewport()->rect().contains(line));
    }
}

void TestLogicLayout::codePage_data()
{
    windows_data();
}

// Every text the windows show has a byte in code page 1251, "ё" and "¬"
// included.
void TestLogicLayout::codePage()
{
    QFETCH(QString, window);
    const QStringList texts = TextsOf(m_windows->Form(window));
    // Makes sure that texts were really collected; with an empty list the loop below would pass
    // without checking anything.
    QVERIFY(texts.size() > 2);
    for (const QString &text : texts) {
        const auto bytes = cp1251::encode(text);
        QVERIFY2(bytes.has_value(), qPrintable(text));
        // The code page has one byte per character, so equal sizes show that nothing was dropped
        // or written as a longer replacement.
        QCOMPARE(bytes->size(), text.size());
    }
}

PROGRAM_TEST_MAIN(TestLogicLayout)
#include "tst_logictest_layout.moc"
