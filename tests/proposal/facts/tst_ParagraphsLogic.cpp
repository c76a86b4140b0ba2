/*
 * Checks the logic behind the legal paragraphs list and its cards without drawing any window:
 * labels, counts, enabling rules, row editing, colours and the start of a letter run. Each test
 * gets a freshly built chain of settings store, prompts, reader model, proposal state, screen and
 * actions, and most stateful tests call the actions and then read the result back from the state.
 * The static label and card functions are tested apart from that chain, several of them through
 * data tables. A local fake backend, started once for the whole run, answers the one test that
 * sends a request.
 */
#include "common/SystemColors.h"
#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/ParagraphCardModel.h"
#include "proposal/ProposalState.h"
#include "proposal/analysis/AnalysisTestSupport.h"
#include "proposal/facts/ParagraphsActions.h"
#include "proposal/letter/LetterGenerationRun.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/ReaderModel.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ParagraphsLogic {

using pvx::AppLanguage;
using pvx::DocumentResponseType;
using pvx::ExtractedLegalParagraph;
using pvx::JurisdictionMatch;
using pvx::LegalJurisdiction;
using pvx::LegalPositionMode;
using pvx::ParagraphCardModel;
using pvx::ParagraphsActions;
using pvx::ProposalState;
using Tone = pvx::ParagraphsActions::MessageTone;
using Jurisdictions = QSet<pvx::LegalJurisdiction>;

namespace {

// Title and content are derived from the code, so a match is told apart by its code alone, which
// is also what the group tests compare.
JurisdictionMatch match(LegalJurisdiction jurisdiction, const QString &code)
{
    JurisdictionMatch m;
    m.jurisdiction = jurisdiction;
    m.code = code;
    m.title = code + QStringLiteral(" címe");
    m.content = code + QStringLiteral(" szövege");
    return m;
}

// No id is set here. A test that needs one reads it back from the paragraph held in the state.
ExtractedLegalParagraph paragraph(const QString &code, bool selected = false)
{
    ExtractedLegalParagraph p;
    p.code = code;
    p.title = QStringLiteral("Cím");
    p.content = QStringLiteral("Tartalom");
    p.isSelected = selected;
    return p;
}

// Keeps the order of the matches, so comparing the result with an expected list checks the order
// as well as the content.
QStringList codes(const QList<JurisdictionMatch> &matches)
{
    QStringList list;
    for (const auto &m : matches)
        list.append(m.code);
    return list;
}

}  // namespace

// QtTest calls initTestCase once, then init and cleanup around each test function and each data
// row, so rows of one table share no state through these objects.
class tst_ParagraphsLogic : public QObject
{
    Q_OBJECT

    pvx::test::FakeBackend m_backend;
    // Holds the settings file and the checkpoint path for the whole run. The directory itself
    // outlives the single tests, so anything left in it can be seen by the next one.
    QTemporaryDir m_dir;
    // The state is built on a reference to this store, so the store must outlive it. It is not
    // reset in cleanup but replaced in the next init, when the state is already gone.
    std::unique_ptr<pvx::UserDefaults> m_defaults;
    std::unique_ptr<pvx::test::TestPrompts> m_prompts;
    std::unique_ptr<pvx::ReaderModel> m_model;
    std::unique_ptr<ProposalState> m_state;
    std::unique_ptr<pvx::ProposalScreen> m_screen;
    std::unique_ptr<ParagraphsActions> m_actions;

    // Both accessors dereference without a check and are valid only between init and cleanup.
    ProposalState &state() { return *m_state; }
    ParagraphsActions &actions() { return *m_actions; }

private Q_SLOTS:
    void initTestCase()
    {
        // If the backend does not start, the failed check in initTestCase makes QtTest skip the
        // tests.
        QVERIFY(m_backend.start());
        pvx::test::useClaudeBackend(m_backend, QStringLiteral("tst_ParagraphsLogic"));
    }

