// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Writes the window tests' journal into a folder, for the runs that drive
// the installed-style program from outside (keyboard, screen reader):
//
//   results_fixture <folder>          the fixture journal
//   results_fixture <folder> --more   one attempt more, in a file of a new
//                                     seat, as a pupil finishing during the
//                                     lesson adds it

#include "window_fixture.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments.size() > 3 ||
        (arguments.size() == 3 && arguments[2] != u"--more")) {
        std::fprintf(stderr, "usage: results_fixture <folder> [--more]\n");
        return 2;
    }
    const QString folder = arguments[1];
    if (arguments.size() == 2)
        return WriteFixtureJournal(folder) ? 0 : 1;
    const Entry late{"algotest", "a5", "pc03", "Новикова Дарья", "7Б", 5, 15, 13};
    QFile file(QDir(folder).filePath(QStringLiteral("pc03.jsonl")));
    if (!file.open(QIODevice::Append) || file.write(results::ToJsonLine(MakeRecord(late))) < 0 ||
        !file.flush())
        return 1;
    return 0;
}
