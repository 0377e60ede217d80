// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

// The one writer of the journal. Installed set-group-ID to the group that
// owns the journal folder and the seat's spool, it is what stands between a
// pupil and the teacher's records: it takes the seat, the account and the
// times itself, keeps only what the two programs write, cut to size, and
// writes whole files only, first to the seat's own disk, then to the folder.
//
// Plain C++ and libc: no library a set-group-ID program does not need.
namespace journal {

// A record line may be at most this long when handed over; an answer is
// kept to this many characters, and marked when cut.
constexpr std::size_t kLargestRecord = 256 * 1024;
constexpr std::size_t kLongestAnswer = 1000;
// The presses one account may have kept in an hour at one seat.
constexpr int kPressesPerHour = 600;
// An attempt's spool file may not grow past this (its records are rewritten
// whole on every press).
constexpr std::size_t kLargestAttempt = 8 * 1024 * 1024;

enum class Mode {
    // Set-group-ID: the folder and spool belong to the helper's group and
    // are closed to everyone else.
    Privileged,
    // The account's own rights only: a build tree, a private install, or a
    // folder chosen for one run.
    User,
};

struct Place {
    Mode mode = Mode::User;
    std::string spool;
    std::string journal;
};

// What the helper knows of the press itself, whatever the record says.
struct Stamps {
    std::string seat;
    std::string account;
    std::string fullName;
    uid_t uid = 0;
    std::string pressed;
    // The start of the program that handed the record over, when the
    // process could be checked to be one of the programs of this account.
    std::optional<std::string> started;
};

// Stamps for this process: the host name, the real account, now, and the
// start of process pid if it is one of the programs run by the same account.
Stamps CurrentStamps(pid_t program);

// Seat and attempt names become file names: anything but ASCII letters,
// digits, '.', '-' and '_' becomes '_'; no name starts with a dot.
std::string SafeName(std::string_view name);

// Local time as "2026-12-17T09:05:00+03:00".
std::string IsoTime(std::time_t when);

// The record handed over, checked and stamped, as one JSON line (newline
// included). Fields of the programs' records only, each of its type; the
// stamped fields replace whatever was handed. nullopt with *why when the
// record is refused.
struct Kept {
    std::string line;
    std::string attempt;
};
std::optional<Kept> Restamp(std::string_view handed, const Stamps &stamps, Mode mode, std::string *why);

// Writes the record into the spool, in the attempt's file, rewritten whole.
// Refuses past the hourly limit of the account.
bool Spool(const Place &place, const Stamps &stamps, const Kept &kept, std::string *why);

// Delivers every spooled attempt the journal folder does not hold yet, as
// one helper at a time per spool. Returns false with *why when something
// stays to be delivered by a later run (another helper delivering is not a
// failure).
bool Deliver(const Place &place, std::string *why);

// The journal folder of the machine's settings file text: the value of
// "journal" (empty: off). nullopt with *why naming the line when malformed.
std::optional<std::string> JournalOfSettings(std::string_view text, std::string *why);

// Lines for the administrator: what the journal will do on this seat.
// Returns true when nothing stands in its way.
bool Check(const Place &place, const std::string &settingsPath, const std::string &helperPath,
           std::string *report);

// Called with a name at each step that changes a file; tests stop the
// helper there to see that no moment of it loses or damages a record.
using StepHook = void (*)(const char *step);
void SetStepHook(StepHook hook);

} // namespace journal
