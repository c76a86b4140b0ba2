#pragma once

#include "crossref/UCCCrossRefViewState.h"
#include "legaldb/LegalParagraph.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace pvx {

class CrossRefBridge;
class Database;
class DatabasePool;
class LegalDatabaseService;
class UCCCrossRefSources;

// The searches of the cross-reference window: the counterparts of a chosen source paragraph
// (Hungarian paragraphs for a UCC section, UCC sections for a Hungarian paragraph, Geneva articles
// through UCCCrossRefSources) and the free search of Hungarian law. Reads run off the main thread;
// only the latest search of a list applies its hits.
class UCCCrossRefSearch : public QObject
{
    Q_OBJECT

public:
    static constexpr int uccToHUKeywords = 3;
    static constexpr int huToUCCKeywords = 4;
    static constexpr int uccToHUFallbackLength = 50;
    static constexpr int huToUCCFallbackLength = 60;
    static constexpr int hungarianSearchLimit = 30;
    static constexpr int targetSearchLimit = 20;
    // How many words with Hungarian accented letters an English text may hold.
    static constexpr int hungarianWordsAllowed = 3;

    // What a source searches in the other language.
    struct TargetQuery
    {
        QString text;        // the plain query of the source's own words
        QString bridgeText;  // the title, else the start of the content
        UCCCrossRefDirection from = UCCCrossRefDirection::uccToHU;
        int keywordLimit = uccToHUKeywords;
    };
    // The paragraphs a target search found, best first, and the terms it searched for.
    struct TargetsFound
    {
        QList<LegalParagraph> paragraphs;
        QStringList terms;
    };

    UCCCrossRefSearch(UCCCrossRefViewState &state, const LegalDatabaseService &database, UCCCrossRefSources &sources,
                      QObject *parent = nullptr);

    // Fills the target list for a newly chosen source paragraph; whatever an earlier source was
    // still looking for is dropped.
    void findTargets(const LegalParagraph &source);
    // The Hungarian search field's submit: clears the hits, the selection and the targets, and
    // starts searchHungarianLaw with the text trimmed of spaces and tabs.
    void startHungarianSearch(const QString &text);

    QCoro::Task<void> searchHungarianLaw(QString query, quint64 request);
    QCoro::Task<void> runTargetSearch(TargetQuery query, QStringList jurisdictions, bool dropEnglish, quint64 request);
    // The search behind runTargetSearch, in one read of the legal database: through the bridge of
    // that database (read once per database, CrossRefBridge::of) when it translates a word of the
    // source, else the plain query (at most the target limit either way). Throws the database's error.
    static TargetsFound searchTargets(const std::shared_ptr<DatabasePool> &pool, const TargetQuery &query,
                                      const QStringList &jurisdictions);
    // The same with a given bridge (an empty one searches every source as it is).
    static TargetsFound searchTargets(Database &db, const TargetQuery &query, const QStringList &jurisdictions,
                                      const CrossRefBridge &bridge);
    // What a source searches in a mode (its text is empty when nothing is to be searched).
    static TargetQuery makeTargetQuery(const LegalParagraph &source, UCCCrossRefDirection direction);
    // The hits a target list keeps when they arrive in `direction`: in huToUCC only UCC sections,
    // otherwise, with dropEnglish, no paragraph that looks English.
    static QList<LegalParagraph> keptTargets(const QList<LegalParagraph> &found, UCCCrossRefDirection direction,
                                             bool dropEnglish);

    // The search text for a source paragraph in a mode (empty: nothing to search).
    static QString targetQuery(const LegalParagraph &source, UCCCrossRefDirection direction);
    // More than 20 blank-separated pieces, over 18 % of them English function words, and not more
    // than three (or not one in ten) of them with Hungarian accented letters.
    static bool looksLikeEnglish(const QString &text);
    // The words or phrases a plain query searches, as the full-text query builder quotes them.
    static QStringList searchedWords(const QString &query);

    static const QStringList &englishMarkerWords();

private:
    UCCCrossRefViewState &m_state;
    const LegalDatabaseService &m_database;
    UCCCrossRefSources &m_sources;
};

}  // namespace pvx
