#include "platform/SaneScannerDevices.h"

#include "platform/SaneThreads.h"
#include "platform/ScanFrameImage.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QMap>
#include <QMetaObject>
#include <QTimer>

#include <sane/sane.h>
#include <sane/saneopts.h>
#include <sys/mman.h>

// After the SANE headers: from here on the SANE functions are the loaded library's.
#include "platform/SaneLibrary.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

Q_LOGGING_CATEGORY(lcSane, "pvx.scanner.sane")

namespace pvx {

namespace {

using Device = ScannerDevices::Device;
using Problem = ScannerDevices::Problem;
using UnitType = ScannerDevices::UnitType;
using Unit = ScannerDevices::Unit;
using ResolutionChoices = ScannerDevices::ResolutionChoices;
using ScanSettings = ScannerDevices::ScanSettings;

// Bytes asked of sane_read at a time.
constexpr SANE_Int readChunkBytes = 1 << 20;

QString statusText(SANE_Status status)
{
    // Without libsane every call fails for the same reason.
    if (const QString &problem = sane::libraryProblem(); !problem.isEmpty())
        return problem;
    return QString::fromUtf8(sane_strstatus(status));
}

// A device that cannot be had: SANE answers the opening of a device that is not, or no longer, there
// with "Invalid argument", which tells the user nothing. Without libsane the reason is the library's.
Problem unavailable(SANE_Status status)
{
    if (!sane::libraryProblem().isEmpty())
        return Problem::device(statusText(status));
    return Problem::unavailable(statusText(status));
}

bool isCamera(const QString &type)
{
    const QString lower = type.toLower();
    return lower.contains(QLatin1String("camera")) || lower.contains(QLatin1String("webcam"));
}

struct Option {
    SANE_Int index = -1;
    const SANE_Option_Descriptor *descriptor = nullptr;
    explicit operator bool() const { return descriptor != nullptr; }
    bool isActive() const { return descriptor && SANE_OPTION_IS_ACTIVE(descriptor->cap); }
    bool isSettable() const { return isActive() && SANE_OPTION_IS_SETTABLE(descriptor->cap); }
    bool isNumber() const
    {
        return descriptor && (descriptor->type == SANE_TYPE_INT || descriptor->type == SANE_TYPE_FIXED)
            && descriptor->size == SANE_Int(sizeof(SANE_Word));
    }
};

// Options are looked up by name each time: setting one may rebuild the others.
Option findOption(SANE_Handle handle, const char *name)
{
    SANE_Int count = 0;
    if (!sane_get_option_descriptor(handle, 0)
        || sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return {};
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor *descriptor = sane_get_option_descriptor(handle, i);
        if (descriptor && descriptor->name && std::strcmp(descriptor->name, name) == 0)
            return {i, descriptor};
    }
    return {};
}

QStringList stringChoices(const Option &option)
{
    QStringList values;
    if (!option.isActive() || option.descriptor->type != SANE_TYPE_STRING
        || option.descriptor->constraint_type != SANE_CONSTRAINT_STRING_LIST)
        return values;
    for (const SANE_String_Const *value = option.descriptor->constraint.string_list; value && *value; ++value)
        values << QString::fromUtf8(*value);
    return values;
}

double fromWord(const Option &option, SANE_Word word)
{
    return option.descriptor->type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : double(word);
}

SANE_Status setString(SANE_Handle handle, const Option &option, const QString &value)
{
    QByteArray buffer = value.toUtf8();
    if (!option.isSettable() || option.descriptor->type != SANE_TYPE_STRING || buffer.size() + 1 > option.descriptor->size)
        return SANE_STATUS_INVAL;
    buffer.resize(option.descriptor->size, '\0');
    return sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, buffer.data(), nullptr);
}

SANE_Status setNumber(SANE_Handle handle, const Option &option, double value)
{
    if (!option.isSettable() || !option.isNumber())
        return SANE_STATUS_INVAL;
    SANE_Word word = option.descriptor->type == SANE_TYPE_FIXED ? SANE_FIX(value) : SANE_Word(std::lround(value));
    return sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, &word, nullptr);
}

