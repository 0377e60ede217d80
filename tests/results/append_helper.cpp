// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// One copy of a program on a seat, for the test of several at once: appends
// COUNT records of its own attempt to FOLDER as seat SEAT, each a press.
//   append_helper FOLDER SEAT COUNT

#include "journal_fixtures.h"
#include "writer.h"

#include <QCoreApplication>
#include <QUuid>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4)
        return 2;
    results::JournalWriter writer(arguments[1], arguments[2]);
    const QString attempt = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const int count = arguments[3].toInt();
    for (int press = 1; press <= count; ++press) {
        QString why;
        // Long lines, so that a write the kernel split would show.
        if (!writer.Append(results::ToJsonLine(SampleRecord(attempt, press, 23)), &why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
    }
    return 0;
}
