// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QLineEdit>
#include <QTableView>

// Two of Qt's controls as a screen reader should hear them when the focus
// comes to them.
namespace teacher {

// A line edit that is heard when Tab reaches it. Qt selects the text on Tab
// and tells a screen reader of that selection and the caret before it tells
// of the focus; Orca takes the caret's news for a quiet move into the field
// and then says nothing of the focus. Here the selection follows the focus.
class HeardLineEdit final : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

// A table that tells a screen reader which cell the focus is on when it
// comes to the table, as it does on every move inside it: otherwise the
// table alone is heard, and the row under the cursor only after an arrow
// key has moved off it.
class HeardTableView final : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    void TellCurrentCell();
};

} // namespace teacher
