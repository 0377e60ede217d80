// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "sample_layout.h"

#include <QApplication>
#include <QLinearGradient>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

// Checks the radio group by its geometry, its behaviour under mouse and keyboard, and its pixels.
// The geometry and input tests build a group from a ControlLayout or take the one on TSampleForm,
// then ask it for its buttons and ItemIndex. The drawing tests go through Show, which turns a Look
// into a window, a picture and a count of copied marks; the same Look is rendered with the group's
// buttons and with plain QRadioButtons, and the pictures must match. That count is the growth of a
// running counter, so Show reads it immediately before and after one repaint.
class TestRadioGroup : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, so the look is in place before a test
    // creates its first widget.
    void initTestCase() { TApplication::SetUpLook(); }

    void itemsSpreadOverHeight_data();
    void itemsSpreadOverHeight();
    void clickSelects_data();
    void clickSelects();
    void selectionNeverReturnsToNone();
    void groupsAreIndependent();
    void captionGap();
    void marksAsQtDrawsThem_data();
    void marksAsQtDrawsThem();
    void fewMarksKept();

private:
    struct Look {
        // In window coordinates; Show makes the window 320 x 200, so bounds reaching past that are
        // cut off in the picture.
        QRect bounds;
        // Index of the checked item; -1 leaves the group with nothing selected. The same
        // convention holds for down and focus.
        int checked = -1;
        bool disabled = false;
        int down = -1;
        int focus = -1;
        // A default brush has the style Qt::NoBrush, which Show takes as leaving the group's
        // palette alone.
        QBrush background;
        // A QStyleFactory key, or empty to keep the style the buttons already have.
        QString style;
    };
    // Shows a window with one group as look says, repaints the group and
    // reads the window back from its backing store, the items drawn by the
    // group's own buttons or, with plain, by Qt's option buttons in their
    // place. copied: how many marks that repaint copied from kept pictures.
    static void Show(const Look &look, bool plain, QImage *image, qint64 *copied);
};

// The order matters: state and style are set before the window appears, focus needs an active
// window, and the pressed state comes after the focus. A failing QVERIFY in here returns from this
// function alone, so image and copied may be left unset and a caller has to ask
// QTest::currentTestFailed().
void TestRadioGroup::Show(const Look &look, bool plain, QImage *image, qint64 *copied)
{
    // Declared before the window so that it is destroyed after it: QWidget::setStyle takes no
    // ownership, and the buttons use this style until they are gone.
    std::unique_ptr<QStyle> style(look.style.isEmpty() ? nullptr : QStyleFactory::create(look.style));
    QWidget window;
    window.resize(320, 200);
    const ControlLayout row{.kind = ControlKind::RadioGroup,
                            .name = "RadioGroup1",
                            .left = look.bounds.x(),
                            .top = look.bounds.y(),
                            .width = look.bounds.width(),
                            .height = look.bounds.height(),
                            .tabOrder = 0,
                            .caption = "Выбор",
                            .lines = sample::kItems};
    auto *group = new TRadioGroup(&window, row);
    if (look.background.style() != Qt::NoBrush) {
        QPalette palette = group->palette();
        palette.setBrush(QPalette::Window, look.background);
        group->setPalette(palette);
    }
    if (look.checked >= 0)
        group->Button(look.checked)->setChecked(true);
    // From here on the list names the buttons under test. With plain, its entries are replaced in
    // place, so the steps below serve both kinds alike.
    QList<QRadioButton *> buttons = group->Buttons();
    if (plain) {
        for (QRadioButton *&button : buttons) {
            // Made before the window is shown, so it becomes visible together with its parent. It
            // takes over text, place and checked state, leaving the drawing as the difference to
            // be compared.
            auto *own = new QRadioButton(button->text(), group);
            own->setGeometry(button->geometry());
            own->setChecked(button->isChecked());
            button->hide();
            button = own;
        }
    }
    for (QRadioButton *button : std::as_const(buttons)) {
        if (style)
            button->setStyle(style.get());
        button->setEnabled(!look.disabled);
    }
    window.show();
    // Active rather than merely exposed, because a widget gets the keyboard focus only in the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The focus where look puts it, on both kinds of button alike.
    if (look.focus >= 0) {
        buttons[look.focus]->setFocus();
        QTRY_VERIFY(buttons[look.focus]->hasFocus());
    } else if (QWidget *focused = QApplication::focusWidget()) {
        // Activating the window can hand the focus to a button by itself, and its focus mark would
        // then spoil a picture meant to have none.
        focused->clearFocus();
    }
    // Pressed after the focus moves, as losing the focus lets go.
    if (look.down >= 0)
        buttons[look.down]->setDown(true);
    // Paints still pending from showing, focusing and pressing happen now, before the counter is
    // read; otherwise their copies could be counted too.
    QCoreApplication::processEvents();
    const qint64 before = CountOptionMarks().copied;
    // Paints before returning, unlike update(), so the counter read next already includes this
    // paint.
    group->repaint();
    *copied = CountOptionMarks().copied - before;
    *image = window.screen()->grabWindow(window.winId()).toImage();
    QVERIFY(!image->isNull());
}

