// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "edit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <memory>

// The geometry follows QLineEdit's own painting, so that a short text comes
// out pixel for pixel as Qt would draw it and a long one scrolls the way
// Qt's scrolls.

namespace {

// QLineEdit's fixed margins between its contents rectangle and the text.
constexpr int kEditHorizontalMargin = 2;
constexpr int kEditVerticalMargin = 1;
// Where Qt's cursor rectangle starts, left of the cursor's x, and how much
// wider than the cursor it is.
constexpr int kCursorRectLead = 5;
constexpr int kCursorRectExtra = 9;

// Text an input method is shown either side of the cursor.
constexpr qsizetype kSurroundingReach = 1024;

// Characters either side of the cursor that are laid out for a paint: more
// than enough to fill the view, as no character is narrower than a pixel but
// the rare zero-width mark.
qsizetype Reach(int viewWidth)
{
    return std::max(viewWidth, 0) + 16;
}

// The text as Qt's line edit shows it: control characters and line breaks
// show as spaces.
QString Shown(QString text)
{
    for (QChar &c : text) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = u' ';
    }
    return text;
}

// Text that a key event types, by the rules of Qt's own editors: printable
// characters and formatting marks, not Ctrl combinations.
bool IsTypedText(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    if (event->modifiers() == Qt::ControlModifier ||
        event->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

// The standard keys the edit answers itself; a window's shortcut on one of
// them must not take it away.
constexpr QKeySequence::StandardKey kEditKeys[] = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::SelectAll,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::Cut,
    QKeySequence::Delete,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
};

void Notify(QAccessibleEvent &&event)
{
    QAccessible::updateAccessibility(&event);
}

// A shortcut's name after a menu entry, as Qt's own menus show it.
QString AccelKey(QKeySequence::StandardKey key)
{
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus))
        return {};
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

} // namespace

struct TEdit::Stretch {
    qsizetype from = 0;
    qsizetype to = 0;
    // Where an input method's text not yet committed sits in the layout.
    int preeditAt = -1;
    int preeditLength = 0;
    std::unique_ptr<QTextLayout> layout;
    QTextLine line;

    // A text position in the layout, past the text being composed.
    int Index(qsizetype position) const
    {
        int index = static_cast<int>(std::clamp(position, from, to) - from);
        if (preeditLength > 0 && index > preeditAt)
            index += preeditLength;
        return index;
    }
    int X(qsizetype position) const { return qRound(line.cursorToX(Index(position))); }
};

TEdit::TEdit(QWidget *parent, const ControlLayout &layout) : QWidget(parent)
{
    PlaceControl(this, layout);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(false);
}

TEdit::~TEdit() = default;

// ------------------------------------------------------------ interface

void TEdit::setText(const QString &text)
{
    const QString old = m_line.Text();
    const qsizetype oldCursor = m_line.Cursor();
    const bool hadSelection = hasSelectedText();
    m_line.Reset(text);
    m_preedit.clear();
    // The view stays where it was, in pixels, for a short text (see
    // Scroll); a long one starts again from its start.
    m_viewChar = 0;
    m_viewOffset = 0;
    if (old != m_line.Text()) {
        if (QAccessible::isActive()) {
            if (old.isEmpty()) {
                QAccessibleTextInsertEvent event(this, 0, m_line.Text());
                event.setCursorPosition(static_cast<int>(m_line.Cursor()));
                Notify(std::move(event));
            } else if (m_line.Text().isEmpty()) {
                QAccessibleTextRemoveEvent event(this, 0, old);
                event.setCursorPosition(static_cast<int>(m_line.Cursor()));
                Notify(std::move(event));
            } else {
                QAccessibleTextUpdateEvent event(this, 0, old, m_line.Text());
                event.setCursorPosition(static_cast<int>(m_line.Cursor()));
                Notify(std::move(event));
            }
        }
        emit textChanged(m_line.Text());
    }
    if (oldCursor != m_line.Cursor()) {
        emit cursorPositionChanged(static_cast<int>(oldCursor), static_cast<int>(m_line.Cursor()));
        // A screen reader's idea of the caret follows a text set from
        // outside as it follows typing.
        if (QAccessible::isActive())
            Notify(QAccessibleTextCursorEvent(this, static_cast<int>(m_line.Cursor())));
    }
    updateMicroFocus();
    if (hadSelection) {
        emit selectionChanged();
        NotifySelection();
    }
    update();
}

