#include "platform/CalendarStore.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/Uuid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimeZone>
#include <QUuid>

#include <memory>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Last: from here on the libical function names are the entries of the loaded table.
#include "platform/IcalLibrary.h"

namespace pvx {

namespace {

const QString productId = QStringLiteral("-//Parlavox//Deadlines//EN");
constexpr qint64 maxEventFileBytes = 1024 * 1024;

struct ComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

icaltimetype utcTime(const QDateTime &moment)
{
    return icaltime_from_timet_with_zone(static_cast<time_t>(moment.toSecsSinceEpoch()), 0,
                                         icaltimezone_get_utc_timezone());
}

QDateTime fromIcalTime(const icaltimetype &time)
{
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time))
        return {};
    // A floating or zoned time is read the way libical resolves it; ours are always UTC.
    const time_t seconds = icaltime_as_timet_with_zone(time, time.zone ? time.zone : icaltimezone_get_utc_timezone());
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(seconds), QTimeZone::utc());
}

QString textOf(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

Component newCalendar()
{
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(utf8(productId).constData()));
    return calendar;
}

QByteArray serialise(icalcomponent *component)
{
    char *text = icalcomponent_as_ical_string_r(component);
    if (!text)
        return {};
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

// The first event of a calendar's text, when it is a calendar whose event carries the expected UID.
Component parseEvent(const QByteArray &bytes, const QString &identifier)
{
    if (!libical::available())
        return {};
    // libical reads up to the first NUL: what follows it is not part of the file's calendar.
    Component calendar(icalparser_parse_string(bytes.constData()));
    if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT)
        return {};
    icalcomponent *event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    if (!event || textOf(icalcomponent_get_uid(event)) != identifier)
        return {};
    // Keep the event alone, out of its calendar.
    icalcomponent_remove_component(calendar.get(), event);
    return Component(event);
}

// The first event of a file, when the file is a calendar whose event carries the expected UID.
Component readEventFile(const QString &path, const QString &identifier)
{
    QFile file(path);
    QFileInfo info(path);
    // A link or anything else that is not a plain file was not written by us.
    if (info.isSymLink() || !info.isFile() || info.size() > maxEventFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    if (!libical::available())
        return {};
    return parseEvent(file.readAll(), identifier);
}

// The calendar's lines around its events, as libical writes an empty calendar of ours.
struct CalendarFrame
{
    QByteArray head;
    QByteArray tail;
};

const CalendarFrame &calendarFrame()
{
    static const CalendarFrame frame = [] {
        const Component calendar = newCalendar();
        const QByteArray whole = serialise(calendar.get());
        const qsizetype end = whole.lastIndexOf("END:VCALENDAR");
        return end < 0 ? CalendarFrame{} : CalendarFrame{whole.left(end), whole.mid(end)};
    }();
    return frame;
}

qint64 nanoseconds(const struct timespec &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

bool isOwnerOnly(mode_t mode)
{
    return (mode & 077) == 0;
}

// Sets a real folder of ours that others may read to 0700; leaves a link, and what it points to,
// alone.
void makeFolderPrivate(const QByteArray &path)
{
    struct stat st = {};
    if (::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid()
        && (st.st_mode & 0777) != 0700)
        ::chmod(path.constData(), 0700);
}

bool isFolder(const QByteArray &path)
{
    struct stat st = {};
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and every missing folder above it, each 0700.
bool makeFolders(const QString &folder)
{
    const QByteArray path = QFile::encodeName(QDir::cleanPath(QDir().absoluteFilePath(folder)));
    if (isFolder(path))
        return true;
    qsizetype slash = 0;
    do {
        slash = path.indexOf('/', slash + 1);
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (!isFolder(part) && ::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return false;
    } while (slash >= 0);
    return isFolder(path);
}

}  // namespace

QString CalendarStore::defaultFolder()
{
    return AppPaths::applicationSupport() + QStringLiteral("/Calendar");
}

CalendarStore::CalendarStore(QString folder) : m_folder(std::move(folder))
{
    // libical is loaded when the first event is written or read (IcalLibrary.h), not here: the
    // program makes its store at every start. A folder left readable by others by an earlier
    // version is closed at once, though: it holds client names.
    if (!m_folder.isEmpty())
        makeFolderPrivate(QFile::encodeName(m_folder));
}

bool CalendarStore::isEventIdentifier(const QString &identifier)
{
    // 8-4-4-4-12 upper-case hexadecimal digits. Looked at for every file of the folder at every
    // change, so by hand rather than with a pattern.
    if (identifier.size() != 36)
        return false;
    for (qsizetype i = 0; i < identifier.size(); ++i) {
        const char16_t c = identifier.at(i).unicode();
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != u'-')
                return false;
        } else if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) {
            return false;
        }
    }
    return true;
}

