/*
 * Runs the glossary's database reads as coroutines that share one pattern. Each operation takes a
 * request number from the state, reads off the main thread, and writes its result only if that
 * number is still the latest of its kind. The object can be destroyed while a read is under way,
 * so each coroutine checks a QPointer after the await before it touches a member. Whoever gets
 * past that check also ends the request, whether it succeeded, failed or was overtaken.
 */
#include "crossref/GlossaryQueries.h"

#include "common/Error.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "legaldb/LegalDatabaseService.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace pvx {

using Request = UCCCrossRefViewState::Request;

GlossaryQueries::GlossaryQueries(UCCCrossRefViewState &state, const LegalDatabaseService &database, QObject *parent)
    : QObject(parent), m_state(state), m_database(database)
{}

void GlossaryQueries::startCategoriesLoad()
{
    // Taken before the task is started, so the order of the calls decides which request is the
    // latest.
    const quint64 request = m_state.beginRequest(Request::glossaryCategories);
    startTask([self = QPointer<GlossaryQueries>(this), request]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> loading = self->loadGlossaryCategories(request);
        co_await std::move(loading);
    });
}

void GlossaryQueries::startListRefresh(const QString &query, const std::optional<QString> &category)
{
    const quint64 request = m_state.beginRequest(Request::glossaryList);
    startTask([self = QPointer<GlossaryQueries>(this), query, category, request]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> refreshing = self->refreshGlossaryList(query, category, request);
        co_await std::move(refreshing);
    });
}

QCoro::Task<void> GlossaryQueries::loadGlossaryCategories(quint64 request)
{
    // The coroutine does not keep its object alive. This pointer lives in the coroutine's frame,
    // so it can still be read after the object is gone.
    const QPointer<GlossaryQueries> self(this);
    std::optional<QStringList> categories;
    try {
        // The worker gets the database's address and not `this`, so it does not depend on the
        // object still existing. The database itself must outlive the read.
        auto reading = offThread([database = &m_database] {
            return database->read([](Database &db) { return LegalDatabaseService::glossaryCategoriesQuery(db); });
        });
        categories = co_await std::move(reading);
    } catch (...) {
        // The menu keeps the categories it has; nothing to tell the user.
    }
    if (!self)
        co_return;
    // The optional separates a failed read from an empty answer: a read that finds no categories
    // does replace the menu.
    if (categories && m_state.isLatest(Request::glossaryCategories, request))
        m_state.setGlossaryCategories(*categories);
    // Outside the test above, because an overtaken request has to end its own number as well.
    m_state.endRequest(Request::glossaryCategories, request);
}

// The parameters are taken by value: the coroutine outlives the call, and references to the
// caller's strings could dangle after the first suspension.
QCoro::Task<void> GlossaryQueries::refreshGlossaryList(QString query, std::optional<QString> category, quint64 request)
{
    const QPointer<GlossaryQueries> self(this);
    std::optional<QList<LegalGlossaryEntry>> entries;
    QString failure;
    try {
        auto reading = offThread(
            [database = &m_database, query, category] { return database->searchGlossary(query, category, listLimit); });
        entries = co_await std::move(reading);
    } catch (...) {
        // Turned into text here because the current exception is available only while it is being
        // handled. It is reported further down, once the object is known to exist and the request
        // to be the latest.
        failure = errorDescription(std::current_exception());
    }
    if (!self)
        co_return;
    if (m_state.isLatest(Request::glossaryList, request)) {
        if (!entries) {
            m_state.setErrorMsg(failure);
        } else {
            m_state.setGlossaryEntries(*entries);
            // The selection survives a refresh that still lists its entry, as the value it was.
            const std::optional<LegalGlossaryEntry> selected = m_state.selectedGlossaryEntry();
            if (selected) {
                const bool listed =
                    std::any_of(entries->cbegin(), entries->cend(),
                                [&](const LegalGlossaryEntry &entry) { return entry.id == selected->id; });
                if (!listed)
                    m_state.setSelectedGlossaryEntry(std::nullopt);
            }
        }
    }
    m_state.endRequest(Request::glossaryList, request);
}

bool GlossaryQueries::sameTerm(const QString &a, const QString &b)
{
    // Composing after lowering makes an accented letter equal whether it is stored as one code
    // point or as a base letter with a combining accent.
    return a.toLower().normalized(QString::NormalizationForm_C) == b.toLower().normalized(QString::NormalizationForm_C);
}

QCoro::Task<void> GlossaryQueries::jumpToGlossaryTerm(QString term)
{
    const QPointer<GlossaryQueries> self(this);
    // Taken before the read, so a later tap overtakes this one even when its read ends first.
    const quint64 request = m_state.beginRequest(Request::glossaryJump);
    QList<LegalGlossaryEntry> hits;
    try {
        auto reading = offThread(
            [database = &m_database, term] { return database->searchGlossary(term, std::nullopt, jumpLimit); });
        hits = co_await std::move(reading);
    } catch (...) {
        // A failed read counts as no hit: the selection stays.
    }
    if (!self)
        co_return;
    if (!hits.isEmpty() && m_state.isLatest(Request::glossaryJump, request)) {
        // If "lex" finds "Lex posterior" and then "Lex", the second is selected although it ranks
        // lower; if neither matched, the first would be.
        const auto equal = std::find_if(hits.cbegin(), hits.cend(),
                                        [&](const LegalGlossaryEntry &entry) { return sameTerm(entry.term, term); });
        m_state.setSelectedGlossaryEntry(equal != hits.cend() ? *equal : hits.first());
    }
    m_state.endRequest(Request::glossaryJump, request);
}

}  // namespace pvx

#include "moc_GlossaryQueries.cpp"
