#include "dictaphone/VoiceFilterPass.h"

#include "platform/MediaTools.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <cmath>

namespace pvx {

Q_LOGGING_CATEGORY(lcVoiceFilter, "pvx.dictaphone.filter")

double VoiceFilterPass::effectiveGain(double storedGain)
{
    if (std::isnan(storedGain))
        return 0.01;
    return std::max(storedGain, 0.01);
}

QString VoiceFilterPass::outputPathFor(const QString &recording)
{
    const QFileInfo info(recording);
    return info.absolutePath() + QStringLiteral("/f_") + info.fileName();
}

std::optional<QString> VoiceFilterPass::applyVoiceFilter(const QString &recording, double storedGain)
{
    const QString output = outputPathFor(recording);
    // The gain goes through a 32-bit float, as the level meters and the calibration work in.
    const double gain = double(float(effectiveGain(storedGain)));
    try {
        MediaTools::filterVoice(recording, output, std::isfinite(gain) ? gain : 0.01);
    } catch (const MediaError &error) {
        // filterVoice leaves no output behind on failure; the recording is listed unfiltered.
        qCWarning(lcVoiceFilter) << "filter pass failed for" << recording << ":" << error.description();
        return std::nullopt;
    }
    if (!QFile::remove(recording))
        qCInfo(lcVoiceFilter) << "recording kept beside its filtered copy:" << recording;
    return output;
}

}  // namespace pvx
