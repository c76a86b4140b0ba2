#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace pvx {

// The reconstructed facts (tényállás) of one case, as the facts steps get them from an AI model.
// Decoding is lenient: a field may arrive in any JSON shape and is turned into text. Texts and
// list items are kept exactly as decoded, never trimmed.
struct TenyallasResult
{
    QString felek;
    QString idozites;
    QStringList tenyallasPontok;
    QStringList felperesiAllaspot;
    QStringList alperesiAllaspot;
    QStringList bizonyitekok;
    QStringList hivatkozott;
    QStringList vitasKerdesek;
    QString eredmeny;
    QStringList jogalapok;
    QString kereselem;
    QString forras;
    // A summary the user wrote instead of the generated one; empty when none.
    QString editedSummaryOverride;

    bool operator==(const TenyallasResult &) const = default;

    // All thirteen keys, always present.
    QJsonObject toJson() const;
    // Fails only when the value is not a JSON object; unknown keys are ignored.
    static std::optional<TenyallasResult> fromJson(const QJsonValue &value);
    // Fails when the bytes are not JSON or their top level is not an object.
    static std::optional<TenyallasResult> decode(const QByteArray &json);

    // The plain-text summary, one line per part, joined with line feeds.
    QString summaryText() const;
};

}  // namespace pvx
