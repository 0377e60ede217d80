// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "journal_fixtures.h"
#include "record.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using results::Record;

// One record per line: what is written reads back the same, fields that
// cannot be known stay out of the line, and every kind of damage a line can
// take is told apart from a record.
class TstResultsRecord final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs these slots in the order they stand. A slot ending in _data fills the table for
    // the slot named without that ending, which then runs once for every row.
    void roundTrip_data();
    void roundTrip();
    void oneLineOfUtf8();
    void timesCarryTheirOffset();
    void unknownFieldsAreAbsent();
    void damagedLines_data();
    void damagedLines();
    void newerFieldsAreRead();
    void strictReading_data();
    void strictReading();
    void timesAsQtReadsThem_data();
    void timesAsQtReadsThem();
};

void TstResultsRecord::roundTrip_data()
{
    // The column's name and type have to match the QFETCH in roundTrip.
    QTest::addColumn<Record>("record");
    QTest::newRow("full") << SampleRecord();
    // The optional fields are emptied one after another, so the line has to do without them and
    // the reader has to leave them empty, not put a blank string there.
    Record bare = SampleRecord();
    bare.seat.reset();
    bare.account.reset();
    bare.fullName.reset();
    QTest::newRow("nothing known of the seat or account") << bare;
    // Cyrillic letters and angle quotes take more than one byte each in UTF-8, so this row also
    // shows that text survives the way from characters to bytes and back.
    Record named = SampleRecord(QStringLiteral("a"), 3, 23);
    named.pupil = QStringLiteral("Иванова Мария");
    named.pupilClass = QStringLiteral("9 «Б»");
    QTest::newRow("pupil named, third press, 23 questions") << named;
    // A verdict has three states: right, wrong and not known. The missing one must not come back
    // as false.
    Record unjudged = SampleRecord();
    unjudged.answers[1].right.reset();
    QTest::newRow("a question without a verdict") << unjudged;
    Record stamped = SampleRecord();
    stamped.writer = QStringLiteral("helper");
    // This is 2^32 - 2: it fits 32 bits without a sign but not with one, so a signed int on the
    // way would spoil it. 4294967296 no longer fits and is refused in damagedLines_data.
    stamped.uid = 4294967294;
    stamped.answers[0].cut = true;
    QTest::newRow("stamped by the helper, an answer cut") << stamped;
}

void TstResultsRecord::roundTrip()
{
    QFETCH(Record, record);
    const QByteArray line = results::ToJsonLine(record);
    QString why;
    const std::optional<Record> read = results::FromJsonLine(line, &why);
    // The optional is checked before it is dereferenced below. QVERIFY2 leaves the slot on failure
    // and prints the reason the reader gave.
    QVERIFY2(read, qPrintable(why));
    // The answers are compared before the whole record, so that a failure says which part differs.
    QCOMPARE(read->answers, record.answers);
    // QDateTime compares moments, not how they are written: 08:30+03:00 equals 05:30Z. A lost
    // offset shows only when the offsets themselves are compared.
    QCOMPARE(read->pressed.offsetFromUtc(), record.pressed.offsetFromUtc());
    QVERIFY(*read == record);
}

void TstResultsRecord::oneLineOfUtf8()
{
    Record record = SampleRecord();
    // A line break inside an answer has to be escaped by the writer. Written raw, it would split
    // the record in two for whoever reads the journal by lines.
    record.answers[0].answer = QStringLiteral("две\nстроки");
    const QByteArray line = results::ToJsonLine(record);
    QVERIFY(line.endsWith('\n'));
    // One line feed in all, and the check above puts it at the end, so none is left inside the
    // record.
    QCOMPARE(line.count('\n'), 1);
    QVERIFY(line.contains("Ученик седьмого места"));
    // Decoding replaces invalid bytes with U+FFFD, which encodes to other bytes. Getting the same
    // bytes back therefore shows that the line is valid UTF-8.
    QVERIFY(QString::fromUtf8(line).toUtf8() == line);
}

