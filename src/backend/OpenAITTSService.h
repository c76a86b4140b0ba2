#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

namespace pvx {

// Turns one piece of text into MP3 speech through the backend's "tts" route. The text goes as it
// is: cutting long text into parts is the caller's work. Holds nothing that changes, so calls may
// overlap.
class OpenAITTSService
{
public:
    static inline const QString model = QStringLiteral("gpt-4o-mini-tts");
    // The longest the request may go without data moving, and the longest the whole exchange may
    // take: speech may arrive as fast as it is spoken, so a long part gets ten minutes.
    static constexpr std::chrono::seconds timeout{60};
    static constexpr std::chrono::seconds deadline{600};

    // POST "tts" with {"model", "input", "voice", "format": "mp3", "speed"} and the common headers
    // (session token when held); returns the reply body, the audio, unchanged for any status from
    // 200 to 299 (an empty body included). Other statuses throw OpenAIError::badStatus (body or its
    // first few KB as UTF-8, or "<no body>"), an answer that is not HTTP
    // OpenAIError::decoding("No HTTPURLResponse"), a non-empty body that is not MP3 (a JSON or HTML
    // page) OpenAIError::decoding("The reply is not MP3 audio") and MP3 that breaks off inside a
    // frame OpenAIError::decoding("The MP3 audio is cut short"); transport failures, the time-outs,
    // a body over BackendRequest::maxAudioReplyBytes and a reply cut short throw NetworkError.
    // Main thread.
    QCoro::Task<QByteArray> synthesize(QString text, QString voice, double speed) const;

    // Whether `bytes` begin like an MP3 file: an ID3v2 tag ("ID3") or an MPEG audio frame sync
    // (eleven set bits). A quick check that the body is audio at all, not a validation of the stream.
    static bool looksLikeMP3(const QByteArray &bytes);

    // Whether an MP3 stream breaks off inside a frame (or inside its ID3v2 tag): walking from
    // frame header to frame header, the last header announces more bytes than are left. The walk
    // stops without a verdict at anything that is not a frame header (a trailing ID3v1 or APE tag,
    // junk), so only a stream cut short is caught, never a complete one refused.
    static bool endsInsideAnMP3Frame(const QByteArray &bytes);
};

}  // namespace pvx
