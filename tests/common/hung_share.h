// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTest>

// A share that stops answering when told: the FUSE file system of
// tests/results/hung_share_fs.py mounted over a folder of the test's own,
// passing through to another. Mounting it needs root and /dev/fuse. It is
// freed and unmounted when it goes, before the folders do.
class HungShare final {
public:
    HungShare(const QString &script, const QString &share, const QString &backing) : m_share(share)
    {
        QObject::connect(&m_fs, &QProcess::readyReadStandardOutput, &m_fs,
                         [this] { m_said += m_fs.readAllStandardOutput(); });
        m_fs.start(QStringLiteral("/usr/bin/python3"), {script, share, backing});
    }
    ~HungShare()
    {
        if (!m_mounted)
            return;
        m_fs.write("free\n");
        QProcess::execute(QStringLiteral("umount"), {m_share});
        m_fs.waitForFinished();
    }
    HungShare(const HungShare &) = delete;
    HungShare &operator=(const HungShare &) = delete;

    // Waits until it is mounted, or gave up: then why says what it said.
    bool Mounted(QString *why)
    {
        // Either way the answer is in what it said.
        const bool done = QTest::qWaitFor(
            [this] { return m_said.contains("ready\n") || m_fs.state() == QProcess::NotRunning; });
        Q_UNUSED(done);
        m_mounted = m_said.contains("ready\n");
        if (!m_mounted)
            *why =
                QStringLiteral("no FUSE file system: ") + QString::fromLocal8Bit(m_fs.readAllStandardError());
        return m_mounted;
    }
    // "hang" or "free"; it says each back once done.
    void Tell(const QByteArray &command) { m_fs.write(command + '\n'); }
    // What it said so far: "hanging", "free", "held OPERATION PATH" lines.
    const QByteArray &Said() const { return m_said; }

private:
    const QString m_share;
    QProcess m_fs;
    QByteArray m_said;
    bool m_mounted = false;
};
