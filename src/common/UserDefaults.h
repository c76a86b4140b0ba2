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

    // The file as it is on disk now: size, modification time and inode.
    struct Stamp
    {
        qint64 size = -1;
        qint64 modified = 0;
        quint64 inode = 0;
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampNow() const;
    // Reads the file into m_values. False when it exists but cannot be read.
    bool readFile();
    // Writes every value; on failure keeps `key` among the unwritten changes and reports it.
    bool write(const QString &key);
    void setWriteError(const QString &reason);
    // The INI text, taking the encoded text of unchanged values from `encoded` and adding the rest.
    static QByteArray iniText(const QMap<QString, QVariant> &values, QHash<QString, QByteArray> *encoded);

    QString m_path;
    QMap<QString, QVariant> m_values;
    // Each value's text in the file, as last written.
    QHash<QString, QByteArray> m_encoded;
    // Keys changed or removed since the file last took them.
    QSet<QString> m_unwritten;
    // What the file was when we last read or wrote it; another writer changes it.
    Stamp m_stamp;
    // The file exists but could not be read: nothing may be written over it.
    bool m_unreadable = false;
    QString m_writeError;
    Writer m_writer;
};

}  // namespace pvx
