/*
 * Runs two static functions of LanguageRecognizer over tables of rows: one names the language of a
 * text, the other turns a CLD2 code into the code the application uses. Both may answer with no
 * value, which the tables write as a null QString and the test functions turn into std::nullopt
 * before comparing.
 */
#include "platform/LanguageRecognizer.h"
#include "support/TestMain.h"

#include <QtTest>

#include <optional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LanguageRecognizer {

using pvx::LanguageRecognizer;

class TestLanguageRecognizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dominantLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("code");  // null: undetermined

        QTest::newRow("hungarian") << "A bíróság a keresetet elutasítja, a felperes viseli a perköltséget."
                                   << "hu";
        QTest::newRow("german") << "Die Klage wird abgewiesen, der Kläger trägt die Kosten des Verfahrens."
                                << "de";
        QTest::newRow("polish") << "Sąd oddala powództwo, a koszty postępowania ponosi powód w całości."
                                << "pl";
        QTest::newRow("english") << "The court dismisses the claim and the claimant bears the costs."
                                 << "en";
        // The detector's own code for Hebrew is "iw", as in the codeMapping rows, so this row also
        // shows that the mapping is applied to a detected language.
        QTest::newRow("hebrew uses he") << "בית המשפט דוחה את התביעה והתובע יישא בהוצאות המשפט במלואן."
                                        << "he";
        // This row and the next are real words, yet too little text for an answer: no code is
        // expected rather than a guess.
        QTest::newRow("one word") << "Hello" << QString();
        QTest::newRow("two words") << "Jó napot" << QString();
        QTest::newRow("empty") << "" << QString();
        QTest::newRow("digits only") << "12345 678 90" << QString();
    }

    void dominantLanguage()
    {
        QFETCH(QString, text);
        QFETCH(QString, code);
        // Tests isNull() and not isEmpty(), so only a null QString means "no answer". The
        // comparison also tells an empty string from no value, so returning "" for an undetermined
        // text would fail.
        const std::optional<QString> expected = code.isNull() ? std::nullopt : std::optional<QString>(code);
        QCOMPARE(LanguageRecognizer::dominantLanguage(text), expected);
    }

    void codeMapping_data()
    {
        QTest::addColumn<QString>("cld2");
        QTest::addColumn<QString>("code");  // null: no language

        QTest::newRow("plain") << "hu"
                               << "hu";
        // Here, as for "jw" below, an outdated language code has to come out as the current one.
        QTest::newRow("hebrew") << "iw"
                                << "he";
        QTest::newRow("norwegian") << "no"
                                   << "nb";
        QTest::newRow("javanese") << "jw"
                                  << "jv";
        // A bare "zh" gains the simplified script, while "zh-Hant" in the next row already names
        // its script and passes through unchanged.
        QTest::newRow("chinese") << "zh"
                                 << "zh-Hans";
        QTest::newRow("traditional chinese") << "zh-Hant"
                                             << "zh-Hant";
        QTest::newRow("unknown") << "un" << QString();
        // A code with a script but no real language in front has to give nothing, just as "un"
        // does.
        QTest::newRow("script only") << "xx-Qaai" << QString();
    }

    void codeMapping()
    {
        QFETCH(QString, cld2);
        QFETCH(QString, code);
        const std::optional<QString> expected = code.isNull() ? std::nullopt : std::optional<QString>(code);
        QCOMPARE(LanguageRecognizer::codeFromCld2(cld2), expected);
    }
};

PVX_GUILESS_TEST_MAIN(TestLanguageRecognizer)

} // namespace tst_LanguageRecognizer

#include "tst_LanguageRecognizer.moc"
