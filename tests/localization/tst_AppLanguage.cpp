/*
 * Pins the codes of AppLanguage and their order, lookup by code, the English and native names, the
 * picker order, JSON, and use as a hash key and in a QVariant. initTestCase runs first and makes
 * German the default ICU locale of the process, so the name tests after it run under a locale that
 * could show through. The names held as text are also compared with those read from the locale
 * data. Several tests expect 58 cases, so adding or removing a language means changing each of
 * those counts.
 */
#include "localization/AppLanguage.h"
#include "localization/AppLanguageNames.h"

#include "common/Text.h"
#include "support/TestMain.h"

#include <QJsonValue>
#include <QSet>
#include <QtTest>

#include <unicode/locid.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_AppLanguage {

using namespace pvx;

// Qt Test calls initTestCase once before the first test function because of its name. Renamed, it
// would be an ordinary test, and the setup would depend on its place among the slots.
class TestAppLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void casesInDeclarationOrder();
    void fromCode_data();
    void fromCode();
    void everyCodeRoundTrips();
    void unknownStoredCodeMeansHungarian();
    void names_data();
    void names();
    void namesIgnoreTheProcessLocale();
    void unnamedCodeFallsBackToUpperCasedCode();
    void builtInNamesMatchLocaleData_data();
    void builtInNamesMatchLocaleData();
    void pickerOrder();
    void json();
    void usableAsHashKeyAndVariant();
};

void TestAppLanguage::initTestCase()
{
    // A process locale other than English must not leak into the English or native names.
    UErrorCode status = U_ZERO_ERROR;
    // The default is process-wide and is not put back, so it holds for all the tests that follow.
    // ICU functions do nothing when handed a status that already reports a failure, hence the
    // start at U_ZERO_ERROR.
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    QVERIFY(U_SUCCESS(status));
}

void TestAppLanguage::casesInDeclarationOrder()
{
    const auto &all = AppLanguage::allCases();
    // QCOMPARE wants both sides to have the same type, so the number is cast to the size type of
    // this container.
    QCOMPARE(all.size(), std::size_t(58));
    QStringList codes;
    for (AppLanguage language : all)
        codes << language.code();
    QCOMPARE(codes.mid(0, 6), QStringList({"auto", "hu", "en", "de", "pl", "ru"}));
    QCOMPARE(codes.last(), QStringLiteral("cy"));
    QCOMPARE(codes.indexOf("is"), qsizetype(26));
    QCOMPARE(codes.indexOf("id"), qsizetype(27));
    // A set drops duplicates, so a size of 58 proves that no two cases share a code.
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), qsizetype(58));
    // Starts at index 1 because "auto", the first code, has four letters. The others must have two
    // letters in lower case.
    for (const QString &code : codes.mid(1))
        QVERIFY2(code.size() == 2 && code == code.toLower(), qPrintable(code));
}

void TestAppLanguage::fromCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<std::optional<AppLanguage>>("expected");
    QTest::newRow("hu") << "hu" << std::optional<AppLanguage>(AppLanguage::hu);
    QTest::newRow("auto") << "auto" << std::optional<AppLanguage>(AppLanguage::auto_);
    // The enumerators isl and idn are not spelled like their codes, "is" and "id". Lookup goes by
    // code, so the rows below with the enumerator names expect no result.
    QTest::newRow("is") << "is" << std::optional<AppLanguage>(AppLanguage::isl);
    QTest::newRow("id") << "id" << std::optional<AppLanguage>(AppLanguage::idn);
    QTest::newRow("cy") << "cy" << std::optional<AppLanguage>(AppLanguage::cy);
    QTest::newRow("no") << "no" << std::optional<AppLanguage>(AppLanguage::no);
    QTest::newRow("case name isl") << "isl" << std::optional<AppLanguage>();
    QTest::newRow("case name idn") << "idn" << std::optional<AppLanguage>();
    QTest::newRow("upper case") << "HU" << std::optional<AppLanguage>();
    QTest::newRow("empty") << "" << std::optional<AppLanguage>();
    QTest::newRow("padded") << " hu" << std::optional<AppLanguage>();
    QTest::newRow("region") << "hu_HU" << std::optional<AppLanguage>();
    QTest::newRow("Auto") << "Auto" << std::optional<AppLanguage>();
    QTest::newRow("unknown") << "xx" << std::optional<AppLanguage>();
}

void TestAppLanguage::fromCode()
{
    QFETCH(QString, code);
    QFETCH(std::optional<AppLanguage>, expected);
    // Presence is compared first: if a language is expected but none is found, the slot ends here
    // and the dereference below is not reached.
    QCOMPARE(AppLanguage::fromCode(code).has_value(), expected.has_value());
    if (expected)
        QCOMPARE(AppLanguage::fromCode(code)->code(), expected->code());
}

