/*
 * Checks what PromptManager answers from the remote prompt bundle in force: single texts read by
 * key, two composites that join a base or case prompt with a layer, and the version label. A test
 * builds a bundle in memory, activate() writes it to the manager's cache file and has it loaded,
 * and the answers are then compared with the values put in. An absent text and a present but empty
 * one are different answers throughout. QtTest runs init() and cleanup() around each test function
 * and each data row, so settings, files and the active bundle last for one row.
 */
#include "BundleFixtures.h"
#include "common/UserDefaults.h"
#include "prompts/PromptManager.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PromptAccessors {

using pvx::AppLanguage;
using pvx::LegalCaseType;
using pvx::PromptManager;
using pvx::RemoteCasePrompt;
using pvx::RemoteGlobalPrompts;
using pvx::RemotePromptBundle;

namespace {

using GeneralAccessor = std::optional<QString> (PromptManager::*)() const;
using CaseAccessor = std::optional<QString> (PromptManager::*)(LegalCaseType) const;

// Pairs a bundle key with the member function that should read it, so one loop can cover the whole
// table. The key also serves as the failure message, which tells which accessor broke.
struct General
{
    const char *key;
    GeneralAccessor accessor;
};

// Every general accessor with the key of the general section it must read. deadlineSystemPrompt
// has no accessor on purpose.
const General kGeneral[] = {
    {"ocrUserPrompt", &PromptManager::ocrUserPrompt},
    {"classificationSystemPrompt", &PromptManager::classificationSystemPrompt},
    {"metadataSystemPrompt", &PromptManager::metadataSystemPrompt},
    {"mergeTenyallasSystemPrompt", &PromptManager::mergeTenyallasSystemPrompt},
    {"paragraphEvalSystemPrompt", &PromptManager::paragraphEvalSystemPrompt},
    {"refValidationSystemPrompt", &PromptManager::refValidationSystemPrompt},
    {"spellcheckSystemPrompt", &PromptManager::spellcheckSystemPrompt},
    {"corpusIurisSystemPrompt", &PromptManager::corpusIurisSystemPrompt},
    {"tenyallasBaseSystem", &PromptManager::tenyallasBaseSystem},
    {"letterBaseSystem", &PromptManager::letterBaseSystem},
    {"tenyallasUserTemplate", &PromptManager::tenyallasUserTemplate},
    {"bizonyitekokUserTemplate", &PromptManager::bizonyitekokUserTemplate},
};

// The same pairing for accessors that take a case type and read a field of that type's entry.
struct Case
{
    const char *key;
    CaseAccessor accessor;
};

// These accessors return one field of the entry as it stands. caseTenyallasPrompt gives the
// entry's own text, while tenyallasSystemPrompt(type), tested in factsComposite, also weighs the
// global base and the layer.
const Case kCase[] = {
    {"schema", &PromptManager::caseSchema},
    {"letterSystemPromptHU", &PromptManager::caseLetterPromptHU},
    {"letterSystemPromptDE", &PromptManager::caseLetterPromptDE},
    {"letterSystemPromptPL", &PromptManager::caseLetterPromptPL},
    {"tenyallasSystemPrompt", &PromptManager::caseTenyallasPrompt},
    {"caseTypeLayer", &PromptManager::caseTypeLayer},
};

// Looks the key up in the bundle's own field table and returns a reference into `global`, so the
// caller can assign through it while `global` lives. Writing by way of the table keeps the setup
// independent of the accessors under test.
std::optional<QString> &globalField(RemoteGlobalPrompts &global, QLatin1StringView key)
{
    for (const RemoteGlobalPrompts::Field &field : RemoteGlobalPrompts::fields()) {
        if (field.key == key)
            return global.*field.member;
    }
    // A key missing from the field table aborts the program, so a misspelt table entry cannot pass
    // as an absent text. qFatal does not return, hence no return after the loop.
    qFatal("no such global key");
}

// The counterpart of globalField for one case entry, with the same rules for the returned
// reference and for an unknown key.
std::optional<QString> &caseField(RemoteCasePrompt &prompt, QLatin1StringView key)
{
    for (const RemoteCasePrompt::Field &field : RemoteCasePrompt::fields()) {
        if (field.key == key)
            return prompt.*field.member;
    }
    qFatal("no such case key");
}

// The smallest bundle the tests use: a version and a date, with no global section and no case
// entries. Tests add just the parts they are about. The date matters to versionLabelOfABundle,
// where it appears in the label once the release name is gone.
RemotePromptBundle bare(qint64 version = 1)
{
    RemotePromptBundle bundle;
    bundle.bundleVersion = version;
    bundle.updatedAt = QStringLiteral("2025-05-05");
    return bundle;
}

// Typed as the optional itself because a data row takes exactly the column's type; std::nullopt
// has a type of its own and would not fit.
const std::optional<QString> absent;

// Wraps a string as a present value for comparisons and data rows. text(QString()) is therefore
// "present but empty" and must not be mixed up with `absent`.
std::optional<QString> text(const QString &value)
{
    return value;
}

}  // namespace

