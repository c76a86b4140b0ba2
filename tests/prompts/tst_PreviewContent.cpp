/*
 * Checks what PreviewContent derives for the import preview from a pending bundle, its validation
 * result and the bundle in force, if there is one: info cells, module lists and counts, labels,
 * field statuses and shortened texts. A test takes a fixture bundle, alters the parts it is about
 * and passes it through contentOf, which validates it on the way. Two rules return throughout:
 * texts and module keys are compared under Unicode canonical equivalence, and an optional that
 * holds an empty string counts as present. One test also feeds the derived items to
 * PromptChangeListModel and reads back its roles and change signals.
 */
#include "BundleFixtures.h"
#include "prompts/PreviewContent.h"
#include "prompts/PromptChangeListModel.h"
#include "prompts/PromptScreenTexts.h"
#include "support/ModelSignalLog.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>

#include <QtTest>

#include <optional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PreviewContent {

using pvx::AppLanguage;
using pvx::LegalCaseType;
using pvx::PreviewContent;
using pvx::PromptScreenTexts;
using pvx::RemoteCasePrompt;
using pvx::RemoteGlobalPrompts;
using pvx::RemotePromptBundle;
using pvx::validateBundle;
using Status = PreviewContent::PromptItem::Status;
using OptionalText = std::optional<QString>;

namespace {

// The same letter in two spellings: one code point here, a plain e followed by a combining accent
// below. They look alike on screen, so the escapes keep them apart in the source; a plain QString
// comparison finds them different, while canonical equivalence finds them equal.
const QString eAcute = QStringLiteral("\u00E9");
const QString eDecomposed = QStringLiteral("e\u0301");

// Validates the very bundle it passes on, so the issues in the content belong to the pending
// bundle and never to the active one. Pass std::nullopt as active for the state in which no bundle
// has been imported.
PreviewContent contentOf(const RemotePromptBundle &pending, const std::optional<RemotePromptBundle> &active,
                         AppLanguage language = AppLanguage::hu)
{
    return PreviewContent(pending, validateBundle(pending), active, language);
}

// Takes the bundle by value and returns the altered copy. The fixture's own criminal prompt is
// cleared first, so the modules are exactly the given keys; each schema text is built from its
// key, for example "séma: labor".
RemotePromptBundle withModules(RemotePromptBundle bundle, const QStringList &keys)
{
    bundle.prompts.clear();
    for (const QString &key : keys) {
        RemoteCasePrompt prompt;
        prompt.schema = QStringLiteral("séma: ") + key;
        bundle.prompts.insert(key, prompt);
    }
    return bundle;
}

// Counts pieces, not UTF-16 units: 120 repeats of the decomposed letter give a string whose size()
// is 240. A times of zero or less gives an empty string.
QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot named like another plus _data only
// fills the table for it. The test slot then runs once per row, and QFETCH reads the cells by
// column name, so column names and QFETCH variables must stay the same.
class TestPreviewContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The stored interface language picks one of four text languages.
    void textLanguage_data()
    {
        // Each streamed cell must have exactly the type of its column, which is why the rows wrap
        // values as AppLanguage(...), and other tables as qint64(...) or qsizetype(...). Plain
        // string literals are accepted for QString columns.
        QTest::addColumn<QString>("code");
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("hu") << "hu" << AppLanguage(AppLanguage::hu) << "Prompt import előnézet";
        QTest::newRow("de") << "de" << AppLanguage(AppLanguage::de) << "Prompt-Import Vorschau";
        QTest::newRow("pl") << "pl" << AppLanguage(AppLanguage::pl) << "Podgląd importu promptu";
        QTest::newRow("en") << "en" << AppLanguage(AppLanguage::en) << "Prompt import preview";
        // This code and the next two are recognised but have no texts of their own, so they read
        // English. That differs from an unrecognised code, which falls back to Hungarian.
        QTest::newRow("ru") << "ru" << AppLanguage(AppLanguage::en) << "Prompt import preview";
        QTest::newRow("auto") << "auto" << AppLanguage(AppLanguage::en) << "Prompt import preview";
        QTest::newRow("fr") << "fr" << AppLanguage(AppLanguage::en) << "Prompt import preview";
        QTest::newRow("unknown code") << "xx" << AppLanguage(AppLanguage::hu) << "Prompt import előnézet";
        // Codes are matched with case: "DE" is not "de", so it is treated like any unknown code
        // and gives Hungarian rather than German.
        QTest::newRow("upper case") << "DE" << AppLanguage(AppLanguage::hu) << "Prompt import előnézet";
        QTest::newRow("empty") << "" << AppLanguage(AppLanguage::hu) << "Prompt import előnézet";
    }

