// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// Preloaded into a built or installed program (LD_PRELOAD) by tst_programs,
// so that the program under test is the real executable, whatever platform
// it runs on. Once the program's first window is shown the driver does what
// SCHOOLTESTS_DRIVE asks and reports in lines that start with "driver: ":
//   first  describe the first window and close it, as its close box would;
//   chain  press Button1 of the newest window as long as each press brings up
//          a window not seen before, describing each; report the texts of
//          the last window (the result); then close the first window;
//   hold   describe the first window, then close it when a line "close"
//          arrives on standard input.
//   watch  do nothing but report the result each time a window's Button1
//          has written one, for a runner that handles the program from
//          outside; no time limit.
//   first-held-reader
//          as first, on Wayland, with Qt's thread that reads the main event
//          queue held for a second just as the window's thread has prepared a
//          read for it, so that the program closes while the read is still
//          to be made: as on a busy machine that runs that thread late.
// A step that goes wrong is reported as "driver: FAIL ..." and ends the
// program with code 3.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSocketNotifier>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <dlfcn.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kExposeTimeoutMs = 20000;

void Report(const QString &line)
{
    std::fprintf(stderr, "driver: %s\n", qUtf8Printable(line));
    std::fflush(stderr);
}

void Fail(const QString &why)
{
    Report(QStringLiteral("FAIL ") + why);
    QCoreApplication::exit(3);
}

QString Describe(QWidget *window)
{
    QList<int> widths;
    for (const QSize &size : QApplication::windowIcon().availableSizes())
        widths << size.width();
    std::sort(widths.begin(), widths.end());
    QStringList sizes;
    for (const int width : widths)
        sizes << QString::number(width);
    return QStringLiteral("window \"%1\" size %2x%3 at %4,%5 icon %6 app-id %7 class %8 face \"%9\" style "
                          "%10 platform %11")
        .arg(window->windowTitle())
        .arg(window->width())
        .arg(window->height())
        .arg(window->x())
        .arg(window->y())
        .arg(sizes.isEmpty() ? QStringLiteral("none") : sizes.join(QLatin1Char(',')),
             QGuiApplication::desktopFileName(), QCoreApplication::applicationName(),
             QFontInfo(QApplication::font()).family(), QApplication::style()->name(),
             QGuiApplication::platformName());
}

QList<QWidget *> VisibleWindows()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowHandle())
            windows << widget;
    return windows;
}

// A press where a pupil's would land, through the window system's input path
// of the platform (hit test included), not by calling the button.
void Press(QAbstractButton *button)
{
    QWidget *window = button->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      button->mapTo(window, button->rect().center()));
}

void DescribeResult(QWidget *window)
{
    auto *count = window->findChild<QLabel *>(QStringLiteral("Label1"), Qt::FindDirectChildrenOnly);
    QStringList lines;
    for (QListWidget *list : window->findChildren<QListWidget *>(Qt::FindDirectChildrenOnly))
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
    Report(QStringLiteral("result \"%1\" lines %2: %3")
               .arg(count ? count->text() : QStringLiteral("<no Label1>"))
               .arg(lines.size())
               .arg(lines.join(QLatin1Char('|'))));
}

void FollowChain(QWidget *first)
{
    QList<QWidget *> seen{first};
    QWidget *current = first;
    while (true) {
        auto *button =
            current->findChild<QAbstractButton *>(QStringLiteral("Button1"), Qt::FindDirectChildrenOnly);
        if (!button)
            return Fail(QStringLiteral("no Button1 on \"%1\"").arg(current->windowTitle()));
        const QList<QWidget *> before = VisibleWindows();
        Press(button);
        QWidget *next = nullptr;
        for (QWidget *window : VisibleWindows())
            if (!before.contains(window))
                next = window;
        if (!next) {
            DescribeResult(current);
            return;
        }
        if (seen.contains(next))
            return Fail(QStringLiteral("\"%1\" came up a second time").arg(next->windowTitle()));
        if (!QTest::qWaitForWindowExposed(next, kExposeTimeoutMs))
            return Fail(QStringLiteral("\"%1\" never showed").arg(next->windowTitle()));
        Report(Describe(next));
        seen << next;
        current = next;
    }
}

void Close(QWidget *window)
{
    // Through the platform window, as the window system's close box does.
    window->windowHandle()->close();
}

// ------------------------------------------------- a reader held back

// Qt's thread that reads the main event queue, once found; -1 before.
std::atomic<pid_t> heldReader{-1};
std::atomic<bool> holdNextRead{false};
sem_t releaseReader;
// The window to close once the reader is held.
QPointer<QWidget> closeWhenHeld;

