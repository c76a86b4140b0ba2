/*
 * Converts a pipeline preset to and from JSON and moves its switches between the preset and the
 * reader model. toJson and fromJson must agree on keys and types, because one missing or mistyped
 * field makes the whole preset unreadable. capture and applyTo are counterparts in the same way: a
 * new switch has to be added to all four.
 */
#include "reader/PipelineSchema.h"

#include "common/JsonFields.h"
#include "common/Uuid.h"
#include "reader/ReaderModel.h"

namespace pvx {

using namespace Qt::StringLiterals;

// Writes every field, including switches at their default value, because fromJson fills no gaps.
QJsonObject PipelineSchema::toJson() const
{
    return QJsonObject{
        {u"id"_s, uuidText(id)},
        {u"name"_s, name},
        {u"translateEnabled"_s, translateEnabled},
        {u"ttsEnabled"_s, ttsEnabled},
        {u"dictaphoneAutoTranscribe"_s, dictaphoneAutoTranscribe},
        {u"sendTranscribedToLegal"_s, sendTranscribedToLegal},
        {u"sendWorkingToLegal"_s, sendWorkingToLegal},
        {u"mediaImportAutoTranscribe"_s, mediaImportAutoTranscribe},
        {u"scannerAutoTranslate"_s, scannerAutoTranslate},
    };
}

// Reads all fields before judging them, so the result is either a complete preset or nothing.
// Unknown keys are ignored and do not survive a later toJson.
std::optional<PipelineSchema> PipelineSchema::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto id = json::uuid(object, "id"_L1);
    const auto name = json::string(object, "name"_L1);
    const auto translate = json::boolean(object, "translateEnabled"_L1);
    const auto tts = json::boolean(object, "ttsEnabled"_L1);
    const auto dictaphone = json::boolean(object, "dictaphoneAutoTranscribe"_L1);
    const auto transcribedToLegal = json::boolean(object, "sendTranscribedToLegal"_L1);
    const auto workingToLegal = json::boolean(object, "sendWorkingToLegal"_L1);
    const auto mediaImport = json::boolean(object, "mediaImportAutoTranscribe"_L1);
    const auto scanner = json::boolean(object, "scannerAutoTranslate"_L1);
    if (!id || !name || !translate || !tts || !dictaphone || !transcribedToLegal || !workingToLegal || !mediaImport
        || !scanner)
        return std::nullopt;
    // The fresh id and the default switches made here are all overwritten below.
    PipelineSchema schema;
    schema.id = *id;
    schema.name = *name;
    schema.translateEnabled = *translate;
    schema.ttsEnabled = *tts;
    schema.dictaphoneAutoTranscribe = *dictaphone;
    schema.sendTranscribedToLegal = *transcribedToLegal;
    schema.sendWorkingToLegal = *workingToLegal;
    schema.mediaImportAutoTranscribe = *mediaImport;
    schema.scannerAutoTranslate = *scanner;
    return schema;
}

// The id comes from the default member initializer, so two captures of the same switches still
// compare unequal. The name is taken as given; PipelineSchemaStore::upsert trims it.
PipelineSchema PipelineSchema::capture(const QString &name, const ReaderModel &model)
{
    PipelineSchema schema;
    schema.name = name;
    schema.translateEnabled = model.pipelineTranslateEnabled();
    schema.ttsEnabled = model.pipelineTTSEnabled();
    schema.dictaphoneAutoTranscribe = model.pipelineDictaphoneAutoTranscribe();
    schema.sendTranscribedToLegal = model.pipelineTranscribeToLegalEnabled();
    schema.sendWorkingToLegal = model.pipelineWorkingToLegalEnabled();
    schema.mediaImportAutoTranscribe = model.pipelineMediaImportAutoTranscribe();
    schema.scannerAutoTranslate = model.pipelineScannerAutoTranslate();
    return schema;
}

void PipelineSchema::applyTo(ReaderModel &model) const
{
    model.setPipelineTranslateEnabled(translateEnabled);
    model.setPipelineTTSEnabled(ttsEnabled);
    model.setPipelineDictaphoneAutoTranscribe(dictaphoneAutoTranscribe);
    // Keep this before the working-text call: the two setters are coupled and the later one
    // prevails, so swapping them would change which hand-off a preset with both on leaves active.
    model.setPipelineTranscribeToLegalEnabled(sendTranscribedToLegal);
    model.setPipelineWorkingToLegalEnabled(sendWorkingToLegal);
    model.setPipelineMediaImportAutoTranscribe(mediaImportAutoTranscribe);
    model.setPipelineScannerAutoTranslate(scannerAutoTranslate);
}

}  // namespace pvx
