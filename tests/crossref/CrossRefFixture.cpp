/*
 * Builds small legal databases for the tests and holds the helpers that drive and compare what is
 * read from them. Row builders such as paragraph() make JSON objects, LegalSources groups them,
 * and buildLegalDatabase() writes them as files and runs the external builder over them.
 * CrossRefParts then wires state, searches and controller over one database pool. Reads finish
 * later than the calls that start them, so a test calls settle() before it looks at the state, and
 * the destructor of CrossRefParts does the same.
 */
#include "CrossRefFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>

#include <sqlite3.h>

#include <stdexcept>

namespace pvx::test {

namespace {

// Writes one compact JSON object per line, replacing a file that is already there. An empty list
// gives an empty file. The result of mkpath() is not looked at: a folder that could not be made
// shows up as a failed open().
void writeLines(const QString &path, const QList<QJsonObject> &rows)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path.toStdString());
    for (const QJsonObject &row : rows)
        file.write(QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n');
}

// Keeps the key in the row with a JSON null when there is no text. An empty string stays an empty
// string, so a missing title and an empty one remain two different cases.
QJsonValue optionalValue(const std::optional<QString> &text)
{
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

}  // namespace

QJsonObject jurisdiction(const QString &code)
{
    return {{"code", code}, {"name", code + QStringLiteral(" (test)")}};
}

// The pair also names the paragraph file: "US" and "UCC-9" belong to the key "US-UCC-9" in
// LegalSources::paragraphs.
QJsonObject legalCode(const QString &jurisdiction, const QString &code)
{
    return {{"jurisdiction", jurisdiction},
            {"code", code},
            {"name", code + QStringLiteral(" (test)")},
            {"year", QJsonValue::Null}};
}

QJsonObject paragraph(const QString &code, const std::optional<QString> &number, const std::optional<QString> &title,
                      const QString &content)
{
    return {{"code", code},
            {"paragraph_number", optionalValue(number)},
            {"title", optionalValue(title)},
            {"content", content},
            {"section", QJsonValue::Null}};
}

QJsonObject bridgeEntry(const QString &from, const QString &term, const QStringList &targets)
{
    return {{"from", from}, {"term", term}, {"to", QJsonArray::fromStringList(targets)}};
}

QJsonObject glossaryEntry(const QString &term, const QString &category, const QString &text)
{
    QJsonObject entry{{"term", term},
                      {"category", category},
                      {"related_terms", QJsonValue::Null},
                      {"jurisdictions", QJsonValue::Null},
                      {"legal_systems", QJsonValue::Null}};
    // Each language gets two keys, for example translation_hu and description_hu, so the text
    // lands in eight fields and its words count that often for an entry.
    for (const char *language : {"hu", "en", "de", "pl"}) {
        entry.insert(QStringLiteral("translation_") + QLatin1String(language), text);
        entry.insert(QStringLiteral("description_") + QLatin1String(language), text);
    }
    return entry;
}

QString buildLegalDatabase(const QString &folder, const QString &name, const LegalSources &sources)
{
    // The source folder carries the database's name, so several databases can be built in one
    // folder: "a.db" gets "sources-a.db".
    const QString root = folder + QStringLiteral("/sources-") + name;
    writeLines(root + QStringLiteral("/jurisdictions.jsonl"), sources.jurisdictions);
    writeLines(root + QStringLiteral("/codes.jsonl"), sources.codes);
    for (auto it = sources.paragraphs.cbegin(); it != sources.paragraphs.cend(); ++it)
        writeLines(root + QStringLiteral("/paragraphs/") + it.key() + QStringLiteral(".jsonl"), it.value());
    // An empty glossary or bridge leaves its file out altogether, instead of giving the builder an
    // empty one.
    if (!sources.glossary.isEmpty())
        writeLines(root + QStringLiteral("/glossary.jsonl"), sources.glossary);
    if (!sources.bridge.isEmpty())
        writeLines(root + QStringLiteral("/crossref_bridge.jsonl"), sources.bridge);

    const QString output = folder + QLatin1Char('/') + name;
    QProcess process;
    // The builder's path and the schema are fixed at compile time. Arguments go as a list, without
    // a shell, so paths with spaces need no quoting.
    process.start(QStringLiteral(PVX_LEGALDB_BUILDER),
                  {"--schema", PVX_LEGALDB_SCHEMA, "--output", output, "--source", root});
    process.waitForFinished(60000);
    // The exit status is asked first because the exit code means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("the builder refused the sources: " + process.readAllStandardError().toStdString());
    return output;
}

// Stops at the first table that cannot be dropped, for instance one that does not exist. Each
// statement commits on its own, so the tables dropped before it stay dropped.
void dropTables(const QString &path, const QStringList &tables)
{
    sqlite3 *db = nullptr;
    // Without SQLITE_OPEN_CREATE a wrong path is an error and does not leave a new, empty database
    // behind.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed;
        // closing a null handle does nothing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    for (const QString &table : tables) {
        // SQL cannot bind a table name as a parameter, so the name goes into the statement as
        // given and must be a plain identifier.
        const QByteArray sql = "DROP TABLE " + table.toUtf8() + ';';
        char *message = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The text is copied first because sqlite3_free() releases the message.
            const std::string text = message ? message : "unknown";
            sqlite3_free(message);
            sqlite3_close(db);
            throw std::runtime_error("cannot drop " + table.toStdString() + ": " + text);
        }
    }
    sqlite3_close(db);
}

