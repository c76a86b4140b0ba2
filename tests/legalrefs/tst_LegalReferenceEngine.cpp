/*
 * Tests LegalReferenceEngine in two ways. Tables of short citations state the exact spans,
 * normalised texts and record order by hand, and random texts compare the engine with a plain
 * model that runs every pattern of ruleSpecs and every normalisation step. The helpers turn
 * records into strings such as "0:4:§12", so whole results are compared as lists. The order of
 * ruleSpecs is part of the contract: the engine must list its rules in it, and the model uses a
 * rule's index to break ties.
 */
#include "common/Regex.h"
#include "common/Text.h"
#include "legalrefs/LegalReferenceEngine.h"
#include "support/TestMain.h"

#include <QtTest>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalReferenceEngine {

using pvx::LegalReference;
using pvx::LegalReferenceEngine;
using pvx::LegalReferenceKind;
using pvx::Regex;

namespace {

// "location:length:normalized" of each record, in the order given.
QStringList spans(const QList<LegalReference> &references)
{
    QStringList result;
    // The numbers are filled in before the text, so a percent sign within a citation cannot be
    // taken for a place marker by a later arg().
    for (const LegalReference &reference : references)
        result << QStringLiteral("%1:%2:%3")
                      .arg(reference.rangeLocation)
                      .arg(reference.rangeLength)
                      .arg(reference.normalized);
    return result;
}

// Keeps the given order. The tables need this filter because citations nest: "BGB § 823" gives a
// record for bgb_section and another for section_symbol, and a row is about one rule only.
QList<LegalReference> ofRule(const QList<LegalReference> &references, const QString &rule)
{
    QList<LegalReference> result;
    for (const LegalReference &reference : references) {
        if (reference.detectedByRule == rule)
            result << reference;
    }
    return result;
}

// The rules as the table states them. The engine may run some of them in an equivalent, faster
// way; these are what its results must agree with.
struct RuleSpec
{
    const char *name;
    LegalReferenceKind kind;
    double confidence;
    // UTF-16 text, because the patterns hold § and Cyrillic letters; fromUtf16 turns it into a
    // QString.
    const char16_t *pattern;
};

// Each pattern is fenced by (?<!\w) and (?!\w), so a match neither begins nor ends inside a word.
// Backtracking cannot get round this: for "Ptk. 6:519x" the x blocks 6:519, and giving back the 9
// leaves a digit right after 6:51. Rows must stay in the engine's order, since results are
// compared by index as well as by name.
const RuleSpec ruleSpecs[] = {
    {"section_symbol", LegalReferenceKind::sectionSymbol, 0.95,
     u"(?<!\\w)§\\s*\\d+(?:[:\\.]\\d+)?(?:[\\/\\-\\w])*(?!\\w)"},
    {"ptk_colon", LegalReferenceKind::genericSection, 0.9, u"(?i)(?<!\\w)ptk\\.?\\s*\\d+:\\d+(?!\\w)"},
    {"bgb_section", LegalReferenceKind::codeOrAct, 0.9, u"(?i)(?<!\\w)bgb\\s*§\\s*\\d+(?:[a-z])?(?!\\w)"},
    {"ucc", LegalReferenceKind::codeOrAct, 0.9, u"(?i)(?<!\\w)ucc(?:\\s*§)?\\s*\\d+\\-\\d+(?!\\w)"},
    {"article", LegalReferenceKind::article, 0.8, u"(?i)(?<!\\w)(art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)"},
    {"gdpr_article", LegalReferenceKind::regulation, 0.85,
     u"(?i)(?<!\\w)gdpr\\s*(?:art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)"},
    {"uk_act_year", LegalReferenceKind::codeOrAct, 0.7,
     u"(?i)(?<!\\w)[A-Za-z]+(?:\\s+[A-Za-z]+)*\\s+Act\\s+\\d{4}(?!\\w)"},
    {"pl_kc_article", LegalReferenceKind::codeOrAct, 0.7,
     u"(?i)(?<!\\w)k\\.?c\\.?\\s*(?:art\\.?|article)\\s*\\d+(?:\\(\\d+\\))?(?!\\w)"},
    {"ru_gk_article", LegalReferenceKind::codeOrAct, 0.75,
     u"(?i)(?<!\\w)(?:gk|гк)\\s*(?:rf|рф)?\\s*(?:art\\.?|article|st\\.?)?\\s*\\d+(?!\\w)"},
    {"ru_gpk_article", LegalReferenceKind::codeOrAct, 0.7,
     u"(?i)(?<!\\w)gpk\\s*(?:rf)?\\s*(?:art\\.?|st\\.?)?\\s*\\d+(?!\\w)"},
    {"ru_apk_article", LegalReferenceKind::codeOrAct, 0.7,
     u"(?i)(?<!\\w)apk\\s*(?:rf)?\\s*(?:art\\.?|st\\.?)?\\s*\\d+(?!\\w)"},
};

// Citation normalisation step by step as the table states it, every step always applied.
QString normalizedByEveryStep(const QString &text)
{
    // Static, so the patterns are compiled once although this runs for every record of the random
    // texts. The optional dot after "ptk" and "art" takes in a dot that is already there, so "Art.
    // 5" stays "Art. 5" and does not become "Art.. 5".
    static const QList<std::pair<Regex, QString>> steps = {
        {Regex(QStringLiteral("(?i)\\bucc\\b")), QStringLiteral("UCC")},
        {Regex(QStringLiteral("(?i)\\bbgb\\b")), QStringLiteral("BGB")},
        {Regex(QStringLiteral("(?i)\\bptk\\b\\.?")), QStringLiteral("Ptk.")},
        {Regex(QStringLiteral("(?i)\\barticle\\b")), QStringLiteral("Art.")},
        {Regex(QStringLiteral("(?i)\\bart\\b\\.?")), QStringLiteral("Art.")},
        {Regex(QStringLiteral("(?i)\\bgdpr\\b")), QStringLiteral("GDPR")},
        {Regex(QStringLiteral("(?i)\\bgk\\b")), QStringLiteral("GK")},
        {Regex(QStringLiteral("(?i)\\bgpk\\b")), QStringLiteral("GPK")},
        {Regex(QStringLiteral("(?i)\\bapk\\b")), QStringLiteral("APK")},
    };
    QString result = pvx::text::trimmed(text);
    // Has to come before the § step, which removes a single ordinary space. "§  12" first becomes
    // "§ 12" and then "§12"; the other way round one space would be left. No-break spaces, tabs
    // and line breaks become ordinary spaces here too.
    result = Regex(QStringLiteral("\\s+")).replaceAll(result, QStringLiteral(" "));
    result.replace(QStringLiteral(u"§ "), QStringLiteral(u"§"));
    // The steps know Latin letters only and have none for "rf" or "k.c.", so "gk rf 10" becomes
    // "GK rf 10", while "ГК РФ 10" and "k.c." stay as written.
    for (const auto &[find, replacement] : steps)
        result = find.replaceAll(result, replacement);
    return result;
}

}  // namespace

