#include "dictaphone/DictaphoneRecordingStore.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/Clock.h"
#include "common/OffThread.h"
#include "common/PartFiles.h"
#include "common/StartTask.h"
#include "common/Uuid.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphoneRecorder.h"
#include "localization/UIStr.h"
#include "platform/MediaTools.h"
#include "reader/ReaderModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pvx {

Q_LOGGING_CATEGORY(lcStore, "pvx.dictaphone.store")

namespace {

// The recordings this folder holds: a recording and its filtered copy.
const QRegularExpression &recordingName()
{
    static const QRegularExpression pattern(QStringLiteral("^(f_)?dictaphone_[0-9]+(-[0-9]+)?\\.m4a$"));
    return pattern;
}

double fileDuration(const QString &path)
{
    try {
        const double duration = MediaTools::probe(path).duration;
        return std::isfinite(duration) && duration > 0 ? duration : 0;
    } catch (const MediaError &error) {
        qCInfo(lcStore) << "no length for" << path << ":" << error.description();
        return 0;
    }
}

// A free name for a recovered recording: its own, else with "-2", "-3", … before the extension.
QString freeName(const QDir &dir, const QString &name)
{
    const QString stem = name.chopped(4);
    for (int n = 1;; ++n) {
        const QString candidate = stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".m4a");
        const QFileInfo info(dir.filePath(candidate));
        if (!info.exists() && !info.isSymLink())
            return candidate;
    }
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Moves from to the free name to without ever replacing a file there: a rename that refuses to
// replace, or where the file system does not take that flag (some network and FUSE file systems),
// a link to the new name and the removal of the old one, or, where no links can be made, a rename
// once the name is seen free (only this program writes the folder).
bool moveIntoPlace(const QByteArray &from, const QByteArray &to, QString &reason)
{
    if (DictaphoneRecordingStore::renameNoReplace(from.constData(), to.constData()) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        reason = systemError(errno);
        return false;
    }
    if (::link(from.constData(), to.constData()) == 0) {
        if (::unlink(from.constData()) != 0)
            qCWarning(lcStore) << "recovered recording's temporary not removed:" << from << systemError(errno);
        return true;
    }
    if (errno == EEXIST) {
        reason = systemError(errno);
        return false;
    }
    struct stat existing = {};
    if (::lstat(to.constData(), &existing) == 0 || errno != ENOENT) {
        reason = systemError(EEXIST);
        return false;
    }
    if (::rename(from.constData(), to.constData()) != 0) {
        reason = systemError(errno);
        return false;
    }
    return true;
}

// The list file's content: read only from a regular file (not through a link, never from a device
// or a pipe) of at most listFileLimit bytes; empty otherwise.
QByteArray readListFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info = {};
    QByteArray content;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= DictaphoneRecordingStore::listFileLimit) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
            content = file.read(DictaphoneRecordingStore::listFileLimit + 1);
        if (content.size() > DictaphoneRecordingStore::listFileLimit)
            content.clear();
    } else {
        qCWarning(lcStore) << "recordings list is not a regular file of at most" << DictaphoneRecordingStore::listFileLimit
                           << "bytes, not read:" << path;
    }
    ::close(fd);
    return content;
}

// Moves what a killed recording left into place when it plays, else removes it; the names of those
// that did not play are added to notSaved.
void recoverLeftovers(const QDir &dir, QStringList &notSaved)
{
    // Only this program records here (one instance per user), so a temporary nobody holds is a
    // leftover however new it is.
    for (const QString &path : PartFiles::leftovers(dir.path(), 0)) {
        const QString target = PartFiles::targetName(QFileInfo(path).fileName());
        if (!recordingName().match(target).hasMatch())
            continue;
        if (target.startsWith(QStringLiteral("f_"))) {
            // A filter pass that was cut short: its recording is still there, unfiltered.
            QFile::remove(path);
            continue;
        }
        if (fileDuration(path) <= 0) {
            qCWarning(lcStore) << "interrupted recording does not play, removed:" << path;
            QFile::remove(path);
            notSaved.append(target);
            continue;
        }
        const QString name = freeName(dir, target);
        QString reason;
        if (!moveIntoPlace(QFile::encodeName(path), QFile::encodeName(dir.filePath(name)), reason)) {
            // It stays where it is (the folder's temporaries are left to this recovery, never to a
            // cleanup) and is tried again at the next start.
            qCWarning(lcStore) << "interrupted recording not moved into place:" << path << reason;
            continue;
        }
        qCInfo(lcStore) << "interrupted recording kept as" << name;
    }
    // The other temporaries of the folder (the list's) are this recovery's to remove as well.
    for (const QString &path : PartFiles::leftovers(dir.path(), 0)) {
        if (!recordingName().match(PartFiles::targetName(QFileInfo(path).fileName())).hasMatch())
            QFile::remove(path);
    }
}

}  // namespace

