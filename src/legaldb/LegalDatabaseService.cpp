/*
 * Serves the legal database as read-only queries over jurisdictions, laws, paragraphs, glossary
 * terms and case patterns. A path is chosen at construction, but the file is opened by the first
 * call of db(), once; a failure is kept as text and thrown at each later call until another pool
 * is put in place. The search methods turn typed text into a full-text query with buildFTSQuery
 * and run a static statement method inside read(). Those statement methods take the Database as an
 * argument and touch no shared state. Row mappers read columns by name, so the SQL aliases and the
 * mappers have to change together.
 */
#include "legaldb/LegalDatabaseService.h"

#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "common/Text.h"
#include "legaldb/DatabaseError.h"

#include <QDebug>
#include <QFileInfo>

namespace pvx {

namespace {

// Domain of the error that db() throws, with code 1, when there is no open pool.
const QString errorDomain = QStringLiteral("LegalDatabase");

// The paragraph columns shared by every paragraph statement.
const QString paragraphSearchHead =
    QStringLiteral("SELECT p.id, j.code AS jcode, lc.code AS lccode, lc.name AS lcname,\n"
                   "       p.paragraph_number, p.title, p.content, p.section, p.content_original,\n"
                   "       snippet(paragraphs_fts, 2, '<b>', '</b>', '\u2026', 20) AS snip,\n"
                   "       rank\n"
                   "FROM paragraphs_fts\n"
                   "JOIN paragraphs p ON paragraphs_fts.rowid = p.id\n"
                   "JOIN legal_codes lc ON p.legal_code_id = lc.id\n"
                   "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                   "WHERE paragraphs_fts MATCH ?");

// The names carry no table prefix, which suits the list statement because it reads one table. The
// full-text search joins two tables and spells the columns out with the g. prefix instead, so a
// new glossary column has to be added in both places and in legalGlossaryEntryFromRow.
const QString glossaryColumns =
    QStringLiteral("       translation_hu, translation_en, translation_de, translation_pl,\n"
                   "       description_hu, description_en, description_de, description_pl,\n"
                   "       related_terms, jurisdictions, legal_systems\n");

// Builds a search fixed to the jurisdiction US, so the caller binds just two values: the query and
// the limit. The prefix line goes into the SQL text as it is, not as a bound value; both callers
// pass a constant literal, and typed text must not come in this way.
QString usSearchSQL(const QString &codePrefixLine)
{
    return paragraphSearchHead + QStringLiteral("\n  AND j.code = 'US'\n") + codePrefixLine
        + QStringLiteral("\nORDER BY rank LIMIT ?");
}

// The paragraph search over the given number of jurisdictions (none: all of them).
QString paragraphSearchSQL(qsizetype jurisdictionCount)
{
    QString sql = paragraphSearchHead;
    // Only the number of codes shapes the text; the codes themselves are bound by
    // paragraphSearchQuery. For 2 jurisdictions this adds " AND j.code IN (?, ?)", and for 0 the
    // condition is left out, since an empty list would match no row.
    if (jurisdictionCount > 0) {
        QStringList marks;
        for (qsizetype i = 0; i < jurisdictionCount; ++i)
            marks.append(QStringLiteral("?"));
        sql += QStringLiteral(" AND j.code IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // The leading blank separates this from the MATCH placeholder or the closing bracket before
    // it. Lower rank values are better matches in FTS5, so the ascending order puts the best first
    // and LIMIT cuts off the weakest.
    sql += QStringLiteral(" ORDER BY rank LIMIT ?");
    return sql;
}

// The glossary search, narrowed to one category when withCategory.
QString glossarySearchSQL(bool withCategory)
{
    // Placeholders come in the order query, category (if any), limit, and glossarySearchQuery
    // appends its arguments in that same order. The g. prefix keeps each column tied to the
    // content table rather than to the full-text table joined with it.
    QString sql = QStringLiteral("SELECT g.id, g.term, g.category,\n"
                                 "       g.translation_hu, g.translation_en, g.translation_de, g.translation_pl,\n"
                                 "       g.description_hu, g.description_en, g.description_de, g.description_pl,\n"
                                 "       g.related_terms, g.jurisdictions, g.legal_systems\n"
                                 "FROM legal_glossary_fts\n"
                                 "JOIN legal_glossary g ON legal_glossary_fts.rowid = g.id\n"
                                 "WHERE legal_glossary_fts MATCH ?");
    if (withCategory)
        sql += QStringLiteral(" AND g.category = ?");
    sql += QStringLiteral(" ORDER BY rank LIMIT ?");
    return sql;
}

// The glossary in term order, narrowed to one category when withCategory.
QString glossaryListSQL(bool withCategory)
{
    // Needs no full-text table, so it serves the case of an empty search field. The placeholders
    // are the category, if any, and then the limit.
    QString sql =
        QStringLiteral("SELECT id, term, category,\n") + glossaryColumns + QStringLiteral("FROM legal_glossary");
    if (withCategory)
        sql += QStringLiteral(" WHERE category = ?");
    sql += QStringLiteral(" ORDER BY term LIMIT ?");
    return sql;
}

}  // namespace

// The instance is built at the first call, and the language guarantees that this happens once even
// when several threads arrive together. The database path is chosen at that moment.
LegalDatabaseService &LegalDatabaseService::shared()
{
    static LegalDatabaseService instance;
    return instance;
}

// Looks for the file but does not open it. A database that appears in Documents after this point
// is not noticed by itself; it has to be handed over through replaceDatabase.
LegalDatabaseService::LegalDatabaseService() : m_chosenPath(chooseDatabaseFile()) {}

// Works on the given pool and never looks for a file, so m_chosenPath stays empty. A null pool
// gives a service that reports the database as not found until setDb supplies one.
LegalDatabaseService::LegalDatabaseService(std::shared_ptr<DatabasePool> pool)
{
    // Uses up the once flag with an empty call; otherwise the first db() would run openChosenFile,
    // which with an empty path would record a failure.
    std::call_once(m_opening, [] {});
    if (!pool)
        m_openFailure = notFoundMessage;
    m_db.store(std::move(pool));
}

// Runs inside the call_once of db(). It stores either a pool or a failure text, and it lets no
// Error out: an exception leaving call_once would keep the flag unset, and the next read would try
// to open the file again.
void LegalDatabaseService::openChosenFile() const
{
    if (m_chosenPath.isEmpty()) {
        // The installation is unusable; every read reports it rather than ending the program, so
        // the update screen can still offer a download.
        m_openFailure = notFoundMessage;
        qCritical().noquote() << notFoundMessage;
        return;
    }
    try {
        m_db.store(openReadOnly(m_chosenPath));
    } catch (const Error &error) {
        // m_db stays null here, which is how db() recognises the failure and knows to throw this
        // text.
        m_openFailure = cannotOpenPrefix + error.description();
        qCritical().noquote() << m_openFailure;
    }
}

// Prefers the updated database in Documents, then the one shipped in the resources, and returns an
// empty path when neither is there. There is no falling back later: if the updated entry exists
// but cannot be opened, reads report that error instead of using the shipped file.
QString LegalDatabaseService::chooseDatabaseFile()
{
    const QString updated = AppPaths::documents() + QLatin1Char('/') + updatedFileName;
    // "An entry exists": any kind of entry, a dangling link included, as the existence check of
    // the file manager does; opening it then reports what is wrong with it.
    if (QFileInfo::exists(updated) || QFileInfo(updated).isSymLink())
        return updated;
    const QString resources = AppPaths::resources();
    if (resources.isEmpty())
        return {};
    const QString resource = AppPaths::resource(resourceFileName);
    // Stricter than the test for the updated file: a missing resource, a directory or a dangling
    // link all count as no database, which leads to the "not found" text rather than to an opening
    // error.
    if (!QFileInfo(resource).isFile())
        return {};
    return resource;
}

// The one place that sets how a legal database is opened. checkLegalDatabaseFile uses it as well,
// so a download is tested under the same conditions in which it will be read.
std::shared_ptr<DatabasePool> LegalDatabaseService::openReadOnly(const QString &path)
{
    DatabasePool::Configuration configuration;
    configuration.readonly = true;
    return DatabasePool::open(path, configuration);
}

// Returns shared ownership, so a caller can finish its work on this pool even if replaceDatabase
// swaps in another one meanwhile.
std::shared_ptr<DatabasePool> LegalDatabaseService::db() const
{
    // Threads that arrive during the opening wait here until it is done, so the pool or the
    // failure text is complete when they go on. A failed opening also counts as done and is not
    // repeated.
    std::call_once(m_opening, [this] { openChosenFile(); });
    std::shared_ptr<DatabasePool> pool = m_db.load();
    if (!pool)
        throw DomainError(errorDomain, 1, m_openFailure);
    return pool;
}

// Does not trigger the opening. Before the first read, or after a failed one, it gives the chosen
// path, which is empty when no database was found.
QString LegalDatabaseService::path() const
{
    const std::shared_ptr<DatabasePool> pool = m_db.load();
    return pool ? pool->path() : m_chosenPath;
}

void LegalDatabaseService::setDb(std::shared_ptr<DatabasePool> pool)
{
    // A null pool is ignored, so once a pool is in place m_db never becomes null again.
    if (!pool)
        return;
    // A pool put in place before the first read replaces the chosen file unopened.
    std::call_once(m_opening, [] {});
    m_db.store(std::move(pool));
}

// The new file is opened before anything is swapped. If that throws, setDb is not reached and the
// service keeps the pool it had; the error goes to the caller.
void LegalDatabaseService::replaceDatabase(const QString &path)
{
    setDb(openReadOnly(path));
}

// --- full-text query builder -------------------------------------------------------------------

QString LegalDatabaseService::buildFTSQuery(const QString &typed)
{
    // Control characters mean nothing in a search, and SQLite's query parser ends the query at a
    // NUL ("unterminated string"); tabs and line breaks stay, since they separate or join words.
    QString text = typed;
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && !c.isSpace(); });

    // Limits the length of the MATCH expression; alternatives or words beyond the twelfth are
    // dropped without notice.
    constexpr qsizetype maximumPhrases = 12;
    // In double quotes FTS5 takes a piece as literal text, so characters and words with a meaning
    // in its syntax, such as *, : or NOT, are only searched for. Quotes inside the piece are
    // removed because one would end the phrase early.
    const auto phrase = [](QString piece) {
        piece.remove(QLatin1Char('"'));
        return QLatin1Char('"') + piece + QLatin1Char('"');
    };

    // Explicit alternatives: only the upper-case operator between blanks separates.
    QStringList alternatives;
    // For example, "contract OR unfair terms" becomes "contract" OR "unfair terms", each side one
    // phrase with its words in sequence. There is no minimum length here, so "a OR b" keeps both
    // sides.
    for (const QString &piece : text.split(QStringLiteral(" OR "))) {
        const QString trimmed = text::trimmed(piece);
        if (!trimmed.isEmpty())
            alternatives.append(trimmed);
    }
    // A single alternative means that no real choice was typed, and the text is treated as words.
    // "contract OR " ends there: its OR is too short to be kept as a word, and the result is just
    // "contract".
    if (alternatives.size() >= 2) {
        QStringList phrases;
        for (qsizetype i = 0; i < alternatives.size() && i < maximumPhrases; ++i)
            phrases.append(phrase(alternatives[i]));
        return phrases.join(QStringLiteral(" OR "));
    }

    // Words: split at spaces and tabs only, so a line break keeps two words in one piece.
    QStringList words;
    qsizetype start = 0;
    // Takes the piece from start up to end. Pieces of one or two characters are skipped, which
    // also covers the empty pieces between two blanks in a row.
    const auto take = [&](qsizetype end) {
        const QString trimmed = text::trimmed(text.mid(start, end - start));
        if (text::length(trimmed) > 2 && words.size() < maximumPhrases)
            words.append(phrase(trimmed));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Separator_Space covers more than the ordinary blank, the no-break space for instance.
        // The tab needs its own test because Unicode classes it as a control character.
        if (c == QLatin1Char('\t') || c.category() == QChar::Separator_Space) {
            take(i);
            start = i + 1;
        }
    }
    // The loop takes a word only when it meets a separator, so the last word is still open here.
    take(text.size());
    // Phrases with a blank between them must all match in FTS5. "the law of 12 contracts" gives
    // "the" "law" "contracts": "of" and "12" are too short.
    if (!words.isEmpty())
        return words.join(QLatin1Char(' '));

    // Reached when no piece was long enough, as with "§ 5". The beginning of the text is then
    // searched as one phrase, so short references still give a query.
    QString head = text::prefix(text, 100);
    head.remove(QLatin1Char('"'));
    return QLatin1Char('"') + head + QLatin1Char('"');
}

// --- search operations -------------------------------------------------------------------------

QList<FTSResult> LegalDatabaseService::search(const QString &query, const QStringList &jurisdictions, int limit) const
{
    // A blank query ends here with no results, before the database is touched; an unusable
    // installation is therefore not reported for it.
    if (text::trimmedSpacesAndTabs(query).isEmpty())
        return {};
    const QString ftsQuery = buildFTSQuery(query);
    return read([&](Database &database) { return paragraphSearchQuery(database, ftsQuery, jurisdictions, limit); });
}

// Unlike the paragraph search, a blank query is a valid request here: it lists the glossary in
// term order. A category narrows both branches; one that is set but empty still filters, and only
// nullopt means all categories.
QList<LegalGlossaryEntry> LegalDatabaseService::searchGlossary(const QString &query,
                                                               const std::optional<QString> &category, int limit) const
{
    if (!text::trimmedSpacesAndTabs(query).isEmpty()) {
        const QString ftsQuery = buildFTSQuery(query);
        return read([&](Database &database) { return glossarySearchQuery(database, ftsQuery, category, limit); });
    }
    return read([&](Database &database) { return glossaryListQuery(database, category, limit); });
}

// --- row mapping -------------------------------------------------------------------------------

LegalParagraph LegalDatabaseService::legalParagraphFromRow(const Row &row)
{
    LegalParagraph paragraph;
    paragraph.id = row.int64("id");
    paragraph.jurisdictionCode = row.text("jcode");
    paragraph.legalCodeCode = row.text("lccode");
    paragraph.legalCodeName = row.text("lcname");
    paragraph.paragraphNumber = row.optionalText("paragraph_number");
    paragraph.title = row.optionalText("title");
    paragraph.content = row.text("content");
    paragraph.section = row.optionalText("section");
    paragraph.contentOriginal = row.optionalText("content_original");
    return paragraph;
}

// Expects the paragraph columns plus snip and rank, so it fits only the full-text statements. A
// NULL snippet becomes an empty string and a NULL rank 0.0.
FTSResult LegalDatabaseService::ftsResultFromRow(const Row &row)
{
    FTSResult result;
    result.paragraph = legalParagraphFromRow(row);
    result.snippet = row.optionalText("snip").value_or(QString());
    result.rank = row.optionalDouble("rank").value_or(0.0);
    return result;
}

LegalGlossaryEntry LegalDatabaseService::legalGlossaryEntryFromRow(const Row &row)
{
    LegalGlossaryEntry entry;
    entry.id = row.int64("id");
    entry.term = row.text("term");
    entry.category = row.text("category");
    entry.translationHU = row.optionalText("translation_hu");
    entry.translationEN = row.optionalText("translation_en");
    entry.translationDE = row.optionalText("translation_de");
    entry.translationPL = row.optionalText("translation_pl");
    entry.descriptionHU = row.optionalText("description_hu");
    entry.descriptionEN = row.optionalText("description_en");
    entry.descriptionDE = row.optionalText("description_de");
    entry.descriptionPL = row.optionalText("description_pl");
    entry.relatedTerms = row.optionalText("related_terms");
    entry.jurisdictions = row.optionalText("jurisdictions");
    entry.legalSystems = row.optionalText("legal_systems");
    return entry;
}

// --- statements --------------------------------------------------------------------------------

QList<LegalDatabaseService::JurisdictionStats> LegalDatabaseService::jurisdictionStatsQuery(Database &db)
{
    // The join gives one row per paragraph, so a law appears as often as it has paragraphs and has
    // to be counted with DISTINCT. Two laws with 3 and 4 paragraphs make 7 rows: law_count is 2
    // and para_count 7. The inner joins leave out laws without paragraphs, and jurisdictions that
    // have no others.
    static const QString sql = QStringLiteral("SELECT j.code,\n"
                                              "       COUNT(DISTINCT lc.id) AS law_count,\n"
                                              "       COUNT(p.id)           AS para_count\n"
                                              "FROM jurisdictions j\n"
                                              "JOIN legal_codes lc ON lc.jurisdiction_id = j.id\n"
                                              "JOIN paragraphs  p  ON p.legal_code_id    = lc.id\n"
                                              "GROUP BY j.id\n"
                                              "ORDER BY j.code");
    return db.fetchAll<JurisdictionStats>(sql, {}, [](const Row &row) {
        return JurisdictionStats{row.text("code"), row.int64("law_count"), row.int64("para_count")};
    });
}

QList<LegalCode> LegalDatabaseService::legalCodesQuery(Database &db, const QString &jurisdictionCode)
{
    static const QString sql = QStringLiteral("SELECT lc.id, j.code AS jcode, lc.code, lc.name, lc.year\n"
                                              "FROM legal_codes lc\n"
                                              "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                                              "WHERE j.code = ?\n"
                                              "ORDER BY lc.code");
    return db.fetchAll<LegalCode>(sql, {jurisdictionCode}, [](const Row &row) {
        return LegalCode{row.int64("id"), row.text("jcode"), row.text("code"), row.text("name"),
                         row.optionalInt64("year")};
    });
}

QList<LegalParagraph> LegalDatabaseService::paragraphsQuery(Database &db, const QString &legalCode,
                                                            const QString &jurisdictionCode)
{
    // Filters by law and jurisdiction together, as the law's code alone does not name the
    // jurisdiction. The bound values follow that order, and the paragraphs come in the order of
    // their ids.
    static const QString sql =
        QStringLiteral("SELECT p.id, j.code AS jcode, lc.code AS lccode, lc.name AS lcname,\n"
                       "       p.paragraph_number, p.title, p.content, p.section, p.content_original\n"
                       "FROM paragraphs p\n"
                       "JOIN legal_codes lc ON p.legal_code_id = lc.id\n"
                       "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                       "WHERE lc.code = ? AND j.code = ?\n"
                       "ORDER BY p.id");
    return db.fetchAll<LegalParagraph>(sql, {legalCode, jurisdictionCode}, &legalParagraphFromRow);
}

QList<FTSResult> LegalDatabaseService::paragraphSearchQuery(Database &db, const QString &ftsQuery,
                                                            const QStringList &jurisdictions, int limit)
{
    // Values are bound by position: the query, one value per jurisdiction, then the limit. The
    // statement is built from the size of the same list, so placeholders and values agree in
    // number.
    DatabaseValues args{ftsQuery};
    for (const QString &code : jurisdictions)
        args.append(code);
    args.append(qint64(limit));
    return db.fetchAll<FTSResult>(paragraphSearchSQL(jurisdictions.size()), args, &ftsResultFromRow);
}

// Filters by the law's code alone; if several jurisdictions use the same code, paragraphs from
// each of them can appear, told apart by jurisdictionCode.
QList<FTSResult> LegalDatabaseService::codeSearchQuery(Database &db, const QString &ftsQuery, const QString &legalCode,
                                                       int limit)
{
    // The same columns as every paragraph search, the original text on a line of its own.
    static const QString sql =
        QStringLiteral("SELECT p.id, j.code AS jcode, lc.code AS lccode, lc.name AS lcname,\n"
                       "       p.paragraph_number, p.title, p.content, p.section,\n"
                       "       p.content_original,\n"
                       "       snippet(paragraphs_fts, 2, '<b>', '</b>', '\u2026', 20) AS snip,\n"
                       "       rank\n"
                       "FROM paragraphs_fts\n"
                       "JOIN paragraphs p ON paragraphs_fts.rowid = p.id\n"
                       "JOIN legal_codes lc ON p.legal_code_id = lc.id\n"
                       "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                       "WHERE paragraphs_fts MATCH ?\n"
                       "  AND lc.code = ?\n"
                       "ORDER BY rank LIMIT ?");
    return db.fetchAll<FTSResult>(sql, {ftsQuery, legalCode, qint64(limit)}, &ftsResultFromRow);
}

QList<FTSResult> LegalDatabaseService::uccSearchQuery(Database &db, const QString &ftsQuery, int limit)
{
    // The pattern matches each code that begins with UCC, whatever follows. As a static constant
    // the statement is put together once, at the first call.
    static const QString sql = usSearchSQL(QStringLiteral("  AND lc.code LIKE 'UCC%'"));
    return db.fetchAll<FTSResult>(sql, {ftsQuery, qint64(limit)}, &ftsResultFromRow);
}

QList<FTSResult> LegalDatabaseService::cfrSearchQuery(Database &db, const QString &ftsQuery, int limit)
{
    static const QString sql = usSearchSQL(QStringLiteral("  AND lc.code LIKE 'CFR%'"));
    return db.fetchAll<FTSResult>(sql, {ftsQuery, qint64(limit)}, &ftsResultFromRow);
}

QList<LegalDatabaseService::CasePattern> LegalDatabaseService::casePatternsQuery(Database &db, const QString &caseType,
                                                                                 int limit)
{
    static const QString sql =
        QStringLiteral("    SELECT pattern_id, case_type, jurisdiction, title,\n"
                       "           violation_pattern, hierarchy_conflict, self_contradiction,\n"
                       "           maxims, decision_essence, applicable_to, source, key_sentence\n"
                       "    FROM case_patterns\n"
                       "    WHERE case_type = ? OR case_type LIKE ?\n"
                       "    LIMIT ?");
    // The type is bound twice, once for the exact comparison and once inside wildcards: "rent"
    // also finds a pattern whose case_type is "rent, deposit". An empty type turns into "%%",
    // which matches any text.
    const QString containing = QLatin1Char('%') + caseType + QLatin1Char('%');
    return db.fetchAll<CasePattern>(sql, {caseType, containing, qint64(limit)}, [](const Row &row) {
        // The values fill the fields of CasePattern by position, so their order here has to follow
        // the declaration of the struct; most are text, and a swap would compile unnoticed.
        return CasePattern{row.text("pattern_id"),
                           row.text("case_type"),
                           row.text("jurisdiction"),
                           row.text("title"),
                           row.text("violation_pattern"),
                           row.text("hierarchy_conflict"),
                           row.optionalText("self_contradiction"),
                           row.optionalText("maxims"),
                           row.text("decision_essence"),
                           row.text("applicable_to"),
                           row.text("source"),
                           row.optionalText("key_sentence")};
    });
}

QList<LegalGlossaryEntry> LegalDatabaseService::glossarySearchQuery(Database &db, const QString &ftsQuery,
                                                                    const std::optional<QString> &category, int limit)
{
    // The category is appended only when the statement has a placeholder for it; both depend on
    // the same optional, which keeps the limit in the last position.
    DatabaseValues args{ftsQuery};
    if (category)
        args.append(*category);
    args.append(qint64(limit));
    return db.fetchAll<LegalGlossaryEntry>(glossarySearchSQL(category.has_value()), args, &legalGlossaryEntryFromRow);
}

QList<LegalGlossaryEntry> LegalDatabaseService::glossaryListQuery(Database &db, const std::optional<QString> &category,
                                                                  int limit)
{
    // No search text is bound, so without a category the limit is the only value.
    DatabaseValues args;
    if (category)
        args.append(*category);
    args.append(qint64(limit));
    return db.fetchAll<LegalGlossaryEntry>(glossaryListSQL(category.has_value()), args, &legalGlossaryEntryFromRow);
}

// Gives each category in use once, in sorted order; the values can be passed back as the category
// of searchGlossary.
QStringList LegalDatabaseService::glossaryCategoriesQuery(Database &db)
{
    static const QString sql = QStringLiteral("SELECT DISTINCT category FROM legal_glossary ORDER BY category");
    QStringList categories;
    db.forEachRow(sql, {}, [&](const Row &row) { categories.append(row.text("category")); });
    return categories;
}

}  // namespace pvx
