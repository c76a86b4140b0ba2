/*
 * Fixes the wording that letters and labels take for each jurisdiction, along with the order of
 * jurisdiction lists and their codes. Date lines are computed from a FixedClock, which supplies
 * both a UTC instant and a time zone, so the results do not depend on the machine's clock. The
 * remaining tests call plain functions and compare their results with literals or with the US
 * variant.
 */
#include "proposal/JurisdictionTexts.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_JurisdictionTexts {

using namespace pvx;
using J = LegalJurisdiction;

class TestJurisdictionTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dateLines_data()
    {
        QTest::addColumn<J>("jurisdiction");
        QTest::addColumn<QString>("expected");
        // The rows all format the same day, 5 March 2025, and each pads the day to two digits.
        QTest::newRow("hungary") << J::hungary << QStringLiteral("Budapest, 2025. március 05.");
        QTest::newRow("germany") << J::germany << QStringLiteral("05.03.2025");
        QTest::newRow("uk") << J::uk << QStringLiteral("05 March 2025");
        // Genitive month and the literal abbreviation after the year.
        QTest::newRow("poland") << J::poland << QStringLiteral("05 marca 2025 r.");
        QTest::newRow("russia") << J::russia << QStringLiteral("05 марта 2025 г.");
        QTest::newRow("usa") << J::usa << QStringLiteral("March 05, 2025");
        QTest::newRow("international") << J::international << QStringLiteral("March 05, 2025");
        QTest::newRow("ucc") << J::ucc << QStringLiteral("March 05, 2025");
    }

    void dateLines()
    {
        QFETCH(J, jurisdiction);
        QFETCH(QString, expected);
        const QTimeZone budapest("Europe/Budapest");
        // 23:30 UTC on 4 March is already 5 March in Budapest: the date follows the user's zone.
        const test::FixedClock clock(QDateTime(QDate(2025, 3, 4), QTime(23, 30), QTimeZone::utc()), budapest);
        QCOMPARE(letterDateLine(jurisdiction, clock), expected);
    }

    // Covers the opposite shift to dateLines(), where the local date runs ahead of UTC: here it
    // can also lag behind.
    void dateFollowsZone()
    {
        // New York is five hours behind UTC on this date, so 03:00 on 5 March is still 22:00 on 4
        // March there.
        const test::FixedClock newYork(QDateTime(QDate(2025, 3, 5), QTime(3, 0), QTimeZone::utc()),
                                       QTimeZone("America/New_York"));
        QCOMPARE(letterDateLine(J::usa, newYork), QStringLiteral("March 04, 2025"));
        // A zone known only by its offset still gives the local date.
        const test::FixedClock offset(QDateTime(QDate(2025, 3, 5), QTime(22, 0), QTimeZone::utc()),
                                      QTimeZone(3 * 3600));
        // 22:00 UTC plus three hours is 01:00 on the next day, hence 6 March.
        QCOMPARE(letterDateLine(J::uk, offset), QStringLiteral("06 March 2025"));
    }

    void labels()
    {
        QCOMPARE(flagLabel(J::hungary), QStringLiteral("🇭🇺 Magyarország"));
        // International and UCC have no country flag, so a globe and a scroll take its place.
        QCOMPARE(flagLabel(J::international), QStringLiteral("🌐 Nemzetközi jog"));
        QCOMPARE(flagLabel(J::ucc), QStringLiteral("📜 UCC"));
        QCOMPARE(flagLabel(J::uk), QStringLiteral("🇬🇧 Egyesült Királyság"));
        QCOMPARE(letterReferenceLabel(J::uk), QStringLiteral("Our Ref:"));
        QCOMPARE(letterSubjectLabel(J::uk), QStringLiteral("Subject:"));
        QCOMPARE(letterSalutation(J::hungary), QStringLiteral("Tisztelt Cím!"));
        QCOMPARE(letterClosing(J::germany), QStringLiteral("Mit freundlichen Grüßen,"));
        QCOMPARE(letterReferenceLabel(J::russia), QStringLiteral("Исх. №:"));
        QCOMPARE(letterClosing(J::poland), QStringLiteral("Z poważaniem,"));
        // International and UCC letters take the US frame.
        for (J j : {J::international, J::ucc}) {
            // The reference and subject labels are compared with the US result, while the
            // salutation and closing are fixed as literals; a change to the US wording of those
            // two has to be made here as well.
            QCOMPARE(letterReferenceLabel(j), letterReferenceLabel(J::usa));
            QCOMPARE(letterSubjectLabel(j), letterSubjectLabel(J::usa));
            QCOMPARE(letterSalutation(j), QStringLiteral("To Whom It May Concern:"));
            QCOMPARE(letterClosing(j), QStringLiteral("Respectfully submitted,"));
        }
    }

    void codes()
    {
        // Both selections map to "US" and the duplicate is kept, so the result has one code per
        // selected jurisdiction.
        QCOMPARE(jurisdictionCodes({J::usa, J::ucc}), (QStringList{QStringLiteral("US"), QStringLiteral("US")}));
        QCOMPARE(jurisdictionCodes({J::international}), QStringList{QStringLiteral("INT")});
        QCOMPARE(jurisdictionCodes({}), QStringList());
        // The codes come in a fixed order whatever order the selection is written in. It is not
        // that of sortJurisdictions(), which puts germany before hungary, nor is it alphabetical,
        // since HU precedes DE.
        QCOMPARE(jurisdictionCodes({J::uk, J::russia, J::poland, J::germany, J::hungary}),
                 (QStringList{QStringLiteral("HU"), QStringLiteral("DE"), QStringLiteral("GB"), QStringLiteral("PL"),
                              QStringLiteral("RU")}));
    }

    void sorting()
    {
        // Sorting works in place and goes by the case name, not the code: ucc, uk, usa follow from
        // c < k < s. By code, uk would come first as GB, and ucc and usa would tie as US.
        QList<J> list{J::usa, J::uk, J::ucc, J::hungary};
        sortJurisdictions(list);
        QCOMPARE(list, (QList<J>{J::hungary, J::ucc, J::uk, J::usa}));
        // The same rule over the list from allCases(); a jurisdiction added to it needs its place
        // by name in the expected list.
        QList<J> all = allCases<J>();
        sortJurisdictions(all);
        QCOMPARE(all,
                 (QList<J>{J::germany, J::hungary, J::international, J::poland, J::russia, J::ucc, J::uk, J::usa}));
    }
};

PVX_APPLESS_TEST_MAIN(TestJurisdictionTexts)

} // namespace tst_JurisdictionTexts

#include "tst_JurisdictionTexts.moc"
