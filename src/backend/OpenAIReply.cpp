/*
 * Sorts backend replies into success, which returns silently, and failure, which throws
 * OpenAIError.
 */
#include "backend/OpenAIReply.h"

#include "common/OpenAIError.h"

namespace pvx {

QString openAIBodyText(const BackendRequest::Reply &reply)
{
    return BackendRequest::errorBodyText(reply, QStringLiteral("<no body>"));
}

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

void requireOpenAISuccess(const BackendRequest::Reply &reply)
{
    // Comes first, so a non-HTTP answer throws the decoding error whatever its status holds.
    if (!reply.isHttp)
        throw OpenAIError::decoding(QStringLiteral("No HTTPURLResponse"));
    // A 304 throws too.
    if (!isSuccessStatus(reply.status))
        throw OpenAIError::badStatus(reply.status, openAIBodyText(reply));
}

}  // namespace pvx
