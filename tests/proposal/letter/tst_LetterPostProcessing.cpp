/*
 * Checks postProcessLetter, which turns a raw reply, a sender name and a clock into the finished
 * letter text. Rows of processes_data supply those inputs with the complete expected text, and
 * processes compares the two exactly, so one changed space or line break fails a row. The expected
 * texts are assembled from a fixed closing statement and, for court filings that name no witnesses
 * yet, a dated signature and witness block that contains the statement. A separate case checks
 * that the month is taken in the clock's own time zone.
 */
#include "proposal/letter/LetterPostProcessing.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterPostProcessing {

using namespace pvx;

namespace {

// Begins with two line breaks of its own, so a row can append it straight to trimmed letter text
// and get one blank line in between.
const QString statement =
    QStringLiteral(u"\n\nA jelen iratban foglaltak az eljáró fél legjobb tudása és jóhiszeműsége alapján kerültek "
                   u"megfogalmazásra (Ptk. 1:3. §), tájékozódás és jogérvényesítés céljából.");

// Builds the block expected after a court filing. The statement follows a line that already ends
// in a break, so two blank lines stand above it here, against one in an ordinary letter.
QString courtBlock(const QString &yearMonth, const QString &signer)
{
    const QString wide(32, QLatin1Char(' '));
    const QString narrow(20, QLatin1Char(' '));
    const QString rule(27, QLatin1Char('_'));
    return QStringLiteral("\n\nKelt; Magyarország, ") + yearMonth + QStringLiteral(" hó\n") + wide
        + QStringLiteral("Tisztelettel\n") + narrow + QStringLiteral("kk. ") + rule + QLatin1Char('\n') + narrow
        + QStringLiteral("a _Személy_ (felperes)\n") + narrow + QStringLiteral("képviseli:\n") + narrow + signer
        + QLatin1Char('\n') + narrow + QStringLiteral(u"törvényes képviselő\n") + statement
        + QStringLiteral(u"\nTanúk;\n1, ") + rule + QStringLiteral(u"\n   (név, cím, aláírás)\n2, ") + rule
        + QStringLiteral(u"\n   (név, cím, aláírás)\nPótlap – melléklet: nincs");
}

// Noon, the default hour, falls on the same calendar day in any zone less than twelve hours from
// UTC, so the rows for 31 December and 1 January keep their month there.
QDateTime utc(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone::utc());
}

}  // namespace

// Q_OBJECT in a .cpp file needs the generated .moc included at the end; without it the meta-object
// code is missing at link time.
class tst_LetterPostProcessing : public QObject
{
    Q_OBJECT

private slots:
    void processes_data();
    void processes();
    void monthFollowsTheClockTimeZone();
};

