#include "common/UserDefaults.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/SetAsideName.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pvx {

namespace {

QString defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Parlavox/Parlavox.conf");
}

bool isHexDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

void appendHex(QByteArray &out, uint value)
{
    out += "\\x";
    out += QByteArray::number(value, 16);
}

// A key or section name: letters, digits, "_-." as they are, "/" as a backslash, any other
// character as %XX (or %UXXXX beyond Latin-1).
void appendKey(QByteArray &out, const QString &key)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == u'/') {
            out += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_'
                   || ch == u'-' || ch == u'.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 0xF];
        } else {
            out += "%U";
            out += hex[(ch >> 12) & 0xF];
            out += hex[(ch >> 8) & 0xF];
            out += hex[(ch >> 4) & 0xF];
            out += hex[ch & 0xF];
        }
    }
}

// One value text escaped for the file. Typed values (@ByteArray, @Variant, @DateTime) carry bytes
// 0-255 as characters and write everything past 0x7E as \x escapes; other text is written as UTF-8.
// A hex escape runs on over any hex digits that follow, so a digit after one is escaped as well.
// Quotes keep the separators ";,=" and outer spaces.
void appendEscaped(QByteArray &out, const QString &text)
{
    const bool typed = text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant("))
        || text.startsWith(QLatin1String("@DateTime("));
    const qsizetype start = out.size();
    out.reserve(start + text.size() + text.size() / 4 + 2);
    bool needsQuotes = false;
    bool afterHexEscape = false;
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t ch = chars[i].unicode();
        if (ch == u';' || ch == u',' || ch == u'=')
            needsQuotes = true;
        if (afterHexEscape && isHexDigit(ch)) {
            appendHex(out, ch);
            continue;
        }
        afterHexEscape = false;
        switch (ch) {
        case u'\0':
            out += "\\0";
            afterHexEscape = true;  // an octal escape runs on over digits too
            break;
        case u'\a':
            out += "\\a";
            break;
        case u'\b':
            out += "\\b";
            break;
        case u'\f':
            out += "\\f";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        case u'\v':
            out += "\\v";
            break;
        case u'"':
        case u'\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F || (ch >= 0x7F && typed)) {
                appendHex(out, ch);
                afterHexEscape = true;
            } else if (ch < 0x7F) {
                out += char(ch);
            } else {
                // A run of characters past ASCII at once, so surrogate pairs stay together.
                qsizetype end = i + 1;
                while (end < size && chars[end].unicode() >= 0x7F)
                    ++end;
                out += toUtf8(QStringView(chars + i, end - i));
                i = end - 1;
            }
        }
    }
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

// A byte array as appendEscaped writes "@ByteArray(<bytes>)", straight from the bytes: a deadline
// book is megabytes, and going through a QString of it costs more than the rest of a save.
void appendEscapedBytes(QByteArray &out, const QByteArray &bytes)
{
    static const char hex[] = "0123456789abcdef";
    // Known before the first byte is written, so the opening quote is never inserted in front of
    // megabytes afterwards.
    const bool needsQuotes = bytes.contains(';') || bytes.contains(',') || bytes.contains('=');
    // Most bytes stay as they are; \xNN takes four.
    out.reserve(out.size() + bytes.size() + bytes.size() / 2 + 16);
    if (needsQuotes)
        out += '"';
    out += "@ByteArray(";
    bool afterHexEscape = false;
    auto appendHexByte = [&out](uchar value) {
        char escape[4] = {'\\', 'x', 0, 0};
        if (value < 16) {
            escape[2] = hex[value];
            out.append(escape, 3);
        } else {
            escape[2] = hex[value >> 4];
            escape[3] = hex[value & 0xF];
            out.append(escape, 4);
        }
    };
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype plainFrom = 0;  // start of the run of bytes copied as they are
    auto flushPlain = [&](qsizetype to) {
        if (to > plainFrom)
            out.append(data + plainFrom, to - plainFrom);
    };
    for (qsizetype i = 0; i < size; ++i) {
        const uchar ch = uchar(data[i]);
        const bool plain = ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\' && !(afterHexEscape && isHexDigit(ch));
        if (plain) {
            afterHexEscape = false;
            continue;
        }
        flushPlain(i);
        plainFrom = i + 1;
        if (afterHexEscape && isHexDigit(ch)) {
            appendHexByte(ch);
            continue;
        }
        afterHexEscape = false;
        switch (ch) {
        case '\0':
            out += "\\0";
            afterHexEscape = true;
            break;
        case '\a':
            out += "\\a";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\v':
            out += "\\v";
            break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            appendHexByte(ch);
            afterHexEscape = true;
        }
    }
    flushPlain(size);
    out += ')';
    if (needsQuotes)
        out += '"';
}