class TestLegalReferenceEngine : public QObject
{
    Q_OBJECT

private slots:
    void rulesInTableOrder();
    void rule_data();
    void rule();
    void recordFields();
    void nestedMatchesAllStayInReferenceOrder_data();
    void nestedMatchesAllStayInReferenceOrder();
    void rangesAreUtf16Units_data();
    void rangesAreUtf16Units();
    void emptyAndBlankTexts();
    void everyDetectionHasItsOwnId();
    void normalizeCitation_data();
    void normalizeCitation();
    void sameMatchesAsTheRulePatterns_data();
    void sameMatchesAsTheRulePatterns();
    void longRunsStillMatch();

private:
    // One const engine serves all slots, so no test sets up state that another one relies on.
    const LegalReferenceEngine engine;
};

void TestLegalReferenceEngine::rulesInTableOrder()
{
    // Built from ruleSpecs and compared as a whole list, so a rule that is added, dropped, renamed
    // or moved on one side only fails here. The other tests look records up by these names.
    QStringList expected;
    for (const RuleSpec &spec : ruleSpecs)
        expected << QString::fromLatin1(spec.name);
    QCOMPARE(engine.ruleNames(), expected);
}

// Each row names one rule, a text and that rule's records. Location and length count the original
// text while the last part is normalised, so "§ 12" gives length 4 with the three-character "§12".
// An empty list means that the rule must find nothing, even where another rule does match.
void TestLegalReferenceEngine::rule_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    const auto row = [](const char *name, const char *rule, const QString &text, const QStringList &expected) {
        QTest::newRow(name) << QString::fromLatin1(rule) << text << expected;
    };

    // section_symbol
    row("§ bare", "section_symbol", QStringLiteral(u"§ 12"), {QStringLiteral(u"0:4:§12")});
    // After the digits the pattern takes in slashes, hyphens and word characters but no full stop,
    // so the sentence's end stays outside: the second span starts at 13 and ends at 17, just
    // before the dot.
    row("§ twice, full stop outside", "section_symbol", QStringLiteral(u"See § 12 and § 12."),
        {QStringLiteral(u"4:4:§12"), QStringLiteral(u"13:4:§12")});
    row("§ 12/A", "section_symbol", QStringLiteral(u"a § 12/A (3) bekezdése"), {QStringLiteral(u"2:6:§12/A")});
    row("§ Ptk. style number", "section_symbol", QStringLiteral(u"§ 5:159/A"), {QStringLiteral(u"0:9:§5:159/A")});
    row("§ UCC style number", "section_symbol", QStringLiteral(u"§ 3-104."), {QStringLiteral(u"0:7:§3-104")});
    row("§ with letter", "section_symbol", QStringLiteral(u"§ 823a"), {QStringLiteral(u"0:6:§823a")});
    row("§ one dotted part only", "section_symbol", QStringLiteral(u"§ 1.2.3"), {QStringLiteral(u"0:5:§1.2")});
    row("§ across a line break", "section_symbol", QStringLiteral(u"§\n12"), {QStringLiteral(u"0:4:§12")});
    // The first § fails because another § follows it where white space or a digit is needed. The
    // second may start there, as § is not a word character.
    row("§§: the second one", "section_symbol", QStringLiteral(u"§§ 12"), {QStringLiteral(u"1:4:§12")});
    // Spans may touch: the trailing hyphen belongs to the first match, which ends at 4, exactly
    // where the next begins. A search that skipped a character after each match would lose the
    // second and third.
    row("§ right where the one before ends", "section_symbol", QStringLiteral(u"§ 1-§ 2/§ 3"),
        {QStringLiteral(u"0:4:§1-"), QStringLiteral(u"4:4:§2/"), QStringLiteral(u"8:3:§3")});
    // The B before § is a word character, so this rule finds nothing, while bgb_section does
    // accept the same form, as in "bgb§12" below.
    row("§ glued to a word", "section_symbol", QStringLiteral(u"BGB§12"), {});
    row("§ after the number", "section_symbol", QStringLiteral(u"6:519. § [Felelősség]"), {});
    row("§ without a number", "section_symbol", QStringLiteral(u"§ A"), {});

    // ptk_colon
    row("Ptk.", "ptk_colon", QStringLiteral(u"Ptk. 6:519"), {QStringLiteral(u"0:10:Ptk. 6:519")});
    row("ptk without dot", "ptk_colon", QStringLiteral(u"ptk 6:519"), {QStringLiteral(u"0:9:Ptk. 6:519")});
    row("PTK capitals", "ptk_colon", QStringLiteral(u"PTK 6:519"), {QStringLiteral(u"0:9:Ptk. 6:519")});
    row("Ptk. inside a sentence", "ptk_colon", QStringLiteral(u"a Ptk. 6:519. §-a szerint"),
        {QStringLiteral(u"2:10:Ptk. 6:519")});
    // Normalising changes the abbreviation only and does not put in a missing space.
    row("Ptk. without space", "ptk_colon", QStringLiteral(u"Ptk.6:22"), {QStringLiteral(u"0:8:Ptk.6:22")});
    row("Ptk. glued to a word", "ptk_colon", QStringLiteral(u"aPtk. 6:519"), {});
    row("Ptk. without book", "ptk_colon", QStringLiteral(u"Ptk. 519"), {});
    row("Ptk. number glued to letters", "ptk_colon", QStringLiteral(u"Ptk. 6:519x"), {});

    // bgb_section
    row("BGB § 823", "bgb_section", QStringLiteral(u"BGB § 823"), {QStringLiteral(u"0:9:BGB §823")});
    row("BGB § 823a", "bgb_section", QStringLiteral(u"BGB § 823a"), {QStringLiteral(u"0:10:BGB §823a")});
    row("bgb§12", "bgb_section", QStringLiteral(u"bgb§12"), {QStringLiteral(u"0:6:BGB§12")});
    // One letter may follow the number. With the a taken, the b blocks the match, and without it
    // the a does. The section rule still finds "§ 823ab", which is why the records are filtered by
    // rule.
    row("two letters after the number", "bgb_section", QStringLiteral(u"BGB § 823ab"), {});
    row("§ before BGB", "bgb_section", QStringLiteral(u"§ 823 BGB"), {});

    // ucc
    row("UCC § 2-207", "ucc", QStringLiteral(u"UCC § 2-207"), {QStringLiteral(u"0:11:UCC §2-207")});
    row("UCC § 3-104", "ucc", QStringLiteral(u"under UCC § 3-104,"), {QStringLiteral(u"6:11:UCC §3-104")});
    row("UCC without §", "ucc", QStringLiteral(u"UCC 3-302"), {QStringLiteral(u"0:9:UCC 3-302")});
    row("ucc lower case", "ucc", QStringLiteral(u"ucc §3-104"), {QStringLiteral(u"0:10:UCC §3-104")});
    // The rule wants digits on both sides of the hyphen, and the A stands between the 2 and the
    // hyphen.
    row("UCC article with letter", "ucc", QStringLiteral(u"UCC 2A-101"), {});
    row("UCC without hyphen", "ucc", QStringLiteral(u"UCC § 2"), {});

    // article
    row("Art. 5", "article", QStringLiteral(u"Art. 5"), {QStringLiteral(u"0:6:Art. 5")});
    row("Art. 6(1)", "article", QStringLiteral(u"Art. 6(1)"), {QStringLiteral(u"0:9:Art. 6(1)")});
    row("article 17", "article", QStringLiteral(u"article 17"), {QStringLiteral(u"0:10:Art. 17")});
    row("ART.5", "article", QStringLiteral(u"ART.5"), {QStringLiteral(u"0:5:Art.5")});
    // Only one bracket holding digits belongs to the match, so the span ends after "(1)": 7
    // letters, a space, the 6 and 3 for the bracket make 12.
    row("Article 6(1)(a)", "article", QStringLiteral(u"Article 6(1)(a)"), {QStringLiteral(u"0:12:Art. 6(1)")});
    row("Part is no article", "article", QStringLiteral(u"Part 5"), {});
    row("number glued to a letter", "article", QStringLiteral(u"art 5a"), {});

    // gdpr_article
    row("GDPR Art. 6(1)", "gdpr_article", QStringLiteral(u"GDPR Art. 6(1)"), {QStringLiteral(u"0:14:GDPR Art. 6(1)")});
    row("gdpr article 17", "gdpr_article", QStringLiteral(u"gdpr article 17"), {QStringLiteral(u"0:15:GDPR Art. 17")});
    row("GDPR without article", "gdpr_article", QStringLiteral(u"GDPR 6"), {});

    // uk_act_year
    row("act from the first word of the run", "uk_act_year", QStringLiteral(u"under the Data Protection Act 2018"),
        {QStringLiteral(u"0:34:under the Data Protection Act 2018")});
    // The full stop after "cf" breaks the run of words, which may be joined by white space only,
    // so the match starts at "the" and not at the start of the text.
    row("act after punctuation", "uk_act_year", QStringLiteral(u"cf. the Landlord and Tenant Act 1985."),
        {QStringLiteral(u"4:32:the Landlord and Tenant Act 1985")});
    row("act after a number", "uk_act_year", QStringLiteral(u"2019: Data Protection Act 2018"),
        {QStringLiteral(u"6:24:Data Protection Act 2018")});
    row("act across a line break", "uk_act_year", QStringLiteral(u"Data Protection\nAct 2018"),
        {QStringLiteral(u"0:24:Data Protection Act 2018")});
    row("act in lower case", "uk_act_year", QStringLiteral(u"Human Rights act 1998"),
        {QStringLiteral(u"0:21:Human Rights act 1998")});
    // The letter á is not in [A-Za-z], so no run can pass through it, yet it counts as a word
    // character, so no run can start right after it either. "Act" is then left without the word it
    // needs in front.
    row("accented word breaks the run", "uk_act_year", QStringLiteral(u"a Társasági Act 2018"), {});
    // Nothing can start at "foo", because é is a word character before it. The next possible start
    // is "bar" at 5.
    row("word glued to an accented letter", "uk_act_year", QStringLiteral(u"éfoo bar Act 2018"),
        {QStringLiteral(u"5:12:bar Act 2018")});
    row("act alone", "uk_act_year", QStringLiteral(u"Act 2018"), {});
    row("five-digit year", "uk_act_year", QStringLiteral(u"Companies Act 20061"), {});
    row("three-digit year", "uk_act_year", QStringLiteral(u"Companies Act 200."), {});
    // \d takes the decimal digits of any script here, and the normalised text keeps them as they
    // are.
    row("year in other digits", "uk_act_year", QStringLiteral(u"Companies Act \u0662\u0660\u0661\u0668"),
        {QStringLiteral(u"0:18:Companies Act \u0662\u0660\u0661\u0668")});
    // "Act" may itself be one of the words of the run, so the greedy run goes on to the last "Act"
    // that has a year after it and gives one record, not two.
    row("two acts in one run", "uk_act_year", QStringLiteral(u"the Act of the Act 2006"),
        {QStringLiteral(u"0:23:the Act of the Act 2006")});
    // The year ends the first run since digits are not among its letters, so the second match
    // begins with the next word, "and", at 23.
    row("two acts, two runs", "uk_act_year", QStringLiteral(u"Sale of Goods Act 1979 and Companies Act 2006"),
        {QStringLiteral(u"0:22:Sale of Goods Act 1979"), QStringLiteral(u"23:22:and Companies Act 2006")});

    // pl_kc_article
    row("k.c. art. 415", "pl_kc_article", QStringLiteral(u"k.c. art. 415"), {QStringLiteral(u"0:13:k.c. Art. 415")});
    // Both dots of "k.c." are optional. Normalising adds the dot to "art", so the result is longer
    // than the span of 10 units.
    row("KC art 415", "pl_kc_article", QStringLiteral(u"z KC art 415"), {QStringLiteral(u"2:10:KC Art. 415")});
    row("k.c. article 5(1)", "pl_kc_article", QStringLiteral(u"k.c. article 5(1)"),
        {QStringLiteral(u"0:17:k.c. Art. 5(1)")});
    row("kodeks spelled out", "pl_kc_article", QStringLiteral(u"kodeksu cywilnego art. 415"), {});

    // ru_gk_article
    row("ГК РФ 10", "ru_gk_article", QStringLiteral(u"ГК РФ 10"), {QStringLiteral(u"0:8:ГК РФ 10")});
    // Case is ignored for Cyrillic letters as well, but normalising leaves them in the case they
    // were written in.
    row("гк рф lower case", "ru_gk_article", QStringLiteral(u"гк рф 10"), {QStringLiteral(u"0:8:гк рф 10")});
    row("ГК without РФ", "ru_gk_article", QStringLiteral(u"ГК 10"), {QStringLiteral(u"0:5:ГК 10")});
    // Between the code and the number the pattern allows only the Latin "art", "article" and "st",
    // so the Cyrillic abbreviation stops the match before it reaches the 10.
    row("Cyrillic ст. is not accepted", "ru_gk_article", QStringLiteral(u"ГК РФ ст. 10"), {});
    row("GK RF st. 15", "ru_gk_article", QStringLiteral(u"GK RF st. 15"), {QStringLiteral(u"0:12:GK RF st. 15")});
    row("gk rf st. 10", "ru_gk_article", QStringLiteral(u"gk rf st. 10"), {QStringLiteral(u"0:12:GK rf st. 10")});
    row("GK RF art. 1", "ru_gk_article", QStringLiteral(u"GK RF art. 1"), {QStringLiteral(u"0:12:GK RF Art. 1")});
    row("GK glued to a word", "ru_gk_article", QStringLiteral(u"xGK 10"), {});

    // ru_gpk_article and ru_apk_article
    row("GPK 131", "ru_gpk_article", QStringLiteral(u"GPK 131"), {QStringLiteral(u"0:7:GPK 131")});
    row("gpk rf st. 5", "ru_gpk_article", QStringLiteral(u"gpk rf st. 5"), {QStringLiteral(u"0:12:GPK rf st. 5")});
    row("Cyrillic ГПК is not accepted", "ru_gpk_article", QStringLiteral(u"ГПК 131"), {});
    row("APK 125", "ru_apk_article", QStringLiteral(u"APK 125"), {QStringLiteral(u"0:7:APK 125")});
    row("apk rf art. 3", "ru_apk_article", QStringLiteral(u"apk rf art. 3"), {QStringLiteral(u"0:13:APK rf Art. 3")});
    row("APK without number", "ru_apk_article", QStringLiteral(u"APK RF"), {});
}

