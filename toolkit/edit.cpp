// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

// Characters looked at either side of a position to find the next or
// previous character (a grapheme cluster is never this long in real text)
// and word (a longer word is stepped over in pieces this long).
constexpr qsizetype kCharacterWindow = 64;
constexpr qsizetype kWordWindow = 4096;
// Text an input method is shown either side of the cursor.
constexpr qsizetype kSurroundingReach = 1024;
// Characters the undo history may keep beyond twice the text's length:
// room for a good deal of typing in a short answer.
constexpr qsizetype kHistoryFloor = qsizetype{1} << 16;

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

// Signs that end a word for Ctrl+Left and Ctrl+Right, as in Qt's text layout.
bool IsWordSeparator(QChar c)
{
    switch (c.unicode()) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\':
        return true;
    default:
        return false;
    }
}

// Moves a window's edge off the second half of a surrogate pair.
qsizetype StartOfPair(const QString &text, qsizetype position)
{
    return position > 0 && position < text.size() && text.at(position).isLowSurrogate() ? position - 1
                                                                                        : position;
}

qsizetype EndOfPair(const QString &text, qsizetype position)
{
    return position > 0 && position < text.size() && text.at(position).isLowSurrogate() ? position + 1
                                                                                        : position;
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

// What a screen reader sees of the edit: an editable text, named by its
// label, whose text, cursor and selection it can read and set.
class EditAccessible final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(TEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return Edit()->text();
        return QAccessibleWidget::text(type);
    }

    void setText(QAccessible::Text type, const QString &text) override
    {
        if (type == QAccessible::Value)
            Edit()->setText(text);
        else
            QAccessibleWidget::setText(type, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        state.focusable = true;
        return state;
    }

    // Text interface.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Edit()->hasSelectedText()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            Edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return Edit()->Text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Edit()->Text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect rect = Edit()->CharacterRect(offset);
        return rect.isNull() ? QRect() : QRect(Edit()->mapToGlobal(rect.topLeft()), rect.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = Edit()->mapFromGlobal(point);
        return Edit()->rect().contains(local) ? static_cast<int>(Edit()->PositionAt(local)) : -1;
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Edit()->setCursorPosition(endIndex);
        Edit()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        Q_UNUSED(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Editable text interface.
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        Edit()->setSelection(startOffset, endOffset - startOffset);
        Edit()->insert(text);
    }

private:
    TEdit *Edit() const { return static_cast<TEdit *>(widget()); }
};

QAccessibleInterface *EditAccessibleFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("TEdit") && object && object->isWidgetType())
        return new EditAccessible(static_cast<TEdit *>(object));
    return nullptr;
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
    // The interface a screen reader sees, whether or not the application
    // installed the toolkit's own factory.
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(EditAccessibleFactory);
        return true;
    }();
    setObjectName(QString::fromLatin1(layout.name));
    setGeometry(layout.left, layout.top, layout.width, layout.height);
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
    const QString old = m_text;
    const qsizetype oldCursor = m_cursor;
    const bool hadSelection = hasSelectedText();
    m_text = text;
    m_cursor = m_anchor = m_text.size();
    m_preedit.clear();
    // A text set from outside starts a new history, as in Qt's line edit.
    m_history.clear();
    m_applied = 0;
    m_historyCharacters = 0;
    m_merging = false;
    m_viewChar = 0;
    m_viewOffset = 0;
    if (old != m_text) {
        if (QAccessible::isActive()) {
            if (old.isEmpty()) {
                QAccessibleTextInsertEvent event(this, 0, m_text);
                event.setCursorPosition(static_cast<int>(m_cursor));
                Notify(std::move(event));
            } else if (m_text.isEmpty()) {
                QAccessibleTextRemoveEvent event(this, 0, old);
                event.setCursorPosition(static_cast<int>(m_cursor));
                Notify(std::move(event));
            } else {
                QAccessibleTextUpdateEvent event(this, 0, old, m_text);
                event.setCursorPosition(static_cast<int>(m_cursor));
                Notify(std::move(event));
            }
        }
        emit textChanged(m_text);
    }
    if (oldCursor != m_cursor)
        emit cursorPositionChanged(static_cast<int>(oldCursor), static_cast<int>(m_cursor));
    if (hadSelection)
        emit selectionChanged();
    update();
}

