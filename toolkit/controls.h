// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "edit.h"
#include "layout.h"
#include "picture.h"
#include "wrap.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <QtMath>

class QRadioButton;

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