// The text QSettings keeps a value of this type as.
QString valueText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return QLatin1String("@ByteArray(") + QLatin1String(bytes) + QLatin1Char(')');
    }
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QLatin1String("@String(") + text + QLatin1Char(')');
        if (text.startsWith(QLatin1Char('@')))
            return QLatin1Char('@') + text;
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf("@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
        const bool isDateTime = value.metaType().id() == QMetaType::QDateTime;
        QByteArray bytes;
        {
            QDataStream stream(&bytes, QIODevice::WriteOnly);
            stream.setVersion(isDateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
            stream << value;
        }
        return QLatin1String(isDateTime ? "@DateTime(" : "@Variant(") + QLatin1String(bytes) + QLatin1Char(')');
    }
    }
}

void appendValue(QByteArray &out, const QVariant &value)
{
    // A list of texts is written item by item, each as its own value (so "@x" is kept as "@@x").
    const int type = value.metaType().id();
    const bool isList =
        type == QMetaType::QStringList || (type == QMetaType::QVariantList && value.toList().size() != 1);
    if (type == QMetaType::QByteArray) {
        appendEscapedBytes(out, value.toByteArray());
        return;
    }
    if (!isList) {
        appendEscaped(out, valueText(value));
        return;
    }
    const QVariantList items = value.toList();
    if (items.isEmpty()) {
        out += "@Invalid()";
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendEscaped(out, valueText(items.at(i)));
    }
}

// Two values are the same when they are equal or, of different types (a number this run stored, the
// text QSettings reads back for it), when the file holds them as the same text.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType() == b.metaType())
        return a == b;
    QByteArray textA;
    QByteArray textB;
    appendValue(textA, a);
    appendValue(textB, b);
    return textA == textB;
}

// An exclusive advisory lock (flock) on a file of its own beside the settings file, held while it
// lives. Every store takes it around its read, merge and write, so no two writers interleave. The
// lock file stays (removing it would let a waiting writer lock a file that is gone); the lock goes
// with the process. A lock file that cannot be made (a read-only folder, where no write can succeed
// anyway) leaves the write unlocked; a lock another writer keeps for too long fails the write.
class FileLock
{
public:
    explicit FileLock(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0 && errno == ENOENT && QDir().mkpath(QFileInfo(path).absolutePath()))
            m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return;
        const QDeadlineTimer patience(std::chrono::seconds(10));
        while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;  // a file system without locks: unlocked, as above
            if (patience.hasExpired()) {
                m_busy = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Another writer kept the lock past the patience.
    bool busy() const { return m_busy; }

private:
    int m_fd = -1;
    bool m_busy = false;
};

bool writeSettingsFile(const QString &path, const QByteArray &bytes, QString *errorString, struct stat *written);

// Takes group and other access away from the folder that holds the file (write access of the
// owner is neither given nor taken).
void makeFolderPrivate(const QString &folder)
{
    const QByteArray name = QFile::encodeName(folder);
    struct stat st = {};
    if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) != 0)
        ::chmod(name.constData(), st.st_mode & 0700);
}

}  // namespace

UserDefaults &UserDefaults::shared()
{
    static UserDefaults *instance = new UserDefaults();
    return *instance;
}

UserDefaults::UserDefaults() : UserDefaults(defaultFile()) {}

