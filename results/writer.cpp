// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "writer.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

// Feeds queued lines to a helper process from a worker thread, one process per line. Hand appends
// under m_mutex and wakes Work, which copies the front line, drops the lock while RunHelper runs,
// then locks again to remove the line and count the outcome. Only the exact answer "spooled"
// counts as success; other text is logged by Complain and kept as the last failure. WaitHandedOver
// sleeps on m_idle until nothing is queued or in flight.
extern char **environ;

namespace results {

namespace {

void Complain(const QString &what)
{
    const QByteArray line = (QStringLiteral("journal: ") + what).toLocal8Bit();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
    syslog(LOG_USER | LOG_WARNING, "%s", line.constData());
}

// Loops because a pipe may take only part of the bytes: if 4 of 10 go out, done is 4 and the next
// call offers the other 6. EINTR is retried; another error or a return of 0 gives false.
bool WriteAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// Runs the helper with line on its standard input and returns what it says
// on its standard output ("spooled", or why not).
QByteArray RunHelper(const QStringList &command, const QByteArray &line)
{
    int input[2];
    int output[2];
    // Close-on-exec keeps the original pipe ends out of the helper; the copies dup2 makes on 0 and
    // 1 lack the flag. A helper holding its own input's write end would never see that input end.
    if (::pipe2(input, O_CLOEXEC) != 0)
        return "refused: cannot start the helper: " + QByteArray(std::strerror(errno));
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return "refused: cannot start the helper: " + QByteArray(std::strerror(errno));
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    std::vector<QByteArray> bytes;
    for (const QString &part : command)
        bytes.push_back(QFile::encodeName(part));
    std::vector<char *> argv;
    // These pointers lead into the arrays in bytes, so bytes must be complete first and stay
    // unchanged until the spawn.
    for (QByteArray &part : bytes)
        argv.push_back(part.data());
    argv.push_back(nullptr);
    // The helper starts with the signals the program had, not this thread's.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t child = -1;
    // posix_spawn returns its error number instead of setting errno, so the failure text below is
    // made from spawned.
    const int spawned = ::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    QByteArray status;
    if (spawned == 0) {
        // The result is not used, as the helper's answer decides the outcome. Closing the pipe
        // next marks the end of the record.
        WriteAll(input[1], line);
        ::close(input[1]);
        char buffer[4096];
        // End of file comes only once no write end is open, which is why the parent has already
        // closed its output[1].
        for (;;) {
            const ssize_t got = ::read(output[0], buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            status.append(buffer, got);
        }
        // It leaves a child of its own to deliver, and ends.
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    } else {
        ::close(input[1]);
        status = "refused: cannot start " + bytes.front() + ": " + std::strerror(spawned);
    }
    ::close(output[0]);
    // Trimming turns "spooled\n" into the exact word Work compares with.
    status = status.trimmed();
    return status.isEmpty() ? QByteArray("refused: the helper ended without a word") : status;
}

} // namespace

JournalWriter::JournalWriter(Handover handover) : m_handover(std::move(handover))
{
    // Started in the body, when the members Work uses are all built.
    m_worker = std::thread(&JournalWriter::Work, this);
}

JournalWriter::~JournalWriter()
{
    {
        // Set under the lock so that the worker cannot miss it between testing its condition and
        // going to sleep.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void JournalWriter::Hand(QByteArray line)
{
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(line));
    }
    m_wake.notify_all();
}

void JournalWriter::WaitHandedOver()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

int JournalWriter::Spooled() const
{
    const std::lock_guard lock(m_mutex);
    return m_spooled;
}

int JournalWriter::Refused() const
{
    const std::lock_guard lock(m_mutex);
    return m_refused;
}

QString JournalWriter::LastFailure() const
{
    const std::lock_guard lock(m_mutex);
    return m_lastFailure;
}

QStringList JournalWriter::Command(const Handover &handover)
{
    QString helper;
    for (const QString &candidate : handover.helpers)
        if (::access(QFile::encodeName(candidate).constData(), X_OK) == 0) {
            helper = candidate;
            break;
        }
    // With no executable candidate the first one is still named, so a failed start can report its
    // path.
    if (helper.isEmpty())
        helper = handover.helpers.value(0, QStringLiteral("schooltests-journal"));
    QStringList command{helper, QStringLiteral("press")};
    // Installed with its group, the helper reads the machine's settings
    // itself; anything else it is told, and writes with the account's rights.
    struct stat status {};
    // The set-group-ID bit changes nothing when the file's group is already the effective one, so
    // that case gets explicit folders too.
    const bool setGroupId = ::stat(QFile::encodeName(helper).constData(), &status) == 0 &&
                            (status.st_mode & S_ISGID) != 0 && status.st_gid != ::getegid();
    if (!(setGroupId && handover.fromSystemSettings))
        command << QStringLiteral("--journal=") + handover.journal
                << QStringLiteral("--spool=") + handover.spool;
    if (handover.waitForDelivery)
        command << QStringLiteral("--stay");
    return command;
}

void JournalWriter::Work()
{
    // A helper that ends before it read the record must not take the
    // program with it: the write gets EPIPE on this thread instead.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    QStringList command;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // An empty queue here means stopping. With three lines left, the loop runs three more
        // times before it returns.
        if (m_queue.empty())
            return;
        // The line stays at the front while unlocked; Hand only appends, so pop_front later
        // removes this same one.
        const QByteArray line = m_queue.front();
        m_busy = true;
        lock.unlock();
        // Worked out once, on this thread because it touches the file system, then reused for
        // later lines.
        if (command.isEmpty())
            command = Command(m_handover);
        const QByteArray status = RunHelper(command, line);
        const bool spooled = status == "spooled";
        if (!spooled)
            Complain(QString::fromUtf8(status));
        lock.lock();
        m_queue.pop_front();
        m_busy = false;
        if (spooled) {
            ++m_spooled;
        } else {
            ++m_refused;
            m_lastFailure = QString::fromUtf8(status);
        }
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

} // namespace results
