/*
 * Drives the letter tab and the validity report sheet through their real widgets and checks both
 * directions: state changes must reach the widgets, and typing or clicks must reach the state. The
 * tests build their objects through make(), which fills a ProposalState before the tab is created
 * on it, so a test can choose what the tab first sees. They share a temporary directory, a
 * settings store replaced before each run, and a fixed clock. Data-driven tests read their
 * expected values from the matching _data function. Expected texts mix languages on purpose: some
 * follow the interface language, some follow the letter's jurisdiction, and some stay Hungarian.
 */
#include "common/Animations.h"
#include "common/SystemColors.h"
#include "common/UserDefaults.h"
#include "localization/UIStr.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterActions.h"
#include "proposal/letter/LetterJurisdictionKeeper.h"
#include "proposal/letter/LetterSpellCheck.h"
#include "proposal/letter/ui/LetterActionBar.h"
#include "proposal/letter/ui/LetterField.h"
#include "proposal/letter/ui/LetterMatchRow.h"
#include "proposal/letter/ui/LetterTab.h"
#include "proposal/letter/ui/ValidityReportSheet.h"
#include "proposal/ui/EmptyStateView.h"
#include "reader/ReaderModel.h"
#include "support/FixedClock.h"
#include "support/RecordingLinks.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterTab {

using namespace pvx;
using Status = LegalCodeValidity::ValidityStatus;
using JurisdictionSet = QSet<LegalJurisdiction>;

namespace {

// The paragraph's own jurisdiction is fixed to Hungary; foreign equivalents come in through the
// map, keyed by strings such as "DE". Without the last argument the paragraph has no matches and
// so adds no match rows to the reference list.
ExtractedLegalParagraph paragraph(const QString &code, bool selected, LegalPositionMode mode,
                                  const QMap<QString, QList<JurisdictionMatch>> &matches = {})
{
    ExtractedLegalParagraph p;
    p.code = code;
    p.isSelected = selected;
    p.mode = mode;
    p.jurisdiction = LegalJurisdiction::hungary;
    p.matchesByJurisdiction = matches;
    return p;
}

JurisdictionMatch match(const QString &code, LegalJurisdiction jurisdiction)
{
    JurisdictionMatch m;
    m.code = code;
    m.jurisdiction = jurisdiction;
    return m;
}

// The name is built from the code, so "AKR" becomes "Törvény AKR", which sheetRows() compares with
// the row's text. Leaving out the address gives an item with no njtURL at all, which is different
// from one whose address does not parse.
LegalCodeValidity validity(const QString &code, Status status, std::optional<QString> url = std::nullopt)
{
    LegalCodeValidity item;
    item.code = code;
    item.name = QStringLiteral(u"Törvény ") + code;
    item.status = status;
    item.njtURL = std::move(url);
    return item;
}

}  // namespace