void TestLegalReferenceEngine::rule()
{
    QFETCH(QString, rule);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    // The whole list is compared, so an extra, missing or misplaced record fails as surely as a
    // wrong span.
    QCOMPARE(spans(ofRule(engine.detectReferences(text), rule)), expected);
}

void TestLegalReferenceEngine::recordFields()
{
    const QList<LegalReference> references = engine.detectReferences(QStringLiteral("Ptk. 6:519"));
    // Checked before first() is called, which must not be used on an empty list.
    QCOMPARE(references.size(), 1);
    const LegalReference &reference = references.first();
    QVERIFY(!reference.id.isNull());
    QCOMPARE(reference.kind, LegalReferenceKind::genericSection);
    QCOMPARE(reference.raw, QStringLiteral("Ptk. 6:519"));
    QCOMPARE(reference.normalized, QStringLiteral("Ptk. 6:519"));
    QCOMPARE(reference.rangeLocation, 0);
    QCOMPARE(reference.rangeLength, 10);
    QCOMPARE(reference.confidence, 0.9);
    QCOMPARE(reference.detectedByRule, QStringLiteral("ptk_colon"));

    // Every rule gives its own kind and base confidence, and raw is the span as found.
    const QString text =
        QStringLiteral(u"§ 1, Ptk. 1:1, BGB § 2, UCC 1-2, Art. 3, GDPR Art. 4, Data Act 2018, k.c. art. 5, "
                       u"ГК 6, GPK 7, APK 8");
    // Some citations here contain others. "§ 2" within the BGB citation gives a second
    // section_symbol record, and the GDPR and k.c. citations each hold an article, so the article
    // rule finds three. The loop below therefore checks all records of a rule and does not expect
    // just one.
    const QList<LegalReference> all = engine.detectReferences(text);
    for (const RuleSpec &spec : ruleSpecs) {
        const QList<LegalReference> found = ofRule(all, QString::fromLatin1(spec.name));
        QVERIFY2(!found.isEmpty(), spec.name);
        for (const LegalReference &reference : found) {
            QCOMPARE(reference.kind, spec.kind);
            QCOMPARE(reference.confidence, spec.confidence);
            QCOMPARE(reference.raw, text.mid(reference.rangeLocation, reference.rangeLength));
        }
    }
}

