/*
 * Checks that a letter's jurisdiction follows the set of selected ones, first through the bare
 * functions and then through the keeper that watches a ProposalState. syncLetterJurisdiction is
 * called directly on a state to pin its rule: a letter already in the selection stays, otherwise
 * it takes the first selected one by raw value. The keeper test then changes the state after the
 * keeper is made and reads the letter back, so all effects pass through the state. Each run builds
 * its own defaults and state in a temporary directory, and the state must be filled before the
 * keeper or the signal spy is made.
 */
#include "common/UserDefaults.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterJurisdiction.h"
#include "proposal/letter/LetterJurisdictionKeeper.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterJurisdiction {

using namespace pvx;

using JurisdictionSet = QSet<LegalJurisdiction>;
using JurisdictionList = QList<LegalJurisdiction>;

namespace {

// What happens to the state once the keeper watches it.
enum class Step { nothing, writeBody, startDrafting, select, chooseJurisdiction, bodyGoneSelectBodyBack };

// Reads a copy of the letter, changes the body and writes the whole copy back, so a jurisdiction
// that the keeper has already set is kept and not reset by the step.
void setBody(ProposalState &state, const QString &body)
{
    ProposalLetterDocument letter = state.letterDocument();
    letter.bodyText = body;
    state.setLetterDocument(letter);
}

}  // namespace

class tst_LetterJurisdiction : public QObject
{
    Q_OBJECT

private slots:
    void pickerItemsByRawValue();
    void syncRule_data();
    void syncRule();
    void syncKeepsOtherFields();
    void keeper_data();
    void keeper();
};

// A QSet has no fixed iteration order, so the exact list expected here can only come from sorting.
// An empty set must give an empty list, with no fallback item.
void tst_LetterJurisdiction::pickerItemsByRawValue()
{
    const JurisdictionSet all(allCases<LegalJurisdiction>().cbegin(), allCases<LegalJurisdiction>().cend());
    QCOMPARE(letterJurisdictionItems(all),
             (JurisdictionList{LegalJurisdiction::germany, LegalJurisdiction::hungary, LegalJurisdiction::international,
                               LegalJurisdiction::poland, LegalJurisdiction::russia, LegalJurisdiction::ucc,
                               LegalJurisdiction::uk, LegalJurisdiction::usa}));
    QCOMPARE(letterJurisdictionItems({}), JurisdictionList());
}

void tst_LetterJurisdiction::syncRule_data()
{
    QTest::addColumn<LegalJurisdiction>("letter");
    QTest::addColumn<JurisdictionSet>("selected");
    QTest::addColumn<LegalJurisdiction>("expected");
    QTest::newRow("screen defaults: hungary letter, usa selected")
        << LegalJurisdiction::hungary << JurisdictionSet{LegalJurisdiction::usa} << LegalJurisdiction::usa;
    // Both selected values differ from the letter, so one must be picked: germany sorts before
    // poland, although poland is written first in the set.
    QTest::newRow("first by raw value, not by declaration")
        << LegalJurisdiction::usa << JurisdictionSet{LegalJurisdiction::poland, LegalJurisdiction::germany}
        << LegalJurisdiction::germany;
    // Membership is tested before order: germany would come first, but poland is selected too and
    // therefore stays.
    QTest::newRow("member stays although not first")
        << LegalJurisdiction::poland << JurisdictionSet{LegalJurisdiction::poland, LegalJurisdiction::germany}
        << LegalJurisdiction::poland;
    // With nothing selected there is no first item to take, so the letter must keep its value.
    QTest::newRow("empty selection keeps the letter")
        << LegalJurisdiction::uk << JurisdictionSet() << LegalJurisdiction::uk;
    QTest::newRow("ucc before uk and usa")
        << LegalJurisdiction::hungary
        << JurisdictionSet{LegalJurisdiction::usa, LegalJurisdiction::uk, LegalJurisdiction::ucc}
        << LegalJurisdiction::ucc;
}

void tst_LetterJurisdiction::syncRule()
{
    QFETCH(LegalJurisdiction, letter);
    QFETCH(JurisdictionSet, selected);
    QFETCH(LegalJurisdiction, expected);

    // Declared first, the directory is destroyed last, after the defaults and the state whose
    // paths lie in it.
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    ProposalState state(defaults, dir.filePath(QStringLiteral("checkpoint.json")));
    ProposalLetterDocument document;
    document.jurisdiction = letter;
    state.setLetterDocument(document);
    // The spy starts after the set-up call above, so it counts only what syncLetterJurisdiction
    // causes.
    QSignalSpy changes(&state, &ProposalState::letterDocumentChanged);
    syncLetterJurisdiction(state, selected);
    QCOMPARE(state.letterDocument().jurisdiction, expected);
    // A sync that changes nothing must stay silent. For poland within {poland, germany} the count
    // is 0; for hungary against {usa} it is 1.
    QCOMPARE(changes.size(), letter == expected ? 0 : 1);
}

