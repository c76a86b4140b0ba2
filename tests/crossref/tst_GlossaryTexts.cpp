/*
 * Checks how glossary entries and their category codes turn into the texts and colours a user
 * sees, in lists, in headers and on the clipboard. The category functions and the text helpers are
 * plain calls, fed from tables of codes, languages and expected strings. Copying and the list
 * model need a view state, so those tests build a LanguageState, whose language comes from a
 * stored setting and not from an argument. GlossaryCopy takes its scheduler as a function, which
 * lets the tests hold the delayed reset and run it by hand instead of waiting for a timer.
 */
#include "../support/MemoryClipboard.h"

#include "common/SystemColors.h"
#include "common/UserDefaults.h"
#include "crossref/GlossaryCategories.h"
#include "crossref/GlossaryCopy.h"
#include "crossref/GlossaryEntryListModel.h"
#include "crossref/GlossaryEntryTexts.h"
#include "crossref/UCCCrossRefViewState.h"
#include "localization/InterfaceLanguage.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_GlossaryTexts {

using namespace pvx;

namespace {

// The window's state over its own settings file, in a stored UI language.
struct LanguageState
{
    // The order counts: the code is stored before InterfaceLanguage is built over the settings,
    // and the view state is built over that language. An unusual code such as "xx" therefore takes
    // the same way in as a real one.
    explicit LanguageState(const QString &code)
    {
        defaults = std::make_unique<UserDefaults>(dir.path() + QStringLiteral("/defaults.conf"));
        defaults->setValue(QStringLiteral("kw_uiLanguage"), code);
        language = std::make_unique<InterfaceLanguage>(*defaults);
        state = std::make_unique<UCCCrossRefViewState>(*language);
    }

