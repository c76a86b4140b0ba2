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
#include "legaldb/GzipError.h"
#include "legaldb/GzipFile.h"
#include "legaldb/KnownJurisdiction.h"
#include "legaldb/LegalDBUpdateTexts.h"
#include "legaldb/LegalDatabaseFileCheck.h"
#include "legaldb/LegalDatabaseService.h"
#include "localization/UIStr.h"
#include "platform/Notifications.h"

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

const QString indent = QStringLiteral("   ");

// The version request goes through one manager shared by the whole run, like the system's shared
// session. Never deleted: it outlives every updater, so a reply still running at exit ends harmlessly.
QNetworkAccessManager &sharedSession()
{
    static QNetworkAccessManager *manager = new QNetworkAccessManager();
    return *manager;
}

bool isLoopbackAddress(const QString &host)
{
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

bool entryExists(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

// Network-layer, proxy and protocol failures: no usable HTTP answer came back.
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 1 && code < 200) || (code >= 300 && code < 400);
}

// The test seam of a change of the installed database (see setInterruptionForTesting).
std::function<bool(LegalDatabaseUpdater::ChangeStep)> &interruption()
{
    static std::function<bool(LegalDatabaseUpdater::ChangeStep)> goOn;
    return goOn;
}

// False when a test stops the change after this step, as a crash would.
bool goesOnAfter(LegalDatabaseUpdater::ChangeStep step)
{
    return !interruption() || interruption()(step);
}

// Makes the pending record of a change the installation record, in one rename.
bool commitPendingMeta()
{
    const QByteArray pending = QFile::encodeName(LegalDatabaseUpdater::pendingMetaPath());
    if (std::rename(pending.constData(), QFile::encodeName(LegalDBLocalMeta::filePath()).constData()) == 0)
        return true;
    qInfo().noquote() << QStringLiteral("legal_db_meta.json could not be written");
    return false;
}

// Writes the file's data to the disk, so the rename that installs it never leaves an empty file
// behind after a crash.
void syncToDisk(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw GzipError::ioError(QStringLiteral("Nem sikerült írni: ") + QFileInfo(path).fileName());
}

// The background part of an installation: unpack the archive into the staging file, drop the
// archive, and check the result as the database it has to be. Whatever fails, neither the archive
// nor a partial or rejected staging file stays behind.
void unpackAndCheck(const QString &archive, const QString &staging)
{
    QFile::remove(staging);
    try {
        gunzipFile(archive, staging);
    } catch (...) {
        QFile::remove(archive);
        QFile::remove(staging);
        throw;
    }
    QFile::remove(archive);
    try {
        checkLegalDatabaseFile(staging);
        syncToDisk(staging);
    } catch (...) {
        QFile::remove(staging);
        throw;
    }
}

}  // namespace

LegalDatabaseUpdater &LegalDatabaseUpdater::shared()
{
    static LegalDatabaseUpdater *instance =
        new LegalDatabaseUpdater(LegalDatabaseService::shared(), UserDefaults::shared());
    return *instance;
}