// Rows where one citation lies within another. Both are kept, and the outer one comes first
// because it starts earlier: in "UCC § 2-207" the ucc record starts at 0 and the section_symbol
// record at 4.
void TestLegalReferenceEngine::nestedMatchesAllStayInReferenceOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");  // rule@location:length:normalized, in result order

    QTest::newRow("BGB § 823") << QStringLiteral(u"BGB § 823")
                               << QStringList{QStringLiteral(u"bgb_section@0:9:BGB §823"),
                                              QStringLiteral(u"section_symbol@4:5:§823")};
    QTest::newRow("UCC § 2-207") << QStringLiteral(u"UCC § 2-207")
                                 << QStringList{QStringLiteral(u"ucc@0:11:UCC §2-207"),
                                                QStringLiteral(u"section_symbol@4:7:§2-207")};
    QTest::newRow("k.c. art. 415") << QStringLiteral(u"k.c. art. 415")
                                   << QStringList{QStringLiteral(u"pl_kc_article@0:13:k.c. Art. 415"),
                                                  QStringLiteral(u"article@5:8:Art. 415")};
    QTest::newRow("GDPR Art. 6(1)") << QStringLiteral(u"GDPR Art. 6(1)")
                                    << QStringList{QStringLiteral(u"gdpr_article@0:14:GDPR Art. 6(1)"),
                                                   QStringLiteral(u"article@5:9:Art. 6(1)")};
    QTest::newRow("GK RF art. 1") << QStringLiteral(u"GK RF art. 1")
                                  << QStringList{QStringLiteral(u"ru_gk_article@0:12:GK RF Art. 1"),
                                                 QStringLiteral(u"article@6:6:Art. 1")};
    // Rules run one after the other, yet the result is in text order.
    QTest::newRow("mixed sentence") << QStringLiteral(
        u"Art. 5 and § 7, then Ptk. 6:519 and the Sale of Goods Act 1979; BGB § 823a.")
                                    << QStringList{QStringLiteral(u"article@0:6:Art. 5"),
                                                   QStringLiteral(u"section_symbol@11:3:§7"),
                                                   QStringLiteral(u"ptk_colon@21:10:Ptk. 6:519"),
                                                   QStringLiteral(u"uk_act_year@32:30:and the Sale of Goods Act 1979"),
                                                   QStringLiteral(u"bgb_section@64:10:BGB §823a"),
                                                   QStringLiteral(u"section_symbol@68:6:§823a")};
}

