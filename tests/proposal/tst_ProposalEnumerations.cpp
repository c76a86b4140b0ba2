/*
 * Pins the stored texts of four proposal enumerations, from code to text and back. A shared table
 * check walks the cases of a type in order and compares text, ordinal and reverse lookup, so a
 * renamed text, a moved case or a changed count shows up as a failure. Around it sit checks that
 * inexact text is refused, that a text known to two types is read as the right case by both, and
 * that case type symbols have an icon. The tests share no state and can run in any order.
 */
#include "common/Icons.h"
#include "proposal/DocumentIratType.h"
#include "proposal/DocumentResponseType.h"
#include "legalrefs/LegalCaseType.h"
#include "proposal/LegalPositionMode.h"
#include "proposal/ProposalDocumentType.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ProposalEnumerations {

using namespace pvx;

// The raw values are what presets and checkpoints store and what the letter prompt shows: a
// changed letter or a changed order breaks stored data or every picker.
class TestProposalEnumerations : public QObject
{
    Q_OBJECT

private:
    // The index does triple duty: for the response types, expected[2] is "Észrevétel", so the case
    // at position 2 must give that text, have the value 2 and be found again from the text. A
    // failing QCOMPARE returns from this helper alone; the calling slot still runs its remaining
    // lines, though the test counts as failed.
    template<typename E>
    static void checkTable(const QStringList &expected)
    {
        const QList<E> &cases = allCases<E>();
        // Must come before the loop: it returns on a mismatch, so expected[i] can't run past the
        // end of a shorter list.
        QCOMPARE(cases.size(), expected.size());
        for (qsizetype i = 0; i < cases.size(); ++i) {
            QCOMPARE(toRaw(cases[i]), expected[i]);
            // Ties the enumerator values to the list order, counting from 0 without gaps.
            QCOMPARE(static_cast<qsizetype>(cases[i]), i);
            QCOMPARE(fromRaw<E>(expected[i]), std::optional<E>(cases[i]));
        }
    }

private Q_SLOTS:
    void documentTypes()
    {
        checkTable<ProposalDocumentType>({
            QStringLiteral("Bírság / Szabálysértés"),
            QStringLiteral("Szerződés / Kereskedelmi ügy"),
            QStringLiteral("Bírósági határozat"),
            QStringLiteral("Hatósági döntés"),
            QStringLiteral("Felszólítás / Értesítés"),
            QStringLiteral("Ismeretlen dokumentum típus"),
        });
        // The table goes by position and doesn't mention enumerator names, so this ties the name
        // to its text.
        QCOMPARE(toRaw(ProposalDocumentType::unknown), QStringLiteral("Ismeretlen dokumentum típus"));
    }

    void iratTypes()
    {
        checkTable<DocumentIratType>({
            QStringLiteral("Határozat"),        QStringLiteral("Végzés"),
            QStringLiteral("Elrendelés"),       QStringLiteral("Értesítés"),
            QStringLiteral("Felszólítás"),      QStringLiteral("Felhívás"),
            QStringLiteral("Figyelmeztetés"),   QStringLiteral("Ítélet"),
            QStringLiteral("Bírósági végzés"),  QStringLiteral("Fizetési meghagyás"),
            QStringLiteral("Végrehajtási lap"), QStringLiteral("Foglalási jegyzőkönyv"),
            QStringLiteral("Vádirat"),          QStringLiteral("Gyanúsítotti értesítés"),
            QStringLiteral("Feljelentés"),      QStringLiteral("Szerződés"),
            QStringLiteral("Felmondás"),        QStringLiteral("Elállás"),
            QStringLiteral("Ajánlat"),          QStringLiteral("Keresetlevél"),
            QStringLiteral("Egyéb irat"),
        });
        // These two enumerators are spelled unlike their texts. Pinning them by name keeps someone
        // who tidies the spelling of one from altering the other.
        QCOMPARE(toRaw(DocumentIratType::figyelmezetes), QStringLiteral("Figyelmeztetés"));
        QCOMPARE(toRaw(DocumentIratType::allas), QStringLiteral("Elállás"));
    }