ResolutionChoices resolutionChoices(const Option &option)
{
    ResolutionChoices choices;
    if (!option.isActive() || !option.isNumber())
        return choices;
    if (option.descriptor->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word *list = option.descriptor->constraint.word_list;
        for (SANE_Word i = 1; list && i <= list[0]; ++i)
            choices.values << int(std::lround(fromWord(option, list[i])));
    } else if (option.descriptor->constraint_type == SANE_CONSTRAINT_RANGE && option.descriptor->constraint.range) {
        const SANE_Range *range = option.descriptor->constraint.range;
        choices.range = ResolutionChoices::Range{fromWord(option, range->min), fromWord(option, range->max),
                                                 fromWord(option, range->quant)};
    }
    return choices;
}

void logSet(const char *name, SANE_Status status)
{
    if (status != SANE_STATUS_GOOD)
        qCDebug(lcSane) << "setting" << name << "failed:" << statusText(status);
}

void applySettings(SANE_Handle handle, const ScanSettings &settings)
{
    if (settings.colour) {
        const Option mode = findOption(handle, SANE_NAME_SCAN_MODE);
        const QStringList modes = stringChoices(mode);
        QString colour;
        for (const QString &value : modes) {
            if (value == QLatin1String(SANE_VALUE_SCAN_MODE_COLOR)) {
                colour = value;
                break;
            }
            if (colour.isEmpty()
                && (value.compare(QLatin1String("color"), Qt::CaseInsensitive) == 0
                    || value.compare(QLatin1String("colour"), Qt::CaseInsensitive) == 0))
                colour = value;
        }
        if (!colour.isEmpty())
            logSet(SANE_NAME_SCAN_MODE, setString(handle, mode, colour));
        const Option depth = findOption(handle, SANE_NAME_BIT_DEPTH);
        if (depth.isSettable())
            logSet(SANE_NAME_BIT_DEPTH, setNumber(handle, depth, 8));
    }
    if (settings.resolution) {
        const Option resolution = findOption(handle, SANE_NAME_SCAN_RESOLUTION);
        if (resolution.isSettable())
            logSet(SANE_NAME_SCAN_RESOLUTION, setNumber(handle, resolution, *settings.resolution));
    }
    if (settings.wholeArea) {
        struct Edge {
            const char *name;
            bool atMaximum;
        };
        for (const Edge &edge : {Edge{SANE_NAME_SCAN_TL_X, false}, Edge{SANE_NAME_SCAN_TL_Y, false},
                                 Edge{SANE_NAME_SCAN_BR_X, true}, Edge{SANE_NAME_SCAN_BR_Y, true}}) {
            const Option option = findOption(handle, edge.name);
            if (!option.isSettable() || !option.isNumber() || option.descriptor->constraint_type != SANE_CONSTRAINT_RANGE)
                continue;
            const SANE_Range *range = option.descriptor->constraint.range;
            SANE_Word word = edge.atMaximum ? range->max : range->min;
            logSet(edge.name, sane_control_option(handle, option.index, SANE_ACTION_SET_VALUE, &word, nullptr));
        }
    }
}

// A page is tens of megabytes written once from end to end: in huge pages it takes a few hundred
// page faults instead of thousands, which is most of the time a fast device takes to deliver it.
void adviseHugePages(QByteArray &buffer)
{
    constexpr quintptr hugePage = 2 * 1024 * 1024;
    const auto begin = reinterpret_cast<quintptr>(buffer.data());
    const quintptr first = (begin + hugePage - 1) & ~(hugePage - 1);
    const quintptr last = (begin + quintptr(buffer.size())) & ~(hugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void *>(first), last - first, MADV_HUGEPAGE);
}

