// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "startup.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

// The programs' command line, read once, by one parser, before Qt starts:
// --help and --version are answered without a graphical session, so that
// they work on a console, and --journal= chooses this run's journal. Qt's
// own options (-platform, -display, -style ...) stay on the command line
// for Qt, which takes them itself; of those the programs read only the ones
// they act on before Qt does. Anything else is ignored, never an error: a
// pupil's shortcut with a stray argument still starts the test.
namespace commandline {

enum class Request { Run, Help, Version };

struct CommandLine {
    // The first of --help and --version given, if any.
    Request request = Request::Run;
    // --journal=FOLDER or --journal=off; the last one given wins.
    std::optional<QString> journal;
    startup::QtOptions qt;
};

// Reads a command line, the program's own name first.
CommandLine Parse(const QStringList &arguments);

std::string HelpText(const ProgramInfo &program);
std::string VersionText(const ProgramInfo &program);

// Reads main()'s command line. A request for help or the version is
// answered on standard output and ends the program there, with code 0 (1
// if it could not be written); what else it says is returned.
CommandLine Read(int argc, char **argv, const ProgramInfo &program);

} // namespace commandline
