/*
 * Repairs the installed legal database and its record at start, then reports what is installed and
 * whether the backend offers something else. Construction settles a half-finished change before it
 * reads the record, because the repair can replace that record. A check runs as one coroutine on
 * the main thread: it counts the installed paragraphs on a worker, fetches the version info,
 * compares the two and publishes a verdict. Published values change through assign(), whose
 * signals drive the activity and the log model. After each suspension the updater may be gone, so
 * a QPointer is tested before members are used again.
 */
#include "legaldb/LegalDatabaseUpdater.h"

#include "common/AppPaths.h"
#include "common/BuildSettings.h"
#include "common/Clock.h"
#include "common/DomainError.h"
#include "common/NetworkError.h"
#include "common/OffThread.h"
#include "common/Settings.h"
#include "common/StartTask.h"
#include "common/SystemColors.h"
#include "legaldb/CheckLogLines.h"
#include "legaldb/GzipError.h"
#include "legaldb/GzipFile.h"
#include "legaldb/KnownJurisdiction.h"
#include "legaldb/LegalDBUpdateTexts.h"
#include "legaldb/LegalDatabaseFileCheck.h"
#include "legaldb/LegalDatabaseInstallFiles.h"
#include "legaldb/LegalDatabaseService.h"
#include "localization/UIStr.h"
#include "platform/Notifications.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace pvx {