void TstResultsRecord::timesCarryTheirOffset()
{
    // Qt's own JSON parser reads the line here, not FromJsonLine, so a mistake shared by the
    // writer and our reader cannot hide.
    const QJsonObject object = QJsonDocument::fromJson(results::ToJsonLine(SampleRecord())).object();
    QCOMPARE(object.value(QLatin1String("started")).toString(), QStringLiteral("2026-09-01T08:30:00+03:00"));
    QCOMPARE(object.value(QLatin1String("pressed")).toString(), QStringLiteral("2026-09-01T08:51:00+03:00"));
    // A time in UTC is written with Z, not with +00:00.
    const QDateTime utc(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    QCOMPARE(results::IsoTime(utc), QStringLiteral("2026-01-02T03:04:05Z"));
}

void TstResultsRecord::unknownFieldsAreAbsent()
{
    Record record = SampleRecord();
    // Only the full name is emptied here. The pupil and class are absent from the line too,
    // because the sample does not set them.
    record.fullName.reset();
    record.answers[2].answer.reset();
    const QJsonObject object = QJsonDocument::fromJson(results::ToJsonLine(record)).object();
    QVERIFY(!object.contains(QLatin1String("full_name")));
    QVERIFY(!object.contains(QLatin1String("pupil")));
    QVERIFY(!object.contains(QLatin1String("class")));
    QVERIFY(object.contains(QLatin1String("account")));
    // Index 2 is the answer emptied above. Only its text drops out of the entry; its verdict is
    // known and stays a JSON boolean.
    const QJsonObject third = object.value(QLatin1String("answers")).toArray().at(2).toObject();
    QVERIFY(!third.contains(QLatin1String("answer")));
    QVERIFY(third.value(QLatin1String("right")).isBool());
}

void TstResultsRecord::damagedLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("reason");
    // The line feed is taken off so that the rows below can cut the text or add to it right at the
    // closing brace.
    const QByteArray good = results::ToJsonLine(SampleRecord()).trimmed();
    // Each call parses the good line afresh, so that one row's damage does not reach the next. The
    // result is valid JSON with a single key gone, which tests the check on fields and not the
    // parser.
    const auto without = [&good](const char *key) {
        QJsonObject object = QJsonDocument::fromJson(good).object();
        object.remove(QLatin1String(key));
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    // The insert replaces the value if the key is there and adds the key if it is not. The
    // sample's press is replaced this way.
    const auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject object = QJsonDocument::fromJson(good).object();
        object.insert(QLatin1String(key), value);
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    QTest::newRow("cut short by a power loss") << good.left(good.size() / 2) << "not JSON";
    // The zero bytes are part of the array, since its length is given, and the reader has to see
    // them as damage and not as the end of the text.
    QTest::newRow("zeros where the tail was") << good.left(40) + QByteArray(30, '\0') << "not JSON";
    QTest::newRow("not JSON at all") << QByteArray("hello") << "not JSON";
    // This is good JSON, so the reason differs from the rows above: a line has to hold an object
    // at its top.
    QTest::newRow("an array") << QByteArray("[1,2]") << "not a JSON object";
    QTest::newRow("no attempt") << without("attempt") << "missing field \"attempt\"";
    QTest::newRow("no answers") << without("answers") << "missing field \"answers\"";
    // Text is not converted: "1" is refused although it looks like the number 1.
    QTest::newRow("press as text") << with("press", QStringLiteral("1"))
                                   << "field \"press\" is not a whole number";
    // Whole numbers here start at zero, so a negative count gets the same reason as a fractional
    // one.
    QTest::newRow("right negative") << with("right", -1) << "field \"right\" is not a whole number";
    QTest::newRow("right fractional") << with("right", 1.5) << "field \"right\" is not a whole number";
    QTest::newRow("time not a time") << with("pressed", QStringLiteral("вчера")) << "not a date and time";
    QTest::newRow("seat a number") << with("seat", 7) << "field \"seat\" is not a string";
    QTest::newRow("wrong not a list")
        << with("wrong", QStringLiteral("A1")) << "field \"wrong\" is not a list";
    QTest::newRow("wrong holds a number") << with("wrong", QJsonArray{1}) << "non-string";
    QTest::newRow("answer entry a number") << with("answers", QJsonArray{5}) << "is not an object";
    QTest::newRow("uid as text") << with("uid", QStringLiteral("1000"))
                                 << "field \"uid\" is not an account number";
    QTest::newRow("uid negative") << with("uid", -1) << "field \"uid\" is not an account number";
    // 2^32 is one more than 32 bits can hold. Cut down to 32 bits it would become 0, so the range
    // has to be checked before the value is narrowed.
    QTest::newRow("uid past 32 bits")
        << with("uid", 4294967296.0) << "field \"uid\" is not an account number";
    QTest::newRow("writer a number") << with("writer", 1) << "field \"writer\" is not a string";
    // The entry has its number and name in order, so the fault is reached at cut, and the reason
    // can say which question it is in.
    QTest::newRow("cut as text") << with("answers", QJsonArray{QJsonObject{
                                                        {"number", 1}, {"name", "A1"}, {"cut", "yes"}}})
                                 << "field \"cut\" of question 1 is not true or false";
    QTest::newRow("verdict as text") << with("answers", QJsonArray{QJsonObject{
                                                            {"number", 1}, {"name", "A1"}, {"right", "yes"}}})
                                     << "not true or false";
}

void TstResultsRecord::damagedLines()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, reason);
    QString why;
    // The test stops here if a damaged line is taken for a record; the reason is looked at only
    // after a refusal.
    QVERIFY(!results::FromJsonLine(line, &why));
    // Reasons in the table are fragments, so the message may say more around them, such as which
    // question is meant.
    QVERIFY2(why.contains(reason), qPrintable(why));
}

