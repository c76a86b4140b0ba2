#include "prompts/PromptManager.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/BuildSettings.h"
#include "common/Error.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "common/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>

namespace pvx {

namespace {

// Console lines in the default category, so they read exactly as written: every one carries the
// "[PromptManager]" tag (some after an emoji) or continues the line before it.
void log(const QString &line)
{
    qInfo().noquote() << line;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::optional<QByteArray> readWholeFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

}  // namespace

PromptManager &PromptManager::shared()
{
    static PromptManager *instance = new PromptManager(AppPaths::applicationSupport(), UserDefaults::shared());
    return *instance;
}

PromptManager::PromptManager(QString cacheDirectory, UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_cacheDirectory(std::move(cacheDirectory)), m_defaults(defaults),
      m_remoteURL(remoteURLFor(BuildSettings::value(BuildSettings::Key::promptBundleHost),
                               BuildSettings::value(BuildSettings::Key::promptBundleOwner)))
{}

PromptManager::~PromptManager() = default;

std::optional<QUrl> PromptManager::remoteURLFor(const QString &host, const QString &owner)
{
    QUrl url(host.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    // The bundle decides what the legal workflow tells the AI: it must come over TLS. Plain http
    // is left for a server on this machine (tests, local mirrors).
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return std::nullopt;
    // The owner is one path segment; anything that could climb or split the path is refused.
    const QString name = owner.trimmed();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return std::nullopt;
    QString base = url.path(QUrl::FullyDecoded);
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + QLatin1Char('/') + name + QStringLiteral("/pvx-prompts/main/prompts_v1.json"),
                QUrl::DecodedMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

QString PromptManager::caseTypeKey(LegalCaseType type)
{
    switch (type.value()) {
    case LegalCaseType::administrative:
        return QStringLiteral("administrative");
    case LegalCaseType::misdemeanor:
        return QStringLiteral("misdemeanor");
    case LegalCaseType::civilLitigation:
        return QStringLiteral("civilLitigation");
    case LegalCaseType::inheritance:
        return QStringLiteral("inheritance");
    case LegalCaseType::criminal:
        return QStringLiteral("criminal");
    case LegalCaseType::labor:
        return QStringLiteral("labor");
    case LegalCaseType::consumerProtection:
        return QStringLiteral("consumerProtection");
    case LegalCaseType::dataProtection:
        return QStringLiteral("dataProtection");
    case LegalCaseType::realEstate:
        return QStringLiteral("realEstate");
    case LegalCaseType::enforcement:
        return QStringLiteral("enforcement");
    case LegalCaseType::education:
        return QStringLiteral("education");
    case LegalCaseType::commercial:
        return QStringLiteral("commercial");
    case LegalCaseType::vaccination:
        return QStringLiteral("vaccination");
    }
    Q_UNREACHABLE();
}

QString PromptManager::activeBundlePath() const
{
    return m_cacheDirectory.isEmpty() ? QString() : m_cacheDirectory + QLatin1Char('/') + activeBundleFileName();
}

QString PromptManager::historyPath() const
{
    return m_cacheDirectory.isEmpty() ? QString() : m_cacheDirectory + QLatin1Char('/') + historyFileName();
}

// --- Loading ---------------------------------------------------------------------------------

std::optional<RemotePromptBundle> PromptManager::loadActiveBundleFile() const
{
    const std::optional<QByteArray> bytes = readWholeFile(activeBundlePath());
    if (!bytes)
        return std::nullopt;
    return RemotePromptBundle::decode(*bytes);
}

QList<RemotePromptBundle> PromptManager::loadHistoryFile() const
{
    const std::optional<QByteArray> bytes = readWholeFile(historyPath());
    if (!bytes)
        return {};
    if (std::optional<QList<RemotePromptBundle>> list = RemotePromptBundle::decodeList(*bytes))
        return *list;

    // One damaged entry must not cost the others: they would be gone for good with the next
    // insertion, which rewrites the file. Keep every entry that still decodes, in its place.
    const QJsonDocument document = QJsonDocument::fromJson(*bytes);
    if (!document.isArray())
        return {};
    QList<RemotePromptBundle> kept;
    const QJsonArray array = document.array();
    for (const QJsonValue &element : array) {
        if (std::optional<RemotePromptBundle> bundle = RemotePromptBundle::fromJson(element))
            kept.append(std::move(*bundle));
    }
    log(QStringLiteral("[PromptManager] Előzmények: %1 hibás bejegyzés kihagyva.").arg(array.size() - kept.size()));
    return kept;
}

void PromptManager::loadCachedBundle()
{
    const qint64 storedPin = m_defaults.integer(pinnedVersionKey()).value_or(0);
    m_pinnedVersion = storedPin >= 1 ? std::optional<qint64>(storedPin) : std::nullopt;
    Q_EMIT pinnedVersionChanged();

    if (std::optional<RemotePromptBundle> bundle = loadActiveBundleFile()) {
        QString baseInfo = QStringLiteral("NIL — csak fallback prompt aktív!");
        if (bundle->global && bundle->global->tenyallasBaseSystem)
            baseInfo = QString::number(text::length(*bundle->global->tenyallasBaseSystem)) + QStringLiteral(" char");
        log(QStringLiteral("🟢 [PromptManager] Bundle fájlból betöltve: v")
            + QString::number(bundle->bundleVersion) + QStringLiteral(" | tenyallasBaseSystem: ") + baseInfo);
        if (!m_cacheDirectory.isEmpty())
            log(QStringLiteral("   Fájl: ") + activeBundlePath());
        m_activeBundle = std::move(bundle);
        Q_EMIT activeBundleChanged();
    } else {
        log(QStringLiteral("🔴 [PromptManager] Nincs cache fájl — beépített promptok aktívak."));
        if (!m_cacheDirectory.isEmpty())
            log(QStringLiteral("   Várt helye: ") + activeBundlePath());
        // The older store is read, never written or removed: an earlier version may still use it.
        if (std::optional<RemotePromptBundle> legacy =
                RemotePromptBundle::decode(m_defaults.data(legacyActiveBundleKey()))) {
            log(QStringLiteral("🔄 [PromptManager] Migráció: régi UserDefaults adat → fájl (v")
                + QString::number(legacy->bundleVersion) + QLatin1Char(')'));
            setActiveBundle(*legacy);
        }
    }

    m_versionHistory = loadHistoryFile();
    Q_EMIT versionHistoryChanged();

    m_loadedCache = true;
    Q_EMIT cachedBundleLoaded();

    // Started only now, so the first fetch compares against the cached active bundle.
    startFetchTask();
}

// --- Fetching --------------------------------------------------------------------------------

void PromptManager::startFetchTask()
{
    startTask([self = QPointer<PromptManager>(this)]() -> QCoro::Task<void> {
        if (self)
            co_await self->fetchRemoteBundle();
    });
}

void PromptManager::setFetching(bool fetching)
{
    if (m_isFetching == fetching)
        return;
    m_isFetching = fetching;
    Q_EMIT isFetchingChanged();
}

QCoro::Task<void> PromptManager::fetchRemoteBundle()
{
    if (m_isFetching)
        co_return;
    setFetching(true);
    // Whatever ends this fetch (an answer, a failure, an exception), the flag falls back; nothing
    // is touched once the manager is gone.
    const QPointer<PromptManager> self(this);
    const auto fallBack = qScopeGuard([self] {
        if (self)
            self->setFetching(false);
    });

    if (!m_remoteURL) {
        log(QStringLiteral("[PromptManager] Fetch hiba: a prompt-csomag címe nem használható "
                           "(csak https, helyi gépen http)."));
        co_return;
    }

    QNetworkRequest request(*m_remoteURL);
    // Always the file as it is on the server now; nothing cached is used or kept.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    BackendRequest::Reply reply;
    try {
        // Through the shared session, with an idle time-out, a deadline and a size limit, so a
        // fetch always ends and never holds more than a bundle's worth of bytes.
        QCoro::Task<BackendRequest::Reply> fetching = BackendRequest::get(request, m_fetchLimits);
        reply = co_await std::move(fetching);
    } catch (const Error &error) {
        // Refused, lost, timed out, too large: the transfer failed. A status is judged below.
        if (self)
            log(QStringLiteral("[PromptManager] Fetch hiba: ") + error.description());
        co_return;
    }
    if (!self)
        co_return;
    handleFetchedBundle(reply.isHttp ? reply.status : 0, reply.body);
}

void PromptManager::handleFetchedBundle(int httpStatus, const QByteArray &body)
{
    if (httpStatus != 200) {
        setFetching(false);
        return;
    }

    QString decodeError;
    const std::optional<RemotePromptBundle> fetched = RemotePromptBundle::decode(body, &decodeError);
    if (!fetched) {
        log(QStringLiteral("[PromptManager] Fetch hiba: ") + decodeError);
        setFetching(false);
        return;
    }

    const qint64 activeVersion = m_activeBundle ? m_activeBundle->bundleVersion : 0;
    if (fetched->bundleVersion <= activeVersion) {
        setFetching(false);
        return;
    }

    if (m_pinnedVersion) {
        log(QStringLiteral("[PromptManager] 📌 Rögzített v") + QString::number(*m_pinnedVersion)
            + QStringLiteral(" — pending: v") + QString::number(fetched->bundleVersion));
        // Recorded as seen; a restore validates it before it can become active.
        addToHistory(*fetched);
        setFetching(false);
        return;
    }

    PromptValidationResult validation = validateBundle(*fetched);
    if (validation.hasErrors())
        log(QStringLiteral("[PromptManager] ❌ Validáció sikertelen: ") + validation.joinedErrorMessages());

    // Both are set before either is announced, so an observer of one sees the other too.
    m_pendingBundle = *fetched;
    m_pendingValidation = std::move(validation);
    Q_EMIT pendingBundleChanged();
    Q_EMIT pendingValidationChanged();
    setFetching(false);
}

// --- Decisions -------------------------------------------------------------------------------

void PromptManager::setActiveBundle(const RemotePromptBundle &bundle)
{
    m_activeBundle = bundle;
    Q_EMIT activeBundleChanged();
    saveActiveBundle(bundle);
}

void PromptManager::clearPending()
{
    const bool had = m_pendingBundle || m_pendingValidation;
    m_pendingBundle.reset();
    m_pendingValidation.reset();
    if (had) {
        Q_EMIT pendingBundleChanged();
        Q_EMIT pendingValidationChanged();
    }
}

void PromptManager::approvePendingBundle()
{
    if (!m_pendingBundle || !m_pendingValidation)
        return;
    // The offer stays open; the preview shows why it cannot be imported.
    if (m_pendingValidation->hasErrors())
        return;
    const RemotePromptBundle bundle = *m_pendingBundle;
    setActiveBundle(bundle);
    addToHistory(bundle);
    clearPending();
    log(QStringLiteral("[PromptManager] ✅ Import jóváhagyva → ") + bundle.displayLabel());
}

void PromptManager::rejectPendingBundle()
{
    log(QStringLiteral("[PromptManager] ⛔ Import elutasítva: ")
        + (m_pendingBundle ? m_pendingBundle->displayLabel() : QStringLiteral("?")));
    clearPending();
}

bool PromptManager::restoreVersion(const RemotePromptBundle &bundle)
{
    // History entries can hold bundles that were never validated (those recorded while pinned),
    // or that this version of the application judges differently: the same test as an import.
    const PromptValidationResult validation = validateBundle(bundle);
    if (validation.hasErrors()) {
        log(QStringLiteral("[PromptManager] ⛔ Visszaállítás elutasítva: ") + bundle.displayLabel()
            + QStringLiteral(" — ") + validation.joinedErrorMessages());
        Q_EMIT restoreRefused(bundle, validation);
        return false;
    }

    setActiveBundle(bundle);
    m_pinnedVersion = bundle.bundleVersion;
    m_defaults.setValue(pinnedVersionKey(), bundle.bundleVersion);
    Q_EMIT pinnedVersionChanged();
    log(QStringLiteral("[PromptManager] ⏪ Rollback → ") + bundle.displayLabel());
    return true;
}

void PromptManager::resumeAutoUpdate()
{
    m_pinnedVersion.reset();
    m_defaults.remove(pinnedVersionKey());
    Q_EMIT pinnedVersionChanged();
    startFetchTask();
}

// --- Cache files -----------------------------------------------------------------------------

void PromptManager::addToHistory(const RemotePromptBundle &bundle)
{
    for (const RemotePromptBundle &entry : std::as_const(m_versionHistory)) {
        if (entry.bundleVersion == bundle.bundleVersion)
            return;
    }
    m_versionHistory.prepend(bundle);
    if (m_versionHistory.size() > maxHistoryCount)
        m_versionHistory.resize(maxHistoryCount);
    Q_EMIT versionHistoryChanged();
    saveHistory(m_versionHistory);
}

void PromptManager::createCacheDirectory() const
{
    if (!m_cacheDirectory.isEmpty())
        QDir().mkpath(m_cacheDirectory);
}

void PromptManager::saveActiveBundle(const RemotePromptBundle &bundle)
{
    createCacheDirectory();
    const QString path = activeBundlePath();
    if (path.isEmpty())
        return;
    if (AtomicFile::writeBytes(path, bundle.encode()))
        log(QStringLiteral("💾 [PromptManager] Bundle mentve: ") + path);
}

void PromptManager::saveHistory(const QList<RemotePromptBundle> &bundles)
{
    createCacheDirectory();
    const QString path = historyPath();
    if (path.isEmpty())
        return;
    AtomicFile::writeBytes(path, RemotePromptBundle::encodeList(bundles));
}

}  // namespace pvx

#include "moc_PromptManager.cpp"