// With two leading words, 6 markers and a total of 30, the filler loop adds 22 words. The total is
// a lower bound: if leading words and markers already exceed it, nothing is added and nothing is
// cut off.
QString wordsWithMarkers(const QStringList &leading, int markers, int total)
{
    QStringList words = leading;
    for (int i = 0; i < markers; ++i)
        words.append(QStringLiteral("the"));
    // A Hungarian word without accented letters: a paragraph with several accented words is never
    // English, whatever its markers.
    while (words.size() < total)
        words.append(QStringLiteral("kamat"));
    return words.join(QLatin1Char(' '));
}

LegalSources standardSources()
{
    LegalSources sources;
    sources.jurisdictions = {jurisdiction("US"), jurisdiction("HU")};
    // The US codes stand in neither text nor number order, and as plain text UCC-10 sorts before
    // UCC-9, so a list that is merely passed through or sorted as text can be told from one sorted
    // by number.
    sources.codes = {legalCode("US", "CFR-12"), legalCode("US", "UCC-9"), legalCode("US", "UCC-1"),
                     legalCode("US", "UCC-10"), legalCode("HU", "Ptk"),   legalCode("HU", "GENFI-1965")};
    // "Negotiation" occurs in four of the five US paragraphs, across three codes; UCC-10 is the
    // one without it. Changing these texts changes what a search for the word finds.
    sources.paragraphs.insert(
        "US-UCC-1",
        {paragraph("UCC-1", "1-201", "General definitions.", "Negotiation of instruments: general definitions."),
         paragraph("UCC-1", "1-204", "Value.", "A person gives value for rights in negotiation.")});
    sources.paragraphs.insert("US-UCC-9",
                              {paragraph("UCC-9", "9-330", "Priority of purchaser of chattel paper.",
                                         "A purchaser of instruments in negotiation has priority.")});
    sources.paragraphs.insert("US-UCC-10", {paragraph("UCC-10", "10-101", "Short title.", "Effective date.")});
    sources.paragraphs.insert(
        "US-CFR-12",
        {paragraph("CFR-12", "1.1", "Negotiation rules", "Rules on the negotiation of instruments by banks.")});
    const QStringList holderCourse{QStringLiteral("holder"), QStringLiteral("course")};
    // Markers make up 6 of 30 words (20%), 5 of 30 (about 17%) and 18 of 20 (90%), so the third is
    // rich in markers but short. The fourth is ordinary accented Hungarian without the two leading
    // words.
    sources.paragraphs.insert(
        "HU-Ptk",
        {paragraph("Ptk", "1", "Hat jelölő", wordsWithMarkers(holderCourse, 6, 30)),
         paragraph("Ptk", "2", "Öt jelölő", wordsWithMarkers(holderCourse, 5, 30)),
         paragraph("Ptk", "3", "Húsz szó", wordsWithMarkers(holderCourse, 18, 20)),
         paragraph("Ptk", "4", "A váltóbirtokos", "A váltó birtokosa a váltóból eredő jogokat gyakorolhatja.")});
    // The two "1. cikk" rows differ in content and stand apart, so a test can see which one was
    // taken. "11. cikk" ends in "1. cikk" and would be caught by a comparison of endings, and the
    // closing clause has no number at all.
    sources.paragraphs.insert("HU-GENFI-1965",
                              {paragraph("GENFI-1965", "1. cikk", std::nullopt, "Első cikk, korábbi szöveg."),
                               paragraph("GENFI-1965", "2. cikk", std::nullopt, "Második cikk."),
                               paragraph("GENFI-1965", std::nullopt, "Záradék", "Szám nélküli bekezdés."),
                               paragraph("GENFI-1965", "1. cikk", std::nullopt, "Első cikk, későbbi szöveg."),
                               paragraph("GENFI-1965", "11. cikk", std::nullopt, "Tizenegyedik cikk.")});

    // Ten entries, so that the full-text ranking has terms that are rare: the long maxim names
    // res judicata in every text and outranks the short entry of that name.
    const QString resJudicata = QStringLiteral("res judicata res judicata res judicata");
    // "Cessió" repeats the pattern: "Cessió legis" has the word four times in its text, while the
    // entry named just "Cessió" does not have it there.
    sources.glossary = {
        glossaryEntry("Actio", "ROMAN_LAW", "Kereset, a per megindítása."),
        glossaryEntry("Bona fides", "LATIN_MAXIM", "Jóhiszeműség a szerződésben."),
        glossaryEntry(QStringLiteral(u"Cessió"), "CIVIL_LAW", "Követelés átruházása."),
        glossaryEntry(QStringLiteral(u"Cessió legis"), "CIVIL_LAW",
                      QStringLiteral(u"Cessió cessió cessió a törvény erejénél fogva; cessió.")),
        glossaryEntry("Dolus malus", "CRIMINAL_LAW", "Rosszhiszemű szándék."),
        glossaryEntry("Lex mercatoria", "COMMERCIAL", "A kereskedők szokásjoga."),
        glossaryEntry("Mala fides", "LATIN_MAXIM", "Rosszhiszeműség."),
        glossaryEntry("Ne bis in idem", "PROCEDURAL", "Kétszeres eljárás tilalma."),
        glossaryEntry("Res judicata", "PROCEDURAL", "Jogerősen eldöntött ügy."),
        glossaryEntry("Res judicata pro veritate habetur", "LATIN_MAXIM", resJudicata),
        glossaryEntry("Ultima ratio", "LATIN_MAXIM", "Végső eszköz."),
    };
    return sources;
}