void TestRadioGroup::itemsSpreadOverHeight_data()
{
    // The names given to the columns must match the variables in the QFETCH calls of the test.
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("firstTop");
    QTest::addColumn<int>("itemHeight");
    // One tall narrow column: each item is a quarter of the height below
    // the caption band.
    QTest::newRow("49 x 346") << QRect(16, 55, 49, 346) << 14 << 82;
    // Four one-line items in a low group.
    QTest::newRow("497 x 71") << QRect(8, 258, 497, 71) << 14 << 13;
    // The odd pixels are split above and below.
    QTest::newRow("265 x 89") << QRect(8, 48, 265, 89) << 15 << 17;
}

void TestRadioGroup::itemsSpreadOverHeight()
{
    QFETCH(QRect, bounds);
    QFETCH(int, firstTop);
    QFETCH(int, itemHeight);
    QWidget window;
    const ControlLayout row{.kind = ControlKind::RadioGroup,
                            .name = "RadioGroup1",
                            .left = bounds.x(),
                            .top = bounds.y(),
                            .width = bounds.width(),
                            .height = bounds.height(),
                            .tabOrder = 0,
                            .lines = sample::kItems};
    TRadioGroup group(&window, row);
    QCOMPARE(group.geometry(), bounds);
    QCOMPARE(group.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        // Each item starts where the one above ends, 8 px from the left and 2 px short of the
        // right edge: a group 49 px wide has buttons 39 px wide, covering x = 8 to 46.
        QCOMPARE(group.Button(i)->geometry(),
                 QRect(8, firstTop + i * itemHeight, bounds.width() - 10, itemHeight));
        QCOMPARE(group.Button(i)->text(), QString::fromUtf8(sample::kItems[i]));
    }
    // The last item must stay inside the group. For 265 x 89 it starts at 15 + 3 * 17 = 66 and its
    // bottom row is 82, below 89.
    QVERIFY(group.Button(3)->geometry().bottom() < bounds.height());
}

void TestRadioGroup::clickSelects_data()
{
    QTest::addColumn<bool>("onText");
    QTest::newRow("click on the mark") << false;
    QTest::newRow("click on the text") << true;
}

void TestRadioGroup::clickSelects()
{
    QFETCH(bool, onText);
    TSampleForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TRadioGroup *group = form.RadioGroup1;
    QCOMPARE(group->ItemIndex(), -1);

    auto clickItem = [&](int index) {
        QRadioButton *button = group->Button(index);
        // Both points are at mid-height; x = 6 falls on the round mark and x = 40 on the text
        // beside it.
        const QPoint point = onText ? QPoint(40, button->height() / 2) : QPoint(6, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, point);
    };
    clickItem(2);
    QCOMPARE(group->ItemIndex(), 2);
    // Clicking the selected item again must not toggle it off, as it would with a check box.
    clickItem(2);
    QCOMPARE(group->ItemIndex(), 2);
    clickItem(0);
    QCOMPARE(group->ItemIndex(), 0);
    QCOMPARE(group->Button(2)->isChecked(), false);
}

void TestRadioGroup::selectionNeverReturnsToNone()
{
    TSampleForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TRadioGroup *group = form.RadioGroup1;
    QTest::mouseClick(group->Button(1), Qt::LeftButton);
    QCOMPARE(group->ItemIndex(), 1);
    QRadioButton *selected = group->Button(1);
    QTRY_VERIFY(selected->hasFocus());
    // Space, a second click and clicks beside the items leave the selection.
    QTest::keyClick(selected, Qt::Key_Space);
    QTest::mouseClick(selected, Qt::LeftButton);
    // The group's last pixel column: the items end 2 px before the right edge, so this click
    // reaches the group itself and no button.
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(group->width() - 1, 5));
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(395, 5));
    QCOMPARE(group->ItemIndex(), 1);
    // Arrow keys move the selection to the next or previous item, with the
    // focus, and never clear it.
    const struct {
        Qt::Key key;
        int item;
    } moves[] = {{Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 0}};
    for (const auto &move : moves) {
        // Sent to whichever widget has the focus, since each arrow key moves the focus along with
        // the selection. Starting from item 1, the five keys visit 2, 3, 2, 1 and 0, staying
        // within the ends of the list.
        QTest::keyClick(QApplication::focusWidget(), move.key);
        QCOMPARE(group->ItemIndex(), move.item);
        QVERIFY(group->Button(move.item)->hasFocus());
        for (int other = 0; other < group->Count(); ++other)
            QCOMPARE(group->Button(other)->isChecked(), other == move.item);
    }
}