// Q_OBJECT in a .cpp file needs the moc include at the file's end. A function whose name ends in
// _data supplies the rows for the test of the same name.
class TestPromptAccessors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void withoutBundleEverythingIsAbsent();
    void builtInVersionLabels_data();
    void builtInVersionLabels();
    void generalAccessorsReadTheirOwnKey();
    void caseAccessorsReadTheirOwnKey();
    void presentButEmptyIsAnAnswer();
    void withoutGlobalOnlyCasePromptsAnswer();
    void onlyCaseKeysAreRead();
    void factsComposite_data();
    void factsComposite();
    void letterComposite_data();
    void letterComposite();
    void layerSeparatorBytes();
    void versionLabelOfABundle();
    void answersFollowTheActiveBundle();

private:
    // Makes `bundle` the active one the way a launch does: from the cache file.
    void activate(const RemotePromptBundle &bundle, std::optional<qint64> pin = std::nullopt);

    // Declared in the order they depend on each other: the manager is built on the settings, and
    // both have their files in the directory. Members are destroyed in reverse, which suits this
    // even without cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<pvx::UserDefaults> m_defaults;
    std::unique_ptr<PromptManager> m_manager;
};

// Starts each row with an empty directory, so there is no cached bundle and no stored pin until
// the test makes them.
void TestPromptAccessors::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_defaults = std::make_unique<pvx::UserDefaults>(m_dir->filePath(QStringLiteral("defaults.conf")));
    // No remote bundle: the fetch each load starts ends at once.
    qputenv("PARLAVOX_PROMPT_BUNDLE_HOST", "ftp://127.0.0.1");
    // Built after the host variable is set, so no fetch of this manager can see another value.
    m_manager = std::make_unique<PromptManager>(m_dir->path(), *m_defaults);
}

// Takes things down in the reverse order of init(): the manager goes while the settings it was
// given still exist, and the directory goes last.
void TestPromptAccessors::cleanup()
{
    m_manager.reset();
    m_defaults.reset();
    m_dir.reset();
}

// Sends the bundle through encode() and the manager's own decoding, so every test that uses it
// also covers that round trip. A pin given here stays in the settings until the end of the test; a
// later call without one does not remove it.
void TestPromptAccessors::activate(const RemotePromptBundle &bundle, std::optional<qint64> pin)
{
    QFile file(m_manager->activeBundlePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bundle.encode());
    // Closing flushes the buffered bytes to disk before the manager reads the same path.
    file.close();
    // Stored ahead of the load so that the load already finds it.
    if (pin)
        m_defaults->setValue(PromptManager::pinnedVersionKey(), *pin);
    m_manager->loadCachedBundle();
    // Shows that the bundle was accepted and came back unchanged. A wrong answer later in the test
    // then points to the accessor and not to the loading.
    QCOMPARE(m_manager->activeBundle(), std::optional<RemotePromptBundle>(bundle));
    // Waits for the fetch the load started, so that its end cannot fall between the caller's
    // comparisons.
    QTRY_VERIFY(!m_manager->isFetching());
}