QString CalendarStore::filePath(const QString &identifier) const
{
    return m_folder + QLatin1Char('/') + identifier + QStringLiteral(".ics");
}

bool CalendarStore::prepareFolder() const
{
    if (m_folder.isEmpty() || !makeFolders(m_folder))
        return false;
    makeFolderPrivate(QFile::encodeName(m_folder));
    return true;
}

bool CalendarStore::hasAccess() const
{
    if (!prepareFolder())
        return false;
    QTemporaryFile probe(m_folder + QStringLiteral("/.parlavox-access-XXXXXX"));
    return probe.open();
}

std::optional<QString> CalendarStore::save(const Event &event)
{
    // Without libical no event can be written: the save fails as on a folder that cannot be written.
    if (!libical::available() || !prepareFolder())
        return std::nullopt;
    const QString identifier = uuidText(QUuid::createUuid());

    Component calendar = newCalendar();
    icalcomponent *vevent = icalcomponent_new_vevent();
    icalcomponent_add_property(vevent, icalproperty_new_uid(utf8(identifier).constData()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(utcTime(QDateTime::currentDateTimeUtc())));
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(utcTime(event.start)));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(utcTime(event.end)));
    icalcomponent_add_property(vevent, icalproperty_new_summary(utf8(event.title).constData()));
    if (!event.notes.isEmpty())
        icalcomponent_add_property(vevent, icalproperty_new_description(utf8(event.notes).constData()));
    for (const qint64 offset : event.alarmOffsets) {
        icalcomponent *alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icaltriggertype trigger = icaltriggertype_from_int(static_cast<int>(offset));
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        // A display alarm must carry a text; the event's title is what the reminder shows.
        icalcomponent_add_property(alarm, icalproperty_new_description(utf8(event.title).constData()));
        icalcomponent_add_component(vevent, alarm);
    }
    icalcomponent_add_component(calendar.get(), vevent);

    const QByteArray bytes = serialise(calendar.get());
    const QString path = filePath(identifier);
    if (bytes.isEmpty() || !AtomicFile::writeBytes(path, bytes, AtomicFile::Access::ownerOnly))
        return std::nullopt;
    if (!writeCombined()) {
        // The combined calendar still holds what it held: the event goes again, so that no event
        // the caller never learnt of turns up in it at a later change.
        QFile::remove(path);
        return std::nullopt;
    }
    return identifier;
}

std::optional<CalendarStore::Event> CalendarStore::event(const QString &identifier) const
{
    if (!isEventIdentifier(identifier))
        return std::nullopt;
    const Component vevent = readEventFile(filePath(identifier), identifier);
    if (!vevent)
        return std::nullopt;
    Event out;
    out.title = textOf(icalcomponent_get_summary(vevent.get()));
    out.start = fromIcalTime(icalcomponent_get_dtstart(vevent.get()));
    out.end = fromIcalTime(icalcomponent_get_dtend(vevent.get()));
    out.notes = textOf(icalcomponent_get_description(vevent.get()));
    for (icalcomponent *alarm = icalcomponent_get_first_component(vevent.get(), ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(vevent.get(), ICAL_VALARM_COMPONENT)) {
        icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!trigger)
            continue;
        const icaltriggertype value = icalproperty_get_trigger(trigger);
        if (icaltime_is_null_time(value.time))
            out.alarmOffsets.append(icaldurationtype_as_int(value.duration));
    }
    if (!out.start.isValid())
        return std::nullopt;
    return out;
}

