// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// How long a pupil waits for the next window: from the press of a window's
// button until the window it opens has painted, in the program's own process,
// for every step of the chain, in wall time and in the process's CPU time
// (which a loaded machine does not stretch). Each round starts from freshly
// created windows, as a new run of the program has them, and follows the
// buttons from the main window to the result window, whose own press is
// timed until the result has painted; between presses the program has a
// short pause, as it has while a pupil reads. Rounds alternate between
// windows built as the program builds them (when first used, or in idle time
// once the window before has painted), and every window built before the
// walk, as it once did: the cost of building late, side by side. After each
// pair of rounds bare Qt windows of the same sizes are shown the same way,
// the yardstick: what any window costs the window system. Built once per program, from the same source: the
// chain is whatever the program's buttons open.
#include "application.h"
#include "button.h"
#include "forms.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Ends a local loop once the watched window has painted, after Qt has
// finished that paint and handed it to the window system.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QEventLoop &loop) : m_loop(loop) { qApp->installEventFilter(this); }

    void Watch(const QWidget *window)
    {
        m_window = window;
        m_painted = false;
    }
    bool Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_painted && m_window && watched == m_window && event->type() == QEvent::Paint) {
            m_painted = true;
            QTimer::singleShot(0, &m_loop, [this] { m_loop.quit(); });
        }
        return false;
    }

private:
    QEventLoop &m_loop;
    const QWidget *m_window = nullptr;
    bool m_painted = false;
};

// Waits for the watched window's paint; false if none came in ten seconds.
bool WaitForPaint(QEventLoop &loop, const PaintWatch &watch)
{
    if (watch.Painted())
        return true;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    timeout.start(10000);
    return loop.exec() == 0 && watch.Painted();
}

// Looks among the windows there are, without building the others as asking
// the application for all its windows would.
TForm *NewlyVisible(const std::set<const TForm *> &seen)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *form = qobject_cast<TForm *>(window);
        if (form && form->isVisible() && !seen.count(form))
            return form;
    }
    return nullptr;
}

double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The offscreen platform says on every showing that it cannot raise a window.
QtMessageHandler previousHandler = nullptr;
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(u"does not support raise()") && previousHandler)
        previousHandler(type, context, message);
}

// The pause between a window's paint and the next press, far shorter than
// any pupil's, long enough for what the program does in idle time after
// a window has painted.
constexpr int kReadingMs = 100;

struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;
};

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

} // namespace