// Nothing is activated here, so each accessor must return an empty optional. An empty string would
// fail, since a present value makes the negation false.
void TestPromptAccessors::withoutBundleEverythingIsAbsent()
{
    for (const General &general : kGeneral)
        QVERIFY2(!((*m_manager).*general.accessor)(), general.key);
    for (LegalCaseType type : LegalCaseType::allCases()) {
        for (const Case &c : kCase)
            QVERIFY2(!((*m_manager).*c.accessor)(type), c.key);
        // The composites are not in kCase because they draw on several keys, and the letter one
        // needs a language too. With neither base nor entry they have nothing to return.
        QVERIFY(!m_manager->tenyallasSystemPrompt(type));
        QVERIFY(!m_manager->letterSystemPrompt(type, QStringLiteral("hu")));
    }
}

// Hungarian, German and Polish have their own label; the other four rows, auto_ among them, expect
// the English one.
void TestPromptAccessors::builtInVersionLabels_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("label");
    QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("Beépített promptok");
    QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral("Integrierte Prompts");
    QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QStringLiteral("Wbudowane prompty");
    QTest::newRow("en") << AppLanguage(AppLanguage::en) << QStringLiteral("Built-in prompts");
    QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("Built-in prompts");
    QTest::newRow("auto") << AppLanguage(AppLanguage::auto_) << QStringLiteral("Built-in prompts");
    QTest::newRow("fr") << AppLanguage(AppLanguage::fr) << QStringLiteral("Built-in prompts");
}

void TestPromptAccessors::builtInVersionLabels()
{
    QFETCH(AppLanguage, language);
    QFETCH(QString, label);
    QCOMPARE(m_manager->activeVersionLabel(language), label);
    // A pin without an active bundle changes nothing.
    m_defaults->setValue(PromptManager::pinnedVersionKey(), 3);
    // There is no cache file, so the load activates nothing. The stored pin must then leave no
    // trace, not even the 📌 that a pinned bundle's label carries.
    m_manager->loadCachedBundle();
    QCOMPARE(m_manager->activeVersionLabel(language), label);
    // This load starts a fetch as well; let it end before cleanup() destroys the manager.
    QTRY_VERIFY(!m_manager->isFetching());
}

// Gives each field a value that contains its own key, for example "érték ocrUserPrompt". An
// accessor wired to a neighbouring field would return another key's text and fail.
void TestPromptAccessors::generalAccessorsReadTheirOwnKey()
{
    RemotePromptBundle bundle = bare();
    // The section is optional and must exist before globalField() can be handed a reference to it.
    bundle.global = RemoteGlobalPrompts();
    for (const General &general : kGeneral)
        globalField(*bundle.global, QLatin1StringView(general.key)) = QStringLiteral("érték ") + general.key;
    // Filled although no accessor reads it: the bundle then holds one more text that none of the
    // answers may contain.
    bundle.global->deadlineSystemPrompt = QStringLiteral("határidő");
    activate(bundle);
    for (const General &general : kGeneral) {
        QCOMPARE(((*m_manager).*general.accessor)(), text(QStringLiteral("érték ") + QLatin1StringView(general.key)));
    }
}

// Each value names both its case type and its field, such as "criminal/schema", so a mix-up of
// types is caught as surely as a mix-up of fields.
void TestPromptAccessors::caseAccessorsReadTheirOwnKey()
{
    RemotePromptBundle bundle = bare();
    for (LegalCaseType type : LegalCaseType::allCases()) {
        RemoteCasePrompt prompt;
        for (const Case &c : kCase)
            caseField(prompt, QLatin1StringView(c.key)) = PromptManager::caseTypeKey(type) + QLatin1Char('/') + c.key;
        // Entries are stored under caseTypeKey(type), the key under which the accessors look them
        // up.
        bundle.prompts.insert(PromptManager::caseTypeKey(type), prompt);
    }
    activate(bundle);
    for (LegalCaseType type : LegalCaseType::allCases()) {
        for (const Case &c : kCase) {
            QCOMPARE(((*m_manager).*c.accessor)(type),
                     text(PromptManager::caseTypeKey(type) + QLatin1Char('/') + QLatin1StringView(c.key)));
        }
    }
}