void TstResultsRecord::newerFieldsAreRead()
{
    QJsonObject object = QJsonDocument::fromJson(results::ToJsonLine(SampleRecord())).object();
    // Neither key belongs to the record. The line must still be read, and the result must equal
    // the sample, so that an older reader can take lines with fields added later.
    object.insert(QLatin1String("room"), QStringLiteral("301"));
    object.insert(QLatin1String("duration_s"), 1200);
    const std::optional<Record> read =
        results::FromJsonLine(QJsonDocument(object).toJson(QJsonDocument::Compact));
    QVERIFY(read);
    QVERIFY(*read == SampleRecord());
}

void TstResultsRecord::strictReading_data()
{
    // Lines as other writers, editors and damage leave them: each is read
    // into exactly the record it holds, or refused with the reason the
    // report prints. A reason of none means the line is good.
    QTest::addColumn<QByteArray>("line");
    // In rows that give a reason this value is only a filler: strictReading returns before it
    // looks at it.
    QTest::addColumn<Record>("expected");
    QTest::addColumn<QString>("reason");
    const Record sample = SampleRecord();
    const QByteArray good = results::ToJsonLine(sample).trimmed();
    // The rows below edit the line as text, so they depend on its exact spelling: compact, with
    // account as the first key. These checks stop the table at once if the writer or the sample no
    // longer gives that.
    QVERIFY(good.contains("{\"account\":\"pupil7\""));
    QVERIFY(good.contains("\"press\":1,"));
    QVERIFY(good.contains("\"right\":2,"));
    QVERIFY(good.contains("\"wrong\":[\"A2\",\"A4\"]"));
    // An edit that changes nothing ends the whole program. Otherwise a row that expects a good
    // line would pass on the untouched sample and test nothing. The replacement is made at every
    // place where the text occurs, so the text to find has to be long enough to hit only the
    // wanted spot.
    const auto replaced = [&good](const char *from, const char *to) {
        const QByteArray line = QByteArray(good).replace(from, to);
        if (line == good)
            qFatal("%s is not in the sample line", from);
        return line;
    };
    const QString none;

    QTest::newRow("as written") << good << sample << none;
    // JSON allows white space after the value, and a carriage return counts as such. The x in
    // "trailing garbage" below does not.
    QTest::newRow("carriage return at the end") << good + "\r" << sample << none;
    Record odd = sample;
    // The quote, the backslash and the control characters must be escaped inside a JSON string.
    // The emoji lies past U+FFFF and takes two UTF-16 units, which have to stay together.
    odd.pupil = QStringLiteral("Quote \" backslash \\ tab\t line\n \u0001 emoji \U0001F600 end");
    QTest::newRow("escapes") << results::ToJsonLine(odd).trimmed() << odd << none;
    Record escaped = sample;
    escaped.account = QStringLiteral("pupil\U0001F600/7");
    QTest::newRow("escaped by another writer")
        << replaced("\"pupil7\"", "\"p\\u0075pil\\ud83d\\ude00\\/7\"") << escaped << none;
    Record quoted = sample;
    quoted.account = QStringLiteral("pu\"pil7");
    QTest::newRow("escaped keys and values")
        << QByteArray(good)
               .replace("\"account\":\"pupil7\"", "\"\\u0061ccount\":\"pu\\\"pil7\"")
               .replace("\"name\":", "\"n\\u0061me\":")
        << quoted << none;
    // The replacement runs over the whole line, strings included. The sample must have no comma
    // inside a value, or that value would change and no longer match.
    QTest::newRow("spaces between tokens")
        << QByteArray(good).replace(",", " ,\t").replace("\":", "\" : ") << sample << none;
    // An unknown field is skipped whatever it holds. This one nests a list, an object, a string,
    // null, a boolean and numbers with a sign, a fraction and an exponent, so the skipping has to
    // find the right end.
    QTest::newRow("newer nested field")
        << replaced("{\"account\"", "{\"x\":{\"a\":[1,2.5e3,-0.5,null,true,{}],\"b\":\"\"},\"account\"")
        << sample << none;
    // The value counts, not the spelling: 1.0 is 1 and 2e0 is 2. A press of 1.5, further down, is
    // refused.
    QTest::newRow("whole numbers written with a fraction or exponent")
        << replaced("\"press\":1,", "\"press\":1.0,").replace("\"right\":2,", "\"right\":2e0,") << sample
        << none;
    // A null in an optional field means the same as leaving the field out.
    Record unnamed = sample;
    unnamed.account.reset();
    QTest::newRow("null where optional") << replaced("\"pupil7\"", "null") << unnamed << none;
    Record stamped = sample;
    stamped.writer = QStringLiteral("helper");
    stamped.uid = 1001;
    stamped.answers[0].cut = true;
    // New fields are put in front of account, the first key, so the line stays good JSON. The cut
    // goes into the first answer only, found by its number.
    QTest::newRow("helper's fields") << replaced("{\"account\"",
                                                 "{\"writer\":\"helper\",\"uid\":1001,\"account\"")
                                            .replace("\"number\":1,", "\"number\":1,\"cut\":true,")
                                     << stamped << none;

    QTest::newRow("uid as text") << replaced("{\"account\"", "{\"uid\":\"1001\",\"account\"") << sample
                                 << "field \"uid\" is not an account number";
    // A 1 is not taken for true.
    QTest::newRow("cut as a number") << replaced("\"number\":1,", "\"number\":1,\"cut\":1,") << sample
                                     << "field \"cut\" of question 1 is not true or false";
    QTest::newRow("press fractional")
        << replaced("\"press\":1,", "\"press\":1.5,") << sample << "field \"press\" is not a whole number";
    QTest::newRow("right as text") << replaced("\"right\":2,", "\"right\":\"2\",") << sample
                                   << "field \"right\" is not a whole number";
    // Both fields are spoilt, right with text and press with -1. One reason comes back, and it has
    // to be the one for press.
    QTest::newRow("the first problem in the record's order is told")
        << replaced("\"right\":2,", "\"right\":\"2\",").replace("\"press\":1,", "\"press\":-1,") << sample
        << "field \"press\" is not a whole number";

    // Not JSON, whatever a looser reader made of them.
    QTest::newRow("leading zero") << replaced("\"press\":1,", "\"press\":01,") << sample << "not JSON";
    // JSON forbids a zero in front of other digits. Reading 01001 as 1001 would accept a line that
    // is not JSON.
    QTest::newRow("leading zero in the account number")
        << replaced("{\"account\"", "{\"uid\":01001,\"account\"") << sample << "not JSON";
    // Fields the record does not know are held to the same grammar: skipping a value does not mean
    // leaving it unchecked.
    QTest::newRow("leading zero in a newer field")
        << replaced("{\"account\"", "{\"room\":0301,\"account\"") << sample << "not JSON";
    QTest::newRow("number without a digit before the point")
        << replaced("{\"account\"", "{\"x\":.5,\"account\"") << sample << "not JSON";
    QTest::newRow("number without a digit after the point")
        << replaced("{\"account\"", "{\"x\":1.e5,\"account\"") << sample << "not JSON";
    QTest::newRow("plus sign") << replaced("\"press\":1,", "\"press\":+1,") << sample << "not JSON";
    QTest::newRow("literal misspelt in a newer field")
        << replaced("{\"account\"", "{\"x\":[nul],\"account\"") << sample << "not JSON";
    QTest::newRow("trailing comma") << replaced("\"A4\"]", "\"A4\",]") << sample << "not JSON";
    QTest::newRow("single quotes") << replaced("\"pupil7\"", "'pupil7'") << sample << "not JSON";
    QTest::newRow("lone surrogate") << replaced("\"pupil7\"", "\"\\ud83d\"") << sample << "not JSON";
    // The byte 0xFF occurs nowhere in valid UTF-8.
    QTest::newRow("invalid UTF-8") << replaced("pupil7", "pupil\xff") << sample << "not JSON";
    // The bad byte comes after an escape, so the check has to go on through the rest of the string
    // once decoding has begun.
    QTest::newRow("invalid UTF-8 after an escape")
        << replaced("pupil7", "pu\\npil\xff") << sample << "not JSON";
    // 0xC3 opens a two-byte character, but the closing quote follows it instead of the second
    // byte.
    QTest::newRow("invalid UTF-8 in a key") << replaced("\"account\"", "\"acc\xc3\"") << sample << "not JSON";
    // 0xC0 0xAF is a slash spread over two bytes. UTF-8 allows only the shortest form, which is
    // the single byte 0x2F.
    QTest::newRow("overlong UTF-8") << replaced("pupil7", "pupil\xc0\xaf") << sample << "not JSON";
    QTest::newRow("control character in a string")
        << replaced("pupil7", "pu\x01pil7") << sample << "not JSON";
    QTest::newRow("trailing garbage") << good + "x" << sample << "not JSON";
    QTest::newRow("two records on one line") << good + good << sample << "not JSON";
    QTest::newRow("cut") << good.chopped(5) << sample << "not JSON";
    // The record's own object is the first level and the 64 brackets add the rest: 1 + 64 = 65,
    // one too many. The temporary array lives until the end of the statement, so the pointer from
    // constData stays good during the call.
    QTest::newRow("nested 65 levels, the record counted")
        << replaced(
               "{\"account\"",
               QByteArray("{\"x\":" + QByteArray(64, '[') + QByteArray(64, ']') + ",\"account\"").constData())
        << sample << "nested deeper than 64 levels";
    // With 63 brackets the depth is 1 + 63 = 64, which is still allowed. The two rows together pin
    // the limit from both sides.
    QTest::newRow("nested 64 levels, the record counted")
        << replaced(
               "{\"account\"",
               QByteArray("{\"x\":" + QByteArray(63, '[') + QByteArray(63, ']') + ",\"account\"").constData())
        << sample << none;

    // A key twice: JSON leaves its meaning open, a journal line never has
    // one.
    QTest::newRow("two lists of wrong questions")
        << replaced("\"wrong\":[\"A2\",\"A4\"]", "\"wrong\":[\"A2\"],\"wrong\":[\"A4\"]") << sample
        << "field \"wrong\" appears twice";
    // The first list is empty and the second is the real one. Taking either of them silently would
    // be a guess, so the line is refused.
    QTest::newRow("two lists of answers") << replaced("{\"account\"", "{\"answers\":[],\"account\"") << sample
                                          << "field \"answers\" appears twice";
    // Equal values do not excuse the repetition.
    QTest::newRow("two presses alike")
        << replaced("\"press\":1,", "\"press\":1,\"press\":1,") << sample << "field \"press\" appears twice";
    // The first key is account once its escape is decoded, so duplicates have to be looked for
    // among decoded keys.
    QTest::newRow("two accounts, one escaped")
        << replaced("{\"account\"", "{\"\\u0061ccount\":\"x\",\"account\"") << sample
        << "field \"account\" appears twice";
    QTest::newRow("a newer field twice") << replaced("{\"account\"", "{\"room\":1,\"room\":1,\"account\"")
                                         << sample << "field \"room\" appears twice";
    // Keys are unique within one object, not across the line: each answer has its own name, and
    // only a second one in the same entry is refused.
    QTest::newRow("a question's name twice") << replaced("\"name\":\"A1\"", "\"name\":\"A1\",\"name\":\"A1\"")
                                             << sample << "field \"name\" appears twice";
    // Another key stands between the two, so comparing neighbours is not enough.
    QTest::newRow("a key twice inside a newer field")
        << replaced("{\"account\"", "{\"x\":[{\"a\":1,\"b\":2,\"a\":3}],\"account\"") << sample
        << "field \"a\" appears twice";
    // Builds an object with the keys k0 to k99 and then k50 once more, 101 in all. The repeated
    // key is far from both its twin and the start, so a check that covers only a few keys would
    // miss it. The loop leaves a comma at the end, which the last key needs before it.
    QByteArray many = "{\"x\":{";
    for (int key = 0; key < 100; ++key)
        many += "\"k" + QByteArray::number(key) + "\":0,";
    many += "\"k50\":0},\"account\"";
    QTest::newRow("a key twice among many")
        << replaced("{\"account\"", many.constData()) << sample << "field \"k50\" appears twice";
}

