// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// schooltests-journal: the one writer of the results journal.
//
//   schooltests-journal press [--journal=FOLDER --spool=FOLDER] [--stay] < RECORD
//   schooltests-journal deliver [--journal=FOLDER --spool=FOLDER]
//   schooltests-journal check [--journal=FOLDER --spool=FOLDER]
//
// Installed set-group-ID, it takes the folder from the machine's settings
// file and the spool from its fixed place, and reads no environment
// variable. Given folders of the caller's choosing, it gives its group up
// first and writes as the caller's own account.
//
// press answers on standard output, "spooled" once the record is on the
// seat's disk (or "refused: WHY"), then leaves the program and delivers on
// its own: the program never waits for a share.

#include "journal.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#ifndef SCHOOLTESTS_SETTINGS_FILE
#define SCHOOLTESTS_SETTINGS_FILE "/etc/xdg/schooltests/schooltests.conf"
#endif
#ifndef SCHOOLTESTS_SPOOL
#define SCHOOLTESTS_SPOOL "/var/spool/schooltests"
#endif

namespace {

#ifdef SCHOOLTESTS_JOURNAL_STEPS
// Test builds only: --stop-at=N kills the helper at its Nth step.
int stopAt = 0;
int stepsTaken = 0;
void StopAtStep(const char *)
{
    if (++stepsTaken == stopAt)
        ::raise(SIGKILL);
}
#endif

void Tell(int fd, const std::string &line)
{
    const std::string out = line + "\n";
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t put = ::write(fd, out.data() + done, out.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        done += static_cast<std::size_t>(put);
    }
}

void Complain(const std::string &what, bool toStderr)
{
    syslog(LOG_WARNING, "%s", what.c_str());
    if (toStderr)
        Tell(2, "schooltests-journal: " + what);
}

bool ReadSettings(std::string *journal, std::string *why)
{
    const int fd = ::open(SCHOOLTESTS_SETTINGS_FILE, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *why = std::string(SCHOOLTESTS_SETTINGS_FILE) + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    std::string text;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= 64 * 1024) {
        text.resize(static_cast<std::size_t>(status.st_size));
        const ssize_t got = ::read(fd, text.data(), text.size());
        text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    } else {
        *why = std::string(SCHOOLTESTS_SETTINGS_FILE) + ": not a settings file";
        ::close(fd);
        return false;
    }
    ::close(fd);
    const std::optional<std::string> folder = journal::JournalOfSettings(text, why);
    if (!folder) {
        *why = std::string(SCHOOLTESTS_SETTINGS_FILE) + ": " + *why;
        return false;
    }
    *journal = *folder;
    return true;
}

std::string ReadInput()
{
    std::string text;
    char buffer[65536];
    while (text.size() <= journal::kLargestRecord) {
        const ssize_t got = ::read(0, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

// Leaves the program that started it: the parent returns at once (the
// program reaps it), the child delivers in a session of its own, with no
// descriptor of the program's left open.
bool Detach()
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child > 0)
        ::_exit(0);
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0)
        for (int fd = 0; fd < 3; ++fd)
            ::dup2(null, fd);
    return true;
}

int Usage()
{
    Tell(2, "usage: schooltests-journal press|deliver|check [--journal=FOLDER --spool=FOLDER] [--stay]");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Before anything else: the group it was started with, whatever it is
    // asked to do.
    const bool setGroupId = ::getegid() != ::getgid();
    journal::Place place;
    place.mode = setGroupId ? journal::Mode::Privileged : journal::Mode::User;
    if (setGroupId)
        ::clearenv();
    ::signal(SIGPIPE, SIG_IGN);
    ::signal(SIGHUP, SIG_IGN);
    openlog("schooltests-journal", LOG_PID, LOG_USER);

    std::string command;
    std::string journalOption;
    std::string spoolOption;
    bool stay = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--journal=", 0) == 0)
            journalOption = argument.substr(10);
        else if (argument.rfind("--spool=", 0) == 0)
            spoolOption = argument.substr(8);
        else if (argument == "--stay")
            stay = true;
#ifdef SCHOOLTESTS_JOURNAL_STEPS
        else if (argument.rfind("--stop-at=", 0) == 0)
            stopAt = std::atoi(argument.c_str() + 10);
#endif
        else if (command.empty() && argument.front() != '-')
            command = argument;
        else
            return Usage();
    }
#ifdef SCHOOLTESTS_JOURNAL_STEPS
    journal::SetStepHook(&StopAtStep);
#endif
    if (command != "press" && command != "deliver" && command != "check")
        return Usage();

    std::string why;
    std::string settingsPath;
    if (!journalOption.empty() || !spoolOption.empty()) {
        // Folders of the caller's choosing: written with the caller's rights
        // only, the group given up for good first.
        if (setGroupId && ::setresgid(::getgid(), ::getgid(), ::getgid()) != 0)
            return 1;
        place.mode = journal::Mode::User;
        place.journal = journalOption;
        place.spool = spoolOption;
    } else if (setGroupId) {
        place.spool = SCHOOLTESTS_SPOOL;
        settingsPath = SCHOOLTESTS_SETTINGS_FILE;
        if (!ReadSettings(&place.journal, &why) && command != "check") {
            Complain(why, true);
            if (command == "press")
                Tell(1, "refused: " + why);
            return 1;
        }
    } else if (command != "check") {
        // Without its group the helper cannot keep pupils out; it writes
        // only where the caller says, with the caller's rights.
        Tell(2, "schooltests-journal: not installed set-group-ID: give --journal= and --spool=");
        if (command == "press")
            Tell(1, "refused: the helper is not installed set-group-ID and was given no folders");
        return 1;
    }
    ::umask(place.mode == journal::Mode::Privileged ? 007 : 077);

    if (command == "check") {
        std::string report;
        char self[4096] = {};
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        const bool ok =
            journal::Check(place, settingsPath, length > 0 ? std::string(self) : std::string(), &report);
        if (!why.empty())
            report = "PROBLEM: " + why + "\n" + report;
        Tell(1,
             report + (ok && why.empty() ? "the journal is ready on this seat" : "the journal is NOT ready"));
        return ok && why.empty() ? 0 : 1;
    }

    if (command == "press") {
        const pid_t program = ::getppid();
        const std::string handed = ReadInput();
        const journal::Stamps stamps = journal::CurrentStamps(program);
        const std::optional<journal::Kept> kept = journal::Restamp(handed, stamps, place.mode, &why);
        if (!kept || !journal::Spool(place, stamps, *kept, &why)) {
            Complain("a press not kept: " + why, stay);
            Tell(1, "refused: " + why);
            return 1;
        }
        Tell(1, "spooled");
        ::close(1);
        if (!stay && !Detach())
            stay = true;
    }
    if (!journal::Deliver(place, &why)) {
        Complain("kept in the spool for the next run: " + why, stay || command == "deliver");
        return command == "deliver" ? 1 : 0;
    }
    return 0;
}