LegalDatabaseUpdater::LegalDatabaseUpdater(LegalDatabaseService &service, UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_service(service), m_defaults(defaults),
      m_activity(&Texts::activityTitle, QStringLiteral("arrow.down.circle"), SystemColors::blue()),
      m_backendBase(BuildSettings::value(BuildSettings::Key::backendRoot).trimmed())
{
    m_activity.followBusy(this, [this] { return m_isChecking || m_isDownloading; },
                          {&LegalDatabaseUpdater::isCheckingChanged, &LegalDatabaseUpdater::isDownloadingChanged});
    const auto shown = {&LegalDatabaseUpdater::isDownloadingChanged, &LegalDatabaseUpdater::downloadProgressChanged,
                        &LegalDatabaseUpdater::statusMessageChanged};
    for (auto change : shown)
        connect(this, change, this, &LegalDatabaseUpdater::showActivityState);
    connect(&m_activity, &Activity::isRunningChanged, this, &LegalDatabaseUpdater::showActivityState);
    connect(this, &LegalDatabaseUpdater::checkLogChanged, this, [this] { m_checkLogModel.setItems(m_checkLog); });
    while (m_backendBase.endsWith(QLatin1Char('/')))
        m_backendBase.chop(1);
    finishInterruptedChange();
    // A completed reset removed the download the service may have opened at start.
    if (!entryExists(updatedDatabasePath())) {
        try {
            if (m_service.db()->path() == updatedDatabasePath())
                m_service.replaceDatabase(bundledDatabasePath());
        } catch (const Error &error) {
            qWarning().noquote() << QStringLiteral("The application's legal database could not be opened:")
                                 << error.description();
        }
    }
    const LegalDBLocalMeta meta = loadLocalMeta();
    m_localVersion = meta.version;
    m_localSource = meta.source;
}

LegalDatabaseUpdater::~LegalDatabaseUpdater()
{
    // Replies go with their manager, before the delegate their events reach.
    delete m_session;
}

template<typename T>
void LegalDatabaseUpdater::assign(T &member, T value, void (LegalDatabaseUpdater::*changed)())
{
    if (member == value)
        return;
    member = std::move(value);
    Q_EMIT(this->*changed)();
}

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

void LegalDatabaseUpdater::setLocalVersion(QString value)
{
    assign(m_localVersion, std::move(value), &LegalDatabaseUpdater::localVersionChanged);
}

void LegalDatabaseUpdater::setLocalSource(QString value)
{
    assign(m_localSource, std::move(value), &LegalDatabaseUpdater::localSourceChanged);
}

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

QString LegalDatabaseUpdater::stagingPath()
{
    return AppPaths::documents() + QLatin1Char('/') + stagingFileName;
}

QString LegalDatabaseUpdater::bundledDatabasePath()
{
    return AppPaths::resource(LegalDatabaseService::resourceFileName);
}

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

void LegalDatabaseUpdater::setInterruptionForTesting(std::function<bool(ChangeStep)> goOn)
{
    interruption() = std::move(goOn);
}

void LegalDatabaseUpdater::finishInterruptedChange()
{
    const QString pending = pendingMetaPath();
    if (entryExists(pending)) {
        const std::optional<LegalDBLocalMeta> record = LegalDBLocalMeta::read(pending);
        if (record && record->source == LegalDBLocalMeta::bundleSource) {
            // A reset: the download goes, the application's own record comes.
            QFile::remove(updatedDatabasePath());
            commitPendingMeta();
        } else if (record && !entryExists(stagingPath()) && entryExists(updatedDatabasePath())) {
            // An installation whose database was moved into place: its record follows.
            commitPendingMeta();
        } else {
            // An installation that never moved its database: it did not happen.
            QFile::remove(pending);
            QFile::remove(stagingPath());
        }
    }
}

// --- Check -----------------------------------------------------------------------------------

void LegalDatabaseUpdater::appendLog(const QString &line)
{
    CheckLog log = m_checkLog;
    log.append(CheckLogEntry::make(line, false));
    assign(m_checkLog, std::move(log), &LegalDatabaseUpdater::checkLogChanged);
}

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
    try {
        pool = m_service.db();
    } catch (const Error &error) {
        qInfo().noquote() << QStringLiteral("Legal database statistics failed:") << error.description();
    }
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

QCoro::Task<void> LegalDatabaseUpdater::checkForUpdate()
{
    if (m_isChecking || m_isDownloading)
        co_return;
    const AppLanguage language = currentLanguage();
    QPointer<LegalDatabaseUpdater> self(this);

    assign(m_isChecking, true, &LegalDatabaseUpdater::isCheckingChanged);
    assign(m_checkLog, CheckLog(), &LegalDatabaseUpdater::checkLogChanged);
    assign(m_remoteInfo, OptionalVersionInfo(), &LegalDatabaseUpdater::remoteInfoChanged);
    assign(m_updateAvailable, false, &LegalDatabaseUpdater::updateAvailableChanged);
    assign(m_lastError, OptionalText(), &LegalDatabaseUpdater::lastErrorChanged);
    assign(m_statusMessage, QString(), &LegalDatabaseUpdater::statusMessageChanged);

    appendLog(UIStr::legalDBAnalyzingInstalled(language));
    const quint64 generation = ++m_statsGeneration;
    QCoro::Task<StatList> load = loadLocalStats(language);
    const StatList stats = co_await std::move(load);
    if (!self)
        co_return;
    if (generation == m_statsGeneration)
        assign(m_localStats, stats, &LegalDatabaseUpdater::localStatsChanged);
    for (const JurisdictionStat &stat : stats) {
        appendLog(indent + stat.flag + QLatin1Char(' ') + stat.name + QStringLiteral(": ")
                  + QString::number(stat.paragraphs) + QStringLiteral(" §, ") + QString::number(stat.laws)
                  + QLatin1Char(' ') + Texts::upToDateMark(language));
    }
    if (stats.isEmpty())
        appendLog(indent + UIStr::legalDBEmpty(language));

    appendLog(UIStr::legalDBQueryingServer(language));
    const std::optional<QUrl> url = versionURL();
    if (!url) {
        failCheck(UIStr::legalDBInvalidServerURL(language));
        endCheck();
        co_return;
    }

    QNetworkRequest request(*url);
    request.setTransferTimeout(static_cast<int>(m_transferTimeout.count()));
    QNetworkReply *reply = sharedSession().get(request);
    co_await reply;
    // Resumed from inside the reply's finished(): it may only be deleted later.
    reply->deleteLater();
    if (!self)
        co_return;

    const QNetworkReply::NetworkError code = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (code != QNetworkReply::NoError && (isTransportFailure(code) || !status.isValid())) {
        // Nothing else stops the request, so a cancel is the transfer time-out.
        const NetworkError error = code == QNetworkReply::OperationCanceledError || code == QNetworkReply::TimeoutError
            ? NetworkError::timedOut()
            : NetworkError(code, reply->errorString());
        failCheck(Texts::connectionFailure(language, error.description()));
        assign(m_statusMessage, UIStr::connectionError(language), &LegalDatabaseUpdater::statusMessageChanged);
        endCheck();
        co_return;
    }
    if (!status.isValid()) {
        failCheck(UIStr::legalDBInvalidServerResponse(language));
        endCheck();
        co_return;
    }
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
    assign(m_remoteInfo, info, &LegalDatabaseUpdater::remoteInfoChanged);

    appendLog(UIStr::legalDBCheckingJurisdictions(language));
    const auto localParagraphs = [&stats](const QString &code) -> std::optional<qint64> {
        for (const JurisdictionStat &stat : stats) {
            if (stat.code == code)
                return stat.paragraphs;
        }
        return std::nullopt;
    };
    for (const KnownJurisdiction &known : knownJurisdictions()) {
        const QString head = indent + known.flag + QLatin1Char(' ') + jurisdictionDisplayName(known.code, language)
            + QStringLiteral(": ");
        const QString tail = QStringLiteral("  (") + known.sourceLabel + QLatin1Char(')');
        if (!info->jurisdictions.isEmpty()) {
            const auto remote =
                std::find_if(info->jurisdictions.cbegin(), info->jurisdictions.cend(),
                             [&known](const JurisdictionStat &stat) { return stat.code == known.code; });
            if (remote == info->jurisdictions.cend())
                continue;
            const qint64 difference = remote->paragraphs - localParagraphs(known.code).value_or(0);
            appendLog(head
                      + (difference <= 0 ? Texts::upToDateMark(language) : Texts::moreParagraphs(language, difference))
                      + tail);
        } else if (localParagraphs(known.code)) {
            appendLog(head + Texts::verifiedMark(language) + tail);
        }
    }
    appendLog(Texts::separator());

    const bool fileExists = entryExists(updatedDatabasePath());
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
        if (sameVersion && !fileExists)
            appendLog(Texts::databaseFileMissing());
    }
    assign(m_lastError, OptionalText(), &LegalDatabaseUpdater::lastErrorChanged);
    endCheck();
}

