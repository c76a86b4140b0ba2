/*
 * Works out what an import preview displays by setting a pending prompt bundle against the one in
 * force. Module keys are sorted and split into new and existing ones, and each listed prompt text
 * is paired with its counterpart in the active bundle, from which its status follows. Two constant
 * tables decide which prompts are listed, in what order and under which label. The object holds
 * its own copies of both bundles and its methods only read them, so they can be called in any
 * order.
 */
#include "prompts/PreviewContent.h"

#include "common/Text.h"
#include "localization/UIStr.h"
#include "prompts/PromptManager.h"
#include "prompts/PromptScreenTexts.h"

#include <algorithm>
#include <utility>

namespace pvx {

namespace {

using Key = PromptScreenTexts::Key;

// Composes letters and their combining marks: "e" followed by U+0301 becomes the single "é". Keys
// and texts have to pass through this before they are compared, or equal-looking ones would
// differ.
QString nfc(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C);
}

QString versionText(qint64 version)
{
    return QStringLiteral("v") + QString::number(version);
}

// Keys sorted by the code points of their canonical forms; equal forms keep their order.
QStringList sortedKeys(QStringList keys)
{
    // Each canonical form is computed once and carried beside its key, so the sort need not
    // normalize at every comparison. The original spellings are what comes back, because
    // moduleItems and moduleFieldCount look keys up exactly.
    QList<std::pair<QString, QString>> keyed;
    keyed.reserve(keys.size());
    for (const QString &key : keys)
        keyed.append({nfc(key), key});
    // QString's own comparison goes by UTF-16 units and would put characters above U+FFFF, stored
    // as surrogates, before those from U+E000 to U+FFFF.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return text::codePointLess(a.first, b.first); });
    QStringList sorted;
    sorted.reserve(keyed.size());
    for (const auto &pair : std::as_const(keyed))
        sorted.append(pair.second);
    return sorted;
}

// Ties a label to the member it describes. moduleItems and moduleFieldCount walk the same table,
// so the count matches the number of items listed.
struct CaseField
{
    UIStr::LabelKey label;
    std::optional<QString> RemoteCasePrompt::*member;
};

// The module fields the lists show, in their order; the labels read the same in every language.
constexpr CaseField caseFields[] = {
    {UIStr::LabelKey::promptFieldSchema, &RemoteCasePrompt::schema},
    {UIStr::LabelKey::promptFieldLetterHU, &RemoteCasePrompt::letterSystemPromptHU},
    {UIStr::LabelKey::promptFieldLetterDE, &RemoteCasePrompt::letterSystemPromptDE},
    {UIStr::LabelKey::promptFieldLetterPL, &RemoteCasePrompt::letterSystemPromptPL},
    {UIStr::LabelKey::promptFieldTenyallas, &RemoteCasePrompt::tenyallasSystemPrompt},
};

// The key serves globalLabel and the member serves globalRows. All the members have the same type,
// so a key paired with the wrong member would still compile.
struct GlobalField
{
    const char *key;
    std::optional<QString> RemoteGlobalPrompts::*member;
    UIStr::LabelKey label;
};

// The global prompts the lists show, in their order. The base prompts and the user templates are
// left out on purpose: the preview shows the prompts a reader recognises by task.
constexpr GlobalField globalFields[] = {
    {"ocrUserPrompt", &RemoteGlobalPrompts::ocrUserPrompt, UIStr::LabelKey::promptGlobalOcr},
    {"classificationSystemPrompt", &RemoteGlobalPrompts::classificationSystemPrompt,
     UIStr::LabelKey::promptGlobalClassification},
    {"metadataSystemPrompt", &RemoteGlobalPrompts::metadataSystemPrompt, UIStr::LabelKey::promptGlobalMetadata},
    {"mergeTenyallasSystemPrompt", &RemoteGlobalPrompts::mergeTenyallasSystemPrompt,
     UIStr::LabelKey::promptGlobalMergeTenyallas},
    {"paragraphEvalSystemPrompt", &RemoteGlobalPrompts::paragraphEvalSystemPrompt,
     UIStr::LabelKey::promptGlobalParagraphEval},
    {"refValidationSystemPrompt", &RemoteGlobalPrompts::refValidationSystemPrompt,
     UIStr::LabelKey::promptGlobalRefValidation},
    {"spellcheckSystemPrompt", &RemoteGlobalPrompts::spellcheckSystemPrompt, UIStr::LabelKey::promptGlobalSpellcheck},
    {"corpusIurisSystemPrompt", &RemoteGlobalPrompts::corpusIurisSystemPrompt,
     UIStr::LabelKey::promptGlobalCorpusIuris},
    {"deadlineSystemPrompt", &RemoteGlobalPrompts::deadlineSystemPrompt, UIStr::LabelKey::promptGlobalDeadline},
};

QString labelIn(const GlobalField &field, AppLanguage language)
{
    return UIStr::label(field.label, PromptScreenTexts::textLanguage(language));
}

}  // namespace

qsizetype PreviewContent::PromptItem::characterCount() const
{
    // QString::size() would count UTF-16 units, giving 2 for a character above U+FFFF.
    return text::length(text);
}

