/*
 * Runs the page tool once and turns its JSON answer into a list of streams. The coroutine checks
 * the exit status first, then that the answer is a JSON object, and only then hands the raw bytes
 * to the static parser, which reports no errors of its own. The two selection functions work on a
 * list already parsed and keep no state, so they can be used without running the tool again.
 */
#include "platform/VideoPageExtractor.h"

#include "common/DomainError.h"
#include "platform/ExternalTools.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace pvx {

namespace {

// A missing, null or non-string value becomes an empty string in toString() and so counts as no
// codec, just like "none".
std::optional<QString> codec(const QJsonValue &value)
{
    const QString text = value.toString();
    if (text.isEmpty() || text == u"none")
        return std::nullopt;
    return text;
}

}  // namespace

VideoPageExtractor::VideoPageExtractor(QString page, QString toolPath)
    : m_page(std::move(page)), m_toolPath(std::move(toolPath))
{}

QCoro::Task<QList<VideoPageExtractor::Stream>> VideoPageExtractor::streams() const
{
    // The "--" ends the options, so a page text that begins with "-" is still taken as an address.
    const QStringList arguments{QStringLiteral("-J"), QStringLiteral("--no-playlist"), QStringLiteral("--"), m_page};
    QCoro::Task<ExternalTools::Run> running = ExternalTools::run(m_toolPath, arguments);
    const ExternalTools::Run run = co_await std::move(running);
    if (run.exitStatus != 0)
        throw ExternalTools::ytDlpExitError(run);

    // Checked here because parseStreams() turns malformed JSON into an empty list, which would
    // look like a page without streams. An object lacking "formats" passes and does give an empty
    // list.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(run.standardOutput, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw DomainError(QStringLiteral("VideoPageExtractor"), 1,
                          QStringLiteral("The video page’s streams could not be read."));
    co_return parseStreams(run.standardOutput);
}

QList<VideoPageExtractor::Stream> VideoPageExtractor::parseStreams(const QByteArray &json)
{
    QList<Stream> streams;
    const QJsonArray formats = QJsonDocument::fromJson(json).object().value(QStringLiteral("formats")).toArray();
    for (const QJsonValue &entry : formats) {
        const QJsonObject format = entry.toObject();
        // A missing address gives an empty URL, which the test below drops along with relative
        // ones.
        const QUrl url(format.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
            continue;
        Stream stream;
        stream.url = url;
        stream.videoCodec = codec(format.value(QStringLiteral("vcodec")));
        stream.audioCodec = codec(format.value(QStringLiteral("acodec")));
        stream.fileExtension = format.value(QStringLiteral("ext")).toString();
        if (stream.fileExtension.isEmpty())
            stream.fileExtension = QStringLiteral("unknown");
        const QJsonValue bitrate = format.value(QStringLiteral("abr"));
        // A null or missing bitrate stays absent rather than 0; a fraction is cut off, so 129.5
        // becomes 129.
        if (bitrate.isDouble())
            stream.averageBitrate = int(bitrate.toDouble());
        streams.append(stream);
    }
    return streams;
}

QList<VideoPageExtractor::Stream> VideoPageExtractor::audioOnly(const QList<Stream> &streams)
{
    QList<Stream> result;
    for (const Stream &stream : streams) {
        if (stream.isAudioOnly())
            result.append(stream);
    }
    return result;
}

std::optional<VideoPageExtractor::Stream> VideoPageExtractor::highestAudioBitrate(const QList<Stream> &streams)
{
    std::optional<Stream> best;
    for (const Stream &stream : streams) {
        // With audio-only bitrates absent, 128, 128, the first is taken because best is empty, the
        // second replaces it as 128 > 0, and the third does not.
        if (stream.isAudioOnly() && (!best || stream.averageBitrate.value_or(0) > best->averageBitrate.value_or(0)))
            best = stream;
    }
    return best;
}

}  // namespace pvx
