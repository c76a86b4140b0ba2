#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

struct stat;

namespace pvx {

// The user defaults store: one INI file ($XDG_CONFIG_HOME/Parlavox/Parlavox.conf, the format
// QSettings reads and writes) with the application's keys ("kw_uiLanguage", "pvx_deadlines_v3",
// ...). Every write and removal emits changed(key), so views that read a default directly can
// refresh. Main thread only.
//
// The values live in memory; every change writes the whole file anew, atomically (a temporary
// beside it renamed over it) and owner-only (0600, its folder without access for others). A write
// that fails reports it: the call returns false, writeFailed(key, reason) is emitted and
// writeError() holds the reason until a later write succeeds. The change stays in memory (reads
// return it) and goes into the file with the next write that succeeds. A file that exists but
// cannot be read is never written over: its other values would be lost.
//
// A file with lines QSettings cannot parse (a "[section" without its "]", a line without "=") is
// read as far as QSettings reads it. Before the first write over it, it is read again, and its
// original bytes are kept beside it as "<file>.unreadable" (or "-2", "-3", ... when an earlier,
// different copy is there); the write is refused while no copy could be made.
//
// Other runs of the application (and other stores on the file) write it too. Every write reads,
// merges and replaces the file holding an advisory lock on "<file>.lock", so no writer replaces a
// file it has not seen. The file as this store last read or wrote it is known by its identity
// (device, inode, size, times), taken from the written file's own descriptor; when the file is
// another one, it is read again first: keys this store has not changed take the file's values,
// keys it changed keep its own, unless the file changed them too and a merger is set for the key,
// which then makes the value from both. Keys whose value a merge changed are announced through
// changed(key).
//
// Keys are those QSettings reads back: leading and trailing slashes are dropped and runs of them
// read as one ("/a", "a/" and "a//b" are "a", "a" and "a/b"). A key that is empty then is refused.
class UserDefaults : public QObject
{
    Q_OBJECT

public:
    static UserDefaults &shared();

    // A store on its own file, for tests and tools.
    explicit UserDefaults(const QString &filePath, QObject *parent = nullptr);

    QString filePath() const { return m_path; }

    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;

    QString string(const QString &key, const QString &fallback = {}) const;
    bool boolean(const QString &key, bool fallback = false) const;
    double number(const QString &key, double fallback = 0) const;
    std::optional<qint64> integer(const QString &key) const;
    // Raw bytes of a value stored with setData (JSON documents of the stores).
    QByteArray data(const QString &key) const;

    // Each returns whether the file now holds the change.
    bool setValue(const QString &key, const QVariant &value);
    bool setData(const QString &key, const QByteArray &bytes);
    bool remove(const QString &key);

    // Writes changes that an earlier write could not store, and takes in what another writer put
    // into the file meanwhile. True when nothing is left unwritten.
    bool sync();

    // Makes the value of a key both this store and the file changed since this store last saw the
    // file: `base` is the value as this store last read or wrote it (invalid when unknown: the file
    // could not be read), `stored` the file's value now and `ours` the value held in memory.
    using Merger = std::function<QVariant(const QVariant &base, const QVariant &stored, const QVariant &ours)>;
    void setMerger(const QString &key, Merger merger);

    // The key as QSettings reads it back; empty for a key it cannot store.
    static QString normalizedKey(const QString &key);

    // Changes held in memory that the file does not have yet.
    bool hasUnwrittenChanges() const { return !m_unwritten.isEmpty(); }
    // Why the last write failed; empty once a write succeeded.
    QString writeError() const { return m_writeError; }

    // How the file's bytes reach the disk. The default writes them atomically, owner-only; tests
    // put in a writer that fails as a full disk would.
    using Writer = std::function<bool(const QString &path, const QByteArray &bytes, QString *errorString)>;
    void setWriter(Writer writer);
    static bool writeFile(const QString &path, const QByteArray &bytes, QString *errorString);

    // The INI text of these values as QSettings writes and reads it: root keys under [General],
    // "group/key" under [group].
    static QByteArray iniText(const QMap<QString, QVariant> &values);

Q_SIGNALS:
    void changed(const QString &key);
    // A change of this key (or a sync, with an empty key) could not be written.
    void writeFailed(const QString &key, const QString &reason);
    void writeErrorChanged();

private:
    UserDefaults();

    // Which file the path holds: device, inode, size and the modification and change times.
    struct Stamp
    {
        qint64 size = -1;
        qint64 modified = 0;
        qint64 statusChanged = 0;
        quint64 inode = 0;
        quint64 device = 0;
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampNow() const;
    static Stamp stampOf(const struct ::stat &status);
    // Reads the file and merges it into m_values (see the class comment), adding to `merged` the
    // keys whose value changed. False when it exists but cannot be read.
    bool readFile(QSet<QString> *merged = nullptr);
    // Writes every value; on failure keeps `key` among the unwritten changes and reports it.
    bool write(const QString &key);
    // Read again, merged and written under the lock; the keys a merge changed go to `merged`.
    bool writeLocked(QString *reason, QSet<QString> *merged);
    // Keeps the bytes of a file QSettings could not read in full beside it.
    bool setAsideDamagedFile(QString *reason) const;
    void announce(const QSet<QString> &keys, const QString &except = {});
    bool refuseKey(const QString &key);
    void setWriteError(const QString &reason);
    // The INI text, taking the encoded text of unchanged values from `encoded` and adding the rest.
    static QByteArray iniText(const QMap<QString, QVariant> &values, QHash<QString, QByteArray> *encoded);

    QString m_path;
    QMap<QString, QVariant> m_values;
    // Each value's text in the file, as last written.
    QHash<QString, QByteArray> m_encoded;
    // The values as the file held them when this store last read or wrote it.
    QMap<QString, QVariant> m_base;
    QHash<QString, Merger> m_mergers;
    // Keys changed or removed since the file last took them.
    QSet<QString> m_unwritten;
    // What the file was when we last read or wrote it; another writer changes it.
    Stamp m_stamp;
    // The file exists but could not be read: nothing may be written over it.
    bool m_unreadable = false;
    // QSettings could not read every line of the file: it is read again before being written over.
    bool m_partial = false;
    QString m_writeError;
    // Empty: writeFile, with the written file's identity.
    Writer m_writer;
};

}  // namespace pvx
