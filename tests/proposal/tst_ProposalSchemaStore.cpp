/*
 * Exercises a preset store that keeps its whole list as one JSON array under a single key of a
 * settings file. init() gives the tests a fresh settings object over a removed file; a store is
 * then built on it, and saves, renames and deletes run through that store. Results are read on two
 * levels, as presets through loadSchemas() and as raw JSON through storedArray() or the defaults.
 * The two can differ, because entries the store cannot read are left out of the list but stay in
 * the array.
 */
#include "common/UserDefaults.h"
#include "proposal/ProposalSchemaStore.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ProposalSchemaStore {

using namespace pvx;

namespace {

// Two calls with the same name give presets with different ids; the tests on equal names and on
// deletion depend on this.
ProposalSchema schema(const QString &name, LegalCaseType caseType = LegalCaseType::administrative)
{
    ProposalSchema s;
    s.name = name;
    s.caseType = caseType;
    s.jurisdictions = {LegalJurisdiction::usa};
    return s;
}

QStringList names(const QList<ProposalSchema> &list)
{
    QStringList result;
    for (const ProposalSchema &s : list)
        result.append(s.name);
    return result;
}

}  // namespace

class TestProposalSchemaStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Declared after m_dir, so it is destroyed before the temporary directory that holds its file.
    std::unique_ptr<UserDefaults> m_defaults;

    // Reads past the store, so entries that loadSchemas() skips are counted too. A missing value
    // and one that is not an array both come back as an empty array.
    QJsonArray storedArray() const
    {
        return QJsonDocument::fromJson(m_defaults->data(QString(ProposalSchemaStore::key))).array();
    }

private Q_SLOTS:
    // Qt Test calls this before each test function. The file is removed first, so the new object
    // finds nothing on disk to load.
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
    }

    void emptyStoreAndFirstSave()
    {
        ProposalSchemaStore store(*m_defaults);
        QVERIFY(store.loadSchemas().isEmpty());
        QVERIFY(store.saveSchema(schema(QStringLiteral("Első"))));
        QCOMPARE(storedArray().size(), 1);
        QCOMPARE(names(store.loadSchemas()), QStringList{QStringLiteral("Első")});
    }

    void sameNameKeepsBothAndSameIdMovesToEnd()
    {
        ProposalSchemaStore store(*m_defaults);
        ProposalSchema a = schema(QStringLiteral("Név"));
        const ProposalSchema b = schema(QStringLiteral("Név"));
        const ProposalSchema c = schema(QStringLiteral("Más"));
        QVERIFY(store.saveSchema(a) && store.saveSchema(b) && store.saveSchema(c));
        QCOMPARE(store.loadSchemas().size(), 3);
        QCOMPARE(store.loadSchemas().at(0).id, a.id);
        QCOMPARE(store.loadSchemas().at(1).id, b.id);

        a.name = QStringLiteral("Átnevezve");
        a.caseType = LegalCaseType::labor;
        // Saving under a known id drops the old entry and appends the new one: a, b, c becomes b,
        // c, a.
        QVERIFY(store.saveSchema(a));
        const QList<ProposalSchema> list = store.loadSchemas();
        QCOMPARE(names(list), (QStringList{QStringLiteral("Név"), QStringLiteral("Más"), QStringLiteral("Átnevezve")}));
        QCOMPARE(list.last().caseType, LegalCaseType(LegalCaseType::labor));
    }

    void deleteByIdOnly()
    {
        ProposalSchemaStore store(*m_defaults);
        const ProposalSchema a = schema(QStringLiteral("A"));
        QVERIFY(store.saveSchema(a) && store.saveSchema(schema(QStringLiteral("A"))));
        const QByteArray before = m_defaults->data(QString(ProposalSchemaStore::key));
        // The result is true although no id matched, so it does not tell whether something was
        // removed.
        QVERIFY(store.deleteSchema(schema(QStringLiteral("A"))));  // another id: nothing removed
        QCOMPARE(m_defaults->data(QString(ProposalSchemaStore::key)), before);
        QVERIFY(store.deleteSchema(a));
        QCOMPARE(store.loadSchemas().size(), 1);
        // Both presets are named "A", so only the id shows that the right one is gone.
        QVERIFY(store.loadSchemas().first().id != a.id);
    }

    // One preset missing a member neither hides the others nor is lost on the next save.
    void corruptEntryIsSkippedAndKept()
    {
        const ProposalSchema good = schema(QStringLiteral("Jó"), LegalCaseType::criminal);
        QJsonObject bad = schema(QStringLiteral("Régi")).toJson();
        // A missing member makes the whole entry unreadable; it is not filled with a default.
        bad.remove(QStringLiteral("useClaudeAI"));
        QJsonObject unknownCase = schema(QStringLiteral("Ismeretlen")).toJson();
        unknownCase.insert(QStringLiteral("caseType"), QStringLiteral("Adóügy"));
        // Three of the four entries are unreadable, at indexes 0, 2 and 3. Saving one more preset
        // appends it at index 4, which gives the size 5 checked below with those three still in
        // place.
        const QJsonArray stored{bad, good.toJson(), unknownCase, QStringLiteral("not an object")};
        m_defaults->setData(QString(ProposalSchemaStore::key), QJsonDocument(stored).toJson(QJsonDocument::Compact));

        ProposalSchemaStore store(*m_defaults);
        QCOMPARE(names(store.loadSchemas()), QStringList{QStringLiteral("Jó")});

        const ProposalSchema added = schema(QStringLiteral("Új"));
        QVERIFY(store.saveSchema(added));
        const QJsonArray after = storedArray();
        QCOMPARE(after.size(), 5);
        QCOMPARE(after.at(0).toObject(), bad);
        QCOMPARE(after.at(2).toObject(), unknownCase);
        QCOMPARE(after.at(3), QJsonValue(QStringLiteral("not an object")));
        QCOMPARE(names(store.loadSchemas()), (QStringList{QStringLiteral("Jó"), QStringLiteral("Új")}));

        QVERIFY(store.deleteSchema(good));
        QCOMPARE(storedArray().size(), 4);
        QCOMPARE(storedArray().at(0).toObject(), bad);
    }

    // A stored value that is not a list at all is never replaced.
    void unreadableValueIsNeverOverwritten()
    {
        // This is valid JSON, but an object instead of an array. Saving and deleting both report
        // false here, while deleting an unknown id from a proper list reports true.
        const QByteArray garbage("{\"presets\": 1}");
        m_defaults->setData(QString(ProposalSchemaStore::key), garbage);
        ProposalSchemaStore store(*m_defaults);
        QVERIFY(store.loadSchemas().isEmpty());
        QVERIFY(!store.saveSchema(schema(QStringLiteral("X"))));
        QVERIFY(!store.deleteSchema(schema(QStringLiteral("X"))));
        QCOMPARE(m_defaults->data(QString(ProposalSchemaStore::key)), garbage);
    }
};

PVX_GUILESS_TEST_MAIN(TestProposalSchemaStore)

} // namespace tst_ProposalSchemaStore

#include "tst_ProposalSchemaStore.moc"
