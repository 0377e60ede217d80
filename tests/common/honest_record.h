// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "checks.h"
#include "items.h"
#include "record.h"
#include "scoring.h"

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <optional>
#include <span>

#include <pwd.h>
#include <unistd.h>

// Records as the programs and the journal's helper write them, for the
// tests that read journals through the report's checks: an honest record is
// marked by nothing, so that a test sees exactly the marks it provoked.

inline QString OwnAccount()
{
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// A press as the program and the helper write it: per question of the
// program's key, true for the right answer, false for a wrong one, nullopt
// for none (in logictest: a question whose window was never checked). The
// right item is taken from the key's index into the window's items, a wrong
// one is its neighbour; typed answers are the key's first accepted text, or
// a text no key accepts.
inline results::Record Honest(const QString &program, const QString &attempt, int press, const QString &seat,
                              const QString &pupil, const QList<std::optional<bool>> &picks)
{
    results::Record record;
    record.program = program;
    record.version = QStringLiteral("1.0");
    record.attempt = attempt;
    record.press = press;
    record.started = QDateTime(QDate(2026, 10, 5), QTime(10, 0), QTimeZone(5 * 3600));
    record.pressed = record.started.addSecs(600 + press * 60);
    record.seat = seat;
    record.account = OwnAccount();
    record.uid = ::getuid();
    record.pupil = pupil;
    record.writer = QStringLiteral("helper");
    const bool algotest = program == u"algotest";
    const std::span<const report::items::Items> items =
        algotest ? report::items::Algotest() : report::items::Logictest();
    record.total = int(picks.size());
    for (int slot = 0; slot < picks.size(); ++slot) {
        results::QuestionAnswer answer;
        answer.number = algotest ? algo::QuestionTable[slot].number : slot + 1;
        answer.name =
            algotest ? QString::number(answer.number) : QString::fromLatin1(logic::QuestionTable[slot].label);
        const int correct =
            algotest ? algo::QuestionTable[slot].correctItem : logic::QuestionTable[slot].correctItem;
        if (picks[slot]) {
            const bool right = *picks[slot];
            if (correct >= 0)
                answer.answer = QString::fromUtf8(
                    items[slot][std::size_t(right ? correct : (correct + 1) % int(items[slot].size()))]);
            else
                answer.answer = right ? QString::fromUtf8(logic::QuestionTable[slot].acceptedTexts[0])
                                      : QStringLiteral("не знаю");
            answer.right = right;
            if (right)
                ++record.right;
            else
                record.wrong << answer.name;
        }
        record.answers.push_back(answer);
    }
    return record;
}

// n right answers of count, then wrong ones.
inline QList<std::optional<bool>> Picks(int count, int right)
{
    QList<std::optional<bool>> picks;
    for (int i = 0; i < count; ++i)
        picks << std::optional<bool>(i < right);
    return picks;
}
