/*
 * Saves the state of a partly finished analysis to a JSON file and restores it. Writing goes from
 * toJson through save to the file; reading goes from read through decode to fromJson, and a
 * failure at any stage gives an empty optional. A restored checkpoint is only well formed:
 * canResume must still be asked whether it belongs to the document at hand and has progress to
 * continue from. The path is passed to save, read and deleteCheckpointFile, so a caller must use
 * the same one for all three.
 */
#include "proposal/LegalAnalysisCheckpoint.h"

#include "common/AppPaths.h"
#include "common/AtomicFile.h"
#include "common/JsonFields.h"

#include <QFile>
#include <QJsonDocument>

namespace pvx {

using namespace Qt::StringLiterals;

// Every key is always written, empty texts included, because fromJson refuses a checkpoint that
// lacks one. A new field needs its key here and its check there, and files saved without it will
// then no longer load.
QJsonObject LegalAnalysisCheckpoint::toJson() const
{
    QJsonArray list;
    for (const ExtractedLegalParagraph &paragraph : paragraphs)
        list.append(paragraph.toJson());
    return QJsonObject{
        {u"cacheKey"_s, cacheKey},
        {u"fromIndex"_s, fromIndex},
        {u"totalCount"_s, totalCount},
        {u"paragraphs"_s, list},
        {u"detectedDocType"_s, detectedDocType},
        {u"detectedJurisdiction"_s, toRaw(detectedJurisdiction)},
        {u"detectedIratType"_s, detectedIratType},
        {u"senderName"_s, senderName},
        {u"senderAddress"_s, senderAddress},
        {u"recipientName"_s, recipientName},
        {u"recipientAddress"_s, recipientAddress},
        {u"referenceNumber"_s, referenceNumber},
        {u"subject"_s, subject},
        {u"documentText"_s, documentText},
    };
}

// Reads all fields, then the paragraphs, then checks the index against the list. With 5 stored
// paragraphs a fromIndex of 0 to 5 is accepted and 6 is refused; the bound is the length of the
// stored list, not totalCount.
std::optional<LegalAnalysisCheckpoint> LegalAnalysisCheckpoint::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto cacheKey = json::string(object, "cacheKey"_L1);
    const auto fromIndex = json::integer(object, "fromIndex"_L1);
    const auto totalCount = json::integer(object, "totalCount"_L1);
    const QJsonValue paragraphsValue = object.value("paragraphs"_L1);
    const auto detectedDocType = json::string(object, "detectedDocType"_L1);
    const auto detectedJurisdiction = json::enumeration<LegalJurisdiction>(object, "detectedJurisdiction"_L1);
    // Read as plain text, so any string passes here, whereas detectedJurisdiction must name a
    // known case.
    const auto detectedIratType = json::string(object, "detectedIratType"_L1);
    const auto senderName = json::string(object, "senderName"_L1);
    const auto senderAddress = json::string(object, "senderAddress"_L1);
    const auto recipientName = json::string(object, "recipientName"_L1);
    const auto recipientAddress = json::string(object, "recipientAddress"_L1);
    const auto referenceNumber = json::string(object, "referenceNumber"_L1);
    const auto subject = json::string(object, "subject"_L1);
    const auto documentText = json::string(object, "documentText"_L1);
    if (!cacheKey || !fromIndex || !totalCount || !paragraphsValue.isArray() || !detectedDocType
        || !detectedJurisdiction || !detectedIratType || !senderName || !senderAddress || !recipientName
        || !recipientAddress || !referenceNumber || !subject || !documentText)
        return std::nullopt;

    QList<ExtractedLegalParagraph> paragraphs;
    for (const QJsonValue item : paragraphsValue.toArray()) {
        std::optional<ExtractedLegalParagraph> paragraph = ExtractedLegalParagraph::fromJson(item);
        // A single unreadable paragraph discards the whole checkpoint. Skipping it would shift the
        // later ones, and fromIndex would no longer point at the right place.
        if (!paragraph)
            return std::nullopt;
        paragraphs.append(std::move(*paragraph));
    }
    // A resume shows the first fromIndex paragraphs and goes on with the next one: an index past
    // the stored list (or below zero) would read outside it.
    if (*fromIndex < 0 || *fromIndex > paragraphs.size())
        return std::nullopt;

    LegalAnalysisCheckpoint checkpoint;
    checkpoint.cacheKey = *cacheKey;
    checkpoint.fromIndex = *fromIndex;
    checkpoint.totalCount = *totalCount;
    checkpoint.paragraphs = std::move(paragraphs);
    checkpoint.detectedDocType = *detectedDocType;
    checkpoint.detectedJurisdiction = *detectedJurisdiction;
    checkpoint.detectedIratType = *detectedIratType;
    checkpoint.senderName = *senderName;
    checkpoint.senderAddress = *senderAddress;
    checkpoint.recipientName = *recipientName;
    checkpoint.recipientAddress = *recipientAddress;
    checkpoint.referenceNumber = *referenceNumber;
    checkpoint.subject = *subject;
    checkpoint.documentText = *documentText;
    return checkpoint;
}

std::optional<LegalAnalysisCheckpoint> LegalAnalysisCheckpoint::decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Empty input is a parse error, and a valid document whose top level is an array fails the
    // second test.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

// The key ties the checkpoint to one input, and an index of 0 means there is nothing to continue
// from. After fromJson an index of at least 1 already implies stored paragraphs; the emptiness
// test matters for a checkpoint filled in memory.
bool LegalAnalysisCheckpoint::canResume(const QString &key) const
{
    return cacheKey == key && fromIndex >= 1 && !paragraphs.isEmpty();
}

QString LegalAnalysisCheckpoint::filePath()
{
    return AppPaths::applicationSupport() + u"/legalCheckpoint.json"_s;
}

// The file holds the full document text along with names and addresses, so it is written with
// owner-only access. The result is the writer's own success flag, and a caller that ignores it
// won't notice a lost checkpoint.
bool LegalAnalysisCheckpoint::save(const QString &path) const
{
    return AtomicFile::writeBytes(path, QJsonDocument(toJson()).toJson(QJsonDocument::Compact),
                                  AtomicFile::Access::ownerOnly);
}

// A file that can't be opened and one with unusable content both give an empty optional, so the
// caller can't tell them apart and simply has no checkpoint.
std::optional<LegalAnalysisCheckpoint> LegalAnalysisCheckpoint::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

// The result of the removal is dropped: a file that doesn't exist is no error, but a failed
// deletion goes unreported too.
void LegalAnalysisCheckpoint::deleteCheckpointFile(const QString &path)
{
    QFile::remove(path);
}

}  // namespace pvx
