// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "writer.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace results {

namespace {

// Readable by the owner and the folder's group (the teachers), by nobody else.
constexpr mode_t kFileMode = 0640;

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

class Descriptor final {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // close() can report a write the server refused late (NFS).
    int Close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

int OpenForAppend(const QByteArray &path, const QByteArray &folder)
{
    // Created here, the file gets its mode whatever the umask, and the
    // folder's group where the folder is set-group-ID or the account belongs
    // to that group.
    int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
    if (fd >= 0) {
        struct stat folderStatus {};
        ::fchmod(fd, kFileMode);
        if (::stat(folder.constData(), &folderStatus) == 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), folderStatus.st_gid) != 0) {
            // Not a member of the folder's group: the file keeps ours.
        }
        return fd;
    }
    if (errno != EEXIST)
        return -1;
    return ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
}

} // namespace

JournalWriter::JournalWriter(QString folder, QString seat)
    : m_folder(std::move(folder)), m_seat(std::move(seat))
{
}

QString JournalWriter::FileNameFor(const QString &seat)
{
    QString name;
    for (const QChar c : seat)
        name.append(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' ? c : QChar(u'_'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("unknown"));
    return name + QStringLiteral(".jsonl");
}

QString JournalWriter::FilePath() const
{
    return m_folder + QLatin1Char('/') + FileNameFor(m_seat);
}

bool JournalWriter::Append(const QByteArray &line, QString *why)
{
    m_pending.append(line);
    ++m_pendingLines;

    const QByteArray path = QFile::encodeName(FilePath());
    Descriptor fd(OpenForAppend(path, QFile::encodeName(m_folder)));
    if (fd.get() < 0) {
        if (why)
            *why = QStringLiteral("cannot open %1: %2").arg(FilePath(), ErrorText(errno));
        return false;
    }
    QByteArray out = m_pending;
    if (m_lastWriteCut && !out.startsWith('\n'))
        out.prepend('\n');
    const ssize_t written = ::write(fd.get(), out.constData(), static_cast<size_t>(out.size()));
    const int writeError = errno;
    if (written != out.size()) {
        if (written > 0)
            m_lastWriteCut = true;
        if (why)
            *why =
                QStringLiteral("cannot write %1: %2")
                    .arg(FilePath(), written < 0 ? ErrorText(writeError) : QStringLiteral("written in part"));
        return false;
    }
    if (::fsync(fd.get()) != 0 || fd.Close() != 0) {
        // The lines may or may not be on the disk; written again they could
        // stand twice, which the report counts once (same attempt, same press).
        if (why)
            *why = QStringLiteral("cannot save %1: %2").arg(FilePath(), ErrorText(errno));
        return false;
    }
    m_lastWriteCut = false;
    m_pending.clear();
    m_pendingLines = 0;
    return true;
}

} // namespace results
