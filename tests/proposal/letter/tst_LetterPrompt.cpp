/*
 * Checks the prompts that buildLetterPrompt makes from a ProposalState, extracted paragraphs,
 * reference verdicts, a prompt manager and a legal database. initTestCase builds one defaults file
 * and one fixture database for the whole run, while makeState gives each test or row a fresh state
 * on top of them. The golden rows compare the complete system and user prompt with a text file
 * named after the row. The remaining tests look at single rules: the length cap on the document
 * text, the choice of precedents, and a database that can't be read.
 */
#include "common/Text.h"
#include "common/UserDefaults.h"
#include "legaldb/LegalDatabaseService.h"
#include "proposal/DocumentResponseType.h"
#include "legalrefs/LegalCaseType.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterPrompt.h"
#include "proposal/letter/LetterTestSupport.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterPrompt {

using namespace pvx;

namespace {

// Kinds of state a row sets up beyond the case type, the reply type and the letter jurisdiction.
enum class Setup { full, emptyParties, blankHistoryAndPoints, mergedOverFacts, bundleEmptyBaseWithLayer };

// The marker VÁGVA starts right after 190 + 10 = 200 characters, so a cut at that length shows in
// the golden text. The ten accented letters take two bytes each in UTF-8, which would make a byte
// count end early, at 210 bytes for the same text.
ExtractedLegalParagraph fixtureParagraph()
{
    ExtractedLegalParagraph paragraph;
    paragraph.code = QStringLiteral(u"Ákr. 82. §");
    paragraph.title = QStringLiteral(u"A döntés közlése");
    paragraph.content = QString(190, QLatin1Char('a')) + QStringLiteral(u"ééééééééééVÁGVA");
    JurisdictionMatch contra;
    contra.jurisdiction = LegalJurisdiction::usa;
    contra.code = QStringLiteral("5 U.S.C. 555");
    contra.title = QStringLiteral("Ancillary matters");
    contra.matchType = LegalPositionMode::contra;
    // matchType isn't set here, so this entry relies on the default of JurisdictionMatch; only the
    // US entry is marked contra.
    JurisdictionMatch pro;
    pro.jurisdiction = LegalJurisdiction::germany;
    pro.code = QStringLiteral("VwVfG 39");
    pro.title = QStringLiteral(u"Begründung");
    // Copied after the jurisdiction is set, so only code and title have to differ.
    JurisdictionMatch pro2 = pro;
    pro2.code = QStringLiteral("VwVfG 41");
    pro2.title = QStringLiteral(u"Bekanntgabe");
    paragraph.matchesByJurisdiction.insert(QStringLiteral("US"), {contra});
    paragraph.matchesByJurisdiction.insert(QStringLiteral("DE"), {pro, pro2});
    return paragraph;
}

// The opposite case to the first paragraph: short content and no matches in other jurisdictions.
ExtractedLegalParagraph secondParagraph()
{
    ExtractedLegalParagraph paragraph;
    paragraph.code = QStringLiteral(u"Kp. 12. §");
    paragraph.title = QStringLiteral(u"Keresetindítás");
    paragraph.content = QStringLiteral(u"Rövid szöveg.");
    return paragraph;
}

// Three shapes of verdict: flag true with a text whose marker follows 398 + 2 = 400 characters,
// flag false, and flag true with both text and reason empty.
ExtraReferenceVerdictList fixtureVerdicts()
{
    return {
        {QStringLiteral(u"Alaptörvény XXIV. cikk"), QString(398, QLatin1Char('x')) + QStringLiteral(u"őőVÁGVA"), true,
         QStringLiteral("illik")},
        {QStringLiteral(u"Btk. 1. §"), QStringLiteral("nem kell"), false, QStringLiteral("nem illik")},
        {QStringLiteral(u"Eütv. 58. §"), QString(), true, QString()},
    };
}

TenyallasResult fixtureFacts()
{
    TenyallasResult facts;
    facts.felek = QStringLiteral(u"Kiss Béla felperes, Hivatal alperes");
    facts.tenyallasPontok = {QStringLiteral(u"2025. január 3-án határozat született.")};
    return facts;
}

}  // namespace

class tst_LetterPrompt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void golden_data();
    void golden();
    void caps();
    void precedentsFromTheDatabase();
    void failedPrecedentsReadGivesNoSection();

