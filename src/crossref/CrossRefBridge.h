#pragma once

#include "crossref/UCCCrossRefDirection.h"
#include "legaldb/LegalParagraph.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace pvx {

class Database;
class DatabasePool;

// The bridge between the two languages of the cross-reference window. A UCC section's title is
// English and the Hungarian statutes are not, so searching a title's own words in the other
// language finds nothing but accidents. The table (crossref_bridge in the legal database, written
// from resources/legaldb/crossref_bridge.jsonl) leads an English title keyword, or a phrase of title
// words such as "security interest", to Hungarian terms, and the stem of a Hungarian title word to
// English terms. The targets are searched as prefixes, since Hungarian inflects
// ("fizetés" finds "fizetési" and "fizetést"); a target written with a leading "=" ("=súly") is
// searched as a whole word, for a stem so short that it begins unrelated words ("súlyos"). Several
// targets are searched as alternatives: a hit that holds the terms of more title words ranks higher,
// then one that holds the terms of more title words in its heading, then the full-text rank decides.
class CrossRefBridge
{
public:
    // One word of a title, or a phrase of several, in title order.
    struct Unit
    {
        QString words;
        // The terms to search in the other language; none when the table does not know the word.
        std::optional<QStringList> targets;
    };

    // What a source searches: per used title word the terms in the other language, and every term
    // in the order the query takes them (what the window shows when nothing is found).
    struct Plan
    {
        QList<QStringList> groups;
        QStringList terms;
        bool isEmpty() const { return groups.isEmpty(); }
        // The terms as the window shows them (without the whole-word mark).
        QStringList shownTerms() const;
    };

    // The most terms one query holds, as in the full-text query builder.
    static constexpr int maximumTerms = 12;
    // How many candidates are ranked before the limit is applied.
    static constexpr int candidateLimit = 400;

    CrossRefBridge() = default;

    // The table of the database on `db`; an empty bridge when the database has none (a database
    // from before the table, where every search keeps its plain form).
    static CrossRefBridge read(Database &db);
    // The table of the database `pool` reads, read on `db` (a connection of that pool) the first
    // time and kept while the pool is the one asked for. An update puts a new pool in place of the
    // old one (LegalDatabaseService::replaceDatabase), so the table is read again after it. Safe to
    // call from any thread.
    static std::shared_ptr<const CrossRefBridge> of(const std::shared_ptr<DatabasePool> &pool, Database &db);
    // How many times of() has read a table so far.
    static quint64 tableReads();

    // The mark before a target that is searched as a whole word.
    static constexpr QChar wholeWordMark = QLatin1Char('=');
    // Adds one entry (tests and read()). English terms are lower-case words or phrases; Hungarian
    // terms are lower-case stems.
    void add(UCCCrossRefDirection from, const QString &term, const QStringList &targets);
    bool isEmpty() const { return m_english.isEmpty() && m_hungarianStems.isEmpty(); }

    // The units of a source text. English: the longest phrase of the table that starts at a word,
    // else the word itself when it is a keyword (five characters or more, not a stop word). Hungarian:
    // each keyword with the targets of the longest stem of the table it begins with.
    QList<Unit> units(const QString &text, UCCCrossRefDirection direction) const;
    // The search of a source: the first `keywordLimit` units that are not known to carry no subject
    // (an entry without targets), and of those the ones the table translates. Empty when none does:
    // the source is then searched as it is.
    Plan plan(const QString &text, UCCCrossRefDirection direction, int keywordLimit) const;

    // The full-text expression of a plan: each term a prefix phrase (a whole-word one a plain phrase),
    // all of them alternatives, in the order of `terms`; the first term of every group comes before
    // the second of any, so that a long first group cannot push the others out.
    static QString expression(const Plan &plan);

    // Runs a plan on `db`: of the paragraphs of the given jurisdictions that hold any term, the
    // `candidateLimit` best by full-text rank, ordered by the number of groups they hold, then by the
    // number of groups their heading holds, then by full-text rank; at most `limit`. One full-text
    // query finds the candidates and which terms each holds where. Throws the database's error.
    static QList<LegalParagraph> search(Database &db, const Plan &plan, const QStringList &jurisdictions, int limit);

private:
    QHash<QString, QStringList> m_english;  // a word, or words joined by one blank
    int m_longestPhrase = 1;
    QHash<QString, QStringList> m_hungarianStems;
};

}  // namespace pvx
