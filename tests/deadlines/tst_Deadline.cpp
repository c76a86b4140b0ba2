/*
 * Checks how a Deadline is read from JSON, written to JSON, compared and counted in days to its
 * due date. Reading is strict about id, name and dueDate, where a bad value yields no deadline,
 * and lenient about the other keys, where a bad value yields a fallback. Two builders feed the
 * tests: a record with just the strict keys, and a deadline with each field set. A FixedClock
 * supplies the present moment and the Budapest zone, so the createdAt fallback and the day counts
 * do not depend on when or where the tests run.
 */
#include "deadlines/Deadline.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_Deadline {

using namespace pvx;

namespace {

// Budapest is one hour ahead of UTC in winter and two in summer, so a day count made on UTC dates
// gives a different answer for some of the rows below.
const QTimeZone budapest("Europe/Budapest");
// Kept in upper case because the encoder is expected to write it so. QUuid's own text form is
// lower case and in braces, so the encoder cannot use it as it comes.
const QString someId = QStringLiteral("6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8");

QDateTime utc(int y, int m, int d, int h, int min, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), QTimeZone::utc());
}

// Takes a wall-clock time in Budapest; the matching UTC moment depends on whether summer time
// holds on that date.
QDateTime local(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), budapest);
}

// The smallest record that decodes. Its dueDate is 9131 days of 86400 seconds after the start of
// 2001, plus half a second: 1 January 2026, 00:00:00.5 UTC.
QJsonObject minimalRecord()
{
    return QJsonObject{{"id", someId}, {"name", "Fellebbezés"}, {"dueDate", 788918400.5}};
}

std::optional<Deadline> decode(const QJsonObject &object, const Clock &clock)
{
    return fromJson(QJsonValue(object), clock);
}

// Each optional or lenient field gets a value other than its fallback. If the encoder or decoder
// dropped one, the round trip would bring back the fallback and the comparison would fail.
Deadline fullDeadline()
{
    Deadline d;
    d.id = QUuid::fromString(someId);
    // The quotes must be escaped in the JSON text and the slash must not be, as the expected text
    // in encodesKeysInFieldOrderWithoutAbsentOnes shows.
    d.name = QStringLiteral("Keresetlevél \"B\" / 2.");
    d.category = DeadlineCategory::hianyPotlas;
    d.caseType = LegalCaseType::labor;
    d.priority = DeadlinePriority::high;
    d.status = DeadlineStatus::waitClient;
    d.clientName = QStringLiteral("Kovács Ödön");
    d.caseID = QStringLiteral("P.21.123/2026");
    d.dueDate = utc(2026, 3, 10, 8, 30, 0, 250);
    d.isCompleted = true;
    d.calendarEventId = QStringLiteral("evt-1");
    d.notificationIds = {QStringLiteral("n1"), QStringLiteral("n2")};
    // A single millisecond has no exact binary fraction, unlike the 250 ms of dueDate, so decoding
    // has to round to the nearest millisecond rather than cut off.
    d.createdAt = utc(2026, 2, 1, 12, 0, 0, 1);
    d.notes = QStringLiteral("első\nmásodik");
    d.recurrence = DeadlineRecurrence::monthly;
    return d;
}

}  // namespace

