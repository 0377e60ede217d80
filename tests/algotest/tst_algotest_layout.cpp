// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "algowindows.h"
#include "cp1251.h"
#include "jpegimage.h"
#include "stored_forms.h"

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

using namespace algo;
using namespace Qt::StringLiterals;

// The windows as built from each unit's own stored layout: every row makes a
// control of its kind at its bounds showing its texts, tab orders run without
// gaps, labels take the size of their text. Hand-picked rows check what a
// table cannot say of itself: look-alike letters, double and trailing spaces,
// the number of lines of the wrapped labels, which question stands over
// which group, and the result list's scroll bar.
class TstAlgotestLayout final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void windows_data();
    void windows();
    void controls_data();
    void controls();
    void tabOrder_data();
    void tabOrder();
    void exactCharacters_data();
    void exactCharacters();
    void wrappedLabels_data();
    void wrappedLabels();
    void textsEncodeToCodePage_data();
    void textsEncodeToCodePage();
    void questionsAboveTheirGroups_data();
    void questionsAboveTheirGroups();
    void radioItemsBesideTheirNeighbours_data();
    void radioItemsBesideTheirNeighbours();
    void resultListScrollBar_data();
    void resultListScrollBar();

private:
    std::unique_ptr<AlgoWindows> m_windows;
};

namespace {

// Width of a text as labels measure it: the advances of its characters
// added up, without kerning.
qreal Advance(const QString &text, const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal width = 0;
    for (const QChar c : text)
        width += metrics.horizontalAdvance(c);
    return width;
}

} // namespace

void TstAlgotestLayout::initTestCase()
{
    m_windows = std::make_unique<AlgoWindows>();
}

void TstAlgotestLayout::cleanupTestCase()
{
    m_windows.reset();
}

void TstAlgotestLayout::windows_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : WindowOrder())
        QTest::newRow(qPrintable(window)) << window;
}

void TstAlgotestLayout::windows()
{
    QFETCH(QString, window);
    const FormLayout &layout = LayoutOf(window);
    // Every window is titled with its own name.
    QCOMPARE(QString::fromUtf8(layout.caption), window);

    TForm *form = m_windows->Window(window);
    QVERIFY(form);
    QCOMPARE(form->Caption(), window);
    QCOMPARE(form->size(), QSize(layout.clientWidth, layout.clientHeight));
    QVERIFY(!form->isVisible());

    // One control for each row, named as the row names it, and no others.
    QStringList stored;
    for (const ControlLayout &row : layout.controls)
        stored << QString::fromLatin1(row.name);
    QStringList children;
    for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        children << child->objectName();
    children.sort();
    stored.sort();
    QCOMPARE(children, stored);
    QCOMPARE(QSet<QString>(stored.begin(), stored.end()).size(), stored.size());
}

void TstAlgotestLayout::controls_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("index");
    for (const QString &window : WindowOrder()) {
        const FormLayout &layout = LayoutOf(window);
        for (int i = 0; i < int(layout.controls.size()); ++i)
            QTest::addRow("%s.%s", qPrintable(window), layout.controls[i].name) << window << i;
    }
}