// The sync replaces one field of a document that is stored as a whole, so the other fields could
// be lost on the way. Three of them are compared afterwards.
void tst_LetterJurisdiction::syncKeepsOtherFields()
{
    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    ProposalState state(defaults, dir.filePath(QStringLiteral("checkpoint.json")));
    ProposalLetterDocument document;
    document.senderName = QStringLiteral(u"Kiss Béla");
    document.referenceNumber = QStringLiteral("BP/1");
    document.bodyText = QStringLiteral(u"Törzs");
    state.setLetterDocument(document);
    syncLetterJurisdiction(state, {LegalJurisdiction::russia});
    QCOMPARE(state.letterDocument().jurisdiction, LegalJurisdiction::russia);
    QCOMPARE(state.letterDocument().senderName, document.senderName);
    QCOMPARE(state.letterDocument().referenceNumber, document.referenceNumber);
    QCOMPARE(state.letterDocument().bodyText, document.bodyText);
}

void tst_LetterJurisdiction::keeper_data()
{
    QTest::addColumn<bool>("bodyAtStart");
    QTest::addColumn<Step>("step");
    QTest::addColumn<JurisdictionSet>("selection");  // what the step selects
    QTest::addColumn<LegalJurisdiction>("chosen");   // what the step chooses for the letter
    QTest::addColumn<LegalJurisdiction>("expected");

    // The letter starts as Hungarian with only the USA selected.
    const JurisdictionSet none;
    const LegalJurisdiction hu = LegalJurisdiction::hungary;
    // No step follows here, so the change from hungary to usa has to happen while the keeper is
    // being constructed.
    QTest::newRow("editor up when made: synced at once") << true << Step::nothing << none << hu
                                                         << LegalJurisdiction::usa;
    QTest::newRow("no editor: the letter is left alone") << false << Step::nothing << none << hu << hu;
    QTest::newRow("a body brings the editor up") << false << Step::writeBody << none << hu << LegalJurisdiction::usa;
    // The body stays empty in this row: the generating flag alone is enough to count as an editor
    // being up.
    QTest::newRow("drafting brings the editor up") << false << Step::startDrafting << none << hu
                                                   << LegalJurisdiction::usa;
    QTest::newRow("new selection while up")
        << true << Step::select << JurisdictionSet{LegalJurisdiction::poland, LegalJurisdiction::germany} << hu
        << LegalJurisdiction::germany;
    QTest::newRow("new selection while down: left alone")
        << false << Step::select << JurisdictionSet{LegalJurisdiction::poland} << hu << hu;
    // Only usa is selected, so uk is outside the selection and still stays. The keeper must not
    // sync on every letter change, or it would undo the user's choice.
    QTest::newRow("a chosen jurisdiction stays") << true << Step::chooseJurisdiction << none << LegalJurisdiction::uk
                                                 << LegalJurisdiction::uk;
    QTest::newRow("editor down, new selection, editor up again")
        << true << Step::bodyGoneSelectBodyBack << JurisdictionSet{LegalJurisdiction::germany} << hu
        << LegalJurisdiction::germany;
}

// The rule the letter tab's picker used to apply itself, now the state's own: it holds with no
// letter tab at all.
void tst_LetterJurisdiction::keeper()
{
    QFETCH(bool, bodyAtStart);
    QFETCH(Step, step);
    QFETCH(JurisdictionSet, selection);
    QFETCH(LegalJurisdiction, chosen);

    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    ProposalState state(defaults, dir.filePath(QStringLiteral("checkpoint.json")));
    state.setSelectedJurisdictions({LegalJurisdiction::usa});
    ProposalLetterDocument document;
    document.jurisdiction = LegalJurisdiction::hungary;
    document.senderName = QStringLiteral(u"Kiss Béla");
    if (bodyAtStart)
        document.bodyText = QStringLiteral(u"Törzs");
    state.setLetterDocument(document);

    // Made only now, so the keeper meets a state that already has its selection, letter and
    // perhaps a body.
    LetterJurisdictionKeeper keeper(state);
    switch (step) {
    case Step::nothing:
        break;
    case Step::writeBody:
        setBody(state, QStringLiteral(u"Törzs"));
        break;
    case Step::startDrafting:
        state.setIsGeneratingLetter(true);
        break;
    case Step::select:
        state.setSelectedJurisdictions(selection);
        break;
    case Step::chooseJurisdiction: {
        ProposalLetterDocument letter = state.letterDocument();
        letter.jurisdiction = chosen;
        state.setLetterDocument(letter);
        break;
    }
    // Goes down and up again: the keeper has set usa at the start, clearing the body takes the
    // editor down, and germany is selected meanwhile. The new body then brings the sync to
    // germany.
    case Step::bodyGoneSelectBodyBack:
        setBody(state, QString());
        state.setSelectedJurisdictions(selection);
        // The selection no longer holds usa, yet the letter must keep it while the body is empty.
        // Without this check, a sync that came too early would look the same at the end.
        QCOMPARE(state.letterDocument().jurisdiction, LegalJurisdiction::usa);
        setBody(state, QStringLiteral(u"Új törzs"));
        break;
    }
    // QTEST fetches the "expected" column itself, which is why that column has no QFETCH above.
    QTEST(state.letterDocument().jurisdiction, "expected");
    QCOMPARE(state.letterDocument().senderName, document.senderName);
}

PVX_GUILESS_TEST_MAIN(tst_LetterJurisdiction)

} // namespace tst_LetterJurisdiction

#include "tst_LetterJurisdiction.moc"