    void init()
    {
        // Removed before the new store opens the same path, so that a setting written by an
        // earlier test, such as the engine choice, is not read back. On the first run there is no
        // file and the failed removal is ignored.
        QFile::remove(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_defaults = std::make_unique<pvx::UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_prompts = std::make_unique<pvx::test::TestPrompts>();
        // The reader model takes the shared defaults, whereas the proposal state below gets the
        // store in the temporary directory.
        m_model = std::make_unique<pvx::ReaderModel>(pvx::UserDefaults::shared());
        // The language is set outright, so that the tests do not depend on what the model starts
        // with.
        m_model->setUiLanguage(AppLanguage::hu);
        m_state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
        // The order of construction follows the references: the screen needs the model, the state
        // and the prompts, and the actions need the screen.
        m_screen = std::make_unique<pvx::ProposalScreen>(*m_model, *m_state, m_prompts->manager(),
                                                         pvx::LegalDatabaseService::shared());
        m_actions =
            std::make_unique<ParagraphsActions>(*m_screen, m_prompts->manager(), pvx::LegalDatabaseService::shared());
    }

    void cleanup()
    {
        // The reverse of the order in init: each object goes before the ones it was given
        // references to.
        m_actions.reset();
        m_screen.reset();
        m_state.reset();
        m_model.reset();
        m_prompts.reset();
    }

    // --- Paragraphs tab ------------------------------------------------------------------------

    void sourceText_data()
    {
        // The jurisdictions come as a QSet, which has no fixed order, while the expected texts
        // list the codes alphabetically. Germany, UK and international must give "DE, GB, INT"
        // however the set iterates.
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<Jurisdictions>("jurisdictions");
        QTest::addColumn<QString>("text");
        QTest::newRow("hu, HU and US") << AppLanguage(AppLanguage::hu)
                                       << Jurisdictions{LegalJurisdiction::usa, LegalJurisdiction::hungary}
                                       << QStringLiteral("Találatok forrása: helyi jogi adatbázis (HU, US)");
        // An empty set keeps the brackets, with nothing between them.
        QTest::newRow("en, none") << AppLanguage(AppLanguage::en) << Jurisdictions{}
                                  << QStringLiteral("Results source: local legal database ()");
        QTest::newRow("ru, DE INT GB") << AppLanguage(AppLanguage::ru)
                                       << Jurisdictions{LegalJurisdiction::uk, LegalJurisdiction::international,
                                                        LegalJurisdiction::germany}
                                       << QStringLiteral("Источник: локальная правовая база (DE, GB, INT)");
        QTest::newRow("fr takes English") << AppLanguage(AppLanguage::fr) << Jurisdictions{LegalJurisdiction::poland}
                                          << QStringLiteral("Results source: local legal database (PL)");
        // Two jurisdictions may share a code. The codes are not merged, so the count in the
        // brackets stays equal to the size of the set.
        QTest::newRow("de, usa and ucc both US")
            << AppLanguage(AppLanguage::de) << Jurisdictions{LegalJurisdiction::ucc, LegalJurisdiction::usa}
            << QStringLiteral("Ergebnisquelle: lokale Rechtsdatenbank (US, US)");
    }

    void sourceText()
    {
        QFETCH(AppLanguage, language);
        QFETCH(Jurisdictions, jurisdictions);
        // QTEST compares the result with the named column of the current data row.
        QTEST(ParagraphsActions::sourceText(language, jurisdictions), "text");
    }

    void placeholder()
    {
        // Of the three languages tried, Hungarian has its own text. Russian takes the English one
        // here, although it has its own wording in sourceText.
        QCOMPARE(ParagraphsActions::referencePlaceholder(AppLanguage::hu),
                 QStringLiteral("pl. Alaptörvény II. cikk, GDPR 17. cikk…"));
        QCOMPARE(ParagraphsActions::referencePlaceholder(AppLanguage::ru),
                 QStringLiteral("e.g. Art. II Basic Law, GDPR Art. 17…"));
        QCOMPARE(ParagraphsActions::referencePlaceholder(AppLanguage::fr),
                 QStringLiteral("e.g. Art. II Basic Law, GDPR Art. 17…"));
    }

    // Both counts follow the list, a card's selection included; generating needs a selection and
    // no letter being drafted.
    void countsAndGenerating()
    {
        QCOMPARE(actions().paragraphCount(), 0);
        QVERIFY(!actions().canGenerate());
        // Three unselected paragraphs give counts of 3 and 0. A list that is not empty is not
        // enough to generate, and a refused start must leave the generating flag untouched.
        state().setExtractedParagraphs({paragraph("Ptk. 6:519. §"), paragraph("Ptk. 6:520. §"), paragraph("Mt. 1. §")});
        QCOMPARE(actions().paragraphCount(), 3);
        QCOMPARE(actions().selectedCount(), 0);
        QVERIFY(!actions().canGenerate());
        QVERIFY(!actions().startLetterGeneration());
        QVERIFY(!state().isGeneratingLetter());

        // The paragraph is addressed by id, not by position. The count of exactly 1 also shows
        // that the three ids are not all the same.
        actions().setParagraphSelected(state().extractedParagraphs().at(1).id, true);
        QCOMPARE(actions().selectedCount(), 1);
        QVERIFY(actions().canGenerate());
        // The selection is still 1 here, so the refusal below comes from the flag alone.
        state().setIsGeneratingLetter(true);
        QVERIFY(!actions().canGenerate());
        QVERIFY(!actions().startLetterGeneration());
        state().setIsGeneratingLetter(false);
        actions().setParagraphSelected(state().extractedParagraphs().at(1).id, false);
        QCOMPARE(actions().selectedCount(), 0);
    }

    // The generate button starts the letter run with the selection; the letter ends on its tab.
    void generateStartsTheLetterRun()
    {
        // The reply has to be in place before the run starts, since the run sends its request to
        // this path.
        m_backend.setReply(QStringLiteral("/api/claude"),
                           pvx::test::FakeBackend::Reply::text(
                               pvx::test::claudeReplyBody(QStringLiteral("Tisztelt Hatóság!\n\nA levél törzse.")), 200,
                               "application/json"));
        // Selects the engine whose requests arrive at the path prepared above.
        state().setUseClaudeAI(true);
        state().setExtractedParagraphs({paragraph("Ptk. 6:519. §", true), paragraph("Ptk. 6:520. §")});
        QVERIFY(actions().startLetterGeneration());
        // Checked straight after the start, before the test returns to the event loop, so the run
        // cannot yet be seen as finished.
        QVERIFY(state().isGeneratingLetter());
        QVERIFY(state().isBusy());
        QVERIFY(actions().letterRun().activity().isRunning());
        // Processes events while waiting, which lets the network reply arrive. It ends as soon as
        // the flag clears and fails after 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!state().isGeneratingLetter(), 20000);
        // The error is an optional. value_or gives an empty string when there is none, so building
        // the failure text never reads an empty optional.
        QVERIFY2(!state().errorMessage(), qPrintable(state().errorMessage().value_or(QString())));
        QVERIFY(state().letterDocument().bodyText.contains(QStringLiteral("A levél törzse.")));
        QCOMPARE(state().activeTab(), ProposalState::ProposalTab::letter);
        // Takes the content of the last message in the last request, which is the text the
        // paragraphs are written into.
        const QString prompt = m_backend.requests(QStringLiteral("/api/claude"))
                                   .last()
                                   .json()
                                   .value("messages")
                                   .toArray()
                                   .last()
                                   .toObject()
                                   .value("content")
                                   .toString();
        // Section 6:519 was selected and 6:520 was not, so the prompt must name the first and
        // leave out the second.
        QVERIFY(prompt.contains(QStringLiteral("6:519")));
        QVERIFY(!prompt.contains(QStringLiteral("6:520")));
    }

    // The two groups in their order hold each reply type once; the default reply type is picked
    // in the second group; picking closes the chooser.
    void chooser()
    {
        const auto court = ParagraphsActions::courtFilingTypes();
        const auto administrative = ParagraphsActions::administrativeFilingTypes();
        QStringList courtTexts;
        for (const auto type : court)
            courtTexts.append(toRaw(type));
        // Compares lists, not sets, so a change in the order of the group fails too.
        QCOMPARE(
            courtTexts,
            (QStringList{"Kereset", "Ellentmondás", "Ellenkérelem", "Viszontkereset", "Azonnali jogvédelem kérelem",
                         "Végrehajtási kifogás", "Felfüggesztés kérelem", "Védői indítvány"}));
        QStringList adminTexts;
        for (const auto type : administrative)
            adminTexts.append(toRaw(type));
        QCOMPARE(adminTexts,
                 (QStringList{"Fellebbezés", "Panasz", "Kártérítési igény", "Feljelentés", "Törlési kérelem",
                              "Észrevétel", "Egyéb válasz"}));
        // The set drops duplicates. Its size matching the number of enum cases means no type is
        // missing, and the plain sum matching it, 8 + 7 = 15, means none appears twice. Both
        // checks are needed, as either alone would miss one of the two faults.
        QSet<DocumentResponseType> all(court.cbegin(), court.cend());
        all.unite(QSet<DocumentResponseType>(administrative.cbegin(), administrative.cend()));
        QCOMPARE(all.size(), pvx::allCases<DocumentResponseType>().size());
        QCOMPARE(court.size() + administrative.size(), all.size());

        // Nothing has been picked yet, so this is the value a fresh state starts with.
        QVERIFY(actions().isPickedResponse(DocumentResponseType::eszrevetel));
        QVERIFY(!actions().isPickedResponse(DocumentResponseType::egyeb));
        actions().openResponseTypeChooser();
        QVERIFY(state().showResponseTypePopover());
        actions().pickResponseType(DocumentResponseType::egyeb);
        QVERIFY(!state().showResponseTypePopover());
        QCOMPARE(state().selectedResponse(), DocumentResponseType::egyeb);
        QVERIFY(actions().isPickedResponse(DocumentResponseType::egyeb));
    }

    // Rows: one to six. Adding appends an empty reference and an empty message; removing takes the
    // row's message only when it has one; the last row cannot go.
    void referenceRows()
    {
        // A fresh state already has one row, with an empty reference.
        QCOMPARE(state().userExtraReferences(), QStringList{QString()});
        QVERIFY(actions().canAddReference());
        QVERIFY(!actions().canRemoveReference());
        // Removing the only row does nothing, even though index 0 is valid.
        actions().removeExtraReference(0);
        QCOMPARE(state().userExtraReferences().size(), 1);

        // From one row, five of the seven calls take effect and the last two are ignored at the
        // limit of six. The messages started empty, so they end at five, one fewer than the rows.
        for (int i = 0; i < 7; ++i)
            actions().addExtraReference();
        QCOMPARE(state().userExtraReferences().size(), 6);
        QCOMPARE(state().extraRefValidationMessages().size(), 5);
        QVERIFY(!actions().canAddReference());
        QVERIFY(actions().canRemoveReference());

        for (int i = 0; i < 6; ++i)
            actions().setExtraReference(i, QStringLiteral("ref%1").arg(i));
        // Replaces the five messages with two, so that rows 2 to 5 have none.
        state().setExtraRefValidationMessages({QStringLiteral("m0"), QStringLiteral("m1")});
        actions().removeExtraReference(4);  // no message at that index
        QCOMPARE(state().userExtraReferences(), (QStringList{"ref0", "ref1", "ref2", "ref3", "ref5"}));
        QCOMPARE(state().extraRefValidationMessages(), (QStringList{"m0", "m1"}));
        // Here the row does have a message, so "m0" goes with "ref0" and "m1" moves to index 0
        // together with "ref1". Otherwise the remaining messages would stand beside the wrong
        // rows.
        actions().removeExtraReference(0);
        QCOMPARE(state().userExtraReferences(), (QStringList{"ref1", "ref2", "ref3", "ref5"}));
        QCOMPARE(state().extraRefValidationMessages(), QStringList{"m1"});
        QCOMPARE(actions().validationMessage(0), QStringLiteral("m1"));
        // Row 3 exists but lies beyond the one remaining message, which reads as an empty string
        // and not as an out-of-range access.
        QCOMPARE(actions().validationMessage(3), QString());
        // With four rows left, index 9 is out of range and the call changes nothing.
        actions().removeExtraReference(9);
        QCOMPARE(state().userExtraReferences().size(), 4);
    }

    void messageTone_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<Tone>("tone");
        // The tone depends on how the message begins: empty gives none, a leading check mark
        // green, other text orange. The last row has the mark further on and must stay orange.
        QTest::newRow("empty") << QString() << Tone::none;
        QTest::newRow("relevant") << QStringLiteral("✅ Releváns — beépítve a levélbe") << Tone::green;
        QTest::newRow("other") << QStringLiteral("⚠️ Nem releváns") << Tone::orange;
        QTest::newRow("check mark later") << QStringLiteral("Nem ✅") << Tone::orange;
    }

