// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "record.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace results {

namespace {

void PutOptional(QJsonObject &object, QLatin1StringView key, const std::optional<QString> &value)
{
    if (value)
        object.insert(key, *value);
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// count decimal digits at text[at]; -1 when any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

QDateTime ReadIsoTime(std::string_view text)
{
    // Qt's reader builds a QString and tries each of ISO's forms; the
    // journal writes one form, two times a record, and this takes it
    // straight: "2026-09-01T08:30:00+03:00" or "...Z". Any other form goes
    // to Qt's reader, which decides as it always did.
    const bool utc = text.size() == 20 && text[19] == 'Z';
    const bool offset = text.size() == 25 && (text[19] == '+' || text[19] == '-') && text[22] == ':';
    if ((utc || offset) && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' &&
        text[16] == ':') {
        const int year = Digits(text, 0, 4);
        const int month = Digits(text, 5, 2);
        const int day = Digits(text, 8, 2);
        const int hour = Digits(text, 11, 2);
        const int minute = Digits(text, 14, 2);
        const int second = Digits(text, 17, 2);
        const int offsetHours = offset ? Digits(text, 20, 2) : 0;
        const int offsetMinutes = offset ? Digits(text, 23, 2) : 0;
        const QDate date = year >= 1 && month >= 0 && day >= 0 ? QDate(year, month, day) : QDate();
        // A zero offset Qt's reader may take as UTC or as an offset: left
        // to it.
        if (date.isValid() && QTime::isValid(hour, minute, second) && offsetHours >= 0 && offsetHours <= 14 &&
            offsetMinutes >= 0 && offsetMinutes < 60 && (utc || offsetHours + offsetMinutes > 0)) {
            const QTime time(hour, minute, second);
            if (utc)
                return QDateTime(date, time, Qt::UTC);
            const int seconds = (offsetHours * 60 + offsetMinutes) * 60;
            return QDateTime(date, time, Qt::OffsetFromUTC, text[19] == '-' ? -seconds : seconds);
        }
    }
    return QDateTime::fromString(FromUtf8(text), Qt::ISODateWithMs);
}

} // namespace

QString IsoTime(const QDateTime &time)
{
    // Qt writes the offset only for a time held as an offset from UTC.
    const QDateTime fixed = time.toOffsetFromUtc(time.offsetFromUtc());
    return fixed.toString(Qt::ISODate);
}

QByteArray ToJsonLine(const Record &record)
{
    QJsonObject object{
        {QLatin1StringView("program"), record.program},
        {QLatin1StringView("version"), record.version},
        {QLatin1StringView("attempt"), record.attempt},
        {QLatin1StringView("press"), record.press},
        {QLatin1StringView("started"), IsoTime(record.started)},
        {QLatin1StringView("pressed"), IsoTime(record.pressed)},
        {QLatin1StringView("right"), record.right},
        {QLatin1StringView("total"), record.total},
        {QLatin1StringView("wrong"), QJsonArray::fromStringList(record.wrong)},
    };
    PutOptional(object, QLatin1StringView("seat"), record.seat);
    PutOptional(object, QLatin1StringView("account"), record.account);
    PutOptional(object, QLatin1StringView("full_name"), record.fullName);
    PutOptional(object, QLatin1StringView("pupil"), record.pupil);
    PutOptional(object, QLatin1StringView("class"), record.pupilClass);
    PutOptional(object, QLatin1StringView("writer"), record.writer);
    if (record.uid)
        object.insert(QLatin1StringView("uid"), *record.uid);
    QJsonArray answers;
    for (const QuestionAnswer &answer : record.answers) {
        QJsonObject entry{{QLatin1StringView("number"), answer.number},
                          {QLatin1StringView("name"), answer.name}};
        if (answer.answer)
            entry.insert(QLatin1StringView("answer"), *answer.answer);
        if (answer.right)
            entry.insert(QLatin1StringView("right"), *answer.right);
        if (answer.cut)
            entry.insert(QLatin1StringView("cut"), true);
        answers.append(entry);
    }
    object.insert(QLatin1StringView("answers"), answers);
    QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    line.append('\n');
    return line;
}

namespace {

namespace dom = simdjson::dom;

static_assert(kLinePadding >= static_cast<qsizetype>(simdjson::SIMDJSON_PADDING));

// Fields this version does not know may hold anything JSON allows, nested
// no deeper than this: a line nested thousands deep is damage, not a newer
// version.
constexpr std::size_t kDeepest = 64;

// Past this, the parser's buffers (some 14 bytes for each byte of the line)
// are given back after the line rather than kept for the next one.
constexpr std::size_t kLargeLine = std::size_t{1} << 20;

QString NotJson(simdjson::error_code error)
{
    if (error == simdjson::DEPTH_ERROR)
        return QStringLiteral("not JSON (nested deeper than %1 levels)").arg(kDeepest);
    return QStringLiteral("not JSON (%1)").arg(QString::fromUtf8(simdjson::error_message(error)));
}

QString Twice(std::string_view key)
{
    return QStringLiteral("not JSON (field \"%1\" appears twice)").arg(FromUtf8(key));
}

// JSON lets an object name a key twice and leaves what it means to the
// reader; a journal line never does, so one that does is damaged, at any
// depth. A key named twice goes to why.
bool NoKeyTwice(dom::element value, QString &why)
{
    if (value.type() == dom::element_type::ARRAY) {
        for (const dom::element item : dom::array(value)) {
            if (!NoKeyTwice(item, why))
                return false;
        }
        return true;
    }
    if (value.type() != dom::element_type::OBJECT)
        return true;
    const dom::object object(value);
    // A record's objects have a few keys each, compared pairwise; a line
    // made to have thousands is sorted instead, so that it costs no more
    // than its length.
    constexpr std::size_t kFew = 24;
    std::array<std::string_view, kFew> few;
    std::vector<std::string_view> many;
    std::size_t count = 0;
    for (const dom::key_value_pair field : object) {
        if (count < kFew) {
            if (std::find(few.begin(), few.begin() + count, field.key) != few.begin() + count) {
                why = Twice(field.key);
                return false;
            }
            few[count] = field.key;
        } else {
            many.push_back(field.key);
        }
        ++count;
        if (!NoKeyTwice(field.value, why))
            return false;
    }
    if (!many.empty()) {
        many.insert(many.end(), few.begin(), few.end());
        std::sort(many.begin(), many.end());
        if (const auto twice = std::adjacent_find(many.begin(), many.end()); twice != many.end()) {
            why = Twice(*twice);
            return false;
        }
    }
    return true;
}

// The texts a journal repeats (programs, versions, seats, names, and above
// all the items' texts in every answer) as QStrings made once and shared:
// a record of 23 answers then costs no conversion and no allocation for
// most of them. Direct-mapped, so that a school of many names keeps it no
// bigger than its slots.
class Texts final {
public:
    QString Get(std::string_view text)
    {
        if (text.size() > kLongest)
            return FromUtf8(text);
        Slot &slot = m_slots[std::hash<std::string_view>{}(text) & (kSlots - 1)];
        if (slot.bytes != text) {
            slot.bytes.assign(text);
            slot.text = FromUtf8(text);
        }
        return slot.text;
    }

private:
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::size_t kLongest = 256;
    struct Slot {
        std::string bytes;
        QString text;
    };
    std::vector<Slot> m_slots = std::vector<Slot>(kSlots);
};

// One field's outcome: absent, read, or there and not of its type.
struct Field {
    bool seen = false;
    QString problem;
};

enum AnswerKey : std::size_t { kNumber, kName, kAnswer, kRightVerdict, kCut, kAnswerKeys };
constexpr std::array<std::string_view, kAnswerKeys> kAnswerKeyNames = {"number", "name", "answer", "right",
                                                                       "cut"};

// The record's keys, in the order a damaged line's first problem is told.
enum RecordKey : std::size_t {
    kProgram,
    kVersion,
    kAttempt,
    kPress,
    kStarted,
    kPressed,
    kRightCount,
    kTotal,
    kSeat,
    kAccount,
    kFullName,
    kPupil,
    kClass,
    kWriter,
    kUid,
    kWrong,
    kAnswers,
    kRecordKeys
};
constexpr std::array<std::string_view, kRecordKeys> kRecordKeyNames = {
    "program", "version",   "attempt", "press", "started", "pressed", "right", "total",  "seat",
    "account", "full_name", "pupil",   "class", "writer",  "uid",     "wrong", "answers"};

// A whole number from 0 to most. JSON has one kind of number, so 3.0 is 3.
std::optional<qint64> Whole(dom::element value, double most)
{
    switch (value.type()) {
    case dom::element_type::INT64: {
        const std::int64_t number = std::int64_t(value);
        if (number >= 0 && static_cast<double>(number) <= most)
            return number;
        return std::nullopt;
    }
    case dom::element_type::DOUBLE: {
        const double number = double(value);
        if (number >= 0 && number <= most && number == std::floor(number))
            return static_cast<qint64>(number);
        return std::nullopt;
    }
    default:
        // Past 2^63 is past any bound here.
        return std::nullopt;
    }
}

// True or false, or null for none; false for any other value.
bool TakeBool(dom::element value, std::optional<bool> &out)
{
    if (value.type() == dom::element_type::BOOL)
        out = bool(value);
    return value.type() == dom::element_type::BOOL || value.type() == dom::element_type::NULL_VALUE;
}

// One parsed line into a record. The fields are taken as they come and
// their problems told in the record's own order, so that a line wrong in
// several places is reported by the first; damage to the JSON itself (a key
// twice) is told before any of them.
class Reading final {
public:
    explicit Reading(Texts &texts) : m_texts(texts) {}

