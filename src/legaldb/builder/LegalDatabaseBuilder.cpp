/*
 * Turns folders of JSON Lines files into one SQLite database, where the first bad line or SQL
 * error ends the whole build with a Failure. Control starts in build, which runs one kind of
 * source over all folders before the next kind, so that codes can name a jurisdiction from another
 * folder. Each insert method streams its file through forEachJsonLine, checks the fields, binds
 * them to one reused Statement and runs it with checkStep. The running counts supply most row ids,
 * and the hashes of earlier keys catch repeats. Both live in the object and are not cleared, so
 * each build needs its own builder.
 */
#include "LegalDatabaseBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <cmath>

#include <sqlite3.h>

#include <functional>
#include <optional>

namespace pvx {

namespace {

using Failure = LegalDatabaseBuilder::Failure;

// Single exit for errors. Being noreturn, it lets callers go on after a failed check as if the
// value were good, without an else branch or a dummy return.
[[noreturn]] void fail(const QString &message)
{
    throw Failure(message.toStdString());
}

// Calls onLine with each non-blank line's object and a "file:line" label for messages.
void forEachJsonLine(const QString &path, const std::function<void(const QJsonObject &, const QString &)> &onLine)
{
    // Lines are read one at a time, so memory use follows the longest line, not the file size. An
    // exception from onLine passes straight through and ends the reading.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot read: %2").arg(path, file.errorString()));
    int lineNumber = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        ++lineNumber;
        if (line.trimmed().isEmpty())
            continue;
        const QString where = QStringLiteral("%1:%2").arg(path).arg(lineNumber);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError)
            fail(QStringLiteral("%1: %2").arg(where, error.errorString()));
        // Valid JSON may also be an array, which has no keys to look up and is refused here.
        if (!document.isObject())
            fail(QStringLiteral("%1: not a JSON object").arg(where));
        onLine(document.object(), where);
    }
}

// Absent, null, non-text and empty values all fail alike. The text comes back as written: it is
// not trimmed, so a value of blanks only passes.
QString requiredText(const QJsonObject &object, const char *key, const QString &where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString() || value.toString().isEmpty())
        fail(QStringLiteral("%1: \"%2\" must be a non-empty text").arg(where, QLatin1String(key)));
    return value.toString();
}

// Absent and null both mean no value; anything but a text is an error.
std::optional<QString> optionalText(const QJsonObject &object, const char *key, const QString &where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        fail(QStringLiteral("%1: \"%2\" must be a text or null").arg(where, QLatin1String(key)));
    return value.toString();
}

// JSON has only one kind of number and Qt hands it over as a double here, so being whole is tested
// by value: 2013 and 2013.0 both give 2013, while 2013.5 differs from its truncation 2013 and
// fails.
std::optional<qint64> optionalInteger(const QJsonObject &object, const char *key, const QString &where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    const double number = value.toDouble();
    // Range first: converting a double outside the 64-bit range is undefined.
    const bool inRange = number >= -9.2e18 && number <= 9.2e18;
    if (!value.isDouble() || !inRange || number != std::trunc(number))
        fail(QStringLiteral("%1: \"%2\" must be an integer or null").arg(where, QLatin1String(key)));
    return static_cast<qint64>(number);
}

// Owns one prepared statement for the duration of a source file.
class Statement
{
public:
    // Takes ownership of the statement from prepare. The conversion is implicit both ways, so the
    // object can be passed directly to sqlite3 functions and to checkStep.
    Statement(sqlite3_stmt *statement) : m_statement(statement) {}
    ~Statement() { sqlite3_finalize(m_statement); }
    // A copy would finalize the same statement a second time.
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    operator sqlite3_stmt *() const { return m_statement; }

