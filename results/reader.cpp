// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "reader.h"

#include <QDate>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace results {

namespace {

constexpr qint64 kChunk = 1 << 20;
// A record is a few kilobytes, and the journal's writer refuses one past
// 256 KiB; records written without it have no bound, and long typed answers
// make records of megabytes. A "line" past this is a damaged file (zeros
// after a power cut), skipped without holding it all.
constexpr qint64 kLongestLine = qint64{16} << 20;

QString KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    if (S_ISLNK(mode))
        return QStringLiteral("a symbolic link");
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    return QStringLiteral("not a regular file");
}

QString Refusal(mode_t mode)
{
    return QStringLiteral("%1, not a regular file: skipped, not opened").arg(KindOf(mode));
}

} // namespace

qint64 ChangeTime(const struct stat &info)
{
    return qint64{info.st_ctim.tv_sec} * 1000000000 + info.st_ctim.tv_nsec;
}

namespace {

bool IsDayName(const QByteArray &name)
{
    return name.size() == 10 && QDate::fromString(QString::fromLatin1(name), Qt::ISODate).isValid();
}

// The names in a folder, sorted; the entries' kinds are looked at without
// following links.
std::vector<QByteArray> Names(const QString &folder, int &error)
{
    std::vector<QByteArray> names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    error = dir ? 0 : errno;
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Adds folder's journals to files; days says whether its day folders are
// looked into (the journal folder's are; theirs are not).
void AddFolder(const QString &folder, bool days, const std::function<void(const QString &)> &visit,
               const std::function<void(const ReadProblem &)> &problem)
{
    int error = 0;
    const std::vector<QByteArray> names = Names(folder, error);
    if (error != 0) {
        problem({folder, 0, QStringLiteral("cannot read the folder: %1").arg(qt_error_string(error))});
        return;
    }
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QByteArray &name : names) {
        // The writer's temporary files are hidden until renamed whole.
        if (name.startsWith('.'))
            continue;
        const bool journal = name.endsWith(".jsonl");
        if (!journal && !(days && IsDayName(name)))
            continue;
        const QString path = prefix + QFile::decodeName(name);
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue; // gone since the listing
        if (journal && S_ISREG(info.st_mode))
            visit(path);
        else if (!journal && S_ISDIR(info.st_mode))
            AddFolder(path, false, visit, problem);
        else
            problem({path, 0, Refusal(info.st_mode), true});
    }
}

} // namespace

void ForEachJournalFile(const QStringList &paths, const std::function<void(const QString &)> &visit,
                        const std::function<void(const ReadProblem &)> &problem)
{
    for (const QString &path : paths) {
        // A folder named on the command line may be a link (a mounted
        // share's usual place); what is inside it may not.
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            problem({path, 0, QStringLiteral("no such file or folder")});
        else if (S_ISDIR(info.st_mode))
            AddFolder(path, true, visit, problem);
        else
            visit(path); // ReadFile refuses it when it is not a regular file
    }
}

QStringList JournalFiles(const QStringList &paths, std::vector<ReadProblem> &problems)
{
    QStringList files;
    ForEachJournalFile(
        paths, [&files](const QString &file) { files << file; },
        [&problems](const ReadProblem &problem) { problems.push_back(problem); });
    return files;
}

JournalReader::JournalReader(RecordSink records, ProblemSink problems)
    : m_records(std::move(records)), m_problems(std::move(problems))
{
}

void JournalReader::ReadFiles(const QStringList &files)
{
    for (const QString &file : files)
        ReadFile(file);
}

bool JournalReader::ReadFile(const QString &path)
{
    return Read(path, nullptr);
}

bool JournalReader::ReadFrom(const QString &path, FilePosition &position)
{
    return Read(path, &position);
}

