#include "platform/NotificationScheduler.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/Clock.h"
#include "common/SetAsideFile.h"
#include "common/SetAsideName.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QPointer>

#include <algorithm>

namespace pvx {

namespace {

const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString timeFormat = QStringLiteral("HH:mm:ss");
constexpr int fileVersion = 1;
constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

QJsonObject toJson(const NotificationScheduler::Request &request)
{
    QJsonObject object{
        {QStringLiteral("identifier"), request.identifier},
        {QStringLiteral("title"), request.title},
        {QStringLiteral("body"), request.body},
        {QStringLiteral("sound"), request.defaultSound},
        {QStringLiteral("category"), request.categoryIdentifier},
        {QStringLiteral("userInfo"), QJsonObject::fromVariantMap(request.userInfo)},
        {QStringLiteral("date"), request.date.toString(dateFormat)},
        {QStringLiteral("time"), request.time.toString(timeFormat)},
        {QStringLiteral("deliverable"), request.deliverable},
    };
    if (request.attachment)
        object.insert(QStringLiteral("attachment"),
                      QJsonObject{{QStringLiteral("identifier"), request.attachment->identifier},
                                  {QStringLiteral("path"), request.attachment->path}});
    return object;
}

std::optional<NotificationScheduler::Request> fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue identifier = object.value(QStringLiteral("identifier"));
    const QDate date = QDate::fromString(object.value(QStringLiteral("date")).toString(), dateFormat);
    const QTime time = QTime::fromString(object.value(QStringLiteral("time")).toString(), timeFormat);
    if (!identifier.isString() || identifier.toString().isEmpty() || !date.isValid() || !time.isValid())
        return std::nullopt;
    NotificationScheduler::Request request;
    request.identifier = identifier.toString();
    request.title = object.value(QStringLiteral("title")).toString();
    request.body = object.value(QStringLiteral("body")).toString();
    request.defaultSound = object.value(QStringLiteral("sound")).toBool(true);
    request.categoryIdentifier = object.value(QStringLiteral("category")).toString();
    const QJsonObject userInfo = object.value(QStringLiteral("userInfo")).toObject();
    for (auto it = userInfo.begin(); it != userInfo.end(); ++it) {
        if (it.value().isString())
            request.userInfo.insert(it.key(), it.value().toString());
    }
    request.date = date;
    request.time = time;
    request.deliverable = object.value(QStringLiteral("deliverable")).toBool(false);
    const QJsonValue attachment = object.value(QStringLiteral("attachment"));
    if (attachment.isObject()) {
        const QJsonObject a = attachment.toObject();
        request.attachment = NotificationScheduler::Attachment{a.value(QStringLiteral("identifier")).toString(),
                                                               a.value(QStringLiteral("path")).toString()};
    }
    return request;
}

// The whole pending file, none when it cannot be read (another user's, a folder in its place, larger
// than any list of ours).
std::optional<QByteArray> pendingFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxFileBytes)
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The list of requests the file's bytes hold, none when there is no such list. Damage that leaves
// the document itself whole is read past and marks the file `repaired`: bytes that are no UTF-8
// (read as U+FFFD) and stray bytes after the document (a write that ran past its end, say). At most
// three passes over the bytes.
std::optional<QJsonArray> pendingRequestsOf(const QByteArray &bytes, bool *repaired)
{
    QByteArray text = bytes;
    QJsonParseError error{};
    QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error == QJsonParseError::IllegalUTF8String) {
        *repaired = true;
        text = QString::fromUtf8(bytes).toUtf8();
        document = QJsonDocument::fromJson(text, &error);
    }
    if (error.error == QJsonParseError::GarbageAtEnd && error.offset > 0 && error.offset <= text.size()) {
        *repaired = true;
        document = QJsonDocument::fromJson(text.left(error.offset), &error);
    }
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue requests = document.object().value(QStringLiteral("requests"));
    if (!requests.isArray())
        return std::nullopt;
    return requests.toArray();
}

// Whether the file at path holds exactly these bytes.
// Requests of one deadline are one group; a request without one is a group of its own.
QString groupKey(const NotificationScheduler::Request &request)
{
    const QString deadline = request.userInfo.value(QStringLiteral("deadlineId")).toString();
    return deadline.isEmpty() ? QStringLiteral("request:") + request.identifier
                              : QStringLiteral("deadline:") + deadline;
}

}  // namespace

QString NotificationScheduler::defaultFilePath()
{
    return AppPaths::applicationSupport() + QStringLiteral("/PendingNotifications.json");
}

NotificationScheduler::NotificationScheduler(Notifications &notifications, const Clock &clock, QString filePath,
                                             QObject *parent)
    : QObject(parent), m_notifications(notifications), m_clock(clock), m_filePath(std::move(filePath))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::CoarseTimer);
    connect(&m_timer, &QTimer::timeout, this, &NotificationScheduler::deliverDue);
    m_notifications.setActionHandler([this](const QString &identifier, const QString &action) {
        const auto found = m_shown.constFind(identifier);
        if (found != m_shown.cend())
            Q_EMIT actionInvoked(identifier, action, found.value());
    });
    load();
    // What fell due while the program was closed is looked at once the start is over.
    m_timer.start(0);
}