void tst_LetterPostProcessing::processes_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");

    const QDateTime june = utc(2025, 6, 10);
    const QString court = QStringLiteral(u"T. Bíróság!\n\nA keresetét előterjeszti.");

    // Text before the first dashed line is dropped. The second dashed line loses its dashes but
    // stays as an empty line.
    QTest::newRow("reasoning cut at first separator")
        << QStringLiteral("Gondolatok\n---\nLevél eleje.\n---\nLevél vége.") << QString() << june
        << QStringLiteral("Levél eleje.\n\nLevél vége.") + statement;
    QTest::newRow("no separator keeps all")
        << QStringLiteral("Egy.\nKettő.") << QString() << june << QStringLiteral("Egy.\nKettő.") + statement;
    // Dashes at the very start have no line before them, so the cut falls at the second dashed
    // line and "Először" goes as well.
    QTest::newRow("leading dashes are no separator")
        << QStringLiteral("---\nElőször\n---\nLevél.") << QString() << june << QStringLiteral("Levél.") + statement;
    // A cut at the hyphen line would leave nothing, so the text after the em-dash line is kept.
    // The hyphens at the end then stay and only the last line break is trimmed.
    QTest::newRow("empty remainder tries the next separator")
        << QStringLiteral(u"Gondolat\n———\nLevél.\n---\n") << QString() << june
        << QStringLiteral("Levél.\n---") + statement;
    QTest::newRow("box-drawing separator line becomes a blank line")
        << QStringLiteral(u"Első.\n───\nMásodik.") << QString() << june
        << QStringLiteral("Első.\n\nMásodik.") + statement;
    QTest::newRow("court filing gets dated block with sender")
        << court + QStringLiteral("\n\nTisztelettel,\nKiss Béla") << QStringLiteral("Kiss Béla") << june
        << court + courtBlock(QStringLiteral("2025. jún."), QStringLiteral("Kiss Béla"));
    QTest::newRow("court filing without sender signs with a rule")
        << court + QStringLiteral("\n\nTisztelettel:\nX") << QString() << june
        << court + courtBlock(QStringLiteral("2025. jún."), QString(24, QLatin1Char('_')));
    QTest::newRow("court filing without closing still gets the block")
        << court << QString() << june
        << court + courtBlock(QStringLiteral("2025. jún."), QString(24, QLatin1Char('_')));
    // The phrase also opens a sentence of the filing; the cut must fall at its later occurrence or
    // the request would be lost.
    QTest::newRow("early closing phrase in a court filing keeps the letter")
        << court + QStringLiteral("\nTisztelettel, kérem a bíróságot.\n\nTisztelettel,\nX") << QStringLiteral("Y")
        << june
        << court + QStringLiteral("\nTisztelettel, kérem a bíróságot.")
            + courtBlock(QStringLiteral("2025. jún."), QStringLiteral("Y"));
    // A filing that already lists witnesses gets no dated block and keeps its closing. The
    // statement goes in front of the first "Tanúk;", and the second one is left alone.
    QTest::newRow("court filing with witnesses keeps its end")
        << court + QStringLiteral("\nTisztelettel,\nX\nTanúk;\n1, valaki\nTanúk; ismét") << QString() << june
        << court + QStringLiteral("\nTisztelettel,\nX\n") + statement
            + QStringLiteral("\nTanúk;\n1, valaki\nTanúk; ismét");
    QTest::newRow("December") << court << QStringLiteral("S") << utc(2024, 12, 31)
                              << court + courtBlock(QStringLiteral("2024. dec."), QStringLiteral("S"));
    QTest::newRow("January") << court << QStringLiteral("S") << utc(2026, 1, 1)
                             << court + courtBlock(QStringLiteral("2026. jan."), QStringLiteral("S"));
    QTest::newRow("German closing cut") << QStringLiteral(
        u"Sehr geehrte Damen und Herren,\n\nText.\n\nMit freundlichen Grüßen\nMax Muster")
                                        << QString() << june
                                        << QStringLiteral(u"Sehr geehrte Damen und Herren,\n\nText.") + statement;
    // The Polish closing phrase stands first in the text, where a cut would leave nothing; the
    // letter is cut at the later Hungarian one.
    QTest::newRow("first closing of the list wins over position")
        << QStringLiteral(u"Z poważaniem zaczynam.\nTreść.\nTisztelettel,\nNév") << QString() << june
        << QStringLiteral(u"Z poważaniem zaczynam.\nTreść.") + statement;
    QTest::newRow("early closing phrase in a letter keeps the letter")
        << QStringLiteral(u"Tisztelettel, kérem az alábbiakat.\nTovábbi kérés.\n\nTisztelettel,\nNév") << QString()
        << june << QStringLiteral(u"Tisztelettel, kérem az alábbiakat.\nTovábbi kérés.") + statement;
    // The stub line vanishes together with its line break, so no blank line remains between its
    // neighbours.
    QTest::newRow("short bold stub dropped, long kept")
        << QStringLiteral("Eleje.\n  **Aláírás:** ___\n**Ez egy hosszabb cimke:**_\nVége.") << QString() << june
        << QStringLiteral("Eleje.\n**Ez egy hosszabb cimke:**_\nVége.") + statement;
    // Runs of five and of seven asterisks both become a rule of 27 underscores, whatever their
    // length, while a run of four stays.
    QTest::newRow("nbsp and asterisk runs") << QStringLiteral("A&nbsp;B ***** C **** D *******") << QString() << june
                                            << QStringLiteral("A B ") + QString(27, QLatin1Char('_'))
            + QStringLiteral(" C **** D ") + QString(27, QLatin1Char('_')) + statement;
    QTest::newRow("statement added even when present") << QStringLiteral("Levél.") + statement << QString() << june
                                                       << QStringLiteral("Levél.") + statement + statement;
    QTest::newRow("empty reply") << QString() << QString() << june << statement;
}

void tst_LetterPostProcessing::processes()
{
    QFETCH(QString, reply);
    QFETCH(QString, sender);
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);

    const test::FixedClock clock(now);
    QCOMPARE(postProcessLetter(reply, sender, clock), expected);
}

void tst_LetterPostProcessing::monthFollowsTheClockTimeZone()
{
    // 23:30 UTC on 31 December is already January in Budapest.
    const test::FixedClock clock(utc(2025, 12, 31, 23).addSecs(30 * 60), QTimeZone("Europe/Budapest"));
    // The salutation alone is enough to make the text a court filing, which is the kind that
    // carries a date.
    const QString letter = postProcessLetter(QStringLiteral(u"T. Bíróság!"), QString(), clock);
    QVERIFY2(letter.contains(QStringLiteral(u"Magyarország, 2026. jan. hó")), qPrintable(letter));
}

PVX_GUILESS_TEST_MAIN(tst_LetterPostProcessing)

} // namespace tst_LetterPostProcessing

#include "tst_LetterPostProcessing.moc"