// Empty and blank texts must come back as they are, neither trimmed nor taken for absent, so a
// bundle can blank a prompt on purpose.
void TestPromptAccessors::presentButEmptyIsAnAnswer()
{
    RemotePromptBundle bundle = bare();
    bundle.global = RemoteGlobalPrompts();
    // The optional holds a value here, namely a null QString. Qt compares null and empty strings
    // as equal, so the check does not depend on which of the two decoding yields.
    bundle.global->classificationSystemPrompt = QString();
    bundle.global->tenyallasUserTemplate = QString();
    bundle.global->bizonyitekokUserTemplate = QStringLiteral("  ");
    RemoteCasePrompt labor;
    labor.schema = QString();
    bundle.prompts.insert(QStringLiteral("labor"), labor);
    activate(bundle);
    QCOMPARE(m_manager->classificationSystemPrompt(), text(QString()));
    QCOMPARE(m_manager->tenyallasUserTemplate(), text(QString()));
    QCOMPARE(m_manager->bizonyitekokUserTemplate(), text(QStringLiteral("  ")));
    QCOMPARE(m_manager->caseSchema(LegalCaseType::labor), text(QString()));
    // Unset fields beside the empty ones stay absent, which proves that the empty answers came
    // from the bundle and are no default.
    QCOMPARE(m_manager->metadataSystemPrompt(), absent);
    QCOMPARE(m_manager->caseLetterPromptHU(LegalCaseType::labor), absent);
}

// Without a global section the general accessors answer nothing, while the criminal entry still
// works. Its composite is the case text alone, as there is neither base nor layer, and labor does
// not borrow from it.
void TestPromptAccessors::withoutGlobalOnlyCasePromptsAnswer()
{
    RemotePromptBundle bundle = bare();
    RemoteCasePrompt criminal;
    criminal.schema = QStringLiteral("séma");
    criminal.tenyallasSystemPrompt = QStringLiteral("tényállás");
    bundle.prompts.insert(QStringLiteral("criminal"), criminal);
    activate(bundle);
    for (const General &general : kGeneral)
        QVERIFY2(!((*m_manager).*general.accessor)(), general.key);
    QCOMPARE(m_manager->caseSchema(LegalCaseType::criminal), text(QStringLiteral("séma")));
    QCOMPARE(m_manager->tenyallasSystemPrompt(LegalCaseType::criminal), text(QStringLiteral("tényállás")));
    QCOMPARE(m_manager->caseSchema(LegalCaseType::labor), absent);
}

// Keys must match exactly. "Criminal" differs from the real key by one capital and "Büntetőjogi
// ügy" is a title, so neither may answer for a case type, though the bundle itself loads with
// them.
void TestPromptAccessors::onlyCaseKeysAreRead()
{
    RemotePromptBundle bundle = bare();
    RemoteCasePrompt prompt;
    prompt.schema = QStringLiteral("séma");
    prompt.tenyallasSystemPrompt = QStringLiteral("tényállás");
    bundle.prompts.insert(QStringLiteral("Criminal"), prompt);
    bundle.prompts.insert(QStringLiteral("Büntetőjogi ügy"), prompt);
    activate(bundle);
    for (LegalCaseType type : LegalCaseType::allCases()) {
        QCOMPARE(m_manager->caseSchema(type), absent);
        QCOMPARE(m_manager->tenyallasSystemPrompt(type), absent);
    }
}