    std::optional<Record> Read(dom::element root, QString *why);

private:
    // A key twice in an object: the known keys are counted as they are
    // taken, the others compared here, with all inside their values.
    bool Unknown(std::vector<std::string_view> &others, const dom::key_value_pair &member)
    {
        if (std::find(others.begin(), others.end(), member.key) != others.end()) {
            m_damage = Twice(member.key);
            return false;
        }
        others.push_back(member.key);
        return NoKeyTwice(member.value, m_damage);
    }

    void TakeString(dom::element value, std::string_view key, QString &out, Field &field)
    {
        if (value.type() == dom::element_type::STRING)
            out = m_texts.Get(std::string_view(value));
        else
            field.problem = QStringLiteral("field \"%1\" is not a string").arg(FromUtf8(key));
    }

    void TakeOptionalString(dom::element value, std::string_view key, std::optional<QString> &out,
                            Field &field)
    {
        if (value.type() == dom::element_type::STRING)
            out = m_texts.Get(std::string_view(value));
        else if (value.type() != dom::element_type::NULL_VALUE)
            field.problem = QStringLiteral("field \"%1\" is not a string").arg(FromUtf8(key));
    }

    static void TakeCount(dom::element value, std::string_view key, int &out, Field &field)
    {
        if (const std::optional<qint64> number = Whole(value, 1e9))
            out = static_cast<int>(*number);
        else
            field.problem = QStringLiteral("field \"%1\" is not a whole number").arg(FromUtf8(key));
    }