int TEdit::maxLength() const
{
    // The answers have no length limit.
    return std::numeric_limits<int>::max();
}

void TEdit::setCursorPosition(int position)
{
    const qsizetype at = std::clamp<qsizetype>(position, 0, m_text.size());
    ChangeSelection(at, at);
}

QString TEdit::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

int TEdit::selectionStart() const
{
    return hasSelectedText() ? static_cast<int>(std::min(m_cursor, m_anchor)) : -1;
}

int TEdit::selectionEnd() const
{
    return hasSelectedText() ? static_cast<int>(std::max(m_cursor, m_anchor)) : -1;
}

void TEdit::setSelection(int start, int length)
{
    const qsizetype size = m_text.size();
    const qsizetype from = std::clamp<qsizetype>(start, 0, size);
    const qsizetype to = std::clamp<qsizetype>(qsizetype{start} + length, 0, size);
    // As in Qt's line edit the cursor goes to the end the length points at.
    ChangeSelection(to, from);
}

void TEdit::selectAll()
{
    ChangeSelection(m_text.size(), 0);
}

void TEdit::deselect()
{
    ChangeSelection(m_cursor, m_cursor);
}

void TEdit::undo()
{
    if (m_applied == 0)
        return;
    --m_applied;
    Apply(m_history[static_cast<std::size_t>(m_applied)], false);
}

