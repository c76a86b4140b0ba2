/*
 * Loads what the cross-reference window looks things up in: the UCC articles, the sections of the
 * selected article and the Geneva paragraphs indexed by label. Each start method registers a
 * request in the view state and runs a coroutine that reads off the main thread and stores the
 * result back on return. A finished article load can select the first article and so start the
 * section load. Geneva look-ups wait for the index, which is loaded by one task at a time; its
 * promise wakes the waiting look-ups when the load ends, whether it succeeded or not.
 */
#include "crossref/UCCCrossRefSources.h"

#include "common/Error.h"
#include "common/OffThread.h"
#include "common/Regex.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <exception>

namespace pvx {

using Request = UCCCrossRefViewState::Request;
using Direction = UCCCrossRefViewState::Direction;

UCCCrossRefSources::UCCCrossRefSources(UCCCrossRefViewState &state, const LegalDatabaseService &database,
                                       QObject *parent)
    : QObject(parent), m_state(state), m_database(database)
{}

UCCCrossRefSources::~UCCCrossRefSources()
{
    // A load cut short by destruction returns before its own finish call, so look-ups waiting on
    // the future are released here.
    if (m_genevaLoad)
        m_genevaLoad->finish();
}

void UCCCrossRefSources::startArticlesLoad()
{
    const quint64 request = m_state.beginRequest(Request::articles);
    startTask([self = QPointer<UCCCrossRefSources>(this), request]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> loading = self->loadUCCArticles(request);
        co_await std::move(loading);
    });
}

QCoro::Task<void> UCCCrossRefSources::loadUCCArticles(quint64 request)
{
    const QPointer<UCCCrossRefSources> self(this);
    std::optional<QList<LegalCode>> codes;
    QString failure;
    try {
        // The worker reaches the database service through a plain pointer and uses nothing of this
        // object, so the service has to outlive the read.
        auto reading = offThread([database = &m_database] {
            return database->read(
                [](Database &db) { return LegalDatabaseService::legalCodesQuery(db, usJurisdiction); });
        });
        codes = co_await std::move(reading);
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    if (!self)
        co_return;
    const bool latest = m_state.isLatest(Request::articles, request);
    // After a failure the articles listed before stay in place.
    if (latest && !codes)
        m_state.setErrorMsg(failure);
    if (latest && codes) {
        QList<LegalCode> articles;
        for (const LegalCode &code : std::as_const(*codes)) {
            if (code.code.startsWith(uccCodePrefix, Qt::CaseSensitive))
                articles.append(code);
        }
        sortArticlesByCode(articles);
        m_state.setUccArticles(articles);
        // Read now and not when the load began, as the mode may have changed during the read. The
        // first article is chosen only when none is selected, so a repeated load keeps the user's
        // choice.
        const Direction direction = m_state.direction();
        if ((direction == Direction::uccToHU || direction == Direction::uccToGenf) && !m_state.selectedArticle()
            && !articles.isEmpty()) {
            m_state.setSelectedArticle(articles.first());
            startSectionsLoad();
        }
    }
    // Ended after the sections load has begun, so the left pane's spinner does not blink off.
    m_state.endRequest(Request::articles, request);
}

void UCCCrossRefSources::startSectionsLoad()
{
    // The source and its targets belong to the article being left, so a look-up still running for
    // them must not fill the list later.
    m_state.dropRequests(Request::targets);
    m_state.setSelectedSource(std::nullopt);
    m_state.setTargetResults({});
    const std::optional<LegalCode> article = m_state.selectedArticle();
    if (!article) {
        // Without this a read still running for the previous article would fill the list that is
        // emptied here.
        m_state.dropRequests(Request::sections);
        m_state.setUccSections({});
        return;
    }
    // The old sections stay listed until the new ones arrive.
    const quint64 request = m_state.beginRequest(Request::sections);
    // The article is copied into the task, so a later change of selection does not change what
    // this request reads.
    startTask([self = QPointer<UCCCrossRefSources>(this), article = *article, request]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> loading = self->loadUCCSections(article, request);
        co_await std::move(loading);
    });
}