void TestAppLanguage::everyCodeRoundTrips()
{
    for (AppLanguage language : AppLanguage::allCases()) {
        // Covers all the cases, where the table of fromCode holds only a selection.
        const std::optional<AppLanguage> back = AppLanguage::fromCode(language.code());
        QVERIFY2(back && *back == language, qPrintable(language.code()));
    }
}

void TestAppLanguage::unknownStoredCodeMeansHungarian()
{
    // fromCode refuses "HU", so Hungarian comes from the fallback here and not from folding case.
    // The rows "de" and "ru" show that a known code is not replaced by it.
    QVERIFY(AppLanguage::fromCodeOrHungarian(u"HU") == AppLanguage::hu);
    QVERIFY(AppLanguage::fromCodeOrHungarian(u"") == AppLanguage::hu);
    QVERIFY(AppLanguage::fromCodeOrHungarian(u"de") == AppLanguage::de);
    QVERIFY(AppLanguage::fromCodeOrHungarian(u"ru") == AppLanguage::ru);
}

void TestAppLanguage::names_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("native");
    QTest::newRow("auto") << "auto"
                          << "Auto"
                          << "Auto";
    // Native names in scripts with case begin with a capital letter, as "Magyar" does here.
    QTest::newRow("hu") << "hu"
                        << "Hungarian"
                        << "Magyar";
    QTest::newRow("en") << "en"
                        << "English"
                        << "English";
    QTest::newRow("de") << "de"
                        << "German"
                        << "Deutsch";
    QTest::newRow("pl") << "pl"
                        << "Polish"
                        << "Polski";
    QTest::newRow("ru") << "ru"
                        << "Russian" << QString::fromUtf8("Русский");
    QTest::newRow("fr") << "fr"
                        << "French" << QString::fromUtf8("Français");
    QTest::newRow("is") << "is"
                        << "Icelandic" << QString::fromUtf8("Íslenska");
    QTest::newRow("id") << "id"
                        << "Indonesian"
                        << "Indonesia";
    QTest::newRow("cs") << "cs"
                        << "Czech" << QString::fromUtf8("Čeština");
    QTest::newRow("el") << "el"
                        << "Greek" << QString::fromUtf8("Ελληνικά");
    // Scripts without case come out unchanged.
    QTest::newRow("ja") << "ja"
                        << "Japanese" << QString::fromUtf8("日本語");
    QTest::newRow("ar") << "ar"
                        << "Arabic" << QString::fromUtf8("العربية");
    QTest::newRow("mi") << "mi" << QString::fromUtf8("Māori") << QString::fromUtf8("Māori");
}

void TestAppLanguage::names()
{
    QFETCH(QString, code);
    QFETCH(QString, english);
    QFETCH(QString, native);
    // The optional is dereferenced at once, so each row of the table must hold a code that
    // fromCode knows.
    const AppLanguage language = *AppLanguage::fromCode(code);
    QCOMPARE(language.englishName(), english);
    QCOMPARE(language.nativeName(), native);
}

void TestAppLanguage::namesIgnoreTheProcessLocale()
{
    // initTestCase made German the process locale; a fallback through it would give "Ungarisch".
    QCOMPARE(AppLanguage(AppLanguage::hu).englishName(), QStringLiteral("Hungarian"));
    QCOMPARE(AppLanguage(AppLanguage::auto_).nativeName(), QStringLiteral("Auto"));
    // A name equal to the upper-cased code, such as "HU", would mean that the name was not found
    // and the fallback was used. The comparison respects case, so "Auto" differs from "AUTO" and
    // passes.
    for (AppLanguage language : AppLanguage::allCases()) {
        QVERIFY2(!language.englishName().isEmpty(), qPrintable(language.code()));
        QVERIFY2(language.englishName() != language.code().toUpper(), qPrintable(language.code()));
        QVERIFY2(!language.nativeName().isEmpty(), qPrintable(language.code()));
    }
}

void TestAppLanguage::unnamedCodeFallsBackToUpperCasedCode()
{
    // These functions take a code as text, so they can be asked about codes that are not cases of
    // AppLanguage. For "xq" no name is found, and the answer is "XQ".
    QCOMPARE(AppLanguage::englishNameOfCode("xq"), QStringLiteral("XQ"));
    QCOMPARE(AppLanguage::nativeNameOfCode("xq"), QStringLiteral("XQ"));
    // Latin has English names but no locale data of its own: the native name is the English one,
    // not the name in the process locale ("Latein").
    QCOMPARE(AppLanguage::englishNameOfCode("la"), QStringLiteral("Latin"));
    QCOMPARE(AppLanguage::nativeNameOfCode("la"), QStringLiteral("Latin"));
}

