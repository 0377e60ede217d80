// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "linetext.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace {

// Characters looked at either side of a position to find the next or
// previous character (a grapheme cluster is never this long in real text)
// and word (a longer word is stepped over in pieces this long).
constexpr qsizetype kCharacterWindow = 64;
constexpr qsizetype kWordWindow = 4096;
// Characters the undo history may keep beyond twice the text's length:
// room for a good deal of typing in a short answer.
constexpr qsizetype kHistoryFloor = qsizetype{1} << 16;

// Whether position falls between the halves of a surrogate pair; a half
// standing alone is a character of its own.
bool InsidePair(const QString &text, qsizetype position)
{
    return position > 0 && position < text.size() && text.at(position).isLowSurrogate() &&
           text.at(position - 1).isHighSurrogate();
}

} // namespace

qsizetype StartOfPair(const QString &text, qsizetype position)
{
    return InsidePair(text, position) ? position - 1 : position;
}

qsizetype EndOfPair(const QString &text, qsizetype position)
{
    return InsidePair(text, position) ? position + 1 : position;
}

// --------------------------------------------------------------- editing

void LineText::Reset(const QString &text)
{
    m_text = text;
    m_cursor = m_anchor = m_text.size();
    // A text set from outside starts a new history, as in Qt's line edit.
    m_history.clear();
    m_applied = 0;
    m_historyCharacters = 0;
    m_merging = false;
}

void LineText::Select(qsizetype cursor, qsizetype anchor)
{
    m_cursor = std::clamp<qsizetype>(cursor, 0, m_text.size());
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    m_merging = false;
}

QString LineText::Replace(qsizetype from, qsizetype to, const QString &with, Change::Kind kind)
{
    Change change{from, m_text.mid(from, to - from), with, m_cursor, m_anchor, kind};
    QString removed = change.removed;
    m_text.replace(from, to - from, with);
    m_cursor = m_anchor = from + with.size();
    Record(std::move(change));
    return removed;
}

const LineText::Change *LineText::Undo()
{
    if (m_applied == 0)
        return nullptr;
    --m_applied;
    const Change &change = m_history[static_cast<std::size_t>(m_applied)];
    Apply(change, false);
    return &change;
}

const LineText::Change *LineText::Redo()
{
    if (m_applied >= static_cast<qsizetype>(m_history.size()))
        return nullptr;
    const Change &change = m_history[static_cast<std::size_t>(m_applied)];
    Apply(change, true);
    ++m_applied;
    return &change;
}

void LineText::Record(Change change)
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

void LineText::TrimHistory()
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

void LineText::Apply(const Change &change, bool forward)
{
    const QString &out = forward ? change.removed : change.inserted;
    const QString &in = forward ? change.inserted : change.removed;
    m_text.replace(change.at, out.size(), in);
    if (forward) {
        m_cursor = m_anchor = change.at + in.size();
    } else {
        m_cursor = change.cursorBefore;
        m_anchor = change.anchorBefore;
    }
    m_merging = false;
}

// ------------------------------------------------------------ boundaries

qsizetype LineText::NextCharacter(qsizetype position) const
{
    if (position >= m_text.size())
        return m_text.size();
    return CharacterStep(position, true);
}

qsizetype LineText::PreviousCharacter(qsizetype position) const
{
    if (position <= 0)
        return 0;
    return CharacterStep(position, false);
}

qsizetype LineText::CharacterStep(qsizetype position, bool forward) const
{
    // A window either side: the script a sign takes, and with it where its
    // character ends (Thai's are cells of a dictionary's own), hangs on the
    // text before it.
    const qsizetype from = StartOfPair(m_text, std::max<qsizetype>(0, position - kCharacterWindow));
    const qsizetype to = EndOfPair(m_text, std::min(m_text.size(), position + kCharacterWindow));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData() + from,
                               static_cast<int>(to - from));
    finder.setPosition(position - from);
    const qsizetype step = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    // Qt's finder can break after the first half of a pair that opens its
    // text (one outside the first plane before Thai): a pair is never split.
    if (forward)
        return EndOfPair(m_text, step >= 0 ? from + step : to);
    return StartOfPair(m_text, step >= 0 ? from + step : from);
}

qsizetype LineText::NextWord(qsizetype position) const
{
    return WordStep(position, true);
}

qsizetype LineText::PreviousWord(qsizetype position) const
{
    return WordStep(position, false);
}

qsizetype LineText::WordStep(qsizetype position, bool forward) const
{
    // Qt's line edit steps by its text layout's word starts and separators,
    // which follow the script runs the layout finds (Thai's words from a
    // dictionary among them) and differ from a boundary finder's in places:
    // the same layout, over a window of the text around the position, steps
    // the same way. A word longer than the window is stepped over in pieces.
    const qsizetype behind = forward ? kCharacterWindow : kWordWindow;
    const qsizetype ahead = forward ? kWordWindow : kCharacterWindow;
    const qsizetype from = StartOfPair(m_text, std::max<qsizetype>(0, position - behind));
    const qsizetype to = EndOfPair(m_text, std::min(m_text.size(), position + ahead));
    QTextLayout layout(m_text.mid(from, to - from));
    const int at = static_cast<int>(position - from);
    return from + (forward ? layout.nextCursorPosition(at, QTextLayout::SkipWords)
                           : layout.previousCursorPosition(at, QTextLayout::SkipWords));
}

std::pair<qsizetype, qsizetype> LineText::WordAt(qsizetype position) const
{
    // As Qt's line edit finds it: back a word from just after the position,
    // on a word from there, less the spaces after it.
    const qsizetype start = PreviousWord(std::min(position + 1, m_text.size()));
    qsizetype end = NextWord(start);
    while (end > position && m_text.at(end - 1).isSpace())
        --end;
    return {start, end};
}

std::pair<qsizetype, qsizetype> LineText::Segment(qsizetype offset, Unit unit) const
{
    const qsizetype size = m_text.size();
    if (unit == Unit::Character) {
        if (offset >= size)
            return {size, size};
        // An offset inside a character stands for the whole of it: the
        // character starts at the last boundary before the code unit after
        // the offset, taken past a pair so that no window cuts one in two.
        const qsizetype start = PreviousCharacter(EndOfPair(m_text, offset + 1));
        return {start, NextCharacter(start)};
    }
    // Words and sentences are found in a window around the offset, so that
    // a question about a megabyte costs what one about a line does.
    const qsizetype from = StartOfPair(m_text, std::max<qsizetype>(0, offset - kWordWindow));
    const qsizetype to = EndOfPair(m_text, std::min(size, offset + kWordWindow));
    QTextBoundaryFinder finder(unit == Unit::Word ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence,
                               m_text.constData() + from, static_cast<int>(to - from));
    // An item runs from one start to the next: a word takes the spaces and
    // signs after it, and the text before the first start is an item too.
    qsizetype start = from;
    qsizetype end = to;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        const qsizetype position = from + at;
        if (position >= to)
            break;
        if (!(finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem))
            continue;
        if (position <= offset) {
            start = position;
        } else {
            end = position;
            break;
        }
    }
    return {start, end};
}
