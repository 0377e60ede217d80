// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "fastparse.h"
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
    void roundTrip_data();
    void roundTrip();
    void oneLineOfUtf8();
    void timesCarryTheirOffset();
    void unknownFieldsAreAbsent();
    void damagedLines_data();
    void damagedLines();
    void newerFieldsAreRead();
    void quickReaderAgrees_data();
    void quickReaderAgrees();
};

void TstResultsRecord::roundTrip_data()
{
    QTest::addColumn<Record>("record");
    QTest::newRow("full") << SampleRecord();
    Record bare = SampleRecord();
    bare.seat.reset();
    bare.account.reset();
    bare.fullName.reset();
    QTest::newRow("nothing known of the seat or account") << bare;
    Record named = SampleRecord(QStringLiteral("a"), 3, 23);
    named.pupil = QStringLiteral("Иванова Мария");
    named.pupilClass = QStringLiteral("9 «Б»");
    QTest::newRow("pupil named, third press, 23 questions") << named;
    Record unjudged = SampleRecord();
    unjudged.answers[1].right.reset();
    QTest::newRow("a question without a verdict") << unjudged;
    Record stamped = SampleRecord();
    stamped.writer = QStringLiteral("helper");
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
    QVERIFY2(read, qPrintable(why));
    QCOMPARE(read->answers, record.answers);
    QCOMPARE(read->pressed.offsetFromUtc(), record.pressed.offsetFromUtc());
    QVERIFY(*read == record);
}

void TstResultsRecord::oneLineOfUtf8()
{
    Record record = SampleRecord();
    record.answers[0].answer = QStringLiteral("две\nстроки");
    const QByteArray line = results::ToJsonLine(record);
    QVERIFY(line.endsWith('\n'));
    QCOMPARE(line.count('\n'), 1);
    QVERIFY(line.contains("Ученик седьмого места"));
    QVERIFY(QString::fromUtf8(line).toUtf8() == line);
}

