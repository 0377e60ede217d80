// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "record.h"

#include "fastparse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QTimeZone>

namespace results {

namespace {

void PutOptional(QJsonObject &object, QLatin1StringView key, const std::optional<QString> &value)
{
    if (value)
        object.insert(key, *value);
}

// Each Take returns false when the field is there with the wrong type, or
// missing while required; *why then says which field.
bool TakeString(const QJsonObject &object, const char *key, QString &out, QString *why)
{
    const QJsonValue value = object.value(QLatin1StringView(key));
    if (!value.isString()) {
        if (why)
            *why = value.isUndefined()
                       ? QStringLiteral("missing field \"%1\"").arg(QLatin1StringView(key))
                       : QStringLiteral("field \"%1\" is not a string").arg(QLatin1StringView(key));
        return false;
    }
    out = value.toString();
    return true;
}

bool TakeOptionalString(const QJsonObject &object, const char *key, std::optional<QString> &out, QString *why)
{
    const QJsonValue value = object.value(QLatin1StringView(key));
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isString()) {
        if (why)
            *why = QStringLiteral("field \"%1\" is not a string").arg(QLatin1StringView(key));
        return false;
    }
    out = value.toString();
    return true;
}

bool IsWholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return number >= 0 && number <= 1e9 && number == static_cast<double>(static_cast<qint64>(number));
}

// A uid_t: past the counts' billion, to 2^32 - 1.
bool IsAccountNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return number >= 0 && number <= 4294967295.0 &&
           number == static_cast<double>(static_cast<qint64>(number));
}

bool TakeCount(const QJsonObject &object, const char *key, int &out, QString *why)
{
    const QJsonValue value = object.value(QLatin1StringView(key));
    if (!IsWholeNumber(value)) {
        if (why)
            *why = value.isUndefined()
                       ? QStringLiteral("missing field \"%1\"").arg(QLatin1StringView(key))
                       : QStringLiteral("field \"%1\" is not a whole number").arg(QLatin1StringView(key));
        return false;
    }
    out = value.toInt();
    return true;
}

bool TakeTime(const QJsonObject &object, const char *key, QDateTime &out, QString *why)
{
    QString text;
    if (!TakeString(object, key, text, why))
        return false;
    out = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!out.isValid()) {
        if (why)
            *why = QStringLiteral("field \"%1\" is not a date and time").arg(QLatin1StringView(key));
        return false;
    }
    return true;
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

std::optional<Record> FromJsonLine(QByteArrayView line, QString *why)
{
    if (std::optional<Record> record = detail::ParseRecordFast(line))
        return record;
    return detail::ParseRecordChecked(line, why);
}

std::optional<Record> detail::ParseRecordChecked(QByteArrayView line, QString *why)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError) {
        if (why)
            *why = QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset);
        return std::nullopt;
    }
    if (!document.isObject()) {
        if (why)
            *why = QStringLiteral("not a JSON object");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    Record record;
    if (!TakeString(object, "program", record.program, why) ||
        !TakeString(object, "version", record.version, why) ||
        !TakeString(object, "attempt", record.attempt, why) ||
        !TakeCount(object, "press", record.press, why) || !TakeTime(object, "started", record.started, why) ||
        !TakeTime(object, "pressed", record.pressed, why) || !TakeCount(object, "right", record.right, why) ||
        !TakeCount(object, "total", record.total, why) ||
        !TakeOptionalString(object, "seat", record.seat, why) ||
        !TakeOptionalString(object, "account", record.account, why) ||
        !TakeOptionalString(object, "full_name", record.fullName, why) ||
        !TakeOptionalString(object, "pupil", record.pupil, why) ||
        !TakeOptionalString(object, "class", record.pupilClass, why) ||
        !TakeOptionalString(object, "writer", record.writer, why))
        return std::nullopt;
    const QJsonValue uid = object.value(QLatin1StringView("uid"));
    if (IsAccountNumber(uid)) {
        record.uid = static_cast<qint64>(uid.toDouble());
    } else if (!uid.isUndefined() && !uid.isNull()) {
        if (why)
            *why = QStringLiteral("field \"uid\" is not an account number");
        return std::nullopt;
    }
    if (record.program.isEmpty() || record.attempt.isEmpty()) {
        if (why)
            *why = QStringLiteral("empty program or attempt");
        return std::nullopt;
    }

    const QJsonValue wrong = object.value(QLatin1StringView("wrong"));
    if (!wrong.isArray()) {
        if (why)
            *why = wrong.isUndefined() ? QStringLiteral("missing field \"wrong\"")
                                       : QStringLiteral("field \"wrong\" is not a list");
        return std::nullopt;
    }
    for (const QJsonValue &name : wrong.toArray()) {
        if (!name.isString()) {
            if (why)
                *why = QStringLiteral("field \"wrong\" holds a non-string");
            return std::nullopt;
        }
        record.wrong.append(name.toString());
    }

    const QJsonValue answers = object.value(QLatin1StringView("answers"));
    if (!answers.isArray()) {
        if (why)
            *why = answers.isUndefined() ? QStringLiteral("missing field \"answers\"")
                                         : QStringLiteral("field \"answers\" is not a list");
        return std::nullopt;
    }
    for (const QJsonValue &value : answers.toArray()) {
        if (!value.isObject()) {
            if (why)
                *why = QStringLiteral("an entry of \"answers\" is not an object");
            return std::nullopt;
        }
        const QJsonObject entry = value.toObject();
        QuestionAnswer answer;
        if (!TakeCount(entry, "number", answer.number, why) || !TakeString(entry, "name", answer.name, why) ||
            !TakeOptionalString(entry, "answer", answer.answer, why))
            return std::nullopt;
        const QJsonValue right = entry.value(QLatin1StringView("right"));
        if (right.isBool())
            answer.right = right.toBool();
        else if (!right.isUndefined() && !right.isNull()) {
            if (why)
                *why =
                    QStringLiteral("field \"right\" of question %1 is not true or false").arg(answer.number);
            return std::nullopt;
        }
        const QJsonValue cut = entry.value(QLatin1StringView("cut"));
        if (cut.isBool())
            answer.cut = cut.toBool();
        else if (!cut.isUndefined() && !cut.isNull()) {
            if (why)
                *why = QStringLiteral("field \"cut\" of question %1 is not true or false").arg(answer.number);
            return std::nullopt;
        }
        record.answers.push_back(std::move(answer));
    }
    return record;
}

} // namespace results