    void messageTone()
    {
        QFETCH(QString, message);
        QTEST(ParagraphsActions::messageTone(message), "tone");
    }

    void engine()
    {
        // One call must update the state and also write the setting to the store the state was
        // built on, which is why both are read.
        actions().setUseClaudeAI(true);
        QVERIFY(state().useClaudeAI());
        QCOMPARE(m_defaults->value(QStringLiteral("proposalAIMotor")).toBool(), true);
        QCOMPARE(ParagraphsActions::generateSymbol(true), QStringLiteral("sparkles"));
        QCOMPARE(ParagraphsActions::generateSymbol(false), QStringLiteral("doc.text.fill"));
    }

    // --- Paragraph card --------------------------------------------------------------------------

    void labels_data()
    {
        QTest::addColumn<LegalJurisdiction>("jurisdiction");
        QTest::addColumn<QString>("shortCode");
        QTest::addColumn<QString>("longName");
        // The short code need not be unique or match the enum name: usa and ucc share "US" and
        // differ only in the long name, and uk gives "GB". QTestData stores a plain literal as a
        // QString, so it fits the column.
        QTest::newRow("hungary") << LegalJurisdiction::hungary << "HU" << QStringLiteral("🇭🇺 Magyarország");
        QTest::newRow("usa") << LegalJurisdiction::usa << "US" << QStringLiteral("🇺🇸 USA");
        QTest::newRow("ucc") << LegalJurisdiction::ucc << "US" << QStringLiteral("📜 UCC");
        QTest::newRow("international") << LegalJurisdiction::international << "INT"
                                       << QStringLiteral("🌐 Nemzetközi jog");
        QTest::newRow("uk") << LegalJurisdiction::uk << "GB" << QStringLiteral("🇬🇧 Egyesült Királyság");
    }