void HoldReader(int)
{
    // Parks the thread in its wait for the read, until released.
    while (sem_wait(&releaseReader) != 0) {
    }
}

// The first of Qt's two Wayland reading threads is the main queue's: it is
// started first, so it has the lower thread id.
pid_t MainQueueReader()
{
    pid_t reader = -1;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("WaylandEventThr")) {
            const pid_t thread = pid_t(task.toInt());
            if (reader < 0 || thread < reader)
                reader = thread;
        }
    }
    return reader;
}

void HoldReaderAndClose(QWidget *first)
{
    const pid_t reader = MainQueueReader();
    if (reader < 0)
        return Fail(QStringLiteral("no Wayland reading thread"));
    sem_init(&releaseReader, 0, 0);
    struct sigaction action {};
    action.sa_handler = HoldReader;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &action, nullptr);
    heldReader = reader;
    closeWhenHeld = first;
    holdNextRead = true;
    // Something for the compositor to answer, so that the reading thread
    // wakes and the window's thread prepares its next read.
    QTimer::singleShot(0, first, [first] {
        first->resize(first->width() + 1, first->height());
        first->repaint();
    });
}

} // namespace

// Stands in for libwayland's own, which Qt's platform plugin calls: on the
// window's thread, for the main queue's reading thread.
extern "C" int wl_display_prepare_read(struct wl_display *display)
{
    using Prepare = int (*)(struct wl_display *);
    static const Prepare real = [] {
        void *library = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        return library ? reinterpret_cast<Prepare>(dlsym(library, "wl_display_prepare_read")) : nullptr;
    }();
    if (!real)
        std::abort();
    const int prepared = real(display);
    if (prepared == 0 && holdNextRead.exchange(false)) {
        // The reading thread waits for this read; it is held a second, and
        // the window closes meanwhile.
        syscall(SYS_tgkill, getpid(), heldReader.load(), SIGUSR2);
        std::thread([] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            sem_post(&releaseReader);
        }).detach();
        // Closed from the event loop, not from inside libwayland.
        if (QWidget *window = closeWhenHeld)
            QMetaObject::invokeMethod(
                window, [window] { Close(window); }, Qt::QueuedConnection);
    }
    return prepared;
}

namespace {

void Drive(QWidget *first)
{
    const QByteArray mode = qgetenv("SCHOOLTESTS_DRIVE");
    if (!QTest::qWaitForWindowExposed(first, kExposeTimeoutMs))
        return Fail(QStringLiteral("the first window never showed"));
    Report(Describe(first));
    if (mode == "first") {
        Close(first);
    } else if (mode == "first-held-reader") {
        HoldReaderAndClose(first);
    } else if (mode == "chain") {
        FollowChain(first);
        if (QCoreApplication::instance())
            Close(first);
    } else if (mode == "watch") {
        // Connected after the program's own handlers, so heard after them.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *button =
                window->findChild<QAbstractButton *>(QStringLiteral("Button1"), Qt::FindDirectChildrenOnly);
            if (button && window->findChild<QListWidget *>(QString(), Qt::FindDirectChildrenOnly))
                QObject::connect(button, &QAbstractButton::clicked, window,
                                 [window] { DescribeResult(window); });
        }
    } else if (mode == "hold") {
        auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, first);
        QObject::connect(input, &QSocketNotifier::activated, first, [first, input] {
            char buffer[64];
            const ssize_t size = read(STDIN_FILENO, buffer, sizeof buffer);
            if (size <= 0 || QByteArray(buffer, int(size)).startsWith("close")) {
                input->setEnabled(false);
                Close(first);
            }
        });
    } else {
        Fail(QStringLiteral("unknown SCHOOLTESTS_DRIVE \"%1\"").arg(QString::fromLatin1(mode)));
    }
}

class FirstWindow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            m_seen = true;
            auto *window = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, window, [window] { Drive(window); });
        }
        return false;
    }

private:
    bool m_seen = false;
};

void InstallDriver()
{
    QCoreApplication *app = QCoreApplication::instance();
    app->installEventFilter(new FirstWindow(app));
    // A program that never shows a window must not hang the test.
    if (qgetenv("SCHOOLTESTS_DRIVE") == "watch")
        return;
    QTimer::singleShot(120000, app, [] {
        Report(QStringLiteral("FAIL no end within two minutes"));
        std::_Exit(4);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallDriver)
