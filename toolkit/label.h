// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "layout.h"
#include "wrap.h"

#include <QLabel>
#include <QStringList>
#include <QtMath>

// Text drawn on the window. It sizes itself to its caption, keeping its left
// and top: one line as wide as the text, or, with word wrap, lines broken at
// spaces within the stored width (WrapLabel says how closely), 13 px each. An
// empty caption sizes like a single space.
class TLabel final : public QLabel {
    Q_OBJECT
public:
    TLabel(QWidget *parent, const ControlLayout &layout);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    bool WordWrap() const { return m_wordWrap; }
    // The lines as laid out, for drawing and for tests.
    const QStringList &Lines() const { return m_lines; }

    // The widest a wrapped line may come out in a label stored width wide.
    static int FitWidth(int storedWidth) { return qCeil(storedWidth * (1 + kWrapLeeway)); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void AdjustBounds();

    int m_wrapWidth = 0;
    int m_storedLines = 1;
    bool m_wordWrap = false;
    QStringList m_lines;
};
