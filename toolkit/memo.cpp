// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "memo.h"

#include <QMimeData>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

// Fills an edit control from the layout's stored lines and gives every block one fixed line
// height, then lets pasted or dropped data in only as plain text at the cursor.
TMemo::TMemo(QWidget *parent, const ControlLayout &layout) : QTextEdit(parent)
{
    PlaceControl(this, layout);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(1);
    QStringList lines;
    for (const char *line : layout.lines)
        lines << QString::fromUtf8(line);
    // Lines "a" and "b" become "a\nb": two blocks, with no empty one after them.
    setPlainText(lines.join(u'\n'));
    // Lines typed later inherit the block format of the line they split.
    QTextBlockFormat format;
    format.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    QTextCursor cursor(document());
    // A merge reaches only the blocks selected, so the whole text is selected after it is set.
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    setTextCursor(QTextCursor(document()));
}

bool TMemo::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void TMemo::insertFromMimeData(const QMimeData *source)
{
    if (!canInsertFromMimeData(source))
        return;
    const QString text = source->text();
    // insertText replaces the selection, so an empty text would delete it and put nothing back.
    if (!text.isEmpty())
        textCursor().insertText(text);
}
