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
    static constexpr std::chrono::seconds timeout{60};

    // POST "tts" with {"model", "input", "voice", "format": "mp3", "speed"} and the common headers
    // (session token when held); returns the reply body, the audio, unchanged for any status from
    // 200 to 299. Other statuses throw OpenAIError::badStatus (body as UTF-8 or "<no body>"), an
    // answer that is not HTTP OpenAIError::decoding("No HTTPURLResponse"); transport failures and
    // the 60 s time-out throw NetworkError unchanged. Main thread.
    QCoro::Task<QByteArray> synthesize(QString text, QString voice, double speed) const;
};

}  // namespace pvx