void TstResultsRecord::strictReading()
{
    QFETCH(QByteArray, line);
    QFETCH(Record, expected);
    QFETCH(QString, reason);
    QString why;
    const std::optional<Record> read = results::FromJsonLine(line, &why);
    // A row with a reason expects a refusal and is done here. The others go on to the comparison
    // with the expected record.
    if (!reason.isEmpty()) {
        QVERIFY(!read);
        QVERIFY2(why.startsWith(reason) || why.contains(reason), qPrintable(why));
        return;
    }
    QVERIFY2(read, qPrintable(why));
    // Single fields come first so that a failure shows which one was misread; the whole record at
    // the end covers the rest.
    QCOMPARE(read->account, expected.account);
    QCOMPARE(read->pupil, expected.pupil);
    QCOMPARE(read->uid, expected.uid);
    QCOMPARE(read->writer, expected.writer);
    QCOMPARE(read->wrong, expected.wrong);
    QCOMPARE(read->answers, expected.answers);
    QCOMPARE(read->pressed.offsetFromUtc(), expected.pressed.offsetFromUtc());
    QVERIFY(*read == expected);
}

void TstResultsRecord::timesAsQtReadsThem_data()
{
    // The journal's own form is read without Qt's reader; every form,
    // that one included, must come out as Qt's reader gives it.
    QTest::addColumn<QString>("text");
    // No row says whether its text is good: timesAsQtReadsThem asks Qt. The list mixes offsets of
    // both signs, a leap day, missing parts, values just past their range, such as minute 60, and
    // letters among the digits, as in 2o26. Each text is its own row name.
    for (const char *text : {"2026-09-01T08:30:00+03:00",     "2026-09-01T08:30:00Z",
                             "2026-12-31T23:59:59-05:30",     "2024-02-29T00:00:00+14:00",
                             "2026-09-01T08:30:00+00:00",     "2026-09-01T08:30:00-00:00",
                             "2026-09-01T08:30:00.250+03:00", "2026-09-01T08:30+03:00",
                             "2026-09-01T08:30:00",           "2026-09-01",
                             "2026-02-30T08:30:00+03:00",     "2026-09-01T24:00:00+03:00",
                             "2026-09-01T08:60:00+03:00",     "2026-09-01T08:30:00+15:00",
                             "2026-09-01T08:30:00+03:60",     "2026-09-01T08:30:00+0300",
                             "2026-09-01 08:30:00+03:00",     "0000-09-01T08:30:00+03:00",
                             "2o26-09-01T08:30:00+03:00",     "2026-09-01T08:30:00+03:0x",
                             "2026-09-01T08:30:00z"})
        QTest::newRow(text) << QString::fromLatin1(text);
}

