/*
 * Checks that the list models of the proposal screen announce exactly the rows that changed. Most
 * tests fill a list through a ProposalState setter, alter a local copy, set the whole list again
 * and compare the recorded signals with short texts such as "changed 1-1"; one test drives a model
 * directly, without the state. Roles are then read to see that the new values arrive. Every test
 * gets a new state and defaults object, built in init() and torn down in cleanup().
 */
#include "common/UserDefaults.h"
#include "proposal/JurisdictionMatchListModel.h"
#include "proposal/ProposalState.h"
#include "support/ModelSignalLog.h"
#include "support/TestMain.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ProposalListModels {

using namespace pvx;
using pvx::test::ModelSignalLog;

namespace {

// Adds no matches, which paragraphCards() relies on when it expects the first card to report that
// it has no results.
ExtractedLegalParagraph paragraph(const QString &code)
{
    ExtractedLegalParagraph p;
    p.code = code;
    p.title = code + QStringLiteral(" címe");
    return p;
}

// Leaves the match type and the database row id unset; matchesOfACard() needs the missing id on
// its second row.
JurisdictionMatch match(LegalJurisdiction jurisdiction, const QString &code)
{
    JurisdictionMatch m;
    m.jurisdiction = jurisdiction;
    m.code = code;
    return m;
}

// Sets neither status, year nor link, so an act made here stands for one not yet checked: its
// status reads "unknown" and its year is invalid.
LegalCodeValidity act(const QString &code)
{
    LegalCodeValidity v;
    v.code = code;
    v.name = code + QStringLiteral(" törvény");
    return v;
}

}  // namespace

// Each list the proposal screen shows is an item model that follows the state's list property:
// the checks below change one row through the property and expect that row alone to be announced.
class TestProposalListModels : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so all tests use the same two file paths inside it.
    QTemporaryDir m_dir;
    // Declared before m_state so that, even without cleanup(), the state is destroyed first; it is
    // built on a reference to this object.
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<ProposalState> m_state;

