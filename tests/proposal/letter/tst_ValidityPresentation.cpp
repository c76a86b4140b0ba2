/*
 * Pins down what the user sees for the validity of a cited law: the look of each status, the time
 * of the last check, the address behind the link and the link's help text. Every test is a table:
 * a _data slot registers typed columns and rows, and its partner fetches them by name and makes
 * one call to the function under test. The tests share no state, so they can run singly or in any
 * order. Time zone conversion is made repeatable by passing in a fixed clock.
 */
#include "proposal/letter/ValidityPresentation.h"
#include "support/FixedClock.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_ValidityPresentation {

using namespace pvx;
using Status = LegalCodeValidity::ValidityStatus;
using Tone = ValidityStatusLook::Tone;
using OptionalTone = std::optional<Tone>;
using OptionalText = std::optional<QString>;

class tst_ValidityPresentation : public QObject
{
    Q_OBJECT

private slots:
    // The pairing goes by name: a data slot without its exact partner name plus _data would supply
    // no rows.
    void statusLooks_data();
    void statusLooks();
    void lastChecked_data();
    void lastChecked();
    void linkAddress_data();
    void linkAddress();
    void linkHelp_data();
    void linkHelp();
};

void tst_ValidityPresentation::statusLooks_data()
{
    // The type and name of a column must match the QFETCH in statusLooks(); a mismatch is found
    // only when the test runs, not by the compiler.
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("label");
    QTest::addColumn<Tone>("labelTone");
    QTest::addColumn<OptionalTone>("rowTint");
    QTest::newRow("unknown") << Status::unknown << QStringLiteral(u"❓") << QStringLiteral(u"Nem ellenőrzött")
                             << Tone::secondary << OptionalTone();
    QTest::newRow("valid") << Status::valid << QStringLiteral(u"✅") << QStringLiteral(u"Hatályos") << Tone::green
                           << OptionalTone();
    // Modified and revoked are the two statuses that also tint the row. An error has the same red
    // label as revoked, yet its row stays untinted, so label tone and tint have to be checked
    // apart.
    QTest::newRow("modified") << Status::modified << QStringLiteral(u"⚠️")
                              << QStringLiteral(u"Módosult – ellenőrizd!") << Tone::orange
                              << OptionalTone(Tone::orange);
    QTest::newRow("revoked") << Status::revoked << QStringLiteral(u"🚫") << QStringLiteral(u"Hatályon kívül!")
                             << Tone::red << OptionalTone(Tone::red);
    QTest::newRow("notInDB") << Status::notInDB << QStringLiteral(u"❓") << QStringLiteral(u"Nincs az adatbázisban")
                             << Tone::secondary << OptionalTone();
    QTest::newRow("noURL") << Status::noURL << QStringLiteral(u"🔗") << QStringLiteral(u"Manuális ellenőrzés")
                           << Tone::secondary << OptionalTone();
    QTest::newRow("error") << Status::error << QStringLiteral(u"❌") << QStringLiteral(u"Ellenőrzés sikertelen")
                           << Tone::red << OptionalTone();
}

void tst_ValidityPresentation::statusLooks()
{
    QFETCH(Status, status);
    QFETCH(QString, symbol);
    QFETCH(QString, label);
    QFETCH(Tone, labelTone);
    QFETCH(OptionalTone, rowTint);
    const ValidityStatusLook look = validityStatusLook(status);
    QCOMPARE(look.symbol, symbol);
    QCOMPARE(look.label, label);
    QCOMPARE(look.labelTone, labelTone);
    // An absent tint equals only another absent tint, so an unexpected colour fails here too.
    QCOMPARE(look.rowTint, rowTint);
}

