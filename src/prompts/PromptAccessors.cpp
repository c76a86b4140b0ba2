// The prompt accessors of PromptManager: every AI step reads the active bundle through these, at
// the moment it builds its request, so an approval or a rollback reaches the very next request.

#include "localization/UIStr.h"
#include "prompts/PromptManager.h"

namespace pvx {

// No active bundle, no global section and an unset member all give nothing, so a caller cannot
// tell them apart. An empty text is still a value. The text is returned by value, so a request
// being built keeps its prompt if the active bundle changes afterwards.
std::optional<QString> PromptManager::globalPrompt(std::optional<QString> RemoteGlobalPrompts::*member) const
{
    if (!m_activeBundle || !m_activeBundle->global)
        return std::nullopt;
    return (*m_activeBundle->global).*member;
}

std::optional<QString> PromptManager::casePrompt(LegalCaseType type,
                                                 std::optional<QString> RemoteCasePrompt::*member) const
{
    if (!m_activeBundle)
        return std::nullopt;
    // The module is looked up by the exact key that caseTypeKey gives. constFind never inserts, so
    // asking for an absent module leaves the bundle as it is.
    const auto entry = m_activeBundle->prompts.constFind(caseTypeKey(type));
    if (entry == m_activeBundle->prompts.constEnd())
        return std::nullopt;
    return entry.value().*member;
}

std::optional<QString> PromptManager::ocrUserPrompt() const
{
    return globalPrompt(&RemoteGlobalPrompts::ocrUserPrompt);
}

std::optional<QString> PromptManager::classificationSystemPrompt() const
{
    return globalPrompt(&RemoteGlobalPrompts::classificationSystemPrompt);
}

std::optional<QString> PromptManager::metadataSystemPrompt() const
{
    return globalPrompt(&RemoteGlobalPrompts::metadataSystemPrompt);
}

std::optional<QString> PromptManager::mergeTenyallasSystemPrompt() const
{
    return globalPrompt(&RemoteGlobalPrompts::mergeTenyallasSystemPrompt);
}

std::optional<QString> PromptManager::paragraphEvalSystemPrompt() const
{
    return globalPrompt(&RemoteGlobalPrompts::paragraphEvalSystemPrompt);
}

std::optional<QString> PromptManager::refValidationSystemPrompt() const
{
    return globalPrompt(&RemoteGlobalPrompts::refValidationSystemPrompt);
}

std::optional<QString> PromptManager::spellcheckSystemPrompt() const
{
    return globalPrompt(&RemoteGlobalPrompts::spellcheckSystemPrompt);
}

std::optional<QString> PromptManager::corpusIurisSystemPrompt() const
{
    return globalPrompt(&RemoteGlobalPrompts::corpusIurisSystemPrompt);
}

// When set, this one text takes the place of the per-case prompts of all case types in
// tenyallasSystemPrompt.
std::optional<QString> PromptManager::tenyallasBaseSystem() const
{
    return globalPrompt(&RemoteGlobalPrompts::tenyallasBaseSystem);
}

// When set, it replaces the letter prompts of every case type and language in letterSystemPrompt.
std::optional<QString> PromptManager::letterBaseSystem() const
{
    return globalPrompt(&RemoteGlobalPrompts::letterBaseSystem);
}

std::optional<QString> PromptManager::tenyallasUserTemplate() const
{
    return globalPrompt(&RemoteGlobalPrompts::tenyallasUserTemplate);
}

std::optional<QString> PromptManager::bizonyitekokUserTemplate() const
{
    return globalPrompt(&RemoteGlobalPrompts::bizonyitekokUserTemplate);
}

std::optional<QString> PromptManager::caseSchema(LegalCaseType type) const
{
    return casePrompt(type, &RemoteCasePrompt::schema);
}

std::optional<QString> PromptManager::caseLetterPromptHU(LegalCaseType type) const
{
    return casePrompt(type, &RemoteCasePrompt::letterSystemPromptHU);
}

std::optional<QString> PromptManager::caseLetterPromptDE(LegalCaseType type) const
{
    return casePrompt(type, &RemoteCasePrompt::letterSystemPromptDE);
}

std::optional<QString> PromptManager::caseLetterPromptPL(LegalCaseType type) const
{
    return casePrompt(type, &RemoteCasePrompt::letterSystemPromptPL);
}

std::optional<QString> PromptManager::caseTenyallasPrompt(LegalCaseType type) const
{
    return casePrompt(type, &RemoteCasePrompt::tenyallasSystemPrompt);
}

std::optional<QString> PromptManager::caseTypeLayer(LegalCaseType type) const
{
    return casePrompt(type, &RemoteCasePrompt::caseTypeLayer);
}

// Gives the base, the separator and the case type's layer, in that order. A base without a layer
// comes back alone, and a layer without a base gives nothing.
std::optional<QString> PromptManager::withLayer(const std::optional<QString> &base, LegalCaseType type) const
{
    // The layer only ever extends a prompt; on its own it is never an answer.
    if (!base)
        return std::nullopt;
    const std::optional<QString> layer = caseTypeLayer(type);
    // A layer of white space still counts; only an empty one is left off.
    if (layer && !layer->isEmpty())
        return *base + layerSeparator() + *layer;
    // Returned without the separator, so a missing or empty layer leaves no dangling separator at
    // the end of the prompt.
    return base;
}

std::optional<QString> PromptManager::tenyallasSystemPrompt(LegalCaseType type) const
{
    // Presence decides here, not content: an empty global base still keeps the per-case prompt
    // from being read.
    std::optional<QString> base = tenyallasBaseSystem();
    if (!base)
        base = caseTenyallasPrompt(type);
    return withLayer(base, type);
}

std::optional<QString> PromptManager::letterSystemPrompt(LegalCaseType type, const QString &language) const
{
    // Once the global base is set, the language has no influence on the result.
    std::optional<QString> base = letterBaseSystem();
    if (!base) {
        // The codes are matched exactly and in lower case. "DE", "de-AT" and any other value, the
        // empty one included, take the Hungarian prompt.
        if (language == QLatin1String("de"))
            base = caseLetterPromptDE(type);
        else if (language == QLatin1String("pl"))
            base = caseLetterPromptPL(type);
        else
            base = caseLetterPromptHU(type);
    }
    // The layer is added to whichever base was chosen, global or per-case, so it applies in every
    // letter language.
    return withLayer(base, type);
}

// The language matters only without an active bundle; otherwise the bundle's own label is used.
QString PromptManager::activeVersionLabel(AppLanguage language) const
{
    if (!m_activeBundle) {
        // Russian has no text of its own: it reads the English one like every other language.
        return UIStr::label(UIStr::LabelKey::builtInPrompts, language);
    }
    QString label = m_activeBundle->displayLabel();
    // The pin is looked at only after the early return above, so the built-in label never carries
    // the mark, even if a pinned version is set.
    if (m_pinnedVersion)
        label += QStringLiteral(" 📌");
    return label;
}

}  // namespace pvx
