#pragma once

#include "common/Property.h"
#include "crossref/UCCCrossRefDirection.h"
#include "crossref/UCCGenfiTable.h"
#include "legaldb/LegalCode.h"
#include "legaldb/LegalGlossaryEntry.h"
#include "legaldb/LegalParagraph.h"
#include "localization/AppLanguage.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace pvx {

class InterfaceLanguage;

// What the cross-reference window shows and remembers while it is open: the UCC articles and
// sections, the Hungarian search, the Geneva index, the glossary browser and term finder, the mode,
// the selection, the loading flags, the header's error and the lists' keyboard positions. The
// operations (UCCCrossRefController, UCCCrossRefSources, UCCCrossRefSearch, GlossaryQueries) write
// it; the widgets observe it. Main thread only.
//
// Every list that a database read fills is written through a request: the read takes a number when
// it starts, and its result is applied only while that number is still the list's latest. Anything
// newer that writes the list (another read, a mode switch, a new selection) makes older reads stale,
// so a slow read of an earlier mode or source can never overwrite what belongs to the current one.
// A list's loading flag is on while its latest read runs.
class UCCCrossRefViewState : public QObject
{
    Q_OBJECT

public:
    using Direction = UCCCrossRefDirection;
    using OptionalCode = std::optional<LegalCode>;
    using OptionalParagraph = std::optional<LegalParagraph>;
    using OptionalEntry = std::optional<LegalGlossaryEntry>;
    using OptionalText = std::optional<QString>;
    using ParagraphsByLabel = QHash<QString, LegalParagraph>;

    // The lists (and the one selection) that reads write.
    enum class Request {
        articles,            // uccArticles
        sections,            // uccSections
        hits,                // searchResults
        targets,             // targetResults
        glossaryList,        // glossaryEntries
        glossaryCategories,  // glossaryCategories
        genevaIndex,         // genfiByNumber
        glossaryJump,        // selectedGlossaryEntry, by a related term
        analysis,            // the term finder's terms, results, error and selection
    };
    Q_ENUM(Request)

    // Follows `language` for uiLanguageRaw.
    explicit UCCCrossRefViewState(InterfaceLanguage &language, QObject *parent = nullptr);

    // The language the window's texts are chosen in for a stored code: Hungarian, German and Polish
    // as themselves, every other language English, and a code that is no language Hungarian.
    static AppLanguage textLanguage(QStringView uiLanguageRaw);
    AppLanguage textLanguage() const { return textLanguage(m_uiLanguageRaw); }

    // UCC section number to Geneva article numbers; the built-in table, never changed.
    const UCCGenfiMap &uccGenfiMap() const { return m_uccGenfiMap; }

    // A new read of `list`: earlier reads of it become stale and its loading flag goes on.
    quint64 beginRequest(Request list);
    // Whether a read may still apply its result.
    bool isLatest(Request list, quint64 request) const;
    // The read has ended, applied or not; ending the latest read turns its loading flag off.
    void endRequest(Request list, quint64 request);
    // The list was written without a read (emptied by a switch or a new selection): reads under way
    // become stale and its loading flag goes off.
    void dropRequests(Request list);
    // Reads started and not yet ended, stale ones included.
    int requestsInFlight() const { return m_inFlight; }

Q_SIGNALS:
    void requestEnded(pvx::UCCCrossRefViewState::Request list);
    // No read is running any more.
    void requestsSettled();

private:
    void updateLoadingFlags();

    PVX_PROPERTY(QList<LegalCode>, uccArticles, setUccArticles);
    PVX_PROPERTY(OptionalCode, selectedArticle, setSelectedArticle);
    PVX_PROPERTY(QList<LegalParagraph>, uccSections, setUccSections);
    PVX_PROPERTY(QString, searchQuery, setSearchQuery);
    PVX_PROPERTY(QList<LegalParagraph>, searchResults, setSearchResults);
    PVX_PROPERTY(bool, isSearching, setIsSearching, false);
    PVX_PROPERTY(ParagraphsByLabel, genfiByNumber, setGenfiByNumber);
    PVX_READONLY_PROPERTY(QString, uiLanguageRaw, setUiLanguageRaw, QStringLiteral("hu"));
    PVX_PROPERTY(QString, glossaryQuery, setGlossaryQuery);
    PVX_PROPERTY(OptionalText, glossaryCategory, setGlossaryCategory);
    PVX_PROPERTY(QList<LegalGlossaryEntry>, glossaryEntries, setGlossaryEntries);
    PVX_PROPERTY(QStringList, glossaryCategories, setGlossaryCategories);
    PVX_PROPERTY(bool, isLoadingGlossary, setIsLoadingGlossary, false);
    PVX_PROPERTY(OptionalEntry, selectedGlossaryEntry, setSelectedGlossaryEntry);
    PVX_PROPERTY(bool, showCopiedFeedback, setShowCopiedFeedback, false);
    PVX_PROPERTY(bool, corpusAnalysisMode, setCorpusAnalysisMode, false);
    PVX_PROPERTY(QString, analysisInput, setAnalysisInput);
    PVX_PROPERTY(QList<LegalGlossaryEntry>, analysisResults, setAnalysisResults);
    PVX_PROPERTY(QStringList, analysisRawTerms, setAnalysisRawTerms);
    PVX_PROPERTY(bool, isAnalyzing, setIsAnalyzing, false);
    PVX_PROPERTY(OptionalText, analysisError, setAnalysisError);
    PVX_PROPERTY(pvx::UCCCrossRefDirection, direction, setDirection, Direction::uccToHU);
    PVX_PROPERTY(OptionalParagraph, selectedSource, setSelectedSource);
    PVX_PROPERTY(QList<LegalParagraph>, targetResults, setTargetResults);
    // The terms the last target search of the current source looked for (shown when it found none).
    PVX_PROPERTY(QStringList, targetSearchTerms, setTargetSearchTerms);
    PVX_PROPERTY(bool, isLoadingLeft, setIsLoadingLeft, false);
    PVX_PROPERTY(bool, isLoadingRight, setIsLoadingRight, false);
    PVX_PROPERTY(OptionalText, errorMsg, setErrorMsg);
    PVX_PROPERTY(bool, sectionListFocused, setSectionListFocused, false);
    PVX_PROPERTY(bool, searchListFocused, setSearchListFocused, false);
    PVX_PROPERTY(bool, targetListFocused, setTargetListFocused, false);
    PVX_PROPERTY(int, focusedSectionIndex, setFocusedSectionIndex, 0);
    PVX_PROPERTY(int, focusedSearchIndex, setFocusedSearchIndex, 0);
    PVX_PROPERTY(int, focusedTargetIndex, setFocusedTargetIndex, 0);

private:
    static constexpr std::size_t requestKinds = 9;
    struct Requests
    {
        quint64 latest = 0;
        bool running = false;  // the latest read has not ended
    };

    const UCCGenfiMap &m_uccGenfiMap;
    std::array<Requests, requestKinds> m_requests{};
    int m_inFlight = 0;
};

}  // namespace pvx
