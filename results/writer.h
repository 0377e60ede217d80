// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// Hands each record to the journal's helper (schooltests-journal), which
// stamps it, keeps it on the seat's own disk and delivers it to the journal
// folder on its own. A press only queues the record: the helper is started,
// fed and heard from on a thread of this class's own, so no file system call
// of the journal ever runs on the window's thread and a share that hangs
// holds up nobody. Records are handed over one at a time, in order; the
// queue is handed over whole before the program ends.
namespace results {

struct Handover {
    // The helper to run: the first of these that exists.
    QStringList helpers;
    // The journal folder; with the machine's settings file and the helper
    // installed set-group-ID, the helper takes it from the settings itself.
    QString journal;
    bool fromSystemSettings = false;
    // Where the account's own spool is, for a helper without its group.
    QString spool;
    // Tests: the helper delivers before it answers, so that a record handed
    // over is in the folder.
    bool waitForDelivery = false;
};

class JournalWriter final {
public:
    explicit JournalWriter(Handover handover);
    // Hands over whatever is still queued, then returns.
    ~JournalWriter();
    JournalWriter(const JournalWriter &) = delete;
    JournalWriter &operator=(const JournalWriter &) = delete;

    // Queues one record (one JSON line) and returns at once.
    void Hand(QByteArray line);
    // Waits until every record queued so far was handed over; not for the
    // window's thread.
    void WaitHandedOver();

    // Records handed over ("spooled") and refused, so far.
    int Spooled() const;
    int Refused() const;
    QString LastFailure() const;

    // The helper and its arguments for a handover, as the worker runs it.
    static QStringList Command(const Handover &handover);

private:
    void Work();

    const Handover m_handover;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<QByteArray> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    int m_spooled = 0;
    int m_refused = 0;
    QString m_lastFailure;
    std::thread m_worker;
};

} // namespace results