void TestLegalReferenceEngine::nestedMatchesAllStayInReferenceOrder()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    // Unlike in spans(), the rule name is put in front, because here the order of records from
    // different rules is what is tested.
    QStringList actual;
    for (const LegalReference &reference : engine.detectReferences(text)) {
        actual << QStringLiteral("%1@%2:%3:%4")
                      .arg(reference.detectedByRule)
                      .arg(reference.rangeLocation)
                      .arg(reference.rangeLength)
                      .arg(reference.normalized);
    }
    QCOMPARE(actual, expected);
}

void TestLegalReferenceEngine::rangesAreUtf16Units_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");

    // An emoji is two UTF-16 units, one with a skin tone four; a flag is four.
    QTest::newRow("after an emoji") << QStringLiteral(u"\U0001F600 Ptk. 6:519")
                                    << QStringList{QStringLiteral(u"3:10:Ptk. 6:519")};
    // The thumb and its skin tone take two units each and the space one, so § stands at 5.
    // Counting visible characters would give 2.
    QTest::newRow("after a thumbs-up with skin tone")
        << QStringLiteral(u"\U0001F44D\U0001F3FD § 12") << QStringList{QStringLiteral(u"5:4:§12")};
    // The flag is made of two code points of two units each, so § starts at 4. A match may start
    // right after it, since these are not word characters.
    QTest::newRow("emoji right before §")
        << QStringLiteral(u"\U0001F1ED\U0001F1FA§ 12") << QStringList{QStringLiteral(u"4:4:§12")};
    QTest::newRow("emoji before an act") << QStringLiteral(u"\U0001F600 the Data Protection Act 2018")
                                         << QStringList{QStringLiteral(u"3:28:the Data Protection Act 2018")};
    // Ő is one UTF-16 unit but two bytes in UTF-8, so the citation starts at 11, where a byte
    // count would say 12.
    QTest::newRow("accented letters before")
        << QStringLiteral(u"Ő szerint: ГК РФ 10") << QStringList{QStringLiteral(u"11:8:ГК РФ 10")};
}

