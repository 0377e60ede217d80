// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "layout.h"

#include <QTextEdit>

// An editable listing: word wrap, no scroll bars, Enter makes a new line and
// Tab leaves the control. A QTextEdit rather than a plain-text edit, as only
// its layout keeps every line at the fixed 13 px.
class TMemo final : public QTextEdit {
    Q_OBJECT
public:
    TMemo(QWidget *parent, const ControlLayout &layout);
    QString Text() const { return toPlainText(); }

protected:
    // Only plain text that is really there is pasted or dropped. Qt's own
    // handling reads the first of the offered formats even when there are
    // none, as with an empty clipboard, and crashes.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
