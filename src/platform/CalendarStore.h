#pragma once

#include <QDateTime>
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
// through libical's property setters, which escape them. Main thread only; the files are small.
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

    // Writes the event under a new identifier and returns it; none when the file could not be
    // written.
    std::optional<QString> save(const Event &event);
    // The event stored under the identifier, none when there is no such readable event.
    std::optional<Event> event(const QString &identifier) const;
    // Removes the event's file; false when there was none.
    bool remove(const QString &identifier);

    // Identifiers of every readable event in the folder, sorted.
    QStringList identifiers() const;

    // Whether the text has the form of our identifiers (upper-case UUID, 36 characters).
    static bool isEventIdentifier(const QString &identifier);

private:
    QString filePath(const QString &identifier) const;
    void writeCombined();

    QString m_folder;
};

}  // namespace pvx
