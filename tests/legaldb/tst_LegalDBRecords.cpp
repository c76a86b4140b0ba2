/*
 * Checks the small records around the legal database update: the server's version answer, the
 * local file that says what is installed, the jurisdiction names and statistics rows, and the
 * texts shown to the user. The decoding tests start from one complete answer and change a single
 * thing per row, so a failing row points at one rule. Decoding is strict about types and required
 * keys, while unknown keys and a missing jurisdiction list are accepted. Times come from fixed
 * values, so that the written form can be compared byte for byte.
 */
#include "common/Clock.h"
#include "support/FixedClock.h"
#include "legaldb/KnownJurisdiction.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "legaldb/LegalDBUpdateTexts.h"
#include "legaldb/LegalDBVersionInfo.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalDBRecords {

using namespace pvx;

namespace {

// The name repeats the code and the other values are fillers, except the paragraph count, which
// the caller sets.
QJsonObject stat(const QString &code, qint64 paragraphs)
{
    return QJsonObject{{"code", code}, {"name", code}, {"flag", "x"}, {"laws", 1}, {"paragraphs", paragraphs},
                       {"source", "s"}};
}

// A complete, valid answer. Rows take a fresh copy and spoil it, so adding a required key to the
// record means adding it here as well.
QJsonObject reply()
{
    return QJsonObject{{"version", "2024.10"},
                       {"downloadUrl", "https://example.org/db.gz"},
                       {"sizeBytes", 52428800},
                       {"releaseNotes", "notes"},
                       {"jurisdictions", QJsonArray{stat("HU", 120), stat("RU", 5)}}};
}

QByteArray bytes(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

}  // namespace

class TestLegalDBRecords : public QObject
{
    Q_OBJECT

private slots:
    void versionInfoDecodes_data();
    void versionInfoDecodes();
    void versionInfoRejects_data();
    void versionInfoRejects();
    void metaRoundTrip();
    void metaFileForm();
    void unreadableMetaGivesNothing_data();
    void unreadableMetaGivesNothing();
    void displayNames_data();
    void displayNames();
    void statisticsRows();
    void textsKeepInsertedPercentSigns();
};

void TestLegalDBRecords::versionInfoDecodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("codes");

    // RU is accepted from the server even though it is not among the known jurisdictions checked
    // in statisticsRows.
    QTest::newRow("full") << bytes(reply()) << QStringList{"HU", "RU"};
    // The list is the one optional key: left out or null, it gives an empty list, not an error.
    QJsonObject noList = reply();
    noList.remove("jurisdictions");
    QTest::newRow("no list") << bytes(noList) << QStringList();
    QJsonObject nullList = reply();
    nullList.insert("jurisdictions", QJsonValue::Null);
    QTest::newRow("null list") << bytes(nullList) << QStringList();
    QJsonObject extra = reply();
    extra.insert("checksum", "abc");
    QTest::newRow("extra keys") << bytes(extra) << QStringList{"HU", "RU"};
    QJsonObject wholeFloat = reply();
    wholeFloat.insert("sizeBytes", 1024.0);
    QTest::newRow("size as a whole floating number") << bytes(wholeFloat) << QStringList{"HU", "RU"};
}

// The size is not compared with a fixed number, because one row replaces 52428800 with 1024.
void TestLegalDBRecords::versionInfoDecodes()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, codes);
    const std::optional<LegalDBVersionInfo> info = LegalDBVersionInfo::decode(body);
    QVERIFY(info);
    QCOMPARE(info->version, QStringLiteral("2024.10"));
    QCOMPARE(info->downloadUrl, QStringLiteral("https://example.org/db.gz"));
    // The codes are collected in the order of the decoded list, so a changed order fails as well.
    QStringList decoded;
    for (const JurisdictionStat &entry : info->jurisdictions)
        decoded << entry.code;
    QCOMPARE(decoded, codes);
    // What is decoded encodes back to the same record.
    QCOMPARE(LegalDBVersionInfo::fromJson(info->toJson()), info);
}

