// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "record.h"
#include "textpool.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Reads journals line by line, holding one chunk of a file at a time. A
// journal lives through power cuts, full disks and copies between folders,
// so a damaged line is reported (file, line, why) and skipped, never the end
// of the reading; a record met a second time is passed on only once.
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

// Remembers which records (attempt and press) have been met, by their keys
// (textpool.h): a record is taken for one met before only when it is the
// same attempt and press, never for a hash that happens to match. 24 bytes a
// slot, so a million records take 32 to 64 MB.
class SeenRecords final {
public:
    // True the first time attempt/press is met.
    bool Insert(QStringView attempt, int press);
    qint64 Size() const { return m_size; }

private:
    struct Slot {
        std::uint64_t high = 0;
        std::uint64_t low = 0;
        std::int32_t press = 0;
        // 0 for a free slot, else 1 + the key's pooled flag.
        std::uint32_t state = 0;
    };
    void Grow();
    AttemptKeys m_keys;
    std::vector<Slot> m_slots;
    qint64 m_size = 0;
};

class JournalReader final {
public:
    using RecordSink = std::function<void(Record &&record)>;
    using ProblemSink = std::function<void(const ReadProblem &problem)>;

    JournalReader(RecordSink records, ProblemSink problems);

    // Off, every good record is passed on and the caller counts twice-met
    // ones itself (the report does, keeping the last press of each attempt
    // anyway), saving the set of records met.
    void SetDeduplicate(bool deduplicate) { m_deduplicate = deduplicate; }

    void ReadFiles(const QStringList &files);
    // Returns false when the file cannot be opened or read to the end, or
    // is not a regular file (then it is not even opened for reading).
    bool ReadFile(const QString &path);
    // The file being read, while a record of it is passed on.
    const SourceFile &CurrentFile() const { return m_current; }

    qint64 LinesRead() const { return m_lines; }
    qint64 BytesRead() const { return m_bytes; }
    qint64 Duplicates() const { return m_duplicates; }
    qint64 Damaged() const { return m_damaged; }
    // Files refused for not being regular files.
    qint64 Refused() const { return m_refused; }

private:
    void TakeLine(const QString &path, qint64 number, QByteArrayView line);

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
    SeenRecords m_seen;
    bool m_deduplicate = true;
    qint64 m_lines = 0;
    qint64 m_bytes = 0;
    qint64 m_duplicates = 0;
    qint64 m_damaged = 0;
    qint64 m_refused = 0;
};

} // namespace results
