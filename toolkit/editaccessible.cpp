// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "editaccessible.h"

#include "edit.h"

// Presents a TEdit to screen readers and other accessibility clients by turning their queries and
// edits into calls on the widget. It holds no text, cursor or selection of its own, so an answer
// reflects the widget at the time of the call. Offsets count QString's UTF-16 units from the
// line's start. The queries for text at, before and after an offset share one lookup of the
// surrounding unit, and the editing calls all end in one replacement made through the widget's
// selection.
EditAccessible::EditAccessible(TEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

QAccessibleInterface *EditAccessible::Factory(const QString &className, QObject *object)
{
    // The cast below is unchecked, so the class name and the widget test must pass first. Null
    // tells Qt that this factory has nothing for the object.
    if (className == QLatin1String("TEdit") && object && object->isWidgetType())
        return new EditAccessible(static_cast<TEdit *>(object));
    return nullptr;
}

TEdit *EditAccessible::Edit() const
{
    // Holds because the constructor takes nothing but a TEdit.
    return static_cast<TEdit *>(widget());
}

// The caller gets a void pointer and casts it back to the interface it asked for. Each text
// interface is a base class with its own address within the object, so the cast to that base must
// come before the conversion to void.
void *EditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString EditAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return Edit()->text();
    return QAccessibleWidget::text(type);
}

void EditAccessible::setText(QAccessible::Text type, const QString &text)
{
    if (type == QAccessible::Value)
        Edit()->setText(text);
    else
        QAccessibleWidget::setText(type, text);
}

QAccessible::State EditAccessible::state() const
{
    // Starts from the base class's flags, so that what it reports for any widget is kept.
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

// ---------------------------------------------------------------- text

void EditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    // No selection is -1 to -1, as Qt's line edit answers it.
    *startOffset = *endOffset = 0;
    // The line has one selection at most, index 0; any other index leaves 0 to 0.
    if (selectionIndex == 0) {
        *startOffset = Edit()->selectionStart();
        *endOffset = Edit()->hasSelectedText() ? Edit()->selectionEnd() : -1;
    }
}

int EditAccessible::selectionCount() const
{
    return Edit()->hasSelectedText() ? 1 : 0;
}

void EditAccessible::addSelection(int startOffset, int endOffset)
{
    // With a single selection to hold, adding one means setting it.
    setSelection(0, startOffset, endOffset);
}

void EditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        Edit()->deselect();
}

void EditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The widget wants a length, not an end: 3 to 7 becomes start 3, length 4.
    if (selectionIndex == 0)
        Edit()->setSelection(startOffset, endOffset - startOffset);
}

int EditAccessible::cursorPosition() const
{
    return Edit()->cursorPosition();
}

void EditAccessible::setCursorPosition(int position)
{
    Edit()->setCursorPosition(position);
}

QString EditAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return {};
    return Edit()->Text().mid(startOffset, endOffset - startOffset);
}

int EditAccessible::characterCount() const
{
    return static_cast<int>(Edit()->Text().size());
}

QRect EditAccessible::characterRect(int offset) const
{
    const QRect rect = Edit()->CharacterRect(offset);
    // An out-of-view character must stay an empty rectangle; mapping it would yield a screen
    // position where nothing is drawn.
    return rect.isNull() ? QRect() : QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
}

int EditAccessible::offsetAtPoint(const QPoint &point) const
{
    const QPoint local = Edit()->mapFromGlobal(point);
    return Edit()->rect().contains(local) ? static_cast<int>(Edit()->PositionAt(local)) : -1;
}

void EditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Scrolls by really moving the cursor, since the view follows it. The start is set last, so
    // the cursor stays there.
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
}

QString EditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // The whole text is one run without attributes, whatever the offset.
    Q_UNUSED(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// Finds the unit around an offset as [start, end). On failure both are -1.
bool EditAccessible::Item(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                          int *endOffset) const
{
    const LineText &line = Edit()->Line();
    const qsizetype size = line.Size();
    // -2 is the caret, by the accessibility bridges' convention.
    if (offset == -2)
        offset = static_cast<int>(line.Cursor());
    // An offset equal to the size passes, being the position after the last character; in an empty
    // text even 0 fails.
    if (size == 0 || offset < 0 || offset > size) {
        *startOffset = *endOffset = -1;
        return false;
    }
    std::pair<qsizetype, qsizetype> item{0, size};
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        item = line.Segment(offset, LineText::Unit::Character);
        break;
    case QAccessible::WordBoundary:
        item = line.Segment(offset, LineText::Unit::Word);
        break;
    case QAccessible::SentenceBoundary:
        item = line.Segment(offset, LineText::Unit::Sentence);
        break;
    default:
        // One line: a line, a paragraph or the lot are the whole text.
        break;
    }
    *startOffset = static_cast<int>(item.first);
    *endOffset = static_cast<int>(item.second);
    return true;
}

QString EditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                                     int *endOffset) const
{
    if (!Item(offset, boundaryType, startOffset, endOffset))
        return {};
    return text(*startOffset, *endOffset);
}

QString EditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int *startOffset, int *endOffset) const
{
    int start = 0;
    int end = 0;
    if (!Item(offset, boundaryType, &start, &end)) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // Nothing precedes the first unit. Line and paragraph queries always end here, their unit
    // being the whole text.
    if (start == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // The offset just before this unit lies in the previous one. By character in "abcd", offset 2
    // gives 2 to 3, so offset 1 is looked up and "b" returned. The lookup cannot fail, as start is
    // above 0 here.
    Item(start - 1, boundaryType, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString EditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int *startOffset, int *endOffset) const
{
    int start = 0;
    int end = 0;
    if (!Item(offset, boundaryType, &start, &end)) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const int size = characterCount();
    // Needed because the lookup accepts the end of the text as an offset and would not report that
    // no unit follows.
    if (end >= size) {
        *startOffset = *endOffset = size;
        return {};
    }
    // A unit's end is the first offset of the next: in "abcd", offset 2 gives 2 to 3, and looking
    // up 3 returns "d".
    Item(end, boundaryType, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

// ------------------------------------------------------- editable text

void EditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void EditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void EditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // The selection must come first, as it marks what the insertion replaces; an empty range only
    // places the cursor. Whatever the user had selected is lost.
    Edit()->setSelection(startOffset, endOffset - startOffset);
    Edit()->insert(text);
}