int DictaphoneRecordingStore::systemRenameNoReplace(const char *from, const char *to)
{
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

QString DictaphoneRecordingStore::defaultFolder()
{
    return AppPaths::applicationSupport() + QStringLiteral("/Dictaphone");
}

DictaphoneRecordingStore::DictaphoneRecordingStore(DictaphoneCardState &state, QString folder, const Clock &clock,
                                                   QObject *parent)
    : QObject(parent), m_state(state), m_folder(std::move(folder)), m_clock(clock)
{
    m_writer.setMaxThreadCount(1);
}

DictaphoneRecordingStore::~DictaphoneRecordingStore()
{
    m_writer.waitForDone();
}

bool DictaphoneRecordingStore::prepareFolder(const QString &folder)
{
    if (folder.isEmpty() || !AppPaths::makePrivateDir(folder))
        return false;
    // What a killed recording leaves here may be the only copy of a take: the recovery at the start
    // moves it into place, and no cleanup of the writers removes it meanwhile.
    PartFiles::keepLeftoversIn(folder);
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

void DictaphoneRecordingStore::load()
{
    if (m_loadStarted)
        return;
    m_loadStarted = true;
    const QPointer<DictaphoneRecordingStore> self(this);
    startTask([self]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        auto loading = self->loadAll();
        co_await loading;
    });
}

QCoro::Task<void> DictaphoneRecordingStore::loadAll()
{
    const QPointer<DictaphoneRecordingStore> self(this);
    auto scanning = offThread([folder = m_folder, zone = m_clock.timeZone()] { return scanFolder(folder, zone); });
    const Scan scan = co_await scanning;
    if (!self)
        co_return;
    // Recordings made while the folder was read stay on top; the ones found follow, newest first.
    QList<DictaphoneRecording> list = m_state.recordings().items();
    QSet<QUrl> listed;
    for (const DictaphoneRecording &recording : list)
        listed.insert(recording.url);
    for (const DictaphoneRecording &recording : scan.recordings) {
        if (!listed.contains(recording.url))
            list.append(recording);
    }
    m_state.recordings().setItems(list);
    if (!scan.notSaved.isEmpty()) {
        const AppLanguage language = m_state.model().uiLanguage();
        m_state.setErrorMessage(UIStr::label(UIStr::LabelKey::dictaphoneRecordingFailedPrefix, AppLanguage::hu)
                                + UIStr::label(UIStr::LabelKey::dictaphoneInterruptedNotSaved, language)
                                      .arg(scan.notSaved.join(QStringLiteral(", "))));
    }
    DictaphoneRecordingListModel *model = &m_state.recordings();
    connect(model, &QAbstractItemModel::rowsInserted, this, &DictaphoneRecordingStore::save);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DictaphoneRecordingStore::save);
    connect(model, &QAbstractItemModel::rowsMoved, this, &DictaphoneRecordingStore::save);
    connect(model, &QAbstractItemModel::dataChanged, this, &DictaphoneRecordingStore::save);
    connect(model, &QAbstractItemModel::modelReset, this, &DictaphoneRecordingStore::save);
    m_loaded = true;
    // The list file now names what was found (recovered recordings, files it did not know).
    save();
    Q_EMIT loaded();
}

