#include "platform/TextRecognizer.h"

#include "common/DomainError.h"
#include "common/OffThread.h"
#include "platform/TesseractLibrary.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QRegularExpression>

#include <QCoro/QCoroFuture>

#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace pvx {

namespace {

QMutex defaultsMutex;

QString &storedDefaultLanguages()
{
    static QString languages = [] {
        const QString fromEnvironment = qEnvironmentVariable("PARLAVOX_OCR_LANGUAGES");
        return TextRecognizer::isValidLanguageList(fromEnvironment) ? fromEnvironment
                                                                    : TextRecognizer::builtInLanguages();
    }();
    return languages;
}

struct ApiDeleter
{
    void operator()(TessBaseAPI *api) const { TessBaseAPIDelete(api); }
};
using Api = std::unique_ptr<TessBaseAPI, ApiDeleter>;

struct IteratorDeleter
{
    void operator()(TessResultIterator *iterator) const { TessResultIteratorDelete(iterator); }
};

struct TextDeleter
{
    void operator()(char *text) const { TessDeleteText(text); }
};

struct Engine;

// Guards engine starts and ends: Tesseract's shared model cache miscounts its references when two
// threads load or release the same dictionaries at once, and then never frees them. Never
// destroyed: pool threads can still end their engines while the process runs its exit handlers.
QMutex &modelCacheMutex()
{
    static auto *mutex = new QMutex;
    return *mutex;
}

// Every live engine, so those of pool threads that are still parked when the process ends are
// shut down before Tesseract's own globals go (which would otherwise report them as leaks). Never
// destroyed either, for the same reason as the mutex.
struct EngineRegistry
{
    QMutex mutex;
    std::set<Engine *> engines;
};

void endRegisteredEngines();

EngineRegistry &registry()
{
    // The exit handler is registered when the registry is first needed, which is after the first
    // engine start has loaded Tesseract and made its model cache: it therefore runs before that
    // cache and the rest of Tesseract's static data are destroyed, whose destructors were
    // registered as the library was loaded and as the cache was made.
    static EngineRegistry *const instance = [] {
        auto *made = new EngineRegistry;
        std::atexit(endRegisteredEngines);
        return made;
    }();
    return *instance;
}

struct Engine
{
    QString languages;
    Api api;
    bool registered = false;  // its own thread only

    ~Engine() { release(); }

    // Ends the engine once, by whoever comes first: its own thread (ending or switching languages)
    // or the process's exit.
    void release()
    {
        if (!registered)
            return;
        registered = false;
        Api ending;
        {
            EngineRegistry &r = registry();
            QMutexLocker lock(&r.mutex);
            r.engines.erase(this);
            ending = std::move(api);
        }
        if (ending) {
            QMutexLocker lock(&modelCacheMutex());
            TessBaseAPIEnd(ending.get());
        }
    }
};

void endRegisteredEngines()
{
    std::vector<Api> ending;
    {
        EngineRegistry &r = registry();
        QMutexLocker lock(&r.mutex);
        for (Engine *engine : r.engines)
            ending.push_back(std::move(engine->api));
        r.engines.clear();
    }
    QMutexLocker lock(&modelCacheMutex());
    for (const auto &api : ending) {
        if (api)
            TessBaseAPIEnd(api.get());
    }
}

// The calling thread's engine for `languages`, started on first use.
TessBaseAPI &engineFor(const QString &languages)
{
    thread_local Engine engine;
    if (engine.api && engine.languages == languages)
        return *engine.api;
    engine.release();
    // Tesseract itself is loaded with the first engine of the run.
    if (const QString &failure = ocr::loadFailure(); !failure.isEmpty())
        throw DomainError(
            TextRecognizer::errorDomain, 1,
            QStringLiteral("Text recognition cannot start for the languages %1: %2").arg(languages, failure));
    Api api(TessBaseAPICreate());
    const QByteArray names = languages.toUtf8();
    // Model data from TESSDATA_PREFIX, else the system's tessdata folder.
    QMutexLocker initLock(&modelCacheMutex());
    if (TessBaseAPIInit2(api.get(), nullptr, names.constData(), tesseract::OEM_LSTM_ONLY) != 0)
        throw DomainError(TextRecognizer::errorDomain, 1,
                          QStringLiteral("Text recognition cannot start for the languages %1.").arg(languages));
    // The whole page, with automatic layout analysis, as the command-line tool does by default.
    TessBaseAPISetPageSegMode(api.get(), tesseract::PSM_AUTO);
    engine.languages = languages;
    engine.api = std::move(api);
    // Registered only now: the registry must be made after Tesseract's model cache, which the
    // first start fills, so that its exit handler ends the engines before that cache goes.
    EngineRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.engines.insert(&engine);
    engine.registered = true;
    return *engine.api;
}

}  // namespace