// An empty activeBundle means that no bundle is in force, and every pending module and text then
// counts as new. The language is mapped by textLanguage once, here, so language() can differ from
// the one passed in.
PreviewContent::PreviewContent(RemotePromptBundle bundle, PromptValidationResult validation,
                               std::optional<RemotePromptBundle> activeBundle, AppLanguage language)
    : m_bundle(std::move(bundle)), m_validation(std::move(validation)), m_active(std::move(activeBundle)),
      m_language(PromptScreenTexts::textLanguage(language))
{}

bool PreviewContent::hasErrors() const
{
    return m_validation.hasErrors();
}

QStringList PreviewContent::moduleKeys() const
{
    return sortedKeys(m_bundle.prompts.keys());
}

QStringList PreviewContent::activeModuleKeys() const
{
    return m_active ? sortedKeys(m_active->prompts.keys()) : QStringList();
}

QStringList PreviewContent::newModuleKeys() const
{
    QStringList keys;
    // This and existingModuleKeys apply the same test with opposite outcomes, so each pending key
    // lands in exactly one of the two lists and both keep the sorted order.
    for (const QString &key : moduleKeys()) {
        if (isNewModule(key))
            keys.append(key);
    }
    return keys;
}

QStringList PreviewContent::existingModuleKeys() const
{
    QStringList keys;
    for (const QString &key : moduleKeys()) {
        if (!isNewModule(key))
            keys.append(key);
    }
    return keys;
}

PreviewContent::SummaryCounts PreviewContent::summaryCounts() const
{
    SummaryCounts counts;
    // The two module counts add up to the number of pending modules: with five pending, two of
    // them in force, they are 3 and 2.
    counts.newModules = int(newModuleKeys().size());
    counts.existingModules = int(existingModuleKeys().size());
    counts.global = hasGlobal() ? 1 : 0;
    return counts;
}

QList<PreviewContent::InfoCell> PreviewContent::infoCells() const
{
    const auto text = [this](Key key) { return PromptScreenTexts::text(key, m_language); };
    // The badge needs a strictly higher version: pending 5 against active 4 sets it, pending 4 or
    // 3 does not. Without an active bundle the pending version is compared with 0.
    const bool newer = m_active ? m_active->bundleVersion < m_bundle.bundleVersion : m_bundle.bundleVersion > 0;
    // An active bundle whose version is 0 or less reads as the built-in version, just as no bundle
    // does.
    const QString active =
        m_active && m_active->bundleVersion > 0 ? versionText(m_active->bundleVersion) : text(Key::builtInVersion);
    return {
        {text(Key::captionVersion), versionText(m_bundle.bundleVersion), newer},
        {text(Key::captionActiveVersion), active, false},
        {text(Key::captionDate), m_bundle.updatedAt, false},
        {text(Key::captionEngineVersion),
         m_bundle.engineVersion ? versionText(*m_bundle.engineVersion) : text(Key::notSpecified), false},
        {text(Key::captionOutputFormat), m_bundle.outputFormat.value_or(text(Key::notSpecified)), false},
        {text(Key::captionReleaseName), m_bundle.releaseName.value_or(PromptScreenTexts::missingReleaseName()), false},
    };
}

QString PreviewContent::moduleLabel(const QString &moduleKey) const
{
    for (const LegalCaseType type : LegalCaseType::allCases()) {
        // Only the given key is normalized, so an accented key matches only if caseTypeKey gives
        // its composed form.
        if (PromptManager::caseTypeKey(type) == nfc(moduleKey))
            return moduleTitle(type);
    }
    return moduleKey;
}

// The pointer leads into m_active and is valid only while this object lives and m_active is
// unchanged, so callers should use it at once and not keep it.
const RemoteCasePrompt *PreviewContent::activeModule(const QString &moduleKey) const
{
    if (!m_active)
        return nullptr;
    // The exact spelling is tried first. That spares the scan in the common case, and it wins if
    // the bundle holds two spellings of one key.
    const auto exact = m_active->prompts.constFind(moduleKey);
    if (exact != m_active->prompts.cend())
        return &exact.value();
    const QString canonical = nfc(moduleKey);
    // The container looks keys up by exact spelling, so finding an equivalent one means
    // normalizing each key in turn. The first match in iteration order is taken.
    for (auto it = m_active->prompts.cbegin(); it != m_active->prompts.cend(); ++it) {
        if (nfc(it.key()) == canonical)
            return &it.value();
    }
    return nullptr;
}

bool PreviewContent::isNewModule(const QString &moduleKey) const
{
    return activeModule(moduleKey) == nullptr;
}

QList<PreviewContent::PromptItem> PreviewContent::moduleItems(const QString &moduleKey) const
{
    QList<PromptItem> items;
    // The pending bundle is searched by exact spelling, unlike the active one, so pass keys as
    // moduleKeys gives them. An unknown key yields an empty list.
    const auto pending = m_bundle.prompts.constFind(moduleKey);
    if (pending == m_bundle.prompts.cend())
        return items;
    const RemoteCasePrompt *active = activeModule(moduleKey);
    for (const CaseField &field : caseFields) {
        // Only an absent field is skipped; an empty text is present and gets its own row.
        const std::optional<QString> &text = pending.value().*field.member;
        if (!text)
            continue;
        // A module or field missing from the active bundle leaves previous empty, which status()
        // reports as new_.
        items.append({UIStr::label(field.label, AppLanguage::hu), *text,
                      active ? active->*field.member : std::optional<QString>()});
    }
    return items;
}

