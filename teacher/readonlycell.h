// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QTableWidgetItem>

namespace teacher {

// A cell of a table that shows figures the teacher reads and copies but
// never edits.
inline QTableWidgetItem *ReadOnlyCell(const QString &text,
                                      Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace teacher