// Members are built in the order the class declares them, and the later ones take the earlier ones
// as arguments. Moving a declaration can hand a constructor an object that does not exist yet.
CrossRefParts::CrossRefParts(const QString &folder, std::shared_ptr<DatabasePool> pool)
    : defaults(folder + QStringLiteral("/defaults.conf")), language(defaults), database(std::move(pool)),
      state(language), sources(state, database), search(state, database, sources), glossary(state, database),
      controller(state, defaults, sources, glossary)
{}

// The body runs before any member is destroyed, so state and database are still whole while it
// waits.
CrossRefParts::~CrossRefParts()
{
    // A read still running would apply its result to a state that is gone.
    settle(state);
}

bool settle(UCCCrossRefViewState &state, int timeoutMs)
{
    // With nothing in flight no signal would come, and the wait would last the whole time-out.
    if (state.requestsInFlight() == 0)
        return true;
    QSignalSpy settled(&state, &UCCCrossRefViewState::requestsSettled);
    // wait() runs the event loop, which lets results arrive. The count is read again in case the
    // signal was missed but the reads are done.
    return settled.wait(timeoutMs) || state.requestsInFlight() == 0;
}

// Keeps order and duplicates, as the three helpers below do, so a comparison checks the sorting
// too.
QStringList codesOf(const QList<LegalCode> &codes)
{
    QStringList list;
    for (const LegalCode &code : codes)
        list.append(code.code);
    return list;
}

QStringList numbersOf(const QList<LegalParagraph> &paragraphs)
{
    QStringList list;
    // A paragraph without a number shows as "-", so it keeps its place in the list.
    for (const LegalParagraph &paragraph : paragraphs)
        list.append(paragraph.paragraphNumber.value_or(QStringLiteral("-")));
    return list;
}

// Contents tell apart paragraphs that share a number, such as the two "1. cikk" rows.
QStringList contentsOf(const QList<LegalParagraph> &paragraphs)
{
    QStringList list;
    for (const LegalParagraph &paragraph : paragraphs)
        list.append(paragraph.content);
    return list;
}

QStringList termsOf(const QList<LegalGlossaryEntry> &entries)
{
    QStringList list;
    for (const LegalGlossaryEntry &entry : entries)
        list.append(entry.term);
    return list;
}

}  // namespace pvx::test
