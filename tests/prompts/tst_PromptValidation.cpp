/*
 * Pins down what pvx::validateBundle reports for a prompt bundle, down to the field, severity,
 * wording and order of the issues. The table rows mostly take the clean fixture bundle, change one
 * aspect and state the full list of issues expected, so a row also fails when an extra issue turns
 * up. Issues are flattened to text lines before they are compared, which makes a mismatch readable
 * and lets the same expected list serve the check on errors alone. Two further tests cover the
 * joined error text, the ids of the issues and the set of accepted output formats.
 */
#include "BundleFixtures.h"
#include "prompts/PromptValidation.h"
#include "support/TestMain.h"

#include <QSet>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PromptValidation {

using pvx::PromptValidationIssue;
using pvx::PromptValidationResult;
using pvx::RemoteCasePrompt;
using pvx::RemotePromptBundle;
using pvx::test::cleanBundle;

namespace {

// One issue as "field|E|message" or "field|W|message", so a row states the whole expectation.
QStringList described(const PromptValidationResult &result)
{
    QStringList lines;
    for (const PromptValidationIssue &issue : result.issues) {
        // Whatever is not an error is written as W, so a further severity would pass for a warning
        // here.
        const QString severity =
            issue.severity == PromptValidationIssue::Severity::error ? QStringLiteral("E") : QStringLiteral("W");
        // The severity has to stay the second section, since checks() splits the expected lines at
        // the bar to pick out the errors.
        lines.append(issue.field + QLatin1Char('|') + severity + QLatin1Char('|') + issue.message);
    }
    return lines;
}

// Shared by the rows about a template without {{DOCUMENT}}. Both texts are errors, whereas a blank
// template by itself is a warning.
const QString kDocumentMissingTenyallas = QStringLiteral(
    "global.tenyallasUserTemplate|E|A tenyallasUserTemplate nem tartalmazza a {{DOCUMENT}} helykitöltőt — a "
    "dokumentum szövege nem kerülne be a promptba.");
const QString kDocumentMissingBizonyitekok = QStringLiteral(
    "global.bizonyitekokUserTemplate|E|A bizonyitekokUserTemplate nem tartalmazza a {{DOCUMENT}} helykitöltőt — a "
    "dokumentum szövege nem kerülne be a promptba.");

}  // namespace

