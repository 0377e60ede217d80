// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal.h"

#include "rescore.h"

#include <algorithm>
#include <array>

namespace report {

namespace {

// 2000-01-01T00:00:00Z, where the rows' times start.
constexpr qint64 kEpoch2000 = 946684800;
// Answer texts past this many different ones to a question are counted
// together; a typed answer given by many pupils is met long before.
constexpr std::uint32_t kOtherAnswer = 0x7fff;
// Limit handed to the class pool. Fill stores a class that comes back with this number as 0, since
// the row keeps its class in 16 bits.
constexpr std::uint32_t kClassLimit = 0xffff;

// An answer's bytes: the first holds the right flag and the text's number,
// or kLong when the number follows in two more bytes.
constexpr std::uint8_t kRight = 0x80;
// Numbers up to 126 fit beside the right flag in one byte; 127 is the marker itself, so 127 and
// above take the long form. Two bytes are enough there, as AnswerId asks the pool for numbers
// limited by kOtherAnswer.
constexpr std::uint8_t kLong = 0x7f;

// The default value, number 0 and not right, stands for a question left blank, so slots no answer
// fills need no special case.
struct Answer {
    std::uint32_t id = 0;
    bool right = false;
};

// Writes one or three bytes at out and returns how many, so out needs room for three. Number 5
// marked right becomes 0x85; number 300 (0x12c) not right becomes 0x7f 0x2c 0x01, low byte first.
std::size_t Encode(const Answer &answer, std::uint8_t *out)
{
    const std::uint8_t right = answer.right ? kRight : 0;
    if (answer.id < kLong) {
        out[0] = static_cast<std::uint8_t>(answer.id) | right;
        return 1;
    }
    out[0] = kLong | right;
    out[1] = static_cast<std::uint8_t>(answer.id & 0xff);
    out[2] = static_cast<std::uint8_t>(answer.id >> 8);
    return 3;
}

// Reads one answer at in; returns the bytes it took.
std::size_t Decode(const std::uint8_t *in, Answer &answer)
{
    answer.right = (in[0] & kRight) != 0;
    const std::uint8_t id = in[0] & ~kRight;
    if (id != kLong) {
        answer.id = id;
        return 1;
    }
    answer.id = std::uint32_t{in[1]} | std::uint32_t{in[2]} << 8;
    return 3;
}

// The length of a stored sheet is kept nowhere, so it is found by decoding from the start. count
// must be the number of answers the bytes were written with, or the walk runs into another
// attempt's bytes.
std::size_t EncodedSize(const std::uint8_t *in, std::size_t count)
{
    std::size_t size = 0;
    Answer answer;
    for (std::size_t i = 0; i < count; ++i)
        size += Decode(in + size, answer);
    return size;
}

} // namespace

// A criterion left unset lets every record through; those that are set must all hold. Both time
// bounds are inclusive.
bool Filter::Accepts(const results::Record &record) const
{
    if (since && record.pressed < *since)
        return false;
    if (until && record.pressed > *until)
        return false;
    if (!programs.isEmpty() && !programs.contains(record.program))
        return false;
    // A record without a seat is looked up as an empty string, so a list of named seats leaves it
    // out.
    if (!seats.isEmpty() && !seats.contains(record.seat.value_or(QString())))
        return false;
    return true;
}

// Reserves size bytes and returns their offset: the block's index above the low kShift bits, the
// place within the block in those bits. The bytes are for the caller to write. When an attempt
// does not fit in the last block, the rest of that block stays unused.
std::uint32_t Journal::AnswerBytes::Add(std::size_t size)
{
    // An attempt's bytes stay in one block: at most three for each of 255
    // answers, far below a block.
    // The first block is made here too, even for an attempt without answers.
    if (m_blocks.empty() || m_used + size > kMask + 1) {
        // The offset has 32 bits and kShift of them go to the place within a block, so a block
        // index beyond the remaining bits would overlap earlier offsets. Stopping the program is
        // preferred to mixing up attempts' answers.
        if (m_blocks.size() >= (std::size_t{1} << (32 - kShift)))
            qFatal("schooltests-report: more answers than this build can hold");
        m_blocks.push_back(std::make_unique<std::uint8_t[]>(std::size_t{kMask} + 1));
        m_used = 0;
    }
    const auto offset = static_cast<std::uint32_t>((m_blocks.size() - 1) << kShift) | m_used;
    m_used += static_cast<std::uint32_t>(size);
    return offset;
}

// Fill writes 0 for a record without a class and Line reads the text of that number, so the entry
// has to exist before any class is added.
Journal::Journal()
{
    m_classes.Id(QStringView()); // class 0 stands for none
}

QString Journal::Who(const results::Record &record)
{
    // Both texts go into one arg call, which replaces the markers in a single pass; with chained
    // calls a "%2" inside a pupil's name would be taken for a marker.
    if (record.pupil && record.pupilClass)
        return QStringLiteral("%1, %2").arg(*record.pupil, *record.pupilClass);
    return Name(record);
}

// The first field the record holds is taken, from the most specific to the least, and "?" when it
// holds none.
QString Journal::Name(const results::Record &record)
{
    if (record.pupil)
        return *record.pupil;
    if (record.fullName)
        return *record.fullName;
    if (record.account)
        return *record.account;
    return QStringLiteral("?");
}

// Hash table with linear probing over m_rows. A slot holds the row's index plus one, and 0 means
// free. Without create a missing attempt gives nullptr; with it a row carrying just the key is
// added, and the rest is left to Add and Fill. index is written only when a row is returned.
Journal::Row *Journal::FindRow(const results::AttemptKey &attempt, bool create, std::size_t *index)
{
    const auto keyOf = [](const Row &row) {
        return results::AttemptKey{row.attemptHigh, row.attemptLow, row.attemptPooled != 0};
    };
    // Grows before the table is more than three quarters full: 1024 slots take 768 rows, and the
    // 769th doubles them. The free slots are what ends the probing below, and sizes that are
    // powers of two are what lets the mask stand in for a remainder.
    if (create && (m_rows.size() + 1) * 4 > m_attemptSlots.size() * 3) {
        std::vector<std::uint32_t> table(m_attemptSlots.empty() ? 1024 : m_attemptSlots.size() * 2, 0);
        const std::size_t mask = table.size() - 1;
        for (const std::uint32_t slot : m_attemptSlots) {
            if (slot == 0)
                continue;
            // The place depends on the mask, so each row is hashed again for the larger table. The
            // keys are already distinct, so any free slot will do.
            std::size_t j = keyOf(m_rows[slot - 1]).Hash() & mask;
            while (table[j] != 0)
                j = (j + 1) & mask;
            table[j] = slot;
        }
        m_attemptSlots = std::move(table);
    }
    if (m_attemptSlots.empty())
        return nullptr;
    const std::size_t mask = m_attemptSlots.size() - 1;
    for (std::size_t i = attempt.Hash() & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_attemptSlots[i];
        if (slot != 0 && keyOf(m_rows[slot - 1]) == attempt) {
            if (index)
                *index = slot - 1;
            return &m_rows[slot - 1];
        }
        // A free slot proves the attempt absent, because FindRow never empties a slot and so
        // leaves no gaps in a probe run.
        if (slot == 0) {
            if (!create)
                return nullptr;
            Row &row = m_rows.emplace_back();
            row.attemptHigh = attempt.high;
            row.attemptLow = attempt.low;
            row.attemptPooled = attempt.pooled ? 1 : 0;
            m_attemptSlots[i] = static_cast<std::uint32_t>(m_rows.size());
            if (index)
                *index = m_rows.size() - 1;
            return &row;
        }
    }
}

// A record with several marks counts once in records and once under each of its marks, so the
// separate counts can add up to more than records.
void Journal::Count(std::uint8_t marks)
{
    if (marks == 0)
        return;
    ++m_marks.records;
    m_marks.score += (marks & kMarkScore) ? 1 : 0;
    m_marks.seat += (marks & kMarkSeat) ? 1 : 0;
    m_marks.account += (marks & kMarkAccount) ? 1 : 0;
    m_marks.writer += (marks & kMarkWriter) ? 1 : 0;
}

// Returns the row's index when the record was stored, nullopt when it was set aside. Presses of
// one attempt arriving as 1, 3, 2, 3 make the row, replace it, change nothing but the mark counts,
// and count as a duplicate. The mark counts cover superseded presses too, so they can exceed the
// marked rows.
std::optional<std::size_t> Journal::Add(const results::Record &record, std::uint8_t marks,
                                        std::optional<int> rescored)
{
    const results::AttemptKey attempt = m_attemptKeys.Key(record.attempt);
    std::size_t index = 0;
    Row *row = FindRow(attempt, false, &index);
    const bool known = row != nullptr;
    // Looked up first without creating, so that known can tell an earlier press's row from one
    // just made, whose press and answers mean nothing yet.
    if (!row)
        row = FindRow(attempt, true, &index);
    // Only the last press of a run counts: an earlier one met later (another
    // copy of the journal) changes nothing.
    if (known && record.press <= row->press) {
        if (record.press == row->press)
            ++m_duplicates;
        else
            Count(marks);
        return std::nullopt;
    }
    Count(marks);
    Fill(*row, record, known);
    row->marks = marks;
    row->rescored = rescored ? static_cast<std::uint8_t>(std::clamp(*rescored, 0, 0xfe)) : kNotRescored;
    return index;
}

// Overwrites the row with the record, except for the attempt key, marks and rescored, which
// FindRow and Add set. reuseAnswers may be true only for a row filled before, since its answers
// offset is then read.
void Journal::Fill(Row &row, const results::Record &record, bool reuseAnswers)
{
    // Seconds since 2000 in 32 bits, which reach into 2136; a time before 2000 is stored as its
    // first second. 2000-01-02T00:00:00Z gives 86400.
    row.pressed = static_cast<std::uint32_t>(
        std::clamp<qint64>(record.pressed.toSecsSinceEpoch() - kEpoch2000, 0, UINT32_MAX));
    row.offsetMinutes = static_cast<std::int16_t>(record.pressed.offsetFromUtc() / 60);
    row.seat = m_strings.Id(record.seat ? QStringView(*record.seat) : QStringView(u"?"));
    row.who = m_strings.Id(Who(record));
    row.name = m_strings.Id(Name(record));
    // Past the classes a row can number, a class is taken for none rather
    // than for another.
    const std::uint32_t pupilClass = record.pupilClass ? m_classes.Id(*record.pupilClass, kClassLimit) : 0;
    row.pupilClass = static_cast<std::uint16_t>(pupilClass == kClassLimit ? 0 : pupilClass);
    // The bits are or-ed in below, so those of an earlier press must be cleared first.
    row.wrong = 0;
    row.press = static_cast<std::uint16_t>(std::min(record.press, 0xffff));
    row.right = static_cast<std::uint8_t>(std::min(record.right, 0xff));
    row.total = static_cast<std::uint8_t>(std::min(record.total, 0xff));

    // Programs are numbered in the order first met. m_programNames and m_programs grow together,
    // and one number indexes both.
    qsizetype program = m_programNames.indexOf(record.program);
    if (program < 0) {
        program = m_programNames.size();
        m_programNames.append(record.program);
        m_programs.emplace_back();
    }
    row.program = static_cast<std::uint8_t>(std::min<qsizetype>(program, 0xff));
    ProgramQuestions &questions = m_programs[static_cast<std::size_t>(program)];

    const auto count = static_cast<std::uint8_t>(std::min<std::size_t>(record.answers.size(), 0xff));
    std::array<Answer, 0xff> answers{};
    // An answer is kept at its question's number, so a record that lists
    // its questions in another order is still read right.
    for (const results::QuestionAnswer &answer : record.answers) {
        // With three answers listed, one numbered 5 is dropped; a number nobody used stays blank
        // and not right.
        if (answer.number < 1 || answer.number > count)
            continue;
        const auto slot = static_cast<std::size_t>(answer.number - 1);
        // The three vectors are indexed by the same slot and must grow together.
        if (slot >= questions.names.size()) {
            questions.names.resize(slot + 1);
            questions.answers.resize(slot + 1);
            questions.recent.resize(slot + 1);
        }
        if (questions.names[slot].isEmpty())
            questions.names[slot] = answer.name;
        const std::uint32_t id = answer.answer ? AnswerId(questions, slot, *answer.answer) : 0;
        answers[slot] = {id, answer.right.value_or(false)};
        // Question 3 is slot 2 and sets bit value 4. The mask has 64 bits, so later questions
        // never appear in it.
        if (slot < 64 && record.wrong.contains(answer.name))
            row.wrong |= std::uint64_t{1} << slot;
    }
    std::array<std::uint8_t, 3 * 0xff> bytes;
    std::size_t size = 0;
    for (std::size_t i = 0; i < count; ++i)
        size += Encode(answers[i], bytes.data() + size);
    // A later press of a known attempt takes its earlier press's place when
    // it fits there exactly, as it nearly always does.
    if (!reuseAnswers || count != row.answerCount || EncodedSize(m_answers.At(row.answers), count) != size)
        row.answers = m_answers.Add(size);
    // Set after the comparison above, which needs the old count to measure the old bytes.
    row.answerCount = count;
    std::copy_n(bytes.data(), size, m_answers.At(row.answers));
}

// Finds the number of an answer's text within its question, first among the recently used texts,
// then in the question's pool, which adds it if new.
std::uint32_t Journal::AnswerId(ProgramQuestions &questions, std::size_t slot, const QString &text)
{
    std::array<RecentAnswer, kRecentAnswers> &recent = questions.recent[slot];
    // The same data pointer and size mean the same text without comparing characters. An equal
    // text in another buffer misses here and gets its number from the pool. The null test keeps a
    // null text from matching an entry not filled yet.
    for (const RecentAnswer &known : recent) {
        if (known.text.constData() == text.constData() && known.text.size() == text.size() && !text.isNull())
            return known.id;
    }
    results::TextPool &pool = questions.answers[slot];
    if (pool.Size() == 0)
        pool.Id(QStringView()); // id 0 stands for no answer
    const std::uint32_t id = pool.Id(text, kOtherAnswer);
    // The oldest gives way.
    std::move_backward(recent.begin(), recent.end() - 1, recent.end());
    // Entries stand from newest to oldest by when they were added; a hit does not move its entry
    // forward.
    recent.front() = {text, id};
    return id;
}

// Reads the mask Fill built, in question order: bits 0 and 2 give the names of questions 1 and 3.
QString Journal::WrongNames(const Row &row) const
{
    const std::vector<QString> &names = m_programs[row.program].names;
    QStringList wrong;
    for (std::size_t slot = 0; slot < 64 && slot < names.size(); ++slot)
        if (row.wrong & (std::uint64_t{1} << slot))
            wrong << names[slot];
    return wrong.join(QStringLiteral(", "));
}

std::vector<AttemptLine> Journal::Attempts() const
{
    std::vector<AttemptLine> lines;
    lines.reserve(m_rows.size());
    ForEachAttempt([&lines](const AttemptLine &line) { lines.push_back(line); });
    return lines;
}

// Visits newest first, then by seat and by who. Indices are sorted instead of the rows, because
// the hash table and the numbers Add returned refer to rows by position.
void Journal::ForEachAttempt(const std::function<void(const AttemptLine &)> &visit) const
{
    std::vector<std::uint32_t> order(m_rows.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Row &left = m_rows[a];
        const Row &right = m_rows[b];
        if (left.pressed != right.pressed)
            return left.pressed > right.pressed;
        // Equal numbers mean equal texts, so the texts are compared only when they can differ.
        if (left.seat != right.seat)
            return m_strings.Text(left.seat) < m_strings.Text(right.seat);
        return m_strings.Text(left.who) < m_strings.Text(right.who);
    });
    for (const std::uint32_t index : order)
        visit(Line(m_rows[index]));
}

