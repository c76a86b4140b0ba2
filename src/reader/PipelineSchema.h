#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <optional>

namespace pvx {

class ReaderModel;

// A named set of the seven pipeline switches of the reader model. The master switch and legal mode
// are not part of it. JSON keys are the field names; the id is the upper-case 36-character text.
struct PipelineSchema
{
    QUuid id = QUuid::createUuid();
    QString name;
    bool translateEnabled = true;
    bool ttsEnabled = true;
    bool dictaphoneAutoTranscribe = false;
    bool sendTranscribedToLegal = false;
    bool sendWorkingToLegal = false;
    bool mediaImportAutoTranscribe = false;
    bool scannerAutoTranslate = false;

    bool operator==(const PipelineSchema &other) const = default;

    QJsonObject toJson() const;
    // Strict: all nine keys required with their types, the id a valid UUID; nullopt otherwise.
    static std::optional<PipelineSchema> fromJson(const QJsonValue &value);

    // A new preset (new id) holding the model's current switches under `name`.
    static PipelineSchema capture(const QString &name, const ReaderModel &model);
    // Sets the model's switches from the preset in field order. The legal hand-offs go through the
    // model's coupled setters, so a preset with both on ends with only the working-text hand-off on.
    void applyTo(ReaderModel &model) const;
};

}  // namespace pvx
