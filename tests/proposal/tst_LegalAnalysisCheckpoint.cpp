/*
 * Checks how the state of a partly finished analysis is written to a JSON file, read back and
 * judged fit to resume. afterFirst() builds the sample checkpoint that the tests save, alter or
 * query. save() reports success as a bool and read() returns an optional that is empty for an
 * absent or unacceptable file; canResume() then decides separately whether the loaded state fits
 * the current key. Tests that touch files each use a QTemporaryDir of their own, so they do not
 * depend on one another or on the user's real checkpoint.
 */
#include "common/AppPaths.h"
#include "proposal/LegalAnalysisCheckpoint.h"
#include "support/TestMain.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalAnalysisCheckpoint {

using namespace pvx;

namespace {

// The number n goes into the code, the content and the database id, so paragraphs can be told
// apart. A match is filed under the code string "DE", while the match itself holds the enum value.
ExtractedLegalParagraph paragraph(int n, bool withMatch)
{
    ExtractedLegalParagraph p;
    p.code = QStringLiteral("Ákr. %1. §").arg(n);
    p.content = QStringLiteral("Tartalom %1").arg(n);
    p.dbParagraphId = n;
    if (withMatch) {
        JurisdictionMatch m;
        m.jurisdiction = LegalJurisdiction::germany;
        m.code = QStringLiteral("VwVfG § %1").arg(n);
        p.matchesByJurisdiction.insert(QStringLiteral("DE"), {m});
    }
    return p;
}

// Three paragraphs, written after the first one was matched.
LegalAnalysisCheckpoint afterFirst()
{
    LegalAnalysisCheckpoint c;
    c.cacheKey = QStringLiteral("abc|Közigazgatási ügy|PRO|germany");
    // Zero-based index of the next paragraph to match: the paragraph at 0 has its match, those at
    // 1 and 2 are still to do.
    c.fromIndex = 1;
    c.totalCount = 3;
    c.paragraphs = {paragraph(1, true), paragraph(2, false), paragraph(3, false)};
    c.detectedDocType = QStringLiteral("Hatósági döntés");
    c.detectedJurisdiction = LegalJurisdiction::hungary;
    c.detectedIratType = QStringLiteral("Határozat");
    c.senderName = QStringLiteral("Kiss Anna");
    c.senderAddress = QStringLiteral("1111 Budapest");
    c.recipientName = QStringLiteral("Kormányhivatal");
    c.recipientAddress = QStringLiteral("1051 Budapest");
    c.referenceNumber = QStringLiteral("BP/123/2025");
    c.subject = QStringLiteral("Fellebbezés");
    c.documentText = QStringLiteral("A teljes határozat szövege.");
    return c;
}

// A file that cannot be opened gives empty bytes, which then fail the caller's comparisons.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the object directly instead of through save(), so a test can store content that a
// checkpoint would not produce. The output is indented, unlike that of save(), and read() has to
// accept it as well.
void writeObject(const QString &path, const QJsonObject &object)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture");
    // The bytes are flushed when f is destroyed on return, so the caller can read the file
    // straight away.
    f.write(QJsonDocument(object).toJson());
}

}  // namespace

