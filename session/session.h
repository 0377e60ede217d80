// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "record.h"
#include "settings.h"
#include "snapshot.h"
#include "writer.h"

#include <QDateTime>

#include <memory>
#include <optional>
#include <vector>

class TApplication;
struct ProgramInfo;

// The journal of one run of a program: who sits where, when the run began,
// and one record per press of the result button. It exists only when the
// school turned the journal on (the settings file or --journal=); otherwise
// Current() is null and the program touches no file of its own.
//
// A press hands its record to the journal's helper and returns at once (see
// JournalWriter); a record the helper refuses never reaches the pupil: the
// program says why in one line on standard error and in the system log.
namespace results {

class Session final {
public:
    Session(const ProgramInfo &program, Settings settings, Handover handover);

    // Turns the journal on or leaves it off, from the command line's
    // --journal= (which wins for this run) and the settings file. A settings
    // file that cannot be read is reported in one line and leaves the
    // journal off.
    static void Start(const std::optional<QString> &journalOption, const ProgramInfo &program);
    // Turns the journal on with these settings (tests, and Start), handed to
    // the helper as the default handover says, or as given.
    static Session &Begin(const ProgramInfo &program, const Settings &settings,
                          std::optional<Handover> handover = std::nullopt);
    // The installed helper for a program run from where it is installed,
    // else the helper at its place relative to the program (its build tree,
    // or its install prefix); the account's own spool; the folder of the
    // settings.
    static Handover DefaultHandover(const Settings &settings, bool fromSystemSettings);
    static void End();
    static Session *Current();

    bool AsksName() const { return m_settings.askName; }
    void SetPupil(const QString &name, const QString &pupilClass);

    // Hands the record of one press to the helper; returns at once.
    void Press(int right, int total, const QStringList &wrong, std::vector<QuestionAnswer> answers);
    void Press(const Snapshot &snapshot);

    const QString &Attempt() const { return m_attempt; }
    JournalWriter &Writer() { return m_writer; }

private:
    QString m_program;
    QString m_version;
    Settings m_settings;
    QString m_attempt;
    QDateTime m_started;
    std::optional<QString> m_seat;
    std::optional<QString> m_account;
    std::optional<QString> m_fullName;
    std::optional<QString> m_pupil;
    std::optional<QString> m_pupilClass;
    int m_presses = 0;
    JournalWriter m_writer;
};

// Runs the program's loop. With ask_name the window asking the pupil's name
// comes first and the first question window follows it; otherwise exactly
// TApplication::Run().
int RunProgram(TApplication &application);

} // namespace results
