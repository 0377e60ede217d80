// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "reader.h"
#include "record.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// What the report checks in a record before it believes it. A pupil who
// could write to the journal (a folder open to pupils, a journal written
// without the helper) could append a press with a better score, put another
// seat's attempt in their file or rewrite another's score; none of that can
// be undone by reading, but each leaves the record at odds with something
// the pupil does not control: the answers judged by the program's own key,
// the file's name, the file's owner, the writer the journal trusts.
namespace report {

enum Mark : std::uint8_t {
    // The score, the count of questions or a verdict is not what the
    // program's key gives for the answers; or the program is not one this
    // report knows, so that nothing could be checked.
    kMarkScore = 1,
    // The record's seat and attempt are not the file's name
    // (<seat>.jsonl, or <seat>_<attempt>.jsonl).
    kMarkSeat = 2,
    // The account (or its number) is not the file's owner.
    kMarkAccount = 4,
    // Written without the helper: by the user's own rights, or by a
    // version older than the helper.
    kMarkWriter = 8,
};
inline constexpr int kMarkKinds = 4;

// The score the answers give, by the program's own key: the chosen item's
// text turned back into its index for the radio groups, the typed text
// judged in the code page as the program judges it. nullopt for a program
// this report does not know. *agrees says whether the record's score, its
// count of questions and every verdict it states are the key's.
std::optional<int> Rescore(const results::Record &record, bool *agrees = nullptr);

class RecordChecks final {
public:
    struct Result {
        std::uint8_t marks = 0;
        // By the key; nullopt when the program is unknown.
        std::optional<int> rescored;
    };
    Result Check(const results::Record &record, const results::SourceFile &file);

private:
    // The account's name by its number; empty when it has none.
    const QString &OwnerName(qint64 uid);
    std::map<qint64, QString> m_owners;
    // The name of the file last met, without .jsonl: a file's records
    // come one after the other.
    QString m_path;
    QString m_name;
};

// The marks as the tables show them, the score by the key included.
QString MarkText(std::uint8_t marks, std::optional<int> rescored);

} // namespace report