void TstAlgotestLayout::controls()
{
    QFETCH(QString, window);
    QFETCH(int, index);
    const ControlLayout &row = LayoutOf(window).controls[index];
    const QRect stored(row.left, row.top, row.width, row.height);
    TForm *form = m_windows->Window(window);

    auto *control = Find<QWidget>(form, QString::fromLatin1(row.name));
    QVERIFY(control);
    QVERIFY(IsKind(control, row.kind));

    // Labels and pictures never take the focus; everything else has a place
    // in the tab order.
    const bool passive = row.kind == ControlKind::Label || row.kind == ControlKind::Image;
    QCOMPARE(row.tabOrder < 0, passive);
    if (passive)
        QCOMPARE(control->focusPolicy(), Qt::NoFocus);

    // The texts shown are the stored ones, byte for byte in the code page.
    const QStringList shown = ShownTexts(control);
    const QStringList texts = StoredTexts(row);
    QCOMPARE(shown, texts);
    for (qsizetype i = 0; i < texts.size(); ++i)
        QVERIFY2(cp1251::sameBytes(shown[i], texts[i]), qPrintable(texts[i]));

    if (auto *label = qobject_cast<TLabel *>(control)) {
        // A label keeps its stored corner and takes the size of its lines.
        QCOMPARE(label->pos(), stored.topLeft());
        QCOMPARE(label->WordWrap(), row.wordWrap);
        QCOMPARE(label->height(), kLineHeight * int(label->Lines().size()));
        if (!label->WordWrap()) {
            // One line as wide as its text in our face, which comes near
            // the stored width.
            QCOMPARE(label->Lines(), QStringList{label->Caption()});
            QVERIFY2(qAbs(label->width() - row.width) <= kLabelWidthTolerance,
                     qPrintable(QStringLiteral("%1 px, stored %2").arg(label->width()).arg(row.width)));
            return;
        }
        // Wrapped greedily at spaces within the width the label may take:
        // every line fits, and the next line's first word would not have.
        const int fit = TLabel::FitWidth(row.width);
        QVERIFY(label->width() <= fit);
        const QStringList lines = label->Lines();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(Advance(lines[i], label->font()) <= fit, qPrintable(lines[i]));
            if (i + 1 < lines.size()) {
                const QString joined = lines[i] + u' ' + lines[i + 1].section(u' ', 0, 0);
                QVERIFY2(Advance(joined, label->font()) > fit, qPrintable(joined));
            }
        }
        QCOMPARE(lines.join(QString()).remove(u' '), label->Caption().remove(u' '));
        return;
    }

    QCOMPARE(control->geometry(), stored);
    if (auto *group = qobject_cast<TRadioGroup *>(control)) {
        // Four items; the frame's title is the stored caption, none without.
        QCOMPARE(group->Count(), 4);
        QCOMPARE(group->title(), row.caption ? QString::fromUtf8(row.caption) : QString());
        QCOMPARE(group->ItemIndex(), -1);
    } else if (auto *button = qobject_cast<TButton *>(control)) {
        // Every button is wired to a handler of the window's own class.
        QVERIFY(row.onClick);
        QVERIFY2(form->metaObject()->inherits(row.onClick.owner), row.onClick.owner->className());
        QVERIFY(!button->isDefault());
    } else if (auto *image = qobject_cast<TImage *>(control)) {
        QVERIFY(row.picture);
        TGraphic *graphic = image->Picture().Graphic();
        QVERIFY(graphic);
        QVERIFY(!graphic->Size().isEmpty());
        const bool jpeg = QByteArray(row.picture).endsWith(".jpg");
        QCOMPARE(dynamic_cast<TJPEGImage *>(graphic) != nullptr, jpeg);
    } else if (auto *list = qobject_cast<TListBox *>(control)) {
        QCOMPARE(list->Items().Count(), 0);
    }
}

void TstAlgotestLayout::tabOrder_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : WindowOrder())
        QTest::newRow(qPrintable(window)) << window;
}

void TstAlgotestLayout::tabOrder()
{
    QFETCH(QString, window);
    const FormLayout &layout = LayoutOf(window);

    // The stored tab orders run 0, 1, 2 ... without gaps or repeats.
    QList<const ControlLayout *> focusable;
    for (const ControlLayout &row : layout.controls)
        if (row.tabOrder >= 0)
            focusable << &row;
    std::sort(focusable.begin(), focusable.end(),
              [](const ControlLayout *a, const ControlLayout *b) { return a->tabOrder < b->tabOrder; });
    QStringList expected;
    for (qsizetype i = 0; i < focusable.size(); ++i) {
        QCOMPARE(focusable[i]->tabOrder, int(i));
        expected << QString::fromLatin1(focusable[i]->name);
    }

    // The window's chain in that order, with each group's option buttons
    // standing for the group.
    QCOMPARE(TabSequence(m_windows->Window(window)), expected);
}

