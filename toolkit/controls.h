// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "layout.h"
#include "pictures.h"
#include "wrap.h"

#include <QBasicTimer>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <QtMath>

#include <vector>

class QRadioButton;
class QStyleOptionFrame;

// Height of one line of text in the window font at 96 dots per inch. Labels,
// memos and lists use it whatever the face's own metrics say, so that every
// stored layout adds up.
inline constexpr int kLineHeight = 13;

// Text drawn on the window. It sizes itself to its caption, keeping its left
// and top: one line as wide as the text, or, with word wrap, lines broken at
// spaces within the stored width (WrapLabel says how closely), 13 px each. An
// empty caption sizes like a single space.
class TLabel final : public QLabel {
    Q_OBJECT
public:
    TLabel(QWidget *parent, const ControlLayout &layout);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption);
    bool WordWrap() const { return m_wordWrap; }
    // The lines as laid out, for drawing and for tests.
    const QStringList &Lines() const { return m_lines; }

    // The widest a wrapped line may come out in a label stored width wide.
    static int FitWidth(int storedWidth) { return qCeil(storedWidth * (1 + kWrapLeeway)); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void AdjustBounds();

    int m_wrapWidth = 0;
    int m_storedLines = 1;
    bool m_wordWrap = false;
    QStringList m_lines;
};

// The round marks of a group's option buttons are drawn from pictures kept
// for the life of the process, at most this many, the longest unused giving
// way to a new one.
inline constexpr int kOptionMarksKept = 16;

struct OptionMarkCounts {
    // Pictures kept.
    int kept = 0;
    // Marks drawn by copying a kept picture, so far.
    qint64 copied = 0;
};
// How the kept marks stand, for tests and measurements.
OptionMarkCounts CountOptionMarks();

// A framed group of four option buttons in one column, spread evenly over the
// height below the caption band. Nothing is selected at start, and nothing
// but a new selection ever changes it. Tab reaches the group on its selected
// button; while nothing is selected the window (TForm) stops Tab on its first
// button, and Shift+Tab on its last, without selecting it.
class TRadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(QWidget *parent, const ControlLayout &layout);

    // -1 while no item is selected, else the 0-based item.
    int ItemIndex() const;
    QStringList Items() const;
    QRadioButton *Button(int index) const;
    int Count() const { return static_cast<int>(m_buttons.size()); }
    // The buttons in item order, for the window's tab chain.
    const QList<QRadioButton *> &Buttons() const { return m_buttons; }

