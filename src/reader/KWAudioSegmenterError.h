#pragma once

#include "common/Error.h"

#include <QString>

namespace pvx {

// The error of every audio export of the pipeline (chunks, speech parts, joins). Its description is
// the text users see.
class KWAudioSegmenterError : public Error
{
public:
    enum class Kind { exportFailed, outputMissing, cannotCreateExportSession, noSegmentsCreated };

    static KWAudioSegmenterError exportFailed(QString message) { return {Kind::exportFailed, std::move(message)}; }
    static KWAudioSegmenterError outputMissing(QString message) { return {Kind::outputMissing, std::move(message)}; }
    static KWAudioSegmenterError cannotCreateExportSession() { return {Kind::cannotCreateExportSession, {}}; }
    static KWAudioSegmenterError noSegmentsCreated() { return {Kind::noSegmentsCreated, {}}; }

    Kind kind() const { return m_kind; }
    // The text carried by exportFailed and outputMissing; empty for the others.
    const QString &message() const { return m_message; }

    QString description() const override;

private:
    KWAudioSegmenterError(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) {}

    Kind m_kind;
    QString m_message;
};

}  // namespace pvx
