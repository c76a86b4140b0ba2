#include "legaldb/GzipFile.h"

#include "legaldb/GzipError.h"
#include "localization/UIStr.h"

#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <memory>

namespace pvx {

namespace {

constexpr qint64 bufferSize = 65536;

// Ends the inflate stream on every way out.
struct InflateStream
{
    z_stream stream{};
    bool started = false;
    ~InflateStream()
    {
        if (started)
            inflateEnd(&stream);
    }
};

bool isCorruption(int result)
{
    return result == Z_NEED_DICT || result == Z_STREAM_ERROR || result == Z_DATA_ERROR || result == Z_MEM_ERROR;
}

}  // namespace

void gunzipFile(const QString &source, const QString &destination)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw GzipError::ioError(UIStr::label(UIStr::LabelKey::fileOpenFailed, AppLanguage::hu)
                                 + QFileInfo(source).fileName());
    // Unbuffered, so a failed write (a full disk) shows at that write and not at some later flush.
    QFile output(destination);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw GzipError::ioError(UIStr::label(UIStr::LabelKey::fileCreateFailed, AppLanguage::hu)
                                 + QFileInfo(destination).fileName());

    // Window bits 47: a 32 KiB window with the gzip or zlib header recognised automatically.
    InflateStream inflater;
    if (inflateInit2(&inflater.stream, 47) != Z_OK)
        throw GzipError::initFailed();
    inflater.started = true;
    z_stream &stream = inflater.stream;

    const auto in = std::make_unique<unsigned char[]>(bufferSize);
    const auto out = std::make_unique<unsigned char[]>(bufferSize);
    int result = Z_OK;
    qint64 read = input.read(reinterpret_cast<char *>(in.get()), bufferSize);
    while (read > 0) {
        stream.next_in = in.get();
        stream.avail_in = static_cast<uInt>(read);
        do {
            stream.next_out = out.get();
            stream.avail_out = static_cast<uInt>(bufferSize);
            result = inflate(&stream, Z_NO_FLUSH);
            if (isCorruption(result))
                throw GzipError::dataCorrupted(result);
            const qint64 produced = bufferSize - stream.avail_out;
            if (produced > 0 && output.write(reinterpret_cast<const char *>(out.get()), produced) != produced)
                throw GzipError::ioError(UIStr::label(UIStr::LabelKey::fileWriteFailed, AppLanguage::hu)
                                         + QFileInfo(destination).fileName());
        } while (stream.avail_out == 0);
        if (result == Z_STREAM_END)
            break;
        read = input.read(reinterpret_cast<char *>(in.get()), bufferSize);
    }
    if (read < 0)
        throw GzipError::ioError(UIStr::label(UIStr::LabelKey::fileReadFailed, AppLanguage::hu)
                                 + QFileInfo(source).fileName());
    // The input ended (or was empty) before the compressed stream did: the result would be a cut-off
    // file, which must not pass for the whole database.
    if (result != Z_STREAM_END)
        throw GzipError::dataCorrupted(Z_BUF_ERROR);
    output.close();
    if (output.error() != QFileDevice::NoError)
        throw GzipError::ioError(UIStr::label(UIStr::LabelKey::fileWriteFailed, AppLanguage::hu)
                                 + QFileInfo(destination).fileName());
}

}  // namespace pvx