// The rows spell out one rule: a present base wins, even when empty; otherwise the case prompt
// counts; with neither, the answer is absent. A layer that is not empty then follows after the
// separator.
void TestPromptAccessors::factsComposite_data()
{
    QTest::addColumn<std::optional<QString>>("base");  // global tenyallasBaseSystem
    QTest::addColumn<bool>("hasEntry");                // a criminal entry exists
    QTest::addColumn<std::optional<QString>>("casePrompt");
    QTest::addColumn<std::optional<QString>>("layer");
    QTest::addColumn<std::optional<QString>>("expected");

    const QString sep = PromptManager::layerSeparator();
    // The empty base still beats "saját", so the result is an empty text, the separator and "R".
    QTest::newRow("empty base and a layer") << text(QString()) << true << text(QStringLiteral("saját"))
                                            << text(QStringLiteral("R")) << text(sep + QStringLiteral("R"));
    QTest::newRow("base wins over the case prompt")
        << text(QStringLiteral("B")) << true << text(QStringLiteral("saját")) << absent << text(QStringLiteral("B"));
    QTest::newRow("base without entry") << text(QStringLiteral("B")) << false << absent << absent
                                        << text(QStringLiteral("B"));
    QTest::newRow("no base, no entry") << absent << false << absent << absent << absent;
    QTest::newRow("case prompt with layer") << absent << true << text(QStringLiteral("C")) << text(QStringLiteral("L"))
                                            << text(QStringLiteral("C") + sep + QStringLiteral("L"));
    // The layer is tested for emptiness without trimming, so a single space is appended like any
    // other text.
    QTest::newRow("layer of one space") << absent << true << text(QStringLiteral("C")) << text(QStringLiteral(" "))
                                        << text(QStringLiteral("C") + sep + QStringLiteral(" "));
    // An empty layer adds no separator either: the result is plain "C".
    QTest::newRow("empty layer") << absent << true << text(QStringLiteral("C")) << text(QString())
                                 << text(QStringLiteral("C"));
    // A layer has to follow something. With neither base nor case prompt it is dropped and the
    // answer is absent.
    QTest::newRow("layer alone") << absent << true << absent << text(QStringLiteral("L")) << absent;
    QTest::newRow("empty case prompt") << absent << true << text(QString()) << absent << text(QString());
}

void TestPromptAccessors::factsComposite()
{
    QFETCH(std::optional<QString>, base);
    QFETCH(bool, hasEntry);
    QFETCH(std::optional<QString>, casePrompt);
    QFETCH(std::optional<QString>, layer);
    QFETCH(std::optional<QString>, expected);

    RemotePromptBundle bundle = bare();
    // An absent base leaves out the whole global section, not just its key.
    if (base) {
        bundle.global = RemoteGlobalPrompts();
        bundle.global->tenyallasBaseSystem = base;
    }
    // Keeps a missing entry apart from an entry whose fields are unset, which the "layer alone"
    // row needs.
    if (hasEntry) {
        RemoteCasePrompt criminal;
        criminal.tenyallasSystemPrompt = casePrompt;
        criminal.caseTypeLayer = layer;
        bundle.prompts.insert(QStringLiteral("criminal"), criminal);
    }
    // Another case type's entry never stands in.
    RemoteCasePrompt labor;
    labor.tenyallasSystemPrompt = QStringLiteral("munkajog");
    bundle.prompts.insert(QStringLiteral("labor"), labor);
    activate(bundle);
    QCOMPARE(m_manager->tenyallasSystemPrompt(LegalCaseType::criminal), expected);
}

// With a base the language does not matter. Without one, "de" and "pl" pick their own letter text
// and any other code in the rows gets the Hungarian one.
void TestPromptAccessors::letterComposite_data()
{
    QTest::addColumn<std::optional<QString>>("base");  // global letterBaseSystem
    QTest::addColumn<QString>("language");
    QTest::addColumn<std::optional<QString>>("layer");
    QTest::addColumn<std::optional<QString>>("expected");

    const QString sep = PromptManager::layerSeparator();
    for (const char *language : {"de", "pl", "hu"}) {
        QTest::addRow("base, %s", language) << text(QStringLiteral("BASE")) << QString::fromLatin1(language)
                                            << text(QStringLiteral("L")) << text(QStringLiteral("BASE") + sep + "L");
    }
    // The empty base is present, so the German text must not take its place.
    QTest::newRow("empty base") << text(QString()) << QStringLiteral("de") << absent << text(QString());
    QTest::newRow("de") << absent << QStringLiteral("de") << absent << text(QStringLiteral("DE"));
    QTest::newRow("pl") << absent << QStringLiteral("pl") << text(QStringLiteral("L"))
                        << text(QStringLiteral("PL") + sep + "L");
    QTest::newRow("hu") << absent << QStringLiteral("hu") << absent << text(QStringLiteral("HU"));
    // Codes are compared with regard to case: "DE" is not "de" and falls to Hungarian.
    QTest::newRow("DE in capitals") << absent << QStringLiteral("DE") << absent << text(QStringLiteral("HU"));
    QTest::newRow("en") << absent << QStringLiteral("en") << absent << text(QStringLiteral("HU"));
    QTest::newRow("empty code") << absent << QString() << absent << text(QStringLiteral("HU"));
}

