/*
 * Keeps the bookkeeping that decides whether a read may still apply its result, and follows the
 * interface language. beginRequest hands out a list's next number, the reader asks isLatest before
 * it writes, and it must call endRequest exactly once, applied or not. dropRequests outdates reads
 * without starting one. The loading flags come from the latest reads alone, while the in-flight
 * count also covers stale ones.
 */
#include "crossref/UCCCrossRefViewState.h"

#include "localization/InterfaceLanguage.h"

namespace pvx {

UCCCrossRefViewState::UCCCrossRefViewState(InterfaceLanguage &language, QObject *parent)
    : QObject(parent), m_uccGenfiMap(uccGenfiTable())
{
    setUiLanguageRaw(language.code());
    connect(&language, &InterfaceLanguage::languageChanged, this,
            [this](AppLanguage changed) { setUiLanguageRaw(changed.code()); });
}

AppLanguage UCCCrossRefViewState::textLanguage(QStringView uiLanguageRaw)
{
    const std::optional<AppLanguage> language = AppLanguage::fromCode(uiLanguageRaw);
    if (!language)
        return AppLanguage::hu;
    switch (language->value()) {
    case AppLanguage::hu:
    case AppLanguage::de:
    case AppLanguage::pl:
        return *language;
    default:
        return AppLanguage::en;
    }
}

quint64 UCCCrossRefViewState::beginRequest(Request list)
{
    // at() throws for an index past the array, so a new Request value needs requestKinds raised
    // with it.
    Requests &requests = m_requests.at(static_cast<std::size_t>(list));
    ++requests.latest;
    requests.running = true;
    ++m_inFlight;
    updateLoadingFlags();
    return requests.latest;
}

bool UCCCrossRefViewState::isLatest(Request list, quint64 request) const
{
    return m_requests.at(static_cast<std::size_t>(list)).latest == request;
}

void UCCCrossRefViewState::endRequest(Request list, quint64 request)
{
    Requests &requests = m_requests.at(static_cast<std::size_t>(list));
    // If reads 4 and 5 of a list overlap and 4 ends first, latest is 5, so the flag stays on until
    // 5 ends.
    if (requests.latest == request) {
        requests.running = false;
        updateLoadingFlags();
    }
    if (m_inFlight > 0)
        --m_inFlight;
    // The count is lowered before the signal and tested after it, so a directly connected slot
    // that begins another read here holds requestsSettled back.
    Q_EMIT requestEnded(list);
    if (m_inFlight == 0)
        Q_EMIT requestsSettled();
}

void UCCCrossRefViewState::dropRequests(Request list)
{
    Requests &requests = m_requests.at(static_cast<std::size_t>(list));
    // m_inFlight stays as it is: the outdated reads still run, and each lowers it in its own
    // endRequest.
    ++requests.latest;
    requests.running = false;
    updateLoadingFlags();
}

void UCCCrossRefViewState::updateLoadingFlags()
{
    const auto running = [this](Request list) { return m_requests.at(static_cast<std::size_t>(list)).running; };
    // Articles and sections share the left pane's spinner.
    setIsLoadingLeft(running(Request::articles) || running(Request::sections));
    setIsLoadingRight(running(Request::targets));
    setIsSearching(running(Request::hits));
    setIsLoadingGlossary(running(Request::glossaryList));
}

}  // namespace pvx

#include "moc_UCCCrossRefViewState.cpp"
