#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace pvx {

// Turns one audio file into text through the backend's "transcribe" route. The JSON body carries
// the whole audio as Base64, so it is written to a private work file and streamed from there rather
// than held twice in memory; the file is removed again in every outcome. Nothing is retried here.
class TranscriptionService
{
public:
    // Bytes sent so far, bytes expected in total, and their ratio.
    using ProgressHandler = std::function<void(qint64 sent, qint64 expected, double fraction)>;

    static inline const QString model = QStringLiteral("gpt-4o-mini-transcribe");
    // The longest the request may go without data moving, and the longest the whole upload may take
    // (including a wait for the network to come back). The reply may hold at most
    // BackendRequest::maxJSONReplyBytes.
    static constexpr std::chrono::seconds requestTimeout{60};
    static constexpr std::chrono::seconds resourceTimeout{600};
    static constexpr qsizetype maxPromptCharacters = 800;

    // Error domain of a failed read of the audio or write of the upload file: the code is the
    // QFileDevice::FileError, the message names the file and the cause.
    static inline const QString fileErrorDomain = QStringLiteral("FileSystem");

    // Sends the audio with "filename" (its file name), "model", "language" (exactly as given, only
    // when it is not blank) and "prompt" (its last 800 characters, only when it is not blank). The
    // request has "Content-Type" and "X-Device-Id" but never the session token. `onProgress` gets
    // (0, body size, 0.0) once before the upload and then every upload step.
    //
    // Returns the reply's "text" member unchanged, or for a 2xx reply that is not JSON its whole
    // text. Throws: DomainError(fileErrorDomain) when the audio cannot be read or the body not
    // written; NetworkError for transport failures and time-outs; OpenAIError::decoding("No
    // HTTPURLResponse") for an answer that is not HTTP; OpenAIError::badStatus for a status outside
    // 200 to 299; OpenAIError::decoding("Missing 'text' field") for a 2xx reply without a usable
    // transcript. Main thread.
    QCoro::Task<QString> transcribe(QString audioPath, std::optional<QString> language = std::nullopt,
                                    std::optional<QString> prompt = std::nullopt,
                                    ProgressHandler onProgress = {}) const;

    // The JSON body for the given audio bytes (compact).
    static QByteArray requestBody(const QByteArray &audio, const QString &filename,
                                  const std::optional<QString> &language, const std::optional<QString> &prompt);

    // The transcript of a 2xx reply body. A JSON object's string "text" member, "" included, is the
    // transcript; a body that is not JSON but non-empty UTF-8 is taken whole (the service may answer
    // in plain text), unless it begins with "{" or "[" (broken or cut-off JSON). Any other JSON (an
    // error object, "text" missing or not a string) and an empty or non-UTF-8 body throw
    // OpenAIError::decoding("Missing 'text' field"): an error report or half a reply must never end
    // up as the user's transcript.
    static QString decodeTranscript(const QByteArray &body);
};

}  // namespace pvx
