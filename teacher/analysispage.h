// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "analysis.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QTableWidget;

// The item analysis of one test at a time, as report::AnalyseItems made it:
// the test's line, the warnings in words, a row per question and the bar
// chart of the share right. It shows figures it is given and computes none,
// so that the window and the report can never disagree.
namespace teacher {

class ShareChart final : public QWidget {
    Q_OBJECT

public:
    explicit ShareChart(QWidget *parent = nullptr);
    void SetTest(const report::TestFigures *test);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const report::TestFigures *m_test = nullptr;
};

class AnalysisPage final : public QWidget {
    Q_OBJECT

public:
    explicit AnalysisPage(QWidget *parent = nullptr);

    // The chosen test stays chosen when it is among the new figures.
    void SetFigures(std::vector<report::TestFigures> figures);
    const std::vector<report::TestFigures> &Figures() const { return m_figures; }
    // The test shown; nullptr when there is none.
    const report::TestFigures *Current() const;

private:
    void ShowTest();

    std::vector<report::TestFigures> m_figures;
    QComboBox *m_test = nullptr;
    QLabel *m_summary = nullptr;
    QLabel *m_warnings = nullptr;
    QTableWidget *m_items = nullptr;
    ShareChart *m_chart = nullptr;
};

} // namespace teacher
