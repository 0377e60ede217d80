// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "layout.h"

#include <QListWidget>
#include <QStringList>

class TListBox;

// The lines of a list box, in the order appended. It is only a view of its
// list's lines, made by TListBox::Items(), so it lives with the list.
class TStrings {
public:
    explicit TStrings(TListBox &list) : m_list(list) {}
    int Count() const;
    QStringList ToList() const;
    void Add(const QString &line);
    // Replaces every line. Where spoken is given, a screen reader reads
    // spoken[i] for line i instead of its text; the screen shows the lines.
    void Assign(const QStringList &lines, const QStringList &spoken = {});

private:
    TListBox &m_list;
};

// Lines of text, one selectable, 13 px each; a vertical scroll bar appears
// only when they no longer fit.
class TListBox final : public QListWidget {
    Q_OBJECT
public:
    TListBox(QWidget *parent, const ControlLayout &layout);
    TStrings Items() { return TStrings(*this); }

protected:
    void focusInEvent(QFocusEvent *event) override;
};
