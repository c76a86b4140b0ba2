/*
 * Transcribes a recording by wrapping it in a JSON body, uploading that body from a temporary work
 * file and reading the text out of the reply. A worker thread reads the audio and writes the file;
 * the coroutine then owns the file, streams it and deletes it on every way out. Failures on the
 * worker come back as values and become exceptions only in the coroutine.
 */
#include "backend/TranscriptionService.h"

#include "backend/BackendRequest.h"
#include "backend/OpenAIReply.h"
#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/BuildSettings.h"
#include "common/DomainError.h"
#include "common/OpenAIError.h"
#include "common/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <algorithm>
#include <variant>

namespace pvx {

namespace {

// Log lines of the network clients go to "<subsystem>.NET"; the subsystem is a built-in setting.
const QLoggingCategory &netLog()
{
    // QLoggingCategory keeps the pointer it is given and doesn't copy the name, so the bytes must
    // live as long as the category. Both are static for that reason, the name first.
    static const QByteArray name =
        (BuildSettings::value(BuildSettings::Key::logSubsystem) + QStringLiteral(".NET")).toUtf8();
    static const QLoggingCategory category(name.constData());
    return category;
}

// Carries a file error from the worker to transcribe, which throws it as a DomainError with the
// same code and message.
struct FileFailure
{
    int code;
    QString message;
};

// Whoever receives this must delete the file. The size is that of the JSON body, not of the audio.
struct BodyFile
{
    QString path;
    qint64 size = 0;
};

// Reads the audio, builds the body and writes it to a fresh work file; blocking, off the main thread.
std::variant<BodyFile, FileFailure> writeBodyFile(const QString &audioPath, const std::optional<QString> &language,
                                                  const std::optional<QString> &prompt)
{
    QFile audio(audioPath);
    if (!audio.open(QIODevice::ReadOnly)) {
        return FileFailure{int(audio.error()),
                           QStringLiteral("The file “%1” couldn’t be opened: %2")
                               .arg(QFileInfo(audioPath).fileName(), audio.errorString())};
    }
    // On a read error readAll returns what it got so far, so only the check after it tells a
    // partial recording from a whole one.
    const QByteArray bytes = audio.readAll();
    if (audio.error() != QFileDevice::NoError) {
        return FileFailure{int(audio.error()),
                           QStringLiteral("The file “%1” couldn’t be read: %2")
                               .arg(QFileInfo(audioPath).fileName(), audio.errorString())};
    }
    // The recording and its encoded body are in memory together here. Base64 turns 3 bytes into 4,
    // so 30 MB of audio make a body of about 40 MB.
    const QByteArray body = TranscriptionService::requestBody(bytes, QFileInfo(audioPath).fileName(), language, prompt);

    const QString workDir = AppPaths::workDir();
    if (workDir.isEmpty())
        return FileFailure{int(QFileDevice::OpenError), QStringLiteral("No private work folder could be created.")};
    const QString path = AppPaths::uniqueWorkPath(QStringLiteral("pvx-transcribe-"), QStringLiteral(".json"));
    QString error;
    // The body is the user's recording: owner-only, like every file of document content.
    if (!AtomicFile::writeBytes(path, body, AtomicFile::Access::ownerOnly, &error)) {
        // The caller learns only of the failure and never gets the path, so anything left by the
        // write has to be removed here.
        QFile::remove(path);
        return FileFailure{int(QFileDevice::WriteError),
                           QStringLiteral("The upload file couldn’t be written: %1").arg(error)};
    }
    return BodyFile{path, body.size()};
}

}  // namespace

QByteArray TranscriptionService::requestBody(const QByteArray &audio, const QString &filename,
                                             const std::optional<QString> &language,
                                             const std::optional<QString> &prompt)
{
    QJsonObject object{
        {QStringLiteral("audio_base64"), QString::fromLatin1(audio.toBase64())},
        {QStringLiteral("filename"), filename},
        {QStringLiteral("model"), model},
    };
    // Trimming serves only to test for blank; the value goes out as given. A blank or absent
    // option leaves its member out altogether.
    if (language && !text::trimmed(*language).isEmpty())
        object.insert(QStringLiteral("language"), *language);
    // An overlong prompt loses its beginning and keeps its end.
    if (prompt && !text::trimmed(*prompt).isEmpty())
        object.insert(QStringLiteral("prompt"), text::suffix(*prompt, maxPromptCharacters));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Accepts a JSON object with a string "text", even an empty one, or plain text that isn't JSON. So
// {"text":"Hi"} gives "Hi" and a bare Hello there is returned whole, while {} and the broken
// {"text":"H both throw.
QString TranscriptionService::decodeTranscript(const QByteArray &body)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error == QJsonParseError::NoError) {
        // For a JSON array, object() yields an empty object, so this lookup is harmless before the
        // isObject test.
        const QJsonValue textValue = document.object().value(QLatin1String("text"));
        if (document.isObject() && textValue.isString())
            return textValue.toString();
    } else if (const std::optional<QString> plain = decodeUtf8(body); plain && !plain->isEmpty()) {
        // Broken JSON (a reply cut short, which Qt may hand over as complete when it was chunked)
        // is not a plain-text transcript: speech does not begin with a brace or bracket.
        const QString start = text::trimmed(*plain).left(1);
        if (start != QLatin1String("{") && start != QLatin1String("["))
            return *plain;
    }
    throw OpenAIError::decoding(QStringLiteral("Missing 'text' field"));
}