TextRecognizer::TextRecognizer(QString languages) : m_languages(std::move(languages)) {}

QString TextRecognizer::defaultLanguages()
{
    QMutexLocker lock(&defaultsMutex);
    return storedDefaultLanguages();
}

bool TextRecognizer::setDefaultLanguages(const QString &languages)
{
    if (!isValidLanguageList(languages))
        return false;
    QMutexLocker lock(&defaultsMutex);
    storedDefaultLanguages() = languages;
    return true;
}

bool TextRecognizer::isValidLanguageList(const QString &languages)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_]{1,32}(\\+[A-Za-z_]{1,32}){0,15}$"));
    return pattern.match(languages).hasMatch();
}

QStringList TextRecognizer::recognizeLines(const QImage &image, int dpi) const
{
    if (!isValidLanguageList(m_languages))
        throw DomainError(errorDomain, 2, QStringLiteral("Invalid recognition languages: %1").arg(m_languages));
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return {};

    // Grey is all the engine looks at; transparent areas count as white paper.
    QImage grey;
    if (image.hasAlphaChannel()) {
        QImage flattened(image.size(), QImage::Format_RGB32);
        flattened.fill(Qt::white);
        QPainter painter(&flattened);
        painter.drawImage(0, 0, image);
        painter.end();
        grey = flattened.convertToFormat(QImage::Format_Grayscale8);
    } else {
        grey = image.convertToFormat(QImage::Format_Grayscale8);
    }

    TessBaseAPI *api = &engineFor(m_languages);
    TessBaseAPISetImage(api, grey.constBits(), grey.width(), grey.height(), 1, int(grey.bytesPerLine()));
    if (dpi > 0)
        TessBaseAPISetSourceResolution(api, dpi);
    QStringList lines;
    if (TessBaseAPIRecognize(api, nullptr) != 0) {
        TessBaseAPIClear(api);
        return lines;
    }
    std::unique_ptr<TessResultIterator, IteratorDeleter> it(TessBaseAPIGetIterator(api));
    if (it) {
        do {
            std::unique_ptr<char, TextDeleter> utf8(TessResultIteratorGetUTF8Text(it.get(), tesseract::RIL_TEXTLINE));
            if (!utf8)
                continue;
            QString line = QString::fromUtf8(utf8.get());
            while (line.endsWith(u'\n'))
                line.chop(1);
            if (!line.trimmed().isEmpty())
                lines.append(line);
        } while (TessResultIteratorNext(it.get(), tesseract::RIL_TEXTLINE));
    }
    TessBaseAPIClear(api);  // drops the image and results, keeps the models
    return lines;
}

QString TextRecognizer::recognize(const QImage &image, int dpi) const
{
    return recognizeLines(image, dpi).join(u'\n');
}

QCoro::Task<QString> TextRecognizer::recognizeInBackground(const QImage &image, int dpi) const
{
    // The work is set up before the first suspension: the task starts at once, so the caller's
    // image and this object are still there. The future is a named local, not a temporary inside
    // the co_await expression (GCC 12 destroys such temporaries twice).
    QFuture<QString> future =
        offThread([languages = m_languages, image, dpi] { return TextRecognizer(languages).recognize(image, dpi); });
    co_return co_await future;
}

}  // namespace pvx