int TEdit::maxLength() const
{
    // The answers have no length limit.
    return std::numeric_limits<int>::max();
}

void TEdit::setCursorPosition(int position)
{
    CommitPreedit();
    const qsizetype at = std::clamp<qsizetype>(position, 0, m_line.Text().size());
    ChangeSelection(at, at);
}

QString TEdit::selectedText() const
{
    return m_line.Text().mid(selectionStart(), selectionEnd() - selectionStart());
}

int TEdit::selectionStart() const
{
    return hasSelectedText() ? static_cast<int>(std::min(m_line.Cursor(), m_line.Anchor())) : -1;
}

int TEdit::selectionEnd() const
{
    return hasSelectedText() ? static_cast<int>(std::max(m_line.Cursor(), m_line.Anchor())) : -1;
}

void TEdit::setSelection(int start, int length)
{
    const qsizetype size = m_line.Text().size();
    const qsizetype from = std::clamp<qsizetype>(start, 0, size);
    const qsizetype to = std::clamp<qsizetype>(qsizetype{start} + length, 0, size);
    // As in Qt's line edit the cursor goes to the end the length points at,
    // and any composing ends first.
    CommitPreedit();
    ChangeSelection(to, from);
}

void TEdit::selectAll()
{
    // A move of the cursor, which ends any composing, as in Qt's line edit.
    CommitPreedit();
    ChangeSelection(m_line.Text().size(), 0);
}

void TEdit::deselect()
{
    ChangeSelection(m_line.Cursor(), m_line.Cursor());
}

void TEdit::undo()
{
    const qsizetype oldCursor = m_line.Cursor();
    const bool hadSelection = hasSelectedText();
    if (const Change *change = m_line.Undo())
        Applied(*change, false, oldCursor, hadSelection);
}

void TEdit::redo()
{
    const qsizetype oldCursor = m_line.Cursor();
    const bool hadSelection = hasSelectedText();
    if (const Change *change = m_line.Redo())
        Applied(*change, true, oldCursor, hadSelection);
}

void TEdit::cut()
{
    if (!hasSelectedText())
        return;
    copy();
    RemoveSelection(Change::Kind::Other);
}

void TEdit::copy() const
{
    if (hasSelectedText())
        QGuiApplication::clipboard()->setText(selectedText());
}

void TEdit::paste(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (!clip.isEmpty() || hasSelectedText()) {
        m_line.EndRun();
        insert(clip);
        m_line.EndRun();
    }
}

void TEdit::insert(const QString &text)
{
    InsertTyped(text, Change::Kind::Other);
}

void TEdit::clear()
{
    selectAll();
    RemoveSelection(Change::Kind::Other);
}

// --------------------------------------------------------------- editing

void TEdit::Replace(qsizetype from, qsizetype to, const QString &with, Change::Kind kind)
{
    if (from == to && with.isEmpty())
        return;
    const qsizetype oldCursor = m_line.Cursor();
    const bool hadSelection = hasSelectedText();
    const QString removed = m_line.Replace(from, to, with, kind);
    if (QAccessible::isActive()) {
        if (!removed.isEmpty())
            Notify(QAccessibleTextRemoveEvent(this, static_cast<int>(from), removed));
        if (!with.isEmpty())
            Notify(QAccessibleTextInsertEvent(this, static_cast<int>(from), with));
    }
    Changed(oldCursor, hadSelection);
}

void TEdit::RemoveSelection(Change::Kind kind)
{
    if (hasSelectedText())
        Replace(selectionStart(), selectionEnd(), {}, kind);
}

void TEdit::InsertTyped(const QString &text, Change::Kind kind)
{
    const qsizetype from = hasSelectedText() ? selectionStart() : m_line.Cursor();
    const qsizetype to = hasSelectedText() ? selectionEnd() : m_line.Cursor();
    Replace(from, to, text, kind);
}

void TEdit::Applied(const Change &change, bool forward, qsizetype oldCursor, bool hadSelection)
{
    const QString &out = forward ? change.removed : change.inserted;
    const QString &in = forward ? change.inserted : change.removed;
    if (QAccessible::isActive()) {
        if (!out.isEmpty())
            Notify(QAccessibleTextRemoveEvent(this, static_cast<int>(change.at), out));
        if (!in.isEmpty())
            Notify(QAccessibleTextInsertEvent(this, static_cast<int>(change.at), in));
    }
    Changed(oldCursor, hadSelection);
}