UserDefaults::UserDefaults(const QString &filePath, QObject *parent) : QObject(parent), m_path(filePath)
{
    m_unreadable = !readFile();
}

UserDefaults::Stamp UserDefaults::stampOf(const struct ::stat &st)
{
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
            qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec, quint64(st.st_ino), quint64(st.st_dev)};
}

UserDefaults::Stamp UserDefaults::stampNow() const
{
    struct stat st = {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
        return {};
    return stampOf(st);
}

QString UserDefaults::normalizedKey(const QString &key)
{
    // As QSettings does: no slash at either end, one slash between the parts.
    QString out;
    out.reserve(key.size());
    bool afterSlash = true;
    for (const QChar ch : key) {
        if (ch == QLatin1Char('/')) {
            if (!afterSlash)
                out += ch;
            afterSlash = true;
            continue;
        }
        out += ch;
        afterSlash = false;
    }
    if (out.endsWith(QLatin1Char('/')))
        out.chop(1);
    return out;
}

void UserDefaults::setMerger(const QString &key, Merger merger)
{
    const QString name = normalizedKey(key);
    if (merger)
        m_mergers.insert(name, std::move(merger));
    else
        m_mergers.remove(name);
}

bool UserDefaults::readFile(QSet<QString> *merged)
{
    Stamp stamp;
    QMap<QString, QVariant> values;
    bool partial = false;
    struct stat st = {};
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0) {
        // No file (nor a folder for it) is an empty one; a path that cannot be looked at is unread.
        if (errno != ENOENT && errno != ENOTDIR)
            return false;
    } else {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // The identity of the file actually read, which a writer may have replaced meanwhile.
        if (::fstat(file.handle(), &st) == 0)
            stamp = stampOf(st);
        // QSettings keeps what it read of a path for the whole process and reads the file again only
        // when its size or its time (in milliseconds) changed; a file rewritten within the same
        // millisecond would read stale. So it reads a copy under a name never used before.
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return false;
        QTemporaryFile copy(AppPaths::workDir() + QStringLiteral("/defaults-XXXXXX.conf"));
        const bool copied = copy.open() && copy.write(bytes) == bytes.size() && copy.flush();
        QSettings settings(copied ? copy.fileName() : m_path, QSettings::IniFormat);
        // A line QSettings cannot parse costs that line: it reads every other one.
        if (settings.status() == QSettings::FormatError)
            partial = true;
        else if (settings.status() != QSettings::NoError)
            return false;
        const QStringList keys = settings.allKeys();
        for (const QString &key : keys)
            values.insert(key, settings.value(key));
    }
    // Changes not yet written win over what the file holds, unless the file changed the key too
    // and the key has a merger.
    QMap<QString, QVariant> next = values;
    for (const QString &key : std::as_const(m_unwritten)) {
        if (!m_values.contains(key)) {
            next.remove(key);
            continue;
        }
        const auto merger = m_mergers.constFind(key);
        const bool theyChanged = values.contains(key)
            && (!m_base.contains(key) || !sameValue(values.value(key), m_base.value(key)));
        if (merger != m_mergers.cend() && theyChanged)
            next.insert(key, (*merger)(m_base.value(key), values.value(key), m_values.value(key)));
        else
            next.insert(key, m_values.value(key));
    }
    QSet<QString> changedKeys;
    for (auto it = next.cbegin(); it != next.cend(); ++it) {
        const auto known = m_values.constFind(it.key());
        if (known == m_values.cend() || !sameValue(*known, it.value()))
            changedKeys.insert(it.key());
    }
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        if (!next.contains(it.key()))
            changedKeys.insert(it.key());
    }
    // The text of an unchanged value is still its text in the file.
    for (const QString &key : std::as_const(changedKeys))
        m_encoded.remove(key);
    if (merged)
        merged->unite(changedKeys);
    m_values = std::move(next);
    m_base = std::move(values);
    m_stamp = stamp;
    m_partial = partial;
    return true;
}