// The three letter texts differ, so the result shows which field was read. Education has no entry
// and hence no layer: where enforcement gives "BASE" plus separator and "L", education gives just
// "BASE".
void TestPromptAccessors::letterComposite()
{
    QFETCH(std::optional<QString>, base);
    QFETCH(QString, language);
    QFETCH(std::optional<QString>, layer);
    QFETCH(std::optional<QString>, expected);

    RemotePromptBundle bundle = bare();
    if (base) {
        bundle.global = RemoteGlobalPrompts();
        bundle.global->letterBaseSystem = base;
    }
    RemoteCasePrompt prompt;
    prompt.letterSystemPromptHU = QStringLiteral("HU");
    prompt.letterSystemPromptDE = QStringLiteral("DE");
    prompt.letterSystemPromptPL = QStringLiteral("PL");
    prompt.caseTypeLayer = layer;
    bundle.prompts.insert(QStringLiteral("enforcement"), prompt);
    activate(bundle);
    QCOMPARE(m_manager->letterSystemPrompt(LegalCaseType::enforcement, language), expected);

    // A case type without an entry gets the base alone, or nothing.
    QCOMPARE(m_manager->letterSystemPrompt(LegalCaseType::education, language), base);
}

// The composite tests build their expected texts with layerSeparator() itself and would not notice
// a change in it, so the exact bytes are fixed here.
void TestPromptAccessors::layerSeparatorBytes()
{
    const QByteArray bytes = PromptManager::layerSeparator().toUtf8();
    // There are 37 characters, and the three accented letters take two bytes each in UTF-8: 34 + 6
    // = 40.
    QCOMPARE(bytes.size(), 40);
    QCOMPARE(bytes,
             QByteArray("\n\n---\n\xc3\x9c"
                        "GYT\xc3\x8dPUS-SPECIFIKUS R\xc3\x89TEG:\n---\n"));
}

// A named release reads "name (vN)" in the languages tried; without a name the label is "vN —
// date". The 📌 marks a pin.
void TestPromptAccessors::versionLabelOfABundle()
{
    RemotePromptBundle bundle = bare(3);
    bundle.releaseName = QStringLiteral("Tél");
    activate(bundle);
    for (AppLanguage language : {AppLanguage::hu, AppLanguage::en, AppLanguage::de})
        QCOMPARE(m_manager->activeVersionLabel(language), QStringLiteral("Tél (v3)"));

    activate(bundle, 3);
    QCOMPARE(m_manager->activeVersionLabel(AppLanguage::pl), QStringLiteral("Tél (v3) 📌"));

    bundle.releaseName.reset();
    // No pin is passed, yet the label keeps its 📌 because the pin of 3 from the call before is
    // still stored.
    activate(bundle);
    QCOMPARE(m_manager->activeVersionLabel(AppLanguage::hu), QStringLiteral("v3 — 2025-05-05 📌"));
}

// Replaces the active bundle within one manager, so an accessor that kept the first bundle's text
// would be caught. The test stores no pin itself; the 📌 in the last label shows that
// restoreVersion() pins what it restores.
void TestPromptAccessors::answersFollowTheActiveBundle()
{
    RemotePromptBundle first = pvx::test::cleanBundle(1);
    first.global->spellcheckSystemPrompt = QStringLiteral("első");
    activate(first);
    QCOMPARE(m_manager->spellcheckSystemPrompt(), text(QStringLiteral("első")));

    RemotePromptBundle second = pvx::test::cleanBundle(2);
    second.global->spellcheckSystemPrompt = QStringLiteral("második");
    QVERIFY(m_manager->restoreVersion(second));
    QCOMPARE(m_manager->spellcheckSystemPrompt(), text(QStringLiteral("második")));
    QCOMPARE(m_manager->activeVersionLabel(AppLanguage::hu), QStringLiteral("v2 — 2025-03-01 📌"));
}

PVX_GUI_TEST_MAIN(TestPromptAccessors)

} // namespace tst_PromptAccessors

#include "tst_PromptAccessors.moc"
