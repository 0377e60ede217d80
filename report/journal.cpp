// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal.h"

#include <QTimeZone>

#include <algorithm>
#include <map>

namespace report {

namespace {

constexpr std::uint16_t kRight = 0x8000;
// 2000-01-01T00:00:00Z, where the rows' times start.
constexpr qint64 kEpoch2000 = 946684800;
// Answer texts past this many different ones to a question are counted
// together; a typed answer given by many pupils is met long before.
constexpr std::uint32_t kOtherAnswer = 0x7fff;

std::uint64_t AttemptDigest(const QString &attempt)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (const QChar c : attempt) {
        hash ^= c.unicode();
        hash *= 1099511628211ULL;
    }
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    hash ^= hash >> 33;
    return hash == 0 ? 1 : hash;
}

} // namespace

bool Filter::Accepts(const results::Record &record) const
{
    if (since && record.pressed < *since)
        return false;
    if (until && record.pressed > *until)
        return false;
    if (!programs.isEmpty() && !programs.contains(record.program))
        return false;
    if (!seats.isEmpty() && !seats.contains(record.seat.value_or(QString())))
        return false;
    return true;
}

std::uint32_t Journal::Pool::Id(const QString &text, std::uint32_t limit)
{
    const auto found = m_ids.constFind(text);
    if (found != m_ids.constEnd())
        return *found;
    if (m_texts.size() >= limit)
        return limit;
    const auto id = static_cast<std::uint32_t>(m_texts.size());
    m_ids.insert(text, id);
    m_texts.append(text);
    return id;
}

QString Journal::Who(const results::Record &record)
{
    if (record.pupil) {
        if (record.pupilClass)
            return QStringLiteral("%1, %2").arg(*record.pupil, *record.pupilClass);
        return *record.pupil;
    }
    if (record.fullName)
        return *record.fullName;
    if (record.account)
        return *record.account;
    return QStringLiteral("?");
}

Journal::Row *Journal::FindRow(std::uint64_t attempt, bool create)
{
    if (create && (m_rows.size() + 1) * 4 > m_attemptSlots.size() * 3) {
        std::vector<std::uint32_t> table(m_attemptSlots.empty() ? 1024 : m_attemptSlots.size() * 2, 0);
        const std::size_t mask = table.size() - 1;
        for (const std::uint32_t slot : m_attemptSlots) {
            if (slot == 0)
                continue;
            std::size_t j = m_rows[slot - 1].attempt & mask;
            while (table[j] != 0)
                j = (j + 1) & mask;
            table[j] = slot;
        }
        m_attemptSlots = std::move(table);
    }
    if (m_attemptSlots.empty())
        return nullptr;
    const std::size_t mask = m_attemptSlots.size() - 1;
    for (std::size_t i = attempt & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = m_attemptSlots[i];
        if (slot != 0 && m_rows[slot - 1].attempt == attempt)
            return &m_rows[slot - 1];
        if (slot == 0) {
            if (!create)
                return nullptr;
            m_rows.emplace_back();
            m_rows.back().attempt = attempt;
            m_attemptSlots[i] = static_cast<std::uint32_t>(m_rows.size());
            return &m_rows.back();
        }
    }
}

void Journal::Add(const results::Record &record)
{
    const std::uint64_t attempt = AttemptDigest(record.attempt);
    Row *row = FindRow(attempt, false);
    const bool known = row != nullptr;
    if (!row)
        row = FindRow(attempt, true);
    // Only the last press of a run counts: an earlier one met later (another
    // copy of the journal) changes nothing.
    if (known && record.press <= row->press) {
        if (record.press == row->press)
            ++m_duplicates;
        return;
    }
    Fill(*row, record, known);
}

