// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "startup.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QMessageLogContext>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

namespace startup {

void OpenStandardStreams()
{
    for (int descriptor = 0; descriptor <= 2; ++descriptor) {
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number is the one just found closed.
        const int opened = open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != descriptor)
            close(opened);
    }
}

namespace {

// Width and height of an X11 geometry ("640x480+10+20", "=640x480"), where
// it gives them.
std::optional<std::pair<long, long>> GeometrySize(const std::string &geometry)
{
    const char *text = geometry.c_str();
    if (*text == '=')
        ++text;
    char *end = nullptr;
    errno = 0;
    const long width = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X') || errno == ERANGE)
        return errno == ERANGE ? std::optional(std::pair{LONG_MAX, LONG_MAX}) : std::nullopt;
    const char *heightText = end + 1;
    const long height = std::strtol(heightText, &end, 10);
    if (end == heightText)
        return std::nullopt;
    return std::pair{width, errno == ERANGE ? LONG_MAX : height};
}

bool IsSocket(const std::string &path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

} // namespace

std::optional<std::string> PrepareEnvironment(const char *program, const QtOptions &options)
{
    // Qt draws its windows at any factor it is given: at 0 or below, or not
    // a number, it shows nothing (or fails at once), and at 100 it needs
    // gigabytes. A factor the screens could want is kept.
    if (const char *factor = std::getenv("QT_SCALE_FACTOR"); factor && *factor) {
        char *end = nullptr;
        const double value = std::strtod(factor, &end);
        const bool usable = end != factor && *end == '\0' && std::isfinite(value) &&
                            value >= kLeastScaleFactor && value <= kGreatestScaleFactor;
        if (!usable) {
            std::fprintf(stderr,
                         "%s: ignoring QT_SCALE_FACTOR=%s: a scale factor from %g to %g is needed; "
                         "starting at 1\n",
                         program, factor, kLeastScaleFactor, kGreatestScaleFactor);
            unsetenv("QT_SCALE_FACTOR");
        }
    }

    for (const auto &[option, geometry] : options.geometries) {
        const auto size = GeometrySize(geometry);
        if (size && (size->first > kGreatestWindowSide || size->second > kGreatestWindowSide))
            return std::string(program) + ": the window size " + geometry + " given with -" + option +
                   " is larger than any screen (at most " + std::to_string(kGreatestWindowSide) + " by " +
                   std::to_string(kGreatestWindowSide) + ")\n";
    }

    // With no address of a session bus libdbus would run dbus-launch for
    // the display, leaving a bus (and, through it, an accessibility bus)
    // running after the program ends. A bus the session has is used; with
    // none, Qt finds none and goes without.
    if (const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); !address || !*address) {
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        const std::string userBus = runtime && *runtime ? std::string(runtime) + "/bus" : std::string();
        if (!userBus.empty() && IsSocket(userBus))
            setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + userBus).c_str(), 1);
        else
            setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
    return std::nullopt;
}

std::string ScreenDepthMessage(const char *program, int depth)
{
    return std::string(program) + ": the screen has " + std::to_string(depth) +
           "-bit colour; the windows need at least " + std::to_string(kLeastScreenDepth) + "-bit colour\n";
}

std::string NoScreenMessage(const char *program, const QString &platform)
{
    return std::string(program) + ": cannot open a window: the platform " + platform.toStdString() +
           " has no screen\n";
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

void PlatformGuard::Refuse(const std::string &message)
{
    std::fputs(message.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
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