NotificationScheduler::~NotificationScheduler()
{
    m_notifications.setActionHandler({});
}

QDateTime NotificationScheduler::moment(const Request &request, const QTimeZone &zone)
{
    return localMoment(request.date, request.time, zone);
}

QDateTime NotificationScheduler::localMoment(const QDate &date, const QTime &time, const QTimeZone &zone)
{
    const QDateTime local(date, time, zone);
    if (local.isValid() && local.date() == date && local.time() == time)
        return local;
    // The wall time does not exist that day (clocks were put forward): read it with the offset in
    // force before the change, which lands the same distance past the gap.
    const QDateTime asUtc(date, time, QTimeZone::utc());
    return asUtc.addSecs(-zone.offsetFromUtc(asUtc.addSecs(-24 * 3600))).toTimeZone(zone);
}

QStringList NotificationScheduler::pendingIdentifiers() const
{
    QStringList out;
    for (const Request &request : m_pending)
        out.append(request.identifier);
    return out;
}

void NotificationScheduler::add(Request request)
{
    addAll({std::move(request)});
}

void NotificationScheduler::addAll(QList<Request> requests)
{
    if (requests.isEmpty())
        return;
    const QDateTime now = m_clock.now();
    const QTimeZone zone = m_clock.timeZone();
    // Each identifier's first pending request is the one replaced.
    QHash<QString, qsizetype> positions;
    positions.reserve(m_pending.size() + requests.size());
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        if (!positions.contains(m_pending.at(i).identifier))
            positions.insert(m_pending.at(i).identifier, i);
    }
    for (Request &request : requests) {
        request.deliverable = moment(request, zone) > now;
        const auto same = positions.constFind(request.identifier);
        if (same != positions.cend()) {
            m_pending[same.value()] = std::move(request);
        } else {
            positions.insert(request.identifier, m_pending.size());
            m_pending.append(std::move(request));
        }
    }
    save();
    arm();
}

void NotificationScheduler::remove(const QStringList &identifiers)
{
    const qsizetype before = m_pending.size();
    m_pending.removeIf([&](const Request &r) { return identifiers.contains(r.identifier); });
    if (m_pending.size() != before) {
        save();
        arm();
    }
}

bool NotificationScheduler::isBeingShown(const Request &request) const
{
    const auto found = m_beingShown.constFind(request.identifier);
    return found != m_beingShown.cend() && found.value() == request;
}

void NotificationScheduler::deliverDue()
{
    const QDateTime now = m_clock.now();
    const QTimeZone zone = m_clock.timeZone();
    // The latest due request of each group, by position in m_pending. One that waits for the
    // service's answer is neither shown again nor dropped; it counts as the group's latest when it
    // is, so an older one of its deadline is dropped and not shown meanwhile.
    QHash<QString, qsizetype> latest;
    QList<qsizetype> due;
    for (qsizetype i = 0; i < m_pending.size(); ++i) {
        const Request &request = m_pending.at(i);
        if (!request.deliverable || moment(request, zone) > now)
            continue;
        const QString key = groupKey(request);
        const auto found = latest.constFind(key);
        if (found == latest.cend() || moment(m_pending.at(found.value()), zone) <= moment(request, zone))
            latest.insert(key, i);
        if (!isBeingShown(request))
            due.append(i);
    }
    if (!due.isEmpty()) {
        QList<Request> toShow;
        QList<qsizetype> dropped;
        for (const qsizetype i : std::as_const(due)) {
            if (latest.value(groupKey(m_pending.at(i))) == i)
                toShow.append(m_pending.at(i));
            else
                dropped.append(i);
        }
        // The older ones of a deadline leave the pending list at once; the shown ones stay in it
        // until the service has taken them.
        for (auto it = dropped.crbegin(); it != dropped.crend(); ++it)
            m_pending.removeAt(*it);
        if (!dropped.isEmpty())
            save();
        // Oldest first; requests of one moment in the order they were added.
        std::stable_sort(toShow.begin(), toShow.end(),
                         [&](const Request &a, const Request &b) { return moment(a, zone) < moment(b, zone); });
        for (const Request &request : std::as_const(toShow)) {
            m_beingShown.insert(request.identifier, request);
            show(request);
        }
    }
    arm();
}

void NotificationScheduler::show(const Request &request)
{
    Notifications::Notification notification;
    notification.identifier = request.identifier;
    notification.title = request.title;
    notification.body = request.body;
    notification.defaultSound = request.defaultSound;
    for (const Category &category : std::as_const(m_categories)) {
        if (category.identifier == request.categoryIdentifier) {
            notification.actions = category.actions;
            break;
        }
    }
    if (request.attachment) {
        QString path = request.attachment->path;
        if (!QFileInfo(path).isFile() && m_restorer)
            path = m_restorer(*request.attachment);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            notification.imagePath = path;
    }
    m_notifications.postAndReport(notification, [self = QPointer<NotificationScheduler>(this), request](bool shown) {
        if (!self)
            return;
        self->deliveryAnswered(request, shown);
    });
}

