// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journalfolder.h"

#include "rescore.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

#include <map>

namespace teacher {

// Handed from thread to thread without copying the records.
using Batch = std::shared_ptr<std::vector<CheckedRecord>>;

namespace {

// A batch goes to the window after this many records or this long,
// whichever comes first: often enough for the table to fill as it reads,
// seldom enough that adding them costs the window little.
constexpr std::size_t kBatchRecords = 2000;
constexpr qint64 kBatchMilliseconds = 20;
// Batches read but not yet taken by the window: one, read while the window
// takes the one before. Queued events are all handled before the next
// timer or paint, so that two or more queued batches would keep the window
// from its events for as long as they take together.
constexpr int kBatchesAhead = 1;
// A folder or file changed this recently may change again within the
// same tick of a coarse clock (a share's times are often to the second,
// or two): it is looked at again at the next poll whatever its time says.
constexpr qint64 kCoarseClockNs = qint64{3} * 1000 * 1000 * 1000;

// Closing waits this long for the reading to stop.
constexpr int kStopWaitMilliseconds = 1000;

qint64 NowNs()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000 * 1000;
}

qint64 ModifiedNs(const struct stat &info)
{
    return qint64{info.st_mtim.tv_sec} * 1000000000 + info.st_mtim.tv_nsec;
}

} // namespace

// Runs on the folder's own thread: every file system call of the window's
// journal is made here.
class JournalFolderWorker final : public QObject {
    Q_OBJECT

public:
    JournalFolderWorker(const QString &folder, int interval, std::shared_ptr<std::atomic<bool>> stop,
                        std::shared_ptr<QSemaphore> room)
        : m_folder(QDir::cleanPath(folder)), m_interval(interval), m_stop(std::move(stop)),
          m_room(std::move(room)), m_reader([this](results::Record &&record) { Take(std::move(record)); },
                                            [this](const results::ReadProblem &problem) { Tell(problem); })
    {
        m_reader.SetStop(m_stop.get());
    }

    void Start()
    {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &JournalFolderWorker::Poll);
        FirstReading();
        if (Stopped())
            return;
        emit loaded();
        m_timer->start(m_interval);
    }

    void SetInterval(int interval)
    {
        m_interval = interval;
        if (m_timer && m_timer->isActive())
            m_timer->start(m_interval);
    }

signals:
    void batch(teacher::Batch records, teacher::ReadCounts counts);
    void progress(qint64 done, qint64 total);
    void loaded();
    void problem(const results::ReadProblem &problem);
    void updated();

