#include "backend/ConsentManager.h"

#include "backend/BackendRequest.h"
#include "backend/SessionManager.h"
#include "common/StartTask.h"
#include "common/Uuid.h"
#include "platform/Keychain.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QPointer>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcConsent, "pvx.consent")

QMutex serviceMutex;
QString serviceName = QStringLiteral("ParlavoxIdentity");

ConsentManager::LoadedItem itemFrom(const Keychain::ReadResult &read, const QString &account)
{
    ConsentManager::LoadedItem item;
    if (read.status == Keychain::Status::ok) {
        if (const std::optional<QString> text = decodeUtf8(read.data)) {
            item.state = ConsentManager::LoadedItem::State::found;
            item.text = *text;
        } else {
            item.state = ConsentManager::LoadedItem::State::missing;
        }
    } else if (read.status == Keychain::Status::notFound) {
        item.state = ConsentManager::LoadedItem::State::missing;
    } else {
        // The keychain's message says what failed; it never contains the item's value.
        qCInfo(lcConsent) << "keychain read of" << account << "failed:" << read.errorMessage;
        item.state = ConsentManager::LoadedItem::State::failed;
        item.failure = {read.status, read.errorMessage};
    }
    return item;
}

}  // namespace

QString ConsentManager::keychainService()
{
    QMutexLocker locker(&serviceMutex);
    return serviceName;
}

void ConsentManager::setKeychainServiceForTesting(const QString &service)
{
    QMutexLocker locker(&serviceMutex);
    serviceName = service;
}

ConsentManager::ConsentManager(Options options, QObject *parent) : QObject(parent), m_options(std::move(options))
{
    QPointer<ConsentManager> self(this);
    startTask([self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        co_await self->load();
        if (self && self->m_options.startSession)
            co_await self->obtainDeviceIDAndStartSession();
    });
}

ConsentManager::~ConsentManager() = default;

QCoro::Task<ConsentManager::LoadedItem> ConsentManager::keychainLoad(QString account)
{
    const Keychain::ReadResult read = co_await Keychain::read(keychainService(), account);
    co_return itemFrom(read, account);
}

QCoro::Task<ConsentManager::LoadedItem> ConsentManager::loadItem(QString account)
{
    const Keychain::ReadResult read = co_await m_options.readItem(keychainService(), account);
    co_return itemFrom(read, account);
}

QCoro::Task<bool> ConsentManager::keychainSave(QString value, QString account)
{
    const Keychain::WriteResult written = co_await Keychain::write(keychainService(), account, value.toUtf8());
    if (!written.ok())
        qCInfo(lcConsent) << "keychain write of" << account << "failed:" << written.errorMessage;
    co_return written.ok();
}

QCoro::Task<QString> ConsentManager::storedDeviceID()
{
    // Read for every request, so a keychain that cannot answer is not reported each time here; the
    // start-up task has already said so once.
    const Keychain::ReadResult read = co_await Keychain::read(keychainService(), keychainDeviceAccount);
    if (!read.ok())
        co_return QString();
    co_return decodeUtf8(read.data).value_or(QString());
}

std::optional<QString> ConsentManager::readHardwareUUID(const QString &machineIdPath)
{
    return MachineIdentity::hardwareUUID(machineIdPath);
}

QCoro::Task<void> ConsentManager::load()
{
    QPointer<ConsentManager> self(this);
    co_await readStored();
    if (!self)
        co_return;
    m_loaded = true;
    Q_EMIT loadedChanged();
}

QCoro::Task<void> ConsentManager::reload()
{
    co_await readStored();
}

QCoro::Task<void> ConsentManager::readStored()
{
    QPointer<ConsentManager> self(this);
    // Both asked at once: the keyring answers the second without waiting for this thread to take
    // the first answer (at start this thread is building the window meanwhile).
    QCoro::Task<LoadedItem> termsRead = loadItem(keychainTermsAcceptAccount);
    QCoro::Task<LoadedItem> usageRead = loadItem(keychainUsageTypeAccount);
    const LoadedItem terms = co_await std::move(termsRead);
    if (!self)
        co_return;
    const LoadedItem usage = co_await std::move(usageRead);
    if (!self)
        co_return;

    // A keychain that could not answer says nothing about what it holds: keep the defaults for this
    // run and write nothing back, so a stored acceptance is not overwritten with "0".
    if (!m_termsAssigned && terms.state != LoadedItem::State::failed)
        setTermsAccepted(terms.state == LoadedItem::State::found && terms.text == QLatin1String("1"));
    if (!m_usageAssigned && usage.state != LoadedItem::State::failed) {
        const std::optional<UsageType> type =
            usage.state == LoadedItem::State::found ? fromRaw<UsageType>(usage.text) : std::nullopt;
        setUsageType(type.value_or(UsageType::personal));
    }
    std::optional<KeychainFailure> failure;
    if (terms.state == LoadedItem::State::failed)
        failure = terms.failure;
    else if (usage.state == LoadedItem::State::failed)
        failure = usage.failure;
    if (failure != m_readFailure) {
        m_readFailure = failure;
        Q_EMIT readFailureChanged();
    }
}