namespace {

using Texts = LegalDBUpdateTexts;

// The version request goes through one manager shared by the whole run, like the system's shared
// session. Never deleted: it outlives every updater, so a reply still running at exit ends harmlessly.
QNetworkAccessManager &sharedSession()
{
    // Made by the first call and tied to that call's thread, since a network manager may only be
    // used from the thread it lives in.
    static QNetworkAccessManager *manager = new QNetworkAccessManager();
    return *manager;
}

// Only literal addresses count: setAddress() parses numeric text and looks up no name, so
// "localhost" gives false. What a name resolves to therefore cannot open the plain http exception
// in checkedAddress().
bool isLoopbackAddress(const QString &host)
{
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

}  // namespace

LegalDatabaseUpdater &LegalDatabaseUpdater::shared()
{
    static LegalDatabaseUpdater *instance =
        new LegalDatabaseUpdater(LegalDatabaseService::shared(), UserDefaults::shared());
    return *instance;
}

// The order in the body matters: signals are connected first, then the interrupted change is
// settled, then the service is pointed at a file that exists, and only then is the record read.
LegalDatabaseUpdater::LegalDatabaseUpdater(LegalDatabaseService &service, UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_service(service), m_defaults(defaults),
      m_activity(&Texts::activityTitle, QStringLiteral("arrow.down.circle"), SystemColors::blue()),
      m_backendBase(BuildSettings::value(BuildSettings::Key::backendRoot).trimmed())
{
    m_activity.followBusy(this, [this] { return m_isChecking || m_isDownloading; },
                          {&LegalDatabaseUpdater::isCheckingChanged, &LegalDatabaseUpdater::isDownloadingChanged});
    const auto shown = {&LegalDatabaseUpdater::isDownloadingChanged, &LegalDatabaseUpdater::downloadProgressChanged,
                        &LegalDatabaseUpdater::statusMessageChanged};
    // All three values feed the same display, so one slot reads them afresh whichever of them
    // changed.
    for (auto change : shown)
        connect(this, change, this, &LegalDatabaseUpdater::showActivityState);
    // showActivityState() ignores changes while the activity is not running, so a status set
    // before the start would be missed without this call at the start.
    connect(&m_activity, &Activity::isRunningChanged, this, &LegalDatabaseUpdater::showActivityState);
    connect(this, &LegalDatabaseUpdater::checkLogChanged, this, [this] { m_checkLogModel.setItems(m_checkLog); });
    // versionPath brings its own leading slash. A root ending in "//" loses both here, so the
    // joined address has exactly one.
    while (m_backendBase.endsWith(QLatin1Char('/')))
        m_backendBase.chop(1);
    // Must precede the existence test and loadLocalMeta() below: it can delete the download or
    // rename a pending record over the meta file.
    finishInterruptedChange();
    // A completed reset removed the download the service may have chosen (or opened) at start.
    if (!installEntryExists(updatedDatabasePath())) {
        try {
            // path() opens nothing, so a service that has not read yet stays unopened unless it
            // points at the removed download.
            if (m_service.path() == updatedDatabasePath())
                m_service.replaceDatabase(bundledDatabasePath());
        } catch (const Error &error) {
            qWarning().noquote() << QStringLiteral("The application's legal database could not be opened:")
                                 << error.description();
        }
    }
    // Set directly, without assign(): nothing outside can be connected to the signals during
    // construction.
    const LegalDBLocalMeta meta = loadLocalMeta();
    m_localVersion = meta.version;
    m_localSource = meta.source;
}

LegalDatabaseUpdater::~LegalDatabaseUpdater()
{
    // Replies go with their manager, before the delegate their events reach.
    delete m_session;
}

// The item model follows through the checkLogChanged connection made in the constructor, so it
// needs no update here. An equal log emits nothing.
void LegalDatabaseUpdater::setCheckLog(CheckLog value)
{
    assign(m_checkLog, std::move(value), &LegalDatabaseUpdater::checkLogChanged);
}

void LegalDatabaseUpdater::setUpdateAvailable(bool value)
{
    assign(m_updateAvailable, std::move(value), &LegalDatabaseUpdater::updateAvailableChanged);
}

void LegalDatabaseUpdater::setRemoteInfo(OptionalVersionInfo value)
{
    assign(m_remoteInfo, std::move(value), &LegalDatabaseUpdater::remoteInfoChanged);
}

// Setting true has the effect of a running check: the activity counts as busy and checkForUpdate()
// returns at once until the value is false again.
void LegalDatabaseUpdater::setIsChecking(bool value)
{
    assign(m_isChecking, std::move(value), &LegalDatabaseUpdater::isCheckingChanged);
}

void LegalDatabaseUpdater::setIsDownloading(bool value)
{
    assign(m_isDownloading, std::move(value), &LegalDatabaseUpdater::isDownloadingChanged);
}

void LegalDatabaseUpdater::setDownloadProgress(double value)
{
    assign(m_downloadProgress, std::move(value), &LegalDatabaseUpdater::downloadProgressChanged);
}

void LegalDatabaseUpdater::setStatusMessage(QString value)
{
    assign(m_statusMessage, std::move(value), &LegalDatabaseUpdater::statusMessageChanged);
}

void LegalDatabaseUpdater::setLastError(OptionalText value)
{
    assign(m_lastError, std::move(value), &LegalDatabaseUpdater::lastErrorChanged);
}

void LegalDatabaseUpdater::setLocalStats(StatList value)
{
    assign(m_localStats, std::move(value), &LegalDatabaseUpdater::localStatsChanged);
}

// This is the version checkForUpdate() compares with the server's, so setting it changes the next
// verdict. The meta file is not written.
void LegalDatabaseUpdater::setLocalVersion(QString value)
{
    assign(m_localVersion, std::move(value), &LegalDatabaseUpdater::localVersionChanged);
}

void LegalDatabaseUpdater::setLocalSource(QString value)
{
    assign(m_localSource, std::move(value), &LegalDatabaseUpdater::localSourceChanged);
}

// The manager gets no parent; the destructor deletes it, which is harmless while the pointer is
// still null.
QNetworkAccessManager &LegalDatabaseUpdater::session()
{
    if (!m_session)
        m_session = new QNetworkAccessManager();
    return *m_session;
}

const Clock &LegalDatabaseUpdater::clock() const
{
    return m_clock ? *m_clock : Clock::system();
}

// The clock is borrowed, not owned: it must outlive its use here. Null returns to the system
// clock.
void LegalDatabaseUpdater::setClock(const Clock *clock)
{
    m_clock = clock;
}

AppLanguage LegalDatabaseUpdater::currentLanguage() const
{
    return AppLanguage::fromCodeOrHungarian(Settings::value(m_defaults, Settings::uiLanguage));
}

QString LegalDatabaseUpdater::updatedDatabasePath()
{
    return AppPaths::documents() + QLatin1Char('/') + LegalDatabaseService::updatedFileName;
}

QString LegalDatabaseUpdater::archivePath()
{
    return AppPaths::documents() + QLatin1Char('/') + archiveFileName;
}

// Lies in the same directory as updatedDatabasePath(), so the rename that installs the file stays
// within one file system.
QString LegalDatabaseUpdater::stagingPath()
{
    return AppPaths::documents() + QLatin1Char('/') + stagingFileName;
}

QString LegalDatabaseUpdater::bundledDatabasePath()
{
    return AppPaths::resource(LegalDatabaseService::resourceFileName);
}

// StrictMode rejects a malformed address instead of repairing it, so what is checked is what was
// written. User info is refused even over https.
std::optional<QUrl> LegalDatabaseUpdater::checkedAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return std::nullopt;
    // The database decides what every legal answer of the program rests on: it comes over TLS only,
    // like everything from the backend. Plain http is left for a server on this machine (tests).
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopbackAddress(url.host())))
        return std::nullopt;
    return url;
}