// Two messages are told apart. A required key that is absent or null gives the missing-data text;
// text that is not JSON, or a value of the wrong type, gives the wrong-format text.
void TestLegalDBRecords::versionInfoRejects_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("description");

    const QString missing = LegalDBVersionInfo::missingDataDescription();
    const QString format = LegalDBVersionInfo::wrongFormatDescription();
    QTest::newRow("not JSON") << QByteArray("{\"version\": ") << format;
    // This is valid JSON, but the top level has to be an object.
    QTest::newRow("an array") << QByteArray("[]") << format;
    QTest::newRow("an HTML page") << QByteArray("<html>maintenance</html>") << format;
    // Null counts as absent, so each of the four required keys gives two rows with the same
    // message, eight in all.
    for (const char *key : {"version", "downloadUrl", "sizeBytes", "releaseNotes"}) {
        QJsonObject without = reply();
        without.remove(QLatin1String(key));
        QTest::addRow("missing %s", key) << bytes(without) << missing;
        QJsonObject null = reply();
        null.insert(QLatin1String(key), QJsonValue::Null);
        QTest::addRow("null %s", key) << bytes(null) << missing;
    }
    // Digits inside quotes are not converted to a number.
    QJsonObject textSize = reply();
    textSize.insert("sizeBytes", "52428800");
    QTest::newRow("size as text") << bytes(textSize) << format;
    // A byte count has to be whole; 1.5 is refused, not rounded.
    QJsonObject fractionSize = reply();
    fractionSize.insert("sizeBytes", 1.5);
    QTest::newRow("size with a fraction") << bytes(fractionSize) << format;
    // As a number, 2024.10 is the same as 2024.1 and loses its last zero, so a version has to be
    // text.
    QJsonObject numberVersion = reply();
    numberVersion.insert("version", 2024.10);
    QTest::newRow("version as a number") << bytes(numberVersion) << format;
    QJsonObject listObject = reply();
    listObject.insert("jurisdictions", stat("HU", 1));
    QTest::newRow("list that is an object") << bytes(listObject) << format;
    // The first element is valid and the second lacks its name: one bad element rejects the whole
    // answer, not just itself. The missing-data message applies inside the list too.
    QJsonObject elementWithoutName = stat("HU", 1);
    elementWithoutName.remove("name");
    QJsonObject badElement = reply();
    badElement.insert("jurisdictions", QJsonArray{stat("DE", 1), elementWithoutName});
    QTest::newRow("list element without a key") << bytes(badElement) << missing;
    // The type rule reaches into the elements as well: a count given as text is a format error.
    QJsonObject textParagraphs = stat("HU", 1);
    textParagraphs.insert("paragraphs", "120");
    QJsonObject badType = reply();
    badType.insert("jurisdictions", QJsonArray{textParagraphs});
    QTest::newRow("list element with text for a number") << bytes(badType) << format;
    QJsonObject notAnObject = reply();
    notAnObject.insert("jurisdictions", QJsonArray{"HU"});
    QTest::newRow("list element that is text") << bytes(notAnObject) << format;
}

// The error text is an optional second argument; versionInfoDecodes calls decode without it.
void TestLegalDBRecords::versionInfoRejects()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, description);
    QString error;
    QVERIFY(!LegalDBVersionInfo::decode(body, &error));
    QCOMPARE(error, description);
}

