/*
 * Runs the database builder as a child process and checks its exit code, its error output and the
 * files it leaves, then reads the shipped database through LegalDatabaseService. The first tests
 * build from the fixture's sources or from spoiled JSON Lines files, with the results in a
 * temporary directory that goes away with the test. The last two open the shipped file read-only
 * and so check its data rather than the builder's conduct. The paths of the builder, the schema,
 * the fixture and the shipped file are macros that the build has to define. Expected errors are
 * matched as parts of the error output, so file name, line number and wording are a contract with
 * the builder.
 */
#include "legaldb/LegalDatabaseService.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LegalDatabaseBuilder {

using namespace pvx;

namespace {

struct Run
{
    // The same value stands for a process that crashed, so a comparison with 0 or 1 fails in that
    // case.
    int exitCode = -1;
    QString errors;
};

// Blocks until the builder ends, for at most 60 seconds; waitForFinished gathers the output
// itself, so no event loop has to run. Standard output is not kept. The error text is decoded as
// UTF-8, since messages quote terms that may have accented letters.
Run runBuilder(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PVX_LEGALDB_BUILDER), arguments);
    process.waitForFinished(60000);
    // The exit code of a crashed process has no meaning in Qt, so it is replaced by -1 and cannot
    // pass for the 1 that badSources expects.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

// A file that cannot be opened reads as empty. Two such files would compare equal, so a caller
// that compares contents must also check that there is some.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file of the same name is truncated, which lets badSources replace its own good sources. The
// destructor closes the file on return, so the content is on disk before the builder starts. A
// failed QVERIFY leaves this helper and marks the test as failed, but the caller goes on.
void writeFile(const QString &path, const QByteArray &content)
{
    // QFile::open creates no folders, and rows such as "paragraphs/HU-Ptk.jsonl" need one below
    // the source folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

}  // namespace

class TestLegalDatabaseBuilder : public QObject
{
    Q_OBJECT

private slots:
    void sameInputsGiveTheSameBytes();
    void missingOptionalSourceStillBuilds();
    void badSources_data();
    void badSources();
    void shippedDatabase();
    void shippedGlossary();
};

// Builds twice from the same inputs and compares whole files. A time stamp, a random value, an
// unstable order or the output's own name written into the database would make the bytes differ.
void TestLegalDatabaseBuilder::sameInputsGiveTheSameBytes()
{
    QTemporaryDir dir;
    const QStringList common{"--schema", PVX_LEGALDB_SCHEMA, "--source", PVX_LEGALDB_FIXTURE_SOURCES};
    for (const QString &name : {QStringLiteral("one.sqlite"), QStringLiteral("two.sqlite")}) {
        const Run run = runBuilder(common + QStringList{"--output", dir.filePath(name)});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    }
    const QByteArray one = readAll(dir.filePath(QStringLiteral("one.sqlite")));
    // Rules out that both reads failed and gave two equal empty arrays.
    QVERIFY(one.size() > 4096);
    QVERIFY(one == readAll(dir.filePath(QStringLiteral("two.sqlite"))));
    // The result must also match the fixture byte for byte. A change of the schema, the fixture's
    // sources or the builder that alters the bytes therefore needs a new fixture as well.
    QVERIFY(one == readAll(QStringLiteral(PVX_LEGALDB_FIXTURE)));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("one.sqlite.part"))));
}