// The parameters are taken by value because the coroutine outlives the call expression and needs
// its own copies after each suspension.
QCoro::Task<QString> TranscriptionService::transcribe(QString audioPath, std::optional<QString> language,
                                                      std::optional<QString> prompt, ProgressHandler onProgress) const
{
    qCInfo(netLog).noquote() << "Transcribe START file=" + QFileInfo(audioPath).fileName();

    // Named, not a temporary inside the co_await: GCC 12 destroys such temporaries twice.
    QFuture<std::variant<BodyFile, FileFailure>> writing =
        QtConcurrent::run([audioPath, language, prompt] { return writeBodyFile(audioPath, language, prompt); });
    const std::variant<BodyFile, FileFailure> written = co_await writing;
    if (const auto *failure = std::get_if<FileFailure>(&written))
        throw DomainError(fileErrorDomain, failure->code, failure->message);
    const BodyFile bodyFile = std::get<BodyFile>(written);
    // Whatever happens from here on (an error, a time-out, the task being dropped), the copy of the
    // recording does not stay behind.
    const auto removeBodyFile = qScopeGuard([path = bodyFile.path] { QFile::remove(path); });

    QNetworkRequest request =
        co_await BackendRequest::build(QStringLiteral("transcribe"), BackendRequest::SessionToken::never);

    // Reports the start before any byte is sent; the lower bound of 1 keeps the total from being
    // zero.
    if (onProgress)
        onProgress(0, std::max<qint64>(1, bodyFile.size), 0.0);
    qCInfo(netLog).noquote() << "Transcribe UPLOAD bodyBytes=" + QString::number(bodyFile.size);

    // Declared after the guard, so on an early exit it is destroyed, and thereby closed, before
    // the guard removes the file. Windows generally refuses to delete an open file.
    QFile body(bodyFile.path);
    if (!body.open(QIODevice::ReadOnly)) {
        throw DomainError(fileErrorDomain, int(body.error()),
                          QStringLiteral("The upload file couldn’t be opened: %1").arg(body.errorString()));
    }
    BackendRequest::UploadProgress progress;
    if (onProgress) {
        progress = [onProgress](qint64 sent, qint64 total) {
            // A total that is zero or negative (Qt uses -1 for unknown) is skipped, which also
            // avoids dividing by zero.
            if (total > 0)
                onProgress(sent, total, double(sent) / double(total));
        };
    }
    // The upload gets only a pointer to the file, which must stay open until the reply is there;
    // hence the close after the await.
    QCoro::Task<BackendRequest::Reply> sending = BackendRequest::upload(
        request, &body, {requestTimeout, resourceTimeout, BackendRequest::maxJSONReplyBytes}, progress);
    const BackendRequest::Reply reply = co_await std::move(sending);
    body.close();

    // Comes first because the status means nothing without an HTTP answer.
    if (!reply.isHttp)
        throw OpenAIError::decoding(QStringLiteral("No HTTPURLResponse"));
    qCInfo(netLog).noquote() << "Transcribe HTTP " + QString::number(reply.status);
    requireOpenAISuccess(reply);
    co_return decodeTranscript(reply.body);
}

}  // namespace pvx
