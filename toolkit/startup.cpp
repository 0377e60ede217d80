// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "startup.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMessageLogContext>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace startup {

namespace {

// Qt takes its options with one dash or two, and "-style" also as
// "-style=name".
bool IsOption(const char *argument, const char *name)
{
    if (argument[0] != '-')
        return false;
    const char *bare = argument[1] == '-' ? argument + 2 : argument + 1;
    return std::strcmp(bare, name) == 0;
}

} // namespace

Request ReadRequest(int argc, char **argv)
{
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        if (std::strcmp(argv[i], "--help") == 0)
            return Request::Help;
        if (std::strcmp(argv[i], "--version") == 0)
            return Request::Version;
    }
    return Request::Run;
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
             QString::fromUtf8(kTahomaFile))
        .toLocal8Bit()
        .toStdString();
}

std::string VersionText(const ProgramInfo &program)
{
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
}

QString StyleOption(int argc, char **argv)
{
    QString style;
    for (int i = 1; i < argc && argv && argv[i]; ++i) {
        const char *argument = argv[i];
        if (IsOption(argument, "style") && i + 1 < argc && argv[i + 1])
            style = QString::fromLocal8Bit(argv[++i]);
        else if (std::strncmp(argument, "-style=", 7) == 0)
            style = QString::fromLocal8Bit(argument + 7);
        else if (std::strncmp(argument, "--style=", 8) == 0)
            style = QString::fromLocal8Bit(argument + 8);
    }
    return style;
}

std::string NoSessionMessage(const char *program)
{
    return std::string(program) + ": cannot open a window: it needs a graphical session (X11 or Wayland); " +
           "without one, start it as: xvfb-run " + program + "\n";
}

std::string MissingFaceMessage(const char *program, const QString &standIn)
{
    return std::string(program) + ": the Tahoma face is missing (looked for " + kTahomaFile +
           ", from the package fonts-wine); showing the windows in \"" + standIn.toStdString() +
           "\" instead\n";
}

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// The guard's state is reached from a plain function, Qt's message handler,
// and only while an application object is being made; messages can come from
// Qt's own threads (the X11 event reader), hence the lock.
struct Guarded {
    const char *program = nullptr;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};
std::mutex guardLock;
Guarded *guarded = nullptr;

void Hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    std::unique_lock lock(guardLock);
    if (!guarded) {
        lock.unlock();
        qt_message_output(type, context, text);
        return;
    }
    if (type == QtFatalMsg) {
        // Qt gives up on the window system with its fatal message and would
        // abort next. Nothing of the program exists yet: end here, cleanly.
        const std::string message = NoSessionMessage(guarded->program);
        std::fputs(message.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    guarded->held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

PlatformGuard::PlatformGuard(const char *programName)
{
    std::lock_guard lock(guardLock);
    guarded = new Guarded{programName, nullptr, {}};
    guarded->previous = qInstallMessageHandler(Hold);
}

PlatformGuard::~PlatformGuard()
{
    Release();
}

void PlatformGuard::Release()
{
    if (m_released)
        return;
    m_released = true;
    std::vector<HeldMessage> held;
    {
        std::lock_guard lock(guardLock);
        qInstallMessageHandler(guarded->previous);
        held = std::move(guarded->held);
        delete guarded;
        guarded = nullptr;
    }
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(message.file.isNull() ? nullptr : message.file.constData(),
                                         message.line,
                                         message.function.isNull() ? nullptr : message.function.constData(),
                                         message.category.isNull() ? nullptr : message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

QIcon EmbeddedIcon()
{
    // Each size under a directory named after it, so the icon engine learns
    // the sizes without decoding every picture at start.
    QIcon icon;
    QDirIterator files(QStringLiteral(":/icon"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        bool isSize = false;
        const int size = QFileInfo(file).dir().dirName().toInt(&isSize);
        if (isSize)
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}

} // namespace startup