// With an empty backend root the text is just "/legal-db/version", which has no scheme and is
// refused as relative; the check then reports an invalid server address.
std::optional<QUrl> LegalDatabaseUpdater::versionURL() const
{
    return checkedAddress(m_backendBase + versionPath);
}

// --- Installation record ---------------------------------------------------------------------

LegalDBLocalMeta LegalDatabaseUpdater::loadLocalMeta() const
{
    return LegalDBLocalMeta::read(LegalDBLocalMeta::filePath()).value_or(LegalDBLocalMeta::defaultRecord(clock()));
}

void LegalDatabaseUpdater::saveLocalMeta(const LegalDBLocalMeta &meta)
{
    if (!meta.write(LegalDBLocalMeta::filePath()))
        qInfo().noquote() << QStringLiteral("legal_db_meta.json could not be written");
}

QString LegalDatabaseUpdater::pendingMetaPath()
{
    return LegalDBLocalMeta::filePath() + QStringLiteral(".pending");
}

// Two facts tell how far a change got: the source in the pending record separates a reset from an
// installation, and the presence of the unpacked file tells whether the rename happened. Example:
// record written and ".part" still there means not moved, so the change is dropped; ".part" gone
// and the database present means moved, so the record is committed.
void LegalDatabaseUpdater::finishInterruptedChange()
{
    const QString pending = pendingMetaPath();
    if (installEntryExists(pending)) {
        // A pending record that cannot be read matches neither of the first two branches and is
        // dropped like an installation that never happened.
        const std::optional<LegalDBLocalMeta> record = LegalDBLocalMeta::read(pending);
        // Can be repeated: after a crash between removal and commit the pending record is still
        // there, and the next start finds the file already gone and commits.
        if (record && record->source == LegalDBLocalMeta::bundleSource) {
            // A reset: the download goes, the application's own record comes.
            QFile::remove(updatedDatabasePath());
            commitPendingInstallRecord(LegalDatabaseUpdater::pendingMetaPath());
        } else if (record && !installEntryExists(stagingPath()) && installEntryExists(updatedDatabasePath())) {
            // An installation whose database was moved into place: its record follows.
            commitPendingInstallRecord(LegalDatabaseUpdater::pendingMetaPath());
        } else {
            // An installation that never moved its database: it did not happen.
            QFile::remove(pending);
            // Must follow the removal of the pending record. The other way round, a crash in
            // between would leave a record without an unpacked file beside an older download,
            // which the branch above would take for a finished installation and give the wrong
            // version.
            QFile::remove(stagingPath());
        }
    } else {
        // No change was under way: an unpacked database or a downloaded archive still here is what
        // a process killed during the download's unpacking left. Removed as every temporary of
        // ours is (PartFiles): once it has not changed for a while and nobody holds it, so an
        // unpacking still going on in another instance is never cut.
        for (const QString &leftover : {stagingPath(), archivePath()})
            removeUnheldLeftover(leftover);
    }
}

// --- Check -----------------------------------------------------------------------------------

void LegalDatabaseUpdater::appendLog(const QString &line)
{
    // Works on a copy because assign() compares old with new: appending to the member itself would
    // leave nothing to compare and emit no signal.
    CheckLog log = m_checkLog;
    log.append(CheckLogEntry::make(line, false));
    assign(m_checkLog, std::move(log), &LegalDatabaseUpdater::checkLogChanged);
}

// Does not end the check: m_isChecking stays true until the caller runs endCheck(), which leaves
// room to replace the status message first.
void LegalDatabaseUpdater::failCheck(const QString &line)
{
    m_activity.fail(line);
    appendErrorLog(line);
}

void LegalDatabaseUpdater::showActivityState()
{
    if (!m_activity.isRunning())
        return;
    m_activity.setDetail(m_statusMessage);
    // Without a download there is no progress value at all, so a check never shows a number left
    // by an earlier download.
    m_activity.setProgress(m_isDownloading ? Activity::Progress(m_downloadProgress) : std::nullopt);
}

