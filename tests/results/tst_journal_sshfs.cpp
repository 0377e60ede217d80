// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The journal folder on a real network file system: sshfs to an OpenSSH
// server on 127.0.0.1 (a server of the test's own, with its own host key
// and one authorised key). Several seats press at once, each in a UTS
// namespace of its own, two of them under one host name as machines cloned
// from one image are; the server is stopped and resumed, and the mount
// dropped and made again. Every press arrives, whole, in a file of its own
// attempt, and no press ever holds up the loop that made it.

#include "outside.h"
#include "seats.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every process under pid, pid included, parents first.
QList<pid_t> Family(pid_t pid)
{
    QMap<pid_t, QList<pid_t>> children;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t child = entry.toInt(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // "pid (name) state ppid ...": the name may hold anything.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            children[pid_t(fields[1].toInt())] << child;
    }
    QList<pid_t> family{pid};
    for (qsizetype at = 0; at < family.size(); ++at)
        family += children.value(family[at]);
    return family;
}

// A port of 127.0.0.1 that no one listened on a moment ago.
quint16 FreePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    quint16 port = 0;
    if (::bind(probe, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(probe);
    return port;
}

bool Mounted(const QString &path)
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : mounts.readAll().split('\n'))
        if (line.split(' ').value(4) == QFile::encodeName(path))
            return true;
    return false;
}

} // namespace

class TstJournalSshfs final : public QObject {
    Q_OBJECT

private slots:
    void seatsOverSshfs();

private:
    void Mount();
    void WriteFile(const QString &name, const QByteArray &text, QFile::Permissions permissions);

    QTemporaryDir m_root;
    QString m_share;
    QString m_backing;
    quint16 m_port = 0;
    QProcess m_sshd;
    QByteArray m_sshdSaid;
    std::unique_ptr<QProcess> m_sshfs;
};