private:
    bool Stopped() const { return m_stop->load(std::memory_order_relaxed); }

    void FirstReading()
    {
        QStringList files;
        List(m_folder, [&files](const QString &file) { files << file; });
        qint64 total = 0;
        for (const QString &file : std::as_const(files)) {
            struct stat info {};
            if (::stat(QFile::encodeName(file).constData(), &info) == 0)
                total += static_cast<qint64>(info.st_size);
        }
        m_total = total;
        emit progress(0, m_total);
        m_timeSinceFlush.start();
        if (!ReadNew(files))
            return;
        Flush();
        m_first = false;
        emit progress(m_total, m_total);
    }

    // Lists the journals under folder and remembers its day folders.
    void List(const QString &folder, const std::function<void(const QString &)> &visit)
    {
        // A folder not there yet is looked for at every poll.
        struct stat info {};
        m_folders[folder] = ::stat(QFile::encodeName(folder).constData(), &info) == 0 ? ModifiedNs(info) : 0;
        if (folder == m_folder) {
            const QStringList days =
                QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
            for (const QString &day : days) {
                if (day.size() != 10 || !QDate::fromString(day, Qt::ISODate).isValid())
                    continue;
                const QString path = folder + QLatin1Char('/') + day;
                if (!m_folders.contains(path)) {
                    struct stat dayInfo {};
                    m_folders[path] =
                        ::stat(QFile::encodeName(path).constData(), &dayInfo) == 0 ? ModifiedNs(dayInfo) : 0;
                }
            }
        }
        results::ForEachJournalFile({folder}, visit, [this](const results::ReadProblem &found) {
            if (Tell(found) && found.refused)
                ++m_refusedInFolders;
        });
    }

    // False when told to stop on the way.
    bool ReadNew(const QStringList &files)
    {
        for (const QString &file : files) {
            if (Stopped())
                return false;
            Read(file, m_files[file]);
        }
        return true;
    }

    void Read(const QString &file, results::FilePosition &position)
    {
        const qint64 before = position.offset;
        m_reader.ReadFrom(file, position);
        if (position.offset > before)
            m_done += position.offset - before;
    }

    void Poll()
    {
        const qint64 now = NowNs();
        // A folder's time changes when a file or a day folder is added to it.
        std::vector<QString> changed;
        for (auto &[folder, modified] : m_folders) {
            struct stat info {};
            if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
                continue;
            const qint64 time = ModifiedNs(info);
            if (time != modified || now - time < kCoarseClockNs)
                changed.push_back(folder);
        }
        if (Stopped())
            return;
        const bool top = std::find(changed.begin(), changed.end(), m_folder) != changed.end();
        QStringList added;
        const auto collect = [this, &added](const QString &file) {
            if (!m_files.contains(file))
                added << file;
        };
        if (top)
            List(m_folder, collect);
        else
            for (const QString &folder : changed)
                List(folder, collect);
        const qint64 records = m_records;
        for (auto found = m_files.begin(); found != m_files.end() && !Stopped();) {
            // A day folder's files are put there whole by renaming, which
            // changes the folder: one unchanged has no file to look at.
            // A seat's file in the journal folder itself grows in place.
            const QString &path = found->first;
            const QStringView parent =
                QStringView(path).first(std::max<qsizetype>(path.lastIndexOf(u'/'), 0));
            if (parent != m_folder && std::find(changed.begin(), changed.end(), parent) == changed.end()) {
                ++found;
                continue;
            }
            struct stat info {};
            if (::stat(QFile::encodeName(found->first).constData(), &info) != 0) {
                found = m_files.erase(found); // gone: what it held stays shown
                continue;
            }
            const results::FilePosition &position = found->second;
            const qint64 changedAt = results::ChangeTime(info);
            if (static_cast<qint64>(info.st_size) != position.size || changedAt != position.changed ||
                static_cast<quint64>(info.st_ino) != position.inode || now - changedAt < kCoarseClockNs)
                Read(found->first, found->second);
            ++found;
        }
        added.removeDuplicates();
        if (!ReadNew(added))
            return;
        Flush();
        if (m_records != records)
            emit updated();
        if (!Stopped())
            m_timer->start(m_interval);
    }

    void Take(results::Record &&record)
    {
        const report::RecordChecks::Result checks = m_checks.Check(record, m_reader.CurrentFile());
        m_batch.push_back({std::move(record), checks.marks, checks.rescored});
        ++m_records;
        if (m_batch.size() >= kBatchRecords || m_timeSinceFlush.elapsed() >= kBatchMilliseconds)
            Flush();
    }

    // Told once: a poll lists the folders again and a file read anew
    // tells its damaged lines again.
    bool Tell(const results::ReadProblem &found)
    {
        const QString key = QStringLiteral("%1\n%2\n%3").arg(found.file).arg(found.line).arg(found.why);
        if (m_told.contains(key))
            return false;
        m_told.insert(key);
        emit problem(found);
        return true;
    }

    void Flush()
    {
        m_timeSinceFlush.restart();
        const ReadCounts counts{static_cast<qint64>(m_files.size()), m_reader.LinesRead(), m_reader.Damaged(),
                                m_reader.Refused() + m_refusedInFolders};
        if (m_batch.empty() && counts == m_sent)
            return;
        // The window takes a batch at a time; the reading waits for room,
        // and gives up waiting when told to stop.
        while (!m_room->tryAcquire(1, 50))
            if (Stopped())
                return;
        m_sent = counts;
        emit batch(std::make_shared<std::vector<CheckedRecord>>(std::move(m_batch)), counts);
        m_batch.clear();
        if (m_first)
            emit progress(std::min(m_done, m_total), m_total);
    }

    const QString m_folder;
    int m_interval;
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::shared_ptr<QSemaphore> m_room;
    results::JournalReader m_reader;
    report::RecordChecks m_checks;
    // Sorted by name: a file per attempt is read in the order written.
    std::map<QString, results::FilePosition> m_files;
    std::map<QString, qint64> m_folders;
    std::vector<CheckedRecord> m_batch;
    QElapsedTimer m_timeSinceFlush;
    QSet<QString> m_told;
    ReadCounts m_sent;
    QTimer *m_timer = nullptr;
    qint64 m_refusedInFolders = 0;
    qint64 m_records = 0;
    qint64 m_done = 0;
    qint64 m_total = 0;
    bool m_first = true;
};

