/*
 * Sorts a document by category, legal system and kind from one short Claude request.
 * classifyDocument builds the system and user texts, waits for the reply and hands it to
 * fromReply, which parses the JSON and passes three lower-cased strings to three independent
 * mappers. The mappers are total: a value they do not recognise ends in a default instead of an
 * error, so a request failure is what the caller has to handle. The category is matched by
 * substring, while the jurisdiction and the kind need the whole word. The words offered in the
 * request text and the words tested by the mappers have to be changed together.
 */
#include "proposal/analysis/DocumentClassification.h"

#include "backend/ChatClients.h"
#include "common/Text.h"
#include "prompts/PromptManager.h"
#include "proposal/analysis/JsonBraces.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <utility>

namespace pvx {

namespace {

// The kinds by case name, the spelling the prompt offers the model (not the Hungarian raw values).
struct KindName
{
    QLatin1StringView name;
    DocumentIratType kind;
};

// A new kind needs an entry here and its word in the request text below, otherwise the model is
// never offered it or its answer falls through to egyeb. The value egyeb has no entry because
// kindFrom returns it for everything unmatched. Order does not matter, since entries are compared
// for equality.
constexpr KindName kKindNames[] = {
    {QLatin1StringView("hatarozat"), DocumentIratType::hatarozat},
    {QLatin1StringView("vegzes"), DocumentIratType::vegzes},
    {QLatin1StringView("elrendeles"), DocumentIratType::elrendeles},
    {QLatin1StringView("ertesites"), DocumentIratType::ertesites},
    {QLatin1StringView("felszolitas"), DocumentIratType::felszolitas},
    {QLatin1StringView("felhivas"), DocumentIratType::felhivas},
    {QLatin1StringView("figyelmezetes"), DocumentIratType::figyelmezetes},
    {QLatin1StringView("itelet"), DocumentIratType::itelet},
    {QLatin1StringView("birosagi_vegzes"), DocumentIratType::birosagi_vegzes},
    {QLatin1StringView("fizetesi_meghagyas"), DocumentIratType::fizetesi_meghagyas},
    {QLatin1StringView("vegrehajtasi_lap"), DocumentIratType::vegrehajtasi_lap},
    {QLatin1StringView("foglalasi_jkv"), DocumentIratType::foglalasi_jkv},
    {QLatin1StringView("vadirat"), DocumentIratType::vadirat},
    {QLatin1StringView("gyanusitotti_ert"), DocumentIratType::gyanusitotti_ert},
    {QLatin1StringView("feljelentes"), DocumentIratType::feljelentes},
    {QLatin1StringView("szerzodes"), DocumentIratType::szerzodes},
    {QLatin1StringView("felmondas"), DocumentIratType::felmondas},
    {QLatin1StringView("allas"), DocumentIratType::allas},
    {QLatin1StringView("ajanlat"), DocumentIratType::ajanlat},
    {QLatin1StringView("kereseti_level"), DocumentIratType::kereseti_level},
};

// A missing key yields an undefined QJsonValue, which fails isString() just as a number, null or
// nested object does, so one test covers them. An empty string in the reply is still a string and
// is returned as it is, not replaced by the fallback.
QString stringOr(const QJsonObject &object, const QString &key, const QString &fallback)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : fallback;
}

// Substring tests let one stem cover longer answers: "birosagi_hatarozat" holds no "birs" or
// "szerzod", reaches the "birosagi" test and gives courtOrder, and "hatosagi_dontes" goes one test
// further to administrativeDecision.
ProposalDocumentType documentTypeFrom(const QString &lowered)
{
    // The first test that holds decides, so "birs" wins over everything after it.
    if (lowered.contains(QLatin1String("birs")))
        return ProposalDocumentType::fine;
    if (lowered.contains(QLatin1String("szerzod")))
        return ProposalDocumentType::contract;
    if (lowered.contains(QLatin1String("birosagi")))
        return ProposalDocumentType::courtOrder;
    if (lowered.contains(QLatin1String("hatosagi")))
        return ProposalDocumentType::administrativeDecision;
    if (lowered.contains(QLatin1String("felszol")))
        return ProposalDocumentType::notice;
    return ProposalDocumentType::unknown;
}

// Needs the exact word: "uk" gives uk, but " uk" or "united kingdom" falls through to hungary. The
// "hungary" answer has no test of its own because the final return covers it.
LegalJurisdiction jurisdictionFrom(const QString &lowered)
{
    // international and ucc are never a document's own system.
    if (lowered == QLatin1String("germany"))
        return LegalJurisdiction::germany;
    if (lowered == QLatin1String("uk"))
        return LegalJurisdiction::uk;
    if (lowered == QLatin1String("usa"))
        return LegalJurisdiction::usa;
    if (lowered == QLatin1String("poland"))
        return LegalJurisdiction::poland;
    if (lowered == QLatin1String("russia"))
        return LegalJurisdiction::russia;
    return LegalJurisdiction::hungary;
}

// Whole-word comparison keeps overlapping names apart: "birosagi_vegzes" cannot stop at the
// earlier "vegzes" entry, as it would with a substring test.
DocumentIratType kindFrom(const QString &lowered)
{
    for (const KindName &entry : kKindNames) {
        if (lowered == entry.name)
            return entry.kind;
    }
    return DocumentIratType::egyeb;
}

}  // namespace

