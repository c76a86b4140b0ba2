/*
 * Builds the catalogue entries for the facts and paragraphs tabs of the proposal view. For each
 * entry a sample value is captured in a maker, which creates a new proposal view and then fills
 * the view's state, so the widgets show the data without any extraction being run. The samples
 * differ mainly in how far that filling goes: some return early, others go on to switch on editors
 * or expand cards. The chooser alone has a further step, which opens its menu after the view is
 * shown.
 */
#include "ScreenCatalogue.h"

#include "mainwindow/ui/ContentView.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/ProposalState.h"
#include "proposal/TenyallasResult.h"
#include "proposal/UploadedDoc.h"
#include "proposal/facts/ui/ParagraphCardView.h"
#include "proposal/facts/ui/ParagraphsTab.h"
#include "proposal/screen/ui/ProposalView.h"

#include "common/ui/CurrentPageStack.h"
#include <QUrl>

namespace pvx {

namespace {

// The facts of the main document, with parties, timeline, both positions, evidence, references and
// outcome filled in, so that the result screen has text for each of them. The edited summary is
// left alone here; fillFacts adds it for the editing sample.
TenyallasResult mainFacts()
{
    TenyallasResult result;
    result.felek = QStringLiteral("Felperes: Kovács Éva (bérlő) · Alperes: Ágoston Ingatlan Kft. (bérbeadó)");
    result.idozites = QStringLiteral("2024. 03. 01. szerződés · 2025. 09. 30. kiköltözés · 2025. 11. 12. felszólítás");
    result.tenyallasPontok = {
        QStringLiteral("A felek 2024. március 1-jén határozatlan idejű bérleti szerződést kötöttek."),
        QStringLiteral("A bérlő 600 000 Ft óvadékot fizetett."),
        QStringLiteral("A bérlő 2025. szeptember 30-án a lakást átadta; az átadás-átvételi "
                       "jegyzőkönyv hibát nem rögzít.")};
    result.felperesiAllaspot = {QStringLiteral("Az óvadék teljes összege visszajár, mert a lakás rendeltetésszerű "
                                               "állapotban került vissza.")};
    result.alperesiAllaspot = {QStringLiteral("A konyhabútor sérült, a javítás költsége levonható.")};
    result.bizonyitekok = {QStringLiteral("✓ Átadás-átvételi jegyzőkönyv (2025. 09. 30.)"),
                           QStringLiteral("✓ Banki átutalási bizonylat az óvadékról")};
    result.hivatkozott = {QStringLiteral("Ptk. 6:331. § (bérlő kötelezettségei)"),
                          QStringLiteral("Ptk. 6:339. § (óvadék)")};
    result.vitasKerdesek = {QStringLiteral("Keletkezett-e kár a bérlet alatt?")};
    result.kereselem = QStringLiteral("Az óvadék visszafizetése kamataival.");
    result.eredmeny = QStringLiteral("Még nincs döntés.");
    result.forras = QStringLiteral("keresetlevél_2025.pdf");
    return result;
}

// The facts of an attached document. Timeline, evidence, disputed questions, claim, outcome and
// source keep their defaults, so this also shows a result that is only partly filled, next to the
// fuller one from mainFacts.
TenyallasResult documentFacts()
{
    TenyallasResult result;
    result.felek = QStringLiteral("Kovács Éva, Ágoston Ingatlan Kft.");
    result.tenyallasPontok = {QStringLiteral("A jegyzőkönyv szerint a lakás tiszta és ép."),
                              QStringLiteral("A kulcsokat hiánytalanul átadták."),
                              QStringLiteral("A mérőórák állását rögzítették."),
                              QStringLiteral("A bérbeadó képviselője aláírta.")};
    result.felperesiAllaspot = {QStringLiteral("Nincs kár."), QStringLiteral("Az óvadék visszajár.")};
    result.hivatkozott = {QStringLiteral("Ptk. 6:339. §")};
    return result;
}

// The running sample stops after the document and the progress flag. The other two share the same
// results and attachments, and editing adds a corrected summary and the open editors.
enum class FactsSample { running, result, editing };

// Brings the state of a new view to the point the sample stands for. The text and file of the main
// document are set in all cases, since even a running extraction has a document it works on.
void fillFacts(ProposalState &state, FactsSample sample)
{
    state.setDocumentText(QStringLiteral("KERESETLEVÉL\nKovács Éva felperes kéri az óvadék visszafizetését."));
    state.setUploadedFileURL(QUrl::fromLocalFile(QStringLiteral("/home/user/Dokumentumok/keresetlevél_2025.pdf")));
    // Leaves before any result, attachment or merged text is set, so the screen shows only the
    // document and the work in progress.
    if (sample == FactsSample::running) {
        state.setIsExtractingTenyallas(true);
        return;
    }
    TenyallasResult result = mainFacts();
    // Has to be set before the result is handed to the state below. The same string is read again
    // for the editor, so the stored summary and the text being edited agree.
    if (sample == FactsSample::editing)
        result.editedSummaryOverride = QStringLiteral("Kézzel javított összefoglaló.");
    state.setTenyallasResult(result);
    // The three attachments show three conditions side by side: the protocol has its facts, the
    // letter is still being extracted, and the photo has neither facts nor a running extraction.
    UploadedDoc protocol = UploadedDoc::make(
        QUrl::fromLocalFile(QStringLiteral("/home/user/Dokumentumok/átadás-átvételi_jegyzőkönyv.pdf")),
        QStringLiteral("…"));
    protocol.tenyallas = documentFacts();
    UploadedDoc letter = UploadedDoc::make(
        QUrl::fromLocalFile(QStringLiteral("/home/user/Dokumentumok/felszólítás.txt")), QStringLiteral("…"));
    letter.isExtracting = true;
    UploadedDoc photo =
        UploadedDoc::make(QUrl::fromLocalFile(QStringLiteral("/home/user/Képek/konyha.jpg")), QStringLiteral("…"));
    // The list holds copies, so facts and flags have to be set on the documents before this line;
    // later changes to the local ones would not reach the screen.
    state.setAdditionalDocs({protocol, letter, photo});
    const QString merged = QStringLiteral(
        "A felek 2024. március 1-jén bérleti szerződést kötöttek; a bérlő 600 000 Ft óvadékot fizetett.\n"
        "A lakást 2025. szeptember 30-án adta vissza, a jegyzőkönyv hibát nem rögzít.\n"
        "A bérbeadó a konyhabútor sérülésére hivatkozva tartja vissza az óvadékot.\n"
        "A vitás kérdés, keletkezett-e kár a bérlet alatt.");
    // Set for the result and the editing sample alike, so the merged text is there in both.
    state.setMergedTenyallas(merged);
    // Opens both editors at once. The main one is given its text here; for the other only the mode
    // is switched on, with the merged text already set above.
    if (sample == FactsSample::editing) {
        state.setIsMainTenyallasEditMode(true);
        state.setMainTenyallasEditText(result.editedSummaryOverride);
        state.setIsTenyallasEditMode(true);
    }
}

// Adds the given ending to a common prefix, so "running" becomes "proposal-facts-running". The
// sample is captured by value because the maker runs after this function has returned.
Screen factsScreen(const QString &name, FactsSample sample)
{
    return Screen{QStringLiteral("proposal-facts-") + name, QSize(ContentView::columnMaxWidth, 2200),
                  [sample](ScreenContext &context) {
                      auto *view = newProposalView(context);
                      fillFacts(view->state(), sample);
                      return view;
                  }};
}

// Makes one counterpart of a paragraph in another jurisdiction. Only a match from the database
// gets a paragraph id, and it is 42 for all of them; the others keep the default, which is how the
// two kinds differ.
JurisdictionMatch match(LegalJurisdiction jurisdiction, const QString &code, const QString &title,
                        const QString &content, bool fromDatabase)
{
    JurisdictionMatch m;
    m.jurisdiction = jurisdiction;
    m.code = code;
    m.title = title;
    m.content = content;
    if (fromDatabase)
        m.dbParagraphId = 42;
    return m;
}

// Three paragraphs with less and less attached: the first has matches and a long title, the second
// has shorter matches, and the third has none. Their order matters, as paragraphsScreen expands
// cards by index.
QList<ExtractedLegalParagraph> sampleParagraphs()
{
    ExtractedLegalParagraph first;
    first.code = QStringLiteral("Ptk. 6:339. §");
    first.title = QStringLiteral("Óvadék: a bérbeadó a bérleti jogviszony megszűnésekor köteles az óvadékot "
                                 "visszaadni, ha azt nem kellett igénybe vennie.");
    first.content = QStringLiteral("(1) Ha a bérlő a szerződés megkötésekor óvadékot ad, a bérbeadó a bérleti "
                                   "jogviszony megszűnése után köteles azt visszaadni, feltéve, hogy azt a bérlővel "
                                   "szemben fennálló követelései fedezetére nem kellett felhasználnia.");
    first.jurisdiction = LegalJurisdiction::hungary;
    first.matchesByJurisdiction.insert(
        QStringLiteral("INT"),
        {match(LegalJurisdiction::international, QStringLiteral("EJEE 1. kiegészítő jkv. 1. cikk"),
               QStringLiteral("A tulajdon védelme"),
               QStringLiteral("Minden természetes vagy jogi személynek joga van javai tiszteletben tartásához."),
               false)});
    first.matchesByJurisdiction.insert(
        QStringLiteral("DE"),
        {match(LegalJurisdiction::germany, QStringLiteral("BGB § 551"),
               QStringLiteral("Begrenzung und Anlage von Mietsicherheiten"),
               QStringLiteral("Die Mietsicherheit ist nach Beendigung des Mietverhältnisses zurückzugewähren."),
               true)});
    // The key is present with an empty list, while the second paragraph has no such key at all, so
    // the samples hold both forms of having no match.
    first.matchesByJurisdiction.insert(QStringLiteral("US"), {});

    ExtractedLegalParagraph second;
    second.code = QStringLiteral("Ptk. 6:331. §");
    second.title = QStringLiteral("A bérlő kötelezettségei");
    second.content = QStringLiteral("A bérlő a dolgot rendeltetésszerűen használhatja.");
    second.jurisdiction = LegalJurisdiction::hungary;
    second.isSelected = false;
    second.matchesByJurisdiction.insert(QStringLiteral("DE"),
                                        {match(LegalJurisdiction::germany, QStringLiteral("BGB § 538"),
                                               QStringLiteral("Abnutzung der Mietsache"), QStringLiteral("…"), true)});
    second.matchesByJurisdiction.insert(QStringLiteral("INT"),
                                        {match(LegalJurisdiction::international, QStringLiteral("EKSZ"),
                                               QStringLiteral("…"), QStringLiteral("…"), false)});

    ExtractedLegalParagraph third;
    third.code = QStringLiteral("UCC § 2-207");
    third.title = QString();
    third.content = QStringLiteral("Additional terms in acceptance or confirmation.");
    // This jurisdiction is not among the four that paragraphsScreen selects, so the list also
    // holds a paragraph from outside the selection.
    third.jurisdiction = LegalJurisdiction::ucc;
    third.isSelected = false;
    return {first, second, third};
}

// The empty sample has no paragraphs. pro and chooser fill the state in the same way, and chooser
// then opens the response type menu on top.
enum class ParagraphsSample { empty, pro, contra, chooser };

// The height is passed in because the samples need different room: 600 for the empty tab, 1500
// with a card expanded, 900 for the chooser.
Screen paragraphsScreen(const QString &name, ParagraphsSample sample, int height)
{
    return Screen{
        QStringLiteral("proposal-paragraphs-") + name, QSize(ContentView::columnMaxWidth, height),
        [sample](ScreenContext &context) {
            auto *view = newProposalView(context);
            ProposalState &state = view->state();
            state.setSelectedJurisdictions({LegalJurisdiction::hungary, LegalJurisdiction::germany,
                                            LegalJurisdiction::usa, LegalJurisdiction::international});
            state.setActiveTab(ProposalState::ProposalTab::paragraphs);
            // The jurisdictions and the active tab are already set here, so the empty screen still
            // opens on the paragraphs tab with its selection in place.
            if (sample == ParagraphsSample::empty)
                return view;
            // Has to come before the cards are asked for, because cards().at() needs the card to
            // exist: index 1 is used for contra and index 0 otherwise.
            state.setExtractedParagraphs(sampleParagraphs());
            ParagraphsTab *tab = view->paragraphsTab();
            if (sample == ParagraphsSample::contra) {
                state.setPositionMode(LegalPositionMode::contra);
                state.setUseClaudeAI(false);
                // The references and the messages below belong together by position and have the
                // same length, so an entry added to one list needs its partner in the other.
                state.setUserExtraReferences(
                    {QStringLiteral("Alaptörvény XIII. cikk"), QStringLiteral("GDPR 17. cikk"), QString()});
                state.setExtraRefValidationMessages({QStringLiteral("✅ Releváns — beépítve a levélbe"),
                                                     QStringLiteral("⚠️ Nem kapcsolódik az ügyhöz — kihagyva"),
                                                     QString()});
                state.setErrorMessage(QStringLiteral("Levél generálási hiba: a kérés időtúllépés miatt megszakadt."));
                // Expands the second paragraph, which is not selected, while the other samples
                // expand the first, so both kinds are seen open.
                tab->cards().at(1)->setExpanded(true);
            } else {
                state.setUseClaudeAI(true);
                tab->cards().at(0)->setExpanded(true);
            }
            return view;
        },
        sample == ParagraphsSample::chooser ? std::function<QWidget *(QWidget *)>([](QWidget *top) -> QWidget * {
            // Opened once the screen is shown: showing a window closes open popups.
            auto *view = static_cast<ProposalView *>(top);
            // Setting the flag on the state opens the menu, which is then returned in place of the
            // view. The cast above holds because the maker of this same entry returns a proposal
            // view; the other samples get an empty function and no further step.
            view->state().setShowResponseTypePopover(true);
            return view->paragraphsTab()->responseTypeMenu();
        })
                                            : std::function<QWidget *(QWidget *)>()};
}

}  // namespace

// The facts screens come first, then the paragraphs screens. Each entry fills a view of its own,
// so none relies on one before it.
QList<Screen> factsScreens()
{
    return {factsScreen(QStringLiteral("running"), FactsSample::running),
            factsScreen(QStringLiteral("result"), FactsSample::result),
            factsScreen(QStringLiteral("editors"), FactsSample::editing),
            paragraphsScreen(QStringLiteral("empty"), ParagraphsSample::empty, 600),
            paragraphsScreen(QStringLiteral("pro"), ParagraphsSample::pro, 1500),
            paragraphsScreen(QStringLiteral("contra"), ParagraphsSample::contra, 1500),
            paragraphsScreen(QStringLiteral("chooser"), ParagraphsSample::chooser, 900)};
}

}  // namespace pvx