JournalFolder::JournalFolder(AttemptsModel *model, QObject *parent) : QObject(parent), m_model(model)
{
    qRegisterMetaType<teacher::Batch>();
    qRegisterMetaType<teacher::ReadCounts>();
    qRegisterMetaType<results::ReadProblem>();
}

JournalFolder::~JournalFolder()
{
    Stop();
}

void JournalFolder::Open(const QString &folder)
{
    Stop();
    m_model->Clear();
    m_folder = folder;
    m_loaded = false;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    m_room = std::make_shared<QSemaphore>(kBatchesAhead);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("journal folder"));
    m_worker = new JournalFolderWorker(folder, m_pollInterval, m_stop, m_room);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::started, m_worker, &JournalFolderWorker::Start);
    // The worker goes with its thread's end, whenever that comes.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &JournalFolderWorker::batch, this,
            [this, room = m_room, generation = m_generation](const Batch &records, const ReadCounts &counts) {
                room->release();
                // A batch queued before the folder was closed or another opened.
                if (generation != m_generation)
                    return;
                m_model->Add(std::move(*records));
                m_model->SetReadCounts(counts);
            });
    connect(m_worker, &JournalFolderWorker::progress, this, &JournalFolder::progress);
    connect(m_worker, &JournalFolderWorker::problem, this, &JournalFolder::problem);
    connect(m_worker, &JournalFolderWorker::updated, this, &JournalFolder::updated);
    connect(m_worker, &JournalFolderWorker::loaded, this, [this, generation = m_generation] {
        if (generation != m_generation)
            return;
        m_loaded = true;
        emit loaded();
    });
    m_thread->start();
}

void JournalFolder::Close()
{
    Stop();
    m_folder.clear();
    m_loaded = false;
}

void JournalFolder::SetPollInterval(int milliseconds)
{
    m_pollInterval = milliseconds;
    if (m_worker)
        QMetaObject::invokeMethod(m_worker,
                                  [worker = m_worker, milliseconds] { worker->SetInterval(milliseconds); });
}

void JournalFolder::Stop()
{
    if (!m_thread)
        return;
    m_stop->store(true);
    ++m_generation;
    // Nothing more of this reading reaches the model, even what was queued.
    disconnect(m_worker, nullptr, this, nullptr);
    m_thread->quit();
    // A reading stops at its next chunk; a thread held in a call to a hung
    // share ends whenever the call returns, and then deletes itself.
    QThread *thread = m_thread;
    if (!thread->wait(QDeadlineTimer(kStopWaitMilliseconds))) {
        // Connected first: if it ended meanwhile, deleting it here drops the
        // deletion it queued.
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        if (!thread->isFinished())
            thread = nullptr;
    }
    delete thread;
    m_thread = nullptr;
    m_worker = nullptr;
}

} // namespace teacher

#include "journalfolder.moc"