int main(int argc, char **argv)
{
    TApplication app(argc, argv, Program());
    previousHandler = qInstallMessageHandler(DropRaiseWarnings);
    const int rounds =
        qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 20;
    QEventLoop loop;
    PaintWatch watch(loop);
    // Steps by name ("Form1 > Form2"), in chain order, with their times in
    // ms: [0] windows built when first shown, [1] all built before the walk.
    std::vector<QString> steps;
    std::map<QString, Times> times[2];
    // Bare windows shown in the same way, every step but the first.
    Times bare;
    QElapsedTimer clock;
    for (int round = 0; round < 2 * (rounds + 1); ++round) {
        const int mode = round % 2;
        CreateForms(*Application);
        if (mode == 1)
            Application->Forms();
        TForm *current = Application->MainForm();
        std::vector<const TForm *> met{current};
        watch.Watch(current);
        current->Show();
        if (!WaitForPaint(loop, watch)) {
            std::fprintf(stderr, "the main window did not paint\n");
            return 1;
        }
        QTest::qWait(kReadingMs);
        std::set<const TForm *> seen{current};
        while (current) {
            auto *button =
                current->findChild<TButton *>(QStringLiteral("Button1"), Qt::FindDirectChildrenOnly);
            if (!button) {
                std::fprintf(stderr, "%s has no Button1\n", qPrintable(current->objectName()));
                return 1;
            }
            clock.start();
            const double cpuStart = CpuMilliseconds();
            // The next window is shown by the handler, within the click.
            QTest::mouseClick(button, Qt::LeftButton);
            TForm *next = NewlyVisible(seen);
            // The result window's press opens nothing: its own repaint ends
            // the chain.
            watch.Watch(next ? next : current);
            if (!next)
                current->update();
            if (!WaitForPaint(loop, watch)) {
                std::fprintf(stderr, "no paint after the press on %s\n", qPrintable(current->objectName()));
                return 1;
            }
            const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            const double cpu = CpuMilliseconds() - cpuStart;
            const QString step =
                current->objectName() + (next ? u" > "_qs + next->objectName() : u" result"_qs);
            if (round > 1) { // the first round of each kind only warms the caches
                if (std::find(steps.begin(), steps.end(), step) == steps.end())
                    steps.push_back(step);
                times[mode][step].wall.push_back(ms);
                times[mode][step].cpu.push_back(cpu);
            }
            if (next) {
                seen.insert(next);
                met.push_back(next);
            }
            current = next;
            // A pupil reads the window before pressing on: what the program
            // does in idle time after the paint is not waited for.
            QTest::qWait(kReadingMs);
        }
        std::vector<QSize> sizes;
        for (const TForm *form : met)
            sizes.push_back(form->size());
        Application->DestroyForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // The yardstick, after each pair of rounds: bare Qt windows of the
        // same sizes, each shown in turn over the ones before, as the
        // buttons do, from show() to its first paint.
        if (mode == 1) {
            std::vector<std::unique_ptr<QWidget>> shown;
            for (const QSize &size : sizes) {
                auto window = std::make_unique<QWidget>();
                window->resize(size);
                watch.Watch(window.get());
                clock.start();
                const double cpuStart = CpuMilliseconds();
                window->show();
                if (!WaitForPaint(loop, watch)) {
                    std::fprintf(stderr, "a bare window did not paint\n");
                    return 1;
                }
                if (round > 1 && !shown.empty()) {
                    bare.wall.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
                    bare.cpu.push_back(CpuMilliseconds() - cpuStart);
                }
                shown.push_back(std::move(window));
                QTest::qWait(kReadingMs);
            }
        }
    }

    std::printf("%s, platform %s, %d rounds of each kind; ms, p50 / p95\n",
                qPrintable(QApplication::applicationName()), qPrintable(QGuiApplication::platformName()),
                rounds);
    std::printf("%-18s | %-27s | %-27s\n", "", "built when first shown", "all built at start");
    std::printf("%-18s | %13s %13s | %13s %13s\n", "step", "wall", "CPU", "wall", "CPU");
    Times all[2];
    const auto print = [](const char *name, const Times(&t)[2]) {
        std::printf("%-18s", name);
        for (const Times &kind : t)
            std::printf(" | %6.2f %6.2f %6.2f %6.2f", Percentile(kind.wall, 0.5), Percentile(kind.wall, 0.95),
                        Percentile(kind.cpu, 0.5), Percentile(kind.cpu, 0.95));
        std::printf("\n");
    };
    for (const QString &step : steps) {
        const Times t[2] = {times[0][step], times[1][step]};
        print(qPrintable(step), t);
        if (step.endsWith(u"result"))
            continue;
        for (int mode = 0; mode < 2; ++mode) {
            all[mode].wall.insert(all[mode].wall.end(), t[mode].wall.begin(), t[mode].wall.end());
            all[mode].cpu.insert(all[mode].cpu.end(), t[mode].cpu.begin(), t[mode].cpu.end());
        }
    }
    print("every next window", all);
    std::printf("%-18s | %6.2f %6.2f %6.2f %6.2f\n", "bare Qt window", Percentile(bare.wall, 0.5),
                Percentile(bare.wall, 0.95), Percentile(bare.cpu, 0.5), Percentile(bare.cpu, 0.95));
    return 0;
}
