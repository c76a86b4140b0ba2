#pragma once

#include "common/DomainError.h"

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>

namespace pvx {

// Error domain of postBackendJSON: the code is the HTTP status and the message the reply body (or
// "Ismeretlen hiba" when the body is not UTF-8); 500 with "Érvénytelen szerver válasz" when the
// answer was not an HTTP response at all.
inline const QString openAIHTTPDomain = QStringLiteral("OpenAIHTTP");

// The error of postBackendJSON. Its description is always the message, even an empty one: an error
// reply without a body shows as an empty text, the way the backend sent it.
class BackendStatusError : public DomainError
{
public:
    BackendStatusError(int code, QString message) : DomainError(openAIHTTPDomain, code, std::move(message)) {}

    QString description() const override { return message(); }
};

// The whole exchange of postBackendJSON may take this many times the caller's time-out (the chat
// route's 300 s give 600 s, page OCR's 120 s give 240 s), however lively the server keeps it.
constexpr int postBackendJSONDeadlineFactor = 2;

// The generic JSON POST to one path below the API root ("legal", "translate") with the common
// headers and the session token when one is held. `body` is the caller's encoded JSON; `timeout` is
// the longest the request may go without data moving. The result is the reply body exactly as
// received, for status 200 only, at most BackendRequest::maxJSONReplyBytes. Any other status throws
// BackendStatusError (a DomainError of openAIHTTPDomain: status, body or its first few KB);
// transport failures throw NetworkError unchanged, as do the deadline (a time-out), an oversized
// body (ReplyTooLargeError) and a reply cut short (a lost connection); an insecure backend address
// throws before anything is sent.
QCoro::Task<QByteArray> postBackendJSON(QString path, QByteArray body, std::chrono::milliseconds timeout);

}  // namespace pvx
