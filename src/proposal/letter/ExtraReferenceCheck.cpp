/*
 * Asks a language model whether each reference the user wants in the letter fits the case, and
 * turns the answers into messages for the proposal state. The input is gathered from the state
 * first; validation then takes the references one after the other, looks each up in the legal
 * database, builds a prompt from the hits and the document excerpt, and reads the JSON reply. A
 * failed request or an unreadable reply becomes a verdict of "not relevant" with a reason, so the
 * remaining references are still checked. Verdicts are matched back to the state's references by
 * their text, not by position.
 */
#include "proposal/letter/ExtraReferenceCheck.h"

#include "backend/ChatClients.h"
#include "common/Error.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "localization/UIStr.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalDocumentType.h"
#include "proposal/ProposalState.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <exception>

namespace pvx {

namespace {

constexpr int maxTokens = 200;
// Together with the next limit this bounds the database part of a prompt: 3 hits of 400 characters
// make at most 1200 characters of paragraph text, plus the hits' headings.
constexpr int searchLimit = 3;
constexpr qsizetype hitContentLength = 400;
constexpr qsizetype documentExcerptLength = 600;

const QString defaultSystemPrompt =
    QStringLiteral(u"Jogi relevanciát értékelsz. Csak és kizárólag valid JSON-t válaszolj, semmi mást.");
const QString unreadableReply = UIStr::label(UIStr::LabelKey::extraReferenceUnreadableReply, AppLanguage::hu);
const QString failurePrefix = UIStr::label(UIStr::LabelKey::extraReferenceFailurePrefix, AppLanguage::hu);

}  // namespace

ExtraReferenceInput ExtraReferenceInput::from(const ProposalState &state)
{
    // The values are matched to the members by position, so their order has to follow the
    // declaration of the struct.
    return {state.userExtraReferences(), state.selectedCaseType().toRaw(), toRaw(state.detectedDocType()),
            state.documentText()};
}

// An empty result stands for a failed search as well as for no hits; extraReferenceUserPrompt puts
// its "not found" sentence in its place.
QString extraReferenceDatabaseText(const QString &reference, const LegalDatabaseService &database)
{
    QList<FTSResult> hits;
    try {
        hits = database.search(reference, {}, searchLimit);
    } catch (const std::exception &) {
        // A reference the database cannot be searched for is judged without hits.
        return {};
    }
    QStringList lines;
    for (const FTSResult &hit : std::as_const(hits)) {
        const LegalParagraph &paragraph = hit.paragraph;
        // One line per hit, such as "[HU] Ptk. 6:142: text". Without a paragraph number the space
        // stays: "[HU] Ptk. : text".
        lines.append(QLatin1Char('[') + paragraph.jurisdictionCode + QStringLiteral("] ") + paragraph.legalCodeName
                     + QLatin1Char(' ') + paragraph.paragraphNumber.value_or(QString()) + QStringLiteral(": ")
                     + text::prefix(paragraph.content, hitContentLength));
    }
    return lines.join(QLatin1Char('\n'));
}

// The keys and types asked for at the end, a boolean "relevant" and a string "reason", are the
// ones extraReferenceVerdictFromReply reads; change them together.
QString extraReferenceUserPrompt(const QString &reference, const ExtraReferenceInput &input,
                                 const QString &databaseText)
{
    return QStringLiteral(u"Egy felhasználó ezt a hivatkozást szeretné beépíteni egy válaszlevélbe:\nHIVATKOZÁS: ")
        + reference + QStringLiteral(u"\nÜGYTÍPUS: ") + input.caseType + QStringLiteral(u"\nDOKUMENTUM TÍPUS: ")
        + input.documentType + QStringLiteral(u"\nDOKUMENTUM RÉSZLET: ")
        + text::prefix(input.documentText, documentExcerptLength) + QStringLiteral(u"\nADATBÁZIS TALÁLAT: ")
        + (databaseText.isEmpty() ? QStringLiteral(u"Nem található az adatbázisban") : databaseText)
        + QStringLiteral(u"\n\nDöntsd el: releváns-e ez a hivatkozás ehhez az ügyhöz?\nVálaszolj KIZÁRÓLAG ebben a "
                         u"JSON formátumban, semmi más szöveg:\n{\"relevant\": true, \"reason\": \"rövid magyarázat "
                         u"magyarul\"}");
}

ExtraReferenceVerdict extraReferenceVerdictFromReply(const QString &reference, const QString &databaseText,
                                                     const QString &reply)
{
    QString cleaned = text::trimmed(reply);
    // The longer marker has to go first: removing the bare fence before it would leave the word
    // "json" in front of the object, and parsing would fail.
    cleaned.remove(QStringLiteral("```json"));
    cleaned.remove(QStringLiteral("```"));
    cleaned = text::trimmed(cleaned);

    // Starts as not relevant, so the early return below and a missing key both give a negative
    // verdict.
    ExtraReferenceVerdict verdict{reference, databaseText, false, {}};
    // Parsed whole: a reply with prose around the object is not understood.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(cleaned.toUtf8(), &error);
    // An empty reply and valid JSON that is not an object, such as an array, end here too.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        verdict.reason = unreadableReply;
        return verdict;
    }
    const QJsonObject object = document.object();
    const QJsonValue relevant = object.value(QStringLiteral("relevant"));
    // Only a JSON true counts; the string "true" or the number 1 gives false.
    verdict.relevant = relevant.isBool() && relevant.toBool();
    const QJsonValue reason = object.value(QStringLiteral("reason"));
    if (reason.isString())
        verdict.reason = reason.toString();
    return verdict;
}