void TstAlgotestLayout::exactCharacters_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    // Which text of the control: its caption (-1), or the item or line.
    QTest::addColumn<int>("item");
    QTest::addColumn<Fragment>("fragment");

    // Question numbers: Cyrillic "А" (U+0410) or Latin "A".
    QTest::newRow("Form1.Label1 А1) Cyrillic") << "Form1"
                                               << "Label1" << -1 << Starts(u"\u04101)"_s);
    QTest::newRow("Form2.Label2 A2) Latin") << "Form2"
                                            << "Label2" << -1 << Starts(u"A2)"_s);
    QTest::newRow("Form3.Label2 А4. Cyrillic") << "Form3"
                                               << "Label2" << -1 << Starts(u"\u04104."_s);
    QTest::newRow("Form3.Label3 А5. Cyrillic") << "Form3"
                                               << "Label3" << -1 << Starts(u"\u04105."_s);
    QTest::newRow("Form4.Label1 А6. Cyrillic") << "Form4"
                                               << "Label1" << -1 << Starts(u"\u04106."_s);
    QTest::newRow("Form5.Label1 A7. Latin") << "Form5"
                                            << "Label1" << -1 << Starts(u"A7."_s);
    QTest::newRow("Form6.Label3 А8. Cyrillic") << "Form6"
                                               << "Label3" << -1 << Starts(u"\u04108."_s);
    QTest::newRow("Form7.Label1 А9. Cyrillic") << "Form7"
                                               << "Label1" << -1 << Starts(u"\u04109."_s);
    QTest::newRow("Form11.Label1 A12. Latin") << "Form11"
                                              << "Label1" << -1 << Starts(u"A12."_s);
    QTest::newRow("Form12.Label1 A13. Latin") << "Form12"
                                              << "Label1" << -1 << Starts(u"A13."_s);

    // Listings and items.
    QTest::newRow("Form7.Memo1 line 1 Cyrillic А") << "Form7"
                                                   << "Memo1" << 0 << Starts(u"\u0410)"_s);
    QTest::newRow("Form7.Memo1 line 2 Latin B") << "Form7"
                                                << "Memo1" << 1 << Starts(u"B)"_s);
    QTest::newRow("Form7.Memo1 line 3 Latin C") << "Form7"
                                                << "Memo1" << 2 << Starts(u"C)"_s);
    QTest::newRow("Form7.Memo1 line 4 Latin D") << "Form7"
                                                << "Memo1" << 3 << Starts(u"D)"_s);
    QTest::newRow("Form7.RadioGroup2 item 0 Latin") << "Form7"
                                                    << "RadioGroup2" << 0 << Starts(u"A) ABCD"_s);
    QTest::newRow("Form7.RadioGroup2 item 3 Latin") << "Form7"
                                                    << "RadioGroup2" << 3 << Starts(u"D) DABC"_s);
    QTest::newRow("Form5.Memo1 line 3 Cyrillic Х") << "Form5"
                                                   << "Memo1" << 2 << Ends(u"\u0425: "_s);
    QTest::newRow("Form5.Memo1 line 8 Latin X") << "Form5"
                                                << "Memo1" << 7 << Ends(u"X: '); "_s);
    QTest::newRow("Form5.Memo1 line 5 Latin X, A, B") << "Form5"
                                                      << "Memo1" << 4 << At(7, u"X); A:=X"_s);
    QTest::newRow("Form2.RadioGroup1 item 0 Cyrillic ЛВ1") << "Form2"
                                                           << "RadioGroup1" << 0 << At(6, u"\u041B\u04121"_s);
    QTest::newRow("Form2.RadioGroup1 item 2 Cyrillic ЛВ2")
        << "Form2"
        << "RadioGroup1" << 2 << At(26, u"\u041B\u04122"_s);
    QTest::newRow("Form12.RadioGroup1 item 0 Latin U1") << "Form12"
                                                        << "RadioGroup1" << 0 << At(3, u"U1="_s);
    QTest::newRow("Form13.RadioGroup1 item 3 Latin P, Q") << "Form13"
                                                          << "RadioGroup1" << 3 << At(3, u"P=1 Q"_s);

    // Spaces at the end, and two in a row.
    QTest::newRow("Form12.Label1 ends with one space") << "Form12"
                                                       << "Label1" << -1 << Ends(u"3. "_s);
    QTest::newRow("Form7.Label2 ends with one space") << "Form7"
                                                      << "Label2" << -1 << Ends(u"\u044B "_s);
    QTest::newRow("Form3.RadioGroup2 item 1 ends with one space") << "Form3"
                                                                  << "RadioGroup2" << 1 << Ends(u"\u0439 "_s);
    QTest::newRow("Form5.Memo1 line 2 ends with one space") << "Form5"
                                                            << "Memo1" << 1 << Ends(u"); "_s);
    QTest::newRow("Form5.Memo1 line 10 ends with one space") << "Form5"
                                                             << "Memo1" << 9 << Ends(u"<A "_s);
    QTest::newRow("Form10.Memo1 line 4 ends with one space") << "Form10"
                                                             << "Memo1" << 3 << Ends(u"); "_s);
    QTest::newRow("Form11.RadioGroup1 item 0 two spaces") << "Form11"
                                                          << "RadioGroup1" << 0 << At(2, u"0  \u0440"_s);
    QTest::newRow("Form4.Label1 two spaces after n") << "Form4"
                                                     << "Label1" << -1 << At(89, u" n  \u043F"_s);
}

