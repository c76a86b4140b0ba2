#pragma once

#include "backend/BackendRequest.h"
#include "localization/AppLanguage.h"
#include "prompts/PromptValidation.h"
#include "prompts/RemotePromptBundle.h"
#include "legalrefs/LegalCaseType.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <optional>

namespace pvx {

class UserDefaults;

// Owner of the prompt-bundle state of the run: the active bundle whose prompts are in force, a
// short history of bundles, an optional pin on one version and a fetched bundle waiting for the
// user's approval. Every AI step asks it for its prompt by key and falls back to its own built-in
// text when the answer is absent.
//
// The active bundle changes only when the user approves an offered bundle or restores a history
// entry, and never to a bundle whose validation has errors. State is cached in promptBundle.json
// and promptHistory.json (written atomically) and the pin in the user defaults; nothing is
// reported to callers: failures leave the state as it was, with a console line at most.
//
// Main thread only.
class PromptManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isFetching READ isFetching NOTIFY isFetchingChanged)
    // The presentation flag of the import preview: true while a fetched bundle waits for a decision.
    Q_PROPERTY(bool hasPendingBundle READ hasPendingBundle NOTIFY pendingBundleChanged)

public:
    // The instance of the run, created on first use with the application's cache folder and user
    // defaults, never released.
    static PromptManager &shared();

    // A manager of its own (tests, tools). An empty cacheDirectory means there is no cache folder:
    // nothing is read from or written to disk. The remote address is read from the built-in
    // settings now.
    PromptManager(QString cacheDirectory, UserDefaults &defaults, QObject *parent = nullptr);

    // The store holding the pin (and the interface language the prompt screens follow).
    UserDefaults &defaults() const { return m_defaults; }
    ~PromptManager() override;

    static constexpr int maxHistoryCount = 5;
    // A fetch may go fetchTimeout without data moving and take fetchDeadline in all; a bundle larger
    // than maxBundleBytes is refused.
    static constexpr std::chrono::seconds fetchTimeout{10};
    static constexpr std::chrono::seconds fetchDeadline{30};
    static constexpr qint64 maxBundleBytes = qint64(4) * 1024 * 1024;
    static QString pinnedVersionKey() { return QStringLiteral("pvx.promptBundle.pinnedVersion"); }
    // Where an earlier version kept the active bundle; read for migration only, never written.
    static QString legacyActiveBundleKey() { return QStringLiteral("pvx.promptBundle.active.v1"); }
    static QString activeBundleFileName() { return QStringLiteral("promptBundle.json"); }
    static QString historyFileName() { return QStringLiteral("promptHistory.json"); }

    // The raw address of prompts_v1.json in the "pvx-prompts" repository of the configured owner,
    // on the configured host. Nothing when the settings give no usable address: only https is
    // accepted, plain http only on a loopback host.
    static std::optional<QUrl> remoteURLFor(const QString &host, const QString &owner);
    const std::optional<QUrl> &remoteURL() const { return m_remoteURL; }

    // The bundle key of a case type: the case's own name ("civilLitigation"), never its
    // Hungarian raw value.
    static QString caseTypeKey(LegalCaseType type);

    // --- State -------------------------------------------------------------------------------
    const std::optional<RemotePromptBundle> &activeBundle() const { return m_activeBundle; }
    // Newest first, at most one entry per version.
    const QList<RemotePromptBundle> &versionHistory() const { return m_versionHistory; }
    std::optional<qint64> pinnedVersion() const { return m_pinnedVersion; }
    bool isFetching() const { return m_isFetching; }
    const std::optional<RemotePromptBundle> &pendingBundle() const { return m_pendingBundle; }
    const std::optional<PromptValidationResult> &pendingValidation() const { return m_pendingValidation; }
    bool hasPendingBundle() const { return m_pendingBundle.has_value(); }

    // --- Operations --------------------------------------------------------------------------

    // Restores the pin, the active bundle (migrating the older user-defaults copy when the cache
    // file cannot be loaded) and the history, then starts one fetch without waiting for it.
    void loadCachedBundle();
    // Whether loadCachedBundle has run on this manager.
    bool hasLoadedCache() const { return m_loadedCache; }

    // Fetches the remote bundle and offers it when it is newer than the active one; while pinned
    // it is only recorded in the history. Returns at once when a fetch is already running. Always
    // ends (idle time-out, deadline, size limit), and isFetching is false again in every outcome.
    QCoro::Task<void> fetchRemoteBundle();
    // The continuation of a fetch with the HTTP status (0: no HTTP answer) and the body.
    void handleFetchedBundle(int httpStatus, const QByteArray &body);

    // Activates the pending bundle unless its validation holds an error (then nothing changes).
    void approvePendingBundle();
    // Drops the pending bundle and its validation.
    void rejectPendingBundle();
    // Activates a history entry and pins its version. A bundle whose validation has errors is
    // refused: the active bundle and the pin stay as they are, restoreRefused says why, and the
    // answer is false.
    bool restoreVersion(const RemotePromptBundle &bundle);
    // Removes the pin and starts a fetch.
    void resumeAutoUpdate();

    // Shows a running fetch without starting one, for pictures of the screens (the screen
    // catalogue); the application never calls it.
    void setFetchingForPreview(bool fetching) { setFetching(fetching); }

    // The cache folder, empty when there is none.
    QString cacheDirectoryURL() const { return m_cacheDirectory; }
    QString activeBundlePath() const;
    QString historyPath() const;

    // The limits of a fetch: fetchTimeout, fetchDeadline and maxBundleBytes, shortened only by tests.
    const BackendRequest::Limits &currentFetchLimits() const { return m_fetchLimits; }
    std::chrono::milliseconds currentFetchTimeout() const { return m_fetchLimits.idleTimeout; }
    void setFetchTimeout(std::chrono::milliseconds timeout) { m_fetchLimits.idleTimeout = timeout; }
    void setFetchLimits(const BackendRequest::Limits &limits) { m_fetchLimits = limits; }

    // --- Accessors -----------------------------------------------------------------------------
    // Each answers the active bundle's text as stored (empty included) or nothing when there is
    // no active bundle, no such section or no such value. Nothing is trimmed or filled in.

    std::optional<QString> ocrUserPrompt() const;
    std::optional<QString> classificationSystemPrompt() const;
    std::optional<QString> metadataSystemPrompt() const;
    std::optional<QString> mergeTenyallasSystemPrompt() const;
    std::optional<QString> paragraphEvalSystemPrompt() const;
    std::optional<QString> refValidationSystemPrompt() const;
    std::optional<QString> spellcheckSystemPrompt() const;
    std::optional<QString> corpusIurisSystemPrompt() const;
    std::optional<QString> tenyallasBaseSystem() const;
    std::optional<QString> letterBaseSystem() const;
    std::optional<QString> tenyallasUserTemplate() const;
    std::optional<QString> bizonyitekokUserTemplate() const;

    std::optional<QString> caseSchema(LegalCaseType type) const;
    std::optional<QString> caseLetterPromptHU(LegalCaseType type) const;
    std::optional<QString> caseLetterPromptDE(LegalCaseType type) const;
    std::optional<QString> caseLetterPromptPL(LegalCaseType type) const;
    std::optional<QString> caseTenyallasPrompt(LegalCaseType type) const;
    std::optional<QString> caseTypeLayer(LegalCaseType type) const;

    // Placed between a system prompt and the case-type layer appended to it.
    static QString layerSeparator() { return QStringLiteral("\n\n---\nÜGYTÍPUS-SPECIFIKUS RÉTEG:\n---\n"); }

    // The facts system prompt of a case type: the common base when present (even empty), else
    // the case's own; the case-type layer is appended when it has at least one character.
    std::optional<QString> tenyallasSystemPrompt(LegalCaseType type) const;
    // The letter system prompt of a case type for a letter language: "de" and "pl" (exactly)
    // choose the German and Polish case prompts, anything else the Hungarian one; a present
    // common letter base overrides them all. The layer is appended as for the facts prompt.
    std::optional<QString> letterSystemPrompt(LegalCaseType type, const QString &language) const;

    // The name of the prompts in force: the built-in label of the interface language without an
    // active bundle, else the bundle's display label, with " 📌" while a version is pinned.
    QString activeVersionLabel(AppLanguage language) const;