void TestLegalReferenceEngine::rangesAreUtf16Units()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);

    const QList<LegalReference> references = engine.detectReferences(text);
    QCOMPARE(spans(references), expected);
    // mid() counts in UTF-16 units, so cutting the text with the record's own numbers gives raw
    // back only if the engine counts the same way.
    for (const LegalReference &reference : references)
        QCOMPARE(text.mid(reference.rangeLocation, reference.rangeLength), reference.raw);
}

void TestLegalReferenceEngine::emptyAndBlankTexts()
{
    QVERIFY(engine.detectReferences(QString()).isEmpty());
    // The blanks include a no-break space, which the patterns' \s takes as white space; without a
    // citation around it, it gives no record.
    QVERIFY(engine.detectReferences(QStringLiteral(u" \n\t\u00A0 ")).isEmpty());
    QVERIFY(engine.detectReferences(QStringLiteral(u"A szerződő felek megállapodnak.")).isEmpty());
}

void TestLegalReferenceEngine::everyDetectionHasItsOwnId()
{
    const QString text = QStringLiteral(u"§ 12 and § 12");
    // The same text goes through the engine twice, so the two lists can differ in nothing but
    // their ids.
    const QList<LegalReference> first = engine.detectReferences(text);
    const QList<LegalReference> second = engine.detectReferences(text);
    QCOMPARE(first.size(), 2);
    QCOMPARE(second.size(), 2);
    // A set drops duplicates, so a size of 4 at the end proves the ids differ within one call as
    // well as between the two calls.
    QSet<QUuid> ids;
    for (const LegalReference &reference : first + second) {
        ids.insert(reference.id);
        QCOMPARE(reference.id.version(), QUuid::Random);
        QCOMPARE(reference.id.variant(), QUuid::DCE);
    }
    QCOMPARE(ids.size(), 4);
    // Both records describe the same span at 0, so this shows that the id takes part in the
    // comparison. Copying the id over makes them equal, which shows that nothing else differed.
    QVERIFY(first.first() != second.first());
    LegalReference sameId = second.first();
    sameId.id = first.first().id;
    QCOMPARE(sameId, first.first());
}

void TestLegalReferenceEngine::normalizeCitation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Shows the order of steps: trimming and collapsing give "article 5(1)", and only then does
    // the word become "Art.".
    QTest::newRow("article, padded") << QStringLiteral(u"  article   5(1) ") << QStringLiteral(u"Art. 5(1)");
    QTest::newRow("art without dot") << QStringLiteral(u"art 5") << QStringLiteral(u"Art. 5");
    // The dot that is already there is taken in by the match, so there is neither a second dot nor
    // a new space before the 5.
    QTest::newRow("ART. glued") << QStringLiteral(u"ART.5") << QStringLiteral(u"Art.5");
    QTest::newRow("Art. unchanged") << QStringLiteral(u"Art. 5") << QStringLiteral(u"Art. 5");
    QTest::newRow("ucc §") << QStringLiteral(u"ucc § 2-207") << QStringLiteral(u"UCC §2-207");
    QTest::newRow("gk rf st.") << QStringLiteral(u"gk rf st. 10") << QStringLiteral(u"GK rf st. 10");
    QTest::newRow("Ptk.") << QStringLiteral(u"Ptk. 6:519") << QStringLiteral(u"Ptk. 6:519");
    QTest::newRow("ptk") << QStringLiteral(u"ptk 6:519") << QStringLiteral(u"Ptk. 6:519");
    QTest::newRow("PTK") << QStringLiteral(u"PTK 6:519") << QStringLiteral(u"Ptk. 6:519");
    // U+212A folds to the letter k under Unicode case rules, so a case-insensitive search for
    // "ptk" finds it. A quick check for the ASCII letters alone would miss this text.
    QTest::newRow("PTK with Kelvin sign") << QStringLiteral(u"PT\u212A 6:519") << QStringLiteral(u"Ptk. 6:519");
    // The no-break spaces first become ordinary ones, which lets the § step remove the one after
    // the sign: "bgb § 823", then "bgb §823", then "BGB §823".
    QTest::newRow("no-break spaces") << QStringLiteral(u"bgb\u00A0§\u00A0823") << QStringLiteral(u"BGB §823");
    QTest::newRow("tab and line break") << QStringLiteral(u"gdpr\tArticle\n6(1)") << QStringLiteral(u"GDPR Art. 6(1)");
    QTest::newRow("§ with two spaces") << QStringLiteral(u"§  12") << QStringLiteral(u"§12");
    QTest::newRow("gpk and apk") << QStringLiteral(u"gpk rf 5 apk 3") << QStringLiteral(u"GPK rf 5 APK 3");
    // \b finds no word boundary between the p and the a, so "article" within a longer word is left
    // alone.
    QTest::newRow("word inside a word") << QStringLiteral(u"particle 5") << QStringLiteral(u"particle 5");
    QTest::newRow("Cyrillic unchanged") << QStringLiteral(u"ГК РФ 10") << QStringLiteral(u"ГК РФ 10");
    QTest::newRow("empty") << QString() << QString();
    // \s is White_Space: a vertical tab inside is collapsed as well, and trimmed at the ends.
    QTest::newRow("vertical tab") << QStringLiteral(u"\u000B§\u000B12\u000B") << QStringLiteral(u"§12");
}

