/*
 * Checks the two functions that judge a model's reply: one drops refusal lines from it, the other
 * returns a reason for rejecting a translation, or nothing when it passes. Qt Test runs the
 * private slots as tests and calls a slot ending in _data first to fill the table for the slot of
 * the same name. The rows come mostly in near pairs, one just inside a rule and one just outside
 * it, so a changed threshold or phrase shows up as a single named row. The last two slots check
 * character counting and the language codes directly, without a table.
 */
#include "backend/TranslationValidation.h"
#include "common/Text.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TranslationValidation {

using pvx::AppLanguage;

class TestTranslationValidation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fix a line-by-line rule: a matching line goes as a whole, and the lines around it
    // keep their inner spacing.
    void stripRefusalLines_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("kept");

        QTest::newRow("only a refusal") << "I CAN'T assist with that."
                                        << "";
        // The CRLF line ends come back as plain line feeds and the blank line left at the top
        // goes, but the indent of the second kept line stays.
        QTest::newRow("apology first, translation kept")
            << "Sorry, I Cannot do everything, but here it is:\r\n\r\nA bíróság dönt.\n  Második sor."
            << "A bíróság dönt.\n  Második sor.";
        QTest::newRow("sorry without assist stays") << "Sorry for the delay.\nSzöveg"
                                                    << "Sorry for the delay.\nSzöveg";
        // "assistance" is enough because it contains "assist"; letter case and leading spaces do
        // not matter.
        QTest::newRow("sorry with assistance goes") << "  SORRY, happy to provide assistance.\nSzöveg"
                                                    << "Szöveg";
        QTest::newRow("as an ai with cannot goes") << "As an AI I cannot judge.\nSzöveg"
                                                   << "Szöveg";
        // Here "As an AI" needs "cannot" on the same line. validateTranslation is wider: its
        // disclaimer row below matches "can't", even on the next line.
        QTest::newRow("as an ai with can't stays") << "As an AI I can't judge.\nSzöveg"
                                                   << "As an AI I can't judge.\nSzöveg";
        QTest::newRow("unable") << "Tekst\nI'm unable to translate the rest."
                                << "Tekst";
        QTest::newRow("blank lines inside stay") << "\n\nEgy\n\n\nKettő\n\n"
                                                 << "Egy\n\n\nKettő";
        QTest::newRow("curly apostrophe is no refusal") << "I can’t assist with that."
                                                        << "I can’t assist with that.";
    }

    void stripRefusalLines()
    {
        QFETCH(QString, reply);
        QFETCH(QString, kept);
        QCOMPARE(pvx::stripRefusalLines(reply), kept);
    }

    void validateTranslation_data()
    {
        QTest::addColumn<QString>("text");
        // Rows wrap the value as AppLanguage(...) because QTest requires the streamed type to be
        // exactly the column's type.
        QTest::addColumn<AppLanguage>("target");
        QTest::addColumn<QString>("reason");  // null: passes

        // 40 characters with the full stop, 39 without it: the two sides of the minimum length for
        // the language test.
        const QString german40 = QStringLiteral("Die Klage wird abgewiesen, Kläger zahlt.");
        const QString german39 = QStringLiteral("Die Klage wird abgewiesen, Kläger zahlt");
        // Three different markers, "the", "and" and "of", in exactly 100 characters.
        const QString leaking100 = QStringLiteral(
            "A bíróság a keresetet elutasítja the felperes and a költség of része marad a végzés alapján, ennyi..");
        // The same three markers in 79 characters, so only the length lets this text pass. The row
        // for ru below is reported at 83, which puts the limit between the two.
        const QString leaking79 =
            QStringLiteral("A bíróság the keresetet and elutasítja of a végzés alapján, a felperes fizet...");
        // At 101 characters this is long enough for the leakage test; it passes because repeats of
        // "the" count as one marker.
        const QString oneMarker = QStringLiteral(
            "A bíróság a keresetet the elutasítja, the felperes the fizet the költséget the teljes egészében most.");

        QTest::newRow("empty") << "  \n " << AppLanguage(AppLanguage::hu) << "Empty output";
        QTest::newRow("refusal") << "Értem. I Cannot assist with that." << AppLanguage(AppLanguage::hu)
                                 << "Refusal text present";
        QTest::newRow("disclaimer across lines") << "As an AI model\nI can't do this." << AppLanguage(AppLanguage::de)
                                                 << "Meta/assistant disclaimer present";
        QTest::newRow("german for hungarian, 40")
            << german40 << AppLanguage(AppLanguage::hu) << "Output language mismatch (detected de, expected hu)";
        QTest::newRow("german for hungarian, 39: too short") << german39 << AppLanguage(AppLanguage::hu) << QString();
        QTest::newRow("hungarian for english")
            << "A bíróság a keresetet elutasítja, a felperes fizet." << AppLanguage(AppLanguage::en)
            << "Output language mismatch (detected hu, expected en)";
        QTest::newRow("english leakage, 100")
            << leaking100 << AppLanguage(AppLanguage::hu) << "English leakage detected";
        QTest::newRow("english leakage, 79: too short") << leaking79 << AppLanguage(AppLanguage::hu) << QString();
        QTest::newRow("one marker five times") << oneMarker << AppLanguage(AppLanguage::hu) << QString();
        // The text has 110 characters and the same three markers as the reported row, so the line
        // feed after each marker is what makes it pass.
        QTest::newRow("marker before a line feed does not count")
            << QStringLiteral("A bíróság a keresetet elutasítja the\nfelperes and\nköltség of\nrésze marad a végzés "
                              "alapján, ennyi és semmi más.")
            << AppLanguage(AppLanguage::hu) << QString();
        QTest::newRow("no language test for ru, english test runs")
            << QStringLiteral("The court dismisses the claim in full and the claimant bears the costs of the case.")
            << AppLanguage(AppLanguage::ru) << "English leakage detected";
        QTest::newRow("no language test for auto") << german40 << AppLanguage(AppLanguage::auto_) << QString();

        QTest::newRow("clean hungarian")
            << "A bíróság a keresetet elutasítja, a felperes fizeti meg a perköltséget 15 napon belül."
            << AppLanguage(AppLanguage::hu) << QString();
        // "The", "and" and "of" all occur in a text longer than the reported ru row, so this row
        // fails if the leakage test is ever applied to English as the target.
        QTest::newRow("clean english")
            << "The court dismisses the claim in full and the claimant bears the costs of the proceedings."
            << AppLanguage(AppLanguage::en) << QString();
        QTest::newRow("clean german")
            << "Das Gericht weist die Klage ab und der Kläger trägt die Kosten des Verfahrens binnen 15 Tagen."
            << AppLanguage(AppLanguage::de) << QString();
        QTest::newRow("clean polish")
            << "Sąd oddala powództwo w całości, a koszty postępowania ponosi powód w terminie 15 dni."
            << AppLanguage(AppLanguage::pl) << QString();
    }

    void validateTranslation()
    {
        QFETCH(QString, text);
        QFETCH(AppLanguage, target);
        QFETCH(QString, reason);
        // The test is isNull, not isEmpty: QString() in a row means no reason is expected, while a
        // literal such as "Empty output" becomes the expected reason.
        const std::optional<QString> expected = reason.isNull() ? std::nullopt : std::optional<QString>(reason);
        QCOMPARE(pvx::validateTranslation(text, target), expected);
    }

    void lengthsAreCharacters()
    {
        // 40 characters of German counted in graphemes: the combining accents add code units only.
        const QString german = QStringLiteral("Die Klage wird abgewiesen, Kla\u0308ger zahlt.");
        // The string has 41 UTF-16 code units, since "a" and U+0308 are two units but one
        // grapheme.
        QCOMPARE(pvx::text::length(german), 40);
        QCOMPARE(pvx::validateTranslation(german, AppLanguage::hu),
                 std::optional<QString>(QStringLiteral("Output language mismatch (detected de, expected hu)")));
    }

    void expectedLanguages()
    {
        QCOMPARE(pvx::expectedNLLanguage(AppLanguage::hu), std::optional<QString>(QStringLiteral("hu")));
        QCOMPARE(pvx::expectedNLLanguage(AppLanguage::pl), std::optional<QString>(QStringLiteral("pl")));
        // No code means no language to compare with, which is why the ru and auto_ rows above
        // never give a language mismatch.
        QCOMPARE(pvx::expectedNLLanguage(AppLanguage::ru), std::nullopt);
        QCOMPARE(pvx::expectedNLLanguage(AppLanguage::auto_), std::nullopt);
    }
};

PVX_GUILESS_TEST_MAIN(TestTranslationValidation)

} // namespace tst_TranslationValidation

#include "tst_TranslationValidation.moc"
