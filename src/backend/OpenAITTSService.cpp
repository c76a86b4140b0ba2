#include "backend/OpenAITTSService.h"

#include "backend/BackendRequest.h"
#include "backend/OpenAIReply.h"
#include "common/OpenAIError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace pvx {

QCoro::Task<QByteArray> OpenAITTSService::synthesize(QString text, QString voice, double speed) const
{
    const QJsonObject request{
        {QStringLiteral("model"), model}, {QStringLiteral("input"), text},
        {QStringLiteral("voice"), voice}, {QStringLiteral("format"), QStringLiteral("mp3")},
        {QStringLiteral("speed"), speed},
    };
    const QByteArray body = QJsonDocument(request).toJson(QJsonDocument::Compact);

    const QNetworkRequest networkRequest =
        co_await BackendRequest::build(QStringLiteral("tts"), BackendRequest::SessionToken::sendWhenHeld);
    QCoro::Task<BackendRequest::Reply> sending =
        BackendRequest::send(networkRequest, body, {timeout, deadline, BackendRequest::maxAudioReplyBytes});
    const BackendRequest::Reply reply = co_await std::move(sending);
    requireOpenAISuccess(reply);
    // An empty body stays an empty result; anything else must begin like MP3 and must not stop in
    // the middle of a frame (a chunked reply that broke off reaches us as if it were whole).
    if (!reply.body.isEmpty() && !looksLikeMP3(reply.body))
        throw OpenAIError::decoding(QStringLiteral("The reply is not MP3 audio"));
    if (endsInsideAnMP3Frame(reply.body))
        throw OpenAIError::decoding(QStringLiteral("The MP3 audio is cut short"));
    co_return reply.body;
}

namespace {

bool isFrameSync(const QByteArray &bytes, qsizetype at)
{
    // The 11 set bits that begin every MPEG audio frame.
    return at + 1 < bytes.size() && uchar(bytes.at(at)) == 0xFF && (uchar(bytes.at(at + 1)) & 0xE0) == 0xE0;
}

// The length of the MPEG audio frame whose header starts at `at`, or 0 when there is no valid
// header there (reserved version, layer, bit rate or sample rate; free-format frames count as none).
qsizetype mpegFrameLength(const QByteArray &bytes, qsizetype at)
{
    if (at + 4 > bytes.size() || !isFrameSync(bytes, at))
        return 0;
    const uchar b1 = uchar(bytes.at(at + 1));
    const uchar b2 = uchar(bytes.at(at + 2));
    const int version = (b1 >> 3) & 3;  // 0: MPEG 2.5, 1: reserved, 2: MPEG 2, 3: MPEG 1
    const int layer = (b1 >> 1) & 3;    // 1: III, 2: II, 3: I, 0: reserved
    const int bitrateIndex = b2 >> 4;
    const int rateIndex = (b2 >> 2) & 3;
    const int padding = (b2 >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return 0;

    // Bit rates in kbit/s by index: MPEG 1 layers I, II, III, then MPEG 2/2.5 layer I, layers II and III.
    static constexpr int bitrates[5][15] = {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    };
    static constexpr int sampleRates[3] = {44100, 48000, 32000};  // MPEG 1; halved for 2, quartered for 2.5
    const bool mpeg1 = version == 3;
    const int table = mpeg1 ? 3 - layer : (layer == 3 ? 3 : 4);
    const qint64 bitrate = qint64(bitrates[table][bitrateIndex]) * 1000;
    const qint64 sampleRate = sampleRates[rateIndex] / (mpeg1 ? 1 : (version == 2 ? 2 : 4));
    if (layer == 3)  // layer I: slots of four bytes
        return qsizetype((12 * bitrate / sampleRate + padding) * 4);
    // Layers II and III: 1152 samples of bits per frame, 576 for layer III below MPEG 1.
    const int factor = (layer == 1 && !mpeg1) ? 72 : 144;
    return qsizetype(factor * bitrate / sampleRate + padding);
}

}  // namespace

bool OpenAITTSService::looksLikeMP3(const QByteArray &bytes)
{
    return bytes.startsWith("ID3") || isFrameSync(bytes, 0);
}

bool OpenAITTSService::endsInsideAnMP3Frame(const QByteArray &bytes)
{
    qsizetype at = 0;
    if (bytes.startsWith("ID3")) {
        // An ID3v2 tag: a ten-byte header whose last four bytes hold the size in 7-bit groups, and
        // a footer of ten more bytes when flagged. A tag that is not well-formed stops the walk.
        if (bytes.size() < 10)
            return false;
        qsizetype size = 0;
        for (int i = 6; i < 10; ++i) {
            const uchar b = uchar(bytes.at(i));
            if (b & 0x80)
                return false;
            size = (size << 7) | b;
        }
        at = 10 + size + ((uchar(bytes.at(5)) & 0x10) ? 10 : 0);
        if (at > bytes.size())
            return true;
    }
    // From frame to frame; whatever is not a frame header (a trailing tag, padding) ends the walk.
    while (at < bytes.size()) {
        const qsizetype length = mpegFrameLength(bytes, at);
        if (length == 0) {
            // Too few bytes left for a header, and they begin like one: the header itself is cut.
            return bytes.size() - at < 4 && uchar(bytes.at(at)) == 0xFF;
        }
        if (at + length > bytes.size())
            return true;
        at += length;
    }
    return false;
}

}  // namespace pvx