signals:
    void ItemIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ArrangeButtons();
    void SelectionChanged();

    QList<QRadioButton *> m_buttons;
};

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

    QString Text() const { return m_text; }

    // The part of QLineEdit's interface that tests and tools use.
    QString text() const { return m_text; }
    void setText(const QString &text);
    int maxLength() const;
    int cursorPosition() const { return static_cast<int>(m_cursor); }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return m_cursor != m_anchor; }
    QString selectedText() const;
    int selectionStart() const;
    int selectionEnd() const;
    void setSelection(int start, int length);
    void selectAll();
    void deselect();
    bool isReadOnly() const { return false; }
    bool isUndoAvailable() const { return m_applied > 0; }
    bool isRedoAvailable() const { return m_applied < static_cast<qsizetype>(m_history.size()); }
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();
    void insert(const QString &text);
    void clear();
    // Characters kept for undo and redo, for tests of the bound.
    qsizetype HistoryCharacters() const { return m_historyCharacters; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, const QVariant &argument) const;

    // Where a character is drawn, in widget coordinates; empty where it is
    // out of view.
    QRect CharacterRect(qsizetype position) const;
    // The character position under a point in widget coordinates.
    qsizetype PositionAt(QPointF point) const;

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
    // One undoable change: at position at, removed gave way to inserted.
    struct Change {
        qsizetype at = 0;
        QString removed;
        QString inserted;
        qsizetype cursorBefore = 0;
        qsizetype anchorBefore = 0;
        // What kind of key made it, so that a run of the same kind merges.
        enum class Kind { Other, Typing, Erasing } kind = Kind::Other;
    };
    // The part of the text laid out for one paint: characters [from, to)
    // and their line.
    struct Stretch;

    Stretch LayOut(qsizetype from, qsizetype to) const;
    QRect ContentsRect() const;
    void InitFrame(QStyleOptionFrame *option) const;
    // Scrolls as Qt's line edit does and answers the stretch to draw, with
    // the view's left edge in its coordinates.
    Stretch Scroll(int *scroll) const;
    int CaretX(const Stretch &stretch, int scroll) const;

    // Editing: every change of the text goes through Replace.
    void Replace(qsizetype from, qsizetype to, const QString &with, Change::Kind kind);
    void RemoveSelection(Change::Kind kind);
    void InsertTyped(const QString &text, Change::Kind kind);
    void Record(Change change);
    void TrimHistory();
    void Apply(const Change &change, bool forward);
    void MoveCursor(qsizetype position, bool mark);
    void ChangeSelection(qsizetype cursor, qsizetype anchor);
    void Changed(qsizetype oldCursor, bool hadSelection);
    void NotifySelection();
    void SelectionToPrimary() const;

    // Boundaries, found in a window of the text around a position.
    qsizetype NextCharacter(qsizetype position) const;
    qsizetype PreviousCharacter(qsizetype position) const;
    qsizetype NextWord(qsizetype position) const;
    qsizetype PreviousWord(qsizetype position) const;
    void SelectWordAt(qsizetype position);

    bool HandleKey(QKeyEvent *event);
    // Where the text shown to an input method starts.
    qsizetype SurroundingStart() const;
    void RestartBlink();

    QString m_text;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    QString m_preedit;
    int m_preeditCursor = 0;

    // Undo history, oldest first: the first m_applied steps are in the
    // text, the rest were undone and can be redone. m_historyCharacters
    // counts the characters all of them keep.
    std::vector<Change> m_history;
    qsizetype m_applied = 0;
    qsizetype m_historyCharacters = 0;
    // Whether the next typed or erased character joins the last step.
    bool m_merging = false;

    // Where the view's left edge is: this many pixels right of the left
    // edge of the character at m_viewChar. A character index rather than a
    // pixel offset into the whole text, which would take laying out all of
    // it to know. Scrolling follows the cursor on every query.
    mutable qsizetype m_viewChar = 0;
    mutable int m_viewOffset = 0;

    QBasicTimer m_blink;
    QBasicTimer m_tripleClick;
    QPoint m_tripleClickPoint;
    bool m_caretOn = true;
    bool m_selecting = false;
};

// A push button that Enter presses as well as Space when it has the focus.
class TButton final : public QPushButton {
    Q_OBJECT
public:
    TButton(QWidget *parent, const ControlLayout &layout);
    QString Caption() const { return text(); }
    // Tells a screen reader text about what the button has just done, without
    // moving the focus: the text becomes the button's accessible description,
    // and the change is announced again when the text is the same as before.
    void Announce(const QString &text);

signals:
    void OnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class TListBox;

// The lines of a list box, in the order appended.
class TStrings {
public:
    explicit TStrings(TListBox &list) : m_list(list) {}
    int Count() const;
    QStringList ToList() const;
    void Add(const QString &line);
    // Replaces every line. Where spoken is given, a screen reader reads
    // spoken[i] for line i instead of its text; the screen shows the lines.
    void Assign(const QStringList &lines, const QStringList &spoken = {});

private:
    TListBox &m_list;
};

// Lines of text, one selectable, 13 px each; a vertical scroll bar appears
// only when they no longer fit.
class TListBox final : public QListWidget {
    Q_OBJECT
public:
    TListBox(QWidget *parent, const ControlLayout &layout);
    TStrings Items() { return TStrings(*this); }

protected:
    void focusInEvent(QFocusEvent *event) override;
};

// Draws its picture at natural size from its top-left corner, cut off at its
// bounds, with the window colour where the picture is smaller; on a denser
// screen picture and bounds scale together.
class TImage final : public QWidget {
    Q_OBJECT
public:
    TImage(QWidget *parent, const ControlLayout &layout);
    TPicture &Picture() { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TPicture m_picture;
};

// Nothing on screen: a notice that a screen reader reads out whenever it
// appears, as it does a desktop notification. It takes neither the focus
// nor the mouse and paints nothing.
class TNotice final : public QWidget {
    Q_OBJECT
public:
    explicit TNotice(QWidget *parent);
};