// The input is taken by value and lives in the coroutine, but the prompts and the database are
// references and have to outlive the task.
QCoro::Task<ExtraReferenceVerdictList> validateExtraReferences(ExtraReferenceInput input, const PromptManager &prompts,
                                                               const LegalDatabaseService &database)
{
    QStringList references;
    // Blank entries are dropped, so there can be fewer verdicts than entries: "A", "  ", "B" gives
    // two verdicts, for which extraReferenceMessages still returns three messages.
    for (const QString &entry : std::as_const(input.references)) {
        const QString reference = text::trimmedSpacesAndTabs(entry);
        if (!reference.isEmpty())
            references.append(reference);
    }
    ExtraReferenceVerdictList verdicts;
    for (const QString &reference : std::as_const(references)) {
        const QString databaseText = extraReferenceDatabaseText(reference, database);
        // Read anew for each reference, so a prompt that changes during the run applies from the
        // next reference on.
        const QString system = prompts.refValidationSystemPrompt().value_or(defaultSystemPrompt);
        const QString user = extraReferenceUserPrompt(reference, input, databaseText);
        // Holds whatever was thrown, of any type, so that errorDescription can turn it into text
        // after the handler.
        std::exception_ptr failure;
        QString reply;
        try {
            QCoro::Task<QString> request = callClaude(system, user, maxTokens);
            reply = co_await std::move(request);
        } catch (...) {
            failure = std::current_exception();
        }
        // The failure text travels as the reason of a negative verdict, so the user sees it after
        // the "not relevant" label.
        if (failure)
            verdicts.append({reference, databaseText, false, failurePrefix + errorDescription(failure)});
        else
            verdicts.append(extraReferenceVerdictFromReply(reference, databaseText, reply));
    }
    co_return verdicts;
}

// Returns one message per entry in the same order; a blank entry or one without a verdict gets an
// empty message, which keeps the positions aligned.
QStringList extraReferenceMessages(const QStringList &references, const ExtraReferenceVerdictList &verdicts)
{
    QStringList messages;
    messages.reserve(references.size());
    for (const QString &entry : references) {
        // Trimmed just as in validateExtraReferences; otherwise an entry with outer spaces would
        // not equal the reference stored in its verdict.
        const QString reference = text::trimmedSpacesAndTabs(entry);
        QString message;
        if (!reference.isEmpty()) {
            // Takes the first match, so identical entries show the same message even though each
            // was sent to the model separately.
            const auto verdict = std::find_if(verdicts.begin(), verdicts.end(),
                                              [&](const ExtraReferenceVerdict &v) { return v.reference == reference; });
            if (verdict != verdicts.end()) {
                // The reason is shown only for a negative verdict; a relevant reference gets the
                // fixed label alone.
                message = verdict->relevant
                    ? UIStr::label(UIStr::LabelKey::extraReferenceRelevant, AppLanguage::hu)
                    : UIStr::label(UIStr::LabelKey::extraReferenceNotRelevant, AppLanguage::hu) + verdict->reason;
            }
        }
        messages.append(message);
    }
    return messages;
}

void applyExtraReferenceMessages(ProposalState &state, const ExtraReferenceVerdictList &verdicts)
{
    // Uses the references the state holds now, not those that were checked: one edited in the
    // meantime finds no verdict under its new text and gets an empty message.
    state.setExtraRefValidationMessages(extraReferenceMessages(state.userExtraReferences(), verdicts));
}

}  // namespace pvx
