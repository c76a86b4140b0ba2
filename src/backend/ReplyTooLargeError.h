#pragma once

#include "common/NetworkError.h"

namespace pvx {

// A reply that brought more than its route allows (an endless or oversized body). A failure of the
// exchange itself, like the platform's "resource exceeds maximum size", so callers that pass
// NetworkError on unchanged pass this on too.
class ReplyTooLargeError : public NetworkError
{
public:
    explicit ReplyTooLargeError(qint64 limitBytes);

    qint64 limitBytes() const { return m_limitBytes; }

    QString description() const override;

private:
    qint64 m_limitBytes;
};

}  // namespace pvx