// A folder given with --optional-source may be absent, here "no-data-pack", which nothing creates.
// The build must still succeed from the --source folder, and the search shows that the result is
// usable and not just present.
void TestLegalDatabaseBuilder::missingOptionalSourceStillBuilds()
{
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("db.sqlite"));
    const Run run = runBuilder({"--schema", PVX_LEGALDB_SCHEMA, "--output", output, "--source",
                                PVX_LEGALDB_FIXTURE_SOURCES, "--optional-source", dir.filePath("no-data-pack")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    LegalDatabaseService service(LegalDatabaseService::openReadOnly(output));
    // The limit of 3 is above the expected count, so 1 is the number of matches and not the effect
    // of the limit.
    QCOMPARE(service.search(QStringLiteral(u"Kündigung"), {}, 3).size(), 1);
}

// Each row gives a source file, its whole content and a part of the expected error. The content
// joins or replaces the two good files that badSources writes first, so rows for codes rely on the
// jurisdiction HU and rows for paragraphs rely on its code Ptk. Line numbers in messages count
// from 1.
void TestLegalDatabaseBuilder::badSources_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const QByteArray jurisdiction = "{\"code\": \"HU\", \"name\": \"H\"}\n";
    QTest::newRow("broken JSON") << "jurisdictions.jsonl" << jurisdiction + "{\"code\": \n"
                                 << "jurisdictions.jsonl:2: ";
    QTest::newRow("jurisdiction twice") << "jurisdictions.jsonl" << jurisdiction + jurisdiction
                                        << "jurisdictions.jsonl:2: jurisdiction HU given twice";
    QTest::newRow("unknown jurisdiction")
        << "codes.jsonl" << QByteArray("{\"jurisdiction\": \"XX\", \"code\": \"A\", \"name\": \"N\", \"year\": null}\n")
        << "codes.jsonl:1: unknown jurisdiction XX";
    QTest::newRow("year not an integer")
        << "codes.jsonl"
        << QByteArray("{\"jurisdiction\": \"HU\", \"code\": \"A\", \"name\": \"N\", \"year\": \"1999\"}\n")
        << "codes.jsonl:1: \"year\" must be an integer or null";
    // 1e30 is a valid JSON number but far above the largest 64-bit integer, about 9.2e18. It must
    // be refused with the same message as a text and not be cut to some other year.
    QTest::newRow("year out of range")
        << "codes.jsonl" << QByteArray("{\"jurisdiction\": \"HU\", \"code\": \"A\", \"name\": \"N\", \"year\": 1e30}\n")
        << "codes.jsonl:1: \"year\" must be an integer or null";
    // HU-Ptk belongs to a known code, so the builder gets past the file name and reaches the check
    // of the content.
    QTest::newRow("paragraph without content")
        << "paragraphs/HU-Ptk.jsonl"
        << QByteArray("{\"code\": \"Ptk\", \"paragraph_number\": \"1\", \"content\": null}\n")
        << "HU-Ptk.jsonl:1: \"content\" must be a non-empty text";
    // HU is known but Nope is not among the codes. The fault lies in the file name, so the
    // expected message has no line number.
    QTest::newRow("paragraph file of no code")
        << "paragraphs/HU-Nope.jsonl" << QByteArray("{\"code\": \"Nope\", \"content\": \"x\"}\n")
        << "paragraphs/HU-Nope.jsonl: no code of";
    QTest::newRow("glossary without category")
        << "glossary.jsonl" << QByteArray("{\"term\": \"Lex\"}\n") << "glossary.jsonl:1: \"category\" must be";

    // A complete entry; each row below spoils one thing of one line.
    const auto entry = [](const char *term, const char *category, const char *related,
                          const char *descriptionPL = "Opis.") {
        // The placeholders are filled by number and not by position: %4 is the Polish description
        // although it stands before %3, the related terms. The four arguments go in with one call,
        // so a percent sign inside a term would not be taken for a placeholder.
        return QStringLiteral("{\"term\": \"%1\", \"category\": \"%2\", \"translation_hu\": \"Ford.\", "
                              "\"translation_en\": \"Transl.\", \"translation_de\": \"Übers.\", "
                              "\"translation_pl\": \"Tłum.\", \"description_hu\": \"Leírás.\", "
                              "\"description_en\": \"Description.\", \"description_de\": \"Beschreibung.\", "
                              "\"description_pl\": \"%4\", \"related_terms\": \"%3\", \"jurisdictions\": \"ALL\", "
                              "\"legal_systems\": \"Civil Law\"}\n")
            .arg(QString::fromUtf8(term), QLatin1String(category), QString::fromUtf8(related),
                 QString::fromUtf8(descriptionPL))
            .toUtf8();
    };
    const QByteArray bona = entry("Bona fides", "CIVIL_LAW", "Mala fides");
    const QByteArray mala = entry("Mala fides", "CIVIL_LAW", "Bona fides");
    // The category differs from that of the first entry as well, so the row also shows that a term
    // must be unique across categories and not just within one.
    QTest::newRow("glossary term repeated in other letter case")
        << "glossary.jsonl" << bona + mala + entry("bona Fides", "LATIN_MAXIM", "Mala fides")
        << "glossary.jsonl:3: the term \"bona Fides\" repeats the entry of";
    // The text has an i followed by a combining acute accent (U+0301), where normal form C has the
    // single letter í. Both look the same on screen, so the message has to name the reason.
    QTest::newRow("glossary term not in normal form C")
        << "glossary.jsonl" << bona + mala + entry("Acti\u0301o", "ROMAN_LAW", "Bona fides")
        << "glossary.jsonl:3: \"term\" is not in Unicode normal form C";
    // One letter more than the known LATIN_MAXIM, so a comparison of beginnings would wrongly
    // accept it.
    QTest::newRow("glossary category unknown")
        << "glossary.jsonl" << bona + mala + entry("Lex", "LATIN_MAXIMS", "Bona fides")
        << "glossary.jsonl:3: \"LATIN_MAXIMS\" is not a glossary category";
    QTest::newRow("glossary Polish description blank")
        << "glossary.jsonl" << bona + entry("Mala fides", "CIVIL_LAW", "Bona fides", " ")
        << "glossary.jsonl:2: \"description_pl\" must be a non-blank text";
    // The first name in the list resolves and the second does not, so the builder has to look up
    // the names after the first too.
    QTest::newRow("glossary related term dangling")
        << "glossary.jsonl" << bona + entry("Mala fides", "CIVIL_LAW", "Bona fides,Dolus malus")
        << "glossary.jsonl:2: the related term \"Dolus malus\" names no entry";
    // The name is in lower case while the term is "Mala fides", so the comparison of an entry with
    // its own related terms has to ignore case.
    QTest::newRow("glossary related term is the entry itself")
        << "glossary.jsonl" << bona + entry("Mala fides", "CIVIL_LAW", "Bona fides,mala fides")
        << "glossary.jsonl:2: the related term \"mala fides\" is the entry itself";

    const QByteArray goods = QByteArrayLiteral("{\"from\": \"en\", \"term\": \"goods\", \"to\": [\"áru\"]}\n");
    QTest::newRow("bridge language unknown")
        << "crossref_bridge.jsonl" << goods + QByteArrayLiteral("{\"from\": \"de\", \"term\": \"ware\", \"to\": []}\n")
        << "crossref_bridge.jsonl:2: \"from\" must be \"en\" or \"hu\"";
    QTest::newRow("bridge term repeated") << "crossref_bridge.jsonl" << goods + goods
                                          << "crossref_bridge.jsonl:2: the term \"goods\" repeats the entry of";
    // Lower case is required of the source and not produced by the builder: "Goods" is an error,
    // not another spelling of "goods".
    QTest::newRow("bridge term in upper case")
        << "crossref_bridge.jsonl" << QByteArrayLiteral("{\"from\": \"en\", \"term\": \"Goods\", \"to\": []}\n")
        << "crossref_bridge.jsonl:1: the term \"Goods\" must be lower case";
    QTest::newRow("bridge target with a prefix mark")
        << "crossref_bridge.jsonl" << QByteArrayLiteral("{\"from\": \"hu\", \"term\": \"áru\", \"to\": [\"goods*\"]}\n")
        << "crossref_bridge.jsonl:1: every target must be a trimmed text without quotes, * or |";
    // An equals sign at the start of a target is a mark and needs a word right after it. This row
    // and the next two give it no word, a second mark and a blank; the three share one message.
    QTest::newRow("bridge whole-word mark alone")
        << "crossref_bridge.jsonl" << QByteArrayLiteral("{\"from\": \"hu\", \"term\": \"áru\", \"to\": [\"=\"]}\n")
        << "crossref_bridge.jsonl:1: every target must be a trimmed text without quotes, * or |";
    QTest::newRow("bridge whole-word mark twice")
        << "crossref_bridge.jsonl"
        << QByteArrayLiteral("{\"from\": \"hu\", \"term\": \"áru\", \"to\": [\"==goods\"]}\n")
        << "crossref_bridge.jsonl:1: every target must be a trimmed text without quotes, * or |";
    QTest::newRow("bridge whole-word mark before a blank")
        << "crossref_bridge.jsonl"
        << QByteArrayLiteral("{\"from\": \"hu\", \"term\": \"áru\", \"to\": [\"= goods\"]}\n")
        << "crossref_bridge.jsonl:1: every target must be a trimmed text without quotes, * or |";
    QTest::newRow("bridge targets not a list")
        << "crossref_bridge.jsonl" << QByteArrayLiteral("{\"from\": \"hu\", \"term\": \"áru\", \"to\": \"goods\"}\n")
        << "crossref_bridge.jsonl:1: \"to\" must be a list of texts";
    // Here the target and not the term is decomposed, an a followed by U+0301, so the message
    // names the field "to".
    QTest::newRow("bridge target not in normal form C")
        << "crossref_bridge.jsonl"
        << QByteArrayLiteral("{\"from\": \"en\", \"term\": \"sale\", \"to\": [\"a\u0301ru\"]}\n")
        << "crossref_bridge.jsonl:1: \"to\" is not in Unicode normal form C";
}

