// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "layout.h"
#include "linetext.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QWidget>

#include <optional>

class QStyleOptionFrame;

// One line of any length, scrolling sideways.
//
// A line editor of its own rather than Qt's line edit: Qt lays out the
// whole text on every change and keeps one undo step per typed or pasted
// character, so that with a pasted text of a megabyte each key took seconds
// and every paste over it added megabytes for good. This one never lays out
// more than the stretch of text around the cursor that can be seen, finds
// character and word boundaries in a window around the cursor, and keeps an
// undo history of merged steps whose size is bounded by the text's own. It
// looks, scrolls and answers keys, mouse, clipboard, input methods and
// screen readers as Qt's line edit does. Dropping text onto it is off, as on
// the classic edit control.
class TEdit final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
public:
    TEdit(QWidget *parent, const ControlLayout &layout);
    ~TEdit() override;

    QString Text() const { return m_line.Text(); }
    // The text with its cursor, selection and boundaries.
    const LineText &Line() const { return m_line; }

    // The part of QLineEdit's interface that tests and tools use.
    QString text() const { return m_line.Text(); }
    void setText(const QString &text);
    int maxLength() const;
    int cursorPosition() const { return static_cast<int>(m_line.Cursor()); }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return m_line.HasSelection(); }
    QString selectedText() const;
    int selectionStart() const;
    int selectionEnd() const;
    void setSelection(int start, int length);
    void selectAll();
    void deselect();
    bool isReadOnly() const { return false; }
    bool isUndoAvailable() const { return m_line.CanUndo(); }
    bool isRedoAvailable() const { return m_line.CanRedo(); }
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    void insert(const QString &text);
    void clear();
    // Characters kept for undo and redo, for tests of the bound.
    qsizetype HistoryCharacters() const { return m_line.HistoryCharacters(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, const QVariant &argument) const;

    // Where a character is drawn, in widget coordinates; empty where it is
    // out of view.
    QRect CharacterRect(qsizetype position) const;
    // The character position under a point in widget coordinates.
    qsizetype PositionAt(QPointF point) const;
    // Where in the text being composed a point falls, 0 to its length; -1
    // off it or with nothing being composed.
    int PreeditAt(QPointF point) const;

signals:
    void textChanged(const QString &text);
    void textEdited(const QString &text);
    void cursorPositionChanged(int oldPosition, int newPosition);
    void selectionChanged();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    using Change = LineText::Change;
    // The part of the text laid out for one paint: characters [from, to)
    // and their line.
    struct Stretch;

    Stretch LayOut(qsizetype from, qsizetype to) const;
    QRect ContentsRect() const;
    void InitFrame(QStyleOptionFrame *option) const;
    // Scrolls as Qt's line edit does and answers the stretch to draw, with
    // the view's left edge in its coordinates.
    // Paint scrolls to the cursor and keeps the view; Query scrolls as the
    // next paint will and keeps nothing; Drawn is the view as last painted,
    // which a click lands on, as in Qt's line edit.
    enum class View { Paint, Query, Drawn };
    Stretch Scroll(int *scroll, View view) const;
    int CaretX(const Stretch &stretch, int scroll) const;

    // Editing: every change of the text goes through Replace, which tells
    // whoever listens.
    void Replace(qsizetype from, qsizetype to, const QString &with, Change::Kind kind);
    void RemoveSelection(Change::Kind kind);
    void InsertTyped(const QString &text, Change::Kind kind);
    // Tells of an undone or redone step.
    void Applied(const Change &change, bool forward, qsizetype oldCursor, bool hadSelection);
    void MoveCursor(qsizetype position, bool mark);
    void ChangeSelection(qsizetype cursor, qsizetype anchor);
    void Changed(qsizetype oldCursor, bool hadSelection);
    void NotifySelection();
    void SelectionToPrimary() const;
    void SelectWordAt(qsizetype position);
    void DeleteWord(bool forward, bool orNextCharacter);

    bool HandleKey(QKeyEvent *event);
    // Where the text shown to an input method starts.
    qsizetype SurroundingStart() const;
    void RestartBlink();
    // Hands the text being composed to the input method to commit, or drops
    // it, before the cursor moves away from it.
    void CommitPreedit();

    LineText m_line;
    QString m_preedit;
    int m_preeditCursor = 0;

    // Where the view's left edge is: this many pixels right of the left
    // edge of the character at m_viewChar. A character index rather than a
    // pixel offset into the whole text, which would take laying out all of
    // it to know. Scrolling follows the cursor on every query.
    mutable qsizetype m_viewChar = 0;
    mutable int m_viewOffset = 0;
    // Where the view's left edge is in pixels from the line's start, while
    // the whole text is laid out: Qt's line edit keeps its view so, and a
    // change that moves the text under it (a right-to-left line growing to
    // the left, a new text set) leaves the view where it was, not on the
    // character it showed.
    mutable std::optional<qint64> m_lineScroll;

    QBasicTimer m_blink;
    QBasicTimer m_tripleClick;
    QPoint m_tripleClickPoint;
    bool m_caretOn = true;
};
