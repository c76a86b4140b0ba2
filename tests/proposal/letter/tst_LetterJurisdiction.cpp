#include "common/UserDefaults.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterJurisdiction.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace pvx;

using JurisdictionSet = QSet<LegalJurisdiction>;
using JurisdictionList = QList<LegalJurisdiction>;

Q_DECLARE_METATYPE(pvx::LegalJurisdiction)
Q_DECLARE_METATYPE(JurisdictionSet)

class tst_LetterJurisdiction : public QObject
{
    Q_OBJECT

private slots:
    void pickerItemsByRawValue();
    void syncRule_data();
    void syncRule();
    void syncKeepsOtherFields();
};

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
    QTest::newRow("first by raw value, not by declaration")
        << LegalJurisdiction::usa << JurisdictionSet{LegalJurisdiction::poland, LegalJurisdiction::germany}
        << LegalJurisdiction::germany;
    QTest::newRow("member stays although not first")
        << LegalJurisdiction::poland << JurisdictionSet{LegalJurisdiction::poland, LegalJurisdiction::germany}
        << LegalJurisdiction::poland;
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

    QTemporaryDir dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.conf")));
    ProposalState state(defaults, dir.filePath(QStringLiteral("checkpoint.json")));
    ProposalLetterDocument document;
    document.jurisdiction = letter;
    state.setLetterDocument(document);
    QSignalSpy changes(&state, &ProposalState::letterDocumentChanged);
    syncLetterJurisdiction(state, selected);
    QCOMPARE(state.letterDocument().jurisdiction, expected);
    QCOMPARE(changes.size(), letter == expected ? 0 : 1);
}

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

QTEST_GUILESS_MAIN(tst_LetterJurisdiction)
#include "tst_LetterJurisdiction.moc"
