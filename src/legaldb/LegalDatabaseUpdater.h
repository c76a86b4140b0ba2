#pragma once

#include "activity/Activity.h"
#include "legaldb/CheckLogEntry.h"
#include "legaldb/CheckLogModel.h"
#include "legaldb/JurisdictionStat.h"
#include "legaldb/LegalDBDownloadDelegate.h"
#include "legaldb/LegalDBLocalMeta.h"
#include "legaldb/LegalDBVersionInfo.h"
#include "localization/AppLanguage.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QNetworkAccessManager;

namespace pvx {

class Clock;
class Error;
class LegalDatabaseService;
class UserDefaults;

// Keeps the legal database current: knows which copy is installed (the application's own or a
// download, recorded in legal_db_meta.json), asks the backend which version it offers and compares
// the two per jurisdiction (the check log), downloads and unpacks a newer database, checks it and
// swaps it into the database service without a restart, and returns to the application's own copy.
//
// A downloaded database replaces the installed one only after it has been unpacked completely
// under a temporary name in Documents and has passed checkLegalDatabaseFile(); it is then renamed
// over legal_database_updated.sqlite in one step and put in place. Until then every failure leaves
// the installed file, the service's handle and the meta file as they were.
//
// Its activity (activity(), not one of the board's processes) runs while a check or a download
// goes on; its detail is the status message and, during a download, its progress the download's.
// A check or download that fails ends it with the error shown in the log or the status. Neither
// can be cancelled.
//
// State changes on the main thread only. The statistics query, the unpacking and the check of the
// unpacked file run on the thread pool; every task holds the updater weakly and drops its result
// when the updater is gone.
class LegalDatabaseUpdater : public QObject
{
    Q_OBJECT

public:
    using OptionalVersionInfo = std::optional<LegalDBVersionInfo>;
    using OptionalText = std::optional<QString>;
    using CheckLog = QList<CheckLogEntry>;
    using StatList = QList<JurisdictionStat>;

private:
    Q_PROPERTY(bool updateAvailable READ updateAvailable NOTIFY updateAvailableChanged)
    Q_PROPERTY(OptionalVersionInfo remoteInfo READ remoteInfo NOTIFY remoteInfoChanged)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY isDownloadingChanged)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY downloadProgressChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY statusMessageChanged)
    Q_PROPERTY(OptionalText lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(CheckLog checkLog READ checkLog NOTIFY checkLogChanged)
    Q_PROPERTY(StatList localStats READ localStats NOTIFY localStatsChanged)
    Q_PROPERTY(QString localVersion READ localVersion NOTIFY localVersionChanged)
    Q_PROPERTY(QString localSource READ localSource NOTIFY localSourceChanged)

public:
    // The instance of the run, on the shared database service and user defaults; never released.
    static LegalDatabaseUpdater &shared();

    // An updater of its own (tests): reads the meta file now.
    LegalDatabaseUpdater(LegalDatabaseService &service, UserDefaults &defaults, QObject *parent = nullptr);
    ~LegalDatabaseUpdater() override;

    static inline const QString versionPath = QStringLiteral("/legal-db/version");
    static inline const QString archiveFileName = QStringLiteral("legal_database_download.sqlite.gz");
    // Where a download is unpacked and checked before it replaces the installed database.
    static inline const QString stagingFileName = QStringLiteral("legal_database_updated.sqlite.part");
    static inline const QString notificationPrefix = QStringLiteral("legaldb-");
    // Longest stretch without a byte before a request or download counts as failed.
    static constexpr std::chrono::milliseconds defaultTransferTimeout{60000};

    Activity &activity() { return m_activity; }

    // --- Published state ------------------------------------------------------------------------
    bool updateAvailable() const { return m_updateAvailable; }
    const OptionalVersionInfo &remoteInfo() const { return m_remoteInfo; }
    bool isChecking() const { return m_isChecking; }
    bool isDownloading() const { return m_isDownloading; }
    double downloadProgress() const { return m_downloadProgress; }
    const QString &statusMessage() const { return m_statusMessage; }
    const OptionalText &lastError() const { return m_lastError; }
    const CheckLog &checkLog() const { return m_checkLog; }
    // The check log as an item model: a line written announces one inserted row.
    CheckLogModel &checkLogModel() { return m_checkLogModel; }
    const StatList &localStats() const { return m_localStats; }
    const QString &localVersion() const { return m_localVersion; }
    const QString &localSource() const { return m_localSource; }

    // --- Other state ----------------------------------------------------------------------------
    // Root of the service backend's host (scheme and host, no trailing "/"), from the built-in
    // settings when the updater is made.
    const QString &backendBase() const { return m_backendBase; }
    LegalDBDownloadDelegate &downloadDelegate() { return m_downloadDelegate; }
    // The download session, made on first use.
    QNetworkAccessManager &session();

    // The interface language, read anew from "kw_uiLanguage" at each call; Hungarian when the key is
    // missing or names no language.
    AppLanguage currentLanguage() const;

    // Files: Documents/legal_database_updated.sqlite, the archive and the unpacking target in
    // Documents, the application's own database.
    static QString updatedDatabasePath();
    static QString archivePath();
    static QString stagingPath();
    static QString bundledDatabasePath();
    // backendBase + "/legal-db/version", or nothing when that is not a usable address.
    std::optional<QUrl> versionURL() const;
    // The address as a URL when it may be fetched: absolute, https (plain http only to a literal
    // loopback address), with a host and without user info.
    static std::optional<QUrl> checkedAddress(const QString &address);

    // --- Installation record --------------------------------------------------------------------
    // The record in the meta file, else "1.0.0", now, "bundle".
    LegalDBLocalMeta loadLocalMeta() const;
    // Writes the meta file atomically; failures are not reported.
    void saveLocalMeta(const LegalDBLocalMeta &meta);

    // A change of the installed database (an installation or a reset) and its record must agree
    // after a crash at any moment. The record the change will leave is written first, under this
    // name beside the meta file; then the database file is moved or removed; then the pending
    // record is renamed over the meta file. A pending record found at the next start says how far
    // the change got: see finishInterruptedChange().
    static QString pendingMetaPath();
    // Brings the installed database and its record back into agreement after a crash: an
    // installation whose database had not been moved yet is dropped (its unpacked file too), one
    // whose database was moved gets its record; a reset is completed. Without a change under way,
    // an unpacked database or a downloaded archive that has not changed for a minute is what a
    // killed unpacking left, and goes. Called when an updater is made, before it reads the record.
    static void finishInterruptedChange();

    // The steps of a change after which a crash can leave things (tests): the pending record is
    // written; the database file is moved into place or removed.
    enum class ChangeStep { recordWritten, databaseMoved };
    // Tests stop a change after a step as a crash would: the function returns false to stop there.
    // An empty function lets every change run through.
    static void setInterruptionForTesting(std::function<bool(ChangeStep)> goOn);

    // --- Check ----------------------------------------------------------------------------------
    // Starts a refresh of localStats in the background and returns at once.
    void refreshLocalStats();
    // The whole check: statistics, version request, comparison, verdict; every step writes its
    // line to the check log. Returns at once while a check or a download is running.
    QCoro::Task<void> checkForUpdate();
    void appendLog(const QString &line);
    // A red line; it also becomes lastError and statusMessage.
    void appendErrorLog(const QString &line);

    // --- Download, unpacking, installation, reset -----------------------------------------------
    // Starts the download of remoteInfo's database. Does nothing without remoteInfo, with an
    // address that checkedAddress() refuses, or while a download runs.
    void downloadUpdate();
    void handleDownloadProgress(qint64 written, qint64 expected);
    // Takes the finished body (moved to the archive in Documents) and starts its unpacking and
    // check in the background; info is remoteInfo as it was when the download started.
    void handleDownloadedFile(const QString &location, const LegalDBVersionInfo &info);
    void handleDownloadError(const Error &error);
    // Installs an unpacked database that has passed its check: writes its pending record, renames
    // it over legal_database_updated.sqlite, makes the pending record the meta file, puts the
    // database in place in the service, updates the state and posts the notification. When the
    // pending record cannot be written or the rename fails, the installation is reported as an
    // unpacking failure and nothing else changes.
    void installDownloadedDatabase(const QString &version, const QString &checkedLocation);
    void handleDecompressionFailure(const Error &error);
    void postLegalDBUpdatedNotification(const QString &version);
    // Returns to the application's own database and forgets the download.
    void resetToBundledDatabase();

    // Replaces the check log (the update screen's clear button empties it).
    void setCheckLog(CheckLog log);

    // --- For tests and screen previews: set one published value as the operations would -------
    void setUpdateAvailable(bool available);
    void setRemoteInfo(OptionalVersionInfo info);
    void setIsChecking(bool checking);
    void setIsDownloading(bool downloading);
    void setDownloadProgress(double progress);
    void setStatusMessage(QString message);
    void setLastError(OptionalText error);
    void setLocalStats(StatList stats);
    void setLocalVersion(QString version);
    void setLocalSource(QString source);

    // --- For tests ------------------------------------------------------------------------------
    void setClock(const Clock *clock);
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }

