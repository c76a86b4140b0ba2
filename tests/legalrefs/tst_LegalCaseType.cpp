/*
 * Pins down LegalCaseType: the order of its thirteen cases, the Hungarian text each is stored and
 * shown as, and the icon each names. A table of expected values drives one check per case,
 * covering text, id, icon name and the way back from raw text and JSON. Further tests take each
 * icon name through pvx::Icons to a real icon, and hold parsing to an exact match, where anything
 * else gives std::nullopt. Qt Test calls a slot once for each row that its _data partner adds.
 */
#include "common/Icons.h"
#include "legalrefs/LegalCaseType.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalCaseType {

using pvx::LegalCaseType;

class TestLegalCaseType : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void casesInDeclarationOrder_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<LegalCaseType>("type");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("icon");
        const struct
        {
            LegalCaseType type;
            const char16_t *raw;
            const char *icon;
        } rows[] = {
            {LegalCaseType::administrative, u"Közigazgatási ügy", "building.columns"},
            {LegalCaseType::misdemeanor, u"Szabálysértési ügy", "exclamationmark.triangle"},
            {LegalCaseType::civilLitigation, u"Polgári per", "person.2"},
            {LegalCaseType::inheritance, u"Öröklési ügy", "scroll"},
            {LegalCaseType::criminal, u"Büntetőjogi ügy", "shield"},
            {LegalCaseType::labor, u"Munkajogi ügy", "briefcase"},
            {LegalCaseType::consumerProtection, u"Fogyasztóvédelmi ügy", "cart"},
            {LegalCaseType::dataProtection, u"Adatvédelmi ügy (GDPR)", "lock.shield"},
            {LegalCaseType::realEstate, u"Ingatlan ügy", "house"},
            {LegalCaseType::enforcement, u"Végrehajtási ügy", "hammer"},
            {LegalCaseType::education, u"Köznevelési / oktatási ügy", "graduationcap"},
            {LegalCaseType::commercial, u"Kereskedelem/Szerződés", "doc.text.magnifyingglass"},
            {LegalCaseType::vaccination, u"Kötelező védőoltás", "cross.case"},
        };
        // Counts along with the rows, so a row's place in this table is the position allCases()
        // must give it. A case moved in only one of the two places fails here.
        int index = 0;
        for (const auto &row : rows) {
            QTest::newRow(row.icon) << index++ << row.type << QString::fromUtf16(row.raw)
                                    << QString::fromLatin1(row.icon);
        }
    }

    void casesInDeclarationOrder()
    {
        QFETCH(int, index);
        QFETCH(LegalCaseType, type);
        QFETCH(QString, raw);
        QFETCH(QString, icon);
        // Stands before at(index) on purpose: a failed QCOMPARE leaves the function, so a list of
        // another size is reported here first.
        QCOMPARE(LegalCaseType::allCases().size(), std::size_t(13));
        QCOMPARE(LegalCaseType::allCases().at(index), type);
        QCOMPARE(type.toRaw(), raw);
        QCOMPARE(type.displayName(), raw);
        QCOMPARE(type.id(), raw);
        QCOMPARE(type.iconName(), icon);
        // fromRaw returns an optional, and QCOMPARE wants the same type on both sides, hence the
        // wrapped expected value.
        QCOMPARE(LegalCaseType::fromRaw(raw), std::optional<LegalCaseType>(type));
        QCOMPARE(LegalCaseType::fromJson(type.toJson()), std::optional<LegalCaseType>(type));
    }

    // Every symbol must reach a real icon through the common map, or the pickers show blanks.
    void iconsAreInTheIconMap()
    {
        pvx::Icons::installTheme();
        for (LegalCaseType type : LegalCaseType::allCases()) {
            const QString name = pvx::Icons::themeName(type.iconName());
            QVERIFY2(!name.isEmpty(), qPrintable(type.iconName()));
            QVERIFY2(!pvx::Icons::icon(type.iconName()).isNull(), qPrintable(type.iconName()));
        }
    }

    // Near misses of "Polgári per", plus the empty text and an enumerator's name. The decomposed
    // row looks the same on screen but has 12 UTF-16 units instead of 11, so it shows that parsing
    // does not normalise Unicode.
    void rawValueMustMatchExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("lower case") << QStringLiteral("polgári per");
        QTest::newRow("leading space") << QStringLiteral(" Polgári per");
        QTest::newRow("trailing space") << QStringLiteral("Polgári per ");
        QTest::newRow("empty") << QString();
        QTest::newRow("case name") << QStringLiteral("civilLitigation");
        // The same letters with a combining accent instead of the precomposed one.
        QTest::newRow("decomposed accent") << QStringLiteral("Polga\u0301ri per");
    }

    void rawValueMustMatchExactly()
    {
        QFETCH(QString, text);
        QCOMPARE(LegalCaseType::fromRaw(text), std::nullopt);
        QCOMPARE(LegalCaseType::fromJson(text), std::nullopt);
    }

    void storedFormIsTheRawText()
    {
        QCOMPARE(LegalCaseType(LegalCaseType::dataProtection).toJson(),
                 QJsonValue(QStringLiteral("Adatvédelmi ügy (GDPR)")));
        // The number is not taken as a position in the list, and the array below is not unwrapped,
        // although its one element is a valid raw text.
        QCOMPARE(LegalCaseType::fromJson(QJsonValue(3)), std::nullopt);
        QCOMPARE(LegalCaseType::fromJson(QJsonValue()), std::nullopt);
        QCOMPARE(LegalCaseType::fromJson(QJsonArray{QStringLiteral("Polgári per")}), std::nullopt);
        // A default-constructed value is the first case of the table, not an empty state.
        QCOMPARE(LegalCaseType().value(), LegalCaseType::administrative);
    }
};

PVX_GUI_TEST_MAIN(TestLegalCaseType)

} // namespace tst_LegalCaseType

#include "tst_LegalCaseType.moc"