void TestLegalReferenceEngine::normalizeCitation()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(LegalReferenceEngine::normalizeCitation(text), expected);
}

void TestLegalReferenceEngine::sameMatchesAsTheRulePatterns_data()
{
    QTest::addColumn<int>("seed");
    // Every seed is a row of its own, so a failure names the seed and that one row can be run
    // again by itself.
    for (int seed = 1; seed <= 6; ++seed)
        QTest::addRow("seed %d", seed) << seed;
}

// The engine skips rules that cannot match, tries a pattern only where one of its words begins,
// merges the rules' matches as it goes, finds the act rule without the pattern's quadratic walk,
// runs the Russian rules with possessive white space and skips normalisation steps that cannot
// apply. None of that may change a single match, record or normalised text: random texts built
// from the pieces the rules care about (and the characters where Unicode classes and case folding
// get subtle) must give exactly the matches of the patterns, in reference order, one record per
// span. The last rounds are long texts, where every rule matches many times.
void TestLegalReferenceEngine::sameMatchesAsTheRulePatterns()
{
    QFETCH(int, seed);

    // Pieces are joined without separators, so words get glued together or parted by chance: "gk"
    // and "x" make one word, while "gk", " " and "12" make a citation. When a new rule or
    // normalisation step is added, its words belong in this list, or the comparison will hardly
    // ever reach it.
    const QStringList pieces = {
        QStringLiteral(u"Act"),
        QStringLiteral(u"act"),
        QStringLiteral(u"ACT"),
        QStringLiteral(u" "),
        QStringLiteral(u"  "),
        QStringLiteral(u"\n"),
        QStringLiteral(u"\u00A0"),
        QStringLiteral(u"\u000B"),
        QStringLiteral(u"2018"),
        QStringLiteral(u"201"),
        QStringLiteral(u"1"),
        QStringLiteral(u"12"),
        QStringLiteral(u"Data"),
        QStringLiteral(u"the"),
        QStringLiteral(u"é"),
        QStringLiteral(u"á"),
        QStringLiteral(u"ſ"),
        QStringLiteral(u"\u212A"),
        QStringLiteral(u"."),
        QStringLiteral(u","),
        QStringLiteral(u"§"),
        QStringLiteral(u"gk"),
        QStringLiteral(u"GK"),
        QStringLiteral(u"ГК"),
        QStringLiteral(u"гк"),
        QStringLiteral(u"рф"),
        QStringLiteral(u"RF"),
        QStringLiteral(u"st."),
        QStringLiteral(u"st"),
        QStringLiteral(u"\uFB05"),  // the two ligatures whose case folding is "st"
        QStringLiteral(u"\uFB06"),
        QStringLiteral(u"art"),
        QStringLiteral(u"Art."),
        QStringLiteral(u"article"),
        QStringLiteral(u"k.c."),
        QStringLiteral(u"kc"),
        QStringLiteral(u"gpk"),
        QStringLiteral(u"APK"),
        QStringLiteral(u"ptk"),
        QStringLiteral(u"Ptk."),
        QStringLiteral(u"6:519"),
        QStringLiteral(u"BGB"),
        QStringLiteral(u"ucc"),
        QStringLiteral(u"2-207"),
        QStringLiteral(u"gdpr"),
        QStringLiteral(u"(1)"),
        QStringLiteral(u"/A"),
        QStringLiteral(u"-"),
        QStringLiteral(u"x"),
        QStringLiteral(u"_"),
        QStringLiteral(u"\u0301"),
        QStringLiteral(u"٢٠١٨"),
        QStringLiteral(u"\U0001D7D8"),
        QStringLiteral(u"\U0001F600"),
        QStringLiteral(u"\u2028"),
        QStringLiteral(u"\u200D"),
        QStringLiteral(u"\U0001D400"),
        QString(QChar(0xD835)),  // the halves of a surrogate pair, each of which may also stand alone
        QString(QChar(0xDFD8)),
        QStringLiteral(u"²"),
        // Whole citations, so that every rule matches now and then.
        QStringLiteral(u"Ptk. 6:519"),
        QStringLiteral(u"BGB § 823"),
        QStringLiteral(u"UCC § 2-207"),
        QStringLiteral(u"GDPR Art. 6(1)"),
        QStringLiteral(u"k.c. art. 415"),
        QStringLiteral(u"ГК РФ 10"),
        QStringLiteral(u"GPK 131"),
        QStringLiteral(u"apk rf st. 1"),
        QStringLiteral(u"Data Protection Act 2018"),
    };
    // Seeded from the row, so the same build makes the same texts on every run. The generator's
    // numbers are laid down by the C++ standard, but those of the distributions are up to the
    // library, so texts may differ between platforms.
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    // Both bounds are inclusive, hence the minus one: the largest value is the last valid index
    // for at().
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> count(1, 40);

    // Compiled once before the rounds. Index i in this list, in ruleSpecs and in matched means the
    // same rule throughout.
    QList<Regex> patterns;
    for (const RuleSpec &spec : ruleSpecs)
        patterns << Regex(QString::fromUtf16(spec.pattern));
    QList<int> matched(patterns.size(), 0);

    for (int round = 0; round < 550; ++round) {
        QString text;
        // The first 500 rounds join 1 to 40 pieces and the last 50 join 400. The length is drawn
        // once per round, when n is set up, not on every pass.
        for (int n = round < 500 ? count(random) : 400; n > 0; --n)
            text += pieces.at(pick(random));
        const QList<LegalReference> found = engine.detectReferences(text);
        // Normalisation skips the steps that cannot apply; the result must not change.
        QCOMPARE(LegalReferenceEngine::normalizeCitation(text), normalizedByEveryStep(text));
        // A record's normalised text must depend on its raw span alone, so it is worked out again
        // from raw and not cut from the normalised whole text.
        for (const LegalReference &reference : found)
            QCOMPARE(reference.normalized, normalizedByEveryStep(reference.raw));
        // All records together: every rule's matches in reference order (earlier start, longer
        // span, earlier rule), one record per span.
        struct Hit
        {
            qsizetype start;
            // Has to be signed, because the sort below negates it to put longer spans first.
            qsizetype length;
            qsizetype rule;
        };
        // Filled rule by rule, so the hits are in text order only within each rule until they are
        // sorted.
        std::vector<Hit> hits;
        for (qsizetype rule = 0; rule < patterns.size(); ++rule) {
            for (const Regex::Match &match : patterns.at(rule).allMatches(text))
                hits.push_back({match.start(), match.length(), rule});
        }
        std::sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) {
            // For "BGB § 823" the keys are (4, -5, 0) for section_symbol and (0, -9, 2) for
            // bgb_section, so the latter comes first. With equal starts, a length of 9 goes before
            // 6, as -9 is less than -6. Matches of one pattern do not overlap, so no two keys are
            // equal and it does not matter that std::sort is not stable.
            return std::tuple(a.start, -a.length, a.rule) < std::tuple(b.start, -b.length, b.rule);
        });
        QStringList expectedRecords;
        for (size_t i = 0; i < hits.size(); ++i) {
            // Hits with the same span are neighbours after the sort, so looking at the one before
            // is enough. The first of them, which has the lowest rule index, gives the record its
            // name.
            if (i == 0 || hits[i].start != hits[i - 1].start || hits[i].length != hits[i - 1].length)
                expectedRecords << QStringLiteral("%1:%2:%3")
                                       .arg(hits[i].start)
                                       .arg(hits[i].length)
                                       .arg(QLatin1String(ruleSpecs[hits[i].rule].name));
        }
        QStringList records;
        for (const LegalReference &reference : found)
            records << QStringLiteral("%1:%2:%3")
                           .arg(reference.rangeLocation)
                           .arg(reference.rangeLength)
                           .arg(reference.detectedByRule);
        // The text is printed only on a mismatch, and before QCOMPARE, which leaves the function
        // when it fails. Without the text, the differing numbers could not be traced to an input.
        if (records != expectedRecords) {
            qWarning() << "text" << text;
            QCOMPARE(records, expectedRecords);
        }

        // Compares again rule by rule, so that a failure names the rule. This relies on no two
        // rules ever matching the same span: such a span keeps a single record, under the earlier
        // rule, and would be absent from the later one. A new rule must keep to this, or this loop
        // has to allow for it.
        for (qsizetype rule = 0; rule < patterns.size(); ++rule) {
            QStringList expected;
            for (const Regex::Match &match : patterns.at(rule).allMatches(text))
                expected << QStringLiteral("%1:%2").arg(match.start()).arg(match.length());
            QStringList actual;
            for (const LegalReference &reference : ofRule(found, QString::fromLatin1(ruleSpecs[rule].name)))
                actual << QStringLiteral("%1:%2").arg(reference.rangeLocation).arg(reference.rangeLength);
            if (actual != expected) {
                qWarning() << "rule" << ruleSpecs[rule].name << "text" << text;
                QCOMPARE(actual, expected);
            }
            // Counts what the patterns found, added up over all rounds of this seed, so each seed
            // has to reach every rule by itself.
            matched[rule] += static_cast<int>(expected.size());
        }
    }
    // The comparison means something only when every rule did match now and then.
    for (qsizetype rule = 0; rule < patterns.size(); ++rule)
        QVERIFY2(matched.at(rule) > 0, ruleSpecs[rule].name);
}