void TstAlgotestLayout::exactCharacters()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, item);
    QFETCH(Fragment, fragment);

    const std::optional<QString> shown = ShownText(m_windows->Window(window), control, item);
    QVERIFY(shown);
    QVERIFY2(Holds(*shown, fragment), qPrintable(u"text: \"%1\""_s.arg(*shown)));
}

void TstAlgotestLayout::wrappedLabels_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    // The word each line but the last ends with, as the label's stored width
    // breaks the text.
    QTest::addColumn<QStringList>("breaksAfter");

    QTest::newRow("Form1.Label1 stays one line") << "Form1"
                                                 << "Label1" << QStringList{};
    QTest::newRow("Form4.Label1 three lines") << "Form4"
                                              << "Label1" << QStringList{"квадратную", "заносятся"};
    QTest::newRow("Form12.Label1 two lines") << "Form12"
                                             << "Label1" << QStringList{"логические"};
    QTest::newRow("Form13.Label1 lower than stored") << "Form13"
                                                     << "Label1" << QStringList{"приведенной"};
}

void TstAlgotestLayout::wrappedLabels()
{
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QStringList, breaksAfter);

    auto *control = Find<TLabel>(m_windows->Window(window), label);
    QVERIFY(control);
    const ControlLayout &row = RowOf(window, label);
    QVERIFY(row.wordWrap);
    QVERIFY(control->WordWrap());

    const QStringList lines = control->Lines();
    QCOMPARE(lines.size(), breaksAfter.size() + 1);
    for (qsizetype i = 0; i < breaksAfter.size(); ++i)
        QCOMPARE(lines[i].section(u' ', -1), breaksAfter[i]);
    // As high as its lines, whatever height is stored.
    QCOMPARE(control->height(), 13 * int(lines.size()));
    QCOMPARE(control->pos(), QPoint(row.left, row.top));
    // Broken within the stored width, and nothing lost but the spaces at
    // the breaks.
    QVERIFY(control->width() <= row.width);
    const QFontMetrics metrics(control->font());
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= row.width, qPrintable(line));
    QCOMPARE(lines.join(QString()).remove(u' '), control->Caption().remove(u' '));
}

void TstAlgotestLayout::textsEncodeToCodePage_data()
{
    QTest::addColumn<QString>("window");
    for (const QString &window : WindowOrder())
        QTest::newRow(qPrintable(window)) << window;
}

void TstAlgotestLayout::textsEncodeToCodePage()
{
    QFETCH(QString, window);
    TForm *form = m_windows->Window(window);
    QVERIFY(cp1251::encode(form->Caption()).has_value());
    const QStringList texts = ControlTexts(form);
    for (const QString &text : texts)
        QVERIFY2(cp1251::encode(text).has_value(), qPrintable(text));
    QVERIFY(!texts.isEmpty());
}

void TstAlgotestLayout::questionsAboveTheirGroups_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("group");

    // The windows with more than one question: each question's text, or the
    // listing under it, stands right above its own group.
    QTest::newRow("Form3 Label1 over RadioGroup1") << "Form3"
                                                   << "Label1"
                                                   << "RadioGroup1";
    QTest::newRow("Form3 Label2 over RadioGroup2") << "Form3"
                                                   << "Label2"
                                                   << "RadioGroup2";
    QTest::newRow("Form3 Label3 over RadioGroup3") << "Form3"
                                                   << "Label3"
                                                   << "RadioGroup3";
    QTest::newRow("Form7 Memo1 (priority) over RadioGroup2") << "Form7"
                                                             << "Memo1"
                                                             << "RadioGroup2";
    QTest::newRow("Form7 Memo2 (value of S) over RadioGroup1") << "Form7"
                                                               << "Memo2"
                                                               << "RadioGroup1";
}

