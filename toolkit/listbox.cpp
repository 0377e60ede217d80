// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "listbox.h"

#include <QAccessible>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// Every list line is exactly one line height, whatever the face's metrics.
class LineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kLineHeight};
    }
};

} // namespace

int TStrings::Count() const
{
    return m_list.count();
}

QStringList TStrings::ToList() const
{
    QStringList lines;
    for (int i = 0; i < m_list.count(); ++i)
        lines << m_list.item(i)->text();
    return lines;
}

void TStrings::Add(const QString &line)
{
    m_list.addItem(line);
}

void TStrings::Assign(const QStringList &lines, const QStringList &spoken)
{
    m_list.clear();
    m_list.addItems(lines);
    for (int i = 0; i < spoken.size() && i < m_list.count(); ++i)
        m_list.item(i)->setData(Qt::AccessibleTextRole, spoken[i]);
}

TListBox::TListBox(QWidget *parent, const ControlLayout &layout) : QListWidget(parent)
{
    PlaceControl(this, layout);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setUniformItemSizes(true);
    setItemDelegate(new LineDelegate(this));
}

void TListBox::focusInEvent(QFocusEvent *event)
{
    QListWidget::focusInEvent(event);
    // Entering the list makes a line current (the first, when none was)
    // before the list itself is reported focused, so a screen reader names
    // the list and its size and not the line it stands on. The line is
    // reported focused once the list has been.
    QTimer::singleShot(0, this, [this] {
        const int row = currentRow();
        if (!hasFocus() || row < 0 || !QAccessible::isActive())
            return;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(row);
        QAccessible::updateAccessibility(&focus);
    });
}
