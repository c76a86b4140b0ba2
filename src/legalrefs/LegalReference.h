#pragma once

#include "legalrefs/LegalReferenceKind.h"

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace pvx {

// One legal citation found in one text. A plain value: two detections of the same text give
// different ids, so they are unequal.
struct LegalReference
{
    QUuid id;  // new and random for every detection
    LegalReferenceKind kind = LegalReferenceKind::unknown;
    QString raw;               // the matched span exactly as found
    QString normalized;        // the span after citation normalisation; equal citations share it
    qint64 rangeLocation = 0;  // UTF-16 units from the start of the text given to the detector
    qint64 rangeLength = 0;    // UTF-16 units, at least 1
    double confidence = 0;     // the base confidence of the rule that found it
    QString detectedByRule;    // that rule's name, such as "section_symbol"

    bool operator==(const LegalReference &other) const = default;

    // Reference order: earlier location first; at the same location the longer span first. Nothing
    // else is compared, so two records of the same span are equivalent here (detection never keeps
    // two of them).
    static bool precedes(const LegalReference &a, const LegalReference &b);
    bool operator<(const LegalReference &other) const { return precedes(*this, other); }

    // All eight keys are written and all eight are required when decoding; nullopt otherwise.
    QJsonObject toJson() const;
    static std::optional<LegalReference> fromJson(const QJsonObject &object);
};

size_t qHash(const LegalReference &reference, size_t seed = 0);

}  // namespace pvx

// Plain values of implicitly shared members: lists may move them with memmove.
Q_DECLARE_TYPEINFO(pvx::LegalReference, Q_RELOCATABLE_TYPE);
