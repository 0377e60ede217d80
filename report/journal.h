// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "record.h"
#include "settings.h"
#include "textpool.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// What the report knows after reading the journals: one row per attempt
// (the last press of each run of a program) and, per question, the answers
// of those last presses. Years of a school's journals pass through it, so a
// row is a few dozen bytes: texts that repeat (seats, names, programs, the
// answers to a question) are kept once and referred to by number, and an
// attempt's answers take a byte each.
namespace report {

struct Filter {
    std::optional<QDateTime> since;
    std::optional<QDateTime> until;
    QStringList programs;
    QStringList seats;

    bool Accepts(const results::Record &record) const;
};

// One attempt as the tables show it: the score its record states, and
// what the checks of its record found (rescore.h).
struct AttemptLine {
    QDateTime pressed;
    QString seat;
    QString who;
    QString program;
    int right = 0;
    int total = 0;
    QString wrong;
    std::uint8_t marks = 0;
    // The score by the program's key; nullopt when the program is unknown.
    std::optional<int> rescored;
};

// What the checks found, over every record taken (a copy met again is not
// counted twice).
struct MarkCounts {
    qint64 score = 0;
    qint64 seat = 0;
    qint64 account = 0;
    qint64 writer = 0;
    // Records with any mark.
    qint64 records = 0;
};

// One answer of an attempt's last press, as the item analysis reads it.
struct SheetAnswer {
    // The answer's number among its question's answers (Journal::AnswerText);
    // 0 when none was given.
    std::uint32_t answer = 0;
    bool right = false;
};

class Journal final {
public:
    // marks and rescored: what the checks found in the record (rescore.h);
    // a record added without them is taken as checked and unmarked.
    void Add(const results::Record &record, std::uint8_t marks = 0, std::optional<int> rescored = {});
    const MarkCounts &Marks() const { return m_marks; }
    // Records met again: the same attempt and press as one already added.
    qint64 Duplicates() const { return m_duplicates; }

    qint64 AttemptCount() const { return static_cast<qint64>(m_rows.size()); }
    // Newest first; ties by seat and name, so that the order is the same on
    // every run. One line at a time, so that the whole table never has to
    // be held as text.
    void ForEachAttempt(const std::function<void(const AttemptLine &)> &visit) const;
    std::vector<AttemptLine> Attempts() const;
    // What the item analysis (analysis.h) reads, in place: the programs in
    // the order first met, their questions by number - 1, and each
    // attempt's answers as its last press gave them, in no set order. An
    // attempt's answers may be fewer than its program's questions (a record
    // that held fewer); a question past them was not put to it.
    std::size_t ProgramCount() const { return m_programs.size(); }
    const QString &ProgramName(std::size_t program) const { return m_programNames[qsizetype(program)]; }
    std::size_t QuestionCount(std::size_t program) const { return m_programs[program].names.size(); }
    const QString &QuestionName(std::size_t program, std::size_t question) const
    {
        return m_programs[program].names[question];
    }
    // A null text for no answer, and for an answer past the many different
    // ones a question keeps apart: those are counted together and never named.
    QString AnswerText(std::size_t program, std::size_t question, std::uint32_t answer) const;
    void ForEachSheet(
        const std::function<void(std::size_t program, std::span<const SheetAnswer> answers)> &visit) const;

    // Who took the test: the pupil's name (and class) when asked, else the
    // account's full name, else its login; "?" when the record knows none.
    static QString Who(const results::Record &record);

private:
    // 56 bytes: a school's years of attempts are held at once, for the
    // newest-first order. Counts past a byte are capped (no test has 255
    // questions); times to the second, from 2000 on.
    struct Row {
        // The attempt's key, whole: a row is found again only by the very
        // same attempt id.
        std::uint64_t attemptHigh = 0;
        std::uint64_t attemptLow = 0;
        // Bit n - 1 for question n wrong, as the result window named it:
        // a mask rather than the text, as nearly every attempt's list differs.
        std::uint64_t wrong = 0;
        std::uint32_t pressed = 0;
        std::uint32_t seat = 0;
        std::uint32_t who = 0;
        // Where the answers' bytes start (see AnswerBytes).
        std::uint32_t answers = 0;
        // The seat's offset from UTC in minutes (15 bits hold any a time
        // can carry), and whether the attempt's key is a pooled text's.
        std::int16_t offsetMinutes : 15 = 0;
        std::uint16_t attemptPooled : 1 = 0;
        std::uint16_t press = 0;
        std::uint8_t program = 0;
        std::uint8_t answerCount = 0;
        std::uint8_t right = 0;
        std::uint8_t total = 0;
        std::uint8_t marks = 0;
        // The score by the key, kNotRescored when the program is unknown.
        std::uint8_t rescored = 0;
    };
    static_assert(sizeof(Row) == 56);
    static constexpr std::uint8_t kNotRescored = 0xff;

    // The answers of every attempt's last press, a few bytes each, in
    // blocks that never move. An answer is its text's number in the
    // question's pool (0: none) and whether it was right: one byte while the
    // number is below 127, which the few items of a question always are;
    // three for a typed answer past the 126th different one.
    class AnswerBytes final {
    public:
        // Room for size bytes, at an offset that stays good.
        std::uint32_t Add(std::size_t size);
        std::uint8_t *At(std::uint32_t offset) { return m_blocks[offset >> kShift].get() + (offset & kMask); }
        const std::uint8_t *At(std::uint32_t offset) const
        {
            return m_blocks[offset >> kShift].get() + (offset & kMask);
        }

    private:
        static constexpr std::uint32_t kShift = 20;
        static constexpr std::uint32_t kMask = (1u << kShift) - 1;
        std::vector<std::unique_ptr<std::uint8_t[]>> m_blocks;
        std::uint32_t m_used = 1u << kShift;
    };

    // An answer's text as last met, and its number in its question's pool.
    // The reader hands the same text of one line after another as one
    // shared QString, whose characters cannot change or go while it is held
    // here: a text at the same address is the same text, known without
    // hashing it again.
    struct RecentAnswer {
        QString text;
        std::uint32_t id = 0;
    };
    static constexpr std::size_t kRecentAnswers = 8;

    // Per program: the questions' names by number, their answers' pools and
    // the answers met last.
    struct ProgramQuestions {
        std::vector<QString> names;
        std::vector<results::TextPool> answers;
        std::vector<std::array<RecentAnswer, kRecentAnswers>> recent;
    };

    // The row of an attempt, made when create is set; nullptr when unknown.
    Row *FindRow(const results::AttemptKey &attempt, bool create);
    QString WrongNames(const Row &row) const;
    void Fill(Row &row, const results::Record &record, bool reuseAnswers);
    static std::uint32_t AnswerId(ProgramQuestions &questions, std::size_t slot, const QString &text);
    void Count(std::uint8_t marks);

    results::AttemptKeys m_attemptKeys;
    results::TextPool m_strings;
    // A deque: grown a block at a time, never to twice what it holds.
    std::deque<Row> m_rows;
    AnswerBytes m_answers;
    std::vector<ProgramQuestions> m_programs;
    QStringList m_programNames;
    // Open addressing from the attempt's key to its row (index + 1; 0 is
    // free). The key itself lives in the row.
    std::vector<std::uint32_t> m_attemptSlots;
    qint64 m_duplicates = 0;
    MarkCounts m_marks;
};

} // namespace report