ScanFrameImage::Format formatOf(SANE_Frame frame)
{
    switch (frame) {
    case SANE_FRAME_GRAY:
        return ScanFrameImage::Format::gray;
    case SANE_FRAME_RGB:
        return ScanFrameImage::Format::rgb;
    case SANE_FRAME_RED:
        return ScanFrameImage::Format::red;
    case SANE_FRAME_GREEN:
        return ScanFrameImage::Format::green;
    case SANE_FRAME_BLUE:
        return ScanFrameImage::Format::blue;
    }
    return ScanFrameImage::Format::other;
}

}  // namespace

struct SaneScannerDevices::State {
    // Any thread.
    std::atomic<bool> stopping{false};
    // Counts cancel() calls. A scan remembers the count it was requested under and stops as soon
    // as it changes, so a cancel followed at once by a new request still stops the old scan. Some
    // drivers end a cancelled read as a plain end of data, so a cut page would otherwise pass for
    // a whole one.
    std::atomic<quint64> cancels{0};
    std::atomic<qint64> maximumPixels{defaultMaximumPixels};
    // The object the answers go to; cleared by its destructor, so a worker left behind by a
    // driver that never returned posts nothing to a deleted object.
    std::mutex ownerMutex;
    SaneScannerDevices *owner = nullptr;

    // The worker thread only. Every SANE call is made here, sane_cancel included: backends are not
    // safe against a call from a second thread while a read runs (SANE's test backend, for one,
    // can then stop and join its reader thread twice and close its pipe twice).
    SANE_Handle handle = nullptr;
    bool initialised = false;
    SANE_Status initStatus = SANE_STATUS_GOOD;
    bool discovering = false;
    QList<Device> known;
    QTimer *timer = nullptr;
    QMap<int, QString> sources;  // unit type -> the "source" value that selects it

    bool ensureInitialised()
    {
        if (!initialised && initStatus == SANE_STATUS_GOOD) {
            // libsane is opened here, on the worker, when the scanners are first needed.
            if (const QString &problem = sane::libraryProblem(); !problem.isEmpty()) {
                initStatus = SANE_STATUS_UNSUPPORTED;
                qCWarning(lcSane).noquote() << "SANE did not start:" << problem;
                return false;
            }
            SANE_Int version = 0;
            initStatus = sane_init(&version, nullptr);
            initialised = initStatus == SANE_STATUS_GOOD;
            if (!initialised)
                qCWarning(lcSane) << "SANE did not start:" << statusText(initStatus);
        }
        return initialised;
    }

    bool interrupted(quint64 scanCancels) const { return stopping || cancels != scanCancels; }

    // Runs `then` on the owner's thread, in the order the worker posts; nothing once the owner is
    // gone.
    template<typename Then>
    void post(Then then)
    {
        std::lock_guard lock(ownerMutex);
        if (owner)
            QMetaObject::invokeMethod(owner, std::move(then), Qt::QueuedConnection);
    }

    // Ends the session and SANE itself: the last call the worker makes.
    void shutDown()
    {
        closeSession();
        delete timer;
        timer = nullptr;
        if (initialised)
            sane_exit();
        initialised = false;
    }

    void closeSession()
    {
        if (handle) {
            sane_cancel(handle);
            sane_close(handle);
            handle = nullptr;
        }
        sources.clear();
    }

