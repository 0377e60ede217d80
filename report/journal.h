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
    // As the report prints it: the name with the class (see Journal::Who).
    QString who;
    // The same apart, for a table that has a class column: the pupil's
    // name, else the account's full name, else its login, else "?"; the
    // class empty when the record names none.
    QString name;
    QString pupilClass;
    QString program;
    int right = 0;
    int total = 0;
    QString wrong;
    std::uint8_t marks = 0;
    // The score by the program's key; nullopt when the program is unknown.
    std::optional<int> rescored;
};

// What sorting and filtering read of an attempt, without making a text:
// texts by their numbers (Journal::PooledText, Journal::ClassText), the
// time in seconds.
struct AttemptKeys {
    // Seconds since 1970 (UTC), and the seat's own offset from UTC.
    qint64 pressed = 0;
    int offsetSeconds = 0;
    std::uint32_t seat = 0;
    std::uint32_t name = 0;
    // 0 for none.
    std::uint32_t pupilClass = 0;
    std::uint32_t program = 0;
    int right = 0;
    int total = 0;
    // Bit n - 1 for question n wrong (the first 64).
    std::uint64_t wrong = 0;
    std::uint8_t marks = 0;
    std::optional<int> rescored;
};

// One question of an attempt as its last press left it.
struct AttemptAnswer {
    QString question;
    bool answered = false;
    // The answer as the journal keeps it; null when none was given, and
    // when it was one of the many different answers past those a question
    // keeps apart (answered tells which).
    QString answer;
    bool right = false;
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
    Journal();
    // marks and rescored: what the checks found in the record (rescore.h);
    // a record added without them is taken as checked and unmarked.
    // Returns the number of the attempt the record added or changed (see
    // Attempt); nullopt when it changed nothing (an earlier press, a copy).
    std::optional<std::size_t> Add(const results::Record &record, std::uint8_t marks = 0,
                                   std::optional<int> rescored = {});
    const MarkCounts &Marks() const { return m_marks; }
    // Records met again: the same attempt and press as one already added.
    qint64 Duplicates() const { return m_duplicates; }

    qint64 AttemptCount() const { return static_cast<qint64>(m_rows.size()); }
    // Newest first; ties by seat and name, so that the order is the same on
    // every run. One line at a time, so that the whole table never has to
    // be held as text.
    void ForEachAttempt(const std::function<void(const AttemptLine &)> &visit) const;
    std::vector<AttemptLine> Attempts() const;
    // An attempt by its number in the order first met (0 up to
    // AttemptCount()); a later press of it keeps its number.
    AttemptLine Attempt(std::size_t index) const;
    AttemptKeys Keys(std::size_t index) const;
    std::vector<AttemptAnswer> Answers(std::size_t index) const;
    // The texts AttemptKeys refers to. Seats and names share one pool;
    // classes have one of their own, whose text 0 is the empty one.
    QStringView PooledText(std::uint32_t id) const { return m_strings.Text(id); }
    std::uint32_t PooledTextCount() const { return m_strings.Size(); }
    QStringView ClassText(std::uint32_t id) const { return m_classes.Text(id); }
    std::uint32_t ClassCount() const { return m_classes.Size(); }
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
    // In the order of the attempts' numbers (Attempt).
    void ForEachSheet(
        const std::function<void(std::size_t program, std::span<const SheetAnswer> answers)> &visit) const;

    // Who took the test: the pupil's name (and class) when asked, else the
    // account's full name, else its login; "?" when the record knows none.
    static QString Who(const results::Record &record);
    // The name alone, as Who gives it without the class.
    static QString Name(const results::Record &record);

private:
    // 56 bytes: a school's years of attempts are held at once, for the
    // newest-first order; the name and class apart from who fill what was
    // padding. Counts past a byte are capped (no test has 255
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
        std::uint32_t name = 0;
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
        // In m_classes; a school has a few dozen classes.
        std::uint16_t pupilClass = 0;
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
    // index: set to the row's number when one is found or made.
    Row *FindRow(const results::AttemptKey &attempt, bool create, std::size_t *index = nullptr);
    QString WrongNames(const Row &row) const;
    AttemptLine Line(const Row &row) const;
    void Fill(Row &row, const results::Record &record, bool reuseAnswers);
    static std::uint32_t AnswerId(ProgramQuestions &questions, std::size_t slot, const QString &text);
    void Count(std::uint8_t marks);

    results::AttemptKeys m_attemptKeys;
    results::TextPool m_strings;
    results::TextPool m_classes;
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
