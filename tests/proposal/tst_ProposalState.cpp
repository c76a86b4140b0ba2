/*
 * Exercises the state object behind a proposal screen: start values, change signals, a busy value
 * derived from task flags, presets, and the resuming of an interrupted analysis. The tests build
 * it from a settings object and a checkpoint path in one temporary directory, and init() removes
 * both files beforehand. The checkpoint is read while the state is constructed, so its file has to
 * exist before that. The engine choice lives in the settings object instead, so two states built
 * on the same object follow each other's changes at once.
 */
#include "common/UserDefaults.h"
#include "proposal/ProposalSchemaStore.h"
#include "proposal/ProposalState.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ProposalState {

using namespace pvx;

namespace {

// Builds a checkpoint with every text field filled, so that a restored value can be told from an
// empty default. fromIndex is independent of the number of paragraphs, which lets a test describe
// a half-finished run, such as index 2 of 3.
LegalAnalysisCheckpoint checkpoint(int fromIndex, int paragraphs)
{
    LegalAnalysisCheckpoint c;
    c.cacheKey = QStringLiteral("key");
    c.fromIndex = fromIndex;
    c.totalCount = paragraphs;
    for (int i = 0; i < paragraphs; ++i) {
        ExtractedLegalParagraph p;
        // Codes count from 1 while the index counts from 0, so the paragraph at index 1 has the
        // code "Ákr. 2. §".
        p.code = QStringLiteral("Ákr. %1. §").arg(i + 1);
        c.paragraphs.append(p);
    }
    c.detectedDocType = QStringLiteral("Hatósági döntés");
    c.detectedIratType = QStringLiteral("Végzés");
    c.senderName = QStringLiteral("Kiss Anna");
    c.senderAddress = QStringLiteral("Budapest");
    c.recipientName = QStringLiteral("Hivatal");
    c.recipientAddress = QStringLiteral("Győr");
    c.referenceNumber = QStringLiteral("123/2025");
    c.subject = QStringLiteral("Végzés");
    c.documentText = QStringLiteral("szöveg");
    return c;
}

}  // namespace

class TestProposalState : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;

    // No file exists here until a test writes one; building a state does not create it, as
    // defaults() checks.
    QString checkpointPath() const { return m_dir.filePath(QStringLiteral("legalCheckpoint.json")); }

