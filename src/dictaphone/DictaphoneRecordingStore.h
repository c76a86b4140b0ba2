#pragma once

#include "dictaphone/DictaphoneRecording.h"

#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimeZone>

#include <QCoro/QCoroTask>

namespace pvx {

class Clock;
class DictaphoneCardState;

// Keeps the dictaphone's recordings across runs. The recordings are files in a folder of the
// user's data (owner-only), and the list beside them ("Recordings.json") keeps each one's id,
// name, date and length. load() lists them again, newest first; from then on every change of the
// card's list (a new recording, a rename, a deletion) is written to the list file, in order, off the
// main thread.
//
// A file the list does not know (the list was not written before the program ended) is listed with
// the default name of its time and the length read from it. A recording whose writer was killed
// leaves its temporary (PartFiles' naming) in the folder: load() moves what still plays into place
// and lists it, and removes what does not, saying so on the card's error line; a temporary that
// cannot be moved stays for the next start (the writers' cleanups leave this folder alone). Files
// that hold no sound are not listed, and the list names only files named as recordings. A list
// file that is not a regular file, or is larger than listFileLimit, is not read. A list that
// cannot be written is said on the card's error line.
//
// Main thread only; the state and the clock outlive it.
class DictaphoneRecordingStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString listFileName = QStringLiteral("Recordings.json");
    // The largest list file read (bytes): far more than thousands of recordings need.
    static constexpr qint64 listFileLimit = 4 * 1024 * 1024;

    // renameat2(…, RENAME_NOREPLACE) between two paths (0, or -1 with errno). Tests put a stand-in
    // here for a file system that refuses the flag.
    static int systemRenameNoReplace(const char *from, const char *to);
    static inline int (*renameNoReplace)(const char *from, const char *to) = &systemRenameNoReplace;

    // $XDG_DATA_HOME/Parlavox/Dictaphone.
    static QString defaultFolder();

    DictaphoneRecordingStore(DictaphoneCardState &state, QString folder, const Clock &clock, QObject *parent = nullptr);
    // Waits for the list file's last write.
    ~DictaphoneRecordingStore() override;

    const QString &folder() const { return m_folder; }
    // Makes the folder when it is missing and keeps it the owner's alone; false when it cannot be
    // made or written to.
    static bool prepareFolder(const QString &folder);

    // Lists the folder's recordings in the card's list (after any already there) and ends with
    // loaded(). Called once.
    void load();
    bool isLoaded() const { return m_loaded; }

    // What a look at the folder finds (blocking: it may read files and move leftovers into place).
    struct Scan
    {
        QList<DictaphoneRecording> recordings;  // newest first
        QStringList notSaved;                   // names of interrupted recordings that did not play
    };
    static Scan scanFolder(const QString &folder, const QTimeZone &zone);

    // The list file's content for these recordings (those in folder), and back, entry by entry: an
    // entry that cannot be read is skipped, the rest stay.
    static QJsonDocument encode(const QList<DictaphoneRecording> &recordings, const QString &folder);
    static QList<DictaphoneRecording> decode(const QJsonDocument &document, const QString &folder);

Q_SIGNALS:
    void loaded();
    // The list file was written (tests wait for it).
    void saved();

private:
    QCoro::Task<void> loadAll();
    void save();

    DictaphoneCardState &m_state;
    QString m_folder;
    const Clock &m_clock;
    QThreadPool m_writer;  // one thread: the writes of the list file land in the order they were made
    bool m_loadStarted = false;
    bool m_loaded = false;
};

}  // namespace pvx