// Runs the builder on one spoiled source per row and expects a refusal that names the fault and
// leaves no output behind.
void TestLegalDatabaseBuilder::badSources()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString sources = dir.filePath(QStringLiteral("src"));
    writeFile(sources + "/jurisdictions.jsonl", "{\"code\": \"HU\", \"name\": \"H\"}\n");
    writeFile(sources + "/codes.jsonl",
              "{\"jurisdiction\": \"HU\", \"code\": \"Ptk\", \"name\": \"P\", \"year\": 2013}\n");
    // Has to come after the two good files: a row for jurisdictions.jsonl or codes.jsonl
    // overwrites the good one, while a row for another name is added beside them.
    writeFile(sources + QLatin1Char('/') + file, content);

    const QString output = dir.filePath(QStringLiteral("db.sqlite"));
    // The option goes with each row, so one command line serves the whole table. Rows that have no
    // glossary file still expect their own error, not one about the glossary.
    const Run run =
        runBuilder({"--schema", PVX_LEGALDB_SCHEMA, "--output", output, "--source", sources, "--complete-glossary"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errors.contains(message), qPrintable(run.errors));
    // A failed build must leave neither a database nor the ".part" file, so that nobody takes a
    // half-written file for a good one.
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(!QFileInfo::exists(output + QStringLiteral(".part")));
}