    // One page: every frame from sane_start to the last one's end of data, then the image.
    std::pair<QImage, Problem> readPage(SANE_Handle device, quint64 scanCancels)
    {
        const qint64 maximumPixels = this->maximumPixels.load();
        QList<ScanFrameImage::Frame> frames;
        for (;;) {
            if (interrupted(scanCancels))
                return {{}, Problem::device(statusText(SANE_STATUS_CANCELLED))};
            SANE_Status status = sane_start(device);
            if (status != SANE_STATUS_GOOD)
                return {{}, Problem::device(statusText(status))};
            SANE_Parameters parameters{};
            status = sane_get_parameters(device, &parameters);
            if (status != SANE_STATUS_GOOD)
                return {{}, Problem::device(statusText(status))};

            ScanFrameImage::Frame frame;
            frame.format = formatOf(parameters.format);
            frame.depth = parameters.depth;
            frame.pixelsPerLine = parameters.pixels_per_line;
            frame.bytesPerLine = parameters.bytes_per_line;
            const qint64 lineBytes = ScanFrameImage::minimumBytesPerLine(frame.format, frame.depth, frame.pixelsPerLine);
            if (lineBytes < 0)
                return {{}, Problem::noImage(QStringLiteral("unsupported frame (format %1, depth %2)")
                                                 .arg(int(parameters.format))
                                                 .arg(parameters.depth))};
            if (frame.pixelsPerLine <= 0 || frame.bytesPerLine < lineBytes || parameters.lines == 0)
                return {{}, Problem::noImage(QStringLiteral("empty frame"))};
            if (frame.pixelsPerLine > maximumPixels
                || (parameters.lines > 0 && qint64(frame.pixelsPerLine) * parameters.lines > maximumPixels))
                return {{}, Problem::tooLarge()};

            // Lines of unknown count (a hand scanner) arrive until the end of data, up to the limit.
            const qint64 maximumBytes = (maximumPixels / frame.pixelsPerLine) * frame.bytesPerLine;
            const qint64 expectedBytes = parameters.lines > 0 ? qint64(parameters.lines) * frame.bytesPerLine : -1;
            QByteArray &data = frame.data;
            if (expectedBytes > 0) {
                data.resize(expectedBytes);
                adviseHugePages(data);
            }
            QByteArray surplus;
            qint64 filled = 0;
            qint64 surplusBytes = 0;
            for (;;) {
                char *target;
                qint64 room;
                if (filled < data.size()) {
                    target = data.data() + filled;
                    room = data.size() - filled;
                } else if (expectedBytes < 0 && data.size() < maximumBytes) {
                    const qint64 grown = std::min(maximumBytes, std::max<qint64>(data.size() * 2, 4 * readChunkBytes));
                    data.resize(grown);
                    continue;
                } else {
                    // More than the frame holds: read on to the end of data, but not forever.
                    if (surplusBytes > maximumBytes)
                        return {{}, Problem::tooLarge()};
                    surplus.resize(readChunkBytes);
                    target = surplus.data();
                    room = surplus.size();
                }
                SANE_Int length = 0;
                status = sane_read(device, reinterpret_cast<SANE_Byte *>(target),
                                   SANE_Int(std::min<qint64>(room, readChunkBytes)), &length);
                if (status == SANE_STATUS_EOF)
                    break;
                if (status != SANE_STATUS_GOOD)
                    return {{}, Problem::device(statusText(status))};
                if (length < 0 || length > room)
                    return {{}, Problem::device(statusText(SANE_STATUS_IO_ERROR))};
                if (target == surplus.data()) {
                    surplusBytes += length;
                    if (expectedBytes < 0)
                        return {{}, Problem::tooLarge()};
                } else {
                    filled += length;
                }
                if (interrupted(scanCancels))
                    return {{}, Problem::device(statusText(SANE_STATUS_CANCELLED))};
            }
            if (interrupted(scanCancels))
                return {{}, Problem::device(statusText(SANE_STATUS_CANCELLED))};
            data.resize(filled - filled % frame.bytesPerLine);
            if (surplusBytes > 0)
                qCDebug(lcSane) << "the device sent" << surplusBytes << "bytes after the frame's lines";
            frames << std::move(frame);
            if (parameters.last_frame)
                break;
            if (frames.size() >= 3)
                return {{}, Problem::noImage(QStringLiteral("more frames than one page has"))};
        }
        QString reason;
        QImage image = ScanFrameImage::assemble(std::move(frames), &reason);
        if (image.isNull())
            return {{}, reason.isEmpty() ? Problem::tooLarge() : Problem::noImage(reason)};
        return {image, {}};
    }
};

template<typename Work>
void SaneScannerDevices::onWorker(Work work)
{
    QMetaObject::invokeMethod(m_worker, std::move(work), Qt::QueuedConnection);
}