AttemptLine Journal::Line(const Row &row) const
{
    // An offset as such: a QTimeZone made for each of a million rows
    // would write out its name each time.
    return {
        QDateTime::fromSecsSinceEpoch(kEpoch2000 + row.pressed, Qt::OffsetFromUTC, row.offsetMinutes * 60),
        m_strings.Text(row.seat).toString(),
        m_strings.Text(row.who).toString(),
        m_strings.Text(row.name).toString(),
        m_classes.Text(row.pupilClass).toString(),
        m_programNames[row.program],
        row.right,
        row.total,
        WrongNames(row),
        row.marks,
        row.rescored == kNotRescored ? std::optional<int>() : std::optional<int>(row.rescored)};
}

// index is a number Add returned; it is not checked against the number of rows.
AttemptLine Journal::Attempt(std::size_t index) const
{
    return Line(m_rows[index]);
}

// Like Attempt, but seat, name, class and program stay numbers, so no strings are built. The
// numbers can be compared with each other only within this journal.
AttemptKeys Journal::Keys(std::size_t index) const
{
    const Row &row = m_rows[index];
    return {kEpoch2000 + row.pressed,
            row.offsetMinutes * 60,
            row.seat,
            row.name,
            row.pupilClass,
            row.program,
            row.right,
            row.total,
            row.wrong,
            row.marks,
            row.rescored == kNotRescored ? std::optional<int>() : std::optional<int>(row.rescored)};
}