Q_SIGNALS:
    void updateAvailableChanged();
    void remoteInfoChanged();
    void isCheckingChanged();
    void isDownloadingChanged();
    void downloadProgressChanged();
    void statusMessageChanged();
    void lastErrorChanged();
    void checkLogChanged();
    void localStatsChanged();
    void localVersionChanged();
    void localSourceChanged();

private:
    // Defined here: both source files of the updater assign, and an optimised build of the one that
    // defined it inlined every use there and left the other nothing to link against.
    template<typename T>
    void assign(T &member, T value, void (LegalDatabaseUpdater::*changed)())
    {
        if (member == value)
            return;
        member = std::move(value);
        Q_EMIT(this->*changed)();
    }

    const Clock &clock() const;
    void refreshLocalStats(AppLanguage language);
    // The statistics of the installed database off the main thread; empty when the query fails.
    QCoro::Task<StatList> loadLocalStats(AppLanguage language);
    void endCheck() { assign(m_isChecking, false, &LegalDatabaseUpdater::isCheckingChanged); }
    // An error line of the check log that ends the check as a failure.
    void failCheck(const QString &line);
    void showActivityState();

    LegalDatabaseService &m_service;
    UserDefaults &m_defaults;
    const Clock *m_clock = nullptr;
    std::chrono::milliseconds m_transferTimeout = defaultTransferTimeout;
    Activity m_activity;
    // Newest statistics load; an older one that ends later is dropped.
    quint64 m_statsGeneration = 0;

    bool m_updateAvailable = false;
    OptionalVersionInfo m_remoteInfo;
    bool m_isChecking = false;
    bool m_isDownloading = false;
    double m_downloadProgress = 0;
    QString m_statusMessage;
    OptionalText m_lastError;
    CheckLog m_checkLog;
    CheckLogModel m_checkLogModel;
    StatList m_localStats;
    QString m_backendBase;
    LegalDBDownloadDelegate m_downloadDelegate;
    QNetworkAccessManager *m_session = nullptr;
    QString m_localVersion;
    QString m_localSource;
};

}  // namespace pvx
