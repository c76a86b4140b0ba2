#pragma once

#include "backend/UsageType.h"
#include "platform/Keychain.h"
#include "platform/MachineIdentity.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <deque>
#include <functional>
#include <optional>
#include <utility>

namespace pvx {

class SessionManager;

// The shared store of the terms consent and the usage type, both kept in the keychain, and the
// owner of the start-up task that finds or makes the device identifier and opens the backend
// session.
//
// The keychain answers asynchronously, so the store starts with the defaults (not accepted,
// personal) and isLoaded() false; views that decide on the consent wait for loaded() first.
// Main thread only, except storedDeviceID().
class ConsentManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool termsAccepted READ termsAccepted WRITE setTermsAccepted NOTIFY termsAcceptedChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY loadedChanged)

public:
    using ReadItem = std::function<QCoro::Task<Keychain::ReadResult>(QString service, QString account)>;
    using WriteItem =
        std::function<QCoro::Task<Keychain::WriteResult>(QString service, QString account, QByteArray data)>;

    struct Options
    {
        bool startSession = true;  // run the start-up task after loading
        QString machineIdPath = MachineIdentity::defaultMachineIdPath;
        // The keyring behind the consent items (tests put a refusing one in).
        ReadItem readItem = &Keychain::read;
        WriteItem writeItem = &Keychain::write;
        // The session the start-up task starts; none: the task obtains the identifier only.
        SessionManager *session = nullptr;
    };

    // Why the keyring could not read or store the consent: its status and its own message, which
    // never holds a stored value.
    struct KeychainFailure
    {
        Keychain::Status status = Keychain::Status::failed;
        QString message;
        bool operator==(const KeychainFailure &) const = default;
    };

    // The application makes one store, with its session (src/app); loading starts at once and,
    // then the start-up task, as the options say.
    explicit ConsentManager(Options options, QObject *parent = nullptr);
    ~ConsentManager() override;

    static inline const QString keychainDeviceAccount = QStringLiteral("device_id");
    static inline const QString keychainTermsAcceptAccount = QStringLiteral("terms_accepted");
    static inline const QString keychainUsageTypeAccount = QStringLiteral("usage_type");
    // "ParlavoxIdentity". Tests running side by side against one keyring each use a service of
    // their own, set before anything reads it.
    static QString keychainService();
    static void setKeychainServiceForTesting(const QString &service);

    bool isLoaded() const { return m_loaded; }
    bool termsAccepted() const { return m_termsAccepted; }
    UsageType usageType() const { return m_usageType; }

    // Each assignment also stores the value ("1"/"0", the raw usage type) in the keychain. Writes go
    // out one after another in assignment order; a failed write is ignored and the value stays.
    void setTermsAccepted(bool accepted);
    void setUsageType(UsageType type);

    // The onboarding's answers, stored before anything is published: the usage type, then "1" for
    // the acceptance, each awaited. Only when both writes succeeded do usageType and termsAccepted
    // change; otherwise nothing changes and the failure says why. Never throws.
    QCoro::Task<std::optional<KeychainFailure>> storeConsent(UsageType type);
    // The same answers for this run only: published, nothing stored. The next launch asks again.
    void acceptForThisRun(UsageType type);
    bool isAcceptedForThisRunOnly() const { return m_runOnly; }

    // Set when the keyring could not answer at launch (then the defaults stand, and nothing is
    // written back); cleared by a later read that succeeds.
    std::optional<KeychainFailure> readFailure() const { return m_readFailure; }
    // Reads the stored answers again, after a failed read.
    QCoro::Task<void> reload();

    bool hasPendingWrites() const { return m_writing || !m_writes.empty(); }

    // One keychain item of the identity service, as text.
    struct LoadedItem
    {
        enum class State {
            found,    // present, valid UTF-8 (possibly empty)
            missing,  // the keychain has no such item, or it is not UTF-8
            failed,   // the keychain could not answer (unreachable, locked, refused)
        };
        State state = State::failed;
        QString text;
        KeychainFailure failure;  // when failed

        std::optional<QString> value() const
        {
            return state == State::found ? std::optional<QString>(text) : std::nullopt;
        }
    };
    static QCoro::Task<LoadedItem> keychainLoad(QString account);
    // Replaces the item; true when the keychain took it.
    static QCoro::Task<bool> keychainSave(QString value, QString account);

    // The device identifier for the "X-Device-Id" header: the stored item, read anew on every call;
    // empty when there is none or it cannot be read. Never throws.
    static QCoro::Task<QString> storedDeviceID();

    // The machine's stable identifier (MachineIdentity), or nothing.
    static std::optional<QString> readHardwareUUID(const QString &machineIdPath);

    // The start-up task's body: the device identifier from the keychain, else the machine's, else a
    // new random UUID (stored when the keychain said it has none), then the session start with the
    // platform "macos", which the backend expects. Never throws.
    QCoro::Task<void> obtainDeviceIDAndStartSession();

    // The platform name the backend knows this application by.
    static inline const QString sessionPlatform = QStringLiteral("macos");

Q_SIGNALS:
    void termsAcceptedChanged();
    void usageTypeChanged();
    void loadedChanged();
    void startupFinished();  // the start-up task is done, with or without a session
    void writesIdle();       // every queued keychain write has been answered
    void readFailureChanged();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> readStored();
    QCoro::Task<LoadedItem> loadItem(QString account);
    void publish(UsageType type, bool accepted);
    QCoro::Task<void> drainWrites();
    void queueWrite(const QString &account, const QString &value);

    Options m_options;
    bool m_loaded = false;
    bool m_termsAccepted = false;
    UsageType m_usageType = UsageType::personal;
    bool m_termsAssigned = false;  // assigned before the keychain answered: that value wins
    bool m_usageAssigned = false;
    bool m_writing = false;
    bool m_runOnly = false;
    std::optional<KeychainFailure> m_readFailure;
    std::deque<std::pair<QString, QString>> m_writes;
};

}  // namespace pvx
