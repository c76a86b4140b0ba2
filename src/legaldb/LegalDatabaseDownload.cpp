#include "legaldb/LegalDatabaseUpdater.h"

#include "common/Clock.h"
#include "common/DomainError.h"
#include "common/OffThread.h"
#include "common/StartTask.h"
#include "legaldb/GzipError.h"
#include "legaldb/LegalDBUpdateTexts.h"
#include "legaldb/LegalDatabaseInstallFiles.h"
#include "legaldb/LegalDatabaseService.h"
#include "localization/UIStr.h"
#include "platform/Notifications.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoro/QCoroFuture>

#include <cstdio>
#include <exception>

// The download, unpacking, installation and reset of the legal database updater, beside its state
// and its check in LegalDatabaseUpdater.cpp.

namespace pvx {

namespace {

using Texts = LegalDBUpdateTexts;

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

}  // namespace

void LegalDatabaseUpdater::setInterruptionForTesting(std::function<bool(ChangeStep)> goOn)
{
    interruption() = std::move(goOn);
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
    if (installEntryExists(archive) && !QFile::remove(archive)) {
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
        auto work = offThread([archive, staging] { unpackAndCheckDatabase(archive, staging); });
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
        handleDecompressionFailure(GzipError::ioError(UIStr::label(UIStr::LabelKey::fileWriteFailed, AppLanguage::hu)
                                                      + LegalDBLocalMeta::fileName));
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
        handleDecompressionFailure(GzipError::ioError(UIStr::label(UIStr::LabelKey::fileRenameFailed, AppLanguage::hu)
                                                      + QFileInfo(checkedLocation).fileName()));
        return;
    }
    if (!goesOnAfter(ChangeStep::databaseMoved))
        return;
    commitPendingInstallRecord(LegalDatabaseUpdater::pendingMetaPath());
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
    if (!pending || !commitPendingInstallRecord(LegalDatabaseUpdater::pendingMetaPath()))
        saveLocalMeta(record);
    assign(m_localVersion, LegalDBLocalMeta::bundleVersion, &LegalDatabaseUpdater::localVersionChanged);
    assign(m_localSource, LegalDBLocalMeta::bundleSource, &LegalDatabaseUpdater::localSourceChanged);
    assign(m_updateAvailable, false, &LegalDatabaseUpdater::updateAvailableChanged);
    assign(m_statusMessage, UIStr::legalDBRestored(language), &LegalDatabaseUpdater::statusMessageChanged);
    assign(m_checkLog, CheckLog(), &LegalDatabaseUpdater::checkLogChanged);
    refreshLocalStats(language);
}

}  // namespace pvx