    // Members are destroyed in reverse order, so the state goes before the language, the language
    // before the settings, and the directory with the settings file last. Keep the declarations in
    // this order, since each object is built from the one above it.
    QTemporaryDir dir;
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<InterfaceLanguage> language;
    std::unique_ptr<UCCCrossRefViewState> state;
};

// Its gaps matter as much as its contents: there are three translations (Hungarian, English,
// German), but descriptions in Hungarian and English alone, and nothing in Polish. The "de" and
// "pl" rows of copyText_data() rely on that, and rowTranslationHasNoFallback() relies on the id 7
// differing from 1 and 2.
LegalGlossaryEntry fullEntry()
{
    LegalGlossaryEntry entry;
    entry.id = 7;
    entry.term = QStringLiteral("Pacta sunt servanda");
    entry.category = QStringLiteral("LATIN_MAXIM");
    entry.translationHU = QStringLiteral("A szerződéseket be kell tartani");
    entry.translationEN = QStringLiteral("Agreements must be kept");
    entry.translationDE = QStringLiteral("Verträge sind einzuhalten");
    entry.descriptionHU = QStringLiteral("A szerződési jog alapelve.");
    entry.descriptionEN = QStringLiteral("A basic principle of contract law.");
    return entry;
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without that ending runs once for each row, so the two must be renamed together.
class TestGlossaryTexts : public QObject
{
    Q_OBJECT

private slots:
    void abbreviations_data();
    void abbreviations();
    void displayNames_data();
    void displayNames();
    void colours();
    void relatedTerms_data();
    void relatedTerms();
    void headerLines_data();
    void headerLines();
    void copyText_data();
    void copyText();
    void copyReachesTheClipboard();
    void twoCopiesEndWithTheFirstReset();
    void resetAfterTheWindowClosedDoesNothing();
    void rowTranslationHasNoFallback();
};

void TestGlossaryTexts::abbreviations_data()
{
    // The column names and types must match the QFETCH lines of abbreviations(). Qt Test takes a
    // cell's type from the value streamed in, which is why the language is wrapped as
    // AppLanguage(...) in the rows below.
    QTest::addColumn<QString>("code");
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("expected");
    // PROCEDURAL and CONSTITUTIONAL share "VERF." in German, so an abbreviation cannot be turned
    // back into its code.
    QTest::newRow("procedural de") << "PROCEDURAL" << AppLanguage(AppLanguage::de) << "VERF.";
    QTest::newRow("constitutional de") << "CONSTITUTIONAL" << AppLanguage(AppLanguage::de) << "VERF.";
    QTest::newRow("procedural hu") << "PROCEDURAL" << AppLanguage(AppLanguage::hu) << QString::fromUtf8("ELJÁRÁS");
    QTest::newRow("criminal hu") << "CRIMINAL_LAW" << AppLanguage(AppLanguage::hu) << QString::fromUtf8("BÜNTETŐ");
    QTest::newRow("roman de") << "ROMAN_LAW" << AppLanguage(AppLanguage::de) << QString::fromUtf8("RÖMISC.");
    QTest::newRow("civil pl") << "CIVIL_LAW" << AppLanguage(AppLanguage::pl) << "CYWIL.";
    QTest::newRow("doc phrase en") << "DOC_PHRASE" << AppLanguage(AppLanguage::en) << "DOC.";
    QTest::newRow("eu hu") << "EU_INTL" << AppLanguage(AppLanguage::hu) << "EU/INT";
    QTest::newRow("eu de") << "EU_INTL" << AppLanguage(AppLanguage::de) << "EU/INT";
    QTest::newRow("eu pl") << "EU_INTL" << AppLanguage(AppLanguage::pl) << "EU/INT";
    QTest::newRow("common law hu") << "COMMON_LAW" << AppLanguage(AppLanguage::hu) << "COMMON";
    // Codes are compared exactly: lower case is a code of its own.
    QTest::newRow("lower case") << "latin_maxim" << AppLanguage(AppLanguage::en) << "LATIN_";
    // An unknown code is cut to its first six characters and put in upper case: "administrative"
    // gives "ADMINI", while "tax" is shorter than six and stays whole as "TAX".
    QTest::newRow("unknown long") << "administrative" << AppLanguage(AppLanguage::hu) << "ADMINI";
    QTest::newRow("unknown short") << "tax" << AppLanguage(AppLanguage::de) << "TAX";
    // The cut counts characters, not UTF-8 bytes. "közjogi" has seven characters and keeps six,
    // "KÖZJOG"; six bytes would end one letter earlier, because ö takes two.
    QTest::newRow("unknown accented") << QString::fromUtf8("közjogi") << AppLanguage(AppLanguage::hu)
                                      << QString::fromUtf8("KÖZJOG");
    QTest::newRow("empty") << "" << AppLanguage(AppLanguage::en) << "";
}

void TestGlossaryTexts::abbreviations()
{
    QFETCH(QString, code);
    QFETCH(AppLanguage, language);
    QFETCH(QString, expected);
    QCOMPARE(glossaryCategoryAbbreviation(code, language), expected);
}

void TestGlossaryTexts::displayNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("criminal en") << "CRIMINAL_LAW" << AppLanguage(AppLanguage::en) << "Criminal Law";
    QTest::newRow("criminal hu") << "CRIMINAL_LAW" << AppLanguage(AppLanguage::hu) << QString::fromUtf8("Büntetőjog");
    QTest::newRow("eu en") << "EU_INTL" << AppLanguage(AppLanguage::en) << "EU / Int'l Law";
    QTest::newRow("eu pl") << "EU_INTL" << AppLanguage(AppLanguage::pl) << QString::fromUtf8("EU / Prawo Międzyn.");
    QTest::newRow("latin de") << "LATIN_MAXIM" << AppLanguage(AppLanguage::de) << "Lat. Maximen";
    // COMMON_LAW keeps its English name in these four languages. The language code goes into the
    // row name so that a failure shows which one broke.
    for (AppLanguage language : {AppLanguage::hu, AppLanguage::en, AppLanguage::de, AppLanguage::pl})
        QTest::addRow("common law %s", qPrintable(language.code())) << "COMMON_LAW" << language << "Common Law";
    // Unlike the abbreviation, the display name of an unknown code is the code itself, neither
    // shortened nor changed in case.
    QTest::newRow("unknown") << "ADMIN_LAW" << AppLanguage(AppLanguage::de) << "ADMIN_LAW";
    QTest::newRow("lower case") << "latin_maxim" << AppLanguage(AppLanguage::hu) << "latin_maxim";
}

void TestGlossaryTexts::displayNames()
{
    QFETCH(QString, code);
    QFETCH(AppLanguage, language);
    QFETCH(QString, expected);
    QCOMPARE(glossaryCategoryDisplayName(code, language), expected);
}

void TestGlossaryTexts::colours()
{
    QCOMPARE(glossaryCategoryColor(QStringLiteral("CRIMINAL_LAW")), SystemColors::red());
    QCOMPARE(glossaryCategoryColor(QStringLiteral("COMMON_LAW")), SystemColors::mint());
    QCOMPARE(glossaryCategoryColor(QStringLiteral("LEGAL_PHRASE")), SystemColors::gray());
    QCOMPARE(glossaryCategoryColor(QStringLiteral("ROMAN_LAW")), SystemColors::rgb(0.6, 0.2, 0.1));
    // A known category is fully opaque, which gives the alpha check at the end of this test its
    // meaning: there the secondary colour has to be partly transparent.
    QCOMPARE(glossaryCategoryColor(QStringLiteral("EU_INTL")).alphaF(), 1.0f);
    // Any other code, also one that differs only in case, is drawn in the secondary colour.
    const QColor secondary = glossaryCategoryColor(QStringLiteral("SOMETHING"));
    QCOMPARE(glossaryCategoryColor(QStringLiteral("criminal_law")), secondary);
    QVERIFY(secondary.alphaF() < 1.0f);
}

void TestGlossaryTexts::relatedTerms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("expected");
    // Splitting at the commas gives " lex", "", "lex " and "nulla poena". The pieces are trimmed
    // and the empty one is dropped, but the repeated "lex" stays: duplicates are not merged.
    QTest::newRow("pieces") << " lex,,lex ,nulla poena" << QStringList{"lex", "lex", "nulla poena"};
    QTest::newRow("blanks and commas only") << " , " << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    // Tabs and no-break spaces are trimmed like blanks. QString::trimmed() would not fit here, as
    // it would also strip the line break that the last row expects to keep.
    QTest::newRow("tabs and no-break spaces")
        << QString::fromUtf8("\tdolus\u00a0, culpa ") << QStringList{"dolus", "culpa"};
    // Only commas separate terms; line breaks are kept.
    QTest::newRow("line breaks kept") << "a\n, b;c" << QStringList{"a\n", "b;c"};
}

