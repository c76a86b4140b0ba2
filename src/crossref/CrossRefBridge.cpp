/*
 * Turns a title in one language into a ranked search for paragraphs in the other. Table entries go
 * through add() into two hashes, plan() cuts a title into units and collects the targets of those
 * the table translates, expression() writes them as full-text alternatives, and search() runs that
 * and re-sorts the hits. The position of a term in Plan::terms links these steps: it is also the
 * phrase number the SQL helper reports, so the order must not change between them. The cached
 * bridge is shared between threads behind a mutex and handed out as const.
 */
#include "crossref/CrossRefBridge.h"

#include "crossref/CrossRefKeywords.h"
#include "legaldb/Database.h"
#include "legaldb/DatabaseError.h"
#include "legaldb/DatabasePool.h"
#include "legaldb/LegalDatabaseService.h"

#include <QMutex>
#include <QMutexLocker>

#include <sqlite3.h>

#include <algorithm>

namespace pvx {

using Direction = UCCCrossRefDirection;

namespace {

// A double quote would end the string in the full-text syntax, so quotes are taken out before the
// term is wrapped in its own. The term fizetés gives "fizetés"* and =súly gives "súly" without the
// star.
QString searchedPhrase(const QString &term)
{
    const bool wholeWord = term.startsWith(CrossRefBridge::wholeWordMark);
    QString phrase = wholeWord ? term.mid(1) : term;
    phrase.remove(QLatin1Char('"'));
    return QLatin1Char('"') + phrase + (wholeWord ? QStringLiteral("\"") : QStringLiteral("\"*"));
}

// --- where a row holds the phrases of the query ---------------------------------------------------

constexpr const char *phrasePlacesFunction = "pvx_phrase_places";
// The heading's column in paragraphs_fts (search_label, title, content).
constexpr int headingColumn = 1;

// pvx_phrase_places(paragraphs_fts): one character per phrase of the query, in the query's order:
// '0' when the row does not hold it, '1' when it holds it outside the heading only, '2' when its
// heading holds it.
void phrasePlaces(const Fts5ExtensionApi *api, Fts5Context *fts, sqlite3_context *result, int, sqlite3_value **)
{
    const int phrases = api->xPhraseCount(fts);
    // The loop below can only raise a character, so a phrase held in both heading and content ends
    // as '2' in whichever order its hits arrive.
    QByteArray places(phrases, '0');
    int instances = 0;
    int rc = api->xInstCount(fts, &instances);
    for (int i = 0; rc == SQLITE_OK && i < instances; ++i) {
        int phrase = 0;
        int column = 0;
        int offset = 0;
        rc = api->xInst(fts, i, &phrase, &column, &offset);
        if (rc != SQLITE_OK || phrase < 0 || phrase >= phrases)
            continue;
        if (column == headingColumn)
            places[phrase] = '2';
        else if (places[phrase] == '0')
            places[phrase] = '1';
    }
    if (rc != SQLITE_OK) {
        sqlite3_result_error_code(result, rc);
        return;
    }
    sqlite3_result_text(result, places.constData(), int(places.size()), SQLITE_TRANSIENT);
}

// Registers pvx_phrase_places on the connection once (it stays until the connection closes).
void registerPhrasePlaces(Database &db)
{
    const std::optional<qint64> known =
        db.fetchOptionalInt64(QStringLiteral("SELECT count(*) FROM pragma_function_list WHERE name = ?"),
                              {QString::fromLatin1(phrasePlacesFunction)});
    if (known.value_or(0) > 0)
        return;
    // FTS5 hands out its interface through a bound pointer: stepping the statement fills api,
    // which stays null when the module is not there or the statement fails.
    fts5_api *api = nullptr;
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(db.handle(), "SELECT fts5(?1)", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_pointer(statement, 1, static_cast<void *>(&api), "fts5_api_ptr", nullptr);
        rc = sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
    if (!api)
        throw DatabaseError(rc == SQLITE_OK || rc == SQLITE_ROW ? SQLITE_ERROR : rc,
                            QStringLiteral("the full-text module cannot be reached"));
    rc = api->xCreateFunction(api, phrasePlacesFunction, nullptr, &phrasePlaces, nullptr);
    if (rc != SQLITE_OK)
        throw DatabaseError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

// The bridge of the database in use, read once per database.
struct BridgeCache
{
    QMutex mutex;
    // Held weakly, so the cache does not keep a replaced pool alive.
    std::weak_ptr<DatabasePool> pool;
    std::shared_ptr<const CrossRefBridge> bridge;
    quint64 reads = 0;
};

BridgeCache &bridgeCache()
{
    static BridgeCache cache;
    return cache;
}

// Two empty pointers also compare as the same owner, so the expired test is needed: without it a
// null pool would match an empty cache entry.
bool samePool(const std::weak_ptr<DatabasePool> &cached, const std::shared_ptr<DatabasePool> &pool)
{
    // Compared by ownership, not by address: a new pool made where a destroyed one was is not it.
    return !cached.owner_before(pool) && !pool.owner_before(cached) && !cached.expired();
}

}  // namespace

QStringList CrossRefBridge::Plan::shownTerms() const
{
    QStringList shown;
    for (const QString &term : terms)
        shown.append(term.startsWith(wholeWordMark) ? term.mid(1) : term);
    return shown;
}

CrossRefBridge CrossRefBridge::read(Database &db)
{
    CrossRefBridge bridge;
    const std::optional<qint64> present = db.fetchOptionalInt64(
        QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'crossref_bridge'"));
    if (!present || *present == 0)
        return bridge;
    // Rows come in id order, so of two entries with the same key the later one wins. An empty
    // targets text gives an empty list, which plan() takes as a word that carries no subject, not
    // as an unknown word. Rows of other languages are passed over.
    db.forEachRow(QStringLiteral("SELECT language, term, targets FROM crossref_bridge ORDER BY id"), {},
                  [&](const Row &row) {
                      const QString language = row.text("language");
                      const QStringList targets = row.text("targets").split(QLatin1Char('|'), Qt::SkipEmptyParts);
                      if (language == QLatin1String("en"))
                          bridge.add(Direction::uccToHU, row.text("term"), targets);
                      else if (language == QLatin1String("hu"))
                          bridge.add(Direction::huToUCC, row.text("term"), targets);
                  });
    return bridge;
}

std::shared_ptr<const CrossRefBridge> CrossRefBridge::of(const std::shared_ptr<DatabasePool> &pool, Database &db)
{
    BridgeCache &cache = bridgeCache();
    // The lock is held while the table is read, so threads that ask at the same time wait for one
    // read. If read() throws, the cache keeps its former bridge and pool. A caller's pointer keeps
    // its bridge alive after the cache has moved on to another pool.
    QMutexLocker lock(&cache.mutex);
    if (!cache.bridge || !samePool(cache.pool, pool)) {
        cache.bridge = std::make_shared<const CrossRefBridge>(read(db));
        cache.pool = pool;
        ++cache.reads;
    }
    return cache.bridge;
}

quint64 CrossRefBridge::tableReads()
{
    BridgeCache &cache = bridgeCache();
    QMutexLocker lock(&cache.mutex);
    return cache.reads;
}

void CrossRefBridge::add(Direction from, const QString &term, const QStringList &targets)
{
    if (from == Direction::huToUCC) {
        m_hungarianStems.insert(term.toLower(), targets);
        return;
    }
    // A phrase is kept as the title's words would read it ("cashier's check": cashier s check).
    const QStringList phrase = CrossRefKeywords::words(term);
    if (phrase.isEmpty())
        return;
    m_english.insert(phrase.join(QLatin1Char(' ')), targets);
    // units() tries no phrase longer than this, so it has to grow with the entries; cashier s
    // check makes it at least 3.
    m_longestPhrase = std::max(m_longestPhrase, int(phrase.size()));
}

QList<CrossRefBridge::Unit> CrossRefBridge::units(const QString &text, Direction direction) const
{
    const QStringList all = CrossRefKeywords::words(text);
    QList<Unit> found;
    for (qsizetype i = 0; i < all.size();) {
        if (direction != Direction::huToUCC) {
            bool matched = false;
            // Tries the longest run of words first, down to two, and never past the end of the
            // text. With security interest in the table, the title "security interest attaches"
            // goes on at attaches after the match. This comes before the keyword test, so short
            // words and stop words can be part of a phrase.
            for (qsizetype n = std::min<qsizetype>(m_longestPhrase, all.size() - i); n >= 2; --n) {
                const QString phrase = all.mid(i, n).join(QLatin1Char(' '));
                const auto entry = m_english.constFind(phrase);
                if (entry != m_english.constEnd()) {
                    found.append({phrase, *entry});
                    i += n;
                    matched = true;
                    break;
                }
            }
            if (matched)
                continue;
        }
        const QString &word = all.at(i++);
        if (!CrossRefKeywords::isKeyword(word))
            continue;
        if (direction != Direction::huToUCC) {
            const auto entry = m_english.constFind(word);
            found.append({word, entry == m_english.constEnd() ? std::nullopt : std::optional<QStringList>(*entry)});
            continue;
        }
        // The longest stem wins: "szerződésszegés" before "szerződés".
        const QStringList *best = nullptr;
        qsizetype bestLength = 0;
        // A hash cannot be asked for prefixes, so each stem is tried. Two different stems of equal
        // length cannot both begin the same word, so the hash's order does not affect the result.
        for (auto entry = m_hungarianStems.constBegin(); entry != m_hungarianStems.constEnd(); ++entry) {
            if (entry.key().size() > bestLength && word.startsWith(entry.key())) {
                best = &entry.value();
                bestLength = entry.key().size();
            }
        }
        found.append({word, best ? std::optional<QStringList>(*best) : std::nullopt});
    }
    return found;
}

CrossRefBridge::Plan CrossRefBridge::plan(const QString &text, Direction direction, int keywordLimit) const
{
    Plan plan;
    int used = 0;
    for (const Unit &unit : units(text, direction)) {
        if (used == keywordLimit)
            break;
        // A word known to carry no subject ("general", "szerint") takes no place of the limit.
        if (unit.targets && unit.targets->isEmpty())
            continue;
        // Counted before the translation is checked: with a limit of 2, an unknown word, an entry
        // without targets and two translated words give one group, that of the first translated
        // word.
        ++used;
        if (unit.targets)
            plan.groups.append(*unit.targets);
    }
    // The terms in the order the expression takes them, at most the query's maximum.
    for (int round = 0; plan.terms.size() < maximumTerms; ++round) {
        bool any = false;
        for (const QStringList &group : std::as_const(plan.groups)) {
            if (round < group.size() && plan.terms.size() < maximumTerms) {
                if (!plan.terms.contains(group.at(round)))
                    plan.terms.append(group.at(round));
                any = true;
            }
        }
        if (!any)
            break;
    }
    return plan;
}

QString CrossRefBridge::expression(const Plan &plan)
{
    QStringList phrases;
    for (const QString &term : plan.terms)
        phrases.append(searchedPhrase(term));
    return phrases.join(QStringLiteral(" OR "));
}

QList<LegalParagraph> CrossRefBridge::search(Database &db, const Plan &plan, const QStringList &jurisdictions,
                                             int limit)
{
    if (plan.isEmpty() || limit <= 0)
        return {};
    // Must come before the query is prepared, since SQLite refuses a statement that names an
    // unknown function.
    registerPhrasePlaces(db);
    // The candidates in full-text rank order, each with the places of the plan's terms (phrase i of
    // the expression is term i).
    QString sql = QStringLiteral("SELECT p.id AS id, %1(paragraphs_fts) AS places FROM paragraphs_fts\n"
                                 "JOIN paragraphs p ON paragraphs_fts.rowid = p.id\n"
                                 "JOIN legal_codes lc ON p.legal_code_id = lc.id\n"
                                 "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                                 "WHERE paragraphs_fts MATCH ?")
                      .arg(QLatin1String(phrasePlacesFunction));
    DatabaseValues args{expression(plan)};
    if (!jurisdictions.isEmpty()) {
        QStringList marks;
        for (const QString &code : jurisdictions) {
            marks.append(QStringLiteral("?"));
            args.append(code);
        }
        sql += QStringLiteral(" AND j.code IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    sql += QStringLiteral(" ORDER BY rank LIMIT ?");
    // This is candidateLimit and not limit, because the sort below may lift a hit of low full-text
    // rank above better ranked ones.
    args.append(qint64(candidateLimit));

    // Per group, the positions of its searched terms in the expression.
    QList<QList<qsizetype>> groupPhrases;
    for (const QStringList &group : plan.groups) {
        QList<qsizetype> phrases;
        for (const QString &term : group) {
            const qsizetype index = plan.terms.indexOf(term);
            // A term cut off by the maximum has no phrase and is left out; a group with none left
            // never counts as held. A term in two groups counts for both.
            if (index >= 0)
                phrases.append(index);
        }
        groupPhrases.append(phrases);
    }
    struct Candidate
    {
        qint64 id = 0;
        int groups = 0;
        int headingGroups = 0;
    };
    QList<Candidate> candidates;
    db.forEachRow(sql, args, [&](const Row &row) {
        Candidate candidate{row.int64("id")};
        const QString places = row.text("places");
        // With places "102", a group of phrases 0 and 2 is held and is in the heading, while a
        // group of phrase 1 is not held: groups is 1 and headingGroups is 1.
        for (const QList<qsizetype> &phrases : std::as_const(groupPhrases)) {
            bool held = false;
            bool inHeading = false;
            for (const qsizetype phrase : phrases) {
                const QChar place = phrase < places.size() ? places.at(phrase) : QLatin1Char('0');
                held = held || place != QLatin1Char('0');
                inHeading = inHeading || place == QLatin1Char('2');
            }
            candidate.groups += held;
            candidate.headingGroups += inHeading;
        }
        candidates.append(candidate);
    });
    // More groups first, then more groups in the heading; the full-text rank keeps the rest in order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return a.groups != b.groups ? a.groups > b.groups : a.headingGroups > b.headingGroups;
    });
    candidates.resize(std::min<qsizetype>(candidates.size(), limit));

    QList<LegalParagraph> paragraphs;
    const QString row = QStringLiteral("SELECT p.id, j.code AS jcode, lc.code AS lccode, lc.name AS lcname,\n"
                                       "       p.paragraph_number, p.title, p.content, p.section, p.content_original\n"
                                       "FROM paragraphs p\n"
                                       "JOIN legal_codes lc ON p.legal_code_id = lc.id\n"
                                       "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                                       "WHERE p.id = ?");
    // Read one by one, so the paragraphs keep the order of the sort; the texts are loaded just for
    // the hits that are returned.
    for (const Candidate &candidate : std::as_const(candidates)) {
        db.forEachRow(row, {candidate.id},
                      [&](const Row &found) { paragraphs.append(LegalDatabaseService::legalParagraphFromRow(found)); });
    }
    return paragraphs;
}

}  // namespace pvx