// Qt Test pairs the slots by name: checks_data() fills the table and checks() then runs once for
// each row of it.
class TestPromptValidation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The bundle b is reused from row to row. It is set back to cleanBundle() before a new topic,
    // and without that an earlier change would leak into the next row and add issues its list does
    // not expect.
    void checks_data()
    {
        // The column names and types must match the QFETCH lines in checks(), which look them up
        // by these strings at run time.
        QTest::addColumn<RemotePromptBundle>("bundle");
        QTest::addColumn<QStringList>("issues");

        // The baseline for the table: if the fixture itself raised an issue, the rows built on it
        // would fail along with this one.
        QTest::newRow("clean") << cleanBundle() << QStringList();

        RemotePromptBundle b = cleanBundle();
        b.bundleVersion = 0;
        QTest::newRow("version 0") << b
                                   << QStringList{"bundleVersion|E|A bundleVersion értéke érvénytelen (0). Legalább 1 "
                                                  "szükséges."};
        b.bundleVersion = -3;
        QTest::newRow("version -3") << b
                                    << QStringList{"bundleVersion|E|A bundleVersion értéke érvénytelen (-3). Legalább "
                                                   "1 szükséges."};

        // Kept as a constant because the row with five problems at the end expects the same line.
        const QString blankDate = QStringLiteral("updatedAt|E|A `updatedAt` mező hiányzik vagy üres.");
        // Joins the pieces with + instead of arg(), so a value such as %2-%1 reaches the expected
        // text unchanged.
        auto badDate = [](const QString &value) {
            return QStringLiteral("updatedAt|W|A `updatedAt` nem érvényes ISO-8601 dátum (") + value
                + QStringLiteral(").");
        };
        // A missing date is an error, a malformed one a warning. Spaces, tabs and the no-break
        // space count as missing, but line breaks alone count as malformed. What passes is a real
        // calendar day in the form 2024-02-29; 2025-02-29 fails because that year has no such day.
        // Nothing is trimmed or cut off, so a leading space or a time of day is enough for the
        // warning.
        const struct
        {
            const char *name;
            QString value;
            QStringList issues;
        } dates[] = {
            {"date empty", QString(), {blankDate}},
            {"date spaces and tab", QStringLiteral("  \t "), {blankDate}},
            {"date no-break space", QStringLiteral("\u00a0"), {blankDate}},
            {"date line breaks", QStringLiteral("\n\n"), {badDate(QStringLiteral("\n\n"))}},
            {"date word", QStringLiteral("yesterday"), {badDate(QStringLiteral("yesterday"))}},
            {"date leap day", QStringLiteral("2024-02-29"), {}},
            {"date no leap day", QStringLiteral("2025-02-29"), {badDate(QStringLiteral("2025-02-29"))}},
            {"date month 13", QStringLiteral("2025-13-01"), {badDate(QStringLiteral("2025-13-01"))}},
            {"date one-digit month", QStringLiteral("2025-3-01"), {badDate(QStringLiteral("2025-3-01"))}},
            {"date with time",
             QStringLiteral("2025-03-01T10:00:00Z"),
             {badDate(QStringLiteral("2025-03-01T10:00:00Z"))}},
            {"date padded", QStringLiteral(" 2025-03-01"), {badDate(QStringLiteral(" 2025-03-01"))}},
            {"date slashes", QStringLiteral("2025/03/01"), {badDate(QStringLiteral("2025/03/01"))}},
            // The bundle's own text goes into the message as it is, placeholders and all.
            {"date holding placeholders", QStringLiteral("%2-%1"), {badDate(QStringLiteral("%2-%1"))}},
        };
        for (const auto &row : dates) {
            RemotePromptBundle d = cleanBundle();
            d.updatedAt = row.value;
            QTest::newRow(row.name) << d << row.issues;
        }

        // The engine version is optional and its absence raises nothing. When present it must
        // equal the app's 1: both the higher 2 and the lower 0 are errors. The three rows share
        // one b because each overwrites the same member.
        b = cleanBundle();
        b.engineVersion.reset();
        QTest::newRow("engine absent") << b << QStringList();
        b.engineVersion = 2;
        QTest::newRow("engine 2") << b
                                  << QStringList{"engineVersion|E|Inkompatibilis motor-verzió: a JSON 2-es, az app "
                                                 "1-es promptmotort vár."};
        b.engineVersion = 0;
        QTest::newRow("engine 0") << b
                                  << QStringList{"engineVersion|E|Inkompatibilis motor-verzió: a JSON 0-es, az app "
                                                 "1-es promptmotort vár."};

        // Letter case does not matter here: JSON and Markdown pass although the accepted names are
        // in small letters.
        for (const char *format : {"JSON", "Markdown", "text", "mixed"}) {
            b = cleanBundle();
            b.outputFormat = QString::fromLatin1(format);
            QTest::addRow("format %s", format) << b << QStringList();
        }
        b = cleanBundle();
        b.outputFormat.reset();
        QTest::newRow("format absent") << b << QStringList();
        // The message quotes the format as written, so Yaml keeps its capital and %1%2 stays
        // literal. An empty string is a present value and gets the warning, unlike the absent
        // format above.
        for (const char *format : {"yaml", "Yaml", "", "%1%2"}) {
            b = cleanBundle();
            b.outputFormat = QString::fromLatin1(format);
            QTest::addRow("format '%s'", format)
                << b
                << QStringList{QStringLiteral("outputFormat|W|Ismeretlen outputFormat: \"")
                               + QString::fromLatin1(format)
                               + QStringLiteral("\". Elfogadott: json, markdown, text, mixed.")};
        }

        b = cleanBundle();
        b.prompts.clear();
        QTest::newRow("no case prompts")
            << b << QStringList{"prompts|E|A `prompts` szótár üres — nincs ügytípus-specifikus prompt."};

        // Keys are matched with their case, so Criminal is unknown. All unknown keys share one
        // warning, sorted with capitals first: inserted as foo, Bar, Criminal, they are listed as
        // Bar, Criminal, foo. The default-built prompts add no warnings about blank text, because
        // their fields are absent and not blank.
        b = cleanBundle();
        b.prompts.insert(QStringLiteral("foo"), RemoteCasePrompt());
        b.prompts.insert(QStringLiteral("Bar"), RemoteCasePrompt());
        b.prompts.insert(QStringLiteral("Criminal"), RemoteCasePrompt());
        QTest::newRow("unknown keys")
            << b
            << QStringList{"prompts.*|W|Ismeretlen ügytípus-kulcsok: Bar, Criminal, foo. Az app figyelmen kívül hagyja "
                           "ezeket."};

        // Two fields are blanked but one warning is expected, as caseTypeLayer is not among the
        // checked fields. Here a text with a line break does count as blank, unlike in the date.
        b = cleanBundle();
        b.prompts[QStringLiteral("criminal")].letterSystemPromptDE = QStringLiteral("  \n");
        b.prompts[QStringLiteral("criminal")].caseTypeLayer = QStringLiteral(" ");
        QTest::newRow("blank case prompt")
            << b
            << QStringList{"prompts.criminal.letterSystemPromptDE|W|Üres szöveg: criminal.letterSystemPromptDE. Üres "
                           "promptot az app figyelmen kívül hagy."};

        b = cleanBundle();
        RemoteCasePrompt blank;
        // Going through fields() blanks each listed member, including those the validator passes
        // over, so the row also shows that these stay silent.
        for (const RemoteCasePrompt::Field &field : RemoteCasePrompt::fields())
            blank.*field.member = QString();
        b.prompts.insert(QStringLiteral("labor"), blank);
        b.prompts.insert(QStringLiteral("ismeretlen"), blank);
        // Eleven lines in all: one for the unknown key, then five for each of the two entries. An
        // unknown key does not spare its entry the check for blank texts.
        QStringList blanks;
        blanks.append(QStringLiteral("prompts.*|W|Ismeretlen ügytípus-kulcsok: ismeretlen. Az app figyelmen kívül "
                                     "hagyja ezeket."));
        // Entries in the map's order; inside an entry the five checked keys in their order.
        for (const char *key : {"ismeretlen", "labor"}) {
            for (const char *field : {"schema", "letterSystemPromptHU", "letterSystemPromptDE", "letterSystemPromptPL",
                                      "tenyallasSystemPrompt"}) {
                const QString path = QString::fromLatin1(key) + QLatin1Char('.') + QLatin1String(field);
                blanks.append(QStringLiteral("prompts.") + path + QStringLiteral("|W|Üres szöveg: ") + path
                              + QStringLiteral(". Üres promptot az app figyelmen kívül hagy."));
            }
        }
        QTest::newRow("all case prompts blank") << b << blanks;

        // Without the section there is one warning and no issue for the prompts or templates it
        // would have held.
        b = cleanBundle();
        b.global.reset();
        QTest::newRow("no global") << b
                                   << QStringList{"global|W|Hiányzik a `global` szekció — az általános promptok (OCR, "
                                                  "osztályozás, stb.) maradnak a beépítetteken."};

        // These two base prompts may be blank without a warning, whether they hold spaces or
        // nothing.
        b = cleanBundle();
        b.global->letterBaseSystem = QStringLiteral("   ");
        b.global->tenyallasBaseSystem = QString();
        QTest::newRow("blank base prompts pass") << b << QStringList();

        b = cleanBundle();
        b.global->deadlineSystemPrompt = QStringLiteral("\t\n");
        QTest::newRow("blank deadline prompt")
            << b << QStringList{"global.deadlineSystemPrompt|W|Üres globális prompt: deadlineSystemPrompt."};

        // The members are set in a different order from the one expected, which shows that the
        // issues follow the validator's own key order. The line separator U+2028 counts as blank
        // too.
        b = cleanBundle();
        b.global->ocrUserPrompt = QString();
        b.global->corpusIurisSystemPrompt = QStringLiteral(" ");
        b.global->classificationSystemPrompt = QStringLiteral("\u2028");
        QTest::newRow("blank globals in key order")
            << b
            << QStringList{"global.ocrUserPrompt|W|Üres globális prompt: ocrUserPrompt.",
                           "global.classificationSystemPrompt|W|Üres globális prompt: classificationSystemPrompt.",
                           "global.corpusIurisSystemPrompt|W|Üres globális prompt: corpusIurisSystemPrompt."};

        // A template of spaces is reported twice, as blank and as lacking the placeholder. The
        // empty template in the next row gets the first of these alone, and an absent one gets
        // neither.
        b = cleanBundle();
        b.global->tenyallasUserTemplate = QStringLiteral("   ");
        QTest::newRow("template of spaces")
            << b
            << QStringList{"global.tenyallasUserTemplate|W|Üres globális prompt: tenyallasUserTemplate.",
                           kDocumentMissingTenyallas};

        b = cleanBundle();
        b.global->tenyallasUserTemplate = QString();
        QTest::newRow("empty template")
            << b << QStringList{"global.tenyallasUserTemplate|W|Üres globális prompt: tenyallasUserTemplate."};

        b = cleanBundle();
        b.global->tenyallasUserTemplate = QStringLiteral("Forrás: {{SOURCE_NAME}}");
        QTest::newRow("facts template without document") << b << QStringList{kDocumentMissingTenyallas};

        // The placeholder is matched with its case, so {{document}} does not stand in for
        // {{DOCUMENT}}.
        b = cleanBundle();
        b.global->bizonyitekokUserTemplate = QStringLiteral("{{document}}");
        QTest::newRow("evidence placeholder in small letters") << b << QStringList{kDocumentMissingBizonyitekok};

        b = cleanBundle();
        b.global->tenyallasUserTemplate.reset();
        b.global->bizonyitekokUserTemplate.reset();
        QTest::newRow("templates absent") << b << QStringList();

        b = cleanBundle();
        b.global->tenyallasUserTemplate = QStringLiteral("x");
        b.global->bizonyitekokUserTemplate = QStringLiteral("y");
        QTest::newRow("both templates without document")
            << b << QStringList{kDocumentMissingTenyallas, kDocumentMissingBizonyitekok};

        // Starts from a default-built bundle, whose date, prompts and global section are missing
        // already. An error does not end the validation: four errors and then one warning come out
        // in this fixed order.
        RemotePromptBundle worst;
        worst.bundleVersion = 0;
        worst.engineVersion = 2;
        QTest::newRow("five problems in order")
            << worst
            << QStringList{"bundleVersion|E|A bundleVersion értéke érvénytelen (0). Legalább 1 szükséges.", blankDate,
                           "engineVersion|E|Inkompatibilis motor-verzió: a JSON 2-es, az app 1-es promptmotort vár.",
                           "prompts|E|A `prompts` szótár üres — nincs ügytípus-specifikus prompt.",
                           "global|W|Hiányzik a `global` szekció — az általános promptok (OCR, osztályozás, stb.) "
                           "maradnak a beépítetteken."};
    }

    void checks()
    {
        QFETCH(RemotePromptBundle, bundle);
        QFETCH(QStringList, issues);
        const PromptValidationResult result = pvx::validateBundle(bundle);
        QCOMPARE(described(result), issues);

        // errors() is the error issues in their order, and decides hasErrors().
        QStringList errors;
        for (const QString &line : issues) {
            // Section 1 is the severity: for "global|W|text" it is W and the line is left out. A
            // bar inside the message would do no harm, as it comes after this section.
            if (line.section(QLatin1Char('|'), 1, 1) == QLatin1String("E"))
                errors.append(line);
        }
        // The braces wrap the list of errors in a result again, so described() can be used for it
        // as well.
        QCOMPARE(described({result.errors()}), errors);
        QCOMPARE(result.hasErrors(), !errors.isEmpty());
    }

    // The same bundle as in the row with five problems. Its warning about the global section must
    // not show up in the joined text, which holds the four error messages without field names,
    // parted by " | ".
    void joinedErrorsAndIdentity()
    {
        RemotePromptBundle bundle;
        bundle.bundleVersion = 0;
        bundle.engineVersion = 2;
        const PromptValidationResult result = pvx::validateBundle(bundle);
        QCOMPARE(result.errors().size(), 4);
        QCOMPARE(result.joinedErrorMessages(),
                 QStringLiteral("A bundleVersion értéke érvénytelen (0). Legalább 1 szükséges. | A `updatedAt` mező "
                                "hiányzik vagy üres. | Inkompatibilis motor-verzió: a JSON 2-es, az app 1-es "
                                "promptmotort vár. | A `prompts` szótár üres — nincs ügytípus-specifikus prompt."));
        // A set drops duplicates, so equal sizes below prove that no two issues of one run share
        // an id.
        QSet<QUuid> ids;
        for (const PromptValidationIssue &issue : result.issues) {
            QVERIFY(!issue.id.isNull());
            ids.insert(issue.id);
        }
        QCOMPARE(ids.size(), result.issues.size());
        // A new id on every run.
        QVERIFY(pvx::validateBundle(bundle).issues.first().id != result.issues.first().id);
    }

    void acceptedFormats()
    {
        // Compared as sets, so the order of the names is not part of the contract, but their small
        // letters are.
        QCOMPARE(pvx::acceptedOutputFormats(), (QSet<QString>{"json", "markdown", "text", "mixed"}));
    }
};

// Stays inside the namespace, where the class can be named without a qualifier.
PVX_GUI_TEST_MAIN(TestPromptValidation)

} // namespace tst_PromptValidation

#include "tst_PromptValidation.moc"
