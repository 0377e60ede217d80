// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>
#include <QString>

// Appends records to this seat's own file in the journal folder,
// <folder>/<seat>.jsonl. Only one machine ever appends to a file, because
// appends from several hosts to one file on a network share interleave;
// copies of a program on the same machine may share it, since each append is
// a single write() on a descriptor opened with O_APPEND, which the kernel
// does not interleave with another.
//
// The file is opened for each append and closed after fsync(), so a share
// that dropped and came back is found again. Whatever could not be written
// stays queued and goes out, in order, with the next append that succeeds:
// a pupil's result is never dropped because the folder was away for a while.
namespace results {

class JournalWriter final {
public:
    JournalWriter(QString folder, QString seat);

    // Queues line (one JSON record ending in a newline) and writes out the
    // queue. Returns false with *why set when nothing could be written; the
    // lines stay queued for the next call.
    bool Append(const QByteArray &line, QString *why);

    QString FilePath() const;
    // Lines still waiting to be written.
    int Pending() const { return m_pendingLines; }

    // Seat names become file names: anything but letters, digits, '.', '-'
    // and '_' is replaced, and an empty name becomes "unknown".
    static QString FileNameFor(const QString &seat);

private:
    QString m_folder;
    QString m_seat;
    QByteArray m_pending;
    int m_pendingLines = 0;
    // A write cut short (a full disk) can leave part of a line in the file;
    // the next write starts on a new line, so the fragment stays a damaged
    // line of its own and the record is written again whole.
    bool m_lastWriteCut = false;
};

} // namespace results