QCoro::Task<void> UCCCrossRefSources::loadUCCSections(LegalCode article, quint64 request)
{
    const QPointer<UCCCrossRefSources> self(this);
    std::optional<QList<LegalParagraph>> sections;
    QString failure;
    try {
        auto reading = offThread([database = &m_database, code = article.code] {
            return database->read(
                [&](Database &db) { return LegalDatabaseService::paragraphsQuery(db, code, usJurisdiction); });
        });
        sections = co_await std::move(reading);
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    if (!self)
        co_return;
    // Sections of an article that is no longer the latest choice are discarded.
    if (m_state.isLatest(Request::sections, request)) {
        if (sections)
            m_state.setUccSections(*sections);
        else
            m_state.setErrorMsg(failure);
    }
    m_state.endRequest(Request::sections, request);
}

void UCCCrossRefSources::startGenevaLoad()
{
    // A running load is shared rather than started twice. An index that is already loaded is read
    // again, and the old one stays in the state until the new one replaces it.
    if (m_genevaIndex == GenevaIndex::loading)
        return;
    // Set before the task starts, so that a second call or a look-up made meanwhile sees the load
    // as running.
    m_genevaIndex = GenevaIndex::loading;
    m_genevaLoad = std::make_unique<QPromise<void>>();
    m_genevaLoad->start();
    // The future is kept apart from the promise because look-ups copy it to wait on, and the
    // promise is reset when the load ends.
    m_genevaLoaded = m_genevaLoad->future();
    const quint64 request = m_state.beginRequest(Request::genevaIndex);
    startTask([self = QPointer<UCCCrossRefSources>(this), request]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> loading = self->loadGenevaParagraphs(request);
        co_await std::move(loading);
    });
}

QCoro::Task<void> UCCCrossRefSources::loadGenevaParagraphs(quint64 request)
{
    const QPointer<UCCCrossRefSources> self(this);
    std::optional<QList<LegalParagraph>> paragraphs;
    QString failure;
    try {
        // The Geneva text is read as a code of the Hungarian jurisdiction, not of the US one.
        auto reading = offThread([database = &m_database] {
            return database->read(
                [](Database &db) { return LegalDatabaseService::paragraphsQuery(db, genevaCode, huJurisdiction); });
        });
        paragraphs = co_await std::move(reading);
    } catch (...) {
        failure = errorDescription(std::current_exception());
    }
    if (!self)
        co_return;
    // Applied without an isLatest test, since startGenevaLoad lets only one load run at a time.
    if (paragraphs) {
        UCCCrossRefViewState::ParagraphsByLabel byLabel;
        // In paragraph order, so a label given twice keeps its later paragraph.
        for (const LegalParagraph &paragraph : std::as_const(*paragraphs)) {
            // A paragraph without a number has no label to be found by and is left out of the
            // index.
            if (paragraph.paragraphNumber)
                byLabel.insert(*paragraph.paragraphNumber, paragraph);
        }
        m_state.setGenfiByNumber(byLabel);
        m_genevaIndex = GenevaIndex::loaded;
    } else {
        // Said in the header: otherwise the target pane would report sections without a Geneva
        // counterpart while the index is simply missing. The next lookup loads it again.
        m_state.setErrorMsg(failure);
        m_genevaIndex = GenevaIndex::failed;
    }
    m_state.endRequest(Request::genevaIndex, request);
    // Comes after the index and its status are set, because the look-ups woken by it test the
    // status first and then read the index.
    m_genevaLoad->finish();
    m_genevaLoad.reset();
}

void UCCCrossRefSources::sortArticlesByCode(QList<LegalCode> &articles)
{
    // Stable, so articles with equal codes keep the order in which the query returned them.
    std::stable_sort(articles.begin(), articles.end(),
                     [](const LegalCode &a, const LegalCode &b) { return text::codePointLess(a.code, b.code); });
}