void LegalDatabaseUpdater::appendErrorLog(const QString &line)
{
    CheckLog log = m_checkLog;
    log.append(CheckLogEntry::make(line, true));
    assign(m_checkLog, std::move(log), &LegalDatabaseUpdater::checkLogChanged);
    assign(m_lastError, OptionalText(line), &LegalDatabaseUpdater::lastErrorChanged);
    assign(m_statusMessage, line, &LegalDatabaseUpdater::statusMessageChanged);
}

QCoro::Task<LegalDatabaseUpdater::StatList> LegalDatabaseUpdater::loadLocalStats(AppLanguage language)
{
    // The pool in place now; the query keeps it even when the database is swapped meanwhile, and
    // needs neither the service nor the updater while it runs.
    std::shared_ptr<DatabasePool> pool;
    // db() may open the file here, on the calling thread, and throws when it cannot. The pool then
    // stays null and the query below yields an empty list.
    try {
        pool = m_service.db();
    } catch (const Error &error) {
        qInfo().noquote() << QStringLiteral("Legal database statistics failed:") << error.description();
    }
    // The lambda holds its own shared_ptr, so the pool lives until the query ends, even if the
    // updater goes first.
    auto rows = offThread([pool] {
        if (!pool)
            return QList<LegalDatabaseService::JurisdictionStats>();
        try {
            return pool->read([](Database &db) { return LegalDatabaseService::jurisdictionStatsQuery(db); });
        } catch (const std::exception &error) {
            // A database that cannot answer counts as an empty one.
            qInfo().noquote() << QStringLiteral("Legal database statistics failed:") << error.what();
            return QList<LegalDatabaseService::JurisdictionStats>();
        }
    });
    const QList<LegalDatabaseService::JurisdictionStats> result = co_await rows;
    // Names come from the locale data on the main thread, where the caller resumes.
    StatList stats;
    stats.reserve(result.size());
    for (const auto &[code, laws, paragraphs] : result)
        stats.append(makeJurisdictionStat(code, laws, paragraphs, language));
    co_return stats;
}

void LegalDatabaseUpdater::refreshLocalStats()
{
    refreshLocalStats(currentLanguage());
}

void LegalDatabaseUpdater::refreshLocalStats(AppLanguage language)
{
    // Marks this load as the newest. If load 1 ends after load 2 has started, 1 no longer equals
    // the counter and its result is dropped.
    const quint64 generation = ++m_statsGeneration;
    QPointer<LegalDatabaseUpdater> self(this);
    startTask([self, generation, language]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<StatList> load = self->loadLocalStats(language);
        StatList stats = co_await std::move(load);
        // A refresh started later (after an installation, say) has the newer answer.
        if (self && generation == self->m_statsGeneration)
            self->assign(self->m_localStats, std::move(stats), &LegalDatabaseUpdater::localStatsChanged);
    });
}