void TestGlossaryTexts::relatedTerms()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, expected);
    QCOMPARE(GlossaryEntryTexts::relatedTerms(stored), expected);
}

void TestGlossaryTexts::headerLines_data()
{
    // The columns are optional because a missing value and an empty text are different inputs; an
    // expected value of none means that the line is not shown.
    QTest::addColumn<std::optional<QString>>("jurisdictions");
    QTest::addColumn<std::optional<QString>>("shownJurisdictions");
    QTest::addColumn<std::optional<QString>>("legalSystems");
    QTest::addColumn<std::optional<QString>>("shownSystems");
    const std::optional<QString> none;
    // "ALL" in capitals hides the jurisdictions line. The comparison is exact, so the "all" of the
    // next row is shown like a normal value. In the legal systems the comma becomes " · ".
    QTest::newRow("ALL hidden") << std::optional<QString>("ALL") << none
                                << std::optional<QString>("Civil Law,Common Law")
                                << std::optional<QString>(QString::fromUtf8("Civil Law · Common Law"));
    QTest::newRow("all shown") << std::optional<QString>("all") << std::optional<QString>("all") << none << none;
    // The jurisdictions keep their comma as stored, unlike the legal systems. An empty legal
    // systems text gives no line.
    QTest::newRow("list shown") << std::optional<QString>("US,GB") << std::optional<QString>("US,GB")
                                << std::optional<QString>("") << none;
    // A single blank counts as content: it is not trimmed away, and the line appears.
    QTest::newRow("blank is present") << std::optional<QString>(" ") << std::optional<QString>(" ")
                                      << std::optional<QString>("Roman Law") << std::optional<QString>("Roman Law");
    QTest::newRow("empty hidden") << std::optional<QString>("") << none << none << none;
}

