/*
 * Pulls the parties, reference number and subject out of a document with one Claude request and
 * can carry them into the reply letter. extractDocumentMetadata sends the prompt and the start of
 * the document, then fromReply turns the JSON answer into plain strings. applyMetadataToLetter is
 * a separate step for the caller: it swaps sender and recipient, because the letter answers the
 * document. An absent value is an empty string throughout, and that emptiness is what decides who
 * signs the letter.
 */
#include "proposal/analysis/DocumentMetadata.h"

#include "backend/ChatClients.h"
#include "common/Text.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/analysis/JsonBraces.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <utility>

namespace pvx {

namespace {

// Number, null and missing values become an empty string without a trace, so a reference number
// sent as 123 instead of "123" is dropped. The key is read as Latin-1, which suits the plain ASCII
// keys used here.
QString stringField(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1StringView(key));
    return value.isString() ? value.toString() : QString();
}

}  // namespace

DocumentMetadata DocumentMetadata::fromReply(const QString &reply)
{
    // Text that does not parse gives a null document and fails isObject() like an array would, so
    // both leave through the same early return.
    const QJsonDocument document = QJsonDocument::fromJson(cutJSONBraces(reply).toUtf8());
    if (!document.isObject())
        return {};
    const QJsonObject object = document.object();
    DocumentMetadata metadata;
    metadata.senderName = stringField(object, "sender_name");
    metadata.senderAddress = stringField(object, "sender_address");
    metadata.recipientName = stringField(object, "recipient_name");
    metadata.recipientAddress = stringField(object, "recipient_address");
    metadata.legalRepresentativeName = stringField(object, "legal_representative_name");
    metadata.legalRepresentativeAddress = stringField(object, "legal_representative_address");
    metadata.referenceNumber = stringField(object, "reference_number");
    metadata.subject = stringField(object, "subject");
    return metadata;
}

QString defaultMetadataSystemPrompt()
{
    return QStringLiteral("Dokumentum adat kinyerő. KIZÁRÓLAG valid JSON-t adj vissza, semmi más szöveg nélkül.");
}

QString metadataUserMessage(const QString &documentText)
{
    // The keys listed here are the ones fromReply looks up, so a renamed key must change in both
    // places. The request for an empty string when there is no minor matters later: a filler such
    // as "none" would count as a representative in applyMetadataToLetter. The final empty entry
    // ends the prompt with a line feed before the document text.
    static const QString prompt =
        QStringList{
            QStringLiteral("Az alábbi jogi dokumentumból nyerd ki a következő adatokat."),
            QStringLiteral("Válaszolj KIZÁRÓLAG valid JSON-ban, semmi más szöveg nélkül:"),
            QStringLiteral("{"),
            QStringLiteral("  \"sender_name\": \"a dokumentumot kibocsátó szervezet neve\","),
            QStringLiteral("  \"sender_address\": \"a kibocsátó szervezet postacíme\","),
            QStringLiteral("  \"recipient_name\": \"a dokumentum közvetlen címzettjének neve (akinek szól) — ha "
                           "kiskorú, az ő neve\","),
            QStringLiteral("  \"recipient_address\": \"a címzett lakcíme vagy székhelye\","),
            QStringLiteral("  \"legal_representative_name\": \"ha a dokumentum kiskorúról szól: a törvényes képviselő "
                           "neve (szülő neve) — ha nincs kiskorú érintett: üres string\","),
            QStringLiteral("  \"legal_representative_address\": \"a törvényes képviselő lakcíme ha megtalálható, "
                           "egyébként üres string\","),
            QStringLiteral("  \"reference_number\": \"iktatószám vagy ügyszám\","),
            QStringLiteral("  \"subject\": \"az ügy tárgya röviden\""),
            QStringLiteral("}"),
            QStringLiteral("Ha valamely adat nem található, az értéke legyen üres string \"\"."),
            QStringLiteral("Dokumentum (első 2000 karakter):"),
            QString(),
        }
            .join(QLatin1Char('\n'));
    return prompt + text::prefix(documentText, metadataTextLength);
}

QCoro::Task<DocumentMetadata> extractDocumentMetadata(QString documentText, const PromptManager &prompts)
{
    const QString system = prompts.metadataSystemPrompt().value_or(defaultMetadataSystemPrompt());
    const QString user = metadataUserMessage(documentText);
    // No reference from the caller is needed after this wait: prompts has been read and
    // documentText is the coroutine's own copy. A failed request leaves as an exception; only an
    // unusable reply is turned into empty fields.
    QCoro::Task<QString> request = callClaude(system, user, metadataMaxTokens);
    const QString reply = co_await std::move(request);
    co_return DocumentMetadata::fromReply(reply);
}

void applyMetadataToLetter(ProposalState &state, const DocumentMetadata &metadata)
{
    // Edits a copy and hands it back whole at the end, so the fields not assigned here keep their
    // values.
    ProposalLetterDocument letter = state.letterDocument();
    // Any character counts as a representative, a lone blank too; the representative's address
    // goes with the name even when it is empty.
    if (!metadata.legalRepresentativeName.isEmpty()) {
        letter.senderName = metadata.legalRepresentativeName;
        letter.senderAddress = metadata.legalRepresentativeAddress;
    } else {
        letter.senderName = metadata.recipientName;
        letter.senderAddress = metadata.recipientAddress;
    }
    // The issuer becomes the addressee. For a document from an office to a child whose parent is
    // named, the letter runs from the parent to the office and the child's name appears in neither
    // party field.
    letter.recipientName = metadata.senderName;
    letter.recipientAddress = metadata.senderAddress;
    letter.referenceNumber = metadata.referenceNumber;
    letter.subject = metadata.subject;
    state.setLetterDocument(letter);
}

}  // namespace pvx
