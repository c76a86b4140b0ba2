/*
 * Converts the facts of a case between JSON and TenyallasResult and renders them as plain text.
 * decode parses bytes and passes the object to fromJson, which fills each field through textField
 * or listField, apart from the edited summary. These two helpers take well-formed values directly
 * and send other shapes through FlexibleJSON. toJson writes the same keys that fromJson reads.
 */
#include "proposal/TenyallasResult.h"

#include "proposal/FlexibleJSON.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace pvx {

using namespace Qt::StringLiterals;

namespace {

// A JSON string is taken over unchanged. Anything else, including the undefined value of a missing
// key, becomes whatever text FlexibleJSON makes of it.
QString textField(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    return FlexibleJSON::decode(value).text();
}

// Has two paths with different handling of empty items. An array made up of strings is copied as
// it is, so ["a", ""] keeps both items. Other shapes go through FlexibleJSON, and items whose text
// comes out empty are dropped.
QStringList listField(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        // For an empty array all_of is true, so it takes the direct path and gives an empty list.
        const bool allStrings =
            std::all_of(array.begin(), array.end(), [](const QJsonValue &item) { return item.isString(); });
        if (allStrings) {
            QStringList list;
            for (const QJsonValue item : array)
                list.append(item.toString());
            return list;
        }
    }
    const FlexibleJSON flexible = FlexibleJSON::decode(value);
    QStringList list;
    // A lone string or object becomes a list of one item, so a model that sends a single text
    // instead of an array loses nothing.
    switch (flexible.kind()) {
    case FlexibleJSON::Kind::string:
    case FlexibleJSON::Kind::object: {
        QString text = flexible.text();
        if (!text.isEmpty())
            list.append(std::move(text));
        break;
    }
    case FlexibleJSON::Kind::array:
        for (const FlexibleJSON &item : flexible.array()) {
            QString text = item.text();
            if (!text.isEmpty())
                list.append(std::move(text));
        }
        break;
    // A bare number, boolean or null gives an empty list here, unlike in textField, which passes
    // such values on as text.
    case FlexibleJSON::Kind::number:
    case FlexibleJSON::Kind::boolean:
    case FlexibleJSON::Kind::null:
        break;
    }
    return list;
}

}  // namespace

// The key names must stay equal to those in fromJson: a key renamed on one side only would not
// fail, but its field would not be read back. Lists are written as arrays of strings, which
// listField reads on its direct path, so empty items survive the round trip.
QJsonObject TenyallasResult::toJson() const
{
    return QJsonObject{
        {u"felek"_s, felek},
        {u"idozites"_s, idozites},
        {u"tenyallasPontok"_s, QJsonArray::fromStringList(tenyallasPontok)},
        {u"felperesiAllaspot"_s, QJsonArray::fromStringList(felperesiAllaspot)},
        {u"alperesiAllaspot"_s, QJsonArray::fromStringList(alperesiAllaspot)},
        {u"bizonyitekok"_s, QJsonArray::fromStringList(bizonyitekok)},
        {u"hivatkozott"_s, QJsonArray::fromStringList(hivatkozott)},
        {u"vitasKerdesek"_s, QJsonArray::fromStringList(vitasKerdesek)},
        {u"eredmeny"_s, eredmeny},
        {u"jogalapok"_s, QJsonArray::fromStringList(jogalapok)},
        {u"kereselem"_s, kereselem},
        {u"forras"_s, forras},
        {u"editedSummaryOverride"_s, editedSummaryOverride},
    };
}

std::optional<TenyallasResult> TenyallasResult::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    TenyallasResult result;
    result.felek = textField(object, "felek"_L1);
    result.idozites = textField(object, "idozites"_L1);
    result.tenyallasPontok = listField(object, "tenyallasPontok"_L1);
    result.felperesiAllaspot = listField(object, "felperesiAllaspot"_L1);
    result.alperesiAllaspot = listField(object, "alperesiAllaspot"_L1);
    result.bizonyitekok = listField(object, "bizonyitekok"_L1);
    result.hivatkozott = listField(object, "hivatkozott"_L1);
    result.vitasKerdesek = listField(object, "vitasKerdesek"_L1);
    result.eredmeny = textField(object, "eredmeny"_L1);
    result.jogalapok = listField(object, "jogalapok"_L1);
    result.kereselem = textField(object, "kereselem"_L1);
    result.forras = textField(object, "forras"_L1);
    // This field is not converted from other shapes. A value that is not a string counts as no
    // override, so stray model output cannot replace the generated summary.
    const QJsonValue summary = object.value("editedSummaryOverride"_L1);
    result.editedSummaryOverride = summary.isString() ? summary.toString() : QString();
    return result;
}

std::optional<TenyallasResult> TenyallasResult::decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return fromJson(document.object());
}

// Builds the generated summary only; editedSummaryOverride is not consulted. The title line is
// written even when all fields are empty, and each other part is left out together with its label
// when it has no content.
QString TenyallasResult::summaryText() const
{
    QStringList lines;
    lines.append(u"TÉNYÁLLÁS ("_s + forras + u"):"_s);
    if (!felek.isEmpty())
        lines.append(u"Felek: "_s + felek);
    if (!idozites.isEmpty())
        lines.append(u"Időrend: "_s + idozites);
    const auto bullets = [&lines](const QString &heading, const QStringList &items) {
        if (items.isEmpty())
            return;
        lines.append(heading);
        for (const QString &item : items)
            lines.append(u"  • "_s + item);
    };
    if (!tenyallasPontok.isEmpty()) {
        lines.append(u"Vitathatatlan tények:"_s);
        // Numbering starts at 1. The number is filled into the short pattern before the item is
        // appended, so a "%1" inside the item's own text stays untouched.
        for (qsizetype i = 0; i < tenyallasPontok.size(); ++i)
            lines.append(u"  %1. "_s.arg(i + 1) + tenyallasPontok.at(i));
    }
    bullets(u"Felperesi álláspontok:"_s, felperesiAllaspot);
    bullets(u"Alperesi álláspontok:"_s, alperesiAllaspot);
    // Evidence shares one line: items A and B appear as "A | B" after the label.
    if (!bizonyitekok.isEmpty())
        lines.append(u"Bizonyítékok: "_s + bizonyitekok.join(u" | "_s));
    if (!hivatkozott.isEmpty())
        lines.append(u"Hivatkozások: "_s + hivatkozott.join(u", "_s));
    bullets(u"Vitás kérdések:"_s, vitasKerdesek);
    if (!eredmeny.isEmpty())
        lines.append(u"Eredmény: "_s + eredmeny);
    if (!kereselem.isEmpty())
        lines.append(u"Kérelem: "_s + kereselem);
    return lines.join(u'\n');
}

}  // namespace pvx
