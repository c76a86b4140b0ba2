#pragma once

#include "common/Error.h"

namespace pvx {

// The error of the video-to-audio export; its texts are English in every interface language.
class VEError : public Error
{
public:
    enum class Kind { exportFailed, noAudioTrack, exportSessionFailed };

    // status: the export session's final status as its raw value (never 3, completed).
    static VEError exportFailed(int status) { return VEError(Kind::exportFailed, status); }
    static VEError noAudioTrack() { return VEError(Kind::noAudioTrack, 0); }
    static VEError exportSessionFailed() { return VEError(Kind::exportSessionFailed, 0); }

    Kind kind() const { return m_kind; }
    int status() const { return m_status; }

    QString description() const override;

private:
    VEError(Kind kind, int status) : m_kind(kind), m_status(status) {}

    Kind m_kind;
    int m_status;
};

}  // namespace pvx