void TestGlossaryTexts::headerLines()
{
    QFETCH(std::optional<QString>, jurisdictions);
    QFETCH(std::optional<QString>, shownJurisdictions);
    QFETCH(std::optional<QString>, legalSystems);
    QFETCH(std::optional<QString>, shownSystems);
    LegalGlossaryEntry entry;
    entry.jurisdictions = jurisdictions;
    entry.legalSystems = legalSystems;
    QCOMPARE(GlossaryEntryTexts::jurisdictionsLine(entry), shownJurisdictions);
    QCOMPARE(GlossaryEntryTexts::legalSystemsLine(entry), shownSystems);
}

void TestGlossaryTexts::copyText_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    const LegalGlossaryEntry entry = fullEntry();
    // The full form is the term, " — " and the translation, then a line break and the description.
    // A missing part takes its separator with it, so no row ends in a dash or a line break.
    QTest::newRow("hu") << "hu"
                        << entry.term + QString::fromUtf8(" — ") + *entry.translationHU + "\n" + *entry.descriptionHU;
    QTest::newRow("en") << "en"
                        << entry.term + QString::fromUtf8(" — ") + *entry.translationEN + "\n" + *entry.descriptionEN;
    QTest::newRow("ru reads English") << "ru"
                                      << entry.term + QString::fromUtf8(" — ") + *entry.translationEN + "\n"
            + *entry.descriptionEN;
    // German: a translation and no German description (the English one is not used).
    QTest::newRow("de") << "de" << entry.term + QString::fromUtf8(" — ") + *entry.translationDE;
    // Polish: neither, the term alone.
    QTest::newRow("pl") << "pl" << entry.term;
    // The two fallbacks differ: "ru" reads the English texts, but a code that is not recognised
    // reads the Hungarian ones.
    QTest::newRow("unknown code reads Hungarian")
        << "xx" << entry.term + QString::fromUtf8(" — ") + *entry.translationHU + "\n" + *entry.descriptionHU;
}

void TestGlossaryTexts::copyText()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    // The row's code goes through the stored setting and textLanguage(), so the test covers the
    // choice of language as well as the layout of the text.
    LanguageState language(code);
    QCOMPARE(GlossaryEntryTexts::copyText(fullEntry(), language.state->textLanguage()), expected);
}

void TestGlossaryTexts::copyReachesTheClipboard()
{
    test::MemoryClipboard clipboard;
    // The old text shows that a copy replaces the clipboard's contents and does not add to them.
    clipboard.setText(QStringLiteral("before"));
    LanguageState language(QStringLiteral("en"));
    // This scheduler throws its block away. Nothing here depends on a reset, as a copy without
    // feedback is not expected to turn on the copied look.
    GlossaryCopy copy(*language.state, [](std::chrono::milliseconds, std::function<void()>) {});
    copy.copyGlossaryEntry(fullEntry());
    QCOMPARE(clipboard.text(),
             QStringLiteral("Pacta sunt servanda — Agreements must be kept\n"
                            "A basic principle of contract law."));
    QVERIFY(!language.state->showCopiedFeedback());
}

void TestGlossaryTexts::twoCopiesEndWithTheFirstReset()
{
    test::MemoryClipboard clipboard;
    LanguageState language(QStringLiteral("hu"));
    // The scheduler below records delays and blocks instead of running them, so the test decides
    // when time passes. Both lists are captured by reference and must be declared before the
    // GlossaryCopy that uses them.
    QList<std::chrono::milliseconds> delays;
    QList<std::function<void()>> resets;
    GlossaryCopy copy(*language.state, [&](std::chrono::milliseconds delay, std::function<void()> block) {
        delays.append(delay);
        resets.append(std::move(block));
    });
    UCCCrossRefViewState &state = *language.state;

    copy.copyGlossaryEntryWithFeedback(fullEntry());
    QVERIFY(state.showCopiedFeedback());
    // The second copy, 1 s later, schedules a reset of its own and cancels none.
    copy.copyGlossaryEntryWithFeedback(fullEntry());
    QCOMPARE(delays.size(), 2);
    QVERIFY(delays.at(0) == std::chrono::milliseconds(1800));
    QVERIFY(delays.at(1) == std::chrono::milliseconds(1800));
    QVERIFY(state.showCopiedFeedback());
    // The first copy's reset (0.8 s after the second copy) ends the copied look.
    resets.at(0)();
    QVERIFY(!state.showCopiedFeedback());
    // The late second reset finds the flag already off and leaves it off: a reset clears the flag
    // and does not toggle it.
    resets.at(1)();
    QVERIFY(!state.showCopiedFeedback());
}

