#pragma once

#include "legalrefs/LegalJurisdiction.h"
#include "proposal/ExtractedLegalParagraph.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace pvx {

// The resumable state of an analysis run after its last finished paragraph: one file,
// legalCheckpoint.json in Application Support, replaced after every paragraph and removed when the
// run ends. It holds the whole document text, so it is written for the owner only.
struct LegalAnalysisCheckpoint
{
    QString cacheKey;
    int fromIndex = 0;  // finished paragraphs = index of the next one
    int totalCount = 0;
    QList<ExtractedLegalParagraph> paragraphs;
    QString detectedDocType;  // raw value of a ProposalDocumentType, mapped by the run
    LegalJurisdiction detectedJurisdiction = LegalJurisdiction::hungary;
    QString detectedIratType;  // raw value of a DocumentIratType, mapped by the run
    QString senderName;
    QString senderAddress;
    QString recipientName;
    QString recipientAddress;
    QString referenceNumber;
    QString subject;
    QString documentText;

    QJsonObject toJson() const;
    // All fourteen keys with their types are required; unknown keys are ignored. A fromIndex
    // outside 0...paragraphs.size() cannot be resumed from and reads as no checkpoint.
    static std::optional<LegalAnalysisCheckpoint> fromJson(const QJsonValue &value);
    static std::optional<LegalAnalysisCheckpoint> decode(const QByteArray &json);

    // Whether an analysis with this cache key can go on from here.
    bool canResume(const QString &key) const;

    // Application Support/legalCheckpoint.json.
    static QString filePath();

    // Writes atomically, owner-only; false when not written (an older file then stays).
    bool save(const QString &path = filePath()) const;
    // The checkpoint in the file; none when it is missing, unreadable or malformed.
    static std::optional<LegalAnalysisCheckpoint> read(const QString &path = filePath());
    // Removes the file; a missing file or a failure is ignored.
    static void deleteCheckpointFile(const QString &path = filePath());
};

}  // namespace pvx
