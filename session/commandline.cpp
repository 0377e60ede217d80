// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "commandline.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <span>

namespace commandline {

namespace {

// Ours are GNU options, two dashes and a word: a single-dash "-help" is
// Qt's own tools' spelling and means nothing here.
const QString kHelp = QStringLiteral("help");
const QString kVersion = QStringLiteral("version");
const QString kJournal = QStringLiteral("journal");
// Qt's, the ones read before Qt starts, with a value each; Qt spells them
// with one dash and takes two as well.
const QString kStyle = QStringLiteral("style");
const QString kGeometry = QStringLiteral("geometry");
const QString kWindowGeometry = QStringLiteral("qwindowgeometry");

const QCommandLineOption *Find(std::span<const QCommandLineOption> options, const QString &name)
{
    const auto found =
        std::find_if(options.begin(), options.end(),
                     [&name](const QCommandLineOption &option) { return option.names().contains(name); });
    return found == options.end() ? nullptr : &*found;
}

// The parser reads words after two dashes only, so Qt's options written
// with one get their second here. A flag of ours written with a value
// ("--version=1") is not that flag: it is dropped here, where the parser
// would take it for the flag and only complain of the value.
QStringList ParserArguments(const QStringList &arguments, std::span<const QCommandLineOption> own,
                            std::span<const QCommandLineOption> qt)
{
    QStringList given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const bool word = i > 0 && argument.size() > 1 && argument.startsWith(u'-');
        const bool oneDash = word && argument[1] != u'-';
        const QString name = argument.mid(oneDash ? 1 : 2).section(u'=', 0, 0);
        if (oneDash && Find(qt, name)) {
            given << u'-' + argument;
            continue;
        }
        const QCommandLineOption *option = word && !oneDash ? Find(own, name) : nullptr;
        if (option && option->valueName().isEmpty() && argument.contains(u'='))
            continue;
        given << argument;
    }
    return given;
}

[[noreturn]] void Answer(const std::string &text)
{
    std::fputs(text.c_str(), stdout);
    // A help text that could not be written is an error, as for any tool.
    std::exit(std::fflush(stdout) == 0 && !std::ferror(stdout) ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace

CommandLine Parse(const QStringList &arguments)
{
    const QCommandLineOption own[] = {
        QCommandLineOption(kHelp),
        QCommandLineOption(kVersion),
        QCommandLineOption(kJournal, QString(), QStringLiteral("FOLDER")),
    };
    const QCommandLineOption qt[] = {
        QCommandLineOption(kStyle, QString(), QStringLiteral("STYLE")),
        QCommandLineOption(kGeometry, QString(), QStringLiteral("GEOMETRY")),
        QCommandLineOption(kWindowGeometry, QString(), QStringLiteral("GEOMETRY")),
    };
    QCommandLineParser parser;
    for (const QCommandLineOption &option : own)
        parser.addOption(option);
    for (const QCommandLineOption &option : qt)
        parser.addOption(option);
    // Anything the parser does not know is ignored, not an error: its
    // complaint is not read.
    parser.parse(ParserArguments(arguments, own, qt));

    CommandLine line;
    const QStringList found = parser.optionNames();
    const auto request = std::find_if(found.begin(), found.end(),
                                      [](const QString &name) { return name == kHelp || name == kVersion; });
    if (request != found.end())
        line.request = *request == kHelp ? Request::Help : Request::Version;
    // An option missing its value at the very end has none to give.
    if (const QStringList journals = parser.values(kJournal); !journals.isEmpty())
        line.journal = journals.back();
    line.qt.style = parser.value(kStyle);
    for (const QString &name : {kGeometry, kWindowGeometry})
        if (const QStringList values = parser.values(name); !values.isEmpty())
            line.qt.geometries.emplace_back(name.toStdString(), values.back().toLocal8Bit().toStdString());
    return line;
}

std::string HelpText(const ProgramInfo &program)
{
    return QStringLiteral("Usage: %1 [--help | --version] [Qt options]\n"
                          "%2.\n"
                          "\n"
                          "It shows its windows in the graphical session it is started in (X11 or\n"
                          "Wayland); without one, start it as: xvfb-run %1\n"
                          "Its windows are laid out for the Tahoma face of the package fonts-wine\n"
                          "(%3).\n"
                          "\n"
                          "  --help            show this help and exit\n"
                          "  --version         show the version and exit\n"
                          "  --journal=FOLDER  keep the results of this run in the journal FOLDER\n"
                          "  --journal=off     keep no journal in this run, whatever the settings say\n"
                          "\n"
                          "Qt's own options, such as -platform, -display and -style, are passed on to Qt;\n"
                          "anything else is ignored.\n")
        .arg(QString::fromUtf8(program.name), QString::fromUtf8(program.summary),
             QString::fromUtf8(startup::kTahomaFile))
        .toLocal8Bit()
        .toStdString();
}

std::string VersionText(const ProgramInfo &program)
{
    // The version text's own copyright line, not one of this file.
    // REUSE-IgnoreStart
    return QStringLiteral(
               "%1 %2\n"
               "Copyright (C) %3 %4\n"
               "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n")
        .arg(QString::fromUtf8(program.name), QString::fromUtf8(program.version),
             QString::fromUtf8(program.year), QString::fromUtf8(program.authors))
        .toLocal8Bit()
        .toStdString();
    // REUSE-IgnoreEnd
}

CommandLine Read(int argc, char **argv, const ProgramInfo &program)
{
    // Before anything is written: a closed standard output would otherwise
    // hand its number to the next file opened.
    startup::OpenStandardStreams();
    QStringList arguments;
    for (int i = 0; i < argc && argv && argv[i]; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = Parse(arguments);
    switch (line.request) {
    case Request::Help:
        Answer(HelpText(program));
    case Request::Version:
        Answer(VersionText(program));
    case Request::Run:
        break;
    }
    return line;
}

} // namespace commandline