std::vector<AttemptAnswer> Journal::Answers(std::size_t index) const
{
    const Row &row = m_rows[index];
    const ProgramQuestions &questions = m_programs[row.program];
    std::vector<AttemptAnswer> answers;
    answers.reserve(row.answerCount);
    const std::uint8_t *bytes = m_answers.At(row.answers);
    Answer answer;
    for (std::size_t i = 0; i < row.answerCount; ++i) {
        // An answer takes one or three bytes, so the next one's place is known only after decoding
        // this one.
        bytes += Decode(bytes, answer);
        // A question the record did not name keeps an empty name.
        const QString name = i < questions.names.size() ? questions.names[i] : QString();
        answers.push_back({name, answer.id != 0,
                           i < questions.answers.size() ? AnswerText(row.program, i, answer.id) : QString(),
                           answer.right});
    }
    return answers;
}

// Gives a null string for no answer and for a number past the pool's end; the analysis skips wrong
// answers whose text is null.
QString Journal::AnswerText(std::size_t program, std::size_t question, std::uint32_t answer) const
{
    const results::TextPool &pool = m_programs[program].answers[question];
    if (answer == 0 || answer >= pool.Size())
        return {};
    return pool.Text(answer).toString();
}

// Visits every row once in the order of Add's numbers. AnalyseItems counts the calls to tell which
// attempt it is at, so skipping or reordering rows would pass the wrong numbers to its accept.
void Journal::ForEachSheet(
    const std::function<void(std::size_t program, std::span<const SheetAnswer> answers)> &visit) const
{
    // One attempt's answers at a time, decoded into a buffer that is reused:
    // the analysis never needs two at once.
    std::array<SheetAnswer, 0xff> sheet;
    for (const Row &row : m_rows) {
        const std::uint8_t *bytes = m_answers.At(row.answers);
        Answer answer;
        for (std::size_t i = 0; i < row.answerCount; ++i) {
            bytes += Decode(bytes, answer);
            sheet[i] = {answer.id, answer.right};
        }
        // The span points into the reused buffer, so it holds this attempt's answers only until
        // visit returns.
        visit(row.program, std::span<const SheetAnswer>(sheet.data(), row.answerCount));
    }
}

} // namespace report