    void textLanguage()
    {
        QFETCH(QString, code);
        QFETCH(AppLanguage, language);
        QFETCH(QString, title);
        QCOMPARE(PromptScreenTexts::textLanguage(code), language);
        // Also looks a title up with the result, which shows that the language returned really has
        // texts behind it.
        QCOMPARE(PromptScreenTexts::text(PromptScreenTexts::Key::previewTitle, PromptScreenTexts::textLanguage(code)),
                 title);
    }

    // Warnings never block; one error does.
    void hasErrors_data()
    {
        QTest::addColumn<RemotePromptBundle>("bundle");
        QTest::addColumn<int>("issues");
        QTest::addColumn<bool>("errors");
        QTest::newRow("no issues") << pvx::test::cleanBundle(2) << 0 << false;
        // The three issues are the date "2025 tavasza", the output format "yaml" and the module
        // key "Egyedi".
        QTest::newRow("only warnings") << pvx::test::bundleWithWarnings(2) << 3 << false;
        // Engine version 2 adds the fourth issue, and that single error is enough to turn
        // hasErrors() on.
        QTest::newRow("one error among warnings") << pvx::test::bundleWithError(2) << 4 << true;
    }

    void hasErrors()
    {
        QFETCH(RemotePromptBundle, bundle);
        QFETCH(int, issues);
        QFETCH(bool, errors);
        const PreviewContent content = contentOf(bundle, std::nullopt);
        // The exact count guards the fixtures too: if a new validation rule flagged something in
        // them, this would fail before the error flag is looked at.
        QCOMPARE(content.validation().issues.size(), issues);
        QCOMPARE(content.hasErrors(), errors);
    }

    // The six cells in reading order, with the "Új" badge on a newer version only.
    void infoCells_data()
    {
        QTest::addColumn<qint64>("pending");
        QTest::addColumn<qint64>("active");  // -1000: no active bundle
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<QString>("activeText");
        // A marker outside the versions under test; zero and negative numbers cannot serve, since
        // both appear as real versions in the rows.
        const qint64 none = -1000;
        QTest::newRow("no active, v1") << qint64(1) << none << "v1" << true << "Beépített";
        // With no active bundle the badge behaves as if version 0 were in force: 1 is above 0 and
        // gets it, 0 and -3 do not.
        QTest::newRow("no active, v0") << qint64(0) << none << "v0" << false << "Beépített";
        QTest::newRow("no active, negative") << qint64(-3) << none << "v-3" << false << "Beépített";
        // The badge needs a strictly higher version, so importing the same version again does not
        // show it.
        QTest::newRow("3 over 3") << qint64(3) << qint64(3) << "v3" << false << "v3";
        QTest::newRow("4 over 3") << qint64(4) << qint64(3) << "v4" << true << "v3";
        QTest::newRow("2 over 3") << qint64(2) << qint64(3) << "v2" << false << "v3";
        // An active bundle of version 0 is shown by the built-in text, not as "v0", yet the
        // versions are still compared: 1 is above 0, so the badge appears.
        QTest::newRow("active v0 reads built-in") << qint64(1) << qint64(0) << "v1" << true << "Beépített";
        // Guards against locale formatting, which could put separators into the digits.
        QTest::newRow("large, no grouping") << qint64(1234567) << qint64(3) << "v1234567" << true << "v3";
    }

    void infoCells()
    {
        QFETCH(qint64, pending);
        QFETCH(qint64, active);
        QFETCH(QString, version);
        QFETCH(bool, badge);
        QFETCH(QString, activeText);
        std::optional<RemotePromptBundle> activeBundle;
        if (active != -1000)
            activeBundle = pvx::test::cleanBundle(active);
        const QList<PreviewContent::InfoCell> cells =
            contentOf(pvx::test::cleanBundle(pending), activeBundle).infoCells();
        QCOMPARE(cells.size(), 6);
        QCOMPARE(cells[0].caption, QStringLiteral("Verzió"));
        QCOMPARE(cells[0].value, version);
        QCOMPARE(cells[0].newBadge, badge);
        QCOMPARE(cells[1].caption, QStringLiteral("Jelenleg aktív"));
        QCOMPARE(cells[1].value, activeText);
        // Starts at 1 because the badge belongs to the version cell alone; cell 0 was compared
        // with the expected value above.
        for (int i = 1; i < cells.size(); ++i)
            QVERIFY(!cells[i].newBadge);
    }