class TestLegalAnalysisCheckpoint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fileIsInApplicationSupport()
    {
        // Only the path is compared; the file there is neither read nor written.
        QCOMPARE(LegalAnalysisCheckpoint::filePath(),
                 AppPaths::applicationSupport() + QStringLiteral("/legalCheckpoint.json"));
    }

    void saveReadDelete()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("legalCheckpoint.json"));
        const LegalAnalysisCheckpoint original = afterFirst();
        QVERIFY(original.save(path));

        // The whole document is in there: owner-only.
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask removes the file type bits from st_mode and leaves the permissions, which must
        // be read and write for the owner alone.
        QCOMPARE(st.st_mode & 0777, 0600u);

        const QJsonObject stored = QJsonDocument::fromJson(readAll(path)).object();
        // One key for each of the fourteen fields set in afterFirst(); a field added to the JSON
        // has to be counted here.
        QCOMPARE(stored.size(), 14);
        // The jurisdiction is stored by its case name, not by its code; readingRules() shows that
        // "HU" is refused.
        QCOMPARE(stored.value(QLatin1StringView("detectedJurisdiction")).toString(), QStringLiteral("hungary"));
        QCOMPARE(stored.value(QLatin1StringView("detectedDocType")).toString(), QStringLiteral("Hatósági döntés"));
        QVERIFY(!readAll(path).contains('\n'));  // compact, as the encoder writes by default

        const std::optional<LegalAnalysisCheckpoint> read = LegalAnalysisCheckpoint::read(path);
        // QVERIFY leaves the test when it fails, so the lines below never dereference an empty
        // optional.
        QVERIFY(read);
        QCOMPARE(read->cacheKey, original.cacheKey);
        QCOMPARE(read->fromIndex, 1);
        QCOMPARE(read->totalCount, 3);
        QCOMPARE(read->paragraphs.size(), 3);
        // paragraph() sets no id, so the value comes from the type itself. Reading must restore
        // the stored id and not create a new one.
        QCOMPARE(read->paragraphs[0].id, original.paragraphs[0].id);
        QCOMPARE(read->paragraphs[0].matchesByJurisdiction.value(QStringLiteral("DE")).size(), 1);
        QVERIFY(read->paragraphs[1].matchesByJurisdiction.isEmpty());
        QCOMPARE(read->subject, original.subject);
        QCOMPARE(read->documentText, original.documentText);
        QCOMPARE(read->detectedIratType, original.detectedIratType);

        LegalAnalysisCheckpoint::deleteCheckpointFile(path);
        QVERIFY(!QFile::exists(path));
        QVERIFY(!LegalAnalysisCheckpoint::read(path));
        LegalAnalysisCheckpoint::deleteCheckpointFile(path);  // a missing file is fine
    }

    void replacesOlderFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("legalCheckpoint.json"));
        // The temporary QFile creates an empty file and closes it at the end of the statement.
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));  // an older file with the usual mode
        // Lets others read the old file, so the check below can show that save() does not carry
        // its permissions over.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        LegalAnalysisCheckpoint second = afterFirst();
        second.fromIndex = 2;
        QVERIFY(second.save(path));
        QCOMPARE(LegalAnalysisCheckpoint::read(path)->fromIndex, 2);
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
                 QFileDevice::Permissions());
    }

    void unwritableFolderIsQuiet()
    {
        QTemporaryDir dir;
        // A plain file stands where a folder is needed, so opening a path beneath it fails even
        // for root, whom folder permissions would not stop.
        const QString blocker = dir.filePath(QStringLiteral("blocker"));
        QVERIFY(QFile(blocker).open(QIODevice::WriteOnly));
        QVERIFY(!afterFirst().save(blocker + QStringLiteral("/legalCheckpoint.json")));
    }

    void readingRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");  // undefined = remove
        QTest::addColumn<bool>("reads");
        // The control row: an empty key leaves the object unchanged. If this row failed, the
        // refusals below would prove nothing.
        QTest::newRow("as written") << QString() << QJsonValue() << true;
        // Unknown keys are ignored, so a file with additional fields still reads.
        QTest::newRow("extra key") << QStringLiteral("version") << QJsonValue(2) << true;
        // The document type is free text, so an unfamiliar one is accepted, unlike the
        // jurisdiction, which must be a known case name.
        QTest::newRow("unknown doc type text")
            << QStringLiteral("detectedDocType") << QJsonValue(QStringLiteral("Új típus")) << true;
        QTest::newRow("no subject") << QStringLiteral("subject") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("no document text")
            << QStringLiteral("documentText") << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("no totalCount") << QStringLiteral("totalCount") << QJsonValue(QJsonValue::Undefined) << false;
        // A number in quotes is not converted; the JSON type itself must match.
        QTest::newRow("index as text") << QStringLiteral("fromIndex") << QJsonValue(QStringLiteral("1")) << false;
        // A fractional index is refused and not rounded to a neighbouring paragraph.
        QTest::newRow("fractional index") << QStringLiteral("fromIndex") << QJsonValue(1.5) << false;
        QTest::newRow("jurisdiction code")
            << QStringLiteral("detectedJurisdiction") << QJsonValue(QStringLiteral("HU")) << false;
        QTest::newRow("paragraphs not a list") << QStringLiteral("paragraphs") << QJsonValue(QJsonObject()) << false;
        // An index past the stored paragraphs cannot be resumed from.
        QTest::newRow("index past the paragraphs") << QStringLiteral("fromIndex") << QJsonValue(4) << false;
        QTest::newRow("negative index") << QStringLiteral("fromIndex") << QJsonValue(-1) << false;
        // The upper bound is inclusive: with three stored paragraphs, 3 means that none is left to
        // match and still reads, while 4 is refused.
        QTest::newRow("index at the end") << QStringLiteral("fromIndex") << QJsonValue(3) << true;
    }

    void readingRules()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(bool, reads);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("legalCheckpoint.json"));
        // Each row changes at most one key of a valid object, so a refusal can be traced to that
        // key.
        QJsonObject object = afterFirst().toJson();
        if (!key.isEmpty()) {
            if (value.isUndefined())
                object.remove(key);
            else
                object.insert(key, value);
        }
        writeObject(path, object);
        QCOMPARE(LegalAnalysisCheckpoint::read(path).has_value(), reads);
        QVERIFY(QFile::exists(path));  // reading never removes the file
    }

    void notJsonIsNoCheckpoint()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("legalCheckpoint.json"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Cut off after the first key, as an interrupted write might leave it.
        f.write("{\"cacheKey\": ");
        // Closing flushes the buffer; without it read() could find an empty file and the truncated
        // text would go untested.
        f.close();
        QVERIFY(!LegalAnalysisCheckpoint::read(path));
        // Valid JSON, but the top level has to be an object.
        QVERIFY(!LegalAnalysisCheckpoint::decode("[]"));
    }

    // Resuming takes three things together: the same cache key, an index above zero and a
    // non-empty paragraph list. Each refusal below breaks just one of them.
    void resumeNeedsKeyAndProgress()
    {
        LegalAnalysisCheckpoint c = afterFirst();
        QVERIFY(c.canResume(c.cacheKey));
        QVERIFY(!c.canResume(c.cacheKey + QStringLiteral("x")));
        // At index 0 no paragraph has been matched yet, so there is no progress to pick up.
        c.fromIndex = 0;
        QVERIFY(!c.canResume(c.cacheKey));
        // Restores the index first, so the empty list alone causes the refusal below.
        c.fromIndex = 1;
        c.paragraphs.clear();
        QVERIFY(!c.canResume(c.cacheKey));
    }
};

PVX_GUILESS_TEST_MAIN(TestLegalAnalysisCheckpoint)

} // namespace tst_LegalAnalysisCheckpoint

#include "tst_LegalAnalysisCheckpoint.moc"