int PreviewContent::moduleFieldCount(const QString &moduleKey) const
{
    const auto pending = m_bundle.prompts.constFind(moduleKey);
    if (pending == m_bundle.prompts.cend())
        return 0;
    return int(std::count_if(std::begin(caseFields), std::end(caseFields),
                             [&](const CaseField &field) { return (pending.value().*field.member).has_value(); }));
}

QList<PreviewContent::PromptItem> PreviewContent::globalRows() const
{
    QList<PromptItem> rows;
    if (!m_bundle.global)
        return rows;
    // Null when there is no active bundle or when it has no global section; every row then has no
    // previous text.
    const RemoteGlobalPrompts *active = m_active && m_active->global ? &*m_active->global : nullptr;
    for (const GlobalField &field : globalFields) {
        const std::optional<QString> &text = (*m_bundle.global).*field.member;
        if (!text)
            continue;
        rows.append({labelIn(field, m_language), *text, active ? active->*field.member : std::optional<QString>()});
    }
    return rows;
}

QString PreviewContent::moduleTitle(LegalCaseType type)
{
    // Without a default branch, a case type added later ends at the empty title below unless it
    // gets a branch here. moduleLabel would then show an empty label instead of the key.
    switch (type.value()) {
    case LegalCaseType::administrative:
        return UIStr::label(UIStr::LabelKey::promptModuleAdministrative, AppLanguage::hu);
    case LegalCaseType::misdemeanor:
        return UIStr::label(UIStr::LabelKey::promptModuleMisdemeanor, AppLanguage::hu);
    case LegalCaseType::civilLitigation:
        return UIStr::label(UIStr::LabelKey::promptModuleCivilLitigation, AppLanguage::hu);
    case LegalCaseType::inheritance:
        return UIStr::label(UIStr::LabelKey::promptModuleInheritance, AppLanguage::hu);
    case LegalCaseType::criminal:
        return UIStr::label(UIStr::LabelKey::promptModuleCriminal, AppLanguage::hu);
    case LegalCaseType::labor:
        return UIStr::label(UIStr::LabelKey::promptModuleLabor, AppLanguage::hu);
    case LegalCaseType::consumerProtection:
        return UIStr::label(UIStr::LabelKey::promptModuleConsumerProtection, AppLanguage::hu);
    case LegalCaseType::dataProtection:
        return UIStr::label(UIStr::LabelKey::promptModuleDataProtection, AppLanguage::hu);
    case LegalCaseType::realEstate:
        return UIStr::label(UIStr::LabelKey::promptModuleRealEstate, AppLanguage::hu);
    case LegalCaseType::enforcement:
        return UIStr::label(UIStr::LabelKey::promptModuleEnforcement, AppLanguage::hu);
    case LegalCaseType::education:
        return UIStr::label(UIStr::LabelKey::promptModuleEducation, AppLanguage::hu);
    case LegalCaseType::commercial:
        return UIStr::label(UIStr::LabelKey::promptModuleCommercial, AppLanguage::hu);
    case LegalCaseType::vaccination:
        return UIStr::label(UIStr::LabelKey::promptModuleVaccination, AppLanguage::hu);
    }
    return {};
}

QString PreviewContent::globalLabel(QStringView key, AppLanguage language)
{
    for (const GlobalField &field : globalFields) {
        if (key == QLatin1StringView(field.key))
            return labelIn(field, language);
    }
    return {};
}

bool PreviewContent::canonicallyEqual(const QString &a, const QString &b)
{
    // Identical strings have identical canonical forms, so the first test settles them without
    // normalizing either text.
    return a == b || nfc(a) == nfc(b);
}

PreviewContent::PromptItem::Status PreviewContent::statusOf(const QString &text, const std::optional<QString> &previous)
{
    // An empty previous text is not a missing one: it is compared like any other, so filling it in
    // counts as changed.
    if (!previous)
        return PromptItem::Status::new_;
    return canonicallyEqual(text, *previous) ? PromptItem::Status::unchanged : PromptItem::Status::changed;
}

QString PreviewContent::previewOf(const QString &text)
{
    // prefix gives the whole text back unless the text has more characters than the preview.
    const QString cut = text::prefix(text, previewLength);
    // The cut comes before the trimming, so white space at the start uses up part of the preview:
    // 5 spaces followed by 200 letters show 115 letters and the ellipsis.
    const QString head = text::trimmed(cut);
    // The untrimmed cut is measured, so the ellipsis means that characters were left out. A
    // 100-character text ending in a line break loses the break and gets no ellipsis.
    const bool longer = cut.size() < text.size();
    return longer ? head + QStringLiteral("…") : head;
}

}  // namespace pvx