    void labels()
    {
        QFETCH(LegalJurisdiction, jurisdiction);
        QTEST(ParagraphCardModel::shortCode(jurisdiction), "shortCode");
        QTEST(ParagraphCardModel::longName(jurisdiction), "longName");
    }

    void sourceLine_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("line");
        // Hungarian, German and Polish have their own word. Russian and the automatic setting take
        // the English one.
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("Forrás (📜 UCC)");
        QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral("Quelle (📜 UCC)");
        QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QStringLiteral("Źródło (📜 UCC)");
        QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("Source (📜 UCC)");
        QTest::newRow("auto") << AppLanguage(AppLanguage::auto_) << QStringLiteral("Source (📜 UCC)");
    }

    void sourceLine()
    {
        QFETCH(AppLanguage, language);
        // The jurisdiction is fixed, so the rows differ only in the word before the brackets.
        QTEST(ParagraphCardModel::sourceLine(language, LegalJurisdiction::ucc), "line");
    }

    // Badges: keys in ascending order with a non-empty list, "INT" among them; "no results" only
    // without any key. Groups: "INT" first, then the others by key, each list in order.
    void badgesAndGroups_data()
    {
        // Each entry of "keys" is written as "KEY:code,code". "HU:" stands for a key that is
        // present with an empty list, which differs from a missing key.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<bool>("noResults");
        QTest::addColumn<QStringList>("international");
        QTest::addColumn<QStringList>("others");
        QTest::newRow("no keys") << QStringList() << QStringList() << true << QStringList() << QStringList();
        QTest::newRow("HU empty, DE one")
            << QStringList{"HU:", "DE:BGB 1"} << QStringList{"DE"} << false << QStringList() << QStringList{"BGB 1"};
        // Keys without matches give no badge, yet "no results" stays false because the keys exist.
        // The card then shows neither badges nor that notice.
        QTest::newRow("all keys empty") << QStringList{"HU:", "US:"} << QStringList() << false << QStringList()
                                        << QStringList();
        QTest::newRow("INT two, US one") << QStringList{"US:UCC 2-207", "INT:ECHR 6,ICCPR 14"}
                                         << QStringList{"INT", "US"} << false << QStringList{"ECHR 6", "ICCPR 14"}
                                         << QStringList{"UCC 2-207"};
        // The entries are given out of order on purpose. "INT" takes its alphabetical place among
        // the badges, but its match is held apart from the others, which follow as DE, GB, PL, RU,
        // US.
        QTest::newRow("sorted by code") << QStringList{"US:u1", "PL:p1,p2", "DE:d1", "INT:i1", "GB:g1", "RU:r1"}
                                        << QStringList{"DE", "GB", "INT", "PL", "RU", "US"} << false
                                        << QStringList{"i1"} << QStringList{"d1", "g1", "p1", "p2", "r1", "u1"};
    }

    void badgesAndGroups()
    {
        QFETCH(QStringList, keys);
        ExtractedLegalParagraph p = paragraph(QStringLiteral("Ptk. 6:519. §"));
        for (const QString &entry : keys) {
            // The key is the part before the first colon, and the list is everything after it.
            const QString key = entry.section(QLatin1Char(':'), 0, 0);
            const QString list = entry.section(QLatin1Char(':'), 1);
            QList<JurisdictionMatch> matches;
            // Skipping empty parts turns "HU:" into an empty list instead of one match with an
            // empty code. Keys other than "INT" get the same jurisdiction, usa, so the expected
            // order of their groups can come only from the key.
            for (const QString &code : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
                matches.append(match(
                    key == QLatin1String("INT") ? LegalJurisdiction::international : LegalJurisdiction::usa, code));
            // Inserted even when the list is empty, since the presence of the key is part of what
            // is tested.
            p.matchesByJurisdiction.insert(key, matches);
        }
        QTEST(ParagraphCardModel::badgeCodes(p), "badges");
        QTEST(ParagraphCardModel::showsNoResults(p), "noResults");
        // Follows the presence of keys, not of matches: "HU:" and "US:" alone still count as
        // showing matches, so this is the opposite of "no results" in each row.
        QCOMPARE(ParagraphCardModel::showsMatches(p), !keys.isEmpty());
        QTEST(codes(ParagraphCardModel::internationalMatches(p)), "international");
        QTEST(codes(ParagraphCardModel::otherMatches(p)), "others");
    }

    void positionColours()
    {
        // The position decides both the colour and the heading: pro is orange with supporting
        // matches, contra blue with contradicting ones.
        QCOMPARE(ParagraphCardModel::positionColor(LegalPositionMode::pro), pvx::SystemColors::orange());
        QCOMPARE(ParagraphCardModel::positionColor(LegalPositionMode::contra), pvx::SystemColors::blue());
        QCOMPARE(ParagraphCardModel::matchesHeading(LegalPositionMode::pro), pvx::UIStr::LabelKey::supportingMatches);
        QCOMPARE(ParagraphCardModel::matchesHeading(LegalPositionMode::contra),
                 pvx::UIStr::LabelKey::contradictingMatches);
        const QColor selected = ParagraphCardModel::borderColor(true, LegalPositionMode::contra);
        // rgb() leaves out the transparency, so this compares the hue alone and the alpha is
        // checked separately.
        QCOMPARE(selected.rgb(), pvx::SystemColors::blue().rgb());
        // QColor stores alpha as an integer, so 0.35 may come back slightly rounded and is
        // compared with a tolerance.
        QVERIFY(qAbs(selected.alphaF() - 0.35) < 0.01);
        // Without a selection the border must not take the colour of its position, whatever other
        // colour it has.
        const QColor unselected = ParagraphCardModel::borderColor(false, LegalPositionMode::pro);
        QVERIFY(unselected.rgb() != pvx::SystemColors::orange().rgb());
    }
};

// The class uses Q_OBJECT inside a source file, so its moc output has to be included below, after
// the class is complete.
PVX_GUILESS_TEST_MAIN(tst_ParagraphsLogic)

} // namespace tst_ParagraphsLogic

#include "tst_ParagraphsLogic.moc"