// Every exit after m_isChecking is set must pass endCheck(), unless the updater is gone; a missed
// one would block all later checks.
QCoro::Task<void> LegalDatabaseUpdater::checkForUpdate()
{
    if (m_isChecking || m_isDownloading)
        co_return;
    const AppLanguage language = currentLanguage();
    QPointer<LegalDatabaseUpdater> self(this);

    // Set before the first suspension, so a second call made while this one waits returns at the
    // guard above.
    assign(m_isChecking, true, &LegalDatabaseUpdater::isCheckingChanged);
    assign(m_checkLog, CheckLog(), &LegalDatabaseUpdater::checkLogChanged);
    assign(m_remoteInfo, OptionalVersionInfo(), &LegalDatabaseUpdater::remoteInfoChanged);
    assign(m_updateAvailable, false, &LegalDatabaseUpdater::updateAvailableChanged);
    assign(m_lastError, OptionalText(), &LegalDatabaseUpdater::lastErrorChanged);
    assign(m_statusMessage, QString(), &LegalDatabaseUpdater::statusMessageChanged);

    appendLog(UIStr::legalDBAnalyzingInstalled(language));
    // Shares the counter with refreshLocalStats(), so of overlapping loads only the one started
    // last is published.
    const quint64 generation = ++m_statsGeneration;
    QCoro::Task<StatList> load = loadLocalStats(language);
    const StatList stats = co_await std::move(load);
    if (!self)
        co_return;
    // A newer refresh only keeps these figures from being published; the log and the comparison
    // below still use the ones this check loaded.
    if (generation == m_statsGeneration)
        assign(m_localStats, stats, &LegalDatabaseUpdater::localStatsChanged);
    for (const QString &line : installedStatLines(stats, language))
        appendLog(line);

    appendLog(UIStr::legalDBQueryingServer(language));
    const std::optional<QUrl> url = versionURL();
    if (!url) {
        failCheck(UIStr::legalDBInvalidServerURL(language));
        endCheck();
        co_return;
    }

    QNetworkRequest request(*url);
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    // Uses the shared manager, not session(): the destructor deletes the session together with its
    // replies, while this coroutine still touches the reply after the updater is gone.
    QNetworkReply *reply = sharedSession().get(request);
    co_await reply;
    // Resumed from inside the reply's finished(): it may only be deleted later.
    reply->deleteLater();
    if (!self)
        co_return;

    const QNetworkReply::NetworkError code = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // An HTTP error such as 404 also sets reply->error(), but it comes with a status. Unless
    // isTransportFailure() claims the code, it passes on to the status test below, which reports
    // the number.
    if (code != QNetworkReply::NoError && (NetworkError::isTransportFailure(code) || !status.isValid())) {
        // Nothing else stops the request, so a cancel is the transfer time-out.
        const NetworkError error = code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError
            ? NetworkError::timedOut()
            : NetworkError(code, reply->errorString());
        failCheck(Texts::connectionFailure(language, error.description()));
        // Replaces the detailed line failCheck() has just put into the status; the log and
        // lastError keep the detail.
        assign(m_statusMessage, UIStr::connectionError(language), &LegalDatabaseUpdater::statusMessageChanged);
        endCheck();
        co_return;
    }
    // Reached without a status only when no error was reported, since the test above has taken the
    // other case.
    if (!status.isValid()) {
        failCheck(UIStr::legalDBInvalidServerResponse(language));
        endCheck();
        co_return;
    }
    // Only 200 is accepted; another success code, such as 204, ends the check as a server failure
    // too.
    if (status.toInt() != 200) {
        failCheck(Texts::serverFailure(language, status.toInt()));
        endCheck();
        co_return;
    }
    QString decodeError;
    const std::optional<LegalDBVersionInfo> info = LegalDBVersionInfo::decode(reply->readAll(), &decodeError);
    if (!info) {
        failCheck(Texts::connectionFailure(language, decodeError));
        assign(m_statusMessage, UIStr::connectionError(language), &LegalDatabaseUpdater::statusMessageChanged);
        endCheck();
        co_return;
    }
    // Stays set after the check, as the download takes its database from it. A failed check leaves
    // it empty, because it was cleared at the start.
    assign(m_remoteInfo, info, &LegalDatabaseUpdater::remoteInfoChanged);

    appendLog(UIStr::legalDBCheckingJurisdictions(language));
    for (const QString &line : jurisdictionComparisonLines(stats, *info, language))
        appendLog(line);
    appendLog(Texts::separator());

    const bool fileExists = installEntryExists(updatedDatabasePath());
    // Tests equality, not order: with 1.2.0 installed and 1.1.0 offered, the older one is still
    // announced as an update.
    const bool sameVersion = info->version == m_localVersion;
    if (sameVersion && fileExists) {
        assign(m_updateAvailable, false, &LegalDatabaseUpdater::updateAvailableChanged);
        assign(m_statusMessage, Texts::statusUpToDate(language, m_localVersion),
               &LegalDatabaseUpdater::statusMessageChanged);
        appendLog(Texts::logUpToDate(language, m_localVersion));
    } else {
        assign(m_updateAvailable, true, &LegalDatabaseUpdater::updateAvailableChanged);
        assign(m_statusMessage, Texts::statusUpdateAvailable(language, info->version),
               &LegalDatabaseUpdater::statusMessageChanged);
        appendLog(Texts::logUpdateAvailable(language, info->version));
        // Same version but no downloaded file, as with the default record "1.0.0" when the server
        // offers 1.0.0 too: the download is offered, and this line tells why.
        if (sameVersion && !fileExists)
            appendLog(Texts::databaseFileMissing());
    }
    assign(m_lastError, OptionalText(), &LegalDatabaseUpdater::lastErrorChanged);
    // Comes last, so whoever reacts to isCheckingChanged finds the verdict, status and log
    // complete.
    endCheck();
}

}  // namespace pvx

#include "moc_LegalDatabaseUpdater.cpp"
