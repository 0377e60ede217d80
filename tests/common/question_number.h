// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QRegularExpression>
#include <QString>

// The question number a control's accessible name starts with, as the
// answer key writes it: "A9" for "А9. Расставьте ..." (the windows mix
// Cyrillic and Latin letters). The pattern is written here only: the facts a
// build prints for the runners in Python (program_facts) carry it to them.

// Captures the letter and the digits. Part B's letter may be spoken ("бэ 1.").
inline constexpr char kQuestionNumberPattern[] = R"(^([AАBВ]|бэ )(\d+)[.)])";

inline QString QuestionNumber(const QString &name)
{
    static const QRegularExpression number(QString::fromUtf8(kQuestionNumberPattern));
    const QRegularExpressionMatch match = number.match(name);
    if (!match.hasMatch())
        return {};
    const QString letter = match.captured(1);
    const bool partA = letter == QStringLiteral("А") || letter == QStringLiteral("A");
    return (partA ? QStringLiteral("A") : QStringLiteral("B")) + match.captured(2);
}
