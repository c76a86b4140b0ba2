#pragma once

#include "platform/Notifications.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace pvx {

class Clock;

// Notifications that wait for a local date and time: the desktop's notification service shows
// notifications at once only, so the pending requests are kept here, in a file of their own
// (owner-only, written whole), and handed to `Notifications` when their moment comes.
//
// One timer waits for the earliest pending moment, never more than a minute at a time, so a
// suspend or a change of the clock or the zone is noticed within that minute. A request whose
// moment had already passed when it was added stays pending but is never shown. Requests that fell
// due while the program was not running are looked at once at start: of each deadline's (user
// information "deadlineId") only the latest is shown, the older ones are dropped.
//
// A request stays pending, in memory and in the file, until the service has taken its notification:
// while the service has not answered (which may take several seconds) it is not shown again, and a
// quit or a crash in that time leaves it in the file to be shown at the next start. A request
// changed or removed meanwhile keeps that change whatever the answer.
//
// A file that does not read cleanly (broken or stray bytes, entries that are no request) gives what
// can be read of it, and its original is first copied beside it, to unreadablePath() or, when that
// holds an earlier damage, the first free "<unreadablePath()>-2", "-3", ...; only then is the file
// replaced by what was read (or removed, when nothing could be). A file that cannot even be copied
// (another user's, a folder in its place) is left exactly as it is: nothing is removed or saved
// over it while no copy of it exists, and the requests of this run stay in memory meanwhile.
//
// The buttons of a notification are those of its category in the set given last, so their titles
// are those of the latest registration. A button the user chooses comes back as actionInvoked with
// the request's identifier and user information. Main thread only.
class NotificationScheduler : public QObject
{
    Q_OBJECT

public:
    struct Attachment
    {
        QString identifier;
        QString path;

        friend bool operator==(const Attachment &, const Attachment &) = default;
    };

    struct Request
    {
        QString identifier;
        QString title;
        QString body;
        bool defaultSound = true;
        QString categoryIdentifier;
        // Text values only.
        QVariantMap userInfo;
        // The local wall time at which it is shown, in whatever zone the system has then.
        QDate date;
        QTime time;
        std::optional<Attachment> attachment;
        // Set when it is added: false when its moment had passed already.
        bool deliverable = true;

        friend bool operator==(const Request &, const Request &) = default;
    };

    struct Category
    {
        QString identifier;
        QList<Notifications::Action> actions;
    };

    // Gives the path of a picture written again after its file went missing (a work folder that was
    // cleared at reboot, say); empty when it cannot.
    using AttachmentRestorer = std::function<QString(const Attachment &attachment)>;

    static constexpr qint64 maxWaitMs = 60 * 1000;
    // Application Support's "PendingNotifications.json".
    static QString defaultFilePath();

    // Reads the pending requests and looks at the ones that fell due, after the current main-thread
    // work (so the categories given meanwhile name the buttons).
    NotificationScheduler(Notifications &notifications, const Clock &clock, QString filePath = defaultFilePath(),
                          QObject *parent = nullptr);
    ~NotificationScheduler() override;

    const QString &filePath() const { return m_filePath; }
    // Where the first file that could not be read is set aside; later ones go to "<this>-2", "-3", ...
    QString unreadablePath() const { return m_filePath + QStringLiteral(".unreadable"); }
    // Where this run kept the original of a damaged file; empty when there was none, or while it
    // could not be copied (the file is then left in place, untouched).
    const QString &setAsidePath() const { return m_setAsidePath; }

    // Adds the request; a pending one with the same identifier is replaced.
    void add(Request request);
    // The same for each request in order, written to the file once.
    void addAll(QList<Request> requests);
    // Drops the pending requests with these identifiers; unknown ones are ignored.
    void remove(const QStringList &identifiers);

    const QList<Request> &pending() const { return m_pending; }
    QStringList pendingIdentifiers() const;

    // Replaces the whole set of categories.
    void setCategories(const QList<Category> &categories) { m_categories = categories; }
    const QList<Category> &categories() const { return m_categories; }

    void setAttachmentRestorer(AttachmentRestorer restorer) { m_restorer = std::move(restorer); }

    // Whether the notification service answers now.
    QCoro::Task<bool> isServiceAvailable() { return m_notifications.isAvailable(); }

    // Shows what is due now (the latest per deadline) and waits for the next. What the service does
    // not take stays pending and is tried again after a minute; what it has not answered yet is
    // not shown again meanwhile.
    void deliverDue();
    // The timer's current wait, none while nothing is to be shown.
    std::optional<qint64> nextCheckMs() const;

    // The moment a request is due in the zone given.
    static QDateTime moment(const Request &request, const QTimeZone &zone);
    // A local wall time in the zone; one skipped by a clock change comes the same distance past
    // the gap.
    static QDateTime localMoment(const QDate &date, const QTime &time, const QTimeZone &zone);

Q_SIGNALS:
    // The service took the request's notification.
    void delivered(const QString &identifier);
    void actionInvoked(const QString &identifier, const QString &action, const QVariantMap &userInfo);

private:
    void load();
    void save();
    // Copies the damaged file (its bytes as read, none when it could not be read) to its set-aside
    // name, unless that name holds this very original already. Whether a copy exists now.
    bool keepOriginal(const std::optional<QByteArray> &bytes);
    void arm();
    void show(const Request &request);
    void deliveryAnswered(const Request &request, bool shown);
    // Whether the request, as it is pending, waits for the service's answer.
    bool isBeingShown(const Request &request) const;

    Notifications &m_notifications;
    const Clock &m_clock;
    QString m_filePath;
    QList<Request> m_pending;
    QList<Category> m_categories;
    AttachmentRestorer m_restorer;
    // The user information of what was shown in this run, for the buttons chosen later.
    QHash<QString, QVariantMap> m_shown;
    // The requests handed to the service that it has not answered yet, by identifier, as they were
    // handed over.
    QHash<QString, Request> m_beingShown;
    bool m_deliveryFailing = false;
    QTimer m_timer;
    QString m_setAsidePath;
    // The file could not be read and no copy of it could be made: it must not be written over.
    bool m_originalUnkept = false;
};

}  // namespace pvx
