// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "attemptsmodel.h"
#include "reader.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class QSemaphore;
class QThread;

// A journal folder kept read while the window is open. Every file system
// call runs on a thread of its own: the folder is often a share, and a
// share that hangs must not freeze the window. The records reach the model
// in batches, so that a million of them fill the table as they are read
// and the window answers meanwhile. After the first reading the folder is
// polled, not watched: inotify does not see what another machine writes to
// a share. A poll stats the files and folders it knows and reads only what
// was appended to a file, or a new file whole.
namespace teacher {

class JournalFolderWorker;

class JournalFolder final : public QObject {
    Q_OBJECT

public:
    // The model takes the records; it must outlive the folder.
    explicit JournalFolder(AttemptsModel *model, QObject *parent = nullptr);
    // Stops the reading; a thread held up by a hung share is left to end
    // on its own, never waited for.
    ~JournalFolder() override;

    // Empties the model and reads folder anew.
    void Open(const QString &folder);
    void Close();
    const QString &Folder() const { return m_folder; }
    bool Loaded() const { return m_loaded; }

    // Between polls; 2 s unless set (tests make it short).
    void SetPollInterval(int milliseconds);
    int PollInterval() const { return m_pollInterval; }

signals:
    // Bytes read of the first reading, out of the bytes the files held when
    // listed.
    void progress(qint64 done, qint64 total);
    // The first reading is over; polling goes on.
    void loaded();
    // A damaged line (file and line set), an unreadable file or folder, a
    // file refused for not being a regular file. Each problem is told once.
    void problem(const results::ReadProblem &problem);
    // A poll found something new and added it.
    void updated();

private:
    void Stop();

    AttemptsModel *const m_model;
    QString m_folder;
    bool m_loaded = false;
    int m_pollInterval = 2000;
    QThread *m_thread = nullptr;
    JournalFolderWorker *m_worker = nullptr;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::shared_ptr<QSemaphore> m_room;
    // Told to what a reading hands over, so that nothing queued by an
    // earlier one reaches the model.
    quint64 m_generation = 0;
};

} // namespace teacher