bool JournalReader::Read(const QString &path, FilePosition *position)
{
    // Never blocking: a FIFO opened without O_NONBLOCK waits for a writer
    // that may never come. The kind is looked at before opening (a device
    // is not opened at all) and again on what was opened, in case the name
    // was swapped in between.
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::lstat(name.constData(), &before) == 0 && !S_ISREG(before.st_mode)) {
        ++m_refused;
        m_problems({path, 0, Refusal(before.st_mode), true});
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP) {
            ++m_refused;
            m_problems({path, 0, Refusal(S_IFLNK), true});
        } else {
            m_problems({path, 0, QStringLiteral("cannot read: %1").arg(qt_error_string(error))});
        }
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        ++m_refused;
        m_problems({path, 0, Refusal(info.st_mode), true});
        return false;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0    ? QStringLiteral(".")
                           : slash == 0 ? QStringLiteral("/")
                                        : path.left(slash);
    if (folder != m_folder) {
        m_folder = folder;
        struct stat folderInfo {};
        m_folderClosed = ::stat(QFile::encodeName(folder).constData(), &folderInfo) == 0 &&
                         (folderInfo.st_mode & S_IRWXO) == 0;
    }
    m_current = {path, static_cast<qint64>(info.st_uid), m_folderClosed};
    qint64 from = 0;
    qint64 number = 0;
    if (position) {
        const auto device = static_cast<quint64>(info.st_dev);
        const auto inode = static_cast<quint64>(info.st_ino);
        // Another file under the name, or this one cut shorter: whatever
        // was read of it before says nothing of what it holds now.
        if (device != position->device || inode != position->inode || info.st_size < position->offset)
            *position = {0, 0, device, inode};
        from = position->offset;
        number = position->line;
        position->size = static_cast<qint64>(info.st_size);
        position->changed = ChangeTime(info);
        if (from > 0 && ::lseek(fd, static_cast<off_t>(from), SEEK_SET) != static_cast<off_t>(from)) {
            ::close(fd);
            m_problems({path, number + 1, QStringLiteral("cannot read on: %1").arg(qt_error_string(errno))});
            return false;
        }
    }
    // Read straight from the descriptor: a journal of a file per attempt is
    // a hundred thousand small files, each opened once.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    QByteArray carry;
    // A line is parsed where it lies, and the parser reads past its end:
    // the chunk has room for that past its last byte read, so a line at
    // its very end is safe too.
    if (m_chunk.size() != kChunk + kLinePadding)
        m_chunk = QByteArray(kChunk + kLinePadding, '\0');
    QByteArray &chunk = m_chunk;
    bool skippingLong = false;
    // Where the chunk read last starts in the file.
    qint64 chunkStart = from;
    qint64 readEnd = from;
    // Where the last whole line taken ends.
    qint64 taken = from;
    const auto keep = [&] {
        if (position) {
            position->offset = taken;
            position->line = number;
        }
    };
    while (true) {
        if (m_stop && m_stop->load(std::memory_order_relaxed)) {
            keep();
            return true;
        }
        chunkStart = readEnd;
        const qint64 size = ::read(fd, chunk.data(), kChunk);
        if (size < 0 && errno == EINTR)
            continue;
        if (size < 0) {
            m_problems({path, number + 1, QStringLiteral("cannot read on: %1").arg(qt_error_string(errno))});
            keep();
            return false;
        }
        if (size == 0)
            break;
        readEnd += size;
        const QByteArrayView data(chunk.constData(), size);
        qsizetype start = 0;
        while (true) {
            const qsizetype end = data.indexOf('\n', start);
            if (end < 0) {
                if (!skippingLong)
                    carry.append(data.sliced(start));
                if (carry.size() > kLongestLine) {
                    carry.clear();
                    skippingLong = true;
                }
                break;
            }
            ++number;
            if (skippingLong) {
                skippingLong = false;
                ++m_damaged;
                m_problems({path, number, QStringLiteral("a line longer than any record")});
            } else if (carry.isEmpty()) {
                TakeLine(path, number, data.sliced(start, end - start));
            } else {
                carry.append(data.sliced(start, end - start));
                const qsizetype length = carry.size();
                carry.append(kLinePadding, '\0');
                TakeLine(path, number, QByteArrayView(carry.constData(), length));
                carry.clear();
            }
            start = end + 1;
            taken = chunkStart + start;
        }
    }
    keep();
    // A growing file's last line is still being written.
    if (!position && (skippingLong || !carry.isEmpty())) {
        ++number;
        ++m_damaged;
        m_problems({path, number, QStringLiteral("the last line is cut short (no end of line)")});
    }
    return true;
}

void JournalReader::TakeLine(const QString &path, qint64 number, QByteArrayView line)
{
    ++m_lines;
    if (line.trimmed().isEmpty())
        return;
    QString why;
    std::optional<Record> record = m_lineReader.ReadPadded(line, &why);
    if (!record) {
        ++m_damaged;
        m_problems({path, number, why});
        return;
    }
    m_records(std::move(*record));
}

} // namespace results
