#pragma once

#include "crossref/UCCCrossRefDirection.h"
#include "legaldb/LegalParagraph.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace pvx {

class Database;

// The bridge between the two languages of the cross-reference window. A UCC section's title is
// English and the Hungarian statutes are not, so searching a title's own words in the other
// language finds nothing but accidents. The table (crossref_bridge in the legal database, written
// from resources/legaldb/crossref_bridge.jsonl) leads an English title keyword, or a phrase of title
// words such as "security interest", to Hungarian terms, and the stem of a Hungarian title word to
// English terms. The targets are searched as prefixes, since Hungarian inflects
// ("fizetés" finds "fizetési" and "fizetést"), and several of them as alternatives: a hit that holds
// the terms of more title words ranks higher, then one that holds them in its heading, then the
// full-text rank decides.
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
    };

    // The most terms one query holds, as in the full-text query builder.
    static constexpr int maximumTerms = 12;
    // How many candidates are ranked before the limit is applied.
    static constexpr int candidateLimit = 400;

    CrossRefBridge() = default;

    // The table of the database on `db`; an empty bridge when the database has none (a database
    // from before the table, where every search keeps its plain form).
    static CrossRefBridge read(Database &db);
    // Adds one entry (tests and read()). English terms are lower-case words or phrases; Hungarian
    // terms are lower-case stems.
    void add(UCCCrossRefDirection from, const QString &term, const QStringList &targets);
    bool isEmpty() const { return m_english.isEmpty() && m_hungarianStems.isEmpty(); }

    // The title's words as the window reads them: split at every code point that is no letter,
    // decimal digit or combining mark, lower case.
    static QStringList words(const QString &text);

    // The units of a source text. English: the longest phrase of the table that starts at a word,
    // else the word itself when it is a keyword (five characters or more, not a stop word). Hungarian:
    // each keyword with the targets of the longest stem of the table it begins with.
    QList<Unit> units(const QString &text, UCCCrossRefDirection direction) const;
    // The search of a source: the first `keywordLimit` units that are not known to carry no subject
    // (an entry without targets), and of those the ones the table translates. Empty when none does:
    // the source is then searched as it is.
    Plan plan(const QString &text, UCCCrossRefDirection direction, int keywordLimit) const;

    // The full-text expression of a plan: each term a prefix phrase, all of them alternatives; the
    // first term of every group comes before the second of any, so that a long first group cannot
    // push the others out.
    static QString expression(const Plan &plan);

    // Runs a plan on `db`: the paragraphs of the given jurisdictions that hold any term, best first
    // (more groups, then more groups in the heading, then the full-text rank), at most `limit`.
    // Throws the database's error.
    static QList<LegalParagraph> search(Database &db, const Plan &plan, const QStringList &jurisdictions, int limit);

private:
    QHash<QString, QStringList> m_english;  // a word, or words joined by one blank
    int m_longestPhrase = 1;
    QHash<QString, QStringList> m_hungarianStems;
};

}  // namespace pvx
