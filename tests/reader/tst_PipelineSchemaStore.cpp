/*
 * Checks how named pipeline presets are turned into JSON, kept in a list, written to the user
 * defaults and moved to and from a ReaderModel. init() gives every test an emptied defaults file,
 * and tests that need a store or model build their own on it. Most store tests look at two sides:
 * the list the store reports, and the raw JSON read back from the defaults, so that a loading
 * error cannot hide a saving error. Stored data that cannot be decoded has tests of its own,
 * because it must survive later saves.
 */
#include "common/UserDefaults.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderModel.h"
#include "support/ModelSignalLog.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PipelineSchemaStore {

using namespace pvx;

namespace {

// Sets the name and the translate switch. The id and the other switches keep what a default-built
// PipelineSchema has, so a test that depends on one of them sets it itself.
PipelineSchema preset(const QString &name, bool translate = true)
{
    PipelineSchema schema;
    schema.name = name;
    schema.translateEnabled = translate;
    return schema;
}

// Keeps the list order, so one comparison of the result covers the names, their order and their
// count.
QStringList names(const QList<PipelineSchema> &list)
{
    QStringList result;
    for (const PipelineSchema &schema : list)
        result.append(schema.name);
    return result;
}

// Goes through toJson(), so the entry carries the full set of keys. A test that wants a damaged
// entry takes a key away from it.
QJsonObject storedObject(const QString &name)
{
    return preset(name).toJson();
}

}  // namespace

class TestPipelineSchemaStore : public QObject
{
    Q_OBJECT

private:
    // One folder for the whole run, deleted with this object. The defaults file in it is removed
    // between tests by init().
    QTemporaryDir m_dir;
    // Replaced by init() before each test. Stores and models are locals of the test functions, so
    // they are gone by the time the object they were built on is replaced.
    std::unique_ptr<UserDefaults> m_defaults;

    // Reads the defaults directly, without a store. Qt gives an empty array for a missing value,
    // for broken JSON and for a top-level object alike, so a size of 0 here does not tell these
    // apart; tests about such values compare the raw bytes instead.
    QJsonArray storedArray() const
    {
        return QJsonDocument::fromJson(m_defaults->data(PipelineSchemaStore::key)).array();
    }

    // Has to run before the store under test is built, because the tests expect the constructor to
    // load what is stored.
    void writeStored(const QJsonArray &array)
    {
        m_defaults->setData(PipelineSchemaStore::key, QJsonDocument(array).toJson(QJsonDocument::Compact));
    }

private Q_SLOTS:
    void init()
    {
        const QString path = m_dir.filePath(QStringLiteral("defaults.conf"));
        // The file goes before the new UserDefaults opens its path, so values stored by the
        // previous test cannot be read in. On the first run there is no file and the failed
        // removal does not matter.
        QFile::remove(path);
        m_defaults = std::make_unique<UserDefaults>(path);
    }

    void jsonRoundTripAndStrictDecoding()
    {
        // The accented letters make the round trip cover text outside ASCII as well.
        PipelineSchema schema = preset(QStringLiteral("Tárgyalás"), false);
        schema.sendWorkingToLegal = true;
        schema.scannerAutoTranslate = true;
        const QJsonObject json = schema.toJson();
        // The id, the name and seven switches. A field added to the stored form has to change this
        // count.
        QCOMPARE(json.keys().size(), 9);
        // A UUID written without braces: 32 hex digits and 4 hyphens.
        QCOMPARE(json.value(QStringLiteral("id")).toString().size(), 36);
        QCOMPARE(PipelineSchema::fromJson(json), std::optional<PipelineSchema>(schema));

        // Takes every key in turn, so none may be optional or fall back to a default: one missing
        // or mistyped value rejects the whole object.
        for (const QString &key : json.keys()) {
            QJsonObject missing = json;
            missing.remove(key);
            QVERIFY2(!PipelineSchema::fromJson(missing), qPrintable(key));
            QJsonObject wrongType = json;
            // The text "1" is a wrong type for the switches but a valid name, so the name gets a
            // number instead. For the id, "1" has the right type and must be rejected because it
            // is not a UUID.
            wrongType.insert(key, key == QStringLiteral("name") ? QJsonValue(1) : QJsonValue(QStringLiteral("1")));
            QVERIFY2(!PipelineSchema::fromJson(wrongType), qPrintable(key));
        }
        QJsonObject badId = json;
        // This text has exactly 36 characters, so a check of the length alone would let it
        // through.
        badId.insert(QStringLiteral("id"), QStringLiteral("not-a-uuid-at-all-but-36-characters!"));
        QVERIFY(!PipelineSchema::fromJson(badId));
        QVERIFY(!PipelineSchema::fromJson(QJsonValue(QStringLiteral("x"))));
    }

