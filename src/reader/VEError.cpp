/*
 * Turns an error's kind into its message; only a failed export puts the status number into the
 * text.
 */
#include "reader/VEError.h"

namespace pvx {

QString VEError::description() const
{
    switch (m_kind) {
    case Kind::exportFailed:
        return QStringLiteral("Audio export failed (status %1).").arg(m_status);
    case Kind::noAudioTrack:
        return QStringLiteral("Video has no audio track.");
    case Kind::exportSessionFailed:
        return QStringLiteral("Could not create audio export session.");
    }
    return {};
}

}  // namespace pvx