// --- Download --------------------------------------------------------------------------------

void LegalDatabaseUpdater::downloadUpdate()
{
    if (!m_remoteInfo)
        return;
    const std::optional<QUrl> url = checkedAddress(m_remoteInfo->downloadUrl);
    if (!url)
        return;
    if (m_isDownloading)
        return;
    const AppLanguage language = currentLanguage();

    assign(m_isDownloading, true, &LegalDatabaseUpdater::isDownloadingChanged);
    assign(m_downloadProgress, 0.0, &LegalDatabaseUpdater::downloadProgressChanged);
    assign(m_statusMessage, UIStr::legalDBStartingDownload(language), &LegalDatabaseUpdater::statusMessageChanged);
    assign(m_lastError, OptionalText(), &LegalDatabaseUpdater::lastErrorChanged);

    QPointer<LegalDatabaseUpdater> self(this);
    // The version installed is the one offered when the download started, whatever a later check
    // finds meanwhile.
    const LegalDBVersionInfo offered = *m_remoteInfo;
    m_downloadDelegate.onProgress = [self](qint64 written, qint64 expected) {
        if (self)
            self->handleDownloadProgress(written, expected);
    };
    m_downloadDelegate.onComplete = [self, offered](const QString &location) {
        if (self)
            self->handleDownloadedFile(location, offered);
    };
    m_downloadDelegate.onError = [self](const Error &error) {
        if (self)
            self->handleDownloadError(error);
    };
    m_downloadDelegate.start(session(), QNetworkRequest(*url), m_transferTimeout);
}

