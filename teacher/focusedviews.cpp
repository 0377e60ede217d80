// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "focusedviews.h"

#include <QAccessible>
#include <QHeaderView>
#include <QTimer>

namespace teacher {

void HeardLineEdit::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    // The selection Tab makes comes once the focus has been told.
    QFocusEvent plain(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&plain);
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && !hasSelectedText())
            selectAll();
    });
}

void HeardTableView::focusInEvent(QFocusEvent *event)
{
    // Qt gives the table a current cell here when it has none.
    QTableView::focusInEvent(event);
    // After the table's own news of the focus, which follows this event.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            TellCurrentCell();
    });
}

void HeardTableView::TellCurrentCell()
{
    const QModelIndex current = currentIndex();
    if (!QAccessible::isActive() || !current.isValid())
        return;
    // The cell's number among the table's accessible children, counted as
    // Qt's table counts them: the corner and the row headers come first
    // whether shown or not.
    const int columns = model()->columnCount(current.parent()) + (verticalHeader() ? 1 : 0);
    const int child = (current.row() + (horizontalHeader() ? 1 : 0)) * columns + current.column() +
                      (verticalHeader() ? 1 : 0);
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
}

} // namespace teacher