class TestDeadline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The record r is reused from row to row. It is rebuilt before a different key is damaged, so
    // that each failing row has just one reason to fail.
    void requiredKeys_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("decodes");
        QJsonObject r = minimalRecord();
        QTest::newRow("only the three") << r << true;
        r["id"] = someId.toLower();
        QTest::newRow("id in lower case") << r << true;
        r = minimalRecord();
        r.remove("id");
        QTest::newRow("no id") << r << false;
        r = minimalRecord();
        r.remove("name");
        QTest::newRow("no name") << r << false;
        r = minimalRecord();
        r.remove("dueDate");
        QTest::newRow("no dueDate") << r << false;
        r = minimalRecord();
        r["id"] = "not-a-uuid";
        QTest::newRow("id no UUID") << r << false;
        // QUuid::fromString accepts braces, so the decoder has to turn this form down by a check
        // of its own.
        r["id"] = "{" + someId + "}";
        QTest::newRow("id in braces") << r << false;
        r["id"] = 42;
        QTest::newRow("id a number") << r << false;
        r = minimalRecord();
        r["name"] = QJsonValue::Null;
        QTest::newRow("name null") << r << false;
        r["name"] = 7;
        QTest::newRow("name a number") << r << false;
        r = minimalRecord();
        r["dueDate"] = "2026-03-10T10:00:00Z";
        QTest::newRow("dueDate a string") << r << false;
        // A finite number that JSON can hold, but far beyond what 64-bit milliseconds can express.
        // It must be refused before it is converted to an integer.
        r["dueDate"] = 1e300;
        QTest::newRow("dueDate out of range") << r << false;
        r["dueDate"] = -1e300;
        QTest::newRow("dueDate far negative") << r << false;
        // Zero is a real moment, the start of 2001, and must not be taken for a missing value.
        r["dueDate"] = 0;
        QTest::newRow("dueDate the epoch") << r << true;
        // This is 1 January 1970 UTC, the zero of Unix time; negative values are valid as long as
        // they are in range.
        r["dueDate"] = -978307200;
        QTest::newRow("dueDate before the epoch") << r << true;
    }

    void requiredKeys()
    {
        QFETCH(QJsonObject, record);
        QFETCH(bool, decodes);
        const test::FixedClock clock(utc(2026, 1, 1, 0, 0), budapest);
        QCOMPARE(decode(record, clock).has_value(), decodes);
    }

    // Calls fromJson directly, since the decode helper can pass only objects. A string, an array
    // and null are each refused.
    void notAnObject()
    {
        const test::FixedClock clock(utc(2026, 1, 1, 0, 0), budapest);
        QVERIFY(!fromJson(QJsonValue(QStringLiteral("x")), clock));
        QVERIFY(!fromJson(QJsonValue(QJsonArray{}), clock));
        QVERIFY(!fromJson(QJsonValue(), clock));
    }

    // The clock stands at an uneven second and millisecond, so the createdAt fallback has to be
    // the clock's full moment, not one cut to the minute or second.
    void minimalRecordTakesEveryFallback()
    {
        const test::FixedClock clock(utc(2026, 5, 6, 7, 8, 9, 10), budapest);
        const std::optional<Deadline> d = decode(minimalRecord(), clock);
        QVERIFY(d);
        QCOMPARE(d->id, QUuid::fromString(someId));
        QCOMPARE(d->name, QStringLiteral("Fellebbezés"));
        QCOMPARE(d->category, DeadlineCategory::nemRutin);
        QCOMPARE(d->caseType, std::nullopt);
        QCOMPARE(d->priority, DeadlinePriority::medium);
        QCOMPARE(d->status, DeadlineStatus::open);
        QCOMPARE(d->clientName, QString());
        QCOMPARE(d->caseID, QString());
        QCOMPARE(d->isCompleted, false);
        QCOMPARE(d->calendarEventId, std::nullopt);
        QCOMPARE(d->notificationIds, QStringList());
        QCOMPARE(d->createdAt, clock.now());
        QCOMPARE(d->notes, QString());
        QCOMPARE(d->recurrence, DeadlineRecurrence::none);
    }

    // Each lenient key with a value that must fall back, and one that must be taken.
    void lenientKeys_data()
    {
        // The key column names what goes into the record and the field column what is read back.
        // Results are compared as text, so one table can serve enums, flags, lists and dates.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown category") << "category" << QJsonValue("Valami más") << "category" << "Nem rutin / egyedi feladat";
        QTest::newRow("category by raw value") << "category" << QJsonValue("Hiánypótlás") << "category" << "Hiánypótlás";
        // The stored text is the raw Hungarian value. The enumerator's name is an unknown text
        // like any other and gives the fallback category.
        QTest::newRow("category by case name") << "category" << QJsonValue("hianyPotlas") << "category" << "Nem rutin / egyedi feladat";
        QTest::newRow("priority Sürgős") << "priority" << QJsonValue("Sürgős") << "priority" << "Sürgős";
        QTest::newRow("priority a number") << "priority" << QJsonValue(2) << "priority" << "Foglalkozni kell";
        QTest::newRow("status open (case name)") << "status" << QJsonValue("open") << "status" << "Nyitott";
        QTest::newRow("status Beküldve") << "status" << QJsonValue("Beküldve") << "status" << "Beküldve";
        // Matching is case-sensitive: Weekly falls back to none, while weekly in the next row is
        // taken.
        QTest::newRow("recurrence Weekly") << "recurrence" << QJsonValue("Weekly") << "recurrence" << "none";
        QTest::newRow("recurrence weekly") << "recurrence" << QJsonValue("weekly") << "recurrence" << "weekly";
        QTest::newRow("caseType unknown") << "caseType" << QJsonValue("Ismeretlen") << "caseType" << "";
        QTest::newRow("caseType null") << "caseType" << QJsonValue(QJsonValue::Null) << "caseType" << "";
        QTest::newRow("clientName a number") << "clientName" << QJsonValue(5) << "clientName" << "";
        // A number is not converted to a flag; only a JSON boolean counts.
        QTest::newRow("isCompleted 1") << "isCompleted" << QJsonValue(1) << "isCompleted" << "false";
        QTest::newRow("isCompleted true") << "isCompleted" << QJsonValue(true) << "isCompleted" << "true";
        QTest::newRow("calendarEventId a number")
            << "calendarEventId" << QJsonValue(9) << "calendarEventId" << "<none>";
        // One element of the wrong type discards the whole list; the valid "a" is not kept.
        QTest::newRow("notificationIds mixed")
            << "notificationIds" << QJsonValue(QJsonArray{"a", 1}) << "notificationIds" << "";
        QTest::newRow("notificationIds a string")
            << "notificationIds" << QJsonValue("a") << "notificationIds" << "";
        QTest::newRow("notificationIds strings")
            << "notificationIds" << QJsonValue(QJsonArray{"a", "b"}) << "notificationIds" << "a|b";
        QTest::newRow("createdAt a string") << "createdAt" << QJsonValue("tegnap") << "createdAt" << "now";
        QTest::newRow("notes null") << "notes" << QJsonValue(QJsonValue::Null) << "notes" << "";
    }

    void lenientKeys()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, stored);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        const test::FixedClock clock(utc(2026, 5, 6, 7, 8), budapest);
        QJsonObject record = minimalRecord();
        // The three strict keys stay valid, so a bad value here may change one field but must not
        // make the decoding fail.
        record.insert(key, stored);
        const std::optional<Deadline> d = decode(record, clock);
        QVERIFY(d);
        QString actual;
        if (field == "category")
            actual = toRaw(d->category);
        else if (field == "priority")
            actual = toRaw(d->priority);
        else if (field == "status")
            actual = toRaw(d->status);
        else if (field == "recurrence")
            actual = toRaw(d->recurrence);
        else if (field == "caseType")
            actual = d->caseType ? d->caseType->toRaw() : QString();
        else if (field == "clientName")
            actual = d->clientName;
        else if (field == "isCompleted")
            actual = d->isCompleted ? "true" : "false";
        else if (field == "calendarEventId")
            actual = d->calendarEventId.value_or(QStringLiteral("<none>"));
        else if (field == "notificationIds")
            actual = d->notificationIds.join(u'|');
        else if (field == "createdAt")
            actual = d->createdAt == clock.now() ? QStringLiteral("now") : d->createdAt.toString(Qt::ISODateWithMs);
        else if (field == "notes")
            actual = d->notes;
        QCOMPARE(actual, expected);
    }

    void encodesKeysInFieldOrderWithoutAbsentOnes()
    {
        Deadline d = fullDeadline();
        d.caseType.reset();
        d.calendarEventId.reset();
        // One and a half seconds after the epoch, so the text must hold 1.5. createdAt on the next
        // line is the epoch itself and must be written as 0, without a decimal point.
        d.dueDate = utc(2001, 1, 1, 0, 0, 1, 500);
        d.createdAt = utc(2001, 1, 1, 0, 0);
        d.notes = QStringLiteral("a\nb");
        // Compared character by character, which fixes key order, spacing and escapes together.
        // QJsonObject keeps its keys sorted, so a text made from one would begin with caseID
        // instead of id.
        QCOMPARE(QString::fromUtf8(toJson(d)),
                 QStringLiteral("{\"id\":\"6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8\",\"name\":\"Keresetlevél \\\"B\\\" / 2.\","
                                "\"category\":\"Hiánypótlás\",\"priority\":\"Sürgős\","
                                "\"status\":\"Ügyfél jóváhagyására vár\",\"clientName\":\"Kovács Ödön\","
                                "\"caseID\":\"P.21.123/2026\",\"dueDate\":1.5,\"isCompleted\":true,"
                                "\"notificationIds\":[\"n1\",\"n2\"],\"createdAt\":0,\"notes\":\"a\\nb\","
                                "\"recurrence\":\"monthly\"}"));
    }

    void encodesOptionalKeysInPlace()
    {
        const QByteArray text = toJson(fullDeadline());
        // The expected text comes from toRaw, so this test is about the place of the key and not
        // about the wording.
        QVERIFY(text.contains("\"caseType\":\"" + LegalCaseType(LegalCaseType::labor).toRaw().toUtf8() + "\""));
        QVERIFY(text.indexOf("\"caseType\"") > text.indexOf("\"category\""));
        QVERIFY(text.indexOf("\"caseType\"") < text.indexOf("\"priority\""));
        QVERIFY(text.contains("\"isCompleted\":true,\"calendarEventId\":\"evt-1\",\"notificationIds\""));
    }

    // Seconds since 2001-01-01 UTC, not Unix seconds: 10 March 2026 08:30:00.25 UTC.
    void storedEpoch()
    {
        const QJsonObject stored = QJsonDocument::fromJson(toJson(fullDeadline())).object();
        // From the start of 2001 to 10 March 2026 is 9199 days, or 794793600 seconds; 08:30 adds
        // 30600 and the 250 ms add 0.25.
        QCOMPARE(stored.value("dueDate").toDouble(), 794824200.25);
        // QCOMPARE allows doubles a relative difference of about one in 10^12, here some 0.0008,
        // so a lost millisecond still fails.
        QCOMPARE(stored.value("createdAt").toDouble(), 791640000.001);
        const test::FixedClock clock(utc(2026, 1, 1, 0, 0), budapest);
        QJsonObject record = minimalRecord();
        record["dueDate"] = 0;
        QCOMPARE(decode(record, clock)->dueDate, utc(2001, 1, 1, 0, 0));
    }

    void roundTrip_data()
    {
        QTest::addColumn<Deadline>("deadline");
        QTest::newRow("every field") << fullDeadline();
        // Empty strings and an empty list have to come back empty, and the two reset optionals
        // have to come back absent.
        Deadline bare = fullDeadline();
        bare.caseType.reset();
        bare.calendarEventId.reset();
        bare.notificationIds.clear();
        bare.clientName.clear();
        bare.notes.clear();
        QTest::newRow("no case type, no event") << bare;
        Deadline old = fullDeadline();
        // The year 2000 has 366 days, so the stored number is -31622400.001. Rounding has to work
        // for negative fractions too.
        old.dueDate = utc(1999, 12, 31, 23, 59, 59, 999);
        QTest::newRow("before the epoch") << old;
    }

    void roundTrip()
    {
        QFETCH(Deadline, deadline);
        // The clock is years away from createdAt, so a createdAt that was not read back would show
        // up as 2030.
        const test::FixedClock clock(utc(2030, 1, 1, 0, 0), budapest);
        const QByteArray text = toJson(deadline);
        const std::optional<Deadline> back = fromJson(QJsonDocument::fromJson(text).object(), clock);
        QVERIFY(back);
        QCOMPARE(*back, deadline);
        // Encoding the decoded deadline must give the same bytes, so loading and saving a record
        // leaves it unchanged.
        QCOMPARE(toJson(*back), text);
    }

    void equalityIsFieldByField()
    {
        const Deadline a = fullDeadline();
        Deadline b = a;
        QVERIFY(a == b);
        b.notes += u'.';
        QVERIFY(!(a == b));
        b = a;
        // An absent optional differs from a set one, even when all the other fields agree.
        b.calendarEventId.reset();
        QVERIFY(!(a == b));
    }

    // Day counts on the local calendar of Budapest, around midnight and across both clock changes.
    void daysUntilDue_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<int>("days");
        QTest::newRow("23:59 today asked 00:01") << local(2026, 6, 10, 0, 1) << local(2026, 6, 10, 23, 59) << 0;
        // Only two minutes apart, yet the answer is 1, because a midnight lies between them.
        QTest::newRow("00:01 tomorrow asked 23:59") << local(2026, 6, 10, 23, 59) << local(2026, 6, 11, 0, 1) << 1;
        QTest::newRow("yesterday 23:59") << local(2026, 6, 10, 0, 0) << local(2026, 6, 9, 23, 59) << -1;
        // 22:30 UTC is already the next day in Budapest (UTC+2 in summer).
        QTest::newRow("local, not UTC, date")
            << QDateTime(QDate(2026, 6, 10), QTime(22, 30), QTimeZone::utc()) << local(2026, 6, 11, 9, 0) << 0;
        // 29 March 2026: clocks go forward, a 23-hour day.
        QTest::newRow("across spring change") << local(2026, 3, 28, 23, 30) << local(2026, 3, 30, 0, 15) << 2;
        // Only 22 hours pass between these two times, since the hour from 2 to 3 is skipped.
        QTest::newRow("spring change day") << local(2026, 3, 29, 0, 30) << local(2026, 3, 29, 23, 30) << 0;
        // 25 October 2026: clocks go back, a 25-hour day.
        QTest::newRow("across autumn change") << local(2026, 10, 24, 0, 0) << local(2026, 10, 26, 0, 0) << 2;
        // The repeated hour makes this 24 hours and 40 minutes. Dividing the elapsed time by 24
        // hours would give 1, but the date is the same.
        QTest::newRow("autumn change day late") << local(2026, 10, 25, 0, 10) << local(2026, 10, 25, 23, 50) << 0;
        // Only 364 and a half days pass; counted by dates it is 365.
        QTest::newRow("a year ahead") << local(2026, 1, 1, 12, 0) << local(2027, 1, 1, 0, 0) << 365;
    }

    void daysUntilDue()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, due);
        QFETCH(int, days);
        const test::FixedClock clock(now, budapest);
        Deadline d = fullDeadline();
        // The due moment is handed over in UTC, so the function has to convert it to the clock's
        // zone before it takes the date.
        d.dueDate = due.toUTC();
        // The pvx:: is needed: inside the class the plain name finds this test slot, which hides
        // the free function.
        QCOMPARE(pvx::daysUntilDue(d, clock), days);
    }
};

PVX_GUILESS_TEST_MAIN(TestDeadline)

} // namespace tst_Deadline

#include "tst_Deadline.moc"