void LegalDatabaseUpdater::handleDownloadProgress(qint64 written, qint64 expected)
{
    if (expected <= 0)
        return;
    constexpr qint64 mebibyte = 1048576;
    const double fraction = double(written) / double(expected);
    assign(m_downloadProgress, fraction, &LegalDatabaseUpdater::downloadProgressChanged);
    assign(m_statusMessage, Texts::progress(currentLanguage(), written / mebibyte, expected / mebibyte),
           &LegalDatabaseUpdater::statusMessageChanged);
}

void LegalDatabaseUpdater::handleDownloadedFile(const QString &location, const LegalDBVersionInfo &info)
{
    // The installed database stays where it is: the download is unpacked beside it and only a
    // database that passed its check replaces it.
    const QString archive = archivePath();
    if (entryExists(archive) && !QFile::remove(archive)) {
        handleDownloadError(DomainError(DomainError::appDomain, -1,
                                        QStringLiteral("The previous download could not be removed: ") + archive));
        return;
    }
    QFile body(location);
    if (!body.rename(archive)) {
        handleDownloadError(
            DomainError(DomainError::appDomain, int(body.error()),
                        QStringLiteral("The download could not be moved to Documents: ") + body.errorString()));
        return;
    }

    assign(m_statusMessage, Texts::unpacking(currentLanguage()), &LegalDatabaseUpdater::statusMessageChanged);
    assign(m_downloadProgress, 1.0, &LegalDatabaseUpdater::downloadProgressChanged);

    QPointer<LegalDatabaseUpdater> self(this);
    startTask([self, archive, staging = stagingPath(), version = info.version]() -> QCoro::Task<void> {
        std::exception_ptr failure;
        auto work = offThread([archive, staging] { unpackAndCheck(archive, staging); });
        try {
            co_await work;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) {
            QFile::remove(staging);
            co_return;
        }
        if (!failure) {
            self->installDownloadedDatabase(version, staging);
            co_return;
        }
        try {
            std::rethrow_exception(failure);
        } catch (const Error &error) {
            self->handleDecompressionFailure(error);
        } catch (const std::exception &error) {
            self->handleDecompressionFailure(
                DomainError(DomainError::appDomain, -1, QString::fromLocal8Bit(error.what())));
        }
    });
}

void LegalDatabaseUpdater::handleDownloadError(const Error &error)
{
    const AppLanguage language = currentLanguage();
    QString description = error.description();
    if (const auto *status = dynamic_cast<const DomainError *>(&error);
        status && status->domain() == LegalDBDownloadDelegate::httpStatusDomain)
        description = Texts::downloadStatusFailure(language, status->code());
    m_activity.fail(Texts::failure(language, description));
    assign(m_isDownloading, false, &LegalDatabaseUpdater::isDownloadingChanged);
    assign(m_lastError, OptionalText(description), &LegalDatabaseUpdater::lastErrorChanged);
    assign(m_statusMessage, Texts::failure(language, description), &LegalDatabaseUpdater::statusMessageChanged);
}

