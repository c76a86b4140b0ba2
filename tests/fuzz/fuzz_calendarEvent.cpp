// The deadline calendar's event files as the application reads them back: any bytes in the file of
// one event (which the user, a calendar program or a sync tool may have changed). The event reads
// or is refused, never crashes; an event that reads counts among the folder's events; the combined
// calendar written at the next change is one calendar that holds exactly the folder's readable
// events, the changed file's among them or not, and the other events whole.
#include "FuzzScratch.h"
#include "platform/CalendarStore.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimeZone>

#include <libical/ical.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The event whose file the input stands for; the seeds carry it as their UID.
const QString fuzzedIdentifier = QStringLiteral("0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F0");

pvx::CalendarStore::Event event(const QString &title)
{
    pvx::CalendarStore::Event e;
    e.title = title;
    e.start = QDateTime(QDate(2026, 7, 1), QTime(12, 0), QTimeZone::utc());
    e.end = e.start.addSecs(3600);
    e.notes = QStringLiteral("Parlavox Deadline Manager\nÜgyfél: Kovács Kft.");
    e.alarmOffsets = {-86400, -7200};
    return e;
}

// The UIDs of the events of the combined calendar, as a calendar program reads the file.
QStringList combinedUids(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray bytes = file.readAll();
    icalcomponent *calendar = icalparser_parse_string(bytes.constData());
    if (!calendar || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT)
        std::abort();
    QStringList uids;
    for (icalcomponent *e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        uids << QString::fromUtf8(icalcomponent_get_uid(e));
    icalcomponent_free(calendar);
    uids.sort();
    return uids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir scratch(pvx::fuzz::scratchTemplate());
    static const QString folder = QDir(scratch.path()).filePath(QStringLiteral("Calendar"));
    static pvx::CalendarStore store(folder);
    // One event of our own that every input finds beside it.
    static const QString kept = [] {
        const std::optional<QString> id = store.save(event(QStringLiteral("[Nem rutin] Megmarad")));
        if (!id)
            std::abort();
        return *id;
    }();

    const QString path = folder + QLatin1Char('/') + fuzzedIdentifier + QStringLiteral(".ics");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }

    const std::optional<pvx::CalendarStore::Event> read = store.event(fuzzedIdentifier);
    if (read && !read->start.isValid())
        std::abort();
    const QStringList identifiers = store.identifiers();
    if (!identifiers.contains(kept) || (read && !identifiers.contains(fuzzedIdentifier)))
        std::abort();

    // A change: the combined calendar holds the folder's readable events, each once.
    const std::optional<QString> added = store.save(event(QStringLiteral("[Sürgős] Új")));
    if (!added)
        std::abort();
    QStringList expected = identifiers;
    expected.append(*added);
    expected.sort();
    if (store.identifiers() != expected || combinedUids(folder + QStringLiteral("/Parlavox.ics")) != expected)
        std::abort();

    // Removing the changed file and the added event leaves the kept event alone in the calendar
    // (and the store with nothing known of this input's file).
    if (!store.remove(fuzzedIdentifier) || !store.remove(*added))
        std::abort();
    if (combinedUids(folder + QStringLiteral("/Parlavox.ics")) != QStringList{kept} || !store.event(kept))
        std::abort();
    return 0;
}