QCoro::Task<std::optional<ConsentManager::KeychainFailure>> ConsentManager::storeConsent(UsageType type)
{
    QPointer<ConsentManager> self(this);
    // Earlier assignments go out first, so the keyring ends with these answers.
    while (hasPendingWrites()) {
        co_await qCoro(this, &ConsentManager::writesIdle);
        if (!self)
            co_return std::nullopt;
    }
    const QStringList accounts{keychainUsageTypeAccount, keychainTermsAcceptAccount};
    const QStringList values{toRaw(type), QStringLiteral("1")};
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        const QString account = accounts.at(i);
        const Keychain::WriteResult written =
            co_await m_options.writeItem(keychainService(), account, values.at(i).toUtf8());
        if (!self)
            co_return std::nullopt;
        if (!written.ok()) {
            qCInfo(lcConsent) << "keychain write of" << account << "failed:" << written.errorMessage;
            co_return KeychainFailure{written.status, written.errorMessage};
        }
    }
    m_runOnly = false;
    m_usageAssigned = true;
    m_termsAssigned = true;
    publish(type, true);
    co_return std::nullopt;
}

void ConsentManager::acceptForThisRun(UsageType type)
{
    m_runOnly = true;
    m_usageAssigned = true;
    m_termsAssigned = true;
    publish(type, true);
}

void ConsentManager::publish(UsageType type, bool accepted)
{
    // The type first: whoever reacts to the acceptance finds the type already set.
    if (m_usageType != type) {
        m_usageType = type;
        Q_EMIT usageTypeChanged();
    }
    if (m_termsAccepted != accepted) {
        m_termsAccepted = accepted;
        Q_EMIT termsAcceptedChanged();
    }
}

void ConsentManager::setTermsAccepted(bool accepted)
{
    m_termsAssigned = true;
    const bool changed = m_termsAccepted != accepted;
    m_termsAccepted = accepted;
    queueWrite(keychainTermsAcceptAccount, accepted ? QStringLiteral("1") : QStringLiteral("0"));
    if (changed)
        Q_EMIT termsAcceptedChanged();
}

void ConsentManager::setUsageType(UsageType type)
{
    m_usageAssigned = true;
    const bool changed = m_usageType != type;
    m_usageType = type;
    queueWrite(keychainUsageTypeAccount, toRaw(type));
    if (changed)
        Q_EMIT usageTypeChanged();
}

void ConsentManager::queueWrite(const QString &account, const QString &value)
{
    m_writes.emplace_back(account, value);
    if (m_writing)
        return;
    m_writing = true;
    QPointer<ConsentManager> self(this);
    startTask([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->drainWrites();
    });
}

QCoro::Task<void> ConsentManager::drainWrites()
{
    // One write at a time, in assignment order: the keyring must end with the last value assigned.
    QPointer<ConsentManager> self(this);
    while (!m_writes.empty()) {
        const auto [account, value] = m_writes.front();
        m_writes.pop_front();
        const Keychain::WriteResult written = co_await m_options.writeItem(keychainService(), account, value.toUtf8());
        if (!self)
            co_return;
        if (!written.ok())
            qCInfo(lcConsent) << "keychain write of" << account << "failed:" << written.errorMessage;
    }
    m_writing = false;
    Q_EMIT writesIdle();
}

QCoro::Task<void> ConsentManager::obtainDeviceIDAndStartSession()
{
    QPointer<ConsentManager> self(this);
    const QString machineIdPath = m_options.machineIdPath;
    SessionManager *session = m_options.session;

    const LoadedItem stored = co_await keychainLoad(keychainDeviceAccount);
    QString deviceId;
    if (stored.state == LoadedItem::State::found) {
        deviceId = stored.text;  // used as it is, even when empty
    } else {
        // A named future: GCC 12 may destroy a temporary inside a co_await expression twice.
        auto reading = QtConcurrent::run(readHardwareUUID, machineIdPath);
        const std::optional<QString> machine = co_await reading;
        deviceId = machine.value_or(uuidText(QUuid::createUuid()));
        // Only a keychain that said it has no identifier gets one: after a failed read the stored
        // identifier may well exist, and it is never replaced.
        if (stored.state == LoadedItem::State::missing)
            co_await keychainSave(deviceId, keychainDeviceAccount);
    }

    if (session)
        co_await session->startSession(deviceId, sessionPlatform);
    if (self)
        Q_EMIT self->startupFinished();
}

}  // namespace pvx

#include "moc_ConsentManager.cpp"