void TEdit::redo()
{
    if (m_applied >= static_cast<qsizetype>(m_history.size()))
        return;
    Apply(m_history[static_cast<std::size_t>(m_applied)], true);
    ++m_applied;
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

void TEdit::paste()
{
    const QString clip = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (!clip.isEmpty() || hasSelectedText()) {
        m_merging = false;
        insert(clip);
        m_merging = false;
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
    Change change{from, m_text.mid(from, to - from), with, m_cursor, m_anchor, kind};
    m_text.replace(from, to - from, with);
    const qsizetype oldCursor = m_cursor;
    const bool hadSelection = hasSelectedText();
    m_cursor = m_anchor = from + with.size();
    if (QAccessible::isActive()) {
        if (!change.removed.isEmpty())
            Notify(QAccessibleTextRemoveEvent(this, static_cast<int>(from), change.removed));
        if (!with.isEmpty())
            Notify(QAccessibleTextInsertEvent(this, static_cast<int>(from), with));
    }
    Record(std::move(change));
    Changed(oldCursor, hadSelection);
}

void TEdit::RemoveSelection(Change::Kind kind)
{
    if (hasSelectedText())
        Replace(selectionStart(), selectionEnd(), {}, kind);
}

void TEdit::InsertTyped(const QString &text, Change::Kind kind)
{
    const qsizetype from = hasSelectedText() ? selectionStart() : m_cursor;
    const qsizetype to = hasSelectedText() ? selectionEnd() : m_cursor;
    Replace(from, to, text, kind);
}

void TEdit::Record(Change change)
{
    // A new step ends every redo.
    while (static_cast<qsizetype>(m_history.size()) > m_applied) {
        m_historyCharacters -= m_history.back().removed.size() + m_history.back().inserted.size();
        m_history.pop_back();
    }
    m_historyCharacters += change.removed.size() + change.inserted.size();
    bool merged = false;
    if (m_merging && !m_history.empty() && change.kind != Change::Kind::Other &&
        m_history.back().kind == change.kind) {
        Change &last = m_history.back();
        if (change.kind == Change::Kind::Typing && change.removed.isEmpty() &&
            last.at + last.inserted.size() == change.at) {
            last.inserted += change.inserted;
            merged = true;
        } else if (change.kind == Change::Kind::Erasing && change.inserted.isEmpty() &&
                   last.inserted.isEmpty()) {
            if (change.at + change.removed.size() == last.at) {
                last.removed.prepend(change.removed);
                last.at = change.at;
                merged = true;
            } else if (change.at == last.at) {
                last.removed += change.removed;
                merged = true;
            }
        }
    }
    const bool joinNext = change.kind != Change::Kind::Other;
    if (!merged)
        m_history.push_back(std::move(change));
    m_applied = static_cast<qsizetype>(m_history.size());
    m_merging = joinNext;
    TrimHistory();
}

void TEdit::TrimHistory()
{
    // The history keeps at most a small multiple of the text: the oldest
    // steps go first, and a step larger than that alone is not kept.
    const qsizetype budget = kHistoryFloor + 2 * m_text.size();
    while (m_historyCharacters > budget && !m_history.empty()) {
        const Change &oldest = m_history.front();
        m_historyCharacters -= oldest.removed.size() + oldest.inserted.size();
        m_history.erase(m_history.begin());
        m_applied = std::max<qsizetype>(0, m_applied - 1);
    }
    if (m_history.empty())
        m_merging = false;
}

void TEdit::Apply(const Change &change, bool forward)
{
    const QString &out = forward ? change.removed : change.inserted;
    const QString &in = forward ? change.inserted : change.removed;
    const qsizetype oldCursor = m_cursor;
    const bool hadSelection = hasSelectedText();
    m_text.replace(change.at, out.size(), in);
    if (forward) {
        m_cursor = m_anchor = change.at + in.size();
    } else {
        m_cursor = change.cursorBefore;
        m_anchor = change.anchorBefore;
    }
    if (QAccessible::isActive()) {
        if (!out.isEmpty())
            Notify(QAccessibleTextRemoveEvent(this, static_cast<int>(change.at), out));
        if (!in.isEmpty())
            Notify(QAccessibleTextInsertEvent(this, static_cast<int>(change.at), in));
    }
    m_merging = false;
    Changed(oldCursor, hadSelection);
}

void TEdit::Changed(qsizetype oldCursor, bool hadSelection)
{
    emit textChanged(m_text);
    emit textEdited(m_text);
    if (oldCursor != m_cursor) {
        emit cursorPositionChanged(static_cast<int>(oldCursor), static_cast<int>(m_cursor));
        if (QAccessible::isActive())
            Notify(QAccessibleTextCursorEvent(this, static_cast<int>(m_cursor)));
    }
    if (hadSelection || hasSelectedText()) {
        emit selectionChanged();
        NotifySelection();
    }
    update();
}

void TEdit::MoveCursor(qsizetype position, bool mark)
{
    ChangeSelection(position, mark ? m_anchor : position);
}

void TEdit::ChangeSelection(qsizetype cursor, qsizetype anchor)
{
    const qsizetype oldCursor = m_cursor;
    const int oldStart = selectionStart();
    const int oldEnd = selectionEnd();
    m_cursor = std::clamp<qsizetype>(cursor, 0, m_text.size());
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    m_merging = false;
    if (oldCursor != m_cursor) {
        emit cursorPositionChanged(static_cast<int>(oldCursor), static_cast<int>(m_cursor));
        if (QAccessible::isActive())
            Notify(QAccessibleTextCursorEvent(this, static_cast<int>(m_cursor)));
    }
    if (oldStart != selectionStart() || oldEnd != selectionEnd()) {
        emit selectionChanged();
        NotifySelection();
    }
    update();
}

void TEdit::NotifySelection()
{
    if (!QAccessible::isActive())
        return;
    // No selection is told as an empty one at the cursor.
    const int cursor = static_cast<int>(m_cursor);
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

// ------------------------------------------------------------ boundaries

qsizetype TEdit::NextCharacter(qsizetype position) const
{
    if (position >= m_text.size())
        return m_text.size();
    const qsizetype to = EndOfPair(m_text, std::min(m_text.size(), position + kCharacterWindow));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData() + position,
                               static_cast<int>(to - position));
    const qsizetype next = finder.toNextBoundary();
    return next > 0 ? position + next : to;
}

qsizetype TEdit::PreviousCharacter(qsizetype position) const
{
    if (position <= 0)
        return 0;
    const qsizetype from = StartOfPair(m_text, std::max<qsizetype>(0, position - kCharacterWindow));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData() + from,
                               static_cast<int>(position - from));
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return previous >= 0 ? from + previous : from;
}

qsizetype TEdit::NextWord(qsizetype position) const
{
    // Qt's line edit: over a run of signs, or else over the word, then over
    // the spaces after it.
    const qsizetype to = EndOfPair(m_text, std::min(m_text.size(), position + kWordWindow));
    const auto separator = [&](qsizetype i) { return IsWordSeparator(m_text.at(i)); };
    const auto space = [&](qsizetype i) { return m_text.at(i).isSpace(); };
    if (position < to && separator(position)) {
        while (position < to && separator(position))
            ++position;
    } else {
        while (position < to && !space(position) && !separator(position))
            ++position;
    }
    while (position < to && space(position))
        ++position;
    return position;
}

qsizetype TEdit::PreviousWord(qsizetype position) const
{
    // Back over spaces, then over a run of signs or to the start of the word,
    // as the script's word breaks (Thai's from a dictionary) have it.
    const qsizetype from = StartOfPair(m_text, std::max<qsizetype>(0, position - kWordWindow));
    std::vector<bool> wordStart(static_cast<std::size_t>(position - from + 1), false);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, m_text.constData() + from,
                               static_cast<int>(position - from));
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
            wordStart[static_cast<std::size_t>(at)] = true;
    }
    const auto separator = [&](qsizetype i) { return IsWordSeparator(m_text.at(i)); };
    while (position > from && m_text.at(position - 1).isSpace())
        --position;
    if (position > from && separator(position - 1)) {
        while (position > from && separator(position - 1))
            --position;
    } else {
        while (position > from && !wordStart[static_cast<std::size_t>(position - from)] &&
               !separator(position - 1))
            --position;
    }
    return position;
}