    // Absent optional fields read "—" and "not specified" in the text language; present ones as written.
    void missingOptionalFields_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("missing");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu)
                            << QStringList{"Verzió",       "Jelenleg aktív",  "Készült",
                                           "Motor-verzió", "Output formátum", "Kiadás neve"}
                            << "nincs megadva";
        // Here ru goes straight into PreviewContent, without PromptScreenTexts::textLanguage() in
        // between, so the content has to fall back to the English texts by itself.
        QTest::newRow("ru reads English")
            << AppLanguage(AppLanguage::ru)
            << QStringList{"Version", "Currently active", "Updated", "Engine version", "Output format", "Release name"}
            << "not specified";
        QTest::newRow("pl") << AppLanguage(AppLanguage::pl)
                            << QStringList{"Wersja",         "Aktualnie aktywny", "Zaktualizowano",
                                           "Wersja silnika", "Format wyjściowy",  "Nazwa wydania"}
                            << "nie podano";
    }

    void missingOptionalFields()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QStringList, captions);
        QFETCH(QString, missing);
        // The fixture sets an engine version and an output format, so both must be reset to test
        // their absence. The release name is reset as well, so the test does not lean on what the
        // fixture leaves unset.
        RemotePromptBundle bundle = pvx::test::cleanBundle(5);
        bundle.releaseName.reset();
        bundle.engineVersion.reset();
        bundle.outputFormat.reset();
        // Neither a date nor trimmed: the cell must show the string with its outer blanks,
        // whatever validation says about it.
        bundle.updatedAt = QStringLiteral("  tavasz  ");
        const QList<PreviewContent::InfoCell> cells = contentOf(bundle, std::nullopt, language).infoCells();
        QStringList shownCaptions;
        for (const auto &cell : cells)
            shownCaptions << cell.caption;
        QCOMPARE(shownCaptions, captions);
        QCOMPARE(cells[2].value, QStringLiteral("  tavasz  "));
        QCOMPARE(cells[3].value, missing);
        QCOMPARE(cells[4].value, missing);
        // An absent release name reads as a dash in each language, while the two cells before it
        // use the translated words.
        QCOMPARE(cells[5].value, QStringLiteral("—"));

        // Assigning a QString, even a null one, makes the optional hold a value. The cell must
        // then be empty and not fall back to the dash.
        bundle.releaseName = QString();
        // The engine number gets a "v" in front, and the output format keeps its capital letter;
        // the cells show values without judging them.
        bundle.engineVersion = 7;
        bundle.outputFormat = QStringLiteral("Markdown");
        const QList<PreviewContent::InfoCell> present = contentOf(bundle, std::nullopt, language).infoCells();
        QCOMPARE(present[3].value, QStringLiteral("v7"));
        QCOMPARE(present[4].value, QStringLiteral("Markdown"));
        QCOMPARE(present[5].value, QString());
    }

    // Keys in code-point order of their canonical forms: upper case first, supplementary
    // characters after U+FFxx, a decomposed accent where its precomposed form belongs.
    void moduleKeyOrder_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("sorted");
        // Upper-case Latin letters have lower code points than lower-case ones: Z is U+005A, a is
        // U+0061. A locale-aware sort would put "Zeta" last.
        QTest::newRow("upper case first")
            << QStringList{"criminal", "administrative", "Zeta"} << QStringList{"Zeta", "administrative", "criminal"};
        // In UTF-16 the emoji starts with the surrogate D83D, which is below FF21, so comparing
        // units would put it before the full-width letter. By code point 1F4DC is above FF21 and
        // comes last.
        QTest::newRow("code points, not UTF-16 units")
            << QStringList{QStringLiteral("\U0001F4DC"), QStringLiteral("\uFF21"), "labor"}
            << QStringList{"labor", QStringLiteral("\uFF21"), QStringLiteral("\U0001F4DC")};
        // Compared as stored, the key starts with e (U+0065) and would come before "f" (U+0066).
        // In composed form it starts with U+00E9 and comes after it. The list still returns the
        // key as it was written.
        QTest::newRow("decomposed accent sorts as precomposed")
            << QStringList{eDecomposed + "gy", "f", "e"} << QStringList{"e", "f", eDecomposed + "gy"};
        // No key is filtered out or folded to another case. The order follows C (U+0043),
        // underscore (U+005F), c (U+0063).
        QTest::newRow("reserved and unknown keys")
            << QStringList{"__global__", "Criminal", "criminal"} << QStringList{"Criminal", "__global__", "criminal"};
    }

    void moduleKeyOrder()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, sorted);
        const PreviewContent content = contentOf(withModules(pvx::test::cleanBundle(2), keys), std::nullopt);
        QCOMPARE(content.moduleKeys(), sorted);
        // With no bundle in force each module is new, so the new keys must equal the full list, in
        // the same order.
        QCOMPARE(content.newModuleKeys(), sorted);
        QVERIFY(content.existingModuleKeys().isEmpty());
    }

    // New and existing keys against the bundle in force, keys compared under canonical equivalence.
    void summary_data()
    {
        QTest::addColumn<QStringList>("pending");
        QTest::addColumn<QStringList>("active");  // "-": no active bundle
        QTest::addColumn<bool>("global");
        QTest::addColumn<QStringList>("newKeys");
        QTest::addColumn<QStringList>("existingKeys");
        QTest::newRow("no active bundle") << QStringList{"labor", "criminal"} << QStringList{"-"} << true
                                          << QStringList{"criminal", "labor"} << QStringList{};
        QTest::newRow("same keys") << QStringList{"labor", "criminal"} << QStringList{"criminal", "labor"} << true
                                   << QStringList{} << QStringList{"criminal", "labor"};
        // Keys are looked up from the pending side: "labor" is missing from the active bundle and
        // so is new, "criminal" is in both, and the two keys found only in the active bundle show
        // up nowhere.
        QTest::newRow("one new, active-only keys ignored")
            << QStringList{"labor", "criminal"} << QStringList{"criminal", "education", "vaccination"} << false
            << QStringList{"labor"} << QStringList{"criminal"};
        // The two spellings name one module, so it counts as existing. The expected list holds the
        // decomposed key, because the result keeps the pending bundle's spelling and QCOMPARE on
        // the lists tells the spellings apart.
        QTest::newRow("canonical equivalence") << QStringList{eDecomposed + "gy"} << QStringList{eAcute + "gy"} << true
                                               << QStringList{} << QStringList{eDecomposed + "gy"};
        // Canonical equivalence does not fold case, so "Criminal" is a new module even though
        // "criminal" is in force.
        QTest::newRow("case counts") << QStringList{"Criminal"} << QStringList{"criminal"} << true
                                     << QStringList{"Criminal"} << QStringList{};
        // An empty pending bundle gives two empty lists; the active "criminal" is not reported as
        // removed.
        QTest::newRow("no modules") << QStringList{} << QStringList{"criminal"} << true << QStringList{}
                                    << QStringList{};
    }

    void summary()
    {
        QFETCH(QStringList, pending);
        QFETCH(QStringList, active);
        QFETCH(bool, global);
        QFETCH(QStringList, newKeys);
        QFETCH(QStringList, existingKeys);
        RemotePromptBundle bundle = withModules(pvx::test::cleanBundle(4), pending);
        if (!global)
            bundle.global.reset();
        std::optional<RemotePromptBundle> activeBundle;
        // The list holding just "-" leaves the optional empty. An empty list would mean something
        // else: an active bundle without modules.
        if (active != QStringList{"-"})
            activeBundle = withModules(pvx::test::cleanBundle(3), active);
        const PreviewContent content = contentOf(bundle, activeBundle);
        QCOMPARE(content.newModuleKeys(), newKeys);
        QCOMPARE(content.existingModuleKeys(), existingKeys);
        // Asks about each pending key on its own, so isNewModule() cannot drift away from the list
        // of new keys.
        for (const QString &key : pending)
            QCOMPARE(content.isNewModule(key), newKeys.contains(key));
        const PreviewContent::SummaryCounts counts = content.summaryCounts();
        QCOMPARE(counts.newModules, newKeys.size());
        QCOMPARE(counts.existingModules, existingKeys.size());
        // The global section counts as 0 or 1, however many prompts it holds, and whether the
        // active bundle has one plays no part in the count.
        QCOMPARE(counts.global, global ? 1 : 0);
        QCOMPARE(content.hasGlobal(), global);
    }

    // Module labels: the Hungarian title of a case type in every language, the key itself otherwise.
    void moduleLabels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("civil litigation") << "civilLitigation"
                                          << "Polgári peres ügy";
        QTest::newRow("commercial") << "commercial"
                                    << "Kereskedelem / szerződés";
        QTest::newRow("vaccination") << "vaccination"
                                     << "Kötelező oltás";
        QTest::newRow("data protection") << "dataProtection"
                                         << "Adatvédelmi ügy (GDPR)";
        // Titles are found by the exact key. A key in other case names no case type and is shown
        // as it stands.
        QTest::newRow("upper-case key") << "Criminal"
                                        << "Criminal";
        QTest::newRow("reserved key") << "__global__"
                                      << "__global__";
        // This is text a user might take for a case type, but only keys are looked up, so it
        // passes through unchanged like any unknown key.
        QTest::newRow("Hungarian raw value is no key") << "Büntetőjogi ügy"
                                                       << "Büntetőjogi ügy";
    }

    void moduleLabels()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        // The expected label is the same in all three rounds; the language given to the content
        // must not translate module titles.
        for (const AppLanguage language : {AppLanguage::hu, AppLanguage::en, AppLanguage::de}) {
            const PreviewContent content =
                contentOf(withModules(pvx::test::cleanBundle(2), {key}), std::nullopt, language);
            QCOMPARE(content.moduleLabel(key), label);
        }
    }

    // Puts the title of each case type into a set, where equal titles collapse. The size therefore
    // matches the count only if no two types share a title. One missing title would still add an
    // empty string and keep the size right, so the empty string is ruled out separately.
    void everyCaseTypeHasATitle()
    {
        QSet<QString> titles;
        for (const LegalCaseType type : LegalCaseType::allCases())
            titles.insert(PreviewContent::moduleTitle(type));
        QCOMPARE(titles.size(), int(LegalCaseType::count));
        QVERIFY(!titles.contains(QString()));
    }

    // Status by canonical equality; case and blanks count.
    void status_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalText>("previous");
        QTest::addColumn<Status>("status");
        QTest::newRow("absent before") << "Prompt" << OptionalText() << Status::new_;
        QTest::newRow("equal") << "Prompt" << OptionalText("Prompt") << Status::unchanged;
        // The texts differ in their UTF-16 units but are canonically equal, so a prompt that was
        // merely normalised in another way is not reported as changed.
        QTest::newRow("canonically equal")
            << "K" + eDecomposed + "rd" << OptionalText("K" + eAcute + "rd") << Status::unchanged;
        QTest::newRow("case differs") << "prompt" << OptionalText("Prompt") << Status::changed;
        QTest::newRow("trailing blank") << "Prompt " << OptionalText("Prompt") << Status::changed;
        // Line endings are not normalised: CR LF against LF is a change, although the visible text
        // is the same.
        QTest::newRow("line ending") << "Prompt\r\n" << OptionalText("Prompt\n") << Status::changed;
        QTest::newRow("empty against empty") << "" << OptionalText("") << Status::unchanged;
        QTest::newRow("empty against text") << "" << OptionalText("Prompt") << Status::changed;
        // Together with the two rows above this pins the difference between absent and empty: an
        // empty prompt is unchanged against an empty one, changed against text, and new only when
        // there was no earlier value at all.
        QTest::newRow("empty against absent") << "" << OptionalText() << Status::new_;
    }

    void status()
    {
        QFETCH(QString, text);
        QFETCH(OptionalText, previous);
        QFETCH(Status, status);
        QCOMPARE(PreviewContent::statusOf(text, previous), status);
    }

    // The preview: 120 characters, trimmed, "…" only when the text is longer.
    void preview_data()
    {
        // The count column is the length of the whole, untrimmed text, also where the preview is
        // cut or trimmed.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<qsizetype>("count");
        const QString a120 = repeated(QStringLiteral("a"), 120);
        QTest::newRow("120 characters") << a120 << a120 << qsizetype(120);
        QTest::newRow("121 characters") << a120 + "b" << a120 + "…" << qsizetype(121);
        // Trimming touches the preview only. The count keeps the white space: 3 leading, 13 in the
        // text and 2 trailing characters make 18.
        QTest::newRow("trimmed ends") << "\n  Prompt szöveg\t\n"
                                      << "Prompt szöveg" << qsizetype(18);
        QTest::newRow("white space only") << "   \n "
                                          << "" << qsizetype(5);
        // The ellipsis depends on the length before trimming: 130 is above 120, so it appears
        // although nothing is left of the text in front of it.
        QTest::newRow("long white space") << repeated(QStringLiteral(" "), 130) << "…" << qsizetype(130);
        // The three blanks push the count to 123, so the text is marked as cut even though only
        // white space was dropped.
        QTest::newRow("blank after the cut") << a120 + "   " << a120 + "…" << qsizetype(123);
        QTest::newRow("empty") << ""
                               << "" << qsizetype(0);
        // 120 decomposed letters are 240 UTF-16 units but 120 characters: nothing is cut.
        const QString decomposed120 = repeated(eDecomposed, 120);
        // Counting UTF-16 units would cut this text after 60 letters.
        QTest::newRow("decomposed accents") << decomposed120 << decomposed120 << qsizetype(120);
        // Each flag is two code points and four UTF-16 units but one character to the reader. Of
        // 121 flags 120 stay whole, and none may be split in the middle.
        QTest::newRow("emoji flags") << repeated(QStringLiteral("\U0001F1ED\U0001F1FA"), 121)
                                     << repeated(QStringLiteral("\U0001F1ED\U0001F1FA"), 120) + "…" << qsizetype(121);
        // The phrase has 13 characters, so 7693 repeats give 100009, cut to 100000. The preview
        // takes 120 of them, nine phrases (117) and three more letters, and ends in "Jog…".
        QTest::newRow("100 000 characters")
            << repeated(QStringLiteral("Jogi szöveg. "), 7693).left(100000)
            << repeated(QStringLiteral("Jogi szöveg. "), 10).left(120).trimmed() + "…" << qsizetype(100000);
    }

    void preview()
    {
        QFETCH(QString, text);
        QFETCH(QString, preview);
        QFETCH(qsizetype, count);
        // The missing earlier text has no bearing here: preview and character count come from the
        // item's own text.
        const PreviewContent::PromptItem item{QStringLiteral("OCR"), text, std::nullopt};
        QCOMPARE(item.preview(), preview);
        QCOMPARE(item.characterCount(), count);
    }

    // The module fields listed against the same field of the module in force; the layer is not.
    void moduleItems()
    {
        RemotePromptBundle pending = pvx::test::cleanBundle(4);
        RemoteCasePrompt labor;
        labor.letterSystemPromptHU = QStringLiteral("Új levél");
        // Present but empty, so it is listed as a field and compared with the active text; leaving
        // it unset would keep it off the list.
        labor.tenyallasSystemPrompt = QString();
        labor.caseTypeLayer = QStringLiteral("Réteg");
        pending.prompts.insert(QStringLiteral("labor"), labor);
        // A module with nothing but the layer, to show that a module can exist and be counted
        // while having no field to list.
        RemoteCasePrompt layerOnly;
        layerOnly.caseTypeLayer = QStringLiteral("Csak réteg");
        pending.prompts.insert(QStringLiteral("education"), layerOnly);

        RemotePromptBundle active = pvx::test::cleanBundle(3);
        RemoteCasePrompt activeLabor;
        // Set on the active side only. The list is built from the pending module's fields, so this
        // one must not turn up as an item.
        activeLabor.schema = QStringLiteral("Régi séma");
        activeLabor.letterSystemPromptHU = QStringLiteral("Régi levél");
        activeLabor.tenyallasSystemPrompt = QStringLiteral("Tényállás");
        activeLabor.caseTypeLayer = QStringLiteral("Más réteg");
        active.prompts.insert(QStringLiteral("labor"), activeLabor);
        RemoteCasePrompt activeEducation;
        activeEducation.caseTypeLayer = QStringLiteral("Régi réteg");
        active.prompts.insert(QStringLiteral("education"), activeEducation);

        const PreviewContent content = contentOf(pending, active);
        const QList<PreviewContent::PromptItem> items = content.moduleItems(QStringLiteral("labor"));
        // Two of the three values set for the pending module are listed: the letter and the empty
        // prompt. The layer is left out, though it differs as well.
        QCOMPARE(items.size(), 2);
        QCOMPARE(content.moduleFieldCount(QStringLiteral("labor")), 2);
        QCOMPARE(items[0].label, QStringLiteral("Levél (HU)"));
        QCOMPARE(items[0].previous, OptionalText(QStringLiteral("Régi levél")));
        QCOMPARE(items[0].status(), Status::changed);
        QCOMPARE(items[1].label, QStringLiteral("Tényállás"));
        QCOMPARE(items[1].status(), Status::changed);
        QVERIFY(!content.isNewModule(QStringLiteral("labor")));

        // Only the layer differs: no field, no badge, counted as an existing module.
        QCOMPARE(content.moduleFieldCount(QStringLiteral("education")), 0);
        QVERIFY(content.moduleItems(QStringLiteral("education")).isEmpty());
        QVERIFY(content.existingModuleKeys().contains(QStringLiteral("education")));

        // Without a bundle in force every field is new.
        const PreviewContent fresh = contentOf(pending, std::nullopt);
        for (const auto &item : fresh.moduleItems(QStringLiteral("labor")))
            QCOMPARE(item.status(), Status::new_);
        // The module counts as new for lack of any bundle in force; its keys and fields are the
        // same as before.
        QVERIFY(fresh.isNewModule(QStringLiteral("labor")));
    }

    // A module's fields as an item model: the same module derived against a newer bundle in force
    // announces the one field whose status moved.
    void moduleItemsAsModel()
    {
        RemotePromptBundle pending = pvx::test::cleanBundle(4);
        RemoteCasePrompt labor;
        // The three fields are chosen to give one row of each status: an equal schema, a differing
        // letter, and a third field that the active module lacks.
        labor.schema = QStringLiteral("Séma");
        labor.letterSystemPromptHU = QStringLiteral("Új levél");
        labor.tenyallasSystemPrompt = QStringLiteral("Tényállás");
        pending.prompts.insert(QStringLiteral("labor"), labor);
        RemotePromptBundle active = pvx::test::cleanBundle(3);
        RemoteCasePrompt activeLabor;
        activeLabor.schema = QStringLiteral("Séma");
        activeLabor.letterSystemPromptHU = QStringLiteral("Régi levél");
        active.prompts.insert(QStringLiteral("labor"), activeLabor);

        pvx::PromptChangeListModel model;
        // Attached while the model is still empty, so the tester checks the model's rules through
        // both setItems() calls and reports a breach as a test failure.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setItems(contentOf(pending, active).moduleItems(QStringLiteral("labor")));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(0).data(pvx::PromptChangeListModel::StatusRole).toString(), QStringLiteral("unchanged"));
        QCOMPARE(model.index(1).data(pvx::PromptChangeListModel::StatusRole).toString(), QStringLiteral("changed"));
        QCOMPARE(model.index(1).data(pvx::PromptChangeListModel::PreviousTextRole).toString(),
                 QStringLiteral("Régi levél"));
        QCOMPARE(model.index(2).data(pvx::PromptChangeListModel::StatusRole).toString(), QStringLiteral("new"));
        // A new field has no earlier text. The role must give an invalid QVariant, which a view
        // can tell apart from an earlier text that was empty.
        QVERIFY(!model.index(2).data(pvx::PromptChangeListModel::PreviousTextRole).isValid());
        QCOMPARE(model.index(2).data().toString(), QStringLiteral("Tényállás"));
        QCOMPARE(model.index(2).data(pvx::PromptChangeListModel::CharacterCountRole).toLongLong(), 9);

        // Created after the first fill, so it records only the signals of the second setItems().
        pvx::test::ModelSignalLog log(model);
        activeLabor.letterSystemPromptHU = QStringLiteral("Új levél");
        // Puts the altered copy under the same key; changing activeLabor alone would not reach the
        // bundle, which holds its own copy.
        active.prompts.insert(QStringLiteral("labor"), activeLabor);
        model.setItems(contentOf(pending, active).moduleItems(QStringLiteral("labor")));
        // Only row 1 moved, from changed to unchanged. Resetting the model or reporting all three
        // rows would produce other entries; a view relies on this to keep its state.
        QCOMPARE(log.take(), QStringList{"changed 1-1"});
        QCOMPARE(model.index(1).data(pvx::PromptChangeListModel::StatusRole).toString(), QStringLiteral("unchanged"));
    }

    // The nine listed global prompts that are present, in order, against the same prompt in force.
    void globalRows()
    {
        RemotePromptBundle pending = pvx::test::cleanBundle(4);
        RemoteGlobalPrompts global;
        // Filled in a different order than the expected rows, so the result shows that the list
        // has a fixed order of its own.
        global.deadlineSystemPrompt = QStringLiteral("Határidők");
        global.corpusIurisSystemPrompt = QStringLiteral("Latin");
        global.ocrUserPrompt = QString();
        global.classificationSystemPrompt = QStringLiteral("Osztályozd.");
        // This base prompt, the letter base and the user template below are present but not among
        // the listed prompts, so seven values give four rows.
        global.tenyallasBaseSystem = QStringLiteral("Alap");
        global.letterBaseSystem = QStringLiteral("Levél alap");
        global.tenyallasUserTemplate = QStringLiteral("{{DOCUMENT}}");
        pending.global = global;

        RemotePromptBundle active = pvx::test::cleanBundle(3);
        // Works because cleanBundle() always sets a global section; dereferencing the optional
        // without one would be undefined.
        active.global->ocrUserPrompt = QString();
        active.global->classificationSystemPrompt = QStringLiteral("Osztályozd!");
        active.global->corpusIurisSystemPrompt = QStringLiteral("Latin");

        const QList<PreviewContent::PromptItem> rows = contentOf(pending, active, AppLanguage::en).globalRows();
        QStringList labels;
        QList<Status> statuses;
        for (const auto &row : rows) {
            labels << row.label;
            statuses << row.status();
        }
        QCOMPARE(labels, (QStringList{"OCR", "Classification", "Zirudi Razoz", "Deadline"}));
        // In row order: empty against empty, a full stop against an exclamation mark, equal texts,
        // and a deadline prompt the active bundle never had.
        QCOMPARE(statuses, (QList<Status>{Status::unchanged, Status::changed, Status::unchanged, Status::new_}));

        // An active bundle without a global section: every row is new.
        active.global.reset();
        for (const auto &row : contentOf(pending, active).globalRows())
            QCOMPARE(row.status(), Status::new_);
    }

    // A global section with none of the listed prompts still counts, but lists nothing.
    void globalWithoutListedPrompts()
    {
        RemotePromptBundle pending = pvx::test::cleanBundle(4);
        RemoteGlobalPrompts global;
        global.letterBaseSystem = QStringLiteral("Levél alap");
        pending.global = global;
        const PreviewContent content = contentOf(pending, std::nullopt);
        // Presence follows the section itself, not its listed rows, so the summary can count a
        // global section while the row list is empty.
        QVERIFY(content.hasGlobal());
        QVERIFY(content.globalRows().isEmpty());
        QCOMPARE(content.summaryCounts().global, 1);

        pending.global.reset();
        const PreviewContent without = contentOf(pending, std::nullopt);
        QVERIFY(!without.hasGlobal());
        QVERIFY(without.globalRows().isEmpty());
        QCOMPARE(without.summaryCounts().global, 0);
    }

    // The global labels per language; keys outside the nine have none.
    void globalLabels_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("label");
        QTest::newRow("merge hu") << "mergeTenyallasSystemPrompt" << AppLanguage(AppLanguage::hu)
                                  << "Tényállás összesítés";
        QTest::newRow("merge de") << "mergeTenyallasSystemPrompt" << AppLanguage(AppLanguage::de)
                                  << "Sachverh.-Zusammenf.";
        // Some labels are abbreviated; the test pins the shortened wording exactly.
        QTest::newRow("ref pl") << "refValidationSystemPrompt" << AppLanguage(AppLanguage::pl) << "Walidacja odnośn.";
        // Russian falls back to the English label here too, as it does for the cell captions.
        QTest::newRow("deadline ru") << "deadlineSystemPrompt" << AppLanguage(AppLanguage::ru) << "Deadline";
        QTest::newRow("launcher name in every language")
            << "corpusIurisSystemPrompt" << AppLanguage(AppLanguage::pl) << "Zirudi Razoz";
        // An empty label is how the lookup says that a key is not listed. It does not return the
        // key itself, unlike moduleLabel() with an unknown module.
        QTest::newRow("base prompt not listed") << "tenyallasBaseSystem" << AppLanguage(AppLanguage::hu) << "";
        QTest::newRow("template not listed") << "bizonyitekokUserTemplate" << AppLanguage(AppLanguage::en) << "";
    }

    void globalLabels()
    {
        QFETCH(QString, key);
        QFETCH(AppLanguage, language);
        QFETCH(QString, label);
        QCOMPARE(PreviewContent::globalLabel(key, language), label);
    }
};

// Stands inside the namespace so that the class name resolves unqualified. The moc output is
// included after the namespace closes, since it names the class with its full scope.
PVX_GUI_TEST_MAIN(TestPreviewContent)

} // namespace tst_PreviewContent

#include "tst_PreviewContent.moc"
