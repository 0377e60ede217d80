// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "reader.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStringList>

// Runs of tests/results/journal_seat, each a program's run reduced to its
// journal, and what they left in a journal folder.

// A seat's run, in a UTS namespace of its own under the given host name
// when one is given.
class SeatRun final {
public:
    SeatRun(const QString &hostName, const QStringList &arguments)
    {
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] { Read(); });
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (hostName.isEmpty()) {
            m_process.start(QStringLiteral(JOURNAL_SEAT), arguments);
        } else {
            m_process.start(QStringLiteral("unshare"),
                            QStringList{QStringLiteral("--uts"), QStringLiteral("--"), QStringLiteral("sh"),
                                        QStringLiteral("-c"),
                                        QStringLiteral("hostname \"$0\" && exec \"$@\""), hostName,
                                        QStringLiteral(JOURNAL_SEAT)} +
                                arguments);
        }
    }
    ~SeatRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    SeatRun(const SeatRun &) = delete;
    SeatRun &operator=(const SeatRun &) = delete;

    void Press(int presses) { m_process.write("press " + QByteArray::number(presses) + '\n'); }
    // Ends the run as the pupil closes the program.
    void Close() { m_process.closeWriteChannel(); }
    QProcess &Process() { return m_process; }
    // Waits for the run to end, however it ends, and takes all it said.
    bool Finish()
    {
        const bool finished = m_process.waitForFinished(60000);
        Read();
        return finished;
    }

    const QStringList &Lines() const { return m_lines; }
    QString Attempt() const
    {
        const QStringList attempt = m_lines.filter(QStringLiteral("attempt "));
        return attempt.isEmpty() ? QString() : attempt.front().mid(8);
    }
    // The presses the helper took, as the run was told.
    int Spooled() const
    {
        int spooled = 0;
        for (const QString &line : m_lines)
            if (line.startsWith(QLatin1String("spooled ")))
                spooled = line.mid(8).toInt();
        return spooled;
    }
    bool Refused() const { return !m_lines.filter(QStringLiteral("refused ")).isEmpty(); }
    // Batches of presses that were all handed over, and the longest time the
    // run's loop went without an event during any of them.
    int Batches() const { return int(m_lines.filter(QStringLiteral("pressed ")).size()); }
    qint64 Longest() const
    {
        qint64 longest = 0;
        for (const QString &line : m_lines.filter(QStringLiteral("pressed ")))
            longest = std::max(longest, line.section(QLatin1Char(' '), 3, 3).toLongLong());
        return longest;
    }

private:
    void Read()
    {
        m_output += m_process.readAllStandardOutput();
        for (qsizetype end = m_output.indexOf('\n'); end >= 0; end = m_output.indexOf('\n')) {
            m_lines << QString::fromUtf8(m_output.left(end));
            m_output.remove(0, end + 1);
        }
    }

    QProcess m_process;
    QByteArray m_output;
    QStringList m_lines;
};

// What a journal folder holds: each attempt's presses by file, in order.
struct Delivered {
    // "<day>/<seat>_<attempt>.jsonl" -> presses as read.
    QMap<QString, QList<int>> presses;
    // attempt -> the seats its records name.
    QMap<QString, QStringList> seats;
    // Lines that were not whole records.
    qsizetype damaged = 0;
    int records = 0;
};

inline Delivered ReadDelivered(const QString &folder)
{
    Delivered delivered;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // Temporary names start with a dot; no reader looks at them.
        if (QFileInfo(path).fileName().startsWith(QLatin1Char('.')))
            continue;
        const QString name = QDir(folder).relativeFilePath(path);
        QList<int> &presses = delivered.presses[name];
        results::JournalReader reader(
            [&](results::Record &&record) {
                presses << record.press;
                delivered.seats[record.attempt] << record.seat.value_or(QString());
                ++delivered.records;
            },
            [](const results::ReadProblem &) {});
        reader.ReadFile(path);
        delivered.damaged += qsizetype(reader.Damaged());
    }
    return delivered;
}

// The presses delivered for an attempt (from any file named for it).
inline QList<int> PressesOf(const Delivered &delivered, const QString &attempt)
{
    for (auto file = delivered.presses.cbegin(); file != delivered.presses.cend(); ++file)
        if (file.key().endsWith(QLatin1Char('_') + attempt + QStringLiteral(".jsonl")))
            return file.value();
    return {};
}

// 1, 2, ..., count.
inline QList<int> OneTo(int count)
{
    QList<int> presses;
    for (int press = 1; press <= count; ++press)
        presses << press;
    return presses;
}
