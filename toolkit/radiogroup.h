// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "layout.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QAccessibleInterface;
class QRadioButton;

// The round marks of a group's option buttons are drawn from pictures kept
// for the life of the process, at most this many, the longest unused giving
// way to a new one.
inline constexpr int kOptionMarksKept = 16;

struct OptionMarkCounts {
    // Pictures kept.
    int kept = 0;
    // Marks drawn by copying a kept picture, so far.
    qint64 copied = 0;
};
// How the kept marks stand, for tests and measurements.
OptionMarkCounts CountOptionMarks();

// A framed group of four option buttons in one column, spread evenly over the
// height below the caption band. Nothing is selected at start, and nothing
// but a new selection ever changes it. Tab reaches the group on its selected
// button; while nothing is selected the window (TForm) stops Tab on its first
// button, and Shift+Tab on its last, without selecting it.
class TRadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(QWidget *parent, const ControlLayout &layout);

    // -1 while no item is selected, else the 0-based item.
    int ItemIndex() const;
    QStringList Items() const;
    QRadioButton *Button(int index) const;
    int Count() const { return static_cast<int>(m_buttons.size()); }
    // The buttons in item order, for the window's tab chain.
    const QList<QRadioButton *> &Buttons() const { return m_buttons; }

    // Answers the accessible side of the group's option buttons
    // (InstallAccessibility installs it).
    static QAccessibleInterface *ItemAccessibleFactory(const QString &className, QObject *object);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ArrangeButtons();
    void SelectionChanged();

    QList<QRadioButton *> m_buttons;
};