void TestLegalDatabaseBuilder::shippedDatabase()
{
    // What the build puts in the resources, with or without the statute data pack.
    LegalDatabaseService service(LegalDatabaseService::openReadOnly(QStringLiteral(PVX_LEGALDB_SHIPPED)));

    // An upper bound: the database may lack some of these categories but must not have another
    // one. That they are all there follows from the counts in shippedGlossary.
    const QStringList known{"LATIN_MAXIM", "ROMAN_LAW", "PROCEDURAL", "CIVIL_LAW",    "CRIMINAL_LAW", "CONSTITUTIONAL",
                            "COMMERCIAL",  "EU_INTL",   "COMMON_LAW", "LEGAL_PHRASE", "DOC_PHRASE"};
    const QStringList categories =
        service.read([](Database &db) { return LegalDatabaseService::glossaryCategoriesQuery(db); });
    QVERIFY(!categories.isEmpty());
    for (const QString &category : categories)
        QVERIFY2(known.contains(category), qPrintable(category));

    QCOMPARE(service.searchGlossary(QStringLiteral("servanda"), std::nullopt, 5).first().term,
             QStringLiteral("Pacta sunt servanda"));

    // Read in the order of the ids and not of the codes, so the comparison below fixes the order
    // in which the jurisdictions were numbered: US first, INT last.
    QStringList jurisdictions;
    service.read([&](Database &db) {
        db.forEachRow(QStringLiteral("SELECT code FROM jurisdictions ORDER BY id"), {},
                      [&](const Row &row) { jurisdictions << row.text("code"); });
    });
    QCOMPARE(jurisdictions, (QStringList{"US", "HU", "DE", "GB", "PL", "RU", "INT"}));

    const auto patterns = service.read(
        [](Database &db) { return LegalDatabaseService::casePatternsQuery(db, QStringLiteral(u"Polgári per"), 10); });
    QVERIFY(!patterns.isEmpty());

    // With the statute data pack: what the analysis and the cross-reference window look up.
    const qint64 paragraphs = service.read([](Database &db) {
        return db.fetchOptionalInt64(QStringLiteral("SELECT COUNT(*) FROM paragraphs")).value_or(0);
    });
    // The checks above have run by now. QSKIP leaves the function here, since the ones below need
    // statute texts.
    if (paragraphs == 0)
        QSKIP("built without the statute data pack");
    // Each citation is written as in a document and paired with the code and number it has to
    // find. With a limit of 1, "Ptk. 6:519. §" passes only if paragraph 6:519 of Ptk ranks first,
    // despite the dots and the section sign.
    for (const auto &[citation, expected] : {std::pair{QStringLiteral(u"Ptk. 6:519. §"), QStringLiteral("Ptk 6:519")},
                                             std::pair{QStringLiteral(u"Mt. 42. §"), QStringLiteral("Mt 42")},
                                             std::pair{QStringLiteral(u"UCC-A3 3-104"), QStringLiteral("UCC-A3 3-104")},
                                             std::pair{QStringLiteral(u"Btk. 12. §"), QStringLiteral("Btk 12")}}) {
        const QList<FTSResult> hits = service.search(citation, {}, 1);
        QVERIFY2(!hits.isEmpty(), qPrintable(citation));
        // A paragraph without a number gives "Ptk " with a trailing blank, which fails the
        // comparison and shows what was found.
        QCOMPARE(hits.at(0).paragraph.legalCodeCode + QLatin1Char(' ')
                     + hits.at(0).paragraph.paragraphNumber.value_or(""),
                 expected);
    }
    const auto geneva = service.read([](Database &db) {
        return LegalDatabaseService::paragraphsQuery(db, QStringLiteral("GENFI-1965"), QStringLiteral("HU"));
    });
    // A lower bound, so a source with further paragraphs still passes, while a truncated one does
    // not.
    QVERIFY(geneva.size() >= 78);
    QCOMPARE(geneva.at(0).paragraphNumber, std::optional<QString>(QStringLiteral("1. cikk")));
    const auto us = service.read([](Database &db) { return LegalDatabaseService::legalCodesQuery(db, "US"); });
    QVERIFY(
        std::any_of(us.begin(), us.end(), [](const LegalCode &code) { return code.code == QLatin1String("UCC-A3"); }));
    // Codes with accented letters are matched exactly by the per-code search.
    const QString fts = LegalDatabaseService::buildFTSQuery(QStringLiteral(u"határozat OR döntés"));
    // The limit is 3 as well, so the check asks for at least three matches in this code and not
    // for exactly three.
    QCOMPARE(service
                 .read([&](Database &db) {
                     return LegalDatabaseService::codeSearchQuery(db, fts, QStringLiteral(u"Ákr"), 3);
                 })
                 .size(),
             3);
}

