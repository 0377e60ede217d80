// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

// One line of text being edited, with no widget: the text, the cursor and
// the anchor of the selection, an undo history of merged steps whose size
// is bounded by the text's own, and the character and word boundaries the
// keys step over, found in a window around a position so that a long text
// costs no more than a short one.
class LineText final {
public:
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

    const QString &Text() const { return m_text; }
    qsizetype Size() const { return m_text.size(); }
    qsizetype Cursor() const { return m_cursor; }
    qsizetype Anchor() const { return m_anchor; }
    bool HasSelection() const { return m_cursor != m_anchor; }
    qsizetype SelectionStart() const { return std::min(m_cursor, m_anchor); }
    qsizetype SelectionEnd() const { return std::max(m_cursor, m_anchor); }
    QString SelectedText() const { return m_text.mid(SelectionStart(), SelectionEnd() - SelectionStart()); }

    // A new text, the cursor at its end and a new history.
    void Reset(const QString &text);
    // Moves the cursor and the anchor, each kept within the text; a typed
    // run ends here.
    void Select(qsizetype cursor, qsizetype anchor);
    // Replaces [from, to) with with, the cursor after it, and records the
    // step; answers the text removed.
    QString Replace(qsizetype from, qsizetype to, const QString &with, Change::Kind kind);
    // Takes back or makes again one step; null when there is none.
    const Change *Undo();
    const Change *Redo();
    bool CanUndo() const { return m_applied > 0; }
    bool CanRedo() const { return m_applied < static_cast<qsizetype>(m_history.size()); }
    // The next typed or erased character starts a step of its own.
    void EndRun() { m_merging = false; }
    // Characters kept for undo and redo.
    qsizetype HistoryCharacters() const { return m_historyCharacters; }

    // Boundaries, found in a window of the text around a position.
    qsizetype NextCharacter(qsizetype position) const;
    qsizetype PreviousCharacter(qsizetype position) const;
    qsizetype NextWord(qsizetype position) const;
    qsizetype PreviousWord(qsizetype position) const;
    // The word a double click at position selects, as [start, end).
    std::pair<qsizetype, qsizetype> WordAt(qsizetype position) const;
    // The character, word or sentence at offset, as [start, end), found in
    // bounded time at every offset from 0 to the length. A word or a
    // sentence runs from where one starts to where the next starts, as a
    // screen reader takes it; a character at the end is empty there.
    enum class Unit { Character, Word, Sentence };
    std::pair<qsizetype, qsizetype> Segment(qsizetype offset, Unit unit) const;

private:
    void Record(Change change);
    void TrimHistory();
    void Apply(const Change &change, bool forward);
    qsizetype CharacterStep(qsizetype position, bool forward) const;
    qsizetype WordStep(qsizetype position, bool forward) const;

    QString m_text;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;

    // Undo history, oldest first: the first m_applied steps are in the
    // text, the rest were undone and can be redone. m_historyCharacters
    // counts the characters all of them keep.
    std::vector<Change> m_history;
    qsizetype m_applied = 0;
    qsizetype m_historyCharacters = 0;
    // Whether the next typed or erased character joins the last step.
    bool m_merging = false;
};

// Moves a window's edge off the second half of a surrogate pair.
qsizetype StartOfPair(const QString &text, qsizetype position);
qsizetype EndOfPair(const QString &text, qsizetype position);