void TestLegalDBRecords::metaRoundTrip()
{
    QTemporaryDir dir;
    // The folder "support" does not exist yet in the new temporary folder, so writing has to
    // create it.
    const QString path = dir.filePath(QStringLiteral("support/legal_db_meta.json"));
    // Written in UTC to the whole second, whatever zone and fraction the moment had.
    const QDateTime moment = QDateTime::fromString(QStringLiteral("2025-03-04T11:15:30.750+01:00"), Qt::ISODate);
    const LegalDBLocalMeta meta{QStringLiteral("2024.10"), moment, LegalDBLocalMeta::downloadedSource};
    QVERIFY(meta.write(path));

    const std::optional<LegalDBLocalMeta> read = LegalDBLocalMeta::read(path);
    QVERIFY(read);
    QCOMPARE(read->version, QStringLiteral("2024.10"));
    QCOMPARE(read->source, QStringLiteral("downloaded"));
    // 11:15:30.750 at +01:00 is 10:15:30.750 in UTC, and the fraction is cut off, not rounded up
    // to 31 seconds.
    QCOMPARE(read->installedAt, QDateTime::fromString(QStringLiteral("2025-03-04T10:15:30Z"), Qt::ISODate));
    // Two QDateTime values are equal when they mean the same moment, whatever their zone, so the
    // UTC form needs a check of its own.
    QCOMPARE(read->installedAt.timeSpec(), Qt::UTC);
}

void TestLegalDBRecords::metaFileForm()
{
    // The clock stands still at a known moment, which makes the default record predictable; its
    // quarter second must not appear in the file.
    const test::FixedClock clock(QDateTime::fromString(QStringLiteral("2025-03-04T10:15:30.250Z"), Qt::ISODate));
    LegalDBLocalMeta meta = LegalDBLocalMeta::defaultRecord(clock);
    QCOMPARE(meta.version, QStringLiteral("1.0.0"));
    QCOMPARE(meta.source, QStringLiteral("bundle"));
    // One object, no indentation, exactly the three keys.
    QCOMPARE(meta.encode(),
             QByteArray("{\"installedAt\":\"2025-03-04T10:15:30Z\",\"source\":\"bundle\",\"version\":\"1.0.0\"}"));
}

// Each row has to give no record at all: a partly readable file is not filled up with defaults.
void TestLegalDBRecords::unreadableMetaGivesNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("version=2024.10");
    QTest::newRow("missing source") << QByteArray("{\"version\":\"2024.10\",\"installedAt\":\"2025-03-04T10:15:30Z\"}");
    QTest::newRow("number version") << QByteArray(
        "{\"version\":2024.1,\"installedAt\":\"2025-03-04T10:15:30Z\",\"source\":\"downloaded\"}");
    // Without a zone the text does not fix a moment, so it is refused and not taken as local time.
    QTest::newRow("date without zone") << QByteArray(
        "{\"version\":\"2024.10\",\"installedAt\":\"2025-03-04T10:15:30\",\"source\":\"downloaded\"}");
    // The written form has whole seconds only, and reading accepts no other, even where the
    // fraction would be exact.
    QTest::newRow("date with a fraction")
        << QByteArray("{\"version\":\"2024.10\",\"installedAt\":\"2025-03-04T10:15:30.5Z\",\"source\":\"downloaded\"}");
    QTest::newRow("date as a number") << QByteArray(
        "{\"version\":\"2024.10\",\"installedAt\":762776130,\"source\":\"downloaded\"}");
}

void TestLegalDBRecords::unreadableMetaGivesNothing()
{
    QFETCH(QByteArray, content);
    QVERIFY(!LegalDBLocalMeta::decode(content));
    // Does not depend on the row: a file that is not there gives nothing, just like unreadable
    // content.
    QVERIFY(!LegalDBLocalMeta::read(QStringLiteral("/nonexistent/legal_db_meta.json")));
}

void TestLegalDBRecords::displayNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("name");

    // QTest compares the type of each value with that of its column when the row is built, so the
    // language is given explicitly as an AppLanguage.
    QTest::newRow("INT in Hungarian") << "INT" << AppLanguage(AppLanguage::hu) << QStringLiteral("Nemzetközi jog");
    QTest::newRow("INT in Russian") << "INT" << AppLanguage(AppLanguage::ru) << QStringLiteral("Международное право");
    QTest::newRow("DE in Hungarian") << "DE" << AppLanguage(AppLanguage::hu) << QStringLiteral("Németország");
    QTest::newRow("RU in German") << "RU" << AppLanguage(AppLanguage::de) << QStringLiteral("Russland");
    QTest::newRow("GB in Polish") << "GB" << AppLanguage(AppLanguage::pl) << QStringLiteral("Wielka Brytania");
    // The automatic setting is not resolved to a system language here, so the result is the same
    // on each machine.
    QTest::newRow("auto falls back to English")
        << "US" << AppLanguage(AppLanguage::auto_) << QStringLiteral("United States");
    // A code without a name is shown as it is, so a new jurisdiction from the server still has a
    // label.
    QTest::newRow("unknown code stays as it is") << "XQ" << AppLanguage(AppLanguage::hu) << QStringLiteral("XQ");
}