bool UserDefaults::contains(const QString &key) const
{
    return m_values.contains(normalizedKey(key));
}

QVariant UserDefaults::value(const QString &key) const
{
    return m_values.value(normalizedKey(key));
}

QString UserDefaults::string(const QString &key, const QString &fallback) const
{
    const QVariant v = value(key);
    return v.isValid() ? v.toString() : fallback;
}

bool UserDefaults::boolean(const QString &key, bool fallback) const
{
    const QVariant v = value(key);
    if (!v.isValid())
        return fallback;
    // INI files hand values back as text; "true"/"1" and "false"/"0" are both accepted.
    const QString text = v.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("no"))
        return false;
    bool ok = false;
    const double n = text.toDouble(&ok);
    return ok ? n != 0 : fallback;
}

double UserDefaults::number(const QString &key, double fallback) const
{
    bool ok = false;
    const double n = value(key).toDouble(&ok);
    return ok ? n : fallback;
}

std::optional<qint64> UserDefaults::integer(const QString &key) const
{
    bool ok = false;
    const qint64 n = value(key).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QByteArray UserDefaults::data(const QString &key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray();
    return v.toString().toUtf8();
}

bool UserDefaults::setValue(const QString &rawKey, const QVariant &value)
{
    const QString key = normalizedKey(rawKey);
    if (key.isEmpty())
        return refuseKey(rawKey);
    m_values.insert(key, value);
    m_encoded.remove(key);
    m_unwritten.insert(key);
    const bool written = write(key);
    Q_EMIT changed(key);
    return written;
}

bool UserDefaults::setData(const QString &key, const QByteArray &bytes)
{
    return setValue(key, bytes);
}

bool UserDefaults::remove(const QString &rawKey)
{
    const QString key = normalizedKey(rawKey);
    if (key.isEmpty())
        return refuseKey(rawKey);
    if (!m_values.contains(key))
        return true;  // nothing to change
    m_values.remove(key);
    m_encoded.remove(key);
    m_unwritten.insert(key);
    const bool written = write(key);
    Q_EMIT changed(key);
    return written;
}

bool UserDefaults::refuseKey(const QString &key)
{
    // QSettings can neither store nor read back an empty key: nothing is kept, the file is fine.
    Q_EMIT writeFailed(key, QStringLiteral("Empty settings key"));
    return false;
}

bool UserDefaults::sync()
{
    if (m_unwritten.isEmpty()) {
        // Nothing of ours to write: take in what another writer stored.
        if (m_unreadable || stampNow() != m_stamp) {
            QSet<QString> merged;
            m_unreadable = !readFile(&merged);
            announce(merged);
        }
        return true;
    }
    return write(QString());
}

void UserDefaults::setWriter(Writer writer)
{
    m_writer = std::move(writer);
}

bool UserDefaults::writeFile(const QString &path, const QByteArray &bytes, QString *errorString)
{
    return writeSettingsFile(path, bytes, errorString, nullptr);
}

namespace {

bool writeSettingsFile(const QString &path, const QByteArray &bytes, QString *errorString, struct stat *written)
{
    const QFileInfo info(path);
    const QString folder = info.isSymLink() ? QFileInfo(info.symLinkTarget()).absolutePath() : info.absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        if (errorString)
            *errorString = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Our own folder; the folder a link points into is the user's and keeps its modes.
    makeFolderPrivate(info.absolutePath());
    return AtomicFile::writeBytes(path, bytes, AtomicFile::Access::ownerOnly, errorString, written);
}

}  // namespace

bool UserDefaults::write(const QString &key)
{
    QString reason;
    QSet<QString> merged;
    const bool written = writeLocked(&reason, &merged);
    if (written) {
        m_unwritten.clear();
        setWriteError(QString());
    } else {
        if (reason.isEmpty())
            reason = QStringLiteral("Unknown error");
        setWriteError(reason);
        Q_EMIT writeFailed(key, reason);
    }
    // The caller announces its own key.
    announce(merged, key);
    return written;
}

bool UserDefaults::writeLocked(QString *reason, QSet<QString> *merged)
{
    const FileLock lock(m_path + QStringLiteral(".lock"));
    if (lock.busy()) {
        *reason = QStringLiteral("The settings file is being written by another program");
        return false;
    }
    // Another writer (a second store on this file, another run) may have replaced the file since
    // we read or wrote it: take in its values first. A file that could not be read, or not in
    // full, is read again.
    if (m_unreadable || m_partial || stampNow() != m_stamp)
        m_unreadable = !readFile(merged);
    if (m_unreadable) {
        QFile probe(m_path);
        probe.open(QIODevice::ReadOnly);
        *reason = probe.errorString();
        return false;
    }
    // The lines QSettings could not read are gone from the new file: the original is kept first.
    if (m_partial && !setAsideDamagedFile(reason))
        return false;
    const QByteArray text = iniText(m_values, &m_encoded);
    if (m_writer) {
        if (!m_writer(m_path, text, reason))
            return false;
        m_stamp = stampNow();
    } else {
        struct stat written = {};
        if (!writeSettingsFile(m_path, text, reason, &written))
            return false;
        m_stamp = stampOf(written);
    }
    m_base = m_values;
    m_partial = false;
    return true;
}

bool UserDefaults::setAsideDamagedFile(QString *reason) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    const QByteArray original = file.readAll();
    // The same damage kept before (its file could not be written then): one copy is enough.
    const QString name = setAsideName(m_path + QStringLiteral(".unreadable"), [&original](const QString &candidate) {
        QFile copy(candidate);
        if (!copy.exists())
            return true;
        return copy.open(QIODevice::ReadOnly) && copy.readAll() == original;
    });
    if (QFile::exists(name))
        return true;
    return AtomicFile::writeBytes(name, original, AtomicFile::Access::ownerOnly, reason);
}