// Q_OBJECT in a .cpp file needs the generated moc file included after the class, which is why the
// include stands at the very end. QTest finds the tests through the private slots and pairs each
// one with the slot of the same name plus _data.
class tst_LetterTab : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Passed by reference to the ProposalState in make(), so it has to outlive the fixture. That
    // holds because fixtures are locals of the test functions and init() replaces the store only
    // between runs.
    std::unique_ptr<UserDefaults> m_defaults;
    // The state keeps being given the address of this clock, so it lives in the test class rather
    // than in the fixture. Budapest is one hour ahead of UTC in winter, which matters for the time
    // expected in sheetRows().
    test::FixedClock m_clock{QDateTime(QDate(2026, 3, 5), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Budapest")};

    // Members are destroyed in reverse order of declaration, so the tab goes before the spell
    // check, the actions, the state and the model it was built on. Moving it further up would
    // destroy those while the tab still exists.
    struct Fixture
    {
        // Built on the shared settings, unlike the state, which gets the per-run store. make()
        // therefore sets the interface language explicitly instead of relying on a default.
        ReaderModel model{UserDefaults::shared()};
        std::unique_ptr<ProposalState> state;
        // The screen's rule for the letter's jurisdiction, which the tab shows.
        std::unique_ptr<LetterJurisdictionKeeper> jurisdiction;
        std::unique_ptr<LetterActions> actions;
        std::unique_ptr<LetterSpellCheck> spellCheck;
        std::unique_ptr<LetterTab> tab;
        // Read at the moment the check runs, so a test can fill it after make() has returned, as
        // actionBarClicks() does.
        QList<LegalCodeValidity> report;  // what the validity check finds
    };

    // Builds the objects from the state upwards and shows the tab. The fill callback runs after
    // the clock is set but before the jurisdiction keeper and the tab exist, so what it writes is
    // their starting point, not a change they have to react to. A test of live updates must change
    // the state after this call instead.
    std::unique_ptr<Fixture> make(AppLanguage language = AppLanguage::hu,
                                  const std::function<void(ProposalState &)> &fill = {})
    {
        auto f = std::make_unique<Fixture>();
        f->model.setUiLanguage(language);
        f->state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
        f->state->setClock(&m_clock);
        if (fill)
            fill(*f->state);
        // The tab is not handed this object: the two meet only in the state, where the keeper can
        // change the letter's jurisdiction. It is created after the fill so that it starts from
        // the filled letter and selection.
        f->jurisdiction = std::make_unique<LetterJurisdictionKeeper>(*f->state);
        Fixture *raw = f.get();
        // Stands in for the real lookup: it ignores its argument and returns the prepared report.
        // The raw pointer stays correct when the unique_ptr is returned, because moving the
        // pointer does not move the heap object.
        f->actions = std::make_unique<LetterActions>(*f->state, [raw](const QString &) { return raw->report; });
        f->spellCheck = std::make_unique<LetterSpellCheck>(*f->state, pvx::PromptManager::shared());
        f->tab = std::make_unique<LetterTab>(*f->state, f->model, *f->actions, *f->spellCheck);
        f->tab->resize(720, 1200);
        // isVisible() is true only for a widget whose window has been shown, so the visibility
        // checks in the tests depend on this call.
        f->tab->show();
        return f;
    }

    // Changes the body alone by copying the whole letter, editing the copy and setting it back.
    // Setting a new document instead would wipe the sender, the subject and the jurisdiction.
    static void setBody(ProposalState &state, const QString &body)
    {
        ProposalLetterDocument letter = state.letterDocument();
        letter.bodyText = body;
        state.setLetterDocument(letter);
    }

private Q_SLOTS:
    // Runs once before the first test. The tests mostly check widgets straight after a state
    // change, without waiting, so a running transition could make them see a half-finished state.
    void initTestCase() { Animations::setEnabled(false); }

    // QTest calls this before each test function and again before each data row. The file is
    // removed before the new store is opened on the same path, so that settings written by an
    // earlier row are not read back.
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
    }

    // The rule behind the rows: the editor shows when the body is not empty or a letter is being
    // generated. The body is not trimmed, so a single space is enough. tabChoice() sets a sender
    // and a subject in every row, so the first row also proves that those do not bring up the
    // editor.
    void tabChoice_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("generating");
        QTest::addColumn<bool>("editor");
        QTest::newRow("empty, idle: empty state even with parties") << QString() << false << false;
        QTest::newRow("empty while generating") << QString() << true << true;
        QTest::newRow("body") << QStringLiteral(u"Tisztelt Hivatal!") << false << true;
        QTest::newRow("body of one space") << QStringLiteral(" ") << false << true;
    }

    void tabChoice()
    {
        QFETCH(QString, body);
        QFETCH(bool, generating);
        auto f = make(AppLanguage::hu, [&](ProposalState &state) {
            ProposalLetterDocument letter;
            letter.senderName = QStringLiteral(u"Kiss Béla");
            letter.subject = QStringLiteral(u"Fellebbezés");
            letter.bodyText = body;
            state.setLetterDocument(letter);
            state.setIsGeneratingLetter(generating);
        });
        // QTEST compares with the named column of the current row, here the expected choice
        // between the editor and the empty state. The next check ties the two together: exactly
        // one of them may show.
        QTEST(f->tab->showsEditor(), "editor");
        QCOMPARE(f->tab->emptyState()->isVisible(), !f->tab->showsEditor());
        QCOMPARE(f->tab->emptyState()->symbol(), QStringLiteral("envelope.fill"));
        if (f->tab->showsEditor()) {
            QCOMPARE(f->tab->bodyEditor()->toPlainText(), body);
            QCOMPARE(f->tab->field(QStringLiteral("senderName"))->text(), QStringLiteral(u"Kiss Béla"));
        }
        // The tab follows the state both ways.
        f->state->setIsGeneratingLetter(false);
        // Generation is already off, so clearing the body removes the last reason to show the
        // editor. Turning generation on again is then enough to bring it back, with the body still
        // empty.
        setBody(*f->state, QString());
        QVERIFY(!f->tab->showsEditor());
        f->state->setIsGeneratingLetter(true);
        QVERIFY(f->tab->showsEditor());
    }

    // With the screen's defaults the first appearance of the editor moves the letter to the only
    // selected jurisdiction, and every derived text follows.
    void defaultsSwitchToUsa()
    {
        // The interface language is Hungarian, yet the captions, the salutation and the closing
        // are expected in English. They follow the letter's jurisdiction, not the language of the
        // interface.
        auto f = make(AppLanguage::hu);
        QCOMPARE(f->state->letterDocument().jurisdiction, LegalJurisdiction::hungary);  // no picker yet
        // Shows the editor without needing a body. Until then the letter keeps Hungary although
        // that is not among the selected jurisdictions; the correction comes with the editor.
        f->state->setIsGeneratingLetter(true);
        QVERIFY(f->tab->showsEditor());
        QCOMPARE(f->state->letterDocument().jurisdiction, LegalJurisdiction::usa);
        QCOMPARE(f->tab->field(QStringLiteral("referenceNumber"))->caption(), QStringLiteral("Re:"));
        QCOMPARE(f->tab->field(QStringLiteral("subject"))->caption(), QStringLiteral("Subject:"));
        QCOMPARE(f->tab->salutation()->text(), QStringLiteral("To Whom It May Concern:"));
        QCOMPARE(f->tab->closing()->text(), QStringLiteral("Respectfully submitted,"));
        QCOMPARE(f->tab->badge()->text(), QStringLiteral(u"🇺🇸 USA"));
        QCOMPARE(f->tab->jurisdictionPicker()->currentText(), QStringLiteral(u"🇺🇸 USA"));
        // The date is only required to be there; its format is not pinned here.
        QVERIFY(!f->tab->dateLine()->text().isEmpty());
    }

    void pickerAndSync()
    {
        // Hungary is the letter's default and is also in this selection, so the letter keeps it
        // when the editor appears. The body is set in the fill, which makes the editor visible
        // from the start.
        auto f = make(AppLanguage::en, [](ProposalState &state) {
            state.setSelectedJurisdictions({LegalJurisdiction::usa, LegalJurisdiction::hungary, LegalJurisdiction::ucc,
                                            LegalJurisdiction::international});
            setBody(state, QStringLiteral("Body"));
        });
        QComboBox *picker = f->tab->jurisdictionPicker();
        QStringList items;
        for (int i = 0; i < picker->count(); ++i)
            items << picker->itemText(i);
        // The selection is a set without a dependable order, so the picker has to sort it. The
        // names stay Hungarian although the interface is English.
        QCOMPARE(items,
                 (QStringList{QStringLiteral(u"🇭🇺 Magyarország"), QStringLiteral(u"🌐 Nemzetközi jog"),
                              QStringLiteral(u"📜 UCC"), QStringLiteral(u"🇺🇸 USA")}));
        QCOMPARE(f->state->letterDocument().jurisdiction, LegalJurisdiction::hungary);

        // A choice in the picker: the ucc letter takes the USA texts and keeps its own badge.
        f->tab->field(QStringLiteral("subject"))->editor()->setFocus();
        picker->setCurrentIndex(2);
        // setCurrentIndex() does not emit activated(), which Qt sends only for a choice made by
        // the user. The test emits it by hand to act out that choice; index 2 is UCC in the list
        // checked above.
        Q_EMIT picker->activated(2);
        QCOMPARE(f->state->letterDocument().jurisdiction, LegalJurisdiction::ucc);
        QCOMPARE(f->tab->salutation()->text(), QStringLiteral("To Whom It May Concern:"));
        QCOMPARE(f->tab->badge()->text(), QStringLiteral(u"📜 UCC"));

        // A new selection without the letter's jurisdiction: the first by raw value.
        f->state->setSelectedJurisdictions({LegalJurisdiction::poland, LegalJurisdiction::germany});
        // UCC is missing from the new selection, so the letter has to move. Of the two entries
        // Germany comes first, although Poland is written first, and the picker and the captions
        // follow without a further call.
        QCOMPARE(f->state->letterDocument().jurisdiction, LegalJurisdiction::germany);
        QCOMPARE(picker->count(), 2);
        QCOMPARE(picker->currentText(), QStringLiteral(u"🇩🇪 Németország"));
        QCOMPARE(f->tab->field(QStringLiteral("subject"))->caption(), QStringLiteral("Betreff:"));

        // An empty selection leaves the letter as it is, with an empty picker.
        f->state->setSelectedJurisdictions({});
        // With nothing selected there is no jurisdiction to move to, so the letter stays on
        // Germany while the picker loses its entries. The body set at the start has survived all
        // the switches.
        QCOMPARE(f->state->letterDocument().jurisdiction, LegalJurisdiction::germany);
        QCOMPARE(picker->count(), 0);
        QCOMPARE(f->state->letterDocument().bodyText, QStringLiteral("Body"));
    }

    void languages_data()
    {
        // The values are wrapped in AppLanguage(...) so that their type is exactly the one the
        // column declares; QTest refuses a row value of another type.
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sender");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral(u"A válaszlevél itt fog megjelenni")
                            << QStringLiteral(u"Feladó");
        QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral(u"Der Antwortbrief erscheint hier")
                            << QStringLiteral(u"Absender");
        QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QStringLiteral(u"List odpowiedzi pojawi się tutaj")
                            << QStringLiteral(u"Nadawca");
        QTest::newRow("ru: English empty state, Russian captions")
            << AppLanguage(AppLanguage::ru) << QStringLiteral("The reply letter will appear here")
            << QStringLiteral(u"Отправитель");
    }

    void languages()
    {
        QFETCH(AppLanguage, language);
        // No body and no generation, so the empty state is showing. The captions and fields are
        // checked all the same, which means they must exist and be translated even while the
        // editor is hidden.
        auto f = make(language);
        QTEST(f->tab->emptyState()->title(), "title");
        // Compared with the tab's own function, so this checks that the right language is used,
        // not the wording itself.
        QCOMPARE(f->tab->emptyState()->subtitle(), LetterTab::emptySubtitle(language));
        QTEST(f->tab->caption(QStringLiteral("sender"))->text(), "sender");
        QCOMPARE(f->tab->caption(QStringLiteral("body"))->text(),
                 UIStr::label(UIStr::LabelKey::letterBodyLabel, language));
        QCOMPARE(f->tab->disclaimer()->text(), UIStr::label(UIStr::LabelKey::letterAiDisclaimer, language));
        // Field captions and the letter texts stay Hungarian / follow the letter.
        QCOMPARE(f->tab->field(QStringLiteral("senderName"))->caption(), QStringLiteral(u"Név"));
        QCOMPARE(f->tab->field(QStringLiteral("recipientName"))->editor()->placeholderText(),
                 QStringLiteral(u"pl. Budapest Rendőrkapitányság"));
        // The interface language changes at run time.
        f->model.setUiLanguage(AppLanguage::hu);
        // Nothing is rebuilt by the test: the visible texts must follow the model's change of
        // language on their own. For the Hungarian row this step changes nothing.
        QCOMPARE(f->tab->emptyState()->title(), QStringLiteral(u"A válaszlevél itt fog megjelenni"));
        QCOMPARE(f->tab->caption(QStringLiteral("sender"))->text(), QStringLiteral(u"Feladó"));
    }

    // Only selected paragraphs, each with the first match of every non-empty key in key order.
    void referenceList()
    {
        auto f = make(AppLanguage::hu, [](ProposalState &state) { setBody(state, QStringLiteral("Body")); });
        // The list does not exist, rather than being empty, as long as no paragraph is selected.
        // One unselected paragraph does not change that.
        QVERIFY(!f->tab->referenceList());
        f->state->setExtractedParagraphs({paragraph(QStringLiteral("Ptk. 6:519. §"), false, LegalPositionMode::pro)});
        QVERIFY(!f->tab->referenceList());

        // Written as GB, PL, DE, but QMap iterates by key, so the rows come as DE, GB, PL. The
        // German entry gives only BGB § 823, its first match, and PL gives no row because its list
        // is empty. Two rows remain.
        const QMap<QString, QList<JurisdictionMatch>> matches{
            {QStringLiteral("GB"), {match(QStringLiteral("Tort Act s.1"), LegalJurisdiction::uk)}},
            {QStringLiteral("PL"), {}},
            {QStringLiteral("DE"),
             {match(QStringLiteral(u"BGB § 823"), LegalJurisdiction::germany),
              match(QStringLiteral(u"BGB § 826"), LegalJurisdiction::germany)}},
        };
        f->state->setExtractedParagraphs(
            {paragraph(QStringLiteral("Ptk. 6:519. §"), true, LegalPositionMode::contra, matches),
             paragraph(QStringLiteral("Ákr. 81. §"), false, LegalPositionMode::pro),
             paragraph(QStringLiteral("Ákr. 116. §"), true, LegalPositionMode::pro)});
        // Fetched again after the paragraphs change, since the earlier call returned null. The
        // middle paragraph is unselected and must leave no trace, and the last has no matches, so
        // both rows belong to the first.
        QWidget *list = f->tab->referenceList();
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QCOMPARE(list->findChild<QLabel *>(QStringLiteral("letterReferencesCaption"))->text(),
                 QStringLiteral(u"Hivatkozott jogszabályok:"));
        QStringList codes;
        for (QLabel *code : list->findChildren<QLabel *>(QStringLiteral("letterReferenceCode")))
            codes << code->text();
        QCOMPARE(codes, (QStringList{QStringLiteral("Ptk. 6:519. §"), QStringLiteral(u"Ákr. 116. §")}));
        QStringList rows;
        for (QLabel *row : list->findChildren<QLabel *>(QStringLiteral("letterMatchRow")))
            rows << row->text();
        QCOMPARE(rows,
                 (QStringList{QStringLiteral(u"  → BGB § 823 (🇩🇪 Németország)"),
                              QStringLiteral(u"  → Tort Act s.1 (🇬🇧 Egyesült Királyság)")}));
        const QList<QFrame *> dots = list->findChildren<QFrame *>(QStringLiteral("letterReferenceDot"));
        QCOMPARE(dots.size(), 2);
        // The dots stand in paragraph order: the first paragraph is contra and gets blue, the
        // second selected one is pro and gets orange.
        QCOMPARE(dots[0]->property("tint").value<QColor>(), SystemColors::blue());
        QCOMPARE(dots[1]->property("tint").value<QColor>(), SystemColors::orange());
        QVERIFY(
            !LetterMatchRow::text(QStringLiteral("PL"), paragraph(QString(), true, LegalPositionMode::pro, matches)));
    }

    // Only a truly empty sender gives the placeholder. A single space counts as a name and is
    // shown as it is, just as a one-space body counts as a body in tabChoice_data().
    void signature_data()
    {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << QStringLiteral(u"Aláírás");
        QTest::newRow("one space is a name") << QStringLiteral(" ") << QStringLiteral(" ");
        QTest::newRow("name") << QStringLiteral(u"Kiss Béla") << QStringLiteral(u"Kiss Béla");
    }

    void signature()
    {
        QFETCH(QString, sender);
        QFETCH(QString, shown);
        auto f = make(AppLanguage::en, [&](ProposalState &state) {
            ProposalLetterDocument letter;
            letter.senderName = sender;
            letter.bodyText = QStringLiteral("Body");
            state.setLetterDocument(letter);
        });
        QCOMPARE(f->tab->signature()->text(), shown);
        const bool placeholder = shown == LetterTab::signaturePlaceholder(AppLanguage::en);
        // Opaque white marks a real name. The check works both ways: the style must contain it for
        // a name and must not contain it for the placeholder.
        QCOMPARE(f->tab->signature()->styleSheet().contains(QStringLiteral("rgba(255,255,255,1.000)")), !placeholder);
    }

    // Typing goes straight into the letter; the echo leaves the cursor where it is.
    void editingWritesThrough()
    {
        // Each keystroke changes the letter in the state, and that change comes back to the field
        // that caused it. If the field then set its text again, the cursor would jump, so the
        // positions are checked as well as the texts.
        auto f = make(AppLanguage::hu, [](ProposalState &state) { setBody(state, QStringLiteral("Első sor")); });
        QLineEdit *subject = f->tab->field(QStringLiteral("subject"))->editor();
        subject->setFocus();
        QTest::keyClicks(subject, QStringLiteral("Fellebbezes"));
        subject->setCursorPosition(3);
        QTest::keyClicks(subject, QStringLiteral("X"));
        // The X goes in after "Fel", at position 3, and the cursor must end up at 4. Had the echo
        // called setText(), it would stand at the end, at 12.
        QCOMPARE(f->state->letterDocument().subject, QStringLiteral("FelXlebbezes"));
        QCOMPARE(subject->cursorPosition(), 4);

        QPlainTextEdit *body = f->tab->bodyEditor();
        QTextCursor cursor = body->textCursor();
        cursor.setPosition(2);
        // textCursor() returns a copy, so moving it has no effect until it is set back.
        body->setTextCursor(cursor);
        QTest::keyClicks(body, QStringLiteral("ab"));
        // "Első sor" with "ab" typed at position 2 becomes "El" + "ab" + "ső sor", and the cursor
        // moves from 2 to 4. Replacing the whole text would have put it back at the start.
        QCOMPARE(f->state->letterDocument().bodyText, QStringLiteral(u"Elabső sor"));
        QCOMPARE(body->textCursor().position(), 4);

        // A change from elsewhere shows at once.
        ProposalLetterDocument letter = f->state->letterDocument();
        // The copy is taken after the typing, so setting it back keeps the subject and the body
        // entered above. The new name has to reach both the sender field and the signature.
        letter.senderName = QStringLiteral("Nagy Anna");
        f->state->setLetterDocument(letter);
        QCOMPARE(f->tab->field(QStringLiteral("senderName"))->text(), QStringLiteral("Nagy Anna"));
        QCOMPARE(f->tab->signature()->text(), QStringLiteral("Nagy Anna"));

        // Locked while the spell check runs, so nothing typed can be lost to the correction.
        f->state->setIsSpellChecking(true);
        QVERIFY(body->isReadOnly());
        // The keys are sent to the widget as before, but a read-only editor drops them, so the
        // letter keeps its text.
        QTest::keyClicks(body, QStringLiteral("zz"));
        QCOMPARE(f->state->letterDocument().bodyText, QStringLiteral(u"Elabső sor"));
        f->state->setIsSpellChecking(false);
        QVERIFY(!body->isReadOnly());
    }

    // Both buttons need a body, and each is also blocked by its own running check. The two checks
    // do not block each other: with the spell check running, validity stays enabled, and the
    // reverse. Only the spell check changes its button's label while it runs.
    void actionBarStates_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("spellChecking");
        QTest::addColumn<bool>("checkingValidity");
        QTest::addColumn<bool>("validityEnabled");
        QTest::addColumn<bool>("spellEnabled");
        QTest::addColumn<QString>("spellLabel");
        QTest::newRow("hu body") << AppLanguage(AppLanguage::hu) << QStringLiteral("x") << false << false << true
                                 << true << QStringLiteral(u"Helyesírás");
        QTest::newRow("hu checking") << AppLanguage(AppLanguage::hu) << QStringLiteral("x") << true << false << true
                                     << false << QStringLiteral(u"Ellenőrzés…");
        QTest::newRow("ru checking") << AppLanguage(AppLanguage::ru) << QStringLiteral("x") << true << false << true
                                     << false << QStringLiteral(u"Проверка…");
        QTest::newRow("validity running") << AppLanguage(AppLanguage::en) << QStringLiteral("x") << false << true
                                          << false << true << QStringLiteral("Spellcheck");
        QTest::newRow("generating without body") << AppLanguage(AppLanguage::en) << QString() << false << false << false
                                                 << false << QStringLiteral("Spellcheck");
    }

    void actionBarStates()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QString, body);
        QFETCH(bool, spellChecking);
        QFETCH(bool, checkingValidity);
        // Generation is on in every row, because the last row has no body and the editor with its
        // action bar would otherwise stay hidden.
        auto f = make(language, [&](ProposalState &state) {
            setBody(state, body);
            state.setIsGeneratingLetter(true);
            state.setIsSpellChecking(spellChecking);
            state.setIsCheckingValidity(checkingValidity);
        });
        LetterActionBar *bar = f->tab->actionBar();
        QVERIFY(bar->isVisible());
        QTEST(bar->validityButton()->isEnabled(), "validityEnabled");
        QTEST(bar->spellCheckButton()->isEnabled(), "spellEnabled");
        QTEST(bar->spellCheckButton()->text(), "spellLabel");
        // These four stay enabled in every row, even while a check is running and with an empty
        // body.
        for (QPushButton *always : {bar->saveTextButton(), bar->pdfButton(), bar->docxButton(), bar->printButton()})
            QVERIFY(always->isEnabled());
        QCOMPARE(bar->saveTextButton()->text(), UIStr::label(UIStr::LabelKey::saveBtn, language));
        QCOMPARE(bar->printButton()->text(), UIStr::label(UIStr::LabelKey::printBtn, language));
        QCOMPARE(bar->pdfButton()->text(), QStringLiteral("PDF"));
        QCOMPARE(bar->docxButton()->text(), QStringLiteral("DOCX"));
        // This label stays Hungarian in every language, unlike save and print, which are compared
        // with the translated texts.
        QCOMPARE(bar->validityButton()->text(), QStringLiteral(u"Hatályosság"));
        // Print takes the width the other five leave.
        QVERIFY(bar->printButton()->width() > bar->docxButton()->width());
    }

    // The save button asks for the language's file name; the validity button opens the report,
    // and closing it keeps the rows.
    void actionBarClicks()
    {
        // Must exist before the click, so that the request for a file name is recorded here
        // instead of opening a real dialog.
        test::ScriptedDialogs dialogs;
        auto f = make(AppLanguage::ru, [](ProposalState &state) { setBody(state, QStringLiteral("Ptk.")); });
        LetterActionBar *bar = f->tab->actionBar();
        QTest::mouseClick(bar->saveTextButton(), Qt::LeftButton);
        QCOMPARE(dialogs.saveRequests.size(), 1);
        QCOMPARE(dialogs.saveRequests[0].suggestedName, QStringLiteral("otvet.txt"));

        // Set after make(), which works because the callback reads the report when the check runs,
        // not when it was created.
        f->report = {validity(QStringLiteral("PTK"), Status::valid)};
        QTest::mouseClick(bar->validityButton(), Qt::LeftButton);
        // The sheet need not be there when the click returns, so the test waits up to ten seconds
        // for it to appear.
        QVERIFY(QTest::qWaitFor([&] { return bar->validitySheet() != nullptr; }, 10000));
        ValidityReportSheet *sheet = bar->validitySheet();
        QVERIFY(sheet->isModal() || sheet->windowModality() == Qt::WindowModal);
        QCOMPARE(sheet->rows().size(), 1);
        QTest::mouseClick(sheet->closeButton(), Qt::LeftButton);
        // Closing clears the flag in the state and drops the sheet from the bar, but the items
        // found by the check stay in the state.
        QVERIFY(!f->state->showValiditySheet());
        QVERIFY(!bar->validitySheet());
        QCOMPARE(f->state->validityItems().size(), 1);
    }

    // Only modified and revoked rows get a coloured background. The expected text is just the end
    // of the colour, its alpha of 0.070, so the hue is not fixed here. Unknown and notInDB share a
    // symbol and differ only in their label.
    void sheetRows_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("tint");  // row background in the style sheet
        QTest::newRow("unknown") << Status::unknown << QStringLiteral(u"❓") << QStringLiteral(u"Nem ellenőrzött")
                                 << QStringLiteral("transparent");
        QTest::newRow("valid") << Status::valid << QStringLiteral(u"✅") << QStringLiteral(u"Hatályos")
                               << QStringLiteral("transparent");
        QTest::newRow("modified") << Status::modified << QStringLiteral(u"⚠️")
                                  << QStringLiteral(u"Módosult – ellenőrizd!") << QStringLiteral(",0.070)");
        QTest::newRow("revoked") << Status::revoked << QStringLiteral(u"🚫") << QStringLiteral(u"Hatályon kívül!")
                                 << QStringLiteral(",0.070)");
        QTest::newRow("notInDB") << Status::notInDB << QStringLiteral(u"❓") << QStringLiteral(u"Nincs az adatbázisban")
                                 << QStringLiteral("transparent");
        QTest::newRow("noURL") << Status::noURL << QStringLiteral(u"🔗") << QStringLiteral(u"Manuális ellenőrzés")
                               << QStringLiteral("transparent");
        QTest::newRow("error") << Status::error << QStringLiteral(u"❌") << QStringLiteral(u"Ellenőrzés sikertelen")
                               << QStringLiteral("transparent");
    }

    void sheetRows()
    {
        QFETCH(Status, status);
        // Created before the click on the link, so that the address is recorded here and can be
        // compared.
        test::RecordingLinks links;
        auto f = make(AppLanguage::en);
        LegalCodeValidity item =
            validity(QStringLiteral("AKR"), status, QStringLiteral("https://njt.hu/jogszabaly/2016-150-00-00"));
        item.lastChecked = QStringLiteral("2025-03-07T08:05:00Z");
        item.njtModified = QStringLiteral("2025.01.01");
        // Two items with the same status: the first has every optional value, the second has no
        // dates and an address containing a space, which does not parse. The second row shows what
        // must be left out.
        f->state->setValidityItems({item, validity(QStringLiteral("X"), status, QStringLiteral("nem cím"))});
        // On the stack and declared after the fixture, so it is destroyed before the state and the
        // model it uses.
        ValidityReportSheet sheet(*f->state, f->model);
        sheet.show();
        const QList<QWidget *> rows = sheet.rows();
        QCOMPARE(rows.size(), 2);
        QVERIFY(!sheet.emptyLine()->isVisible());
        QTEST(rows[0]->findChild<QLabel *>(QStringLiteral("validitySymbol"))->text(), "symbol");
        QTEST(rows[0]->findChild<QLabel *>(QStringLiteral("validityStatus"))->text(), "label");
        QFETCH(QString, tint);
        QVERIFY2(rows[0]->styleSheet().contains(tint), qPrintable(rows[0]->styleSheet()));
        QCOMPARE(rows[0]->findChild<QLabel *>(QStringLiteral("validityName"))->text(), QStringLiteral(u"Törvény AKR"));
        QCOMPARE(rows[0]->findChild<QLabel *>(QStringLiteral("validityModified"))->text(),
                 QStringLiteral(u"· 2025.01.01"));
        // The stored time is UTC: 08:05Z on 7 March 2025 is 09:05 in Budapest, where summer time
        // has not yet begun. The date is shown as month and day, without the year.
        QCOMPARE(rows[0]->findChild<QLabel *>(QStringLiteral("validityLastChecked"))->text(),
                 QStringLiteral("(03.07 09:05)"));
        // The object name ends in the row's index, so this is the button of the first row. Its
        // tooltip follows the English interface, while the status label beside it stays Hungarian.
        auto *link = rows[0]->findChild<QToolButton *>(QStringLiteral("validityLink_0"));
        QVERIFY(link);
        QCOMPARE(link->toolTip(), QStringLiteral("Open on njt.hu"));
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(links.opened, QList<QUrl>{QUrl(QStringLiteral("https://njt.hu/jogszabaly/2016-150-00-00"))});
        // An address that does not parse gives no button; no optional parts without values.
        QVERIFY(!rows[1]->findChild<QToolButton *>());
        QVERIFY(!rows[1]->findChild<QLabel *>(QStringLiteral("validityModified")));
        QVERIFY(!rows[1]->findChild<QLabel *>(QStringLiteral("validityLastChecked")));
    }

    // A name longer than two lines ends its second line with an ellipsis, whether the row was there
    // when the sheet opened or arrived while it was open.
    void longNameTwoLines_data()
    {
        QTest::addColumn<bool>("whileOpen");
        QTest::newRow("before opening") << false;
        QTest::newRow("while open") << true;
    }

    void longNameTwoLines()
    {
        QFETCH(bool, whileOpen);
        auto f = make(AppLanguage::hu);
        // Forty times an 18-letter word and a space make 760 characters, or 759 after trimming,
        // far more than two lines of a sheet 560 pixels wide can hold.
        QString name;
        for (int i = 0; i < 40; ++i)
            name += QStringLiteral(u"településrendezési ");
        LegalCodeValidity item = validity(QStringLiteral("OTEK"), Status::noURL);
        item.name = name.trimmed();
        if (!whileOpen)
            f->state->setValidityItems({item});
        ValidityReportSheet sheet(*f->state, f->model);
        sheet.resize(560, 400);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // The long name comes second here, so constLast() below finds it in both cases. The short
        // first row also shows that the new rows are complete before the last one is picked.
        if (whileOpen)
            f->state->setValidityItems({validity(QStringLiteral("Ptk."), Status::valid), item});
        QTRY_COMPARE(sheet.rows().size(), whileOpen ? 2 : 1);
        auto *label = sheet.rows().constLast()->findChild<QLabel *>(QStringLiteral("validityName"));
        // The name itself has no line break, so one in the label proves that the text was cut into
        // lines. The cut depends on the laid-out width, which is why the test waits for it.
        QVERIFY(QTest::qWaitFor([&] { return label->text().contains(QLatin1Char('\n')); }, 5000));
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        // The first line must be an unchanged beginning of the name; only the second line is
        // shortened.
        QVERIFY(name.startsWith(lines[0]));
        QVERIFY(lines[1].endsWith(QStringLiteral(u"…")));
        QVERIFY(label->fontMetrics().horizontalAdvance(lines[1]) <= label->contentsRect().width());
        // A row that arrives in an open sheet is laid out once more after its text is clamped.
        if (whileOpen)
            QTRY_VERIFY(label->height() <= 3 * label->fontMetrics().lineSpacing());
        else
            QVERIFY(label->height() <= 3 * label->fontMetrics().lineSpacing());
    }

    void sheetTexts_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("help");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral(u"Érvényesség-ellenőrzés")
                            << QStringLiteral(u"Nem találtunk hivatkozást.") << QStringLiteral(u"Megnyitás njt.hu-n");
        QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral(u"Gültigkeitsprüfung")
                            << QStringLiteral(u"Keine Verweise gefunden.") << QStringLiteral(u"Auf njt.hu öffnen");
        // Russian has its own title and empty line, but the link help falls back to English, as
        // the empty state does in languages_data().
        QTest::newRow("ru: Russian header, English help")
            << AppLanguage(AppLanguage::ru) << QStringLiteral(u"Проверка действительности")
            << QStringLiteral(u"Ссылки не найдены.") << QStringLiteral("Open on njt.hu");
    }

    // Empty: header, disclaimer and the centred line only. The status labels stay Hungarian.
    void sheetTexts()
    {
        QFETCH(AppLanguage, language);
        auto f = make(language);
        // Opened with no items in the state, so the empty line is what it shows first.
        ValidityReportSheet sheet(*f->state, f->model);
        sheet.show();
        QVERIFY(sheet.minimumWidth() >= 560 && sheet.minimumHeight() >= 400);
        QTEST(sheet.title()->text(), "title");
        QTEST(sheet.emptyLine()->text(), "empty");
        QVERIFY(sheet.emptyLine()->isVisible());
        QVERIFY(sheet.rows().isEmpty());
        QCOMPARE(sheet.closeButton()->text(), UIStr::label(UIStr::LabelKey::closeBtn, language));
        QCOMPARE(sheet.disclaimer()->text(), UIStr::label(UIStr::LabelKey::validityDisclaimer, language));

        // The items arrive while the sheet is open. It must hide the empty line and add the row at
        // once, without being reopened, and the address gives the row the button whose help text
        // is checked last.
        f->state->setValidityItems(
            {validity(QStringLiteral("A"), Status::revoked, QStringLiteral("https://njt.hu/x"))});
        QVERIFY(!sheet.emptyLine()->isVisible());
        QCOMPARE(sheet.rows().size(), 1);
        QCOMPARE(sheet.rows()[0]->findChild<QLabel *>(QStringLiteral("validityStatus"))->text(),
                 QStringLiteral(u"Hatályon kívül!"));
        QTEST(sheet.rows()[0]->findChild<QToolButton *>()->toolTip(), "help");
    }
};

PVX_WIDGETS_TEST_MAIN(tst_LetterTab)

} // namespace tst_LetterTab

#include "tst_LetterTab.moc"