void DictaphoneRecordingStore::save()
{
    const QJsonDocument document = encode(m_state.recordings().items(), m_folder);
    const QString path = QDir(m_folder).filePath(listFileName);
    const QPointer<DictaphoneRecordingStore> self(this);
    QtConcurrent::run(&m_writer, [path, document] {
        // The list is a regular file of this folder: a link, a pipe or a device under its name is
        // no list of ours and is never written through.
        struct stat info = {};
        const QByteArray name = QFile::encodeName(path);
        if (::lstat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            ::unlink(name.constData());
        QString error;
        if (!AtomicFile::writeJson(path, document, AtomicFile::Access::ownerOnly, &error)) {
            qCWarning(lcStore) << "recordings list not written:" << path << error;
            return error.isEmpty() ? QStringLiteral("?") : error;
        }
        return QString();
    }).then(this, [self, path](const QString &error) {
        if (!self)
            return;
        if (!error.isEmpty()) {
            const AppLanguage language = self->m_state.model().uiLanguage();
            self->m_state.setErrorMessage(UIStr::label(UIStr::LabelKey::dictaphoneRecordingFailedPrefix, AppLanguage::hu)
                                          + UIStr::label(UIStr::LabelKey::dictaphoneListNotSaved, language)
                                                .arg(QDir::toNativeSeparators(path), error));
        }
        Q_EMIT self->saved();
    });
}

DictaphoneRecordingStore::Scan DictaphoneRecordingStore::scanFolder(const QString &folder, const QTimeZone &zone)
{
    Scan scan;
    if (!prepareFolder(folder))
        return scan;
    const QDir dir(folder);
    recoverLeftovers(dir, scan.notSaved);

    QList<DictaphoneRecording> stored;
    const QByteArray listed = readListFile(dir.filePath(listFileName));
    if (!listed.isEmpty())
        stored = decode(QJsonDocument::fromJson(listed), folder);
    QSet<QString> known;
    for (const DictaphoneRecording &recording : stored) {
        const QString path = recording.url.toLocalFile();
        const QFileInfo info(path);
        if (known.contains(path) || !info.isFile() || info.isSymLink())
            continue;  // deleted meanwhile, or named twice
        known.insert(path);
        scan.recordings.append(recording);
    }
    const QStringList names = dir.entryList({QStringLiteral("*.m4a")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        if (known.contains(path) || !recordingName().match(name).hasMatch() || info.isSymLink() || !info.isFile())
            continue;
        // A take that recorded nothing (the input gave no sound) is no recording.
        const double duration = fileDuration(path);
        if (duration <= 0) {
            qCInfo(lcStore) << "holds no sound, not listed:" << path;
            continue;
        }
        DictaphoneRecording recording;
        recording.id = QUuid::createUuid();
        recording.url = QUrl::fromLocalFile(path);
        recording.date = info.lastModified().toUTC();
        recording.name = DictaphoneRecorder::recordingName(recording.date, zone);
        recording.duration = duration;
        scan.recordings.append(recording);
    }
    std::stable_sort(scan.recordings.begin(), scan.recordings.end(),
                     [](const DictaphoneRecording &a, const DictaphoneRecording &b) { return a.date > b.date; });
    return scan;
}

QJsonDocument DictaphoneRecordingStore::encode(const QList<DictaphoneRecording> &recordings, const QString &folder)
{
    const QString root = QDir(folder).absolutePath();
    QJsonArray entries;
    for (const DictaphoneRecording &recording : recordings) {
        const QFileInfo info(recording.url.toLocalFile());
        if (!recording.url.isLocalFile() || info.absolutePath() != root)
            continue;
        QJsonObject entry;
        entry.insert(QStringLiteral("file"), info.fileName());
        entry.insert(QStringLiteral("id"), uuidText(recording.id));
        entry.insert(QStringLiteral("name"), recording.name);
        entry.insert(QStringLiteral("date"), recording.date.toUTC().toString(Qt::ISODateWithMs));
        entry.insert(QStringLiteral("duration"), std::isfinite(recording.duration) ? recording.duration : 0.0);
        entries.append(entry);
    }
    QJsonObject top;
    top.insert(QStringLiteral("recordings"), entries);
    return QJsonDocument(top);
}

QList<DictaphoneRecording> DictaphoneRecordingStore::decode(const QJsonDocument &document, const QString &folder)
{
    QList<DictaphoneRecording> recordings;
    const QDir dir(folder);
    for (const QJsonValue &value : document.object().value(QStringLiteral("recordings")).toArray()) {
        const QJsonObject entry = value.toObject();
        const QString file = entry.value(QStringLiteral("file")).toString();
        const QUuid id = QUuid::fromString(entry.value(QStringLiteral("id")).toString());
        const QDateTime date = QDateTime::fromString(entry.value(QStringLiteral("date")).toString(), Qt::ISODateWithMs);
        const QJsonValue name = entry.value(QStringLiteral("name"));
        const double duration = entry.value(QStringLiteral("duration")).toDouble(-1);
        // Only our recordings: an entry may not name any other file of the folder.
        if (!recordingName().match(file).hasMatch() || id.isNull() || !date.isValid() || !name.isString() || !std::isfinite(duration)
            || duration < 0)
            continue;
        recordings.append(
            DictaphoneRecording{id, name.toString(), QUrl::fromLocalFile(dir.filePath(file)), date.toUTC(), duration});
    }
    return recordings;
}

}  // namespace pvx

#include "moc_DictaphoneRecordingStore.cpp"
