// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "record.h"

#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <vector>

// Reads journals line by line, holding one chunk of a file at a time. A
// journal lives through power cuts, full disks and copies between folders,
// so a damaged line is reported (file, line, why) and skipped, never the end
// of the reading. Every good record is passed on, one met twice (a journal
// copied into two folders) twice: the caller decides what a copy counts.
namespace results {

struct ReadProblem {
    QString file;
    // 1-based; 0 when the problem is with the file as a whole.
    qint64 line = 0;
    QString why;
    // Not a regular file: named and skipped without being read.
    bool refused = false;
};

// The journal files named by paths: a file as it is; a folder by every
// *.jsonl in it and in its sub-folders named by a day (2026-09-01/, where the
// journal's writer keeps each attempt in a file of its own), sorted by name.
// Anything else named *.jsonl there (a FIFO, a socket, a device, a symbolic
// link, a folder) is a problem, named and never opened: a pupil who could
// put one there must not stall or steer the report. A path that is neither
// file nor folder is a problem too.
QStringList JournalFiles(const QStringList &paths, std::vector<ReadProblem> &problems);
// The same, each file handed to visit as it is found, so that a journal of
// a file per attempt is never held as a list of a hundred thousand names.
void ForEachJournalFile(const QStringList &paths, const std::function<void(const QString &)> &visit,
                        const std::function<void(const ReadProblem &)> &problem);

// The file a record was read from, for checking the record against it.
struct SourceFile {
    QString path;
    // Its owner's account number; -1 before the first file.
    qint64 owner = -1;
    // Whether its folder is closed to everyone outside its owner and group,
    // as the journal's helper keeps it: only there can a record's claim to
    // have been written by the helper be believed.
    bool closedFolder = false;
};

// How far a growing file has been read: up to the end of its last whole
// line. The file is known by its device and inode, so that one replaced
// under the same name (or cut shorter) is read again from its start.
struct FilePosition {
    qint64 offset = 0;
    // Lines before offset, so that a damaged line is named by its number.
    qint64 line = 0;
    quint64 device = 0;
    quint64 inode = 0;
    // The size and change time stat gave at the last reading: unchanged,
    // the file need not be opened again.
    qint64 size = -1;
    qint64 changed = 0;
};

// A file's last change (stat's st_ctime) in nanoseconds.
qint64 ChangeTime(const struct stat &info);

class JournalReader final {
public:
    using RecordSink = std::function<void(Record &&record)>;
    using ProblemSink = std::function<void(const ReadProblem &problem)>;

    JournalReader(RecordSink records, ProblemSink problems);

    void ReadFiles(const QStringList &files);
    // Returns false when the file cannot be opened or read to the end, or
    // is not a regular file (then it is not even opened for reading).
    bool ReadFile(const QString &path);
    // Reads on from where position says, to the end of the file's last
    // whole line, and moves position there. A line still being written is
    // left for a later call, which reads it whole; it is not damaged. A
    // file that is shorter than position or another file (another inode) is
    // read from its start. Returns as ReadFile does.
    bool ReadFrom(const QString &path, FilePosition &position);
    // Set from another thread, it ends a reading at the next chunk, the file
    // then counting as read up to the last whole line passed on.
    void SetStop(const std::atomic<bool> *stop) { m_stop = stop; }
    // The file being read, while a record of it is passed on.
    const SourceFile &CurrentFile() const { return m_current; }

    qint64 LinesRead() const { return m_lines; }
    qint64 Damaged() const { return m_damaged; }
    // Files refused for not being regular files.
    qint64 Refused() const { return m_refused; }

private:
    // kLinePadding readable bytes follow line.
    void TakeLine(const QString &path, qint64 number, QByteArrayView line);
    // position null: the whole file, a cut last line being damaged.
    bool Read(const QString &path, FilePosition *position);

    RecordSink m_records;
    ProblemSink m_problems;
    SourceFile m_current;
    // The last folder looked at, and whether it was closed: a day's folder
    // holds a class's files.
    QString m_folder;
    bool m_folderClosed = false;
    // The reading buffer, kept from file to file: a journal of a file per
    // attempt is a hundred thousand small files.
    QByteArray m_chunk;
    RecordReader m_lineReader;
    qint64 m_lines = 0;
    qint64 m_damaged = 0;
    qint64 m_refused = 0;
    const std::atomic<bool> *m_stop = nullptr;
};

} // namespace results