void TEdit::Changed(qsizetype oldCursor, bool hadSelection)
{
    emit textChanged(m_line.Text());
    emit textEdited(m_line.Text());
    if (oldCursor != m_line.Cursor()) {
        emit cursorPositionChanged(static_cast<int>(oldCursor), static_cast<int>(m_line.Cursor()));
        if (QAccessible::isActive())
            Notify(QAccessibleTextCursorEvent(this, static_cast<int>(m_line.Cursor())));
        // The input method's candidate window follows the caret.
        updateMicroFocus();
    } else
        updateMicroFocus();
    if (hadSelection || hasSelectedText()) {
        emit selectionChanged();
        NotifySelection();
    }
    update();
}

void TEdit::MoveCursor(qsizetype position, bool mark)
{
    CommitPreedit();
    ChangeSelection(position, mark ? m_line.Anchor() : position);
    // A move asked for is told even where the cursor stays, as Qt's line
    // edit tells it.
    updateMicroFocus();
}

void TEdit::ChangeSelection(qsizetype cursor, qsizetype anchor)
{
    const qsizetype oldCursor = m_line.Cursor();
    const int oldStart = selectionStart();
    const int oldEnd = selectionEnd();
    m_line.Select(cursor, anchor);
    if (oldCursor != m_line.Cursor()) {
        emit cursorPositionChanged(static_cast<int>(oldCursor), static_cast<int>(m_line.Cursor()));
        if (QAccessible::isActive())
            Notify(QAccessibleTextCursorEvent(this, static_cast<int>(m_line.Cursor())));
    }
    if (oldStart != selectionStart() || oldEnd != selectionEnd()) {
        emit selectionChanged();
        NotifySelection();
    }
    // The input method's candidate window follows the caret.
    if (oldCursor != m_line.Cursor() || oldStart != selectionStart() || oldEnd != selectionEnd())
        updateMicroFocus();
    update();
}

void TEdit::NotifySelection()
{
    if (!QAccessible::isActive())
        return;
    // No selection is told as an empty one at the cursor.
    const int cursor = static_cast<int>(m_line.Cursor());
    QAccessibleTextSelectionEvent event(this, hasSelectedText() ? selectionStart() : cursor,
                                        hasSelectedText() ? selectionEnd() : cursor);
    event.setCursorPosition(cursor);
    Notify(std::move(event));
}

void TEdit::SelectionToPrimary() const
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void TEdit::DeleteWord(bool forward, bool orNextCharacter)
{
    // As Qt's line edit does: a word's step from the cursor, the anchor
    // staying where it was, and whatever lies between them goes; where the
    // step ends on the anchor, nothing back, but forward (and for the rule
    // of its own) the character after the cursor, as Delete.
    const qsizetype cursor = m_line.Cursor();
    MoveCursor(forward ? m_line.NextWord(cursor) : m_line.PreviousWord(cursor), true);
    if (hasSelectedText())
        RemoveSelection(Change::Kind::Other);
    else if (orNextCharacter && m_line.Cursor() < m_line.Text().size())
        Replace(m_line.Cursor(), m_line.NextCharacter(m_line.Cursor()), {}, Change::Kind::Erasing);
}

void TEdit::SelectWordAt(qsizetype position)
{
    const auto [start, end] = m_line.WordAt(position);
    ChangeSelection(end, start);
}

// ----------------------------------------------------------------- keys