private Q_SLOTS:
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("defaults.conf")));
        // A checkpoint left by an earlier test would be picked up by the next state that is
        // constructed.
        QFile::remove(checkpointPath());
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
    }

    void defaults()
    {
        const ProposalState state(*m_defaults, checkpointPath());
        QCOMPARE(state.activeTab(), ProposalState::ProposalTab::document);
        // The list starts with one empty string, not with no entries, so code that counts
        // references has to expect a blank one.
        QCOMPARE(state.userExtraReferences(), QStringList{QString()});
        // The selected jurisdiction starts as usa, while the detected one and that of the letter
        // start as hungary. They are separate values.
        QCOMPARE(state.selectedJurisdictions(), ProposalState::JurisdictionSet{LegalJurisdiction::usa});
        // The explicit LegalCaseType(...) gives both sides of QCOMPARE the same type, which its
        // template needs.
        QCOMPARE(state.selectedCaseType(), LegalCaseType(LegalCaseType::administrative));
        QCOMPARE(state.positionMode(), LegalPositionMode::pro);
        QCOMPARE(state.selectedResponse(), DocumentResponseType::eszrevetel);
        QCOMPARE(state.detectedDocType(), ProposalDocumentType::unknown);
        QCOMPARE(state.detectedJurisdiction(), LegalJurisdiction::hungary);
        QCOMPARE(state.detectedIratType(), DocumentIratType::egyeb);
        QCOMPARE(state.letterDocument().jurisdiction, LegalJurisdiction::hungary);
        QVERIFY(state.letterDocument().bodyText.isEmpty());
        QVERIFY(!state.errorMessage());
        QVERIFY(!state.resumeCheckpoint());
        QVERIFY(!state.tenyallasResult());
        QVERIFY(!state.useClaudeAI());
        QVERIFY(!state.isBusy());
        QCOMPARE(state.analysisProgress(), 0.0);
        QVERIFY(state.extractedParagraphs().isEmpty());
        QVERIFY(state.analysisCache().isEmpty());
        QVERIFY(state.suggestedResponses().isEmpty());
        QVERIFY(state.savedSchemas().isEmpty());
        QVERIFY(!QFile::exists(checkpointPath()));
    }

    // Every stored value is a notifying property, so the screen can bind to any of them.
    void everyPropertyNotifies()
    {
        const QMetaObject &meta = ProposalState::staticMetaObject;
        // propertyOffset() leaves out the properties inherited from QObject, so only those
        // declared by the state itself count. The number is a lower bound: adding properties
        // passes, dropping below it fails.
        QVERIFY(meta.propertyCount() - meta.propertyOffset() >= 53);
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            QVERIFY2(property.hasNotifySignal(), property.name());
            // Only "busy" may lack a setter, since it is derived from the task flags.
            QVERIFY2(property.isWritable() || QByteArray(property.name()) == "busy", property.name());
        }
    }

    void settersNotifyOnChangeOnly()
    {
        ProposalState state(*m_defaults, checkpointPath());
        QSignalSpy text(&state, &ProposalState::documentTextChanged);
        state.setDocumentText(QStringLiteral("új"));
        state.setDocumentText(QStringLiteral("új"));
        // The second call sets an equal value and must stay silent, so two calls give one signal.
        QCOMPARE(text.count(), 1);
        QSignalSpy error(&state, &ProposalState::errorMessageChanged);
        state.setErrorMessage(QStringLiteral("Nincs dokumentum szöveg."));
        // Clearing the message is a change from a value to none, so it adds a second signal.
        state.setErrorMessage(std::nullopt);
        QCOMPARE(error.count(), 2);
        QSignalSpy paragraphs(&state, &ProposalState::extractedParagraphsChanged);
        // Even a default-constructed paragraph makes the list differ from the empty one it
        // replaces, so the signal is sent.
        state.setExtractedParagraphs({ExtractedLegalParagraph()});
        QCOMPARE(paragraphs.count(), 1);
        QSignalSpy tab(&state, &ProposalState::activeTabChanged);
        state.setActiveTab(ProposalState::ProposalTab::letter);
        QCOMPARE(tab.count(), 1);
        // Through the meta-object, as a bound widget would.
        QSignalSpy caseType(&state, &ProposalState::selectedCaseTypeChanged);
        // setProperty() returns false for a name that is not a declared property, so this also
        // checks the spelling. The variant holds a LegalCaseType, the type that the getter is
        // compared with below.
        QVERIFY(state.setProperty("selectedCaseType", QVariant::fromValue(LegalCaseType(LegalCaseType::labor))));
        QCOMPARE(caseType.count(), 1);
        QCOMPARE(state.selectedCaseType(), LegalCaseType(LegalCaseType::labor));
    }

    // Overlapping tasks keep the busy value true until the last one ends.
    void busyFollowsEveryTaskFlag()
    {
        ProposalState state(*m_defaults, checkpointPath());
        QSignalSpy busy(&state, &ProposalState::busyChanged);
        state.setIsAnalyzing(true);
        state.setIsExtractingTenyallas(true);
        // The second flag goes up while busy is already true, so the derived value does not change
        // and no second signal is sent.
        QCOMPARE(busy.count(), 1);
        state.setIsAnalyzing(false);
        QVERIFY(state.isBusy());
        state.setIsExtractingTenyallas(false);
        QVERIFY(!state.isBusy());
        QCOMPARE(busy.count(), 2);
        // The signal carries the new value: row 1 is the second emission and column 0 its first
        // argument.
        QCOMPARE(busy.at(1).at(0).toBool(), false);

        // std::function can wrap a pointer to a member function that takes the object as its first
        // argument, so one loop can drive all the setters. A new task flag that should count as
        // busy belongs in this list too.
        const std::function<void(ProposalState &, bool)> setters[] = {
            &ProposalState::setIsAnalyzing,
            &ProposalState::setIsOCRRunning,
            &ProposalState::setIsBackgroundOCRRunning,
            &ProposalState::setIsGeneratingLetter,
            &ProposalState::setIsCheckingValidity,
            &ProposalState::setIsExtractingTenyallas,
            &ProposalState::setIsMergingTenyallas,
            &ProposalState::setIsSpellChecking,
        };
        for (const auto &set : setters) {
            set(state, true);
            // With the other flags down, each flag on its own has to raise busy, and lowering it
            // has to clear busy again.
            QVERIFY(state.isBusy());
            set(state, false);
            QVERIFY(!state.isBusy());
        }
        // A flag outside the task set does not count.
        state.setIsDragTargeted(true);
        QVERIFY(!state.isBusy());
    }

    // The engine choice is the user default: seen by every reader at once and kept across runs.
    void engineChoiceIsTheUserDefault()
    {
        // Written before the states exist, so both have to take the choice from the settings at
        // construction.
        m_defaults->setValue(QString(ProposalState::engineKey), true);
        ProposalState first(*m_defaults, checkpointPath());
        ProposalState second(*m_defaults, checkpointPath());
        QVERIFY(first.useClaudeAI());
        QSignalSpy spy(&second, &ProposalState::useClaudeAIChanged);
        first.setUseClaudeAI(false);
        QVERIFY(!second.useClaudeAI());
        // The change was made through the first state, yet the second one signals it, because both
        // watch the same settings object.
        QCOMPARE(spy.count(), 1);
        // This write goes round both states and must still reach them; it brings the second
        // state's count from 1 to 2.
        m_defaults->setValue(QString(ProposalState::engineKey), true);
        QVERIFY(first.useClaudeAI());
        QCOMPARE(spy.count(), 2);
        // Writes pending values to the file, since the object opened next reads the file and not
        // this object's memory.
        m_defaults->sync();

        UserDefaults reopened(m_dir.filePath(QStringLiteral("defaults.conf")));
        QVERIFY(ProposalState(reopened, checkpointPath()).useClaudeAI());
    }

    void readsCheckpointAtCreation()
    {
        // Has to be saved before the state is built, because the file is read during construction.
        QVERIFY(checkpoint(1, 2).save(checkpointPath()));
        const ProposalState state(*m_defaults, checkpointPath());
        QVERIFY(state.resumeCheckpoint());
        QCOMPARE(state.resumeCheckpoint()->fromIndex, 1);
        QCOMPARE(state.resumeCheckpoint()->paragraphs.size(), 2);
    }

    void otherShapeIsNoCheckpointAndStays()
    {
        QFile f(checkpointPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Valid JSON with only one of the expected members. It counts as no checkpoint, and the
        // file is not deleted for being unreadable.
        f.write("{\"cacheKey\": \"k\"}");
        // Closing flushes the text to disk before the state reads the file.
        f.close();
        const ProposalState state(*m_defaults, checkpointPath());
        QVERIFY(!state.resumeCheckpoint());
        QVERIFY(QFile::exists(checkpointPath()));
    }

    void restoreFromCheckpoint()
    {
        ProposalState state(*m_defaults, checkpointPath());
        // Filled in beforehand to show which letter fields a restore overwrites. The body, the
        // sender's contact and the jurisdiction survive; names, addresses, reference number and
        // subject are the checkpoint's to set.
        ProposalLetterDocument letter;
        letter.bodyText = QStringLiteral("Megkezdett levél");
        letter.senderContact = QStringLiteral("+36 1 234 5678");
        letter.jurisdiction = LegalJurisdiction::germany;
        state.setLetterDocument(letter);
        // Raised first so that the reset by the restore can be seen; a resumed analysis is not
        // complete.
        state.setAnalysisComplete(true);

        const LegalAnalysisCheckpoint c = checkpoint(2, 3);
        // The detected values are taken from the arguments. The jurisdiction passed is poland
        // while the letter has germany, so the two cannot be mixed up unnoticed.
        state.restoreFromCheckpoint(ProposalDocumentType::administrativeDecision, LegalJurisdiction::poland,
                                    DocumentIratType::vegzes, c);
        QCOMPARE(state.detectedDocType(), ProposalDocumentType::administrativeDecision);
        QCOMPARE(state.detectedJurisdiction(), LegalJurisdiction::poland);
        QCOMPARE(state.detectedIratType(), DocumentIratType::vegzes);
        // fromIndex is used as a count of finished paragraphs: with 3 stored and fromIndex 2,
        // those at indexes 0 and 1 are restored and the third is dropped.
        QCOMPARE(state.extractedParagraphs().size(), 2);
        // The ids are carried over, not generated anew.
        QCOMPARE(state.extractedParagraphs().at(1).id, c.paragraphs.at(1).id);
        QVERIFY(!state.analysisComplete());
        const ProposalLetterDocument restored = state.letterDocument();
        QCOMPARE(restored.senderName, QStringLiteral("Kiss Anna"));
        QCOMPARE(restored.recipientAddress, QStringLiteral("Győr"));
        QCOMPARE(restored.referenceNumber, QStringLiteral("123/2025"));
        QCOMPARE(restored.subject, QStringLiteral("Végzés"));
        QCOMPARE(restored.bodyText, QStringLiteral("Megkezdett levél"));
        QCOMPARE(restored.senderContact, QStringLiteral("+36 1 234 5678"));
        QCOMPARE(restored.jurisdiction, LegalJurisdiction::germany);
    }

    void cacheKeyOfCurrentInput()
    {
        ProposalState state(*m_defaults, checkpointPath());
        state.setDocumentText(QStringLiteral("\n  Határozat\nA kérelmet elutasítom. \t"));
        // Case type and position stay at their defaults, which supply the two middle parts of the
        // expected key. The jurisdiction names are run together at its end with no separator.
        state.setSelectedJurisdictions({LegalJurisdiction::germany, LegalJurisdiction::usa});
        QCOMPARE(state.currentCacheKey(),
                 QStringLiteral("4324f1de74df96b5e2504226073a9c4977fb28ba6b4a547e9952a7bea3a9778e"
                                "|Közigazgatási ügy|PRO|germanyusa"));
    }

    void presetActions()
    {
        ProposalState state(*m_defaults, checkpointPath());
        // Only whitespace, which counts as blank. The sheet is opened first, so that a wrongly
        // reported save would show by closing it.
        state.setSchemaNameInput(QStringLiteral(" \t "));
        state.setShowSaveSchemaSheet(true);
        QVERIFY(!state.saveSchemaFromInput());
        QVERIFY(state.showSaveSchemaSheet());  // nothing happens for a blank name
        QVERIFY(ProposalSchemaStore(*m_defaults).loadSchemas().isEmpty());

        // The tab and the space around the name are trimmed before it is stored.
        state.setSchemaNameInput(QStringLiteral("\tMunkaügy "));
        state.setSelectedCaseType(LegalCaseType::labor);
        state.setPositionMode(LegalPositionMode::contra);
        // Given as ucc, hungary but saved below as hungary, ucc: the list in a preset does not
        // follow the order in which the set was written.
        state.setSelectedJurisdictions({LegalJurisdiction::ucc, LegalJurisdiction::hungary});
        state.setUseClaudeAI(true);
        QVERIFY(state.saveSchemaFromInput());
        QVERIFY(!state.showSaveSchemaSheet());
        QVERIFY(state.schemaNameInput().isEmpty());
        // The state's own list already holds the new preset, without a call to openSchemas().
        QCOMPARE(state.savedSchemas().size(), 1);
        const ProposalSchema saved = state.savedSchemas().first();
        QCOMPARE(saved.name, QStringLiteral("Munkaügy"));
        QCOMPARE(saved.caseType, LegalCaseType(LegalCaseType::labor));
        QCOMPARE(saved.positionMode, LegalPositionMode::contra);
        QCOMPARE(saved.jurisdictions, (QList<LegalJurisdiction>{LegalJurisdiction::hungary, LegalJurisdiction::ucc}));
        QVERIFY(saved.useClaudeAI);

        // A second state on the same settings sees the preset only through what was stored, not
        // through the first state's memory.
        ProposalState other(*m_defaults, checkpointPath());
        other.openSchemas();
        QVERIFY(other.showSchemaSheet());
        QCOMPARE(other.savedSchemas().size(), 1);
        // Switched off first, so that applying the preset has to switch the shared choice back on.
        state.setUseClaudeAI(false);
        // Copies case type, position, jurisdictions and engine choice into the state and closes
        // the sheet.
        other.applySchema(other.savedSchemas().first());
        QCOMPARE(other.selectedCaseType(), LegalCaseType(LegalCaseType::labor));
        QCOMPARE(other.positionMode(), LegalPositionMode::contra);
        QCOMPARE(other.selectedJurisdictions(),
                 (ProposalState::JurisdictionSet{LegalJurisdiction::hungary, LegalJurisdiction::ucc}));
        QVERIFY(other.useClaudeAI());
        QVERIFY(state.useClaudeAI());  // the stored engine choice is shared
        QVERIFY(!other.showSchemaSheet());

        // The copy passed in came from the other state's list; it still matches the stored preset.
        other.deleteSchema(saved);
        QVERIFY(other.savedSchemas().isEmpty());
    }

    void tabRawValues()
    {
        using Tab = ProposalState::ProposalTab;
        // The order is part of the check: document, paragraphs, letter.
        QCOMPARE(allCases<Tab>(), (QList<Tab>{Tab::document, Tab::paragraphs, Tab::letter}));
        QCOMPARE(toRaw(Tab::paragraphs), QStringLiteral("paragraphs"));
        QCOMPARE(fromRaw<Tab>(QStringLiteral("letter")), std::optional(Tab::letter));
        // Raw values are case-sensitive, so "Letter" gives no tab although "letter" does.
        QVERIFY(!fromRaw<Tab>(QStringLiteral("Letter")));
    }

    void clockDefaultsToSystem()
    {
        ProposalState state(*m_defaults, checkpointPath());
        // Compares addresses: the state has to hand out the very same clock object, not an equal
        // one.
        QCOMPARE(&state.clock(), &Clock::system());
        const test::FixedClock fixed(QDateTime(QDate(2025, 3, 5), QTime(12, 0), QTimeZone::utc()));
        state.setClock(&fixed);
        // The cast makes both pointers the same type, as QCOMPARE needs.
        QCOMPARE(&state.clock(), static_cast<const Clock *>(&fixed));
    }
};

PVX_GUILESS_TEST_MAIN(TestProposalState)

} // namespace tst_ProposalState

#include "tst_ProposalState.moc"