void UserDefaults::announce(const QSet<QString> &keys, const QString &except)
{
    QStringList sorted(keys.cbegin(), keys.cend());
    std::sort(sorted.begin(), sorted.end());
    for (const QString &key : std::as_const(sorted)) {
        if (key != except)
            Q_EMIT changed(key);
    }
}

void UserDefaults::setWriteError(const QString &reason)
{
    if (m_writeError == reason)
        return;
    m_writeError = reason;
    Q_EMIT writeErrorChanged();
}

QByteArray UserDefaults::iniText(const QMap<QString, QVariant> &values)
{
    return iniText(values, nullptr);
}

QByteArray UserDefaults::iniText(const QMap<QString, QVariant> &values, QHash<QString, QByteArray> *encoded)
{
    // Root keys first, under [General]; then one section per group, in key order.
    QMap<QString, QList<QPair<QString, QString>>> sections;
    QList<QPair<QString, QString>> root;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        if (slash < 0)
            root.append({it.key(), it.key()});
        else
            sections[it.key().left(slash)].append({it.key().mid(slash + 1), it.key()});
    }
    QByteArray out;
    auto appendSection = [&](const QByteArray &header, const QList<QPair<QString, QString>> &entries) {
        if (!out.isEmpty())
            out += '\n';
        out += '[';
        out += header;
        out += "]\n";
        for (const auto &[name, key] : entries) {
            appendKey(out, name);
            out += '=';
            if (encoded) {
                // A value unchanged since the last write is not encoded again (the deadline book is
                // megabytes; a flag written beside it should not cost its encoding).
                auto known = encoded->constFind(key);
                if (known == encoded->cend()) {
                    QByteArray text;
                    appendValue(text, values.value(key));
                    known = encoded->insert(key, text);
                }
                out += *known;
            } else {
                appendValue(out, values.value(key));
            }
            out += '\n';
        }
    };
    if (!root.isEmpty())
        appendSection("General", root);
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        QByteArray header;
        // A group of that name would be read as the root keys.
        if (it.key().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
            header += "%General";
        else
            appendKey(header, it.key());
        appendSection(header, it.value());
    }
    return out;
}

}  // namespace pvx

#include "moc_UserDefaults.cpp"
