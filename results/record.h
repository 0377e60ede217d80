// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// One press of a result button, as the journal keeps it: one JSON object on
// one line. Whatever the program cannot know (a seat without a host name, an
// account without a full name, a pupil who was not asked) is left out of the
// line rather than written empty, so a reader never mistakes a guess for a
// fact.
namespace results {

// One question as it stood at the press: its number on the test (1-based),
// the name the result window gives it ("7", "B2"), the answer exactly as
// shown (an item's text or the typed text; none while unanswered) and the
// program's verdict, when it has one. A typed answer longer than the journal
// keeps is kept cut, and says so.
struct QuestionAnswer {
    int number = 0;
    QString name;
    std::optional<QString> answer;
    std::optional<bool> right;
    bool cut = false;

    bool operator==(const QuestionAnswer &) const = default;
};

struct Record {
    QString program;
    QString version;
    // Random per run of the program; with press it names the record.
    QString attempt;
    int press = 0;
    QDateTime started;
    QDateTime pressed;
    std::optional<QString> seat;
    std::optional<QString> account;
    // The account's number, as the journal's writer found it.
    std::optional<qint64> uid;
    std::optional<QString> fullName;
    std::optional<QString> pupil;
    std::optional<QString> pupilClass;
    int right = 0;
    int total = 0;
    // As the result window names them, in its order.
    QStringList wrong;
    std::vector<QuestionAnswer> answers;
    // Who wrote the line: "helper" for the journal's own set-group-ID
    // writer, which stamps seat, account and times itself; "user" for a
    // writer running with nothing but the user's rights; none in journals
    // older than the helper.
    std::optional<QString> writer;

    bool operator==(const Record &) const = default;
};

// The record as one line of UTF-8 JSON, newline included. Times carry their
// offset from UTC.
QByteArray ToJsonLine(const Record &record);

// What a line handed to RecordReader::ReadPadded must have readable after
// it, whatever it holds: the parser reads ahead a block at a time.
inline constexpr qsizetype kLinePadding = 64;

// Reads journal lines, strictly as JSON: a line that is not JSON (a key
// given twice included), is not an object, lacks a field every record has or
// holds a field of the wrong type gives nullopt and a reason. Fields this
// version does not know are checked as JSON and otherwise ignored, so
// journals from a newer version still read. The parser's buffers are kept
// from line to line.
class RecordReader final {
public:
    RecordReader();
    ~RecordReader();
    RecordReader(const RecordReader &) = delete;
    RecordReader &operator=(const RecordReader &) = delete;

    // kLinePadding bytes after line's last must be readable: a line inside
    // a larger buffer, or a buffer made that much longer.
    std::optional<Record> ReadPadded(QByteArrayView line, QString *why = nullptr);
    // Any line, copied into a padded buffer first.
    std::optional<Record> Read(QByteArrayView line, QString *why = nullptr);

private:
    struct Parser;
    std::unique_ptr<Parser> m_parser;
};

// One line, as RecordReader reads it.
std::optional<Record> FromJsonLine(QByteArrayView line, QString *why = nullptr);

// Date and time with the offset of the local zone ("2026-12-17T09:05:00+03:00").
QString IsoTime(const QDateTime &time);

} // namespace results