DocumentClassification DocumentClassification::fromReply(const QString &reply)
{
    // A failed parse leaves a null QJsonDocument, so the isObject() test below catches broken JSON
    // and a top-level array alike, and no parse error has to be read.
    const QJsonDocument document = QJsonDocument::fromJson(cutJSONBraces(reply).toUtf8());
    if (!document.isObject())
        return {};
    const QJsonObject object = document.object();
    DocumentClassification result;
    // A missing type passes none of the substring tests and so ends as unknown; the two values
    // below instead get the word of their default passed in.
    result.documentType = documentTypeFrom(stringOr(object, QStringLiteral("type"), QString()).toLower());
    result.jurisdiction =
        jurisdictionFrom(stringOr(object, QStringLiteral("jurisdiction"), QStringLiteral("hungary")).toLower());
    result.kind = kindFrom(stringOr(object, QStringLiteral("irat_type"), QStringLiteral("egyeb")).toLower());
    return result;
}

QString defaultClassificationSystemPrompt()
{
    return QStringLiteral("Dokumentum osztályozó. KIZÁRÓLAG valid JSON-t adj vissza, semmi más szöveg nélkül.");
}

QString classificationUserMessage(const QString &documentText)
{
    // Joined once, on the first call. The empty last entry makes the join end with a line feed, so
    // the document starts on a line of its own. The figure 1500 in the text is typed by hand and
    // must follow classificationTextLength.
    static const QString prompt =
        QStringList{
            QStringLiteral("Azonosítsd az alábbi dokumentum típusát, jogrendszerét és irat típusát."),
            QStringLiteral("Válaszolj KIZÁRÓLAG valid JSON-ban, semmi más szöveg nélkül:"),
            QStringLiteral("{"),
            QStringLiteral("  \"type\": \"birság\","),
            QStringLiteral("  \"jurisdiction\": \"hungary\","),
            QStringLiteral("  \"irat_type\": \"hatarozat\""),
            QStringLiteral("}"),
            QString(),
            QStringLiteral("Lehetséges type értékek:"),
            QStringLiteral("birság / szerzodes / birosagi_hatarozat / hatosagi_dontes / felszolitas"),
            QString(),
            QStringLiteral("Lehetséges jurisdiction értékek:"),
            QStringLiteral("hungary / germany / uk / usa / poland / russia"),
            QString(),
            QStringLiteral("Lehetséges irat_type értékek:"),
            QStringLiteral("hatarozat / vegzes / elrendeles / ertesites / felszolitas / felhivas /"),
            QStringLiteral("figyelmezetes / itelet / birosagi_vegzes / fizetesi_meghagyas /"),
            QStringLiteral("vegrehajtasi_lap / foglalasi_jkv / vadirat / gyanusitotti_ert /"),
            QStringLiteral("feljelentes / szerzodes / felmondas / allas / ajanlat / kereseti_level / egyeb"),
            QString(),
            QStringLiteral("Dokumentum (első 1500 karakter):"),
            QString(),
        }
            .join(QLatin1Char('\n'));
    return prompt + text::prefix(documentText, classificationTextLength);
}

QCoro::Task<DocumentClassification> classifyDocument(QString documentText, const PromptManager &prompts)
{
    const QString system = prompts.classificationSystemPrompt().value_or(defaultClassificationSystemPrompt());
    const QString user = classificationUserMessage(documentText);
    // The document text was taken by value and prompts is read only above this point, so nothing
    // borrowed from the caller is used after the wait. An exception from the request is not caught
    // here and reaches whoever awaits this task.
    QCoro::Task<QString> request = callClaude(system, user, classificationMaxTokens);
    const QString reply = co_await std::move(request);
    co_return DocumentClassification::fromReply(reply);
}

}  // namespace pvx