std::optional<QString> UCCCrossRefSources::parseUCCSectionNumber(const QString &text)
{
    QString heading = text;
    heading.remove(QChar(u'§'));
    heading = text::trimmed(heading);
    const qsizetype tab = heading.indexOf(QLatin1Char('\t'));
    if (tab >= 0)
        heading.truncate(tab);
    // Trimmed again because cutting at the tab can leave blanks before it. "§ 3-104 \tNegotiable
    // instrument" becomes "3-104 " at the cut and "3-104" here. A heading such as "2A-103" fails
    // the test below, as a letter stands before the hyphen.
    heading = text::trimmed(heading);
    // Only the beginning is tested: "3-104. Negotiable instrument" is returned whole.
    static const Regex sectionNumber(QStringLiteral("^\\d+-\\d+"));
    if (!sectionNumber.firstMatch(heading))
        return std::nullopt;
    return heading;
}

QString UCCCrossRefSources::genevaArticleLabel(int article)
{
    // The result has to equal the paragraph number stored in the index character for character:
    // article 39 is looked up as "39. cikk".
    return QString::number(article) + QStringLiteral(". cikk");
}

void UCCCrossRefSources::findGenevaTargets(const LegalParagraph &source)
{
    const std::optional<QString> number =
        source.paragraphNumber ? parseUCCSectionNumber(*source.paragraphNumber) : std::nullopt;
    const auto row = number ? m_state.uccGenfiMap().constFind(*number) : m_state.uccGenfiMap().constEnd();
    // No usable section number, or a section without a row in the map. The request of the previous
    // source is dropped so that its late result cannot fill the emptied list.
    if (row == m_state.uccGenfiMap().constEnd()) {
        m_state.dropRequests(Request::targets);
        m_state.setTargetResults({});
        return;
    }
    QStringList labels;
    // Labels follow the order of the row, and the target list later keeps that order.
    for (const int article : *row)
        labels.append(genevaArticleLabel(article));
    const quint64 request = m_state.beginRequest(Request::targets);
    startTask([self = QPointer<UCCCrossRefSources>(this), labels, request]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> collecting = self->collectGenevaArticles(labels, request);
        co_await std::move(collecting);
    });
}

QCoro::Task<void> UCCCrossRefSources::collectGenevaArticles(QStringList labels, quint64 request)
{
    const QPointer<UCCCrossRefSources> self(this);
    QCoro::Task<bool> waiting = genevaIndexReady();
    // The wait can last as long as a whole index load, so both this object and the request are
    // checked again afterwards.
    const bool ready = co_await std::move(waiting);
    if (!self)
        co_return;
    // Without an index the list stays as the selection left it; the header says why.
    if (ready && m_state.isLatest(Request::targets, request)) {
        const UCCCrossRefViewState::ParagraphsByLabel &index = m_state.genfiByNumber();
        QList<LegalParagraph> found;
        for (const QString &label : std::as_const(labels)) {
            const auto paragraph = index.constFind(label);
            // An article missing from the index is skipped, so the list can be shorter than the
            // labels or empty.
            if (paragraph != index.constEnd())
                found.append(*paragraph);
        }
        m_state.setTargetResults(found);
    }
    m_state.endRequest(Request::targets, request);
}

QCoro::Task<bool> UCCCrossRefSources::genevaIndexReady()
{
    const QPointer<UCCCrossRefSources> self(this);
    // A failed load is tried again once per look-up: if it fails again, the loop below ends and
    // the result is false.
    if (m_genevaIndex == GenevaIndex::notLoaded || m_genevaIndex == GenevaIndex::failed)
        startGenevaLoad();
    // A loop, because another load may have begun by the time this coroutine resumes; it then
    // waits for that one too.
    while (m_genevaIndex == GenevaIndex::loading) {
        // A local copy, since startGenevaLoad can replace the member while this coroutine is
        // suspended.
        const QFuture<void> loaded = m_genevaLoaded;
        co_await loaded;
        if (!self)
            co_return false;
    }
    co_return m_genevaIndex == GenevaIndex::loaded;
}

}  // namespace pvx

#include "moc_UCCCrossRefSources.cpp"
