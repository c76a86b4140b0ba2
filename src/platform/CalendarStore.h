#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace pvx {

// The user's calendar for the application's events: a folder of iCalendar files, one "<UID>.ics"
// per event, where the UID is an upper-case UUID and also the event's identifier. After every save
// or removal the folder's "Parlavox.ics" is rewritten with all events in one calendar, so a
// calendar program can import or subscribe to the whole set at once.
//
// Identifiers come back from stored records and so cannot be trusted to be ours: only the
// upper-case UUID form ever names a file; any other text finds no event and removes nothing.
// Events the user edited, broke or deleted in the folder count as gone. Texts reach the files only
// through libical's property setters, which escape them. Main thread only.
//
// The files hold client names and case numbers: every file is written owner-only (0600), the
// folder (and any folder made for it) is 0700, and an event file found readable by others is set
// to 0600 when the folder is next looked at.
//
// The combined calendar is made from what the store keeps in memory: the event of every file it
// read, with the file's identity (inode, size, modification and change times). Each change lists
// the folder and looks at each file's identity only; a file is read again when its identity
// changed, so an event the user edited, replaced or deleted is seen at the next change without
// reading the unchanged thousands. (An edit in place that keeps the size, the inode and both times
// to the file system's clock resolution goes unseen until the file changes again.) The first
// change of a run reads every file once.
//
// libical is loaded when an event is first written or read, not when the store is made. Should it
// not load, saves fail as in a folder that cannot be written and no event can be read; hasAccess()
// looks at the folder alone.
class CalendarStore
{
public:
    struct Event
    {
        QString title;
        QDateTime start;  // written and read back in UTC
        QDateTime end;
        QString notes;
        // Display alarms relative to the start, in seconds (negative: before), in order.
        QList<qint64> alarmOffsets;
    };

    // $XDG_DATA_HOME/Parlavox/Calendar.
    static QString defaultFolder();
    static inline const QString combinedFileName = QStringLiteral("Parlavox.ics");

    explicit CalendarStore(QString folder = defaultFolder());

    const QString &folder() const { return m_folder; }

    // Whether events can be written: the folder exists or can be made, and a file can be created in
    // it. Checked anew at every call.
    bool hasAccess() const;

    // Writes the event under a new identifier and returns it; none when its file or the combined
    // calendar could not be written (the event's file is then removed again).
    std::optional<QString> save(const Event &event);
    // The event stored under the identifier, none when there is no such readable event.
    std::optional<Event> event(const QString &identifier) const;
    // Removes the event's file; false when there was none, it could not be removed, or the combined
    // calendar could not be written without it (without libical only the file counts).
    bool remove(const QString &identifier);

    // Identifiers of every readable event in the folder, sorted.
    QStringList identifiers() const;

    // Whether the text has the form of our identifiers (upper-case UUID, 36 characters).
    static bool isEventIdentifier(const QString &identifier);

private:
    // What tells a file's content changed without reading it.
    struct FileIdentity
    {
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        qint64 changedNs = 0;

        friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
    };
    // An event file as last read: its identity then and its event as iCalendar text ("BEGIN:VEVENT"
    // to "END:VEVENT"), empty when the file held no readable event of ours.
    struct KnownFile
    {
        FileIdentity identity;
        QByteArray event;
        // The last look at the folder that found the file.
        quint64 seenIn = 0;
    };

    QString filePath(const QString &identifier) const;
    // The folder made when missing (0700, as any parent made for it), and set to 0700 when it is
    // our own real folder with a wider mode. False when there is no folder to write into.
    bool prepareFolder() const;
    // Brings the known files up to the folder's content; false when the folder cannot be listed.
    bool refresh() const;
    // The identifiers of the known files that hold an event, sorted.
    QStringList knownEvents() const;
    // Writes the combined calendar from the folder's events; false when it could not be written.
    bool writeCombined();

    QString m_folder;
    // By identifier; the combined calendar lists the events in the order of their file names.
    mutable QHash<QString, KnownFile> m_known;
    mutable quint64 m_looks = 0;
};

}  // namespace pvx