void TestLegalDatabaseBuilder::shippedGlossary()
{
    // The glossary's subtitle promises 1040 terms in four languages.
    LegalDatabaseService service(LegalDatabaseService::openReadOnly(QStringLiteral(PVX_LEGALDB_SHIPPED)));
    // An empty query lists the glossary. The limit is far above 1040, so surplus entries would
    // show up too and not be cut off.
    const QList<LegalGlossaryEntry> entries = service.searchGlossary(QString(), std::nullopt, 10000);
    QCOMPARE(entries.size(), 1040);

    // The numbers add up to the 1040 entries checked above. Whoever moves an entry to another
    // category has to change two of them.
    const QHash<QString, int> wanted{
        {"LATIN_MAXIM", 400}, {"ROMAN_LAW", 120},     {"PROCEDURAL", 100}, {"CIVIL_LAW", 100},
        {"CRIMINAL_LAW", 70}, {"CONSTITUTIONAL", 50}, {"COMMERCIAL", 50},  {"COMMON_LAW", 50},
        {"EU_INTL", 40},      {"LEGAL_PHRASE", 40},   {"DOC_PHRASE", 20},
    };
    QHash<QString, int> counts;
    // An absent text and a text of blanks alone both count as not present.
    const auto present = [](const std::optional<QString> &text) { return text && !text->trimmed().isEmpty(); };
    for (const LegalGlossaryEntry &entry : entries) {
        ++counts[entry.category];
        QVERIFY2(present(entry.translationHU) && present(entry.translationEN) && present(entry.translationDE)
                     && present(entry.translationPL) && present(entry.descriptionHU) && present(entry.descriptionEN)
                     && present(entry.descriptionDE) && present(entry.descriptionPL),
                 qPrintable(entry.term));
    }
    QCOMPARE(counts, wanted);

    // Each related term opens its entry: the browser's jump searches for it with a limit of 5.
    const auto key = [](const QString &term) { return term.normalized(QString::NormalizationForm_C).toLower(); };
    // Names already looked up, so that a term related to many entries costs one search. The key is
    // taken before trimming: a name with a blank in front counts as another one and is merely
    // searched once more.
    QSet<QString> checked;
    for (const LegalGlossaryEntry &entry : entries) {
        // An absent list becomes an empty text and then no parts at all, so it fails the check for
        // two to five names below.
        const QStringList related = entry.relatedTerms.value_or(QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
        QVERIFY2(related.size() >= 2 && related.size() <= 5, qPrintable(entry.term));
        for (const QString &name : related) {
            if (checked.contains(key(name)))
                continue;
            checked.insert(key(name));
            const QList<LegalGlossaryEntry> hits = service.searchGlossary(name.trimmed(), std::nullopt, 5);
            // Here the entry may stand anywhere among the five hits; the stricter demand for first
            // place is made further down for the well-known maxims.
            QVERIFY2(std::any_of(hits.begin(), hits.end(),
                                 [&](const LegalGlossaryEntry &hit) { return key(hit.term) == key(name.trimmed()); }),
                     qPrintable(entry.term + QStringLiteral(" -> ") + name));
        }
    }

    // The terms an AI names most often for a legal text find their own entry first (the term
    // finder looks each up with a limit of 2).
    for (const char *term :
         {"nunc pro tunc", "res judicata", "lex posterior derogat legi priori", "lex specialis derogat legi generali",
          "pacta sunt servanda", "in dubio pro reo", "ne bis in idem", "nulla poena sine lege",
          "audiatur et altera pars", "actori incumbit probatio", "bona fides", "culpa in contrahendo",
          "rebus sic stantibus", "ultra vires", "prima facie"}) {
        // The found term is normalized and put in lower case, but the wanted one is compared as it
        // stands. Terms added to the list above must therefore be in lower case and in normal form
        // C.
        const QList<LegalGlossaryEntry> hits = service.searchGlossary(QString::fromUtf8(term), std::nullopt, 2);
        QVERIFY2(!hits.isEmpty() && key(hits.first().term) == QString::fromUtf8(term), term);
    }
}

PVX_GUILESS_TEST_MAIN(TestLegalDatabaseBuilder)

} // namespace tst_LegalDatabaseBuilder

#include "tst_LegalDatabaseBuilder.moc"
