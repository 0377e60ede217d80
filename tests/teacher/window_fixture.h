// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "honest_record.h"
#include "record.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <iterator>

// A journal folder the way a teacher meets one: both tests, three classes
// and an attempt without one, an attempt whose score was altered, questions
// left blank and a damaged line. The window's test and the screenshots read
// the same one.

// One attempt, as the teacher would describe it.
struct Entry {
    const char *program;
    const char *attempt;
    const char *seat;
    const char *pupil;
    const char *pupilClass;
    // October 2026, in the seats' own time (+05:00).
    int day;
    int minute;
    int right;
    // Questions left blank at the end.
    int blank = 0;
    // The record states three more right answers than its answers give.
    bool altered = false;
};

inline const Entry kEntries[] = {
    {"algotest", "a1", "pc01", "Иванова Мария", "7А", 1, 10, 12},
    {"algotest", "a2", "pc01", "Петров Пётр", "7А", 1, 20, 5},
    {"algotest", "a3", "pc01", "Сидоров Иван", "7А", 2, 0, 9, 0, true},
    {"algotest", "a4", "pc01", "Алексеева Ольга", "7Б", 3, 0, 14},
    {"logictest", "l1", "pc02", "Иванов Олег", "7Б", 2, 30, 20},
    {"logictest", "l2", "pc02", "Кузнецова Анна", "8А", 3, 40, 11, 4},
    {"logictest", "l3", "pc02", "Смирнов Илья", "8А", 4, 5, 17},
    {"logictest", "l4", "pc02", "Орлова Вера", "", 4, 50, 3},
};
inline constexpr int kAttempts = int(std::size(kEntries));

inline results::Record MakeRecord(const Entry &entry)
{
    const QString program = QString::fromLatin1(entry.program);
    const int questions = program == u"algotest" ? int(algo::kQuestionCount) : int(logic::kQuestionCount);
    QList<std::optional<bool>> picks = Picks(questions, entry.right);
    for (int i = 0; i < entry.blank; ++i)
        picks[picks.size() - 1 - i] = std::nullopt;
    results::Record record = Honest(program, QString::fromLatin1(entry.attempt), 1,
                                    QString::fromLatin1(entry.seat), QString::fromUtf8(entry.pupil), picks);
    if (*entry.pupilClass)
        record.pupilClass = QString::fromUtf8(entry.pupilClass);
    record.started = QDateTime(QDate(2026, 10, entry.day), QTime(9, 0), QTimeZone(5 * 3600));
    record.pressed = record.started.addSecs(entry.minute * 60);
    if (entry.altered)
        record.right += 3;
    return record;
}

// A file per seat, as the older journals keep them (the helper's folder,
// closed to others, is the test's own temporary one); the last line of
// pc02 is damaged.
inline bool WriteFixtureJournal(const QString &folder)
{
    for (const char *seat : {"pc01", "pc02"}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(seat) + QStringLiteral(".jsonl")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        for (const Entry &entry : kEntries)
            if (qstrcmp(entry.seat, seat) == 0)
                file.write(results::ToJsonLine(MakeRecord(entry)));
        if (qstrcmp(seat, "pc02") == 0)
            file.write("{\"program\": \"logictest\", \"press\n");
        if (!file.flush())
            return false;
    }
    return true;
}