// Both groups share a parent window, so exclusiveness has to stop at the group's border: selecting
// in one must not clear the other.
void TestRadioGroup::groupsAreIndependent()
{
    QWidget window;
    const ControlLayout first{.kind = ControlKind::RadioGroup,
                              .name = "RadioGroup1",
                              .left = 0,
                              .top = 0,
                              .width = 200,
                              .height = 89,
                              .tabOrder = 0,
                              .lines = sample::kItems};
    const ControlLayout second{.kind = ControlKind::RadioGroup,
                               .name = "RadioGroup2",
                               .left = 0,
                               .top = 100,
                               .width = 200,
                               .height = 89,
                               .tabOrder = 1,
                               .lines = sample::kItems};
    TRadioGroup a(&window, first);
    TRadioGroup b(&window, second);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(a.Button(3), Qt::LeftButton);
    QTest::mouseClick(b.Button(1), Qt::LeftButton);
    QCOMPARE(a.ItemIndex(), 3);
    QCOMPARE(b.ItemIndex(), 1);
    // Changing the first group again after the second has a selection checks the independence in
    // the other direction.
    QTest::mouseClick(a.Button(0), Qt::LeftButton);
    QCOMPARE(a.ItemIndex(), 0);
    QCOMPARE(b.ItemIndex(), 1);
}

void TestRadioGroup::captionGap()
{
    // The caption sits in the frame's top edge: one space leaves a gap of
    // one space, no caption an unbroken edge.
    auto topEdgeGap = [](const char *caption) {
        QWidget window;
        window.resize(240, 100);
        const ControlLayout row{.kind = ControlKind::RadioGroup,
                                .name = "RadioGroup1",
                                .left = 10,
                                .top = 10,
                                .width = 200,
                                .height = 65,
                                .tabOrder = 0,
                                .caption = caption,
                                .lines = sample::kItems};
        // The window is never shown; grab() renders the group into a pixmap by itself.
        TRadioGroup group(&window, row);
        const QImage image = group.grab().toImage();
        // The frame's top edge runs along the caption's middle row.
        int edgeRow = -1;
        // Looks down a column near the right edge, away from the caption, for the first pixel that
        // differs from the window colour.
        for (int y = 0; y < 12 && edgeRow < 0; ++y)
            if (image.pixelColor(image.width() - 5, y) != window.palette().color(QPalette::Window))
                edgeRow = y;
        // No edge found gives -1, which fails both checks at the end instead of passing for an
        // unbroken edge.
        if (edgeRow < 0)
            return -1;
        int gap = 0;
        // Counts background pixels along the edge's row, from x = 2 past the left corner up to 59,
        // a stretch that includes the caption's place.
        for (int x = 2; x < 60; ++x)
            if (image.pixelColor(x, edgeRow) == window.palette().color(QPalette::Window))
                ++gap;
        return gap;
    };
    const int none = topEdgeGap(nullptr);
    const int space = topEdgeGap(" ");
    QCOMPARE(none, 0);
    QVERIFY2(space > 0, qPrintable(QString::number(space)));
}

void TestRadioGroup::marksAsQtDrawsThem_data()
{
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("checked");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QBrush>("background");
    QTest::addColumn<QString>("style");
    // How many of the four marks are copied from kept pictures.
    QTest::addColumn<int>("copied");

    // At 89 px high the items start at 15 and are 17 px each, and the group ends at y = 137, well
    // inside the 200 px window.
    const QRect bounds(8, 48, 265, 89);
    const QBrush standard;
    QTest::newRow("nothing selected") << bounds << -1 << false << -1 << -1 << standard << QString() << 4;
    QTest::newRow("selected") << bounds << 2 << false << -1 << -1 << standard << QString() << 4;
    QTest::newRow("disabled, one selected") << bounds << 1 << true << -1 << -1 << standard << QString() << 4;
    QTest::newRow("pressed") << bounds << 3 << false << 0 << -1 << standard << QString() << 4;
    QTest::newRow("pressed and selected") << bounds << 0 << false << 0 << -1 << standard << QString() << 4;
    QTest::newRow("focused, selected") << bounds << 1 << false << -1 << 1 << standard << QString() << 4;
    QTest::newRow("focused, not selected") << bounds << 1 << false << -1 << 2 << standard << QString() << 4;
    QTest::newRow("odd place") << QRect(13, 27, 201, 97) << 0 << false << -1 << -1 << standard << QString()
                               << 4;
    QTest::newRow("another odd place")
        << QRect(1, 3, 117, 75) << 3 << false << -1 << -1 << standard << QString() << 4;
    QTest::newRow("own background") << bounds << 2 << false << -1 << -1 << QBrush(QColor(255, 236, 180))
                                    << QString() << 4;
    // Items 8 px high: the marks are cut off at each item's edges.
    QTest::newRow("items lower than the mark")
        << QRect(9, 40, 200, 50) << 1 << false << -1 << -1 << standard << QString() << 4;
    // The third item's mark crosses the window's bottom edge and the
    // fourth item lies below it.
    QTest::newRow("running off the window")
        << QRect(150, 140, 140, 89) << 2 << false << -1 << -1 << standard << QString() << 2;
    // What lies under the marks is no single colour; another style draws
    // marks of its own.
    QLinearGradient gradient(0, 0, 0, 89);
    // The gradient spans the group's 89 px of height, so the colour changes from row to row
    // beneath a mark.
    gradient.setColorAt(0, QColor(250, 250, 210));
    gradient.setColorAt(1, QColor(180, 200, 250));
    QTest::newRow("gradient background")
        << bounds << 1 << false << -1 << -1 << QBrush(gradient) << QString() << 0;
    QTest::newRow("another style") << bounds << 1 << false << -1 << -1 << standard << QStringLiteral("Fusion")
                                   << 0;
}

