#pragma once

#include "backend/BackendRequest.h"

#include <QByteArray>
#include <QString>

namespace pvx {

// Reply checks shared by the speech, transcription and translation clients, which report failures
// as OpenAIError.

// The reply body as UTF-8 text for an error message ("…" after it when only its first few KB were
// kept), or "<no body>" when it is not valid UTF-8.
QString openAIBodyText(const BackendRequest::Reply &reply);

// Whether the status is in 200 to 299.
bool isSuccessStatus(int status);

// Throws OpenAIError::decoding("No HTTPURLResponse") for an answer that is not HTTP, and
// OpenAIError::badStatus(status, openAIBodyText(reply)) for a status outside 200 to 299.
void requireOpenAISuccess(const BackendRequest::Reply &reply);

}  // namespace pvx