void TEdit::SelectWordAt(qsizetype position)
{
    const qsizetype next = NextWord(position);
    const qsizetype start = PreviousWord(next);
    qsizetype end = NextWord(start);
    while (end > position && m_text.at(end - 1).isSpace())
        --end;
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
    const bool rightToLeft = m_text.isRightToLeft();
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
        paste();
    } else if (is(Key::Cut)) {
        cut();
    } else if (is(Key::DeleteEndOfLine)) {
        ChangeSelection(m_text.size(), m_cursor);
        cut();
    } else if (is(Key::MoveToStartOfLine) || is(Key::MoveToStartOfBlock)) {
        MoveCursor(0, false);
    } else if (is(Key::MoveToEndOfLine) || is(Key::MoveToEndOfBlock)) {
        MoveCursor(m_text.size(), false);
    } else if (is(Key::SelectStartOfLine) || is(Key::SelectStartOfBlock)) {
        MoveCursor(0, true);
    } else if (is(Key::SelectEndOfLine) || is(Key::SelectEndOfBlock)) {
        MoveCursor(m_text.size(), true);
    } else if (hasSelectedText() && collapses && (is(Key::MoveToNextChar) || is(Key::MoveToPreviousChar))) {
        MoveCursor(is(Key::MoveToNextChar) != rightToLeft ? selectionEnd() : selectionStart(), false);
    } else if (is(Key::MoveToNextChar) || is(Key::SelectNextChar)) {
        MoveCursor(rightToLeft ? PreviousCharacter(m_cursor) : NextCharacter(m_cursor),
                   is(Key::SelectNextChar));
    } else if (is(Key::MoveToPreviousChar) || is(Key::SelectPreviousChar)) {
        MoveCursor(rightToLeft ? NextCharacter(m_cursor) : PreviousCharacter(m_cursor),
                   is(Key::SelectPreviousChar));
    } else if (is(Key::MoveToNextWord) || is(Key::SelectNextWord)) {
        MoveCursor(rightToLeft ? PreviousWord(m_cursor) : NextWord(m_cursor), is(Key::SelectNextWord));
    } else if (is(Key::MoveToPreviousWord) || is(Key::SelectPreviousWord)) {
        MoveCursor(rightToLeft ? NextWord(m_cursor) : PreviousWord(m_cursor), is(Key::SelectPreviousWord));
    } else if (is(Key::DeleteCompleteLine)) {
        selectAll();
        RemoveSelection(Change::Kind::Other);
    } else if (is(Key::DeleteStartOfWord)) {
        if (!hasSelectedText())
            MoveCursor(PreviousWord(m_cursor), true);
        RemoveSelection(Change::Kind::Other);
    } else if (is(Key::DeleteEndOfWord)) {
        if (!hasSelectedText())
            MoveCursor(NextWord(m_cursor), true);
        RemoveSelection(Change::Kind::Other);
    } else if (is(Key::Delete)) {
        if (hasSelectedText())
            RemoveSelection(Change::Kind::Other);
        else if (m_cursor < m_text.size())
            Replace(m_cursor, NextCharacter(m_cursor), {}, Change::Kind::Erasing);
    } else if (event->key() == Qt::Key_Backspace &&
               (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
        // One character back, not a whole cluster, so that a mark typed on
        // a letter can be taken back alone; a surrogate pair goes whole.
        if (hasSelectedText()) {
            RemoveSelection(Change::Kind::Other);
        } else if (m_cursor > 0) {
            qsizetype from = m_cursor - 1;
            if (from > 0 && m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate())
                --from;
            Replace(from, m_cursor, {}, Change::Kind::Erasing);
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
    const bool hadPreedit = !m_preedit.isEmpty();
    // Positions in a selection are in the text the input method was shown.
    const qsizetype shownFrom = SurroundingStart();
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype from = hasSelectedText() ? selectionStart() : m_cursor;
        qsizetype to = hasSelectedText() ? selectionEnd() : m_cursor;
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            from = std::clamp<qsizetype>(m_cursor + event->replacementStart(), 0, m_text.size());
            to = std::clamp<qsizetype>(from + event->replacementLength(), from, m_text.size());
        }
        // Text an input method commits is typing, and is undone in runs.
        const bool typed = event->replacementStart() == 0 && event->replacementLength() == 0;
        Replace(from, to, event->commitString(), typed ? Change::Kind::Typing : Change::Kind::Other);
    }
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection && event->preeditString().isEmpty()) {
            const qsizetype start = std::clamp<qsizetype>(shownFrom + attribute.start, 0, m_text.size());
            ChangeSelection(std::clamp<qsizetype>(start + attribute.length, 0, m_text.size()), start);
        }
    }
    m_preedit = event->preeditString();
    m_preeditCursor = static_cast<int>(m_preedit.size());
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor)
            m_preeditCursor = attribute.start;
    }
    if (hadPreedit || !m_preedit.isEmpty())
        update();
    event->accept();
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
    from = StartOfPair(m_text, from);
    to = EndOfPair(m_text, to);
    Stretch stretch;
    stretch.from = from;
    stretch.to = to;
    stretch.layout = std::make_unique<QTextLayout>(Shown(m_text.mid(from, to - from)), font());
    QTextOption option;
    option.setTextDirection(m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    stretch.layout->setTextOption(option);
    if (!m_preedit.isEmpty() && m_cursor >= from && m_cursor <= to) {
        stretch.preeditAt = static_cast<int>(m_cursor - from);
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

TEdit::Stretch TEdit::Scroll(int *scrollOut) const
{
    const QRect contents = ContentsRect();
    const qint64 width = contents.width() - 2 * kEditHorizontalMargin;
    const qsizetype length = m_text.size();
    const qsizetype cursor = m_cursor;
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
    if (viewNear)
        scroll = stretch.X(m_viewChar) + m_viewOffset;
    else
        scroll = m_viewChar < cursor ? -kFar : std::min(kFar, widthUsed - 1);

    if (from == 0 && widthUsed <= width)
        scroll = 0; // the whole text fits: left-aligned
    else if (cix - scroll >= width)
        scroll = cix - width + 1; // the cursor is right of the view
    else if (cix - scroll < 0 && scroll < widthUsed)
        scroll = cix; // the cursor is left of the view
    else if (widthUsed - scroll < width)
        scroll = widthUsed - width + 1; // the text ends short of the right edge
    else if (from == 0)
        scroll = std::max<qint64>(0, scroll);

    // Kept as the character at the view's left edge and an offset from it.
    m_viewChar = from + stretch.line.xToCursor(static_cast<qreal>(scroll), QTextLine::CursorOnCharacter);
    m_viewOffset = static_cast<int>(scroll - stretch.X(m_viewChar));
    *scrollOut = static_cast<int>(scroll);
    return stretch;
}

int TEdit::CaretX(const Stretch &stretch, int scroll) const
{
    const int preedit = m_preedit.isEmpty() ? 0 : m_preeditCursor;
    return ContentsRect().x() + kEditHorizontalMargin +
           qRound(stretch.line.cursorToX(stretch.Index(m_cursor) + preedit)) - scroll;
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
    const Stretch stretch = Scroll(&scroll);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = std::max(
        metrics.boundingRect(m_text.mid(stretch.from, stretch.to - stretch.from) + m_preedit).height(),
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
        stretch.layout->drawCursor(&painter, topLeft, stretch.Index(m_cursor) + preedit,
                                   style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
    }
}

QRect TEdit::CharacterRect(qsizetype position) const
{
    if (position < 0 || position >= m_text.size())
        return {};
    int scroll = 0;
    const Stretch stretch = Scroll(&scroll);
    if (position < stretch.from || position >= stretch.to)
        return {};
    const QRect contents = ContentsRect();
    const int left = contents.x() + kEditHorizontalMargin - scroll;
    const int x1 = stretch.X(position);
    const int x2 = stretch.X(NextCharacter(position));
    const int top = contents.y() + (contents.height() - fontMetrics().height() + 1) / 2;
    return {left + std::min(x1, x2), top, std::max(1, std::abs(x2 - x1)), fontMetrics().height()};
}

qsizetype TEdit::PositionAt(QPointF point) const
{
    int scroll = 0;
    const Stretch stretch = Scroll(&scroll);
    const qreal x = point.x() - ContentsRect().x() - kEditHorizontalMargin + scroll;
    qsizetype index = stretch.line.xToCursor(x, QTextLine::CursorBetweenCharacters);
    if (stretch.preeditLength > 0 && index > stretch.preeditAt)
        index = std::max<qsizetype>(stretch.preeditAt, index - stretch.preeditLength);
    return std::clamp(stretch.from + index, qsizetype{0}, m_text.size());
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
    return StartOfPair(m_text, std::max<qsizetype>(0, m_cursor - kSurroundingReach));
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
    const qsizetype to = EndOfPair(m_text, std::min(m_text.size(), m_cursor + kSurroundingReach));
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
    case Qt::ImAnchorRectangle: {
        int scroll = 0;
        const Stretch stretch = Scroll(&scroll);
        int x = CaretX(stretch, scroll);
        if (query == Qt::ImAnchorRectangle)
            x += stretch.X(m_anchor) - stretch.X(m_cursor);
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
        return static_cast<int>(m_cursor - from);
    case Qt::ImAnchorPosition:
        return static_cast<int>(std::clamp(m_anchor, from, to) - from);
    case Qt::ImSurroundingText:
        return m_text.mid(from, to - from);
    case Qt::ImTextBeforeCursor:
        return m_text.mid(from, m_cursor - from);
    case Qt::ImTextAfterCursor:
        return m_text.mid(m_cursor, to - m_cursor);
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
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint point = event->position().toPoint();
    if (m_tripleClick.isActive() &&
        (point - m_tripleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    MoveCursor(PositionAt(event->position()), event->modifiers() & Qt::ShiftModifier);
    m_selecting = true;
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    if (m_selecting && (event->buttons() & Qt::LeftButton))
        MoveCursor(PositionAt(event->position()), true);
}

void TEdit::mouseReleaseEvent(QMouseEvent *event)
{
    m_selecting = false;
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection())
        return;
    if (event->button() == Qt::LeftButton) {
        SelectionToPrimary();
    } else if (event->button() == Qt::MiddleButton) {
        // X11's middle-click paste of the primary selection, at the cursor.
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
    SelectWordAt(PositionAt(event->position()));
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
    const bool allSelected = selected && selectionStart() == 0 && selectionEnd() == m_text.size();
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
    add("Select All", QKeySequence::SelectAll, "select-all", !m_text.isEmpty() && !allSelected,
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
    m_merging = false;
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