    // Parameter positions count from 1, as in SQLite itself.
    void bind(int position, const QString &text)
    {
        // The UTF-8 bytes live only until this method returns, while the statement runs later in
        // checkStep; SQLITE_TRANSIENT makes SQLite take its own copy.
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text64(m_statement, position, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    // An absent value is stored as NULL, while a present but empty text stays an empty text, so
    // the two remain distinct in the database.
    void bind(int position, const std::optional<QString> &text)
    {
        if (text)
            bind(position, *text);
        else
            sqlite3_bind_null(m_statement, position);
    }
    void bind(int position, const std::optional<qint64> &number)
    {
        if (number)
            sqlite3_bind_int64(m_statement, position, *number);
        else
            sqlite3_bind_null(m_statement, position);
    }

private:
    sqlite3_stmt *m_statement;
};

}  // namespace

// Only stores the paths. Nothing is read or checked until build runs.
LegalDatabaseBuilder::LegalDatabaseBuilder(QString schemaPath, QStringList sourceFolders)
    : m_schemaPath(std::move(schemaPath)), m_sources(std::move(sourceFolders))
{}

// build resets m_db to null both on success and in its catch block, and closing null does nothing.
// A handle is left for this call only when opening the database itself failed, since that happens
// before the try block.
LegalDatabaseBuilder::~LegalDatabaseBuilder()
{
    sqlite3_close_v2(m_db);
}

void LegalDatabaseBuilder::exec(const QString &sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is copied before it is freed, and freed before fail throws, because SQLite
        // allocated it and nothing else would release it.
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
        sqlite3_free(message);
        fail(QStringLiteral("SQL failed: %1").arg(text));
    }
}

// The caller owns the result: the insert methods wrap it in a Statement, and build finalizes its
// own by hand. On failure SQLite leaves the pointer null, so there is nothing to release before
// the throw.
sqlite3_stmt *LegalDatabaseBuilder::prepare(const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        fail(QStringLiteral("SQL failed: %1").arg(QString::fromUtf8(sqlite3_errmsg(m_db))));
    return statement;
}

// Runs the bound insert once and makes the statement ready for the next row. A broken constraint
// of the schema shows up here, reported with the label of the source line that caused it.
void LegalDatabaseBuilder::checkStep(sqlite3_stmt *statement, const QString &where)
{
    const int rc = sqlite3_step(statement);
    // The step's result is already held in rc, so the reset may come before the test. Clearing the
    // bindings keeps a value of this row from carrying over into the next.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("%1: %2").arg(where, QString::fromUtf8(sqlite3_errmsg(m_db))));
}

// Must run for every folder before insertCodes, which looks up its jurisdiction ids in the hash
// filled here. A folder without the file is skipped.
void LegalDatabaseBuilder::insertJurisdictions(const QString &folder)
{
    const QString path = folder + QStringLiteral("/jurisdictions.jsonl");
    if (!QFileInfo::exists(path))
        return;
    Statement insert(prepare("INSERT INTO jurisdictions (id, code, name) VALUES (?, ?, ?)"));
    forEachJsonLine(path, [&](const QJsonObject &object, const QString &where) {
        const QString code = requiredText(object, "code", where);
        // The hash spans folders, so a code given in one folder cannot be given again in another.
        if (m_jurisdictionIds.contains(code))
            fail(QStringLiteral("%1: jurisdiction %2 given twice").arg(where, code));
        // Ids follow reading order: the first jurisdiction gets 1, and the first one of a second
        // folder continues after the last of the first.
        const qint64 id = m_jurisdictionIds.size() + 1;
        sqlite3_bind_int64(insert, 1, id);
        insert.bind(2, code);
        insert.bind(3, requiredText(object, "name", where));
        checkStep(insert, where);
        m_jurisdictionIds.insert(code, id);
        ++m_counts.jurisdictions;
    });
}