private:
    // Call only after initTestCase, since it dereferences m_defaults. The state gets a pointer to
    // m_clock, so it must not outlive the test object; the tests keep it in a local variable.
    std::unique_ptr<ProposalState> makeState();

    // Declared first and so destroyed last: the defaults and the database, whose files lie in this
    // directory, are gone before it is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<LegalDatabaseService> m_database;
    // 23:30 UTC on 4 March is 00:30 on 5 March in Budapest, so a date taken in UTC would be a day
    // behind.
    test::FixedClock m_clock{QDateTime(QDate(2025, 3, 4), QTime(23, 30), QTimeZone::utc()),
                             QTimeZone("Europe/Budapest")};
};

void tst_LetterPrompt::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
    // Three patterns name the administrative case type, KOZIG-2 as the first of two types in one
    // field, and one names labor law. precedentsFromTheDatabase relies on exactly this mix, so a
    // pattern added here can change its counts as well as the golden texts.
    const QList<test::FixturePattern> patterns{
        {QStringLiteral("KOZIG-1"), QStringLiteral(u"Közigazgatási ügy"), QStringLiteral(u"Indokolás hiánya"),
         QStringLiteral("Kfv.I.1/2020"), QStringLiteral(u"Az indokolás nélküli döntés jogsértő."),
         QStringLiteral(u"Indokolni kell.")},
        {QStringLiteral("KOZIG-2"), QStringLiteral(u"Közigazgatási ügy, Kötelező védőoltás"),
         QStringLiteral(u"Közlés hibája"), QStringLiteral("Kfv.II.2/2021"), QStringLiteral(u"A közlés hibás volt."),
         std::nullopt},
        {QStringLiteral("KOZIG-3"), QStringLiteral(u"Közigazgatási ügy"), QStringLiteral(u"Harmadik"),
         QStringLiteral("Kfv.III.3/2022"), QStringLiteral(u"Nem fér bele."), std::nullopt},
        {QStringLiteral("MUNKA-1"), QStringLiteral(u"Munkajogi ügy"), QStringLiteral(u"Jogellenes felmondás"),
         QStringLiteral("Mfv.1/2019"), QStringLiteral(u"A felmondás indokolása valótlan."), std::nullopt},
    };
    const QList<test::FixtureParagraph> paragraphs{
        {QStringLiteral("HU"), QStringLiteral("Akr"), QStringLiteral("82"), QStringLiteral(u"Közlés"),
         QStringLiteral(u"A hatóság a döntést közli.")},
    };
    const QString path = test::buildLetterDatabase(m_dir, paragraphs, patterns);
    QVERIFY(!path.isEmpty());
    m_database = std::make_unique<LegalDatabaseService>(LegalDatabaseService::openReadOnly(path));
}

std::unique_ptr<ProposalState> tst_LetterPrompt::makeState()
{
    auto state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
    state->setClock(&m_clock);
    return state;
}

// The row name is also the name of the golden file, so renaming a row means renaming its file, and
// a new row needs a new file.
void tst_LetterPrompt::golden_data()
{
    QTest::addColumn<LegalCaseType>("caseType");
    QTest::addColumn<DocumentResponseType>("response");
    QTest::addColumn<LegalJurisdiction>("jurisdiction");
    // Setup travels through the table as an int and is cast back in golden().
    QTest::addColumn<int>("setup");

    using R = DocumentResponseType;
    using J = LegalJurisdiction;
    const auto full = int(Setup::full);
    // This row and the next differ only in the case type; the reply type and the jurisdiction are
    // the same.
    QTest::newRow("hu-court-representative")
        << LegalCaseType(LegalCaseType::administrative) << R::kereset << J::hungary << full;
    QTest::newRow("hu-court-plaintiff") << LegalCaseType(LegalCaseType::labor) << R::kereset << J::hungary << full;
    QTest::newRow("hu-authority") << LegalCaseType(LegalCaseType::vaccination) << R::panasz << J::hungary << full;
    QTest::newRow("hu-appeal") << LegalCaseType(LegalCaseType::administrative) << R::fellebbezes << J::hungary << full;
    QTest::newRow("de-court") << LegalCaseType(LegalCaseType::labor) << R::ellentmonadas << J::germany << full;
    QTest::newRow("de-authority") << LegalCaseType(LegalCaseType::labor) << R::eszrevetel << J::germany << full;
    QTest::newRow("pl-court") << LegalCaseType(LegalCaseType::civilLitigation) << R::felfuggesztes << J::poland << full;
    QTest::newRow("pl-authority") << LegalCaseType(LegalCaseType::civilLitigation) << R::egyeb << J::poland << full;
    QTest::newRow("uk-letter") << LegalCaseType(LegalCaseType::administrative) << R::eszrevetel << J::uk << full;
    QTest::newRow("usa-court") << LegalCaseType(LegalCaseType::labor) << R::kereset << J::usa << full;
    QTest::newRow("empty-parties") << LegalCaseType(LegalCaseType::administrative) << R::eszrevetel << J::hungary
                                   << int(Setup::emptyParties);
    QTest::newRow("blank-history-and-points") << LegalCaseType(LegalCaseType::administrative) << R::eszrevetel
                                              << J::hungary << int(Setup::blankHistoryAndPoints);
    QTest::newRow("merged-over-facts") << LegalCaseType(LegalCaseType::administrative) << R::eszrevetel << J::hungary
                                       << int(Setup::mergedOverFacts);
    QTest::newRow("bundle-empty-base-with-layer") << LegalCaseType(LegalCaseType::administrative) << R::kereset
                                                  << J::hungary << int(Setup::bundleEmptyBaseWithLayer);
}