void Journal::Fill(Row &row, const results::Record &record, bool reuseAnswers)
{
    row.pressed = static_cast<std::uint32_t>(
        std::clamp<qint64>(record.pressed.toSecsSinceEpoch() - kEpoch2000, 0, UINT32_MAX));
    row.offsetMinutes = static_cast<std::int16_t>(record.pressed.offsetFromUtc() / 60);
    row.seat = m_strings.Id(record.seat.value_or(QStringLiteral("?")));
    row.who = m_strings.Id(Who(record));
    row.wrong = 0;
    row.press = static_cast<std::uint16_t>(std::min(record.press, 0xffff));
    row.right = static_cast<std::uint8_t>(std::min(record.right, 0xff));
    row.total = static_cast<std::uint8_t>(std::min(record.total, 0xff));

    qsizetype program = m_programNames.indexOf(record.program);
    if (program < 0) {
        program = m_programNames.size();
        m_programNames.append(record.program);
        m_programs.emplace_back();
    }
    row.program = static_cast<std::uint8_t>(std::min<qsizetype>(program, 0xff));
    ProgramQuestions &questions = m_programs[static_cast<std::size_t>(program)];

    const auto count = static_cast<std::uint8_t>(std::min<std::size_t>(record.answers.size(), 0xff));
    if (!reuseAnswers || count != row.answerCount) {
        row.answers = static_cast<std::uint32_t>(m_answers.size());
        m_answers.resize(m_answers.size() + count);
    }
    row.answerCount = count;
    std::fill_n(m_answers.begin() + row.answers, count, std::uint16_t{0});
    // An answer is kept at its question's number, so a record that lists
    // its questions in another order is still read right.
    for (const results::QuestionAnswer &answer : record.answers) {
        if (answer.number < 1 || answer.number > count)
            continue;
        const auto slot = static_cast<std::size_t>(answer.number - 1);
        if (slot >= questions.names.size()) {
            questions.names.resize(slot + 1);
            questions.answers.resize(slot + 1);
        }
        if (questions.names[slot].isEmpty())
            questions.names[slot] = answer.name;
        std::uint32_t id = 0;
        if (answer.answer) {
            Pool &pool = questions.answers[slot];
            if (pool.Size() == 0)
                pool.Id(QString()); // id 0 stands for no answer
            id = pool.Id(*answer.answer, kOtherAnswer);
        }
        m_answers[row.answers + slot] =
            static_cast<std::uint16_t>(id | (answer.right.value_or(false) ? kRight : 0));
        if (slot < 64 && record.wrong.contains(answer.name))
            row.wrong |= std::uint64_t{1} << slot;
    }
}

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
        if (left.seat != right.seat)
            return m_strings.Text(left.seat) < m_strings.Text(right.seat);
        return m_strings.Text(left.who) < m_strings.Text(right.who);
    });
    for (const std::uint32_t index : order) {
        const Row &row = m_rows[index];
        visit({QDateTime::fromSecsSinceEpoch(kEpoch2000 + row.pressed, QTimeZone(row.offsetMinutes * 60)),
               m_strings.Text(row.seat), m_strings.Text(row.who), m_programNames[row.program], row.right,
               row.total, WrongNames(row)});
    }
}

std::vector<QuestionLine> Journal::Questions() const
{
    struct Tally {
        int attempts = 0;
        int answered = 0;
        int right = 0;
        std::map<std::uint32_t, int> wrongAnswers;
    };
    std::vector<std::vector<Tally>> tallies(m_programs.size());
    for (std::size_t p = 0; p < m_programs.size(); ++p)
        tallies[p].resize(m_programs[p].names.size());
    for (const Row &row : m_rows) {
        std::vector<Tally> &program = tallies[row.program];
        for (std::uint16_t i = 0; i < row.answerCount && i < program.size(); ++i) {
            const std::uint16_t entry = m_answers[row.answers + i];
            const std::uint32_t id = entry & ~kRight;
            Tally &tally = program[i];
            ++tally.attempts;
            if (id != 0)
                ++tally.answered;
            if (entry & kRight)
                ++tally.right;
            else if (id != 0 && id != kOtherAnswer)
                ++tally.wrongAnswers[id];
        }
    }
    std::vector<std::size_t> programOrder(m_programs.size());
    for (std::size_t p = 0; p < programOrder.size(); ++p)
        programOrder[p] = p;
    std::sort(programOrder.begin(), programOrder.end(),
              [this](std::size_t a, std::size_t b) { return m_programNames[a] < m_programNames[b]; });
    std::vector<QuestionLine> lines;
    for (const std::size_t p : programOrder) {
        for (std::size_t q = 0; q < tallies[p].size(); ++q) {
            const Tally &tally = tallies[p][q];
            QuestionLine line{m_programNames[p],
                              static_cast<int>(q) + 1,
                              m_programs[p].names[q],
                              tally.attempts,
                              tally.answered,
                              tally.right,
                              {},
                              0};
            for (const auto &[id, count] : tally.wrongAnswers) {
                if (count > line.commonWrongCount) {
                    line.commonWrongCount = count;
                    line.commonWrong = m_programs[p].answers[q].Text(id);
                }
            }
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

} // namespace report