// Works in two passes: it first inserts the codes of the folder, then reads one paragraph file per
// code. Finally it compares the files present with the names it expected, so that a misspelt file
// name stops the build.
void LegalDatabaseBuilder::insertCodes(const QString &folder)
{
    const QString path = folder + QStringLiteral("/codes.jsonl");
    if (!QFileInfo::exists(path))
        return;
    // What the second pass needs of each inserted row: both parts of the paragraph file's name and
    // the id that its paragraphs refer to.
    struct PendingCode
    {
        QString jurisdiction;
        QString code;
        qint64 id;
    };
    // The inner block ends the life of the insert statement before the paragraph files are opened.
    QList<PendingCode> inserted;
    {
        Statement insert(prepare("INSERT INTO legal_codes (id, jurisdiction_id, code, name, year, source, licence) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"));
        forEachJsonLine(path, [&](const QJsonObject &object, const QString &where) {
            const QString jurisdiction = requiredText(object, "jurisdiction", where);
            const auto jurisdictionId = m_jurisdictionIds.constFind(jurisdiction);
            if (jurisdictionId == m_jurisdictionIds.constEnd())
                fail(QStringLiteral("%1: unknown jurisdiction %2").arg(where, jurisdiction));
            const QString code = requiredText(object, "code", where);
            // m_counts.codes runs on across folders, so ids stay unique in the whole database. It
            // grows only after the row is in.
            const qint64 id = m_counts.codes + 1;
            sqlite3_bind_int64(insert, 1, id);
            sqlite3_bind_int64(insert, 2, *jurisdictionId);
            insert.bind(3, code);
            insert.bind(4, requiredText(object, "name", where));
            insert.bind(5, optionalInteger(object, "year", where));
            insert.bind(6, optionalText(object, "source", where));
            insert.bind(7, optionalText(object, "licence", where));
            checkStep(insert, where);
            inserted.append({jurisdiction, code, id});
            ++m_counts.codes;
        });
    }

    // Paragraph files belong to a code of this folder; a file without one is a mistake in the
    // sources, not something to skip quietly.
    QStringList expected;
    for (const PendingCode &code : std::as_const(inserted)) {
        // For jurisdiction "HU" and code "ABC" the file is paragraphs/HU-ABC.jsonl.
        const QString name = code.jurisdiction + QLatin1Char('-') + code.code + QStringLiteral(".jsonl");
        // Added whether or not the file exists: a code without paragraphs is allowed, a paragraph
        // file without a code is not.
        expected.append(name);
        const QString file = folder + QStringLiteral("/paragraphs/") + name;
        if (QFileInfo::exists(file))
            insertParagraphs(file, code.code, code.id);
    }
    // A missing paragraphs folder gives an empty list and passes. Sorting by name makes the file
    // reported first the same on each run.
    const QStringList present =
        QDir(folder + QStringLiteral("/paragraphs")).entryList({QStringLiteral("*.jsonl")}, QDir::Files, QDir::Name);
    for (const QString &name : present) {
        if (!expected.contains(name))
            fail(QStringLiteral("%1/paragraphs/%2: no code of %1/codes.jsonl matches this file").arg(folder, name));
    }
}

// Each line repeats its code, and that must equal the code from codes.jsonl exactly; this catches
// lines pasted into the wrong file.
void LegalDatabaseBuilder::insertParagraphs(const QString &file, const QString &code, qint64 codeId)
{
    Statement insert(prepare("INSERT INTO paragraphs (id, legal_code_id, paragraph_number, title, content, section, "
                             "content_original, search_label) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    forEachJsonLine(file, [&](const QJsonObject &object, const QString &where) {
        if (requiredText(object, "code", where) != code)
            fail(QStringLiteral("%1: the code differs from the file's code %2").arg(where, code));
        const std::optional<QString> number = optionalText(object, "paragraph_number", where);
        sqlite3_bind_int64(insert, 1, m_counts.paragraphs + 1);
        sqlite3_bind_int64(insert, 2, codeId);
        insert.bind(3, number);
        insert.bind(4, optionalText(object, "title", where));
        insert.bind(5, requiredText(object, "content", where));
        insert.bind(6, optionalText(object, "section", where));
        insert.bind(7, optionalText(object, "content_original", where));
        // The label joins code and number: code "ABC" with number "12" gives "ABC 12". Without a
        // number it is the code alone, with no trailing space.
        insert.bind(8, number ? code + QLatin1Char(' ') + *number : code);
        checkStep(insert, where);
        ++m_counts.paragraphs;
    });
}

namespace {

// A term as the glossary compares terms: NFC, lower case.
QString glossaryTermKey(const QString &term)
{
    // Composing first makes a letter typed as base plus accent equal to its single-character form;
    // lower case then makes "Culpa" and "culpa" the same term.
    return term.normalized(QString::NormalizationForm_C).toLower();
}

// The list is built once, on first use. Matching is exact, so "latin_maxim" is refused.
const QStringList &glossaryCategories()
{
    static const QStringList categories{
        QStringLiteral("LATIN_MAXIM"),    QStringLiteral("ROMAN_LAW"),    QStringLiteral("PROCEDURAL"),
        QStringLiteral("CIVIL_LAW"),      QStringLiteral("CRIMINAL_LAW"), QStringLiteral("CONSTITUTIONAL"),
        QStringLiteral("COMMERCIAL"),     QStringLiteral("COMMON_LAW"),   QStringLiteral("EU_INTL"),
        QStringLiteral("LEGAL_PHRASE"),   QStringLiteral("DOC_PHRASE"),
    };
    return categories;
}

// Refuses the text instead of normalizing it, so the sources have to be corrected and the database
// holds exactly what they say.
void requireNFC(const QString &text, const char *key, const QString &where)
{
    if (text.normalized(QString::NormalizationForm_C) != text)
        fail(QStringLiteral("%1: \"%2\" is not in Unicode normal form C").arg(where, QLatin1String(key)));
}

}  // namespace

