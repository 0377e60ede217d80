// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// A share that stops answering when told: the FUSE file system of
// tests/results/hung_share_fs.py mounted over a folder of its own (Share),
// passing through to another (Backing), both in a temporary folder (Root).
// Mounting it needs root and /dev/fuse. It is freed and unmounted when it
// goes, before its folders are removed.
class HungShare final {
public:
    explicit HungShare(const QString &script) : m_script(script)
    {
        QDir().mkpath(Share());
        QDir().mkpath(Backing());
    }
    ~HungShare()
    {
        if (!m_mounted)
            return;
        m_fs.write("free\n");
        QProcess::execute(QStringLiteral("umount"), {Share()});
        m_fs.waitForFinished();
    }
    HungShare(const HungShare &) = delete;
    HungShare &operator=(const HungShare &) = delete;

    // Mounts it and waits until it is, or gave up: then why says why.
    bool Mounted(QString *why)
    {
        if (::geteuid() != 0 || !QFile::exists(QStringLiteral("/dev/fuse"))) {
            *why = QStringLiteral("mounting a FUSE file system needs root and /dev/fuse");
            return false;
        }
        QObject::connect(&m_fs, &QProcess::readyReadStandardOutput, &m_fs,
                         [this] { m_said += m_fs.readAllStandardOutput(); });
        m_fs.start(QStringLiteral("/usr/bin/python3"), {m_script, Share(), Backing()});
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
    QString Root() const { return m_root.path(); }
    QString Share() const { return m_root.filePath(QStringLiteral("share")); }
    QString Backing() const { return m_root.filePath(QStringLiteral("backing")); }
    // "hang" or "free"; it says each back once done.
    void Tell(const QByteArray &command) { m_fs.write(command + '\n'); }
    // What it said so far: "hanging", "free", "held OPERATION PATH" lines.
    const QByteArray &Said() const { return m_said; }

private:
    const QString m_script;
    const QTemporaryDir m_root;
    QProcess m_fs;
    QByteArray m_said;
    bool m_mounted = false;
};