void TstAlgotestLayout::questionsAboveTheirGroups()
{
    QFETCH(QString, window);
    QFETCH(QString, question);
    QFETCH(QString, group);
    TForm *form = m_windows->Window(window);
    auto *text = Find<QWidget>(form, question);
    auto *own = Find<TRadioGroup>(form, group);
    QVERIFY(text && own);
    QVERIFY(text->geometry().bottom() < own->geometry().top());
    // No other group comes between the question and its own.
    for (TRadioGroup *other : form->findChildren<TRadioGroup *>(Qt::FindDirectChildrenOnly)) {
        if (other == own)
            continue;
        const int top = other->geometry().top();
        QVERIFY2(top < text->geometry().bottom() || top > own->geometry().top(),
                 qPrintable(other->objectName()));
    }
}

void TstAlgotestLayout::radioItemsBesideTheirNeighbours_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("neighbour");
    // True: the item's middle lies within the neighbour's height (beside it);
    // false: the item ends above the neighbour's top.
    QTest::addColumn<bool>("beside");

    QTest::newRow("Form4 item 1 beside Memo1") << "Form4"
                                               << "RadioGroup1" << 0 << "Memo1" << true;
    QTest::newRow("Form4 item 2 beside Memo2") << "Form4"
                                               << "RadioGroup1" << 1 << "Memo2" << true;
    QTest::newRow("Form4 item 3 beside Memo3") << "Form4"
                                               << "RadioGroup1" << 2 << "Memo3" << true;
    QTest::newRow("Form4 item 4 beside Memo4") << "Form4"
                                               << "RadioGroup1" << 3 << "Memo4" << true;
    QTest::newRow("Form3 last item above Label4") << "Form3"
                                                  << "RadioGroup3" << 3 << "Label4" << false;
}

void TstAlgotestLayout::radioItemsBesideTheirNeighbours()
{
    QFETCH(QString, window);
    QFETCH(QString, group);
    QFETCH(int, item);
    QFETCH(QString, neighbour);
    QFETCH(bool, beside);

    TForm *form = m_windows->Window(window);
    auto *control = Find<TRadioGroup>(form, group);
    auto *other = Find<QWidget>(form, neighbour);
    QVERIFY(control && other);
    QRadioButton *button = control->Button(item);
    QVERIFY(button);
    const QRect itemRect(button->mapTo(form, QPoint(0, 0)), button->size());
    // Every item is one line high at least, and inside its group.
    QVERIFY(itemRect.height() >= 13);
    QVERIFY(control->geometry().contains(itemRect));
    if (beside) {
        QVERIFY(itemRect.center().y() >= other->geometry().top());
        QVERIFY(itemRect.center().y() <= other->geometry().bottom());
    } else {
        QVERIFY(itemRect.bottom() < other->geometry().top());
    }
}

void TstAlgotestLayout::resultListScrollBar_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("empty") << 0 << false;
    QTest::newRow("one line") << 1 << false;
    QTest::newRow("four lines fit") << 4 << false;
    QTest::newRow("fifth line brings the scroll bar") << 5 << true;
    QTest::newRow("fourteen lines") << 14 << true;
    QTest::newRow("back to three") << 3 << false;
}

void TstAlgotestLayout::resultListScrollBar()
{
    QFETCH(int, lines);
    QFETCH(bool, scrollBar);

    Form8->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form8));
    QStringList texts;
    for (int i = 0; i < lines; ++i)
        texts << QString::number(i);
    Form8->ListBox1->Items().Assign(texts);
    QCOMPARE(Form8->ListBox1->Items().Count(), lines);
    QTRY_COMPARE(Form8->ListBox1->verticalScrollBar()->isVisible(), scrollBar);
}

PROGRAM_TEST_MAIN(TstAlgotestLayout)
#include "tst_algotest_layout.moc"