// Inserts the entries and notes their related terms, which can be checked only after the last
// folder, as a term may point to an entry that comes later.
void LegalDatabaseBuilder::insertGlossary(const QString &folder)
{
    const QString path = folder + QStringLiteral("/glossary.jsonl");
    if (!QFileInfo::exists(path))
        return;
    Statement insert(prepare("INSERT INTO legal_glossary (id, term, category, translation_hu, translation_en, "
                             "translation_de, translation_pl, description_hu, description_en, description_de, "
                             "description_pl, related_terms, jurisdictions, legal_systems) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // The order of both lists must match the column order of the INSERT above, because values are
    // bound by a running position and not by name.
    static const char *const textColumns[] = {
        "translation_hu", "translation_en", "translation_de", "translation_pl",
        "description_hu", "description_en", "description_de", "description_pl",
    };
    static const char *const otherColumns[] = {"related_terms", "jurisdictions", "legal_systems"};
    forEachJsonLine(path, [&](const QJsonObject &object, const QString &where) {
        const QString term = requiredText(object, "term", where);
        requireNFC(term, "term", where);
        const QString category = requiredText(object, "category", where);
        if (!glossaryCategories().contains(category))
            fail(QStringLiteral("%1: \"%2\" is not a glossary category").arg(where, category));
        const QString key = glossaryTermKey(term);
        // The stored label of the earlier entry lets the message point to both places, also when
        // they are in different folders.
        const auto earlier = m_glossaryTermLines.constFind(key);
        if (earlier != m_glossaryTermLines.constEnd())
            fail(QStringLiteral("%1: the term \"%2\" repeats the entry of %3").arg(where, term, *earlier));
        m_glossaryTermLines.insert(key, where);

        sqlite3_bind_int64(insert, 1, m_counts.glossaryTerms + 1);
        insert.bind(2, term);
        insert.bind(3, category);
        // Positions 1 to 3 are id, term and category. The eight texts then take 4 to 11 and the
        // other three columns 12 to 14.
        int position = 4;
        for (const char *column : textColumns) {
            const std::optional<QString> text = optionalText(object, column, where);
            // Applies to translations and descriptions only; the three columns of the second loop
            // may be absent even in a complete glossary.
            if (m_requireCompleteGlossary && (!text || text->trimmed().isEmpty()))
                fail(QStringLiteral("%1: \"%2\" must be a non-blank text").arg(where, QLatin1String(column)));
            if (text)
                requireNFC(*text, column, where);
            insert.bind(position++, text);
        }
        for (const char *column : otherColumns) {
            const std::optional<QString> text = optionalText(object, column, where);
            if (text)
                requireNFC(*text, column, where);
            insert.bind(position++, text);
        }
        const std::optional<QString> related = optionalText(object, "related_terms", where);
        checkStep(insert, where);
        ++m_counts.glossaryTerms;

        GlossaryLine line{where, key, {}};
        if (related) {
            // "dolus, culpa" gives the names "dolus" and "culpa". A trailing comma gives an empty
            // name, which checkRelatedTerms refuses because no entry has an empty term.
            for (const QString &name : related->split(QLatin1Char(',')))
                line.relatedTerms.append(name.trimmed());
        }
        m_glossaryLines.append(std::move(line));
    });
}

// Valid only after insertGlossary has run for every folder; before that, a name whose entry is
// still unread would be reported as missing.
void LegalDatabaseBuilder::checkRelatedTerms() const
{
    // Related terms open their entries in the glossary browser: each must be a term of the
    // glossary (any folder's) and not the entry's own.
    for (const GlossaryLine &line : m_glossaryLines) {
        for (const QString &name : line.relatedTerms) {
            const QString key = glossaryTermKey(name);
            if (key == line.termKey)
                fail(QStringLiteral("%1: the related term \"%2\" is the entry itself").arg(line.where, name));
            if (!m_glossaryTermLines.contains(key))
                fail(QStringLiteral("%1: the related term \"%2\" names no entry").arg(line.where, name));
        }
    }
}

// The jurisdiction is stored as the text given and not looked up among the known jurisdictions.
// The row's identifier also comes from the source and is not numbered here.
void LegalDatabaseBuilder::insertCasePatterns(const QString &folder)
{
    const QString path = folder + QStringLiteral("/case_patterns.jsonl");
    if (!QFileInfo::exists(path))
        return;
    Statement insert(prepare("INSERT INTO case_patterns (pattern_id, case_type, jurisdiction, title, "
                             "violation_pattern, hierarchy_conflict, self_contradiction, maxims, decision_essence, "
                             "applicable_to, source, key_sentence) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    forEachJsonLine(path, [&](const QJsonObject &object, const QString &where) {
        insert.bind(1, requiredText(object, "pattern_id", where));
        insert.bind(2, requiredText(object, "case_type", where));
        insert.bind(3, requiredText(object, "jurisdiction", where));
        insert.bind(4, requiredText(object, "title", where));
        insert.bind(5, requiredText(object, "violation_pattern", where));
        insert.bind(6, requiredText(object, "hierarchy_conflict", where));
        insert.bind(7, optionalText(object, "self_contradiction", where));
        insert.bind(8, optionalText(object, "maxims", where));
        insert.bind(9, requiredText(object, "decision_essence", where));
        insert.bind(10, requiredText(object, "applicable_to", where));
        insert.bind(11, requiredText(object, "source", where));
        insert.bind(12, optionalText(object, "key_sentence", where));
        checkStep(insert, where);
        ++m_counts.casePatterns;
    });
}

// Stores each term with its targets joined into a single text, so the targets ["contract", "=act"]
// become "contract|=act".
void LegalDatabaseBuilder::insertCrossRefBridge(const QString &folder)
{
    const QString path = folder + QStringLiteral("/crossref_bridge.jsonl");
    if (!QFileInfo::exists(path))
        return;
    Statement insert(prepare("INSERT INTO crossref_bridge (id, language, term, targets) VALUES (?, ?, ?, ?)"));
    // Target terms become phrases of a full-text query: quotes, the prefix mark and the separator
    // of the stored list would change what is searched.
    const auto plainTerm = [](const QString &term) {
        return !term.contains(QLatin1Char('"')) && !term.contains(QLatin1Char('*')) && !term.contains(QLatin1Char('|'))
            && term.trimmed() == term && !term.isEmpty();
    };
    forEachJsonLine(path, [&](const QJsonObject &object, const QString &where) {
        const QString language = requiredText(object, "from", where);
        if (language != QLatin1String("en") && language != QLatin1String("hu"))
            fail(QStringLiteral("%1: \"from\" must be \"en\" or \"hu\"").arg(where));
        const QString term = requiredText(object, "term", where);
        requireNFC(term, "term", where);
        if (term != term.toLower() || !plainTerm(term))
            fail(QStringLiteral("%1: the term \"%2\" must be lower case, trimmed, without quotes, * or |")
                     .arg(where, term));
        // With the language in the key, the same spelling may appear once under "en" and once
        // under "hu".
        const QString key = language + QLatin1Char(' ') + term;
        const auto earlier = m_bridgeTermLines.constFind(key);
        if (earlier != m_bridgeTermLines.constEnd())
            fail(QStringLiteral("%1: the term \"%2\" repeats the entry of %3").arg(where, term, *earlier));
        m_bridgeTermLines.insert(key, where);
        const QJsonValue targets = object.value(QLatin1String("to"));
        if (!targets.isArray())
            fail(QStringLiteral("%1: \"to\" must be a list of texts").arg(where));
        QStringList terms;
        for (const QJsonValue &target : targets.toArray()) {
            // A leading "=" asks for the whole word rather than the prefix.
            const QString text = target.toString();
            const QString searched = text.startsWith(QLatin1Char('=')) ? text.mid(1) : text;
            // A lone "=" leaves an empty word and fails plainTerm; "==act" leaves "=act" and fails
            // the last test. A target that is not a text is refused as well.
            if (!target.isString() || !plainTerm(searched) || searched.startsWith(QLatin1Char('=')))
                fail(QStringLiteral("%1: every target must be a trimmed text without quotes, * or |").arg(where));
            requireNFC(target.toString(), "to", where);
            // Compared with the mark included, so "act" and "=act" may stand side by side.
            if (terms.contains(target.toString()))
                fail(QStringLiteral("%1: the target \"%2\" repeats").arg(where, target.toString()));
            terms.append(target.toString());
        }
        sqlite3_bind_int64(insert, 1, m_counts.bridgeTerms + 1);
        insert.bind(2, language);
        insert.bind(3, term);
        insert.bind(4, terms.join(QLatin1Char('|')));
        checkStep(insert, where);
        ++m_counts.bridgeTerms;
    });
}

// Fills a temporary file in one transaction, checks it, and only then replaces the file at
// outputPath. The order of the steps matters: jurisdictions before codes, related terms after the
// last glossary, full-text indexes after the rows.
LegalDatabaseBuilder::Counts LegalDatabaseBuilder::build(const QString &outputPath)
{
    // The schema and the folders are checked before anything is written, so a wrong path leaves
    // the disk as it was.
    QFile schemaFile(m_schemaPath);
    if (!schemaFile.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: cannot read: %2").arg(m_schemaPath, schemaFile.errorString()));
    const QString schema = QString::fromUtf8(schemaFile.readAll());
    for (const QString &folder : std::as_const(m_sources)) {
        if (!QFileInfo(folder).isDir())
            fail(QStringLiteral("%1: no such folder").arg(folder));
    }

    const QString temporaryPath = outputPath + QStringLiteral(".part");
    // A file left by an interrupted build would still hold its tables, and the schema would then
    // run against them.
    QFile::remove(temporaryPath);
    QDir().mkpath(QFileInfo(outputPath).absolutePath());
    // On failure SQLite normally still hands out a handle, which supplies the message here and is
    // closed by the destructor.
    if (sqlite3_open_v2(QFile::encodeName(temporaryPath).constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK)
        fail(QStringLiteral("%1: cannot create: %2").arg(temporaryPath, QString::fromUtf8(sqlite3_errmsg(m_db))));

    try {
        // A throw-away file: no journal and no syncing until the end.
        exec(QStringLiteral("PRAGMA page_size = 4096; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"));
        exec(schema);
        // One transaction around the inserts spares a separate commit for each row.
        exec(QStringLiteral("BEGIN"));
        for (const QString &folder : std::as_const(m_sources))
            insertJurisdictions(folder);
        for (const QString &folder : std::as_const(m_sources))
            insertCodes(folder);
        for (const QString &folder : std::as_const(m_sources))
            insertGlossary(folder);
        checkRelatedTerms();
        for (const QString &folder : std::as_const(m_sources))
            insertCasePatterns(folder);
        for (const QString &folder : std::as_const(m_sources))
            insertCrossRefBridge(folder);
        // "rebuild" makes each full-text index anew from its content table, so it has to follow
        // the last insert; "optimize" then merges the index into a compact form.
        exec(QStringLiteral("INSERT INTO paragraphs_fts(paragraphs_fts) VALUES ('rebuild');"
                            "INSERT INTO legal_glossary_fts(legal_glossary_fts) VALUES ('rebuild');"
                            "INSERT INTO paragraphs_fts(paragraphs_fts) VALUES ('optimize');"
                            "INSERT INTO legal_glossary_fts(legal_glossary_fts) VALUES ('optimize');"));
        exec(QStringLiteral("COMMIT"));
        // VACUUM cannot run inside a transaction, so it comes after COMMIT.
        exec(QStringLiteral("ANALYZE; VACUUM; PRAGMA journal_mode = DELETE;"));
        // quick_check answers with the single row "ok" when it finds no damage. If the step gives
        // no row, the answer stays empty and the comparison below fails too.
        const auto integrity = [this] {
            sqlite3_stmt *statement = prepare("PRAGMA quick_check");
            QString answer;
            // The text belongs to the statement and is copied before sqlite3_finalize releases it.
            if (sqlite3_step(statement) == SQLITE_ROW)
                answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
            return answer;
        }();
        if (integrity != QLatin1String("ok"))
            fail(QStringLiteral("the new database fails its check: %1").arg(integrity));
    } catch (...) {
        // Unwinding has already finalized the Statement objects of the insert methods. The
        // database is closed before its file is removed, and the null keeps the destructor from
        // closing it again. The bare throw passes on the original exception.
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        QFile::remove(temporaryPath);
        throw;
    }
    // Closed before the rename, so that the finished file is moved with no open handle on it.
    sqlite3_close_v2(m_db);
    m_db = nullptr;

    // QFile::rename does not overwrite an existing file, so the previous database has to go first.
    // This point is reached only after the new one has passed its check.
    QFile::remove(outputPath);
    if (!QFile::rename(temporaryPath, outputPath))
        fail(QStringLiteral("%1: cannot move into place").arg(outputPath));
    return m_counts;
}

}  // namespace pvx