SaneScannerDevices::SaneScannerDevices(QObject *parent)
    : ScannerDevices(parent)
    , m_state(std::make_shared<State>())
    , m_thread(new QThread)
{
    m_state->owner = this;
    m_thread->setObjectName(QStringLiteral("SANE"));
    // Direct: runs on the new thread before its event loop takes the first request.
    connect(m_thread, &QThread::started, m_thread, &prepareSaneWorkerThread, Qt::DirectConnection);
    m_worker = new QObject;
    m_worker->moveToThread(m_thread);
    m_thread->start();
}

SaneScannerDevices::~SaneScannerDevices()
{
    {
        std::lock_guard lock(m_state->ownerMutex);
        m_state->owner = nullptr;
    }
    m_state->stopping = true;
    ++m_state->cancels;
    QMetaObject::invokeMethod(
        m_worker,
        [state = m_state] {
            state->shutDown();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (m_thread->wait(QDeadlineTimer(shutdownTimeoutMs))) {
        delete m_worker;
        delete m_thread;
        return;
    }
    // A driver call that does not return keeps the worker: deleting a running thread would end the
    // process, and waiting on would hang whoever let go of the scanners (the application's quit).
    // The thread, its worker and the state are left behind; the worker posts nothing any more.
    qCWarning(lcSane).noquote() << QStringLiteral(
                                       "the scanner driver did not stop within %1 s; its thread is left running")
                                       .arg(shutdownTimeoutMs / 1000);
}

void SaneScannerDevices::setMaximumPixels(qint64 pixels)
{
    m_state->maximumPixels = std::max<qint64>(1, pixels);
}

std::optional<ScannerDevices::UnitType> SaneScannerDevices::unitTypeOfSource(const QString &source)
{
    const QString name = source.toLower();
    const auto has = [&](const char *word) { return name.contains(QLatin1String(word)); };
    if (has("negative"))
        return UnitType::negativeTransparency;
    if (has("transparen") || has("slide") || has("film") || has("tma") || has("tpu"))
        return UnitType::positiveTransparency;
    if (has("adf") || has("feeder") || has("duplex"))
        return UnitType::documentFeeder;
    if (has("flatbed") || name == QLatin1String("normal"))
        return UnitType::flatbed;
    return std::nullopt;
}

void SaneScannerDevices::startDiscovery()
{
    onWorker([state = m_state, self = this] {
        if (state->stopping)
            return;
        state->discovering = true;
        state->known.clear();
        const auto poll = [state, self] {
            if (!state->discovering || state->stopping || state->handle)
                return;  // a device in use is not looked for: some drivers hide it meanwhile
            if (!state->ensureInitialised())
                return;
            const SANE_Device **list = nullptr;
            const SANE_Status status = sane_get_devices(&list, SANE_FALSE);
            if (status != SANE_STATUS_GOOD) {
                qCDebug(lcSane) << "device list:" << statusText(status);
                return;
            }
            QList<Device> present;
            for (int i = 0; list && list[i]; ++i) {
                const SANE_Device *entry = list[i];
                Device device{QString::fromUtf8(entry->name), QString::fromUtf8(entry->vendor),
                              QString::fromUtf8(entry->model), QString::fromUtf8(entry->type)};
                if (device.name.isEmpty() || isCamera(device.type))
                    continue;
                const bool listed = std::any_of(present.cbegin(), present.cend(),
                                                [&](const Device &d) { return d.name == device.name; });
                if (!listed)
                    present << device;
            }
            const auto in = [](const QList<Device> &list, const Device &device) {
                return std::any_of(list.cbegin(), list.cend(), [&](const Device &d) { return d.name == device.name; });
            };
            for (const Device &device : std::as_const(state->known)) {
                if (!in(present, device))
                    state->post([self, device] { Q_EMIT self->deviceRemoved(device); });
            }
            for (const Device &device : std::as_const(present)) {
                if (!in(state->known, device))
                    state->post([self, device] { Q_EMIT self->deviceFound(device); });
            }
            state->known = present;
        };
        if (!state->timer) {
            state->timer = new QTimer;
            state->timer->setInterval(discoveryIntervalMs);
        }
        state->timer->disconnect();
        QObject::connect(state->timer, &QTimer::timeout, state->timer, poll);
        state->timer->start();
        poll();
    });
}

void SaneScannerDevices::stopDiscovery()
{
    onWorker([state = m_state] {
        state->discovering = false;
        state->known.clear();
        if (state->timer)
            state->timer->stop();
    });
}

void SaneScannerDevices::requestOpenSession(const QString &deviceName)
{
    onWorker([state = m_state, self = this, deviceName] {
        if (state->stopping)
            return;
        state->closeSession();
        SANE_Handle handle = nullptr;
        const SANE_Status status = state->ensureInitialised() ? sane_open(deviceName.toUtf8().constData(), &handle)
                                                             : state->initStatus;
        if (status != SANE_STATUS_GOOD || !handle) {
            const Problem problem = status == SANE_STATUS_INVAL || status == SANE_STATUS_GOOD
                ? unavailable(SANE_STATUS_INVAL)
                : Problem::device(statusText(status));
            state->post([self, deviceName, problem] { Q_EMIT self->sessionOpened(deviceName, problem); });
            return;
        }
        state->handle = handle;
        state->post([self, deviceName] { Q_EMIT self->sessionOpened(deviceName, {}); });

        QList<UnitType> types;
        for (const QString &source : stringChoices(findOption(handle, SANE_NAME_SCAN_SOURCE))) {
            const std::optional<UnitType> type = unitTypeOfSource(source);
            if (type && !state->sources.contains(int(*type))) {
                state->sources.insert(int(*type), source);
                types << *type;
            }
        }
        state->post([self, deviceName, types] { Q_EMIT self->deviceReady(deviceName, types); });
    });
}

void SaneScannerDevices::requestSelectFunctionalUnit(UnitType type)
{
    onWorker([state = m_state, self = this, type] {
        if (state->stopping)
            return;
        const SANE_Handle handle = state->handle;
        const QString source = state->sources.value(int(type));
        Unit unit{type, source, {}};
        SANE_Status status = SANE_STATUS_INVAL;
        if (handle) {
            const Option option = findOption(handle, SANE_NAME_SCAN_SOURCE);
            status = option.isSettable() && !source.isEmpty() ? setString(handle, option, source) : SANE_STATUS_UNSUPPORTED;
        }
        if (status != SANE_STATUS_GOOD) {
            state->closeSession();
            const Problem problem = handle ? Problem::device(statusText(status)) : unavailable(status);
            state->post([self, unit, problem] { Q_EMIT self->functionalUnitSelected(unit, problem); });
            return;
        }
        unit.resolutions = resolutionChoices(findOption(handle, SANE_NAME_SCAN_RESOLUTION));
        state->post([self, unit] { Q_EMIT self->functionalUnitSelected(unit, {}); });
    });
}

void SaneScannerDevices::requestScan(const ScanSettings &settings)
{
    onWorker([state = m_state, self = this, settings, scanCancels = m_state->cancels.load()] {
        if (state->stopping)
            return;
        const SANE_Handle handle = state->handle;
        std::pair<QImage, Problem> page{QImage(), unavailable(SANE_STATUS_INVAL)};
        if (handle) {
            applySettings(handle, settings);
            page = state->readPage(handle, scanCancels);
        }
        state->closeSession();
        state->post([self, page] { Q_EMIT self->scanCompleted(page.first, page.second); });
    });
}

void SaneScannerDevices::cancel()
{
    // The running scan stops at its next read: the worker, not this thread, calls sane_cancel.
    ++m_state->cancels;
    // A session that is open but not scanning ends too.
    onWorker([state = m_state] { state->closeSession(); });
}

}  // namespace pvx

#include "moc_SaneScannerDevices.cpp"