// A stored time that names its offset from UTC is shown as month.day hour:minute in the clock's
// zone. Anything else has to come back character for character.
void tst_ValidityPresentation::lastChecked_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The clock's zone is one hour ahead of UTC in winter (Budapest).
    QTest::newRow("UTC designator") << QStringLiteral("2025-03-07T08:05:00Z") << QStringLiteral("03.07 09:05");
    // 23:30 at two hours ahead is 21:30 UTC, which is 22:30 in Budapest in winter.
    QTest::newRow("offset designator") << QStringLiteral("2025-12-31T23:30:00+02:00") << QStringLiteral("12.31 22:30");
    // The conversion moves the date as well: half past eleven at night in UTC is already half past
    // midnight on 1 January.
    QTest::newRow("across the year into local time")
        << QStringLiteral("2025-12-31T23:30:00Z") << QStringLiteral("01.01 00:30");
    // Two hours are added here instead of one, because summer time applies on the stored date.
    QTest::newRow("summer time") << QStringLiteral("2025-07-01T10:00:00Z") << QStringLiteral("07.01 12:00");
    // Without a designator the moment is ambiguous, so the text is not converted.
    QTest::newRow("no designator stays") << QStringLiteral("2025-03-07T08:05:00")
                                         << QStringLiteral("2025-03-07T08:05:00");
    QTest::newRow("date only stays") << QStringLiteral("2025-03-07") << QStringLiteral("2025-03-07");
    QTest::newRow("free text stays") << QStringLiteral(u"tegnap") << QStringLiteral(u"tegnap");
    // The form is right but February has no 30th day; the text must stay, not roll over into
    // March.
    QTest::newRow("impossible date stays")
        << QStringLiteral("2025-02-30T08:05:00Z") << QStringLiteral("2025-02-30T08:05:00Z");
    QTest::newRow("empty stays") << QString() << QString();
}

void tst_ValidityPresentation::lastChecked()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // The clock stands in winter, so the summer row passes only if the offset is taken from the
    // stored moment and not from the current one. The zone is named explicitly to keep the result
    // independent of the machine's own.
    const test::FixedClock clock(QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()),
                                 QTimeZone("Europe/Budapest"));
    QCOMPARE(formatLastChecked(stored, clock), shown);
}

void tst_ValidityPresentation::linkAddress_data()
{
    QTest::addColumn<OptionalText>("stored");
    QTest::addColumn<QString>("opened");  // empty: no link
    QTest::newRow("repository page") << OptionalText(QStringLiteral("https://njt.hu/jogszabaly/2013-5-00-00"))
                                     << QStringLiteral("https://njt.hu/jogszabaly/2013-5-00-00");
    // No stored address and a stored empty one are different inputs with the same outcome, no
    // link.
    QTest::newRow("none") << OptionalText() << QString();
    QTest::newRow("empty") << OptionalText(QString()) << QString();
    QTest::newRow("spaces") << OptionalText(QStringLiteral("nem egy cím")) << QString();
    QTest::newRow("no host") << OptionalText(QStringLiteral("https://")) << QString();
    // A well-formed URL is not enough: one that points at a local file gives no link.
    QTest::newRow("local file") << OptionalText(QStringLiteral("file:///etc/passwd")) << QString();
}

void tst_ValidityPresentation::linkAddress()
{
    QFETCH(OptionalText, stored);
    QFETCH(QString, opened);
    const std::optional<QUrl> url = validityLinkURL(stored);
    // The expected column cannot hold an absent value, so an empty string stands for it and
    // presence is compared first.
    QCOMPARE(url.has_value(), !opened.isEmpty());
    // Rows without a link end here, since there is no URL to read.
    if (url)
        QCOMPARE(url->toString(), opened);
}

void tst_ValidityPresentation::linkHelp_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("help");
    QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral(u"Megnyitás njt.hu-n");
    QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral(u"Auf njt.hu öffnen");
    QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QStringLiteral(u"Otwórz na njt.hu");
    QTest::newRow("en") << AppLanguage(AppLanguage::en) << QStringLiteral(u"Open on njt.hu");
    // Russian has no wording of its own here and falls back to the English one.
    QTest::newRow("ru takes English") << AppLanguage(AppLanguage::ru) << QStringLiteral(u"Open on njt.hu");
}

void tst_ValidityPresentation::linkHelp()
{
    QFETCH(AppLanguage, language);
    QFETCH(QString, help);
    // The host name is passed in by the caller, and the language decides the words and their order
    // around it.
    QCOMPARE(validityLinkHelp(QStringLiteral("njt.hu"), language), help);
}

// The tests here handle values only and open no window, so no GUI application is needed.
PVX_GUILESS_TEST_MAIN(tst_ValidityPresentation)

} // namespace tst_ValidityPresentation

#include "tst_ValidityPresentation.moc"