void TestLegalDBRecords::displayNames()
{
    QFETCH(QString, code);
    QFETCH(AppLanguage, language);
    QFETCH(QString, name);
    QCOMPARE(jurisdictionDisplayName(code, language), name);
}

void TestLegalDBRecords::statisticsRows()
{
    QStringList codes;
    for (const KnownJurisdiction &entry : knownJurisdictions())
        codes << entry.code;
    // The order is part of the check. The extra parentheses keep the commas of the list from
    // splitting the macro's arguments.
    QCOMPARE(codes, (QStringList{"DE", "HU", "US", "GB", "PL", "INT"}));
    QCOMPARE(KnownJurisdiction::find("HU")->flag, QStringLiteral("🇭🇺"));
    QCOMPARE(KnownJurisdiction::find("INT")->flag, QStringLiteral("\U0001F310"));
    QVERIFY(KnownJurisdiction::find("US")->sourceLabel.endsWith(QStringLiteral(" / CFR-2025")));

    // RU has a translated name but no entry among the known jurisdictions, so it gets the general
    // flag and a dash as its source. The counts 2 and 9 differ, so swapping them would show.
    const JurisdictionStat russia = makeJurisdictionStat("RU", 2, 9, AppLanguage::de);
    QCOMPARE(russia, (JurisdictionStat{"RU", "Russland", QStringLiteral("\U0001F3DB"), 2, 9, "—"}));
    // A known code takes its source label from the table, while the name follows the requested
    // language.
    const JurisdictionStat hungary = makeJurisdictionStat("HU", 3, 7, AppLanguage::en);
    QCOMPARE(hungary.name, QStringLiteral("Hungary"));
    QCOMPARE(hungary.source, KnownJurisdiction::find("HU")->sourceLabel);
}

void TestLegalDBRecords::textsKeepInsertedPercentSigns()
{
    // The inserted message contains things that look like placeholders. They have to come out
    // unchanged, so inserted text must not be run through formatting a second time.
    QCOMPARE(LegalDBUpdateTexts::failure(AppLanguage::hu, QStringLiteral("100%@ %d kész")),
             QStringLiteral("Hiba: 100%@ %d kész"));
    QCOMPARE(LegalDBUpdateTexts::progress(AppLanguage::ru, 5, 50), QStringLiteral("Загрузка: 5 / 50 MB"));
    // Russian has no unpacking or notification texts of its own.
    QCOMPARE(LegalDBUpdateTexts::unpacking(AppLanguage::ru), QStringLiteral("Decompressing…"));
    QCOMPARE(LegalDBUpdateTexts::notificationBody(AppLanguage::ru, "2024.10"),
             QStringLiteral("v2024.10 installed successfully."));
    // Unlike the two texts above, this one has a Russian form, so the fallback to English works
    // text by text and not for the whole language.
    QCOMPARE(LegalDBUpdateTexts::installed(AppLanguage::ru, "2024.10"),
             QStringLiteral("Обновление завершено! ✓  (v2024.10)"));
    // The line is 29 box-drawing characters (U+2500), not hyphens.
    QCOMPARE(LegalDBUpdateTexts::separator(), QString(29, QChar(0x2500)));
}

PVX_GUILESS_TEST_MAIN(TestLegalDBRecords)

} // namespace tst_LegalDBRecords

#include "tst_LegalDBRecords.moc"