private Q_SLOTS:
    void init()
    {
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
        // The defaults must exist by now, because the constructor takes them by reference.
        m_state = std::make_unique<ProposalState>(*m_defaults, m_dir.filePath(QStringLiteral("checkpoint.json")));
    }

    void cleanup()
    {
        // Reverse order of init(): the state goes before the defaults it was given. The file is
        // removed last, after the defaults object is gone, so that anything written on its
        // destruction goes too and the next init() finds no old defaults.conf.
        m_state.reset();
        m_defaults.reset();
        QFile::remove(m_dir.filePath(QStringLiteral("defaults.conf")));
    }

    void paragraphCards()
    {
        ParagraphCardModel &model = m_state->paragraphModel();
        // Checks the model's structure at every signal from here on and reports a breach as a test
        // failure, so it has to be attached before the first change.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Started while the model is still empty because the first insertion is checked here; the
        // other tests start their log after filling the list.
        ModelSignalLog log(model);

        ProposalState::ParagraphList paragraphs{paragraph(QStringLiteral("Ptk. 6:1. §")),
                                                paragraph(QStringLiteral("Ptk. 6:2. §")),
                                                paragraph(QStringLiteral("Ptk. 6:3. §"))};
        m_state->setExtractedParagraphs(paragraphs);
        // take() also empties the log: the next comparison expects "changed 1-1" alone, without
        // this insertion.
        QCOMPARE(log.take(), QStringList{"inserted 0-2"});

        // The matches of the middle paragraph arrive.
        paragraphs[1].matchesByJurisdiction.insert(QStringLiteral("US"),
                                                   {match(LegalJurisdiction::usa, QStringLiteral("UCC 2-201"))});
        paragraphs[1].matchesByJurisdiction.insert(
            QStringLiteral("INT"), {match(LegalJurisdiction::international, QStringLiteral("CISG 11"))});
        // Both match groups reach the model in one call, hence one announcement for the row and
        // not two.
        m_state->setExtractedParagraphs(paragraphs);
        QCOMPARE(log.take(), QStringList{"changed 1-1"});

        const QModelIndex middle = model.index(1);
        QCOMPARE(middle.data().toString(), QStringLiteral("Ptk. 6:2. §"));
        // "INT" was inserted after "US" but is listed first, so the badges don't follow the order
        // of arrival.
        QCOMPARE(middle.data(ParagraphCardModel::BadgeCodesRole).toStringList(), (QStringList{"INT", "US"}));
        QCOMPARE(middle.data(ParagraphCardModel::ShowsNoResultsRole).toBool(), false);
        QCOMPARE(model.index(0).data(ParagraphCardModel::ShowsNoResultsRole).toBool(), true);
        // The two roles split the matches of one card: the international match appears only in the
        // first list, the American one only in the second.
        const auto international =
            middle.data(ParagraphCardModel::InternationalMatchesRole).value<QList<JurisdictionMatch>>();
        const auto others = middle.data(ParagraphCardModel::OtherMatchesRole).value<QList<JurisdictionMatch>>();
        QCOMPARE(international.size(), 1);
        QCOMPARE(international.first().code, QStringLiteral("CISG 11"));
        QCOMPARE(others.size(), 1);
        QCOMPARE(others.first().code, QStringLiteral("UCC 2-201"));

        // The last card is deselected, then the first one is dropped.
        paragraphs[2].isSelected = false;
        m_state->setExtractedParagraphs(paragraphs);
        QCOMPARE(log.take(), QStringList{"changed 2-2"});
        QCOMPARE(model.index(2).data(ParagraphCardModel::IsSelectedRole).toBool(), false);
        // The remaining cards move up from rows 1 and 2 to 0 and 1. A comparison by position would
        // report two changed rows and a removal at the end; the model has to recognise the moved
        // cards and announce "removed 0-0".
        paragraphs.removeFirst();
        m_state->setExtractedParagraphs(paragraphs);
        QCOMPARE(log.take(), QStringList{"removed 0-0"});
        // After several partial updates the model must still hold the same list as the state, not
        // just have sent the right signals.
        QCOMPARE(model.items(), m_state->extractedParagraphs());
    }

    void matchesOfACard()
    {
        JurisdictionMatchListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QList<JurisdictionMatch> matches{match(LegalJurisdiction::international, QStringLiteral("CISG 11")),
                                         match(LegalJurisdiction::usa, QStringLiteral("UCC 2-201")),
                                         match(LegalJurisdiction::germany, QStringLiteral("BGB 433"))};
        model.setItems(matches);
        // Created after the first setItems(), so the insertion of the three rows isn't in it.
        ModelSignalLog log(model);

        // Two fields of one row change before the list is set, and they must come out as a single
        // announcement.
        matches[2].matchType = LegalPositionMode::contra;
        matches[2].dbParagraphId = 42;
        model.setItems(matches);

        QCOMPARE(log.take(), QStringList{"changed 2-2"});
        QCOMPARE(model.index(2).data(JurisdictionMatchListModel::MatchTypeRole).toString(),
                 toRaw(LegalPositionMode::contra));
        QCOMPARE(model.index(2).data(JurisdictionMatchListModel::DbParagraphIdRole).toLongLong(), 42);
        // A missing row id gives an invalid QVariant. Returning 0 would look like a real id to a
        // reader of the role.
        QVERIFY(!model.index(1).data(JurisdictionMatchListModel::DbParagraphIdRole).isValid());
        QCOMPARE(model.index(1).data(JurisdictionMatchListModel::JurisdictionRole).toString(),
                 toRaw(LegalJurisdiction::usa));
    }

    void validityReportRows()
    {
        ValidityReportModel &model = m_state->validityModel();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ProposalState::ValidityList rows{act(QStringLiteral("2016. évi CL.")), act(QStringLiteral("2013. évi V.")),
                                         act(QStringLiteral("2012. évi I."))};
        m_state->setValidityItems(rows);
        ModelSignalLog log(model);

        // The check of the first act ends.
        rows[0].status = LegalCodeValidity::ValidityStatus::revoked;
        rows[0].year = 2016;
        rows[0].lastChecked = QStringLiteral("2026-03-01T10:00:00Z");
        // Status, year and check time arrive together, so one "changed 0-0" covers all three.
        m_state->setValidityItems(rows);

        QCOMPARE(log.take(), QStringList{"changed 0-0"});
        const QModelIndex first = model.index(0);
        QCOMPARE(first.data(ValidityReportModel::StatusRole).toString(), QStringLiteral("revoked"));
        QCOMPARE(first.data(ValidityReportModel::YearRole).toInt(), 2016);
        // The display text is the name, not the code: act() built it as "2016. évi CL." plus "
        // törvény".
        QCOMPARE(first.data().toString(), QStringLiteral("2016. évi CL. törvény"));
        // An act without a year or a link gives invalid values, which a view can tell from a year
        // of 0 or an empty address.
        QVERIFY(!model.index(1).data(ValidityReportModel::YearRole).isValid());
        QVERIFY(!model.index(1).data(ValidityReportModel::NjtURLRole).isValid());
        QCOMPARE(model.index(1).data(ValidityReportModel::StatusRole).toString(), QStringLiteral("unknown"));
    }

    void factsDocuments()
    {
        FactsDocumentListModel &model = m_state->factsDocumentModel();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ProposalState::UploadedDocList docs{UploadedDoc::make(QUrl::fromLocalFile("/tmp/a/kereset.pdf"), "a"),
                                            UploadedDoc::make(QUrl::fromLocalFile("/tmp/a/valasz.docx"), "b")};
        m_state->setAdditionalDocs(docs);
        ModelSignalLog log(model);

        // Only the progress flag changes; the row must be announced while no facts are there yet.
        docs[1].isExtracting = true;
        m_state->setAdditionalDocs(docs);
        QCOMPARE(log.take(), QStringList{"changed 1-1"});
        QCOMPARE(model.index(1).data(FactsDocumentListModel::IsExtractingRole).toBool(), true);
        QCOMPARE(model.index(1).data(FactsDocumentListModel::HasTenyallasRole).toBool(), false);

        docs[1].isExtracting = false;
        // A default-made result is enough to turn HasTenyallasRole true: the role tells whether a
        // result is present, not whether it has content.
        docs[1].tenyallas = TenyallasResult{};
        // Stands for typed text without a file, so its URL is empty and FileURLRole must be
        // invalid.
        docs.append(UploadedDoc::make(QUrl(), QStringLiteral("beírt szöveg")));
        m_state->setAdditionalDocs(docs);
        // One set call both changes row 1 and adds row 2, and the change is announced before the
        // insertion.
        QCOMPARE(log.take(), (QStringList{"changed 1-1", "inserted 2-2"}));
        QCOMPARE(model.index(1).data(FactsDocumentListModel::HasTenyallasRole).toBool(), true);
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("kereset.pdf"));
        QVERIFY(!model.index(2).data(FactsDocumentListModel::FileURLRole).isValid());
    }

    void proposalPresets()
    {
        ProposalSchemaListModel &model = m_state->schemaModel();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        ProposalSchema civil;
        civil.name = QStringLiteral("Polgári");
        civil.jurisdictions = {LegalJurisdiction::usa, LegalJurisdiction::germany};
        ProposalSchema labour;
        labour.name = QStringLiteral("Munkaügy");
        // The same two objects are passed again below, so their ids stay the same and the second
        // preset counts as changed, not as replaced.
        m_state->setSavedSchemas({civil, labour});
        ModelSignalLog log(model);

        labour.useClaudeAI = true;
        m_state->setSavedSchemas({civil, labour});
        QCOMPARE(log.take(), QStringList{"changed 1-1"});
        QCOMPARE(model.index(1).data(ProposalSchemaListModel::UseClaudeAIRole).toBool(), true);
        // The jurisdictions come out as raw texts in the order in which the preset lists them.
        QCOMPARE(model.index(0).data(ProposalSchemaListModel::JurisdictionsRole).toStringList(),
                 (QStringList{toRaw(LegalJurisdiction::usa), toRaw(LegalJurisdiction::germany)}));

        // The same list again is no change at all.
        m_state->setSavedSchemas({civil, labour});
        QCOMPARE(log.take(), QStringList());
    }

    void suggestedResponses()
    {
        ResponseSuggestionListModel &model = m_state->suggestionModel();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The response is chosen before the suggestions are set, so the mark on row 1 must be
        // worked out when the list arrives.
        m_state->setSelectedResponse(DocumentResponseType::kereset);
        m_state->setSuggestedResponses(
            {DocumentResponseType::fellebbezes, DocumentResponseType::kereset, DocumentResponseType::panasz});
        ModelSignalLog log(model);
        QCOMPARE(model.index(0).data().toString(), toRaw(DocumentResponseType::fellebbezes));
        QCOMPARE(model.index(1).data(ResponseSuggestionListModel::IsSelectedRole).toBool(), true);

        // Choosing another suggestion moves the mark: the two rows involved, not the third.
        m_state->setSelectedResponse(DocumentResponseType::fellebbezes);
        // Rows 1 and 0 lose and gain the mark. They are neighbours, so they are announced as one
        // range.
        QCOMPARE(log.take(), QStringList{"changed 0-1"});
        QCOMPARE(model.index(0).data(ResponseSuggestionListModel::IsSelectedRole).toBool(), true);
        QCOMPARE(model.index(1).data(ResponseSuggestionListModel::IsSelectedRole).toBool(), false);

        // A response outside the suggestions leaves one row to unmark.
        m_state->setSelectedResponse(DocumentResponseType::egyeb);
        QCOMPARE(log.take(), QStringList{"changed 0-0"});
        // The first two suggestions stay as they are and the last is dropped, so nothing but its
        // removal is announced.
        m_state->setSuggestedResponses({DocumentResponseType::fellebbezes, DocumentResponseType::kereset});
        QCOMPARE(log.take(), QStringList{"removed 2-2"});
    }
};

PVX_GUILESS_TEST_MAIN(TestProposalListModels)

} // namespace tst_ProposalListModels

#include "tst_ProposalListModels.moc"