void TstResultsRecord::timesAsQtReadsThem()
{
    QFETCH(QString, text);
    // Qt's reader sets what is expected, with milliseconds allowed, so the test also holds where
    // Qt takes an unusual form.
    const QDateTime qt = QDateTime::fromString(text, Qt::ISODateWithMs);
    QJsonObject object = QJsonDocument::fromJson(results::ToJsonLine(SampleRecord())).object();
    object.insert(QLatin1String("started"), text);
    QString why;
    const std::optional<Record> read =
        results::FromJsonLine(QJsonDocument(object).toJson(QJsonDocument::Compact), &why);
    // Both readers must accept the same texts. A form that only one of them takes fails here,
    // whichever it is.
    QCOMPARE(read.has_value(), qt.isValid());
    if (!read) {
        // The reason is compared in full, so the refusal must come from this field and from
        // nothing else in the line.
        QCOMPARE(why, QStringLiteral("field \"started\" is not a date and time"));
        return;
    }
    // Equal moments are not enough. Z and +00:00 name the same one, and a text without an offset
    // is local time, which may happen to match. So the kind of time, the offset and the text
    // written back are compared too.
    QCOMPARE(read->started, qt);
    QCOMPARE(read->started.timeSpec(), qt.timeSpec());
    QCOMPARE(read->started.offsetFromUtc(), qt.offsetFromUtc());
    QCOMPARE(read->started.toString(Qt::ISODateWithMs), qt.toString(Qt::ISODateWithMs));
}

// No window is needed, so the test runs with QCoreApplication and works without a display. The moc
// file is included below because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TstResultsRecord)
#include "tst_results_record.moc"