void TestAppLanguage::builtInNamesMatchLocaleData_data()
{
    QTest::addColumn<QString>("code");
    for (AppLanguage language : AppLanguage::allCases()) {
        // "auto" is not a language code, so it is left out of the comparison with the locale data.
        if (language != AppLanguage::auto_)
            QTest::newRow(qPrintable(language.code())) << language.code();
    }
    // Codes without rows of their own go to the locale data.
    QTest::newRow("la") << "la";
    QTest::newRow("xq") << "xq";
}

void TestAppLanguage::builtInNamesMatchLocaleData()
{
    // The names are kept as text so that naming a language reads no locale data; they must be
    // exactly what the locale data says, null included.
    QFETCH(QString, code);
    // Both sides are read for the same code, so this also fails when an ICU update changes a name;
    // the text kept for that language then has to follow.
    QCOMPARE(detail::englishNameFromTable(code), detail::englishNameFromLocaleData(code));
    QCOMPARE(detail::nativeNameFromTable(code), detail::nativeNameFromLocaleData(code));
}

void TestAppLanguage::pickerOrder()
{
    const QList<AppLanguage> &order = AppLanguage::pickerOrder();
    QCOMPARE(order.size(), qsizetype(58));
    QVERIFY(order.first() == AppLanguage::auto_);
    // Comparing addresses checks that a second call returns the same list instead of building
    // another.
    QCOMPARE(&AppLanguage::pickerOrder(), &order);

    QSet<AppLanguage> seen(order.begin(), order.end());
    // The list and the set of its entries both have 58 members, so no language is missing or
    // listed twice.
    QCOMPARE(seen.size(), qsizetype(58));
    // The sorted part begins at index 1, after "Auto", so the first pair compared is 1 and 2.
    // Starting at 1 would compare "Afrikaans" with "Auto" and fail, as f comes before u. Equal
    // names would be allowed.
    for (qsizetype i = 2; i < order.size(); ++i) {
        QVERIFY2(!text::codePointLess(order[i].englishName(), order[i - 1].englishName()),
                 qPrintable(order[i - 1].englishName() + " > " + order[i].englishName()));
    }

    // Plain code-point order, not a collation: "Māori" (U+0101) sorts after "Marathi".
    const auto indexOf = [&](AppLanguage language) { return order.indexOf(language); };
    // Malay comes before Marathi because l is less than r. Marathi comes before Māori because
    // their second letters are a, U+0061, and ā, U+0101; a collation that treats ā as a kind of a
    // would put Māori first.
    QVERIFY(indexOf(AppLanguage::ms) < indexOf(AppLanguage::mr));
    QVERIFY(indexOf(AppLanguage::mr) < indexOf(AppLanguage::mi));
    QVERIFY(order[1] == AppLanguage::af);
    QVERIFY(order.last() == AppLanguage::cy);
}

void TestAppLanguage::json()
{
    // JSON holds the code, not the name of the enumerator, so "isl" is refused below just as it is
    // by fromCode.
    QCOMPARE(AppLanguage(AppLanguage::isl).toJson(), QJsonValue(QStringLiteral("is")));
    QVERIFY(AppLanguage::fromJson(QJsonValue(QStringLiteral("is"))) == AppLanguage::isl);
    QVERIFY(AppLanguage::fromJson(QJsonValue(QStringLiteral("auto"))) == AppLanguage::auto_);
    QVERIFY(!AppLanguage::fromJson(QJsonValue(QStringLiteral("isl"))));
    QVERIFY(!AppLanguage::fromJson(QJsonValue(QStringLiteral("xx"))));
    // A number is not taken as a position in the list of cases.
    QVERIFY(!AppLanguage::fromJson(QJsonValue(7)));
    QVERIFY(!AppLanguage::fromJson(QJsonValue()));
}

void TestAppLanguage::usableAsHashKeyAndVariant()
{
    QHash<AppLanguage, QString> byLanguage;
    // Inserting an equal key overwrites the earlier entry, so reaching 58 entries shows that no
    // two languages compare equal.
    for (AppLanguage language : AppLanguage::allCases())
        byLanguage.insert(language, language.code());
    QCOMPARE(byLanguage.size(), qsizetype(58));
    QCOMPARE(byLanguage.value(AppLanguage::idn), QStringLiteral("id"));

    const QVariant variant = QVariant::fromValue(AppLanguage(AppLanguage::pl));
    QVERIFY(variant.value<AppLanguage>() == AppLanguage::pl);
    // A default-constructed language is Hungarian, not auto, although auto is declared first. This
    // is the same language that fromCodeOrHungarian falls back to.
    QVERIFY(AppLanguage() == AppLanguage::hu);
}

PVX_GUILESS_TEST_MAIN(TestAppLanguage)

} // namespace tst_AppLanguage

#include "tst_AppLanguage.moc"