void tst_LetterPrompt::golden()
{
    QFETCH(LegalCaseType, caseType);
    QFETCH(DocumentResponseType, response);
    QFETCH(LegalJurisdiction, jurisdiction);
    QFETCH(int, setup);

    // Made anew for each row, so the bundle activated for one row can't reach the next.
    test::TestPrompts prompts;
    if (Setup(setup) == Setup::bundleEmptyBaseWithLayer) {
        RemotePromptBundle bundle = test::TestPrompts::bundle();
        RemoteGlobalPrompts global;
        // Sets the base prompt to an empty text instead of leaving the field untouched, so the
        // golden file records what a bundle with an empty base yields.
        global.letterBaseSystem = QString();
        bundle.global = global;
        RemoteCasePrompt administrative;
        // Filled next to caseTypeLayer with a text of its own, so the golden output shows which of
        // the two fields ended up in the prompt.
        administrative.letterSystemPromptHU = QStringLiteral("nem ez");
        administrative.caseTypeLayer = QStringLiteral(u"KÖZIGAZGATÁSI RÉTEG");
        bundle.prompts.insert(QStringLiteral("administrative"), administrative);
        QVERIFY(prompts.activate(bundle));
    }

    const auto state = makeState();
    state->setSelectedCaseType(caseType);
    state->setSelectedResponse(response);
    state->setDocumentText(QStringLiteral(u"HATÁROZAT\nÜgyszám: BP/1/2025\nA hatóság elrendeli az oltást."));
    ProposalLetterDocument letter;
    letter.jurisdiction = jurisdiction;
    // With emptyParties just the jurisdiction is set; names, addresses and the reference number
    // stay at their defaults.
    if (Setup(setup) != Setup::emptyParties) {
        letter.senderName = QStringLiteral(u"Kiss Béla");
        letter.senderAddress = QStringLiteral(u"1111 Budapest, Fő utca 1.");
        letter.recipientName = QStringLiteral(u"Fővárosi Kormányhivatal");
        letter.recipientAddress = QStringLiteral(u"1056 Budapest, Váci utca 62.");
        letter.referenceNumber = QStringLiteral("BP/1/2025");
    }
    state->setLetterDocument(letter);
    // The blank variants hold nothing but spaces, tabs and line breaks, so they aren't empty
    // strings. The normal background text has blanks at both ends, which makes any trimming
    // visible.
    if (Setup(setup) == Setup::blankHistoryAndPoints) {
        state->setCaseBackground(QStringLiteral(" \n\t "));
        state->setUserCaseContext(QStringLiteral("\n"));
    } else {
        state->setCaseBackground(QStringLiteral(u"  Korábbi levél: 2024. december 1.\n"));
        state->setUserCaseContext(QStringLiteral(u"Hangsúlyozd a határidőt."));
    }
    // The facts are set in every row, so in the mergedOverFacts row both sources are present and
    // the golden file shows which one is used.
    state->setTenyallasResult(fixtureFacts());
    if (Setup(setup) == Setup::mergedOverFacts)
        state->setMergedTenyallas(QStringLiteral(u"Összevont tények.\n"));

    const LetterPrompt prompt = buildLetterPrompt(*state, {fixtureParagraph(), secondParagraph()}, fixtureVerdicts(),
                                                  prompts.manager(), *m_database);
    // The marker line lets one golden file cover both prompts and keeps text from moving unnoticed
    // from one to the other.
    const QString actual = prompt.systemPrompt + QStringLiteral("\n=== USER PROMPT ===\n") + prompt.userPrompt;

    const QString path = QStringLiteral(PVX_LETTER_GOLDEN_DIR "/") + QString::fromLatin1(QTest::currentDataTag())
        + QStringLiteral(".txt");
    // With the variable set, the row rewrites its golden file and then compares against what it
    // just wrote. Such a run says nothing about correctness, so read the changes in the files. The
    // block closes the file at its end, which flushes it before it is opened for reading.
    if (qEnvironmentVariableIsSet("PVX_UPDATE_GOLDEN")) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(actual.toUtf8());
    }
    // Opened without text mode, so line ends count: a golden file with CRLF fails even if its
    // words match.
    QFile golden(path);
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(path));
    QCOMPARE(actual, QString::fromUtf8(golden.readAll()));
}

