// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "linetext.h"

#include <QTextBoundaryFinder>

namespace {

// Characters looked at either side of a position to find the next or
// previous character (a grapheme cluster is never this long in real text)
// and word (a longer word is stepped over in pieces this long).
constexpr qsizetype kCharacterWindow = 64;
constexpr qsizetype kWordWindow = 4096;
// Characters the undo history may keep beyond twice the text's length:
// room for a good deal of typing in a short answer.
constexpr qsizetype kHistoryFloor = qsizetype{1} << 16;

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

} // namespace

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
    const qsizetype to = EndOfPair(m_text, std::min(m_text.size(), position + kCharacterWindow));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData() + position,
                               static_cast<int>(to - position));
    const qsizetype next = finder.toNextBoundary();
    // Qt's finder can break after the first half of a pair that opens its
    // text (one outside the first plane before Thai): a pair is never split.
    return EndOfPair(m_text, next > 0 ? position + next : to);
}

qsizetype LineText::PreviousCharacter(qsizetype position) const
{
    if (position <= 0)
        return 0;
    const qsizetype from = StartOfPair(m_text, std::max<qsizetype>(0, position - kCharacterWindow));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.constData() + from,
                               static_cast<int>(position - from));
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return StartOfPair(m_text, previous >= 0 ? from + previous : from);
}

qsizetype LineText::NextWord(qsizetype position) const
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

qsizetype LineText::PreviousWord(qsizetype position) const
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
        // A space ends the walk even where no word starts after it, as
        // before a dash or a currency sign.
        while (position > from && !wordStart[static_cast<std::size_t>(position - from)] &&
               !m_text.at(position - 1).isSpace() && !separator(position - 1))
            --position;
    }
    return position;
}

std::pair<qsizetype, qsizetype> LineText::WordAt(qsizetype position) const
{
    const qsizetype next = NextWord(position);
    const qsizetype start = PreviousWord(next);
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
        // An offset inside a character stands for the whole of it.
        const qsizetype before = PreviousCharacter(offset);
        const qsizetype start = offset > 0 && NextCharacter(before) > offset ? before : offset;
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
