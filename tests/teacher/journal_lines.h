// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "record.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

// Journal lines for the folder's tests: one press of an attempt at one
// seat, the pupil named, and a file that grows by them.
inline QByteArray Line(const QString &attempt, const QString &name, int press = 1, int right = 0)
{
    results::Record record;
    record.program = QStringLiteral("algotest");
    record.version = QStringLiteral("1.0");
    record.attempt = attempt;
    record.press = press;
    record.pressed = QDateTime(QDate(2026, 9, 1), QTime(10, 0), QTimeZone(3 * 3600));
    record.started = record.pressed.addSecs(-900);
    record.seat = QStringLiteral("pc-01");
    record.pupil = name;
    record.pupilClass = QStringLiteral("7А");
    record.right = right;
    record.total = 5;
    return results::ToJsonLine(record);
}

inline void Append(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Append), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}
