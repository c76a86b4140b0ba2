#include "crossref/CrossRefBridge.h"

#include "common/Text.h"
#include "crossref/UCCCrossRefSearch.h"
#include "legaldb/Database.h"
#include "legaldb/LegalDatabaseService.h"

#include <QSet>

#include <algorithm>

namespace pvx {

using Direction = UCCCrossRefDirection;

namespace {

bool isWordCodePoint(char32_t codePoint)
{
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool isKeyword(const QString &word)
{
    return text::length(word) >= UCCCrossRefSearch::keywordMinimumLength
        && !UCCCrossRefSearch::keywordStopList().contains(word);
}

QString prefixPhrase(const QString &term)
{
    QString phrase = term;
    phrase.remove(QLatin1Char('"'));
    return QLatin1Char('"') + phrase + QStringLiteral("\"*");
}

QString alternatives(const QStringList &terms)
{
    QStringList phrases;
    for (const QString &term : terms)
        phrases.append(prefixPhrase(term));
    return phrases.join(QStringLiteral(" OR "));
}

// The rowids whose full-text row matches the expression (any jurisdiction: the ranked query
// narrows them).
QSet<qint64> matchingRows(Database &db, const QString &expression)
{
    QSet<qint64> rows;
    db.forEachRow(QStringLiteral("SELECT rowid AS id FROM paragraphs_fts WHERE paragraphs_fts MATCH ?"), {expression},
                  [&](const Row &row) { rows.insert(row.int64("id")); });
    return rows;
}

}  // namespace

QStringList CrossRefBridge::words(const QString &text)
{
    QStringList found;
    QList<char32_t> piece;
    const auto finishPiece = [&] {
        if (piece.isEmpty())
            return;
        found.append(QString::fromUcs4(piece.constData(), piece.size()).toLower());
        piece.clear();
    };
    for (const char32_t codePoint : text.toUcs4()) {
        if (isWordCodePoint(codePoint))
            piece.append(codePoint);
        else
            finishPiece();
    }
    finishPiece();
    return found;
}

CrossRefBridge CrossRefBridge::read(Database &db)
{
    CrossRefBridge bridge;
    const std::optional<qint64> present = db.fetchOptionalInt64(
        QStringLiteral("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'crossref_bridge'"));
    if (!present || *present == 0)
        return bridge;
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

void CrossRefBridge::add(Direction from, const QString &term, const QStringList &targets)
{
    if (from == Direction::huToUCC) {
        m_hungarianStems.insert(term.toLower(), targets);
        return;
    }
    // A phrase is kept as the title's words would read it ("cashier's check": cashier s check).
    const QStringList phrase = words(term);
    if (phrase.isEmpty())
        return;
    m_english.insert(phrase.join(QLatin1Char(' ')), targets);
    m_longestPhrase = std::max(m_longestPhrase, int(phrase.size()));
}

QList<CrossRefBridge::Unit> CrossRefBridge::units(const QString &text, Direction direction) const
{
    const QStringList all = words(text);
    QList<Unit> found;
    for (qsizetype i = 0; i < all.size();) {
        if (direction != Direction::huToUCC) {
            bool matched = false;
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
        if (!isKeyword(word))
            continue;
        if (direction != Direction::huToUCC) {
            const auto entry = m_english.constFind(word);
            found.append({word, entry == m_english.constEnd() ? std::nullopt : std::optional<QStringList>(*entry)});
            continue;
        }
        // The longest stem wins: "szerződésszegés" before "szerződés".
        const QStringList *best = nullptr;
        qsizetype bestLength = 0;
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
    return alternatives(plan.terms);
}

QList<LegalParagraph> CrossRefBridge::search(Database &db, const Plan &plan, const QStringList &jurisdictions,
                                             int limit)
{
    if (plan.isEmpty() || limit <= 0)
        return {};
    // The candidates in full-text rank order.
    QString sql = QStringLiteral("SELECT p.id AS id FROM paragraphs_fts\n"
                                 "JOIN paragraphs p ON paragraphs_fts.rowid = p.id\n"
                                 "JOIN legal_codes lc ON p.legal_code_id = lc.id\n"
                                 "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                                 "WHERE paragraphs_fts MATCH ?");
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
    args.append(qint64(candidateLimit));
    QList<qint64> candidates;
    db.forEachRow(sql, args, [&](const Row &row) { candidates.append(row.int64("id")); });

    // Score: one point per group the row holds, one more when its heading holds it.
    QHash<qint64, int> score;
    for (const QStringList &group : plan.groups) {
        QStringList used;
        for (const QString &term : group) {
            if (plan.terms.contains(term))
                used.append(term);
        }
        if (used.isEmpty())
            continue;
        const QString any = alternatives(used);
        for (const qint64 row : matchingRows(db, any))
            ++score[row];
        for (const qint64 row : matchingRows(db, QStringLiteral("title : (") + any + QLatin1Char(')')))
            ++score[row];
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](qint64 a, qint64 b) { return score.value(a) > score.value(b); });
    candidates.resize(std::min<qsizetype>(candidates.size(), limit));

    QList<LegalParagraph> paragraphs;
    const QString row = QStringLiteral("SELECT p.id, j.code AS jcode, lc.code AS lccode, lc.name AS lcname,\n"
                                       "       p.paragraph_number, p.title, p.content, p.section, p.content_original\n"
                                       "FROM paragraphs p\n"
                                       "JOIN legal_codes lc ON p.legal_code_id = lc.id\n"
                                       "JOIN jurisdictions j ON lc.jurisdiction_id = j.id\n"
                                       "WHERE p.id = ?");
    for (const qint64 id : std::as_const(candidates)) {
        db.forEachRow(row, {id},
                      [&](const Row &found) { paragraphs.append(LegalDatabaseService::legalParagraphFromRow(found)); });
    }
    return paragraphs;
}

}  // namespace pvx
