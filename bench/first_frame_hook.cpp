// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Linked into a program for the start-up benchmark: once the first window
// has painted, the program reports its peak memory and ends with code 0, at
// once or BENCH_LINGER_MS later.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

namespace {

class FirstFrame final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            // The monotonic clock is the machine's, so the benchmark that
            // started this process can tell how long it took to get here.
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            m_paintedAt = now.tv_sec * 1000000000LL + now.tv_nsec;
            // BENCH_LINGER_MS keeps the program running that long after
            // the paint, so that its CPU time takes in what it does then.
            QTimer::singleShot(qEnvironmentVariableIntValue("BENCH_LINGER_MS"), this, [this] {
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                std::printf("first_paint_ns %lld\nmaxrss_kib %ld\n", m_paintedAt, usage.ru_maxrss);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
    long long m_paintedAt = 0;
};

void InstallFirstFrameHook()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrame(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstFrameHook)
