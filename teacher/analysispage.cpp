// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "analysispage.h"

#include "output.h"
#include "readonlycell.h"
#include "sharechart.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace teacher {

namespace {

// Shows the figures of one test at a time. SetFigures stores the tests and refills the combo box,
// whose index is also the index into m_figures; ShowTest then reads the test at that index and
// fills the summary, the warnings, the table and the chart. The chart holds a bare pointer into
// m_figures, so ShowTest has to run after m_figures changes and before control returns to the
// event loop, or a repaint would read figures that are gone.
QString Percent(double share)
{
    // A share is a fraction of one: 0.734 becomes 73.4 and is shown as "73 %", with digits as the
    // default locale writes them.
    return QLocale().toString(share * 100, 'f', 0) + QStringLiteral(" %");
}

} // namespace

ShareChart::ShareChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shareChart"));
    setAccessibleName(tr("Share of right answers per question"));
    setMinimumHeight(160);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Keeps the pointer, not a copy: the caller owns the figures and must call again when they move or
// go. nullptr empties both the chart and its description.
void ShareChart::SetTest(const report::TestFigures *test)
{
    m_test = test;
    // The bars in words too, for a screen reader.
    QStringList bars;
    if (test)
        for (const report::ItemFigures &item : test->items)
            bars << tr("%1: %2").arg(item.name, Percent(item.share));
    setAccessibleDescription(bars.join(QStringLiteral("; ")));
    // Schedules a repaint; paintEvent reads m_test later, from the event loop.
    update();
}

QSize ShareChart::sizeHint() const
{
    return {480, 240};
}

void ShareChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!m_test)
        return;
    painter.setPen(palette().text().color());
    // Leaves 8 pixels free on each side: at the hinted 480 by 240 the chart gets 464 by 224.
    PaintShareChart(painter, QRectF(rect()).adjusted(8, 8, -8, -8), *m_test);
}

AnalysisPage::AnalysisPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("analysisPage"));

    m_test = new QComboBox(this);
    m_test->setObjectName(QStringLiteral("analysisTest"));
    m_test->setAccessibleName(tr("Test to analyse"));
    auto *testLabel = new QLabel(tr("&Test:"), this);
    // The buddy lets the label's mnemonic move the focus to the combo box.
    testLabel->setBuddy(m_test);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("analysisSummary"));
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_summary->setWordWrap(true);
    m_warnings = new QLabel(this);
    m_warnings->setObjectName(QStringLiteral("analysisWarnings"));
    m_warnings->setWordWrap(true);
    m_warnings->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    // The column numbers are fixed by position: the header labels, the tooltips on 4 and 5 and the
    // setItem calls in ShowTest must change together.
    m_items = new QTableWidget(0, 7, this);
    m_items->setObjectName(QStringLiteral("analysisItems"));
    m_items->setAccessibleName(tr("Figures per question"));
    m_items->setHorizontalHeaderLabels({tr("No."), tr("Question"), tr("Answered"), tr("Right"), tr("D"),
                                        tr("r"), tr("Common wrong answers")});
    // The two letters are the usual names; their meaning goes with them.
    m_items->horizontalHeaderItem(4)->setToolTip(
        tr("Discrimination: the share right among the strongest 27 % less that among the weakest 27 %"));
    m_items->horizontalHeaderItem(5)->setToolTip(
        tr("Point-biserial correlation of the question with the score"));
    m_items->verticalHeader()->hide();
    m_items->verticalHeader()->setDefaultSectionSize(m_items->fontMetrics().height() + 8);
    m_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_items->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_items->horizontalHeader()->setStretchLastSection(true);

    m_chart = new ShareChart(this);

    auto *top = new QHBoxLayout;
    top->addWidget(testLabel);
    top->addWidget(m_test, 1);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("analysisSplitter"));
    splitter->addWidget(m_items);
    splitter->addWidget(m_chart);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_summary);
    layout->addWidget(m_warnings);
    layout->addWidget(splitter, 1);

    setTabOrder(m_test, m_items);
    // The combo box is still empty here and sends nothing by itself, so ShowTest is called once by
    // hand to put up the text for no attempts.
    connect(m_test, &QComboBox::currentIndexChanged, this, &AnalysisPage::ShowTest);
    ShowTest();
}

void AnalysisPage::SetFigures(std::vector<report::TestFigures> figures)
{
    // Read before clear() below empties the box.
    const QString chosen = m_test->currentText();
    m_figures = std::move(figures);
    {
        // clear() and the first addItem both change the current index, and each would run ShowTest
        // on a half-filled box. The signals stay blocked to the end of this block; one call
        // follows it.
        const QSignalBlocker quiet(m_test);
        m_test->clear();
        for (const report::TestFigures &test : m_figures)
            m_test->addItem(test.program);
        // findText gives -1 when the chosen test is gone, which max turns into 0, the first test.
        // With no figures the box stays at -1 and Current returns nullptr.
        m_test->setCurrentIndex(std::max(0, m_test->findText(chosen)));
    }
    ShowTest();
}

const report::TestFigures *AnalysisPage::Current() const
{
    const int index = m_test->currentIndex();
    return index >= 0 && std::size_t(index) < m_figures.size() ? &m_figures[std::size_t(index)] : nullptr;
}

void AnalysisPage::ShowTest()
{
    const report::TestFigures *test = Current();
    m_chart->SetTest(test);
    if (!test) {
        m_summary->setText(tr("No attempts to analyse."));
        m_warnings->clear();
        m_items->setRowCount(0);
        return;
    }
    // Each arg() fills the lowest marker left: attempts %1, mean %2, the number of questions %3,
    // then the last call fills %4 and %5 together.
    m_summary->setText(tr("Attempts: %1. Mean: %2 right of %3, standard deviation %4. KR-20: %5.")
                           .arg(test->attempts)
                           .arg(report::Decimal(test->mean))
                           .arg(test->items.size())
                           .arg(report::Decimal(test->deviation), report::Decimal(test->kr20)));
    m_warnings->setText(test->warnings.join(QLatin1Char('\n')));
    // A hidden label takes no room in the layout.
    m_warnings->setVisible(!test->warnings.isEmpty());
    // Rows left from a longer test are dropped here; in the rest, setItem deletes the old cell and
    // owns the new one.
    m_items->setRowCount(int(test->items.size()));
    const Qt::Alignment number = Qt::AlignRight | Qt::AlignVCenter;
    for (std::size_t i = 0; i < test->items.size(); ++i) {
        const report::ItemFigures &item = test->items[i];
        const int row = int(i);
        QStringList wrong;
        for (const report::WrongAnswer &answer : item.commonWrong)
            wrong << tr("%1 (%2)").arg(answer.text).arg(answer.count);
        m_items->setItem(row, 0, ReadOnlyCell(QString::number(item.number), number));
        m_items->setItem(row, 1, ReadOnlyCell(item.name));
        m_items->setItem(row, 2, ReadOnlyCell(tr("%1 of %2").arg(item.answered).arg(item.attempts), number));
        m_items->setItem(row, 3, ReadOnlyCell(Percent(item.share), number));
        m_items->setItem(row, 4, ReadOnlyCell(report::Decimal(item.discrimination), number));
        m_items->setItem(row, 5, ReadOnlyCell(report::Decimal(item.pointBiserial), number));
        m_items->setItem(row, 6, ReadOnlyCell(wrong.join(QStringLiteral("; "))));
    }
    // Widths are measured from the cells, so this has to come after the loop.
    m_items->resizeColumnsToContents();
}

} // namespace teacher
