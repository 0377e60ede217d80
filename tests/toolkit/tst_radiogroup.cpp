// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "application.h"
#include "sample_layout.h"

#include <QApplication>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

class TestRadioGroup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TApplication::SetUpLook(); }

    void itemsSpreadOverHeight_data();
    void itemsSpreadOverHeight();
    void clickSelects_data();
    void clickSelects();
    void selectionNeverReturnsToNone();
    void groupsAreIndependent();
    void captionGap();
};

void TestRadioGroup::itemsSpreadOverHeight_data()
{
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
        QCOMPARE(group.Button(i)->geometry(),
                 QRect(8, firstTop + i * itemHeight, bounds.width() - 10, itemHeight));
        QCOMPARE(group.Button(i)->text(), QString::fromUtf8(sample::kItems[i]));
    }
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
    QSignalSpy changes(group, &TRadioGroup::ItemIndexChanged);
    QCOMPARE(group->ItemIndex(), -1);

    auto clickItem = [&](int index) {
        QRadioButton *button = group->Button(index);
        const QPoint point = onText ? QPoint(40, button->height() / 2) : QPoint(6, button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, point);
    };
    clickItem(2);
    QCOMPARE(group->ItemIndex(), 2);
    clickItem(2);
    QCOMPARE(group->ItemIndex(), 2);
    clickItem(0);
    QCOMPARE(group->ItemIndex(), 0);
    QCOMPARE(group->Button(2)->isChecked(), false);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.last().at(0).toInt(), 0);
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
        QTest::keyClick(QApplication::focusWidget(), move.key);
        QCOMPARE(group->ItemIndex(), move.item);
        QVERIFY(group->Button(move.item)->hasFocus());
        for (int other = 0; other < group->Count(); ++other)
            QCOMPARE(group->Button(other)->isChecked(), other == move.item);
    }
}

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
        TRadioGroup group(&window, row);
        const QImage image = group.grab().toImage();
        // The frame's top edge runs along the caption's middle row.
        int edgeRow = -1;
        for (int y = 0; y < 12 && edgeRow < 0; ++y)
            if (image.pixelColor(image.width() - 5, y) != window.palette().color(QPalette::Window))
                edgeRow = y;
        if (edgeRow < 0)
            return -1;
        int gap = 0;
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

QTEST_MAIN(TestRadioGroup)
#include "tst_radiogroup.moc"