void TstResultsRecord::timesCarryTheirOffset()
{
    const QJsonObject object = QJsonDocument::fromJson(results::ToJsonLine(SampleRecord())).object();
    QCOMPARE(object.value(QLatin1String("started")).toString(), QStringLiteral("2026-09-01T08:30:00+03:00"));
    QCOMPARE(object.value(QLatin1String("pressed")).toString(), QStringLiteral("2026-09-01T08:51:00+03:00"));
    const QDateTime utc(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
    QCOMPARE(results::IsoTime(utc), QStringLiteral("2026-01-02T03:04:05Z"));
}

void TstResultsRecord::unknownFieldsAreAbsent()
{
    Record record = SampleRecord();
    record.fullName.reset();
    record.answers[2].answer.reset();
    const QJsonObject object = QJsonDocument::fromJson(results::ToJsonLine(record)).object();
    QVERIFY(!object.contains(QLatin1String("full_name")));
    QVERIFY(!object.contains(QLatin1String("pupil")));
    QVERIFY(!object.contains(QLatin1String("class")));
    QVERIFY(object.contains(QLatin1String("account")));
    const QJsonObject third = object.value(QLatin1String("answers")).toArray().at(2).toObject();
    QVERIFY(!third.contains(QLatin1String("answer")));
    QVERIFY(third.value(QLatin1String("right")).isBool());
}

void TstResultsRecord::damagedLines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("reason");
    const QByteArray good = results::ToJsonLine(SampleRecord()).trimmed();
    const auto without = [&good](const char *key) {
        QJsonObject object = QJsonDocument::fromJson(good).object();
        object.remove(QLatin1String(key));
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    const auto with = [&good](const char *key, const QJsonValue &value) {
        QJsonObject object = QJsonDocument::fromJson(good).object();
        object.insert(QLatin1String(key), value);
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    QTest::newRow("cut short by a power loss") << good.left(good.size() / 2) << "not JSON";
    QTest::newRow("zeros where the tail was") << good.left(40) + QByteArray(30, '\0') << "not JSON";
    QTest::newRow("not JSON at all") << QByteArray("hello") << "not JSON";
    QTest::newRow("an array") << QByteArray("[1,2]") << "not a JSON object";
    QTest::newRow("no attempt") << without("attempt") << "missing field \"attempt\"";
    QTest::newRow("no answers") << without("answers") << "missing field \"answers\"";
    QTest::newRow("press as text") << with("press", QStringLiteral("1"))
                                   << "field \"press\" is not a whole number";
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
    QTest::newRow("uid past 32 bits")
        << with("uid", 4294967296.0) << "field \"uid\" is not an account number";
    QTest::newRow("writer a number") << with("writer", 1) << "field \"writer\" is not a string";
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
    QVERIFY(!results::FromJsonLine(line, &why));
    QVERIFY2(why.contains(reason), qPrintable(why));
}

void TstResultsRecord::newerFieldsAreRead()
{
    QJsonObject object = QJsonDocument::fromJson(results::ToJsonLine(SampleRecord())).object();
    object.insert(QLatin1String("room"), QStringLiteral("301"));
    object.insert(QLatin1String("duration_s"), 1200);
    const std::optional<Record> read =
        results::FromJsonLine(QJsonDocument(object).toJson(QJsonDocument::Compact));
    QVERIFY(read);
    QVERIFY(*read == SampleRecord());
}

void TstResultsRecord::quickReaderAgrees_data()
{
    // Lines read by both readers: the quick one must give what the full one
    // gives, and may only pass a line on to it, never read it otherwise.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("quick");
    const QByteArray good = results::ToJsonLine(SampleRecord()).trimmed();
    QTest::newRow("as written") << good << true;
    Record odd = SampleRecord();
    odd.pupil = QStringLiteral("Quote \" backslash \\ tab\t line\n \u0001 emoji \U0001F600 end");
    QTest::newRow("escapes") << results::ToJsonLine(odd).trimmed() << true;
    QTest::newRow("escaped by another writer")
        << QByteArray(good).replace("\"pupil7\"", "\"p\\u0075pil\\ud83d\\ude00\\/7\"") << true;
    // A key is read into the same buffer as the escaped value after it.
    const QByteArray escapedKeys = QByteArray(good)
                                       .replace("\"account\":\"pupil7\"", "\"\\u0061ccount\":\"pu\\\"pil7\"")
                                       .replace("\"name\":", "\"n\\u0061me\":");
    QVERIFY(escapedKeys.count("\\u0061") > 1);
    QTest::newRow("escaped keys before escaped values") << escapedKeys << true;
    QTest::newRow("spaces between tokens")
        << QByteArray(good).replace(",", " ,\t").replace("\":", "\" : ") << true;
    QTest::newRow("newer nested field")
        << QByteArray(good).replace("{\"account\"", "{\"x\":{\"a\":[1,2.5e3,null,true,{}]},\"account\"")
        << true;
    QTest::newRow("null where optional") << QByteArray(good).replace("\"pupil7\"", "null") << true;
    QTest::newRow("helper's fields") << QByteArray(good)
                                            .replace("{\"account\"",
                                                     "{\"writer\":\"helper\",\"uid\":1001,\"account\"")
                                            .replace("\"number\":1,", "\"number\":1,\"cut\":true,")
                                     << true;
    QTest::newRow("uid as text") << QByteArray(good).replace("{\"account\"", "{\"uid\":\"1001\",\"account\"")
                                 << false;
    QTest::newRow("cut as a number") << QByteArray(good).replace("\"number\":1,", "\"number\":1,\"cut\":1,")
                                     << false;
    QTest::newRow("lone surrogate") << QByteArray(good).replace("\"pupil7\"", "\"\\ud83d\"") << false;
    QTest::newRow("invalid UTF-8") << QByteArray(good).replace("pupil7", "pupil\xff") << false;
    QTest::newRow("invalid UTF-8 after an escape")
        << QByteArray(good).replace("pupil7", "pu\\npil\xff") << false;
    QTest::newRow("overlong UTF-8") << QByteArray(good).replace("pupil7", "pupil\xc0\xaf") << false;
    QTest::newRow("trailing garbage") << good + "x" << false;
    QTest::newRow("press fractional") << QByteArray(good).replace("\"press\":1", "\"press\":1.5") << false;
    QTest::newRow("right as text") << QByteArray(good).replace("\"right\":2", "\"right\":\"2\"") << false;
    QTest::newRow("control character in a string")
        << QByteArray(good).replace("pupil7", "pu\x01pil7") << false;
    QTest::newRow("cut") << good.chopped(5) << false;
}

void TstResultsRecord::quickReaderAgrees()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, quick);
    const std::optional<Record> fast = results::detail::ParseRecordFast(line);
    QString why;
    const std::optional<Record> checked = results::detail::ParseRecordChecked(line, &why);
    QCOMPARE(fast.has_value(), quick);
    if (fast) {
        QVERIFY2(checked, qPrintable(why));
        QVERIFY(*fast == *checked);
        QCOMPARE(fast->account, checked->account);
        QCOMPARE(fast->uid, checked->uid);
        QCOMPARE(fast->writer, checked->writer);
    }
}

QTEST_GUILESS_MAIN(TstResultsRecord)
#include "tst_results_record.moc"
