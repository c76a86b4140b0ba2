#include "platform/CalendarStore.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/Uuid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimeZone>
#include <QUuid>

#include <memory>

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
    const QByteArray bytes = file.readAll();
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

}  // namespace

QString CalendarStore::defaultFolder()
{
    return AppPaths::applicationSupport() + QStringLiteral("/Calendar");
}

CalendarStore::CalendarStore(QString folder) : m_folder(std::move(folder))
{
    // libical is loaded when the first event is written or read (IcalLibrary.h), not here: the
    // program makes its store at every start.
}

bool CalendarStore::isEventIdentifier(const QString &identifier)
{
    static const QRegularExpression form(
        QStringLiteral("\\A[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\z"));
    return form.match(identifier).hasMatch();
}

QString CalendarStore::filePath(const QString &identifier) const
{
    return m_folder + QLatin1Char('/') + identifier + QStringLiteral(".ics");
}

bool CalendarStore::hasAccess() const
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    QTemporaryFile probe(m_folder + QStringLiteral("/.parlavox-access-XXXXXX"));
    return probe.open();
}

std::optional<QString> CalendarStore::save(const Event &event)
{
    // Without libical no event can be written: the save fails as on a folder that cannot be written.
    if (!libical::available() || !QDir().mkpath(m_folder))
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
    if (bytes.isEmpty() || !AtomicFile::writeBytes(filePath(identifier), bytes))
        return std::nullopt;
    writeCombined();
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
    writeCombined();
    return removed;
}

QStringList CalendarStore::identifiers() const
{
    QStringList out;
    const QStringList names = QDir(m_folder).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString identifier = name.chopped(4);
        if (isEventIdentifier(identifier) && readEventFile(filePath(identifier), identifier))
            out.append(identifier);
    }
    return out;
}

void CalendarStore::writeCombined()
{
    if (!libical::available())
        return;
    Component calendar = newCalendar();
    for (const QString &identifier : identifiers()) {
        if (Component vevent = readEventFile(filePath(identifier), identifier))
            icalcomponent_add_component(calendar.get(), vevent.release());
    }
    const QByteArray bytes = serialise(calendar.get());
    if (!bytes.isEmpty())
        AtomicFile::writeBytes(m_folder + QLatin1Char('/') + combinedFileName, bytes);
}

}  // namespace pvx