void TestGlossaryTexts::resetAfterTheWindowClosedDoesNothing()
{
    test::MemoryClipboard clipboard;
    // Held by pointer, like its state member, so that the view state can be destroyed in the
    // middle of the test.
    auto language = std::make_unique<LanguageState>(QStringLiteral("hu"));
    // Declared outside the inner scope so that the scheduled block outlives the GlossaryCopy that
    // made it. By the time it runs, both the copier and the view state are gone.
    std::function<void()> reset;
    {
        GlossaryCopy copy(*language->state,
                          [&](std::chrono::milliseconds, std::function<void()> block) { reset = std::move(block); });
        copy.copyGlossaryEntryWithFeedback(fullEntry());
    }
    language->state.reset();
    // Confirms that a block was really scheduled; calling an empty std::function would throw
    // std::bad_function_call.
    QVERIFY(reset);
    reset();  // must not touch the state that is gone
}

void TestGlossaryTexts::rowTranslationHasNoFallback()
{
    // The list is stricter than the copied text: where the translation for the current language is
    // missing, the row stays blank and does not borrow another language. The three entries have no
    // English translation, an empty one and a real one.
    LanguageState language(QStringLiteral("en"));
    LegalGlossaryEntry germanOnly;
    germanOnly.id = 1;
    germanOnly.term = QStringLiteral("Treu und Glauben");
    germanOnly.category = QStringLiteral("CIVIL_LAW");
    germanOnly.translationDE = QStringLiteral("Treu und Glauben");
    LegalGlossaryEntry emptyEnglish = germanOnly;
    emptyEnglish.id = 2;
    // This sets the translation to an empty text, whereas in germanOnly it is not set at all. Both
    // must read as an empty string in the model.
    emptyEnglish.translationEN = QString();
    language.state->setGlossaryEntries({germanOnly, emptyEnglish, fullEntry()});
    GlossaryEntryListModel model(*language.state, GlossaryEntryListModel::List::entries);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0).data(GlossaryEntryListModel::TranslationRole).toString(), QString());
    QCOMPARE(model.index(1).data(GlossaryEntryListModel::TranslationRole).toString(), QString());
    QCOMPARE(model.index(2).data(GlossaryEntryListModel::TranslationRole).toString(),
             QStringLiteral("Agreements must be kept"));
    QCOMPARE(model.index(0).data(GlossaryEntryListModel::AbbreviationRole).toString(), QStringLiteral("CIVIL"));

    // The language setting changes the rows at once.
    QSignalSpy redrawn(&model, &QAbstractItemModel::dataChanged);
    language.defaults->setValue(QStringLiteral("kw_uiLanguage"), QStringLiteral("de"));
    // No event loop runs between the write and this check, so the model has to emit dataChanged
    // while setValue() is still running. A queued connection on the way would make this fail.
    QVERIFY(!redrawn.isEmpty());
    QCOMPARE(model.index(0).data(GlossaryEntryListModel::TranslationRole).toString(),
             QStringLiteral("Treu und Glauben"));
    QCOMPARE(model.index(0).data(GlossaryEntryListModel::AbbreviationRole).toString(), QStringLiteral("ZIVIL"));

    // The selection is a row's id.
    language.state->setSelectedGlossaryEntry(fullEntry());
    // The selected entry is a fresh copy from fullEntry(), not the object in the list. Row 2
    // matches because both have id 7, and row 0 does not because its id is 1.
    QVERIFY(!model.index(0).data(GlossaryEntryListModel::SelectedRole).toBool());
    QVERIFY(model.index(2).data(GlossaryEntryListModel::SelectedRole).toBool());
}

// Q_OBJECT in a .cpp file needs the .moc include at the end. It stands outside the namespace
// because the generated code names the class with its full scope.
PVX_GUILESS_TEST_MAIN(TestGlossaryTexts)

} // namespace tst_GlossaryTexts

#include "tst_GlossaryTexts.moc"