    void upsertTrimsAppendsAndSaves()
    {
        PipelineSchemaStore store(*m_defaults);
        QVERIFY(store.schemas().isEmpty());
        QSignalSpy changed(&store, &PipelineSchemaStore::schemasChanged);

        // Whitespace at both ends goes, the line break included. Nothing calls save() here:
        // upsert() has to write by itself, which the stored array shows below.
        store.upsert(preset(QStringLiteral("  Tárgyalás \n")));
        store.upsert(preset(QStringLiteral("Diktálás")));
        QCOMPARE(names(store.schemas()), (QStringList{QStringLiteral("Tárgyalás"), QStringLiteral("Diktálás")}));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(storedArray().size(), 2);
        QCOMPARE(storedArray().at(0).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Tárgyalás"));

        // The second store knows nothing but the stored JSON, so equal lists mean that the order
        // and the compared fields came through saving and loading.
        PipelineSchemaStore reloaded(*m_defaults);
        QCOMPARE(reloaded.schemas(), store.schemas());
    }

    // The match must fold case for letters such as Á and Ű too, not just for ASCII. The
    // replacement takes the old entry's place in the middle; removing and appending would put it
    // last.
    void upsertReplacesANameDifferingOnlyInCase()
    {
        PipelineSchemaStore store(*m_defaults);
        store.upsert(preset(QStringLiteral("Első")));
        store.upsert(preset(QStringLiteral("Árvíztűrő")));
        store.upsert(preset(QStringLiteral("Harmadik")));
        const PipelineSchema replacement = preset(QStringLiteral("ÁRVÍZTŰRŐ"), false);
        store.upsert(replacement);

        QCOMPARE(names(store.schemas()),
                 (QStringList{QStringLiteral("Első"), QStringLiteral("ÁRVÍZTŰRŐ"), QStringLiteral("Harmadik")}));
        // The row takes over the id of the new preset as well; the id of the replaced one does not
        // live on.
        QCOMPARE(store.schemas().at(1).id, replacement.id);
        QCOMPARE(store.schemas().at(1).translateEnabled, false);
        QCOMPARE(storedArray().size(), 3);
    }

    void modelAnnouncesTheRowsAChangeTouched()
    {
        PipelineSchemaStore store(*m_defaults);
        PipelineSchemaListModel &model = store.model();
        // Checks the model's signals and row counts for consistency during all the changes below,
        // and reports a violation as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        test::ModelSignalLog log(model);

        store.upsert(preset(QStringLiteral("Első")));
        store.upsert(preset(QStringLiteral("Második")));
        store.upsert(preset(QStringLiteral("Harmadik")));
        // Each entry gives the first and last row touched. take() also empties the log, so the
        // next comparison sees just what came after it.
        QCOMPARE(log.take(), (QStringList{"inserted 0-0", "inserted 1-1", "inserted 2-2"}));

        // A preset saved again under its name (any case) replaces that row only.
        const PipelineSchema replacement = preset(QStringLiteral("MÁSODIK"), false);
        store.upsert(replacement);
        // A single entry: a replacement done as a removal and an insertion would invalidate a
        // view's selection and would fail here.
        QCOMPARE(log.take(), QStringList{"changed 1-1"});
        QCOMPARE(model.index(1).data().toString(), QStringLiteral("MÁSODIK"));
        QCOMPARE(model.index(1).data(PipelineSchemaListModel::TranslateEnabledRole).toBool(), false);
        QCOMPARE(model.index(1).data(PipelineSchemaListModel::IdRole).toUuid(), replacement.id);

        store.remove(store.schemas().at(0));
        QCOMPARE(log.take(), QStringList{"removed 0-0"});
        QCOMPARE(model.items(), store.schemas());

        // A second store reading the same defaults starts with every stored row.
        PipelineSchemaStore reloaded(*m_defaults);
        QCOMPARE(reloaded.model().items(), store.schemas());
    }

    void blankNameChangesNothingAndWritesNothing()
    {
        PipelineSchemaStore store(*m_defaults);
        // Watches the defaults and not the store, so a needless write would be noticed even if the
        // list stayed the same.
        QSignalSpy written(m_defaults.get(), &UserDefaults::changed);
        // Trimming leaves nothing of this name, so it counts as blank, like the null string after
        // it.
        store.upsert(preset(QStringLiteral(" \t\n ")));
        store.upsert(preset(QString()));
        QVERIFY(store.schemas().isEmpty());
        QCOMPARE(written.size(), 0);
        QVERIFY(!m_defaults->contains(PipelineSchemaStore::key));
    }

    void removeDeletesByIdAtOnce()
    {
        PipelineSchemaStore store(*m_defaults);
        store.upsert(preset(QStringLiteral("A")));
        store.upsert(preset(QStringLiteral("B")));
        // Copied out first, so the argument does not depend on the list that remove() changes.
        const PipelineSchema a = store.schemas().first();
        store.remove(a);
        QCOMPARE(names(store.schemas()), QStringList{QStringLiteral("B")});
        QCOMPARE(storedArray().size(), 1);
        QCOMPARE(PipelineSchemaStore(*m_defaults).schemas().size(), 1);
    }

    // One damaged preset: the others still load, and later saves keep the damaged one untouched.
    void undecodableEntryIsKeptAndDoesNotEmptyTheList()
    {
        QJsonObject damaged = storedObject(QStringLiteral("Sérült"));
        // One key less is enough for the strict decoding to refuse the entry.
        damaged.remove(QStringLiteral("scannerAutoTranslate"));
        writeStored(QJsonArray{storedObject(QStringLiteral("Egy")), damaged, storedObject(QStringLiteral("Kettő"))});

        PipelineSchemaStore store(*m_defaults);
        QCOMPARE(names(store.schemas()), (QStringList{QStringLiteral("Egy"), QStringLiteral("Kettő")}));

        store.upsert(preset(QStringLiteral("Három")));
        store.remove(store.schemas().first());
        QJsonArray stored = storedArray();
        // Three readable presets less the removed "Egy" leave two, and the damaged one makes
        // three. It must come back from two saves with its content unchanged and still ahead of
        // "Kettő".
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(0).toObject(), damaged);
        QCOMPARE(stored.at(1).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Kettő"));
        QCOMPARE(stored.at(2).toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Három"));

        // An upsert under the damaged entry's name cannot see it and appends instead.
        store.upsert(preset(QStringLiteral("Sérült")));
        // Three entries plus the appended one. Had the damaged entry been matched by its name, the
        // size would still be 3.
        QCOMPARE(storedArray().size(), 4);
        QCOMPARE(storedArray().at(0).toObject(), damaged);
    }

    void onlyDamagedEntriesLeaveAnEmptyListButStayStored()
    {
        // A bare number, and an object with one of the nine keys: neither can be decoded.
        const QJsonArray stored{QJsonValue(42), QJsonObject{{QStringLiteral("name"), QStringLiteral("x")}}};
        writeStored(stored);
        PipelineSchemaStore store(*m_defaults);
        QVERIFY(store.schemas().isEmpty());
        // The list is empty but the save succeeds, and it has to write both unreadable entries
        // back in place of an empty array.
        QVERIFY(store.save());
        QCOMPARE(storedArray(), stored);
    }

    void storedValueThatIsNotAnArrayIsNeverOverwritten_data()
    {
        QTest::addColumn<QByteArray>("data");
        // The first row does not parse at all. The second is valid JSON whose top level is an
        // object, so a check for parse errors alone would miss it.
        QTest::newRow("broken JSON") << QByteArray("[{\"id\":");
        QTest::newRow("object") << QByteArray("{\"name\":\"x\"}");
    }

    void storedValueThatIsNotAnArrayIsNeverOverwritten()
    {
        QFETCH(QByteArray, data);
        m_defaults->setData(PipelineSchemaStore::key, data);
        PipelineSchemaStore store(*m_defaults);
        QVERIFY(store.schemas().isEmpty());
        // save() refuses and says so. The upsert that follows saves on its own and must leave the
        // stored value alone as well.
        QVERIFY(!store.save());
        store.upsert(preset(QStringLiteral("Új")));
        // Compares bytes, since storedArray() would be empty for these values whether or not they
        // had been replaced.
        QCOMPARE(m_defaults->data(PipelineSchemaStore::key), data);
    }

    void loadKeepsTheListWhenNothingReadableIsStored()
    {
        PipelineSchemaStore store(*m_defaults);
        store.upsert(preset(QStringLiteral("Megmarad")));
        // Taken away behind the store's back, so load() finds no value. Below it finds one that is
        // not JSON; in both cases the list in memory has to stay.
        m_defaults->remove(PipelineSchemaStore::key);
        store.load();
        QCOMPARE(names(store.schemas()), QStringList{QStringLiteral("Megmarad")});
        m_defaults->setData(PipelineSchemaStore::key, QByteArray("nem json"));
        store.load();
        QCOMPARE(names(store.schemas()), QStringList{QStringLiteral("Megmarad")});
    }

    void captureTakesTheSevenSwitches()
    {
        ReaderModel model(*m_defaults);
        // On and off are mixed, so a capture that gave all switches one value would fail.
        model.setPipelineTranslateEnabled(false);
        model.setPipelineTTSEnabled(true);
        model.setPipelineDictaphoneAutoTranscribe(true);
        model.setPipelineTranscribeToLegalEnabled(true);
        model.setPipelineMediaImportAutoTranscribe(true);
        model.setPipelineScannerAutoTranslate(false);
        model.setAutoPipelineEnabled(true);

        const PipelineSchema schema = PipelineSchema::capture(QStringLiteral("Bíróság"), model);
        QCOMPARE(schema.name, QStringLiteral("Bíróság"));
        QVERIFY(!schema.id.isNull());
        QCOMPARE(schema.translateEnabled, false);
        QCOMPARE(schema.ttsEnabled, true);
        QCOMPARE(schema.dictaphoneAutoTranscribe, true);
        QCOMPARE(schema.sendTranscribedToLegal, true);
        // Never set above, since it is coupled with the transcribed switch: the two do not stay on
        // together.
        QCOMPARE(schema.sendWorkingToLegal, false);
        QCOMPARE(schema.mediaImportAutoTranscribe, true);
        QCOMPARE(schema.scannerAutoTranslate, false);
        // A second capture with the same name and the same model still gets an id of its own.
        QVERIFY(PipelineSchema::capture(QStringLiteral("Bíróság"), model).id != schema.id);
    }

    void applySetsSwitchesThroughTheCoupling_data()
    {
        QTest::addColumn<bool>("transcribed");
        QTest::addColumn<bool>("working");
        QTest::addColumn<bool>("transcribedAfter");
        QTest::addColumn<bool>("workingAfter");
        // The one row where the result differs from the preset: the two legal switches exclude
        // each other, and the working one wins. The other rows come out as they went in.
        QTest::newRow("both on") << true << true << false << true;
        QTest::newRow("transcribed only") << true << false << true << false;
        QTest::newRow("working only") << false << true << false << true;
        QTest::newRow("neither") << false << false << false << false;
    }

    void applySetsSwitchesThroughTheCoupling()
    {
        QFETCH(bool, transcribed);
        QFETCH(bool, working);
        QFETCH(bool, transcribedAfter);
        QFETCH(bool, workingAfter);
        ReaderModel model(*m_defaults);
        // In the rows where the preset has this switch off, applying it must really turn it off
        // and not just skip it.
        model.setPipelineWorkingToLegalEnabled(true);  // whatever was on before
        model.setAutoPipelineEnabled(true);
        // Off beforehand, to show that a preset that sends text to legal does not turn legal mode
        // on.
        model.setLegalModeEnabled(false);

        PipelineSchema schema = preset(QStringLiteral("P"), false);
        schema.ttsEnabled = false;
        schema.dictaphoneAutoTranscribe = true;
        schema.sendTranscribedToLegal = transcribed;
        schema.sendWorkingToLegal = working;
        schema.mediaImportAutoTranscribe = true;
        schema.scannerAutoTranslate = true;
        schema.applyTo(model);

        QCOMPARE(model.pipelineTranslateEnabled(), false);
        QCOMPARE(model.pipelineTTSEnabled(), false);
        QCOMPARE(model.pipelineDictaphoneAutoTranscribe(), true);
        QCOMPARE(model.pipelineTranscribeToLegalEnabled(), transcribedAfter);
        QCOMPARE(model.pipelineWorkingToLegalEnabled(), workingAfter);
        QCOMPARE(model.pipelineMediaImportAutoTranscribe(), true);
        QCOMPARE(model.pipelineScannerAutoTranslate(), true);
        QCOMPARE(model.autoPipelineEnabled(), true);  // not part of a preset
        QCOMPARE(model.legalModeEnabled(), false);
    }
};

PVX_GUILESS_TEST_MAIN(TestPipelineSchemaStore)

} // namespace tst_PipelineSchemaStore

#include "tst_PipelineSchemaStore.moc"