void TestLegalReferenceEngine::longRunsStillMatch()
{
    // The inputs that make the written patterns crawl still give the same matches: a long run of
    // plain words before an act, and a long white space run inside a Russian citation.
    QString words;
    for (int i = 0; i < 2000; ++i)
        words += QStringLiteral("word ");
    // The words end in a space, so "Act" joins the run directly. 2000 times 5 units plus 8 make a
    // text of 10008 units.
    const QString act = words + QStringLiteral("Act 2018");
    // One record must cover the whole text from 0. Its normalised form is the text itself, as it
    // has single spaces only and none of the words that the steps replace.
    QCOMPARE(spans(ofRule(engine.detectReferences(act), QStringLiteral("uk_act_year"))),
             QStringList{QStringLiteral("0:%1:%2").arg(act.size()).arg(act)});

    // After "GK" the pattern has three \s* with optional parts between them, so a long blank run
    // can be split among them in very many ways before a match is given up. The first run is
    // spaces and the second line breaks, and both count as white space.
    const QString gk = QStringLiteral("GK") + QString(5000, u' ') + QStringLiteral("RF") + QString(5000, u'\n')
        + QStringLiteral("st. 10");
    // The span keeps its full length of 2 + 5000 + 2 + 5000 + 6 = 12010 units, while normalising
    // shrinks each run to one space.
    QCOMPARE(spans(ofRule(engine.detectReferences(gk), QStringLiteral("ru_gk_article"))),
             QStringList{QStringLiteral("0:%1:GK RF st. 10").arg(gk.size())});
}

// Stands inside the namespace because it names the class without qualification.
PVX_GUILESS_TEST_MAIN(TestLegalReferenceEngine)

} // namespace tst_LegalReferenceEngine

#include "tst_LegalReferenceEngine.moc"
