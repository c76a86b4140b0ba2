/*
 * Saves, reads and removes events through the calendar store in a temporary folder and checks the
 * outcome from outside, with libical and plain file calls. Each event has a file named by its
 * identifier, and Parlavox.ics beside them combines the events; most cases change something and
 * then parse that combined file again. Other cases alter, break, link or block files behind the
 * store's back and check what the next save or removal makes of them. Every case and data row gets
 * a new folder and a new store from init, and further stores opened over the same folder play the
 * next run of the program.
 */
#include "platform/CalendarStore.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <libical/ical.h>

#include <memory>

#include <sys/stat.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CalendarStore {

using namespace pvx;

namespace {

// Named explicitly, so the expected UTC times do not depend on the time zone of the machine that
// runs the test.
const QTimeZone budapest("Europe/Budapest");

// Frees a parsed calendar with everything in it. The events, alarms and properties that the tests
// take from it are borrowed pointers, valid only while the calendar lives.
struct Freed
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, Freed>;

// A missing, unreadable or empty file gives the same empty result, which parse turns into a null
// calendar.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file as a calendar program reads it, parsed by libical itself.
Component parse(const QString &path)
{
    const QByteArray bytes = readAll(path);
    return Component(bytes.isEmpty() ? nullptr : icalparser_parse_string(bytes.constData()));
}

// libical keeps the position of this walk inside the calendar itself, so a second walk over the
// same calendar must not start within the loop. The list is sorted for comparison and keeps
// duplicates, so an event written twice would show.
QStringList eventUids(icalcomponent *calendar)
{
    QStringList uids;
    for (icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        uids << QString::fromUtf8(icalcomponent_get_uid(event));
    uids.sort();
    return uids;
}

// The UID and summary of every event of a calendar, by UID.
QMap<QString, QString> summaries(icalcomponent *calendar)
{
    // Keyed by UID, so a repeated UID would be merged here; eventUids is the one that shows
    // duplicates.
    QMap<QString, QString> out;
    for (icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        out.insert(QString::fromUtf8(icalcomponent_get_uid(event)),
                   QString::fromUtf8(icalcomponent_get_summary(event)));
    return out;
}

// Owner, group and others bits of the path's own mode (a link's own, not its target's).
int unixMode(const QString &path)
{
    // lstat does not follow a link, and the mask drops the file type, leaving for example 0644. A
    // path that cannot be read gives -1, which equals no mode.
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Truncates and rewrites an existing file in place rather than replacing it with a new one. True
// only if all the bytes were taken.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The same event on each call apart from the title, so a test can call it again for the expected
// times.
CalendarStore::Event sampleEvent(const QString &title = QStringLiteral("[Nem rutin] Fellebbezés"))
{
    CalendarStore::Event event;
    event.title = title;
    event.start = QDateTime(QDate(2026, 7, 1), QTime(14, 0), budapest);
    event.end = event.start.addSecs(3600);
    // The line feed and the accented letters have to survive escaping and UTF-8.
    event.notes = QStringLiteral("Parlavox Deadline Manager\nÜgyfél: Kovács Kft.");
    // Seconds from the start: one day and two hours before it.
    event.alarmOffsets = {-86400, -7200};
    return event;
}

}  // namespace

// Exercises one store per case; m_dir is declared before m_store, so at the end the store goes
// before its folder is deleted.
class TestCalendarStore : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CalendarStore> m_store;

    // Does not exist after init: the store makes it when it first needs it, which lets a case put
    // a link in its place or watch it appear.
    QString folder() const { return m_dir->filePath(QStringLiteral("Calendar")); }
    QString combined() const { return folder() + QStringLiteral("/Parlavox.ics"); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_store = std::make_unique<CalendarStore>(folder());
    }

    void defaultFolderIsInApplicationSupport()
    {
        QCOMPARE(CalendarStore::defaultFolder(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     + QStringLiteral("/Parlavox/Calendar"));
    }

    // What a calendar program finds in the file: one event under our UID, times in UTC, the texts as
    // given (separators and line feeds escaped by libical and read back unchanged), two display
    // alarms relative to the start.
    void eventFileReadsBackInLibical()
    {
        // Semicolon, comma and backslash have a meaning of their own in iCalendar text and must be
        // escaped; the quotes must come through as they are.
        const QString title = QStringLiteral("[Sürgős] Kovács; Nagy, \"Bt.\" \\ fellebbezés");
        const std::optional<QString> id = m_store->save(sampleEvent(title));
        QVERIFY(id);
        QVERIFY(CalendarStore::isEventIdentifier(*id));
        // One save leaves exactly these two calendar files; a leftover with the same extension
        // would fail the comparison.
        QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name),
                 (QStringList{*id + QStringLiteral(".ics"), QStringLiteral("Parlavox.ics")}));

        const Component calendar = parse(folder() + QLatin1Char('/') + *id + QStringLiteral(".ics"));
        QVERIFY(calendar);
        QCOMPARE(icalcomponent_isa(calendar.get()), ICAL_VCALENDAR_COMPONENT);
        QCOMPARE(icalcomponent_count_components(calendar.get(), ICAL_VEVENT_COMPONENT), 1);
        icalcomponent *event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_uid(event)), *id);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(event)), title);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_description(event)),
                 QStringLiteral("Parlavox Deadline Manager\nÜgyfél: Kovács Kft."));
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const icaltimetype end = icalcomponent_get_dtend(event);
        QVERIFY(icaltime_is_utc(start));
        QVERIFY(icaltime_is_utc(end));
        // 14:00 in Budapest in summer is 12:00 UTC.
        QCOMPARE(QString::fromLatin1(icaltime_as_ical_string(start)), QStringLiteral("20260701T120000Z"));
        // The sample event lasts 3600 seconds, so it ends one hour after 12:00 UTC.
        QCOMPARE(QString::fromLatin1(icaltime_as_ical_string(end)), QStringLiteral("20260701T130000Z"));

        // Collected in the order of the file, which has to be the order of alarmOffsets.
        QList<int> triggers;
        for (icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
             alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
            icalproperty *action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
            QVERIFY(action);
            QCOMPARE(icalproperty_get_action(action), ICAL_ACTION_DISPLAY);
            // iCalendar requires a description in a display alarm, even though the event has its
            // own text.
            QVERIFY(icalcomponent_get_first_property(alarm, ICAL_DESCRIPTION_PROPERTY));
            icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
            QVERIFY(trigger);
            // Relative to the start: no RELATED=END, no absolute time.
            QVERIFY(!icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER));
            // The value has room for both an absolute time and a duration; a null time means that
            // the duration counts. The duration is signed, so an alarm one day ahead reads as
            // -86400.
            const icaltriggertype value = icalproperty_get_trigger(trigger);
            QVERIFY(icaltime_is_null_time(value.time));
            triggers << icaldurationtype_as_int(value.duration);
        }
        QCOMPARE(triggers, (QList<int>{-86400, -7200}));

        // The store's own reading is checked as well, since libical accepting the file does not
        // show that event() finds everything in it again.
        const std::optional<CalendarStore::Event> back = m_store->event(*id);
        QVERIFY(back);
        QCOMPARE(back->title, title);
        QCOMPARE(back->start, sampleEvent().start.toUTC());
        QCOMPARE(back->end, sampleEvent().end.toUTC());
        QCOMPARE(back->alarmOffsets, (QList<qint64>{-86400, -7200}));
    }

    // Follows two events through save and removal and parses the combined file after each stage,
    // as the earlier parsed copy does not change with the file.
    void combinedCalendarFollowsSavesAndRemovals()
    {
        const std::optional<QString> first = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Első")));
        const std::optional<QString> second = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Második")));
        QVERIFY(first && second);
        QVERIFY(*first != *second);
        Component calendar = parse(combined());
        QVERIFY(calendar);
        QStringList both{*first, *second};
        both.sort();
        QCOMPARE(eventUids(calendar.get()), both);
        // Compared without sorting the result, so identifiers() itself has to return them in
        // ascending order.
        QCOMPARE(m_store->identifiers(), both);

        QVERIFY(m_store->remove(*first));
        QVERIFY(!QFile::exists(folder() + QLatin1Char('/') + *first + QStringLiteral(".ics")));
        calendar = parse(combined());
        QCOMPARE(eventUids(calendar.get()), QStringList{*second});
        QVERIFY(!m_store->event(*first));
        // A second removal finds no file and has to report false rather than success.
        QVERIFY(!m_store->remove(*first));

        QVERIFY(m_store->remove(*second));
        calendar = parse(combined());
        QVERIFY(calendar);
        // Removing the last event leaves a valid calendar without events, not a missing file.
        QCOMPARE(eventUids(calendar.get()), QStringList());
    }

    // A stored identifier comes from the deadline book, which the user can edit: only our own form
    // may become a file name.
    void foreignIdentifiersNameNoFile_data()
    {
        QTest::addColumn<QString>("identifier");
        // Put after the folder and given the extension, this would name victim.ics one level above
        // the calendar folder.
        QTest::newRow("parent folder") << QStringLiteral("../victim");
        QTest::newRow("absolute") << m_dir->filePath(QStringLiteral("victim"));
        // This and the next three rows hold only a marker: the identifier they distort exists once
        // the test has saved an event.
        QTest::newRow("lower case") << QStringLiteral("LOWER");
        QTest::newRow("braces") << QStringLiteral("BRACES");
        QTest::newRow("with extension") << QStringLiteral("EXT");
        // A pattern that ends in $ also matches before a final line feed, so a check built that
        // way would accept this one.
        QTest::newRow("trailing line feed") << QStringLiteral("NEWLINE");
        // With the extension this is the name of the combined calendar, which a removal would
        // delete.
        QTest::newRow("combined calendar") << QStringLiteral("Parlavox");
        QTest::newRow("empty") << QString();
    }

    void foreignIdentifiersNameNoFile()
    {
        // Not const, as a marker is replaced by a distorted form of the identifier just saved.
        QFETCH(QString, identifier);
        const std::optional<QString> id = m_store->save(sampleEvent());
        QVERIFY(id);
        if (identifier == QLatin1String("LOWER"))
            identifier = id->toLower();
        else if (identifier == QLatin1String("BRACES"))
            identifier = QLatin1Char('{') + *id + QLatin1Char('}');
        else if (identifier == QLatin1String("EXT"))
            identifier = *id + QStringLiteral(".ics");
        else if (identifier == QLatin1String("NEWLINE"))
            identifier = *id + QLatin1Char('\n');
        // A file the identifier would reach if it were spliced into a path.
        QFile victim(m_dir->filePath(QStringLiteral("victim.ics")));
        QVERIFY(victim.open(QIODevice::WriteOnly));
        victim.write("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
        victim.close();

        // The check itself and both calls that take an identifier have to refuse it; afterwards
        // the outside file, the combined calendar and the real event are still there.
        QVERIFY(!CalendarStore::isEventIdentifier(identifier));
        QVERIFY(!m_store->event(identifier));
        QVERIFY(!m_store->remove(identifier));
        QVERIFY(QFile::exists(victim.fileName()));
        QVERIFY(QFile::exists(combined()));
        QVERIFY(m_store->event(*id));
    }

    // Files the user changed in the folder: the event is gone for us, and the combined calendar
    // written at the next change leaves it out rather than failing.
    void userChangedFilesFindNoEvent_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: the file is deleted
        QTest::addColumn<bool>("symlink");
        QTest::newRow("deleted") << QByteArray() << false;
        QTest::newRow("not iCalendar") << QByteArray("\x89PNG\r\n\x1a\n garbage") << false;
        QTest::newRow("cut short") << QByteArray("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:") << false;
        // A complete, valid event, but its UID is not the one in the file name; both have to agree
        // for the event to be found.
        QTest::newRow("another UID") << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                                                   "UID:00000000-0000-0000-0000-000000000000\r\n"
                                                   "DTSTART:20260701T120000Z\r\nSUMMARY:x\r\nEND:VEVENT\r\n"
                                                   "END:VCALENDAR\r\n")
                                     << false;
        QTest::newRow("a task, no event") << QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VTODO\r\n"
                                                        "SUMMARY:x\r\nEND:VTODO\r\nEND:VCALENDAR\r\n")
                                          << false;
        // The content behind the link is a good event of the store, only under another event's
        // name.
        QTest::newRow("link to another event") << QByteArray() << true;
    }

    void userChangedFilesFindNoEvent()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, symlink);
        const std::optional<QString> changed = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Változott")));
        const std::optional<QString> other = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Másik")));
        QVERIFY(changed && other);
        const QString path = folder() + QLatin1Char('/') + *changed + QStringLiteral(".ics");
        // Every row starts from a missing file; the link or the new content is then put in its
        // place, and the deleted row leaves it missing.
        QVERIFY(QFile::remove(path));
        if (symlink) {
            QVERIFY(QFile::link(folder() + QLatin1Char('/') + *other + QStringLiteral(".ics"), path));
        } else if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        QVERIFY(!m_store->event(*changed));
        QVERIFY(m_store->event(*other));
        // The save has to succeed although one file in the folder is unusable, and it rewrites the
        // combined calendar without that event.
        const std::optional<QString> third = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Harmadik")));
        QVERIFY(third);
        const Component calendar = parse(combined());
        QVERIFY(calendar);
        QStringList expected{*other, *third};
        expected.sort();
        QCOMPARE(eventUids(calendar.get()), expected);
        // Removing the changed event takes the file away whatever it became.
        QCOMPARE(m_store->remove(*changed), !content.isEmpty() || symlink);
        // exists() follows links and is false for a dangling one, so the link itself is asked
        // about separately.
        QVERIFY(!QFileInfo(path).exists() && !QFileInfo(path).isSymLink());
        // Where the changed file was a link, removing it must take the link and not the event file
        // it points to.
        QVERIFY(m_store->event(*other));
    }

    // The files name clients and cases: owner-only under the usual umask, in a private folder, and
    // what an earlier version left readable by others is closed at the next run's first change.
    void filesAndFoldersAreOwnerOnly_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("mode");
        const QStringList whats{QStringLiteral("new event file"), QStringLiteral("combined calendar"),
                                QStringLiteral("calendar folder")};
        // Matched to whats by position: 0600 for the two files, 0700 for the folder, which needs
        // the execute bit to be entered.
        const QList<int> modes{0600, 0600, 0700};
        for (qsizetype i = 0; i < whats.size(); ++i) {
            QTest::addRow("fresh: %s", qPrintable(whats.at(i))) << false << whats.at(i) << modes.at(i);
            QTest::addRow("after an earlier version: %s", qPrintable(whats.at(i)))
                << true << whats.at(i) << modes.at(i);
        }
        // Only a fresh run has this row, because in the other one the test makes the parent folder
        // itself.
        QTest::newRow("fresh: folder made above it") << false << QStringLiteral("parent folder") << 0700;
        QTest::newRow("after an earlier version: event file written then")
            << true << QStringLiteral("earlier event file") << 0600;
    }

    void filesAndFoldersAreOwnerOnly()
    {
        QFETCH(bool, earlier);
        QFETCH(QString, what);
        QFETCH(int, mode);
        // The umask belongs to the whole process. Under 022 a file created with 0666 comes out as
        // 0644 and a folder as 0755, so owner-only modes cannot come from the umask.
        const mode_t umaskBefore = ::umask(022);
        const QString parent = m_dir->filePath(QStringLiteral("Parlavox"));
        const QString calendarFolder = parent + QStringLiteral("/Calendar");
        std::optional<QString> earlierEvent;
        if (earlier) {
            // What an earlier version left: everything readable by others.
            QVERIFY(QDir().mkpath(calendarFolder));
            // A real save writes the files, and only their modes are then loosened, so the next
            // store meets valid events.
            earlierEvent = CalendarStore(calendarFolder).save(sampleEvent(QStringLiteral("[Nem rutin] Régi")));
            QVERIFY(earlierEvent);
            QVERIFY(::chmod(QFile::encodeName(calendarFolder).constData(), 0755) == 0);
            for (const QString &name : QDir(calendarFolder).entryList(QDir::Files))
                QVERIFY(::chmod(QFile::encodeName(calendarFolder + QLatin1Char('/') + name).constData(), 0644) == 0);
        }
        // A new store takes the part of the next run, and the save below is its first change.
        CalendarStore store(calendarFolder);
        const std::optional<QString> id = store.save(sampleEvent());
        ::umask(umaskBefore);
        QVERIFY(id);

        QString path;
        if (what == QLatin1String("new event file"))
            path = calendarFolder + QLatin1Char('/') + *id + QStringLiteral(".ics");
        else if (what == QLatin1String("earlier event file"))
            path = calendarFolder + QLatin1Char('/') + *earlierEvent + QStringLiteral(".ics");
        else if (what == QLatin1String("combined calendar"))
            path = calendarFolder + QStringLiteral("/Parlavox.ics");
        else if (what == QLatin1String("calendar folder"))
            path = calendarFolder;
        else
            path = parent;
        QCOMPARE(unixMode(path), mode);
        // The earlier event still counts after its file was closed to others: two events with it,
        // one without.
        QCOMPARE(store.identifiers().size(), earlier ? 2 : 1);
    }

    // A folder the user pointed elsewhere through a link keeps the mode of what it points to.
    void linkedFolderKeepsItsTargetsMode()
    {
        const QString target = m_dir->filePath(QStringLiteral("Synced"));
        QVERIFY(QDir().mkpath(target));
        // This is 0750, which differs from the 0700 that the store gives a folder of its own.
        QVERIFY(QFile::setPermissions(
            target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup));
        QVERIFY(QFile::link(target, folder()));
        CalendarStore store(folder());
        const std::optional<QString> id = store.save(sampleEvent());
        QVERIFY(id);
        // Asks about the target, since unixMode on the link would return the link's own mode. The
        // event file inside is owner-only all the same.
        QCOMPARE(unixMode(target), 0750);
        QCOMPARE(unixMode(target + QLatin1Char('/') + *id + QStringLiteral(".ics")), 0600);
    }

    // The combined calendar is kept from what the store read before; files changed in the folder
    // since then are read again at the next change, unchanged ones are not needed again.
    void combinedCalendarFollowsFilesChangedOutside_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("summary");  // of the changed event in the combined calendar; empty: left out
        const QString edited = QStringLiteral("[Nem rutin] Átírva kézzel, hosszabban");
        const QString sameSize = QStringLiteral("[Nem rutin] Elsö");  // ö and ő: two bytes each
        QTest::newRow("edited in place") << QStringLiteral("edit") << edited;
        // The size stays the same, so a store that compared only sizes would keep the old summary.
        QTest::newRow("replaced by another file of the same size") << QStringLiteral("replace") << sameSize;
        QTest::newRow("deleted") << QStringLiteral("delete") << QString();
        QTest::newRow("broken") << QStringLiteral("break") << QString();
        // The file returns with its first content after the store has written a calendar without
        // it, so the event has to come back too.
        QTest::newRow("deleted, then put back") << QStringLiteral("restore") << QStringLiteral("[Nem rutin] Első");
    }

    void combinedCalendarFollowsFilesChangedOutside()
    {
        QFETCH(QString, change);
        QFETCH(QString, summary);
        const std::optional<QString> first = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Első")));
        const std::optional<QString> second = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Második")));
        QVERIFY(first && second);
        const QString path = folder() + QLatin1Char('/') + *first + QStringLiteral(".ics");
        const QByteArray original = readAll(path);
        // QByteArray::replace does nothing when the text is not found, so the edits below depend
        // on the summary standing in the file exactly like this.
        QVERIFY(original.contains("SUMMARY:[Nem rutin] Első"));

        if (change == QLatin1String("edit")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray bytes = QByteArray(original).replace("[Nem rutin] Első", summary.toUtf8());
            // Emptied and written again through the same open file, so the file keeps its identity
            // while its length changes.
            QVERIFY(file.resize(0));
            QCOMPARE(file.write(bytes), bytes.size());
        } else if (change == QLatin1String("replace")) {
            const QByteArray bytes = QByteArray(original).replace("[Nem rutin] Első", summary.toUtf8());
            QCOMPARE(bytes.size(), original.size());
            // The new file is written beside the old one under a name that is no calendar file,
            // then takes its place in one step. The system's rename is used because QFile::rename
            // refuses to overwrite.
            QVERIFY(writeFile(path + QStringLiteral(".new"), bytes));
            QVERIFY(::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                             QFile::encodeName(path).constData())
                    == 0);
        } else if (change == QLatin1String("break")) {
            // Half of the file has lost its closing lines, so no whole event can be read from it.
            QVERIFY(writeFile(path, original.left(original.size() / 2)));
        } else {
            QVERIFY(QFile::remove(path));
        }
        if (change == QLatin1String("restore")) {
            // One change while it is gone, then the file is back.
            const std::optional<QString> between = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Közben")));
            QVERIFY(between);
            QVERIFY(!summaries(parse(combined()).get()).contains(*first));
            // Takes the extra event out again, so the expected calendar is the same as in the
            // other rows.
            QVERIFY(m_store->remove(*between));
            QVERIFY(writeFile(path, original));
        }

        // The next change, a save, then a removal: each writes the combined calendar anew.
        const std::optional<QString> third = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Harmadik")));
        QVERIFY(third);
        QMap<QString, QString> expected{{*second, QStringLiteral("[Nem rutin] Második")},
                                        {*third, QStringLiteral("[Nem rutin] Harmadik")}};
        // An empty summary stands for an event that must be left out.
        if (!summary.isEmpty())
            expected.insert(*first, summary);
        Component calendar = parse(combined());
        QVERIFY(calendar);
        QCOMPARE(summaries(calendar.get()), expected);
        // QMap keeps its keys sorted, as identifiers() has to. A deleted or broken file is missing
        // from this list too.
        QCOMPARE(m_store->identifiers(), expected.keys());

        // The removal has to keep the changed summary, not fall back to what the store first
        // saved.
        QVERIFY(m_store->remove(*second));
        expected.remove(*second);
        calendar = parse(combined());
        QVERIFY(calendar);
        QCOMPARE(summaries(calendar.get()), expected);
        // Another store over the folder (the next run) writes the same calendar from the files.
        const QByteArray kept = readAll(combined());
        // This store has seen none of the changes and has only the files to go by. Its save and
        // removal cancel out, so the result must equal the earlier calendar byte for byte,
        // including the order of events.
        CalendarStore nextRun(folder());
        QVERIFY(nextRun.remove(*nextRun.save(sampleEvent(QStringLiteral("[Nem rutin] Átmeneti")))));
        QCOMPARE(readAll(combined()), kept);
    }

    // The combined calendar cannot be written (a folder stands in its place): the change is
    // reported as failed. A failed save leaves no event file behind whose identifier nobody got;
    // once the combined calendar can be written again, it lists exactly the events there are.
    void combinedCalendarThatCannotBeWrittenFailsTheChange_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::newRow("save") << false;
        QTest::newRow("removal") << true;
    }

    // Blocks the combined calendar, makes one change that has to fail, then clears the way and
    // checks what the next save lists.
    void combinedCalendarThatCannotBeWrittenFailsTheChange()
    {
        QFETCH(bool, removal);
        const std::optional<QString> kept = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Megmarad")));
        QVERIFY(kept);
        QVERIFY(QFile::remove(combined()));
        // The inner folder keeps the obstacle from being empty, so a file cannot be renamed over
        // it and a plain remove does not clear it.
        QVERIFY(QDir().mkpath(combined() + QStringLiteral("/in-the-way")));
        const QString keptFile = *kept + QStringLiteral(".ics");
        if (removal) {
            // Reported as failed although the event's own file is already gone: the return value
            // covers the combined calendar as well.
            QVERIFY(!m_store->remove(*kept));
            QVERIFY(!QFile::exists(folder() + QLatin1Char('/') + keptFile));
        } else {
            QVERIFY(!m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Elveszne"))));
            // QDir::Files leaves out the folder named Parlavox.ics, which would otherwise match
            // the pattern.
            QCOMPARE(QDir(folder()).entryList({QStringLiteral("*.ics")}, QDir::Files), QStringList{keptFile});
            QCOMPARE(m_store->identifiers(), QStringList{*kept});
        }
        // The store must not clear the obstacle away by itself.
        QVERIFY(QFileInfo(combined()).isDir());

        QVERIFY(QDir(combined()).removeRecursively());
        const std::optional<QString> later = m_store->save(sampleEvent(QStringLiteral("[Nem rutin] Később")));
        QVERIFY(later);
        // After a failed removal only the new event is left; after a failed save the kept one is
        // there too, and the event that failed appears in neither.
        QStringList expected{*later};
        if (!removal)
            expected << *kept;
        expected.sort();
        QCOMPARE(eventUids(parse(combined()).get()), expected);
    }

    void accessNeedsAWritableFolder()
    {
        // Creating the store touches nothing on disk; it is hasAccess that makes the folder, and
        // it succeeds only if the folder can be written.
        QVERIFY(!QDir(folder()).exists());
        QVERIFY(m_store->hasAccess());
        QVERIFY(QDir(folder()).exists());
        // The probe leaves nothing behind.
        QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

        // A folder below a plain file can never be made, even as root.
        QFile blocker(m_dir->filePath(QStringLiteral("plain-file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The path runs through a plain file, so making the folder fails; hasAccess and save both
        // have to report that.
        CalendarStore blocked(blocker.fileName() + QStringLiteral("/Calendar"));
        QVERIFY(!blocked.hasAccess());
        QVERIFY(!blocked.save(sampleEvent()));
    }
};

PVX_GUILESS_TEST_MAIN(TestCalendarStore)

} // namespace tst_CalendarStore

#include "tst_CalendarStore.moc"