void NotificationScheduler::deliveryAnswered(const Request &request, bool shown)
{
    const auto handedOver = m_beingShown.constFind(request.identifier);
    if (handedOver != m_beingShown.cend() && handedOver.value() == request)
        m_beingShown.erase(handedOver);
    m_deliveryFailing = !shown;
    if (shown) {
        m_shown.insert(request.identifier, request.userInfo);
        // Taken: it leaves the pending list, unless it was replaced by a newer request meanwhile.
        const qsizetype before = m_pending.size();
        m_pending.removeIf([&](const Request &r) { return r == request; });
        if (m_pending.size() != before)
            save();
        Q_EMIT delivered(request.identifier);
    }
    // Not taken (none on the bus, an error, a time-out): it is still pending, unless it was removed
    // or replaced meanwhile, and is tried again a minute later.
    arm();
}

std::optional<qint64> NotificationScheduler::nextCheckMs() const
{
    if (!m_timer.isActive())
        return std::nullopt;
    return m_timer.interval();
}

void NotificationScheduler::arm()
{
    const QDateTime now = m_clock.now();
    const QTimeZone zone = m_clock.timeZone();
    std::optional<QDateTime> earliest;
    for (const Request &request : std::as_const(m_pending)) {
        // What waits for the service's answer is looked at again once the answer came.
        if (!request.deliverable || isBeingShown(request))
            continue;
        const QDateTime at = moment(request, zone);
        if (!earliest || at < *earliest)
            earliest = at;
    }
    if (!earliest) {
        m_timer.stop();
        return;
    }
    // After a failed delivery a due request waits the full minute rather than being retried at once.
    const qint64 wait =
        m_deliveryFailing && *earliest <= now ? maxWaitMs : std::clamp<qint64>(now.msecsTo(*earliest), 0, maxWaitMs);
    m_timer.start(static_cast<int>(wait));
}

void NotificationScheduler::load()
{
    if (!QFile::exists(m_filePath))
        return;
    const std::optional<QByteArray> bytes = pendingFileBytes(m_filePath);
    bool damaged = false;
    std::optional<QJsonArray> entries;
    if (bytes)
        entries = pendingRequestsOf(*bytes, &damaged);
    if (!entries)
        damaged = true;
    for (const QJsonValue &entry : entries.value_or(QJsonArray())) {
        if (std::optional<Request> request = fromJson(entry))
            m_pending.append(std::move(*request));
        else
            damaged = true;
    }
    if (!damaged)
        return;
    // The original goes aside before anything is saved over it or removed; what cannot be copied
    // stays where it is, untouched.
    if (!keepOriginal(bytes)) {
        m_originalUnkept = true;
        qWarning().noquote() << QStringLiteral("Pending notifications file damaged and not copied; left as it is:")
                             << m_filePath;
        return;
    }
    qWarning().noquote() << QStringLiteral("Pending notifications file damaged; its original kept as")
                         << m_setAsidePath;
    // What was read is written back at once, so the next start reads it clean.
    if (entries)
        save();
    else
        QFile::remove(m_filePath);
}

bool NotificationScheduler::keepOriginal(const std::optional<QByteArray> &bytes)
{
    QString aside;
    QString error;
    if (bytes) {
        aside = SetAsideFile::keep(unreadablePath(), *bytes, &error);
    } else {
        // Not read (too large, or not readable by us): a copy of the file itself, if it can be made.
        aside = setAsideName(unreadablePath(), [](const QString &candidate) { return !SetAsideFile::taken(candidate); });
        QFile original(m_filePath);
        if (original.copy(aside)) {
            QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else {
            error = original.errorString();
            aside.clear();
        }
    }
    if (aside.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Pending notifications file not copied beside it:") << error;
        return false;
    }
    m_setAsidePath = aside;
    return true;
}

void NotificationScheduler::save()
{
    if (m_originalUnkept) {
        // The file that could not be read may hold what nothing else does: it is written over only
        // once a copy of it could be made (or it is gone).
        if (QFile::exists(m_filePath) && !keepOriginal(pendingFileBytes(m_filePath))) {
            qWarning().noquote() << QStringLiteral("Pending notifications not saved over the unread file")
                                 << m_filePath;
            return;
        }
        m_originalUnkept = false;
    }
    QJsonArray requests;
    for (const Request &request : std::as_const(m_pending))
        requests.append(toJson(request));
    const QJsonDocument document(
        QJsonObject{{QStringLiteral("version"), fileVersion}, {QStringLiteral("requests"), requests}});
    QString error;
    if (!AtomicFile::writeJson(m_filePath, document, AtomicFile::Access::ownerOnly, &error))
        qWarning().noquote() << QStringLiteral("Pending notifications not saved:") << error;
}

}  // namespace pvx

#include "moc_NotificationScheduler.cpp"
