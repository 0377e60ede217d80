// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "record.h"
#include "settings.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// What the report knows after reading the journals: one row per attempt
// (the last press of each run of a program) and, per question, the answers
// of those last presses. Years of a school's journals pass through it, so a
// row is a few dozen bytes: texts that repeat (seats, names, programs, the
// answers to a question) are kept once and referred to by number.
namespace report {

struct Filter {
    std::optional<QDateTime> since;
    std::optional<QDateTime> until;
    QStringList programs;
    QStringList seats;

    bool Accepts(const results::Record &record) const;
};

// One attempt as the tables show it.
struct AttemptLine {
    QDateTime pressed;
    QString seat;
    QString who;
    QString program;
    int right = 0;
    int total = 0;
    QString wrong;
};

// One question of one program, over the attempts' last presses.
struct QuestionLine {
    QString program;
    int number = 0;
    QString name;
    int attempts = 0;
    int answered = 0;
    int right = 0;
    // The wrong answer given most often, and how often; empty when none.
    QString commonWrong;
    int commonWrongCount = 0;
};

class Journal final {
public:
    void Add(const results::Record &record);
    // Records met again: the same attempt and press as one already added.
    qint64 Duplicates() const { return m_duplicates; }

    qint64 AttemptCount() const { return static_cast<qint64>(m_rows.size()); }
    // Newest first; ties by seat and name, so that the order is the same on
    // every run. One line at a time, so that the whole table never has to
    // be held as text.
    void ForEachAttempt(const std::function<void(const AttemptLine &)> &visit) const;
    std::vector<AttemptLine> Attempts() const;
    // Per program (by name), per question in its number order.
    std::vector<QuestionLine> Questions() const;

    // Who took the test: the pupil's name (and class) when asked, else the
    // account's full name, else its login; "?" when the record knows none.
    static QString Who(const results::Record &record);

private:
    // Texts kept once each.
    class Pool final {
    public:
        // The text's number; past limit texts, new ones all get limit.
        std::uint32_t Id(const QString &text, std::uint32_t limit = UINT32_MAX);
        const QString &Text(std::uint32_t id) const { return m_texts[id]; }
        std::uint32_t Size() const { return static_cast<std::uint32_t>(m_texts.size()); }

    private:
        QHash<QString, std::uint32_t> m_ids;
        QStringList m_texts;
    };

    // 40 bytes: a school's years of attempts are held at once, for the
    // newest-first order. Counts past a byte are capped (no test has 255
    // questions); times to the second, from 2000 on.
    struct Row {
        std::uint64_t attempt = 0;
        // Bit n - 1 for question n wrong, as the result window named it:
        // a mask rather than the text, as nearly every attempt's list differs.
        std::uint64_t wrong = 0;
        std::uint32_t pressed = 0;
        std::uint32_t seat = 0;
        std::uint32_t who = 0;
        std::uint32_t answers = 0;
        std::int16_t offsetMinutes = 0;
        std::uint16_t press = 0;
        std::uint8_t program = 0;
        std::uint8_t answerCount = 0;
        std::uint8_t right = 0;
        std::uint8_t total = 0;
    };
    static_assert(sizeof(Row) == 40);

    // Per program: the questions' names by number and their answers' pools.
    struct ProgramQuestions {
        std::vector<QString> names;
        std::vector<Pool> answers;
    };

    // The row of an attempt, made when create is set; nullptr when unknown.
    Row *FindRow(std::uint64_t attempt, bool create);
    QString WrongNames(const Row &row) const;
    void Fill(Row &row, const results::Record &record, bool reuseAnswers);

    Pool m_strings;
    // Deques: grown a block at a time, never to twice what they hold.
    std::deque<Row> m_rows;
    // Each answer: its text's number in the question's pool (0: none), the
    // top bit set when it was right.
    std::deque<std::uint16_t> m_answers;
    std::vector<ProgramQuestions> m_programs;
    QStringList m_programNames;
    // Open addressing from a 64-bit digest of the attempt to its row (index
    // + 1; 0 is free). The digest itself lives in the row.
    std::vector<std::uint32_t> m_attemptSlots;
    qint64 m_duplicates = 0;
};

} // namespace report
