// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// One seat of the journal's outside tests: a run of a program with nothing
// left but its journal. It begins the run's session as the programs do and
// presses the result button (Session::Press, on its own event loop, as the
// result window would) when told on standard input:
//
//   press N    N presses, PACE ticks of the loop apart
//
// and says on standard output
//
//   attempt ID                      once, at the start
//   spooled K                       the helper took the run's Kth press
//   refused K                       the helper refused K presses so far
//   pressed N longest MS            the N presses were all handed over; the
//                                   loop went at most MS ms without an event
//                                   from the first press on
//
// A timer ticking every millisecond on that loop shows every moment the
// loop could not handle an event.
//
//   journal_seat --helper=PATH --journal=FOLDER --spool=FOLDER [--pace=TICKS]
//                [--kill-after-us=MICROSECONDS]
//
// --kill-after-us: the kernel kills the seat (SIGKILL) that long after its
// first press, wherever it stands.

#include "session.h"
#include "startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

void Say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The kernel's timer, so that nothing of the seat's own has to run for it.
void KillAfter(long microseconds)
{
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    timer_t timer{};
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) {
        ::raise(SIGKILL);
        return;
    }
    itimerspec when{};
    when.it_value.tv_sec = microseconds / 1000000;
    when.it_value.tv_nsec = (microseconds % 1000000) * 1000 + 1;
    ::timer_settime(timer, 0, &when, nullptr);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QString helper;
    results::Settings settings;
    QString spool;
    int pace = 20;
    long killAfter = -1;
    for (const QString &argument : QCoreApplication::arguments().mid(1)) {
        const QString value = argument.section(QLatin1Char('='), 1);
        if (argument.startsWith(QLatin1String("--helper=")))
            helper = value;
        else if (argument.startsWith(QLatin1String("--journal=")))
            settings.journal = value;
        else if (argument.startsWith(QLatin1String("--spool=")))
            spool = value;
        else if (argument.startsWith(QLatin1String("--pace=")))
            pace = value.toInt();
        else if (argument.startsWith(QLatin1String("--kill-after-us=")))
            killAfter = value.toLong();
        else
            return 2;
    }
    static const ProgramInfo program{"logictest", "1.0"};
    results::Handover handover;
    handover.helpers = {helper};
    handover.journal = settings.journal;
    handover.spool = spool;
    results::Session &session = results::Session::Begin(program, settings, handover);
    Say("attempt " + session.Attempt().toUtf8());

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    int toPress = 0;
    int batch = 0;
    int handed = 0;
    int sinceLastPress = 0;
    int spooled = 0;
    int refused = 0;
    bool pressing = false;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &application, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
        ++sinceLastPress;
        if (toPress > 0 && sinceLastPress >= pace) {
            if (killAfter >= 0 && handed == 0)
                KillAfter(killAfter);
            --toPress;
            ++handed;
            sinceLastPress = 0;
            // Two of four right, one left unanswered, as a result window
            // hands them.
            std::vector<results::QuestionAnswer> answers;
            for (int number = 1; number <= 4; ++number)
                answers.push_back({number, QStringLiteral("A%1").arg(number),
                                   number == 3 ? std::nullopt : std::optional(QStringLiteral("X^Y")),
                                   number % 2 == 1});
            session.Press(2, 4, {QStringLiteral("A2"), QStringLiteral("A4")}, std::move(answers));
        }
        for (; spooled < session.Writer().Spooled(); ++spooled)
            Say("spooled " + QByteArray::number(spooled + 1));
        if (refused < session.Writer().Refused()) {
            refused = session.Writer().Refused();
            Say("refused " + QByteArray::number(refused));
        }
        if (pressing && toPress == 0 && spooled + refused == handed) {
            pressing = false;
            Say("pressed " + QByteArray::number(batch) + " longest " + QByteArray::number(longest));
        }
    });
    ticker.start();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray said;
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        said.append(buffer, got);
        for (qsizetype end = said.indexOf('\n'); end >= 0; end = said.indexOf('\n')) {
            const QByteArray line = said.left(end).trimmed();
            said.remove(0, end + 1);
            if (line.startsWith("press ")) {
                batch = line.mid(6).toInt();
                toPress += batch;
                pressing = true;
                longest = 0;
                last = clock.elapsed();
                sinceLastPress = pace;
            }
        }
    });
    const int status = QCoreApplication::exec();
    // Whatever is still queued is handed over before the run ends.
    results::Session::End();
    return status;
}