Q_SIGNALS:
    void cachedBundleLoaded();
    void activeBundleChanged();
    void versionHistoryChanged();
    void pinnedVersionChanged();
    void isFetchingChanged();
    void pendingBundleChanged();
    void pendingValidationChanged();
    // A restore was refused because the bundle does not validate; validation holds the reasons.
    void restoreRefused(const pvx::RemotePromptBundle &bundle, const pvx::PromptValidationResult &validation);

private:
    void setFetching(bool fetching);
    void setActiveBundle(const RemotePromptBundle &bundle);
    void clearPending();
    void startFetchTask();

    std::optional<RemotePromptBundle> loadActiveBundleFile() const;
    QList<RemotePromptBundle> loadHistoryFile() const;

    void addToHistory(const RemotePromptBundle &bundle);
    void saveActiveBundle(const RemotePromptBundle &bundle);
    void saveHistory(const QList<RemotePromptBundle> &bundles);
    void createCacheDirectory() const;

    std::optional<QString> globalPrompt(std::optional<QString> RemoteGlobalPrompts::*member) const;
    std::optional<QString> casePrompt(LegalCaseType type, std::optional<QString> RemoteCasePrompt::*member) const;
    std::optional<QString> withLayer(const std::optional<QString> &base, LegalCaseType type) const;

    QString m_cacheDirectory;
    UserDefaults &m_defaults;
    std::optional<QUrl> m_remoteURL;
    BackendRequest::Limits m_fetchLimits{fetchTimeout, fetchDeadline, maxBundleBytes};

    std::optional<RemotePromptBundle> m_activeBundle;
    QList<RemotePromptBundle> m_versionHistory;
    std::optional<qint64> m_pinnedVersion;
    bool m_isFetching = false;
    std::optional<RemotePromptBundle> m_pendingBundle;
    std::optional<PromptValidationResult> m_pendingValidation;
    bool m_loadedCache = false;
};

}  // namespace pvx