void TstJournalSshfs::WriteFile(const QString &name, const QByteArray &text, QFile::Permissions permissions)
{
    QFile file(m_root.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QVERIFY(file.setPermissions(permissions));
}

void TstJournalSshfs::Mount()
{
    m_sshfs = std::make_unique<QProcess>();
    m_sshfs->setProcessChannelMode(QProcess::ForwardedChannels);
    m_sshfs->start(QStringLiteral("sshfs"),
                   {QStringLiteral("-f"), QStringLiteral("-F"), m_root.filePath(QStringLiteral("ssh_config")),
                    QStringLiteral("-p"), QString::number(m_port), QStringLiteral("-o"),
                    QStringLiteral("IdentityFile=%1,UserKnownHostsFile=%2,StrictHostKeyChecking=yes,"
                                   "BatchMode=yes")
                        .arg(m_root.filePath(QStringLiteral("client_key")),
                             m_root.filePath(QStringLiteral("known_hosts"))),
                    QStringLiteral("root@127.0.0.1:") + m_backing, m_share});
    QTRY_VERIFY_WITH_TIMEOUT(Mounted(m_share) || m_sshfs->state() == QProcess::NotRunning, 20000);
}

void TstJournalSshfs::seatsOverSshfs()
{
    if (::geteuid() != 0)
        OUTSIDE_SKIP("a server of its own and mounts need root");
    for (const char *program : {"sshfs", "ssh-keygen", "unshare"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            OUTSIDE_SKIP(qPrintable(QStringLiteral("%1 is not installed").arg(QLatin1String(program))));
    if (!QFile::exists(QStringLiteral("/usr/sbin/sshd")))
        OUTSIDE_SKIP("openssh-server is not installed");
    if (!QFile::exists(QStringLiteral("/dev/fuse")))
        OUTSIDE_SKIP("no /dev/fuse: FUSE file systems cannot be mounted here");

    // The server: its own host key, the client's key authorised, on a port
    // that was free a moment ago, with the SFTP server built in.
    for (const char *key : {"host_key", "client_key"})
        QCOMPARE(QProcess::execute(QStringLiteral("ssh-keygen"),
                                   {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                    QStringLiteral("-N"), QString(), QStringLiteral("-f"),
                                    m_root.filePath(QString::fromLatin1(key))}),
                 0);
    m_port = FreePort();
    QVERIFY(m_port != 0);
    QFile clientKey(m_root.filePath(QStringLiteral("client_key.pub")));
    QFile hostKey(m_root.filePath(QStringLiteral("host_key.pub")));
    QVERIFY(clientKey.open(QIODevice::ReadOnly) && hostKey.open(QIODevice::ReadOnly));
    WriteFile(QStringLiteral("authorized_keys"), clientKey.readAll(), QFile::ReadOwner | QFile::WriteOwner);
    WriteFile(QStringLiteral("known_hosts"),
              "[127.0.0.1]:" + QByteArray::number(m_port) + ' ' +
                  hostKey.readAll().split(' ').mid(0, 2).join(' ') + '\n',
              QFile::ReadOwner | QFile::WriteOwner);
    WriteFile(QStringLiteral("ssh_config"), QByteArray(), QFile::ReadOwner | QFile::WriteOwner);
    WriteFile(QStringLiteral("sshd_config"),
              QStringLiteral("Port %1\nListenAddress 127.0.0.1\nHostKey %2\nAuthorizedKeysFile %3\n"
                             "PermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                             "KbdInteractiveAuthentication no\nUsePAM no\nStrictModes no\nPidFile none\n"
                             "Subsystem sftp internal-sftp\n")
                  .arg(m_port)
                  .arg(m_root.filePath(QStringLiteral("host_key")),
                       m_root.filePath(QStringLiteral("authorized_keys")))
                  .toUtf8(),
              QFile::ReadOwner | QFile::WriteOwner);
    // Where the server keeps its privilege-separated children, as its
    // service would have made it.
    QDir().mkpath(QStringLiteral("/run/sshd"));
    connect(&m_sshd, &QProcess::readyReadStandardError, this,
            [this] { m_sshdSaid += m_sshd.readAllStandardError(); });
    m_sshd.start(QStringLiteral("/usr/sbin/sshd"),
                 {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"),
                  m_root.filePath(QStringLiteral("sshd_config"))});
    const auto stopServer = qScopeGuard([this] {
        for (const pid_t pid : Family(pid_t(m_sshd.processId())))
            ::kill(pid, SIGCONT);
        if (m_sshfs && m_sshfs->state() != QProcess::NotRunning)
            m_sshfs->kill();
        if (m_sshfs)
            m_sshfs->waitForFinished();
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_share});
        m_sshd.terminate();
        m_sshd.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sshdSaid.contains("Server listening") || m_sshd.state() == QProcess::NotRunning, 20000);
    QVERIFY2(m_sshdSaid.contains("Server listening"), m_sshdSaid.constData());

    m_share = m_root.filePath(QStringLiteral("share"));
    m_backing = m_root.filePath(QStringLiteral("backing"));
    QVERIFY(QDir().mkpath(m_share) && QDir().mkpath(m_backing));
    QVERIFY(QFile::setPermissions(m_backing, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    Mount();
    if (!Mounted(m_share))
        OUTSIDE_SKIP("sshfs could not mount (no FUSE here?)");

    // Seats at once; pc07 twice, as machines cloned from one image. Each
    // seat has its spool on its own disk.
    const QStringList hosts{QStringLiteral("pc01"), QStringLiteral("pc02"), QStringLiteral("pc07"),
                            QStringLiteral("pc07")};
    std::vector<std::unique_ptr<SeatRun>> seats;
    for (int seat = 0; seat < hosts.size(); ++seat)
        seats.push_back(std::make_unique<SeatRun>(
            hosts[seat],
            QStringList{QStringLiteral("--helper=" JOURNAL_HELPER), QStringLiteral("--journal=") + m_share,
                        QStringLiteral("--spool=") + m_root.filePath(QStringLiteral("spool%1").arg(seat))}));
    for (const auto &seat : seats)
        QTRY_VERIFY(!seat->Attempt().isEmpty());

    constexpr int kPerBatch = 3;
    int batches = 0;
    const auto pressEverywhere = [&] {
        ++batches;
        for (const auto &seat : seats)
            seat->Press(kPerBatch);
        for (const auto &seat : seats)
            QTRY_VERIFY_WITH_TIMEOUT(seat->Batches() == batches, 20000);
    };
    // The most presses of any attempt in the server's folder.
    const auto mostDelivered = [&] {
        int most = 0;
        for (const QList<int> &presses : ReadDelivered(m_backing).presses)
            most = std::max(most, int(presses.size()));
        return most;
    };
    const auto allDelivered = [&](int presses) {
        const Delivered delivered = ReadDelivered(m_backing);
        for (const auto &seat : seats)
            if (PressesOf(delivered, seat->Attempt()) != OneTo(presses))
                return false;
        return true;
    };

    pressEverywhere();
    QTRY_VERIFY_WITH_TIMEOUT(allDelivered(kPerBatch), 20000);

    // The server stops answering: the seats' presses go on, nothing new
    // reaches the server's disk while it is stopped.
    const QList<pid_t> server = Family(pid_t(m_sshd.processId()));
    QVERIFY2(server.size() > 1, "no connection to the server");
    for (const pid_t pid : server)
        QCOMPARE(::kill(pid, SIGSTOP), 0);
    pressEverywhere();
    QCOMPARE(mostDelivered(), kPerBatch);
    for (const pid_t pid : server)
        QCOMPARE(::kill(pid, SIGCONT), 0);
    QTRY_VERIFY_WITH_TIMEOUT(allDelivered(2 * kPerBatch), 30000);

    // The mount drops (its sshfs is gone: "Transport endpoint is not
    // connected"), presses go on, then it is mounted again.
    m_sshfs->kill();
    QVERIFY(m_sshfs->waitForFinished());
    pressEverywhere();
    QCOMPARE(mostDelivered(), 2 * kPerBatch);
    QCOMPARE(QProcess::execute(QStringLiteral("umount"), {m_share}), 0);
    Mount();
    QVERIFY(Mounted(m_share));
    // The next presses deliver what waited in each seat's spool.
    pressEverywhere();
    QTRY_VERIFY_WITH_TIMEOUT(allDelivered(4 * kPerBatch), 30000);

    for (const auto &seat : seats) {
        seat->Close();
        QVERIFY(seat->Process().waitForFinished());
        QCOMPARE(seat->Process().exitCode(), 0);
    }
    const Delivered delivered = ReadDelivered(m_backing);
    QCOMPARE(delivered.damaged, 0);
    QCOMPARE(delivered.presses.size(), seats.size());
    qint64 longest = 0;
    int spooled = 0;
    for (int seat = 0; seat < hosts.size(); ++seat) {
        // The file and every record in it name the seat's own host name and
        // attempt: the two pc07 seats each have theirs.
        const QString attempt = seats[seat]->Attempt();
        QCOMPARE(delivered.seats.value(attempt), QStringList(4 * kPerBatch, hosts[seat]));
        bool named = false;
        for (const QString &file : delivered.presses.keys())
            named |= file.endsWith(QLatin1Char('/') + hosts[seat] + QLatin1Char('_') + attempt +
                                   QStringLiteral(".jsonl"));
        QVERIFY2(named, qPrintable(delivered.presses.keys().join(QLatin1Char(' '))));
        QVERIFY(!seats[seat]->Refused());
        spooled += seats[seat]->Spooled();
        longest = std::max(longest, seats[seat]->Longest());
    }
    qInfo("%d seats over sshfs, %d presses, %d spooled, %d delivered, %d lost, %lld damaged lines; "
          "longest time a seat's loop went without an event: %lld ms",
          int(seats.size()), int(seats.size()) * 4 * kPerBatch, spooled, delivered.records,
          int(seats.size()) * 4 * kPerBatch - delivered.records, qlonglong(delivered.damaged),
          qlonglong(longest));
    QCOMPARE(delivered.records, int(seats.size()) * 4 * kPerBatch);
    // No bound on the gap itself: a press that waited on the share would
    // never let the loop tick on while the share hangs, which the waits above
    // need; how long the scheduler of a busy machine parks the thread is its
    // own business (the figure above is for the record).
}

QTEST_GUILESS_MAIN(TstJournalSshfs)
#include "tst_journal_sshfs.moc"