bool TEdit::event(QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool ours = IsTypedText(key) || key->key() == Qt::Key_Backspace ||
                          std::any_of(std::begin(kEditKeys), std::end(kEditKeys),
                                      [key](QKeySequence::StandardKey k) { return key->matches(k); });
        if (ours) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

bool TEdit::HandleKey(QKeyEvent *event)
{
    using Key = QKeySequence;
    const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    // Left and Right go back and on in the text's own direction, which its
    // first letter decides: they are swapped in a line that starts in Hebrew.
    const bool rightToLeft = m_line.Text().isRightToLeft();
    // Left or Right with a selection goes to its end, as Qt's line edit
    // does but under Windows' keys, where it steps on from the cursor. The
    // platform's key scheme shows only in its bindings: Windows' alone
    // leave Ctrl+U unbound.
    const bool collapses = !QKeySequence::keyBindings(Key::DeleteCompleteLine).isEmpty();
    if (is(Key::Undo)) {
        undo();
    } else if (is(Key::Redo) || event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
        // Ctrl+Y as well wherever the platform's keys lack it, as on the
        // classic edit control.
        redo();
    } else if (is(Key::SelectAll)) {
        selectAll();
    } else if (is(Key::Copy)) {
        copy();
    } else if (is(Key::Paste)) {
        // Only X11's key scheme binds Ctrl+Shift+Insert to paste, and there
        // it pastes the primary selection.
        paste(event->keyCombination() ==
                      QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Insert)
                  ? QClipboard::Selection
                  : QClipboard::Clipboard);
    } else if (is(Key::Cut)) {
        cut();
    } else if (is(Key::DeleteEndOfLine)) {
        ChangeSelection(m_line.Text().size(), m_line.Cursor());
        cut();
    } else if (is(Key::MoveToStartOfLine) || is(Key::MoveToStartOfBlock)) {
        MoveCursor(0, false);
    } else if (is(Key::MoveToEndOfLine) || is(Key::MoveToEndOfBlock)) {
        MoveCursor(m_line.Text().size(), false);
    } else if (is(Key::SelectStartOfLine) || is(Key::SelectStartOfBlock)) {
        MoveCursor(0, true);
    } else if (is(Key::SelectEndOfLine) || is(Key::SelectEndOfBlock)) {
        MoveCursor(m_line.Text().size(), true);
    } else if (hasSelectedText() && collapses && (is(Key::MoveToNextChar) || is(Key::MoveToPreviousChar))) {
        MoveCursor(is(Key::MoveToNextChar) != rightToLeft ? selectionEnd() : selectionStart(), false);
    } else if (is(Key::MoveToNextChar) || is(Key::SelectNextChar)) {
        MoveCursor(rightToLeft ? m_line.PreviousCharacter(m_line.Cursor())
                               : m_line.NextCharacter(m_line.Cursor()),
                   is(Key::SelectNextChar));
    } else if (is(Key::MoveToPreviousChar) || is(Key::SelectPreviousChar)) {
        MoveCursor(rightToLeft ? m_line.NextCharacter(m_line.Cursor())
                               : m_line.PreviousCharacter(m_line.Cursor()),
                   is(Key::SelectPreviousChar));
    } else if (is(Key::MoveToNextWord) || is(Key::SelectNextWord)) {
        MoveCursor(rightToLeft ? m_line.PreviousWord(m_line.Cursor()) : m_line.NextWord(m_line.Cursor()),
                   is(Key::SelectNextWord));
    } else if (is(Key::MoveToPreviousWord) || is(Key::SelectPreviousWord)) {
        MoveCursor(rightToLeft ? m_line.NextWord(m_line.Cursor()) : m_line.PreviousWord(m_line.Cursor()),
                   is(Key::SelectPreviousWord));
    } else if (is(Key::DeleteCompleteLine)) {
        // The line goes to the clipboard, as Ctrl+K's part of it does.
        selectAll();
        cut();
    } else if (is(Key::DeleteEndOfWord)) {
        DeleteWord(true, true);
    } else if (is(Key::DeleteStartOfWord)) {
        DeleteWord(false, false);
    } else if (event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier)) {
        // Ctrl with Backspace and other modifiers too takes the word back,
        // as in Qt's line edit, where it falls to a rule of its own.
        DeleteWord(false, true);
    } else if (is(Key::Delete)) {
        if (hasSelectedText())
            RemoveSelection(Change::Kind::Other);
        else if (m_line.Cursor() < m_line.Text().size())
            Replace(m_line.Cursor(), m_line.NextCharacter(m_line.Cursor()), {}, Change::Kind::Erasing);
    } else if (event->key() == Qt::Key_Backspace &&
               (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        // One character back, not a whole cluster, so that a mark typed on
        // a letter can be taken back alone; a surrogate pair goes whole.
        if (hasSelectedText()) {
            RemoveSelection(Change::Kind::Other);
        } else if (m_line.Cursor() > 0) {
            qsizetype from = m_line.Cursor() - 1;
            if (from > 0 && m_line.Text().at(from).isLowSurrogate() &&
                m_line.Text().at(from - 1).isHighSurrogate())
                --from;
            Replace(from, m_line.Cursor(), {}, Change::Kind::Erasing);
        }
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Left to the window, as Qt's line edit leaves it.
        return false;
    } else if (IsTypedText(event)) {
        InsertTyped(event->text(), Change::Kind::Typing);
    } else {
        return false;
    }
    return true;
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    if (!HandleKey(event)) {
        event->ignore();
        return;
    }
    SelectionToPrimary();
    event->accept();
    RestartBlink();
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // As Qt's line edit takes it: any input, even a new preedit, first
    // removes the selection; a replacement is counted from the cursor after
    // that, and the cursor ends after the committed text, or where it was
    // in the text around it when nothing is committed.
    const bool hadPreedit = !m_preedit.isEmpty();
    const bool input = !event->commitString().isEmpty() || event->preeditString() != m_preedit ||
                       event->replacementLength() > 0;
    if (input)
        RemoveSelection(Change::Kind::Other);
    // Positions in a selection are in the text the input method was shown.
    const qsizetype shownFrom = SurroundingStart();
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        const qsizetype cursor = m_line.Cursor();
        const qsizetype size = m_line.Size();
        qsizetype after = cursor;
        if (event->replacementStart() <= 0)
            after += event->commitString().size() -
                     std::min<qsizetype>(-event->replacementStart(), event->replacementLength());
        const qsizetype from = std::clamp<qsizetype>(cursor + event->replacementStart(), 0, size);
        // A range reaching past the end removes nothing, as in Qt's line
        // edit: the input method's idea of the text is out of date.
        const qsizetype to = from + std::max(0, event->replacementLength()) > size
                                 ? from
                                 : from + std::max(0, event->replacementLength());
        // Text an input method commits is typing, and is undone in runs.
        const bool typed = event->replacementStart() == 0 && event->replacementLength() == 0;
        Replace(from, to, event->commitString(), typed ? Change::Kind::Typing : Change::Kind::Other);
        if (event->commitString().isEmpty())
            ChangeSelection(after, after);
    }
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            const qsizetype size = m_line.Size();
            const qsizetype start = std::clamp<qsizetype>(shownFrom + attribute.start, 0, size);
            const qsizetype end =
                std::clamp<qsizetype>(shownFrom + attribute.start + attribute.length, 0, size);
            ChangeSelection(end, attribute.length != 0 ? start : end);
        }
    }
    m_preedit = event->preeditString();
    m_preeditCursor = static_cast<int>(m_preedit.size());
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            m_preeditCursor = attribute.start;
    }
    if (hadPreedit || !m_preedit.isEmpty()) {
        updateMicroFocus();
        update();
    }
    event->accept();
}