    void responseTypes()
    {
        checkTable<DocumentResponseType>({
            QStringLiteral("Fellebbezés"),
            QStringLiteral("Kereset"),
            QStringLiteral("Észrevétel"),
            QStringLiteral("Ellenkérelem"),
            QStringLiteral("Viszontkereset"),
            QStringLiteral("Ellentmondás"),
            QStringLiteral("Azonnali jogvédelem kérelem"),
            QStringLiteral("Végrehajtási kifogás"),
            QStringLiteral("Védői indítvány"),
            QStringLiteral("Panasz"),
            QStringLiteral("Kártérítési igény"),
            QStringLiteral("Feljelentés"),
            QStringLiteral("Törlési kérelem"),
            QStringLiteral("Felfüggesztés kérelem"),
            QStringLiteral("Egyéb válasz"),
        });
        // One enumerator carries an accent and the next mixes accented and plain letters; code
        // that refers to them must copy the spelling exactly.
        QCOMPARE(toRaw(DocumentResponseType::ellenkérelem), QStringLiteral("Ellenkérelem"));
        QCOMPARE(toRaw(DocumentResponseType::vegrehajtasi_kifogás), QStringLiteral("Végrehajtási kifogás"));
    }

    void positionModes()
    {
        checkTable<LegalPositionMode>({QStringLiteral("PRO"), QStringLiteral("CONTRA")});
        QCOMPARE(enumToJson(LegalPositionMode::contra), QJsonValue(QStringLiteral("CONTRA")));
        QCOMPARE(enumFromJson<LegalPositionMode>(QJsonValue(QStringLiteral("PRO"))),
                 std::optional(LegalPositionMode::pro));
        // The number 1 is the ordinal of contra, yet it is refused: JSON holds the text, not the
        // position.
        QVERIFY(!enumFromJson<LegalPositionMode>(QJsonValue(1)).has_value());
    }

    // The initialisers take the whole text exactly: nothing is trimmed, folded or normalised.
    void inexactTextGivesNothing_data()
    {
        // A row is tried against all four types, so a new row must be a text that none of them
        // knows.
        QTest::addColumn<QString>("raw");
        QTest::newRow("lower case") << QStringLiteral("pro");
        QTest::newRow("trailing space") << QStringLiteral("PRO ");
        QTest::newRow("empty") << QString();
        QTest::newRow("leading space") << QStringLiteral(" Határozat");
        QTest::newRow("lower-case Határozat") << QStringLiteral("határozat");
        // "Ellenkérelem" with the accent as a combining mark is another text.
        QTest::newRow("decomposed accent") << QStringLiteral("Ellenke\u0301relem");
        // The stored text is "Észrevétel"; the unaccented spelling must not be taken for it.
        QTest::newRow("case name") << QStringLiteral("eszrevetel");
    }

    void inexactTextGivesNothing()
    {
        QFETCH(QString, raw);
        QVERIFY(!fromRaw<LegalPositionMode>(raw));
        QVERIFY(!fromRaw<DocumentIratType>(raw));
        QVERIFY(!fromRaw<DocumentResponseType>(raw));
        QVERIFY(!fromRaw<ProposalDocumentType>(raw));
    }

    // The case picker shows each case type's symbol through the common icon table; an unmapped
    // symbol would leave a blank.
    void caseTypeSymbolsAreMapped()
    {
        // QVERIFY2 returns at the first symbol without a theme name and prints that symbol, so
        // later gaps show only after this one is filled.
        for (LegalCaseType caseType : LegalCaseType::allCases())
            QVERIFY2(!Icons::themeName(caseType.iconName()).isEmpty(), qPrintable(caseType.iconName()));
    }

    // The same text names a document kind and a reply type; each type reads only its own.
    void sharedTextsStayApart()
    {
        QCOMPARE(fromRaw<DocumentIratType>(QStringLiteral("Feljelentés")),
                 std::optional(DocumentIratType::feljelentes));
        QCOMPARE(fromRaw<DocumentResponseType>(QStringLiteral("Feljelentés")),
                 std::optional(DocumentResponseType::feljelentes));
        // The two catch-all texts differ only in their last word, and neither type accepts the
        // other's.
        QVERIFY(!fromRaw<DocumentIratType>(QStringLiteral("Egyéb válasz")));
        QVERIFY(!fromRaw<DocumentResponseType>(QStringLiteral("Egyéb irat")));
    }
};

PVX_APPLESS_TEST_MAIN(TestProposalEnumerations)

} // namespace tst_ProposalEnumerations

#include "tst_ProposalEnumerations.moc"