void TestRadioGroup::marksAsQtDrawsThem()
{
    Look look;
    QFETCH(QRect, bounds);
    QFETCH(int, checked);
    QFETCH(bool, disabled);
    QFETCH(int, down);
    QFETCH(int, focus);
    QFETCH(QBrush, background);
    QFETCH(QString, style);
    QFETCH(int, copied);
    // Filled by position, so the values must follow the order of the fields in Look.
    look = {bounds, checked, disabled, down, focus, background, style};

    QImage ours;
    QImage qts;
    qint64 ourCopies = -1;
    qint64 qtCopies = -1;
    Show(look, false, &ours, &ourCopies);
    // A failed check inside Show ends Show but not this test, so it has to stop here itself.
    if (QTest::currentTestFailed())
        return;
    Show(look, true, &qts, &qtCopies);
    if (QTest::currentTestFailed())
        return;
    // In the row running off the window, items begin at 140 + 15 = 155, 172, 189 and 206. The
    // third covers 189 to 205 and crosses the last window row, 199, so the two above it are the
    // ones copied.
    QCOMPARE(ourCopies, copied);
    // Qt's own buttons must leave the counter untouched, or the two pictures would not come from
    // independent drawing.
    QCOMPARE(qtCopies, 0);
    QCOMPARE(ours.size(), qts.size());
    QCOMPARE(ours.format(), qts.format());
    // Compared one by one so that a failure names the first differing position and both colours in
    // hexadecimal.
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            QVERIFY2(ours.pixel(x, y) == qts.pixel(x, y), qPrintable(QStringLiteral("(%1, %2): %3, Qt's %4")
                                                                         .arg(x)
                                                                         .arg(y)
                                                                         .arg(ours.pixel(x, y), 8, 16)
                                                                         .arg(qts.pixel(x, y), 8, 16)));
}

void TestRadioGroup::fewMarksKept()
{
    // A new background colour each time, twice as many as are kept: every
    // repaint still copies its four marks, the kept pictures stay few, and
    // the first colour, long given way, comes back as it was.
    Look look;
    look.bounds = QRect(8, 48, 265, 89);
    look.checked = 1;
    // A distinct colour for each i. Components must stay within 0 to 255, so i may not exceed 55,
    // which bounds how large kOptionMarksKept can grow before this needs another formula.
    const auto colour = [](int i) { return QColor(200 + i, 255 - i, 220); };
    QImage first;
    qint64 copies = 0;
    look.background = colour(0);
    Show(look, false, &first, &copies);
    QCOMPARE(copies, 4);
    for (int i = 1; i < 2 * kOptionMarksKept; ++i) {
        QImage image;
        look.background = colour(i);
        Show(look, false, &image, &copies);
        QCOMPARE(copies, 4);
        QVERIFY(CountOptionMarks().kept <= kOptionMarksKept);
    }
    // After twice the limit in colours the store must be exactly full: the bound above would also
    // hold if nothing were kept.
    QCOMPARE(CountOptionMarks().kept, kOptionMarksKept);
    QImage again;
    look.background = colour(0);
    Show(look, false, &again, &copies);
    QCOMPARE(copies, 4);
    // QImage compares contents, so marks made anew for the first colour must match the earlier
    // ones pixel for pixel.
    QVERIFY(again == first);
}

// Supplies a main() with a QApplication, which widgets need.
QTEST_MAIN(TestRadioGroup)
#include "tst_radiogroup.moc"