void TEdit::CommitPreedit()
{
    if (m_preedit.isEmpty())
        return;
    QGuiApplication::inputMethod()->commit();
    // An input method that commits sends its text first; what is left is
    // dropped, as Qt's line edit drops it.
    if (m_preedit.isEmpty())
        return;
    m_preedit.clear();
    m_preeditCursor = 0;
    update();
}

// -------------------------------------------------------------- drawing

void TEdit::InitFrame(QStyleOptionFrame *option) const
{
    // What QLineEdit hands its style, so that frame and background come out
    // the same.
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect TEdit::ContentsRect() const
{
    QStyleOptionFrame panel;
    InitFrame(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
}

TEdit::Stretch TEdit::LayOut(qsizetype from, qsizetype to) const
{
    // Never split a surrogate pair at either end.
    from = StartOfPair(m_line.Text(), from);
    to = EndOfPair(m_line.Text(), to);
    Stretch stretch;
    stretch.from = from;
    stretch.to = to;
    stretch.layout = std::make_unique<QTextLayout>(Shown(m_line.Text().mid(from, to - from)), font());
    QTextOption option;
    option.setTextDirection(m_line.Text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    stretch.layout->setTextOption(option);
    if (!m_preedit.isEmpty() && m_line.Cursor() >= from && m_line.Cursor() <= to) {
        stretch.preeditAt = static_cast<int>(m_line.Cursor() - from);
        stretch.preeditLength = static_cast<int>(m_preedit.size());
        stretch.layout->setPreeditArea(stretch.preeditAt, m_preedit);
        QTextLayout::FormatRange underline;
        underline.start = stretch.preeditAt;
        underline.length = stretch.preeditLength;
        underline.format.setFontUnderline(true);
        stretch.layout->setFormats({underline});
    }
    stretch.layout->beginLayout();
    stretch.line = stretch.layout->createLine();
    stretch.layout->endLayout();
    return stretch;
}

TEdit::Stretch TEdit::Scroll(int *scrollOut, View view) const
{
    const QRect contents = ContentsRect();
    const qint64 width = contents.width() - 2 * kEditHorizontalMargin;
    const qsizetype length = m_line.Text().size();
    const qsizetype cursor = m_line.Cursor();
    const qsizetype reach = Reach(static_cast<int>(width));
    // The stretch around the cursor, and around the last view while it is
    // near enough to matter.
    const bool viewNear = std::abs(m_viewChar - cursor) <= 2 * reach && m_viewChar <= length;
    const qsizetype low = viewNear ? std::min(cursor, m_viewChar) : cursor;
    const qsizetype high = viewNear ? std::max(cursor, m_viewChar) : cursor;
    qsizetype from = std::max<qsizetype>(0, low - reach);
    qsizetype to = std::min(length, high + reach);
    if (length <= 4 * reach) {
        from = 0;
        to = length;
    }
    Stretch stretch = LayOut(from, to);
    from = stretch.from;
    to = stretch.to;

    // Qt's rules, in the stretch's coordinates. Where the text goes on past
    // the stretch, its end is taken as out of reach.
    constexpr qint64 kFar = qint64{1} << 40;
    const int preedit = m_preedit.isEmpty() ? 0 : m_preeditCursor;
    const qint64 cix = qRound(stretch.line.cursorToX(stretch.Index(cursor) + preedit));
    const qint64 widthUsed = to == length ? qRound(stretch.line.naturalTextWidth()) + 1 : kFar;
    qint64 scroll = 0;
    const bool whole = from == 0 && to == length;
    if (m_lineScroll && whole)
        scroll = *m_lineScroll;
    else if (viewNear)
        scroll = stretch.X(m_viewChar) + m_viewOffset;
    else
        scroll = m_viewChar < cursor ? -kFar : std::min(kFar, widthUsed - 1);

    if (view == View::Drawn && m_lineScroll && whole)
        ; // where the last paint left it
    else if (from == 0 && widthUsed <= width)
        // The whole text fits: aligned to the side its first letter reads
        // from, as in Qt's line edit.
        scroll = m_line.Text().isRightToLeft() ? widthUsed - width + 1 : 0;
    else if (cix - scroll >= width)
        scroll = cix - width + 1; // the cursor is right of the view
    else if (cix - scroll < 0 && scroll < widthUsed)
        scroll = cix; // the cursor is left of the view
    else if (widthUsed - scroll < width)
        scroll = widthUsed - width + 1; // the text ends short of the right edge
    else if (from == 0)
        scroll = std::max<qint64>(0, scroll);

    // Kept as the character at the view's left edge and an offset from it.
    if (view == View::Paint) {
        m_viewChar = from + stretch.line.xToCursor(static_cast<qreal>(scroll), QTextLine::CursorOnCharacter);
        m_viewOffset = static_cast<int>(scroll - stretch.X(m_viewChar));
        m_lineScroll = whole ? std::optional(scroll) : std::nullopt;
    }
    *scrollOut = static_cast<int>(scroll);
    return stretch;
}

int TEdit::CaretX(const Stretch &stretch, int scroll) const
{
    const int preedit = m_preedit.isEmpty() ? 0 : m_preeditCursor;
    return ContentsRect().x() + kEditHorizontalMargin +
           qRound(stretch.line.cursorToX(stretch.Index(m_line.Cursor()) + preedit)) - scroll;
}

void TEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitFrame(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = ContentsRect();
    painter.setClipRect(contents);

    int scroll = 0;
    const Stretch stretch = Scroll(&scroll, View::Paint);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = std::max(
        metrics.boundingRect(m_line.Text().mid(stretch.from, stretch.to - stretch.from) + m_preedit).height(),
        metrics.height());
    const QPoint lineTopLeft(contents.x() + kEditHorizontalMargin,
                             contents.y() + (contents.height() - lineHeight + 1) / 2);
    // The y offset keeps the baseline where it is when another script's
    // face is taller.
    const QPoint topLeft = lineTopLeft - QPoint(scroll, qRound(stretch.line.ascent()) - metrics.ascent());

    const QPalette colours = palette();
    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        QTextLayout::FormatRange selection;
        selection.start = stretch.Index(selectionStart());
        selection.length = stretch.Index(selectionEnd()) - selection.start;
        selection.format.setBackground(colours.brush(QPalette::Highlight));
        selection.format.setForeground(colours.brush(QPalette::HighlightedText));
        if (selection.length > 0)
            selections.append(selection);
    }
    stretch.layout->draw(&painter, topLeft, selections, contents);

    const bool caret =
        hasFocus() && m_caretOn &&
        (!hasSelectedText() || style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &panel, this));
    if (caret) {
        const int preedit = m_preedit.isEmpty() ? 0 : m_preeditCursor;
        stretch.layout->drawCursor(&painter, topLeft, stretch.Index(m_line.Cursor()) + preedit,
                                   style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

QRect TEdit::CharacterRect(qsizetype position) const
{
    if (position < 0 || position >= m_line.Text().size())
        return {};
    int scroll = 0;
    const Stretch stretch = Scroll(&scroll, View::Query);
    if (position < stretch.from || position >= stretch.to)
        return {};
    const QRect contents = ContentsRect();
    const int left = contents.x() + kEditHorizontalMargin - scroll;
    const int x1 = stretch.X(position);
    const int x2 = stretch.X(m_line.NextCharacter(position));
    const int top = contents.y() + (contents.height() - fontMetrics().height() + 1) / 2;
    return {left + std::min(x1, x2), top, std::max(1, std::abs(x2 - x1)), fontMetrics().height()};
}

qsizetype TEdit::PositionAt(QPointF point) const
{
    int scroll = 0;
    const Stretch stretch = Scroll(&scroll, View::Drawn);
    const qreal x = point.x() - ContentsRect().x() - kEditHorizontalMargin + scroll;
    qsizetype index = stretch.line.xToCursor(x, QTextLine::CursorBetweenCharacters);
    if (stretch.preeditLength > 0 && index > stretch.preeditAt)
        index = std::max<qsizetype>(stretch.preeditAt, index - stretch.preeditLength);
    return std::clamp(stretch.from + index, qsizetype{0}, m_line.Text().size());
}

int TEdit::PreeditAt(QPointF point) const
{
    if (m_preedit.isEmpty())
        return -1;
    int scroll = 0;
    const Stretch stretch = Scroll(&scroll, View::Drawn);
    const qreal x = point.x() - ContentsRect().x() - kEditHorizontalMargin + scroll;
    const int index = stretch.line.xToCursor(x, QTextLine::CursorBetweenCharacters) - stretch.preeditAt;
    return index >= 0 && index <= stretch.preeditLength ? index : -1;
}

QSize TEdit::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kEditVerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kEditHorizontalMargin;
    QStyleOptionFrame option;
    InitFrame(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize TEdit::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kEditVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    InitFrame(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

qsizetype TEdit::SurroundingStart() const
{
    return StartOfPair(m_line.Text(), std::max<qsizetype>(0, m_line.Cursor() - kSurroundingReach));
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

QVariant TEdit::inputMethodQuery(Qt::InputMethodQuery query, const QVariant &argument) const
{
    // An input method is shown the text near the cursor only: handing it a
    // megabyte on every key would cost what the edit saves.
    const qsizetype from = SurroundingStart();
    const qsizetype to =
        EndOfPair(m_line.Text(), std::min(m_line.Text().size(), m_line.Cursor() + kSurroundingReach));
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
        int scroll = 0;
        const Stretch stretch = Scroll(&scroll, View::Query);
        int x = CaretX(stretch, scroll);
        if (query == Qt::ImAnchorRectangle)
            x += stretch.X(m_line.Anchor()) - stretch.X(m_line.Cursor());
        const QRect contents = ContentsRect();
        const int lineHeight = std::max(fontMetrics().height(), qRound(stretch.line.height()));
        const int top = contents.y() + (contents.height() - lineHeight + 1) / 2;
        const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this);
        return QRect(x - kCursorRectLead, top, cursorWidth + kCursorRectExtra,
                     qRound(stretch.line.height()) + 1);
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        if (argument.canConvert<QPointF>())
            return static_cast<int>(PositionAt(argument.toPointF()) - from);
        return static_cast<int>(m_line.Cursor() - from);
    case Qt::ImAnchorPosition:
        return static_cast<int>(std::clamp(m_line.Anchor(), from, to) - from);
    case Qt::ImSurroundingText:
        return m_line.Text().mid(from, to - from);
    case Qt::ImTextBeforeCursor:
        return m_line.Text().mid(from, m_line.Cursor() - from);
    case Qt::ImTextAfterCursor:
        return m_line.Text().mid(m_line.Cursor(), to - m_line.Cursor());
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return maxLength();
    case Qt::ImReadOnly:
        return false;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// ---------------------------------------------------------------- mouse

void TEdit::mousePressEvent(QMouseEvent *event)
{
    RestartBlink();
    // The middle button too puts the cursor under the pointer, where its
    // release pastes the primary selection, as on X11 everywhere.
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) {
        event->ignore();
        return;
    }
    // A click on the text being composed is the input method's, as in Qt's
    // line edit.
    if (PreeditAt(event->position()) >= 0)
        return;
    const QPoint point = event->position().toPoint();
    if (m_tripleClick.isActive() &&
        (point - m_tripleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    MoveCursor(PositionAt(event->position()), event->modifiers() & Qt::ShiftModifier);
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    // Whatever the left button went down for, a click or a double click,
    // dragging moves the cursor and keeps the anchor.
    if (PreeditAt(event->position()) >= 0)
        return;
    if (event->buttons() & Qt::LeftButton)
        MoveCursor(PositionAt(event->position()), true);
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (const int inPreedit = PreeditAt(event->position()); inPreedit >= 0) {
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, inPreedit);
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton) {
        SelectionToPrimary();
    } else if (event->button() == Qt::MiddleButton) {
        // X11's middle-click paste of the primary selection, where the
        // press put the cursor.
        const QString primary = clipboard->text(QClipboard::Selection);
        if (!primary.isEmpty()) {
            deselect();
            insert(primary);
        }
    }
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    qsizetype position = PositionAt(event->position());
    if (!m_preedit.isEmpty()) {
        // A double click ends the composing: on the text composed, it
        // selects what the input method committed of it, or nothing;
        // elsewhere the word, wherever the commit left it.
        const int inPreedit = PreeditAt(event->position());
        const qsizetype preeditAt = m_line.Cursor();
        const qsizetype length = m_line.Text().size();
        CommitPreedit();
        const qsizetype grown = m_line.Text().size() - length;
        if (inPreedit >= 0) {
            if (grown > 0)
                ChangeSelection(preeditAt + grown, preeditAt);
            m_tripleClickPoint = event->position().toPoint();
            m_tripleClick.start(QApplication::doubleClickInterval(), this);
            return;
        }
        if (position > preeditAt)
            position += grown;
    }
    SelectWordAt(position);
    m_tripleClickPoint = event->position().toPoint();
    m_tripleClick.start(QApplication::doubleClickInterval(), this);
}

void TEdit::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Qt's own entries, translated as Qt translates them.
    const auto add = [&](const char *text, QKeySequence::StandardKey key, const char *name, bool enabled,
                         auto slot) {
        const QString label = QCoreApplication::translate("QLineEdit", text) +
                              (key == QKeySequence::UnknownKey ? QString() : AccelKey(key));
        QAction *action = menu->addAction(label, this, slot);
        action->setEnabled(enabled);
        action->setObjectName(QString::fromLatin1(name));
    };
    const bool selected = hasSelectedText();
    const bool allSelected = selected && selectionStart() == 0 && selectionEnd() == m_line.Text().size();
    add("&Undo", QKeySequence::Undo, "edit-undo", isUndoAvailable(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, "edit-redo", isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, "edit-cut", selected, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, "edit-copy", selected, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, "edit-paste", !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { paste(); });
    add("Delete", QKeySequence::UnknownKey, "edit-delete", selected,
        [this] { RemoveSelection(Change::Kind::Other); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, "select-all", !m_line.Text().isEmpty() && !allSelected,
        [this] { selectAll(); });
    menu->popup(event->globalPos());
}

// ----------------------------------------------------------------- focus

void TEdit::RestartBlink()
{
    m_caretOn = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2)
        m_blink.start(flashTime / 2, this);
    else
        m_blink.stop();
    update();
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    // Coming in by keyboard selects the whole text, as in Qt's line edit.
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    RestartBlink();
    QWidget::focusInEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    m_line.EndRun();
    m_blink.stop();
    update();
    QWidget::focusOutEvent(event);
}

void TEdit::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TEdit::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blink.timerId()) {
        m_caretOn = !m_caretOn;
        update();
    } else if (event->timerId() == m_tripleClick.timerId()) {
        m_tripleClick.stop();
    } else {
        QWidget::timerEvent(event);
    }
}