bool CalendarStore::remove(const QString &identifier)
{
    if (!isEventIdentifier(identifier))
        return false;
    const QString path = filePath(identifier);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return false;
    const bool removed = QFile::remove(path);
    // Even when the file could not go, the combined calendar is brought up to the folder. Without
    // libical there is none to write (nor could the event have been saved in this run): the file's
    // removal is what counts then.
    const bool combined = writeCombined() || !libical::available();
    return removed && combined;
}

QStringList CalendarStore::identifiers() const
{
    // libical is loaded only when there is a file to read.
    if (!refresh())
        return {};
    return knownEvents();
}

QStringList CalendarStore::knownEvents() const
{
    QStringList out;
    out.reserve(m_known.size());
    for (auto it = m_known.cbegin(); it != m_known.cend(); ++it) {
        if (!it.value().event.isEmpty())
            out.append(it.key());
    }
    out.sort();
    return out;
}

bool CalendarStore::refresh() const
{
    const QByteArray folder = QFile::encodeName(m_folder);
    DIR *listing = ::opendir(folder.constData());
    if (!listing) {
        // No folder: no events (it is made again at the next save).
        const bool missing = errno == ENOENT;
        m_known.clear();
        return missing;
    }
    const quint64 look = ++m_looks;
    const int folderFd = ::dirfd(listing);
    const uid_t self = ::getuid();
    static constexpr std::string_view suffix = ".ics";
    while (const dirent *entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        // "<36-character identifier>.ics"; everything else (the combined calendar, temporaries,
        // the user's own files) is no event of ours.
        if (name.size() != 36 + suffix.size() || !name.ends_with(suffix))
            continue;
        const QString identifier = QString::fromLatin1(name.data(), 36);
        if (!isEventIdentifier(identifier))
            continue;
        struct stat st = {};
        // A link or anything else that is not a plain file was not written by us: no event.
        if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (!isOwnerOnly(st.st_mode) && st.st_uid == self && ::fchmodat(folderFd, entry->d_name, 0600, 0) == 0)
            ::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW);
        const FileIdentity identity{quint64(st.st_ino), qint64(st.st_size), nanoseconds(st.st_mtim),
                                    nanoseconds(st.st_ctim)};
        KnownFile &known = m_known[identifier];
        known.seenIn = look;
        if (known.identity == identity && known.identity != FileIdentity{})
            continue;
        // New or changed since it was read: read it now. Should it change again while being read,
        // the identity taken before differs from the next one, so it is read once more then.
        known.identity = identity;
        const Component vevent = readEventFile(filePath(identifier), identifier);
        known.event = vevent ? serialise(vevent.get()) : QByteArray();
    }
    ::closedir(listing);
    m_known.removeIf([look](const auto &entry) { return entry.value().seenIn != look; });
    return true;
}

bool CalendarStore::writeCombined()
{
    if (!libical::available() || !refresh())
        return false;
    const CalendarFrame &frame = calendarFrame();
    if (frame.head.isEmpty())
        return false;
    const QStringList events = knownEvents();
    qsizetype size = frame.head.size() + frame.tail.size();
    for (const QString &identifier : events)
        size += m_known.value(identifier).event.size();
    QByteArray bytes;
    bytes.reserve(size);
    bytes += frame.head;
    for (const QString &identifier : events)
        bytes += m_known.value(identifier).event;
    bytes += frame.tail;
    return AtomicFile::writeBytes(m_folder + QLatin1Char('/') + combinedFileName, bytes,
                                  AtomicFile::Access::ownerOnly);
}

}  // namespace pvx
