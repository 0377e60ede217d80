// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "record.h"

#include <QTimeZone>

// A record as a program would write it, for the tests of the journal and
// the report: questions numbered from 1, every third one unanswered.
inline results::Record
SampleRecord(const QString &attempt = QStringLiteral("0b6e1a52-5a4e-4c1e-9a51-2f7d6c0d9e11"), int press = 1,
             int questions = 4)
{
    results::Record record;
    record.program = QStringLiteral("logictest");
    record.version = QStringLiteral("1.0");
    record.attempt = attempt;
    record.press = press;
    const QTimeZone moscow(3 * 3600);
    record.started = QDateTime(QDate(2026, 9, 1), QTime(8, 30), moscow);
    record.pressed = QDateTime(QDate(2026, 9, 1), QTime(8, 50 + press), moscow);
    record.seat = QStringLiteral("class2-pc07");
    record.account = QStringLiteral("pupil7");
    record.fullName = QStringLiteral("Ученик седьмого места");
    record.total = questions;
    for (int number = 1; number <= questions; ++number) {
        results::QuestionAnswer answer;
        answer.number = number;
        answer.name = QStringLiteral("A%1").arg(number);
        if (number % 3 != 0)
            answer.answer = QStringLiteral("ответ \"%1\"\t¬(X^Y)").arg(number);
        answer.right = number % 2 == 1;
        if (*answer.right)
            ++record.right;
        else
            record.wrong << answer.name;
        record.answers.push_back(answer);
    }
    return record;
}
