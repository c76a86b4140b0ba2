/*
 * Builds the user's text from the kind, adding m_message just for the two kinds that carry one.
 */
#include "reader/KWAudioSegmenterError.h"

namespace pvx {

QString KWAudioSegmenterError::description() const
{
    switch (m_kind) {
    case Kind::exportFailed:
        return QStringLiteral("Audio export failed: ") + m_message;
    case Kind::outputMissing:
        return QStringLiteral("Audio export failed: output file missing/empty (") + m_message + QStringLiteral(").");
    case Kind::cannotCreateExportSession:
        return QStringLiteral("Audio export failed: cannot create AVAssetExportSession.");
    case Kind::noSegmentsCreated:
        return QStringLiteral("Audio export failed: no segments created.");
    }
    // With no default case above, compilers can warn when a new kind lacks its text.
    return {};
}

}  // namespace pvx