    static bool IsList(dom::element value, std::string_view key, Field &field)
    {
        if (value.type() == dom::element_type::ARRAY)
            return true;
        field.problem = QStringLiteral("field \"%1\" is not a list").arg(FromUtf8(key));
        return false;
    }

    static void TakeTime(dom::element value, std::string_view key, QDateTime &out, Field &field)
    {
        if (value.type() != dom::element_type::STRING) {
            field.problem = QStringLiteral("field \"%1\" is not a string").arg(FromUtf8(key));
            return;
        }
        out = ReadIsoTime(std::string_view(value));
        if (!out.isValid())
            field.problem = QStringLiteral("field \"%1\" is not a date and time").arg(FromUtf8(key));
    }

    bool TakeAnswer(dom::object object, QuestionAnswer &answer, QString &why);
    bool TakeField(std::size_t which, dom::element value, Record &record, Field &field);

    Texts &m_texts;
    QString m_damage;
};

// One entry of "answers"; false when the line is damaged, why set when the
// entry is not good.
bool Reading::TakeAnswer(dom::object object, QuestionAnswer &answer, QString &why)
{
    std::array<Field, kAnswerKeys> fields;
    std::vector<std::string_view> others;
    std::optional<bool> cut;
    bool rightGood = true;
    bool cutGood = true;
    for (const dom::key_value_pair member : object) {
        const auto known = std::find(kAnswerKeyNames.begin(), kAnswerKeyNames.end(), member.key);
        if (known == kAnswerKeyNames.end()) {
            if (!Unknown(others, member))
                return false;
            continue;
        }
        const auto which = static_cast<std::size_t>(known - kAnswerKeyNames.begin());
        Field &field = fields[which];
        if (field.seen) {
            m_damage = Twice(member.key);
            return false;
        }
        field.seen = true;
        switch (which) {
        case kNumber:
            TakeCount(member.value, member.key, answer.number, field);
            break;
        case kName:
            TakeString(member.value, member.key, answer.name, field);
            break;
        case kAnswer:
            TakeOptionalString(member.value, member.key, answer.answer, field);
            break;
        case kRightVerdict:
            rightGood = TakeBool(member.value, answer.right);
            break;
        default:
            cutGood = TakeBool(member.value, cut);
            break;
        }
        if (!rightGood || !cutGood) {
            // Nested damage is still damage, whatever the type problem.
            if (!NoKeyTwice(member.value, m_damage))
                return false;
        }
    }
    answer.cut = cut.value_or(false);
    for (std::size_t key = kNumber; key <= kAnswer; ++key) {
        if (key != kAnswer && !fields[key].seen) {
            why = QStringLiteral("missing field \"%1\"").arg(FromUtf8(kAnswerKeyNames[key]));
            return true;
        }
        if (!fields[key].problem.isEmpty()) {
            why = fields[key].problem;
            return true;
        }
    }
    if (!rightGood)
        why = QStringLiteral("field \"right\" of question %1 is not true or false").arg(answer.number);
    else if (!cutGood)
        why = QStringLiteral("field \"cut\" of question %1 is not true or false").arg(answer.number);
    return true;
}

// False when the line is damaged; a value of the wrong type goes to field.
bool Reading::TakeField(std::size_t which, dom::element value, Record &record, Field &field)
{
    const std::string_view key = kRecordKeyNames[which];
    switch (which) {
    case kProgram:
        TakeString(value, key, record.program, field);
        break;
    case kVersion:
        TakeString(value, key, record.version, field);
        break;
    case kAttempt:
        // Every attempt's own: not worth a slot among the shared texts.
        if (value.type() == dom::element_type::STRING)
            record.attempt = FromUtf8(std::string_view(value));
        else
            TakeString(value, key, record.attempt, field);
        break;
    case kPress:
        TakeCount(value, key, record.press, field);
        break;
    case kStarted:
        TakeTime(value, key, record.started, field);
        break;
    case kPressed:
        TakeTime(value, key, record.pressed, field);
        break;
    case kRightCount:
        TakeCount(value, key, record.right, field);
        break;
    case kTotal:
        TakeCount(value, key, record.total, field);
        break;
    case kSeat:
        TakeOptionalString(value, key, record.seat, field);
        break;
    case kAccount:
        TakeOptionalString(value, key, record.account, field);
        break;
    case kFullName:
        TakeOptionalString(value, key, record.fullName, field);
        break;
    case kPupil:
        TakeOptionalString(value, key, record.pupil, field);
        break;
    case kClass:
        TakeOptionalString(value, key, record.pupilClass, field);
        break;
    case kWriter:
        TakeOptionalString(value, key, record.writer, field);
        break;
    case kUid:
        if (const std::optional<qint64> number = Whole(value, 4294967295.0))
            record.uid = *number;
        else if (value.type() != dom::element_type::NULL_VALUE)
            field.problem = QStringLiteral("field \"uid\" is not an account number");
        break;
    case kWrong:
        if (!IsList(value, key, field))
            break;
        record.wrong.reserve(static_cast<qsizetype>(dom::array(value).size()));
        for (const dom::element name : dom::array(value)) {
            if (name.type() == dom::element_type::STRING)
                record.wrong.append(m_texts.Get(std::string_view(name)));
            else if (field.problem.isEmpty())
                field.problem = QStringLiteral("field \"wrong\" holds a non-string");
        }
        break;
    case kAnswers:
        if (!IsList(value, key, field))
            break;
        record.answers.reserve(dom::array(value).size());
        for (const dom::element entry : dom::array(value)) {
            if (entry.type() != dom::element_type::OBJECT) {
                if (field.problem.isEmpty())
                    field.problem = QStringLiteral("an entry of \"answers\" is not an object");
                continue;
            }
            QuestionAnswer answer;
            QString why;
            if (!TakeAnswer(dom::object(entry), answer, why))
                return false;
            if (why.isEmpty())
                record.answers.push_back(std::move(answer));
            else if (field.problem.isEmpty())
                field.problem = why;
        }
        break;
    default:
        break;
    }
    // What is not of its type may still hide a key twice.
    return field.problem.isEmpty() || NoKeyTwice(value, m_damage);
}

std::optional<Record> Reading::Read(dom::element root, QString *why)
{
    const auto fail = [why](QString reason) -> std::optional<Record> {
        if (why)
            *why = std::move(reason);
        return std::nullopt;
    };
    if (root.type() != dom::element_type::OBJECT) {
        if (!NoKeyTwice(root, m_damage))
            return fail(m_damage);
        return fail(QStringLiteral("not a JSON object"));
    }
    Record record;
    std::array<Field, kRecordKeys> fields;
    std::vector<std::string_view> others;
    for (const dom::key_value_pair member : dom::object(root)) {
        const auto known = std::find(kRecordKeyNames.begin(), kRecordKeyNames.end(), member.key);
        if (known == kRecordKeyNames.end()) {
            if (!Unknown(others, member))
                return fail(m_damage);
            continue;
        }
        const auto which = static_cast<std::size_t>(known - kRecordKeyNames.begin());
        if (fields[which].seen)
            return fail(Twice(member.key));
        fields[which].seen = true;
        if (!TakeField(which, member.value, record, fields[which]))
            return fail(m_damage);
    }
    for (std::size_t key = kProgram; key <= kUid; ++key) {
        if (key <= kTotal && !fields[key].seen)
            return fail(QStringLiteral("missing field \"%1\"").arg(FromUtf8(kRecordKeyNames[key])));
        if (!fields[key].problem.isEmpty())
            return fail(fields[key].problem);
    }
    if (record.program.isEmpty() || record.attempt.isEmpty())
        return fail(QStringLiteral("empty program or attempt"));
    for (const std::size_t key : {kWrong, kAnswers}) {
        if (!fields[key].seen)
            return fail(QStringLiteral("missing field \"%1\"").arg(FromUtf8(kRecordKeyNames[key])));
        if (!fields[key].problem.isEmpty())
            return fail(fields[key].problem);
    }
    return record;
}

} // namespace

struct RecordReader::Parser {
    Parser() { Reset(); }
    void Reset()
    {
        parser = dom::parser{};
        // The depth counts the record itself. A parser short of memory
        // says so on the first line it is given.
        if (parser.allocate(4096, kDeepest) != simdjson::SUCCESS)
            parser = dom::parser{};
    }
    dom::parser parser;
    Texts texts;
    QByteArray padded;
};

RecordReader::RecordReader() : m_parser(std::make_unique<Parser>())
{
}

RecordReader::~RecordReader() = default;

std::optional<Record> RecordReader::ReadPadded(QByteArrayView line, QString *why)
{
    const auto size = static_cast<std::size_t>(line.size());
    std::optional<Record> record;
    dom::element root;
    if (const auto error = m_parser->parser.parse(line.data(), size, false).get(root)) {
        if (why)
            *why = NotJson(error);
    } else {
        record = Reading(m_parser->texts).Read(root, why);
    }
    if (size > kLargeLine)
        m_parser->Reset();
    return record;
}

std::optional<Record> RecordReader::Read(QByteArrayView line, QString *why)
{
    QByteArray &padded = m_parser->padded;
    padded.clear();
    padded.reserve(line.size() + kLinePadding);
    padded.append(line);
    padded.append(kLinePadding, '\0');
    std::optional<Record> record = ReadPadded(QByteArrayView(padded.constData(), line.size()), why);
    if (padded.size() > static_cast<qsizetype>(kLargeLine))
        padded = QByteArray();
    return record;
}

std::optional<Record> FromJsonLine(QByteArrayView line, QString *why)
{
    return RecordReader().Read(line, why);
}

} // namespace results