void LegalDatabaseUpdater::installDownloadedDatabase(const QString &version, const QString &checkedLocation)
{
    const QString finalPath = updatedDatabasePath();
    // The record first, under its pending name: whatever moment a crash picks, the next start
    // finds the database and its record in agreement (finishInterruptedChange).
    const LegalDBLocalMeta record{version, clock().now(), LegalDBLocalMeta::downloadedSource};
    if (!record.write(pendingMetaPath())) {
        QFile::remove(checkedLocation);
        handleDecompressionFailure(GzipError::ioError(QStringLiteral("Nem sikerült írni: ") + LegalDBLocalMeta::fileName));
        return;
    }
    if (!goesOnAfter(ChangeStep::recordWritten))
        return;
    // rename(2) replaces the installed file in one step; readers that have it open keep reading the
    // old one until they let go.
    if (checkedLocation != finalPath
        && std::rename(QFile::encodeName(checkedLocation).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        QFile::remove(checkedLocation);
        QFile::remove(pendingMetaPath());
        handleDecompressionFailure(
            GzipError::ioError(QStringLiteral("Nem sikerült átnevezni: ") + QFileInfo(checkedLocation).fileName()));
        return;
    }
    if (!goesOnAfter(ChangeStep::databaseMoved))
        return;
    commitPendingMeta();
    try {
        m_service.replaceDatabase(finalPath);
    } catch (const Error &error) {
        // The file and its record agree; the service takes the new file at the next start.
        handleDecompressionFailure(error);
        return;
    }

    assign(m_localVersion, version, &LegalDatabaseUpdater::localVersionChanged);
    assign(m_localSource, LegalDBLocalMeta::downloadedSource, &LegalDatabaseUpdater::localSourceChanged);
    assign(m_updateAvailable, false, &LegalDatabaseUpdater::updateAvailableChanged);
    assign(m_isDownloading, false, &LegalDatabaseUpdater::isDownloadingChanged);
    assign(m_downloadProgress, 1.0, &LegalDatabaseUpdater::downloadProgressChanged);
    assign(m_statusMessage, Texts::installed(currentLanguage(), version), &LegalDatabaseUpdater::statusMessageChanged);
    assign(m_checkLog, CheckLog(), &LegalDatabaseUpdater::checkLogChanged);
    refreshLocalStats();
    postLegalDBUpdatedNotification(version);
}

void LegalDatabaseUpdater::handleDecompressionFailure(const Error &error)
{
    const QString text = Texts::unpackingFailed(currentLanguage(), error.description());
    m_activity.fail(text);
    assign(m_isDownloading, false, &LegalDatabaseUpdater::isDownloadingChanged);
    assign(m_lastError, OptionalText(text), &LegalDatabaseUpdater::lastErrorChanged);
    assign(m_statusMessage, text, &LegalDatabaseUpdater::statusMessageChanged);
}

void LegalDatabaseUpdater::postLegalDBUpdatedNotification(const QString &version)
{
    const AppLanguage language = currentLanguage();
    Notifications::instance().post(Notifications::Notification{
        notificationPrefix + version,
        Texts::notificationTitle(language),
        Texts::notificationBody(language, version),
        true,
    });
}

void LegalDatabaseUpdater::resetToBundledDatabase()
{
    const AppLanguage language = currentLanguage();
    // The record first, under its pending name, as for an installation: a reset that a crash
    // interrupts is completed at the next start.
    const LegalDBLocalMeta record{LegalDBLocalMeta::bundleVersion, clock().now(), LegalDBLocalMeta::bundleSource};
    const bool pending = record.write(pendingMetaPath());
    if (pending && !goesOnAfter(ChangeStep::recordWritten))
        return;
    // The application's own database is put in place before the download is removed, so no read
    // meets a pool whose file is gone.
    try {
        m_service.replaceDatabase(bundledDatabasePath());
    } catch (const Error &error) {
        qWarning().noquote() << QStringLiteral("The application's legal database could not be opened:")
                             << error.description();
    }
    QFile::remove(updatedDatabasePath());
    if (pending && !goesOnAfter(ChangeStep::databaseMoved))
        return;
    if (!pending || !commitPendingMeta())
        saveLocalMeta(record);
    assign(m_localVersion, LegalDBLocalMeta::bundleVersion, &LegalDatabaseUpdater::localVersionChanged);
    assign(m_localSource, LegalDBLocalMeta::bundleSource, &LegalDatabaseUpdater::localSourceChanged);
    assign(m_updateAvailable, false, &LegalDatabaseUpdater::updateAvailableChanged);
    assign(m_statusMessage, UIStr::legalDBRestored(language), &LegalDatabaseUpdater::statusMessageChanged);
    assign(m_checkLog, CheckLog(), &LegalDatabaseUpdater::checkLogChanged);
    refreshLocalStats(language);
}

}  // namespace pvx