// 8000 pairs of letter and accent make 16000 code units. The whole document must be followed
// directly by the next heading, which proves that the cut falls exactly at the 8000th character
// and not inside a pair.
void tst_LetterPrompt::caps()
{
    test::TestPrompts prompts;
    const auto state = makeState();
    // Combining accents: the cap counts user-perceived characters, not code units.
    const QString accented = QStringLiteral(u"e\u0301");
    QString document;
    for (int i = 0; i < 8000; ++i)
        document += accented;
    state->setDocumentText(document + QStringLiteral("TOO-MUCH"));
    const LetterPrompt prompt = buildLetterPrompt(*state, {}, {}, prompts.manager(), *m_database);
    QVERIFY(prompt.userPrompt.contains(document + QStringLiteral(u"\n\nAZONOSÍTOTT ADATOK:")));
    QVERIFY(!prompt.userPrompt.contains(QStringLiteral("TOO-MUCH")));
    // QString::count includes overlapping matches, so a rule of 47 dashes would already count as
    // two.
    QCOMPARE(prompt.userPrompt.count(QString(46, QChar(0x2014))), 2);
    // No verdicts were passed, so their heading must be left out too.
    QVERIFY(!prompt.userPrompt.contains(QStringLiteral(u"FELHASZNÁLÓ ÁLTAL KÉRT")));
}

void tst_LetterPrompt::precedentsFromTheDatabase()
{
    const auto state = makeState();
    state->setSelectedCaseType(LegalCaseType::administrative);
    // Of the three administrative patterns the first two are taken. KOZIG-2 counts although its
    // field lists a second case type as well.
    const QString section = precedentsSection(*state, *m_database);
    QCOMPARE(section.count(QStringLiteral("\nForrás: ")), 2);
    QVERIFY(!section.contains(QStringLiteral("MUNKA-1")));
    QVERIFY(!section.contains(QStringLiteral("KOZIG-3")));

    // A case type without a pattern gives an empty section, not a heading with nothing under it.
    state->setSelectedCaseType(LegalCaseType::criminal);
    QCOMPARE(precedentsSection(*state, *m_database), QString());
}

// A service built on a null database must not stop the prompt. The section is empty, and the user
// prompt still has the heading, followed by four line breaks.
void tst_LetterPrompt::failedPrecedentsReadGivesNoSection()
{
    const auto state = makeState();
    const LegalDatabaseService missing(nullptr);
    QCOMPARE(precedentsSection(*state, missing), QString());
    test::TestPrompts prompts;
    const LetterPrompt prompt = buildLetterPrompt(*state, {}, {}, prompts.manager(), missing);
    QVERIFY(prompt.userPrompt.contains(QStringLiteral(u"FELHASZNÁLT JOGSZABÁLYOK AZ ADATBÁZISBÓL:\n\n\n\n")));
}

PVX_GUILESS_TEST_MAIN(tst_LetterPrompt)

} // namespace tst_LetterPrompt

#include "tst_LetterPrompt.moc"
