#pragma once

#include "legalrefs/LegalCaseType.h"
#include "localization/AppLanguage.h"
#include "prompts/PromptValidation.h"
#include "prompts/RemotePromptBundle.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace pvx {

// What the import preview shows of a pending bundle, derived afresh from the bundle, its
// validation and the bundle in force whenever the preview draws; nothing here is stored.
//
// Module keys and prompt texts are compared under canonical equivalence (a precomposed accented
// letter equals its decomposed form); case, white space and line breaks all count.
class PreviewContent
{
public:
    // One listed prompt text: its label, the pending text and the same prompt of the bundle in force.
    struct PromptItem
    {
        enum class Status { new_, changed, unchanged };

        QString label;
        QString text;
        std::optional<QString> previous;

        bool operator==(const PromptItem &) const = default;

        Status status() const { return statusOf(text, previous); }
        qsizetype characterCount() const;
        QString preview() const { return previewOf(text); }
    };

    // One cell of the bundle information grid.
    struct InfoCell
    {
        QString caption;
        QString value;
        bool newBadge = false;  // the "Új" badge beside the value
    };

    // The figures of the change summary.
    struct SummaryCounts
    {
        int newModules = 0;
        int existingModules = 0;
        int global = 0;  // 1 when the pending bundle has a global section, whatever it holds
    };

    static constexpr qsizetype previewLength = 120;
    // The section key of the global list among the unfolded sections.
    static QString globalSectionKey() { return QStringLiteral("__global__"); }

    PreviewContent(RemotePromptBundle bundle, PromptValidationResult validation,
                   std::optional<RemotePromptBundle> activeBundle, AppLanguage language);

    const RemotePromptBundle &bundle() const { return m_bundle; }
    const PromptValidationResult &validation() const { return m_validation; }
    const std::optional<RemotePromptBundle> &activeBundle() const { return m_active; }
    // The language the texts are in (Hungarian, English, German or Polish).
    AppLanguage language() const { return m_language; }

    // At least one issue is an error; warnings never count.
    bool hasErrors() const;

    // The pending module keys in code-point order of their canonical (NFC) forms.
    QStringList moduleKeys() const;
    // The keys of the bundle in force, sorted the same way; none without an active bundle.
    QStringList activeModuleKeys() const;
    // The module keys that the bundle in force lacks, and those it has (texts not compared).
    QStringList newModuleKeys() const;
    QStringList existingModuleKeys() const;
    bool hasGlobal() const { return m_bundle.global.has_value(); }
    SummaryCounts summaryCounts() const;

    // The six cells in reading order: version, active version, date, engine version, output
    // format, release name.
    QList<InfoCell> infoCells() const;

    // The module's row label: the title of the case type whose bundle key it is, else the key.
    QString moduleLabel(const QString &moduleKey) const;
    // Whether the bundle in force has no module under the key.
    bool isNewModule(const QString &moduleKey) const;
    // The listed fields (schema, three letters, facts) that the pending module holds, in that
    // order, each against the same field of the module in force. The case-type layer is not listed.
    QList<PromptItem> moduleItems(const QString &moduleKey) const;
    // How many listed fields the pending module holds, without reading their texts.
    int moduleFieldCount(const QString &moduleKey) const;
    // The nine listed global prompts that the pending bundle holds (an empty text included), in
    // their order, each against the same prompt of the bundle in force.
    QList<PromptItem> globalRows() const;

    // The module titles, Hungarian in every language.
    static QString moduleTitle(LegalCaseType type);
    // The label of a listed global prompt key in a language; empty for a key that is not listed.
    static QString globalLabel(QStringView key, AppLanguage language);

    static PromptItem::Status statusOf(const QString &text, const std::optional<QString> &previous);
    // The first 120 characters without white space at either end, followed by "…" when the text is
    // longer than that.
    static QString previewOf(const QString &text);
    static bool canonicallyEqual(const QString &a, const QString &b);

private:
    const RemoteCasePrompt *activeModule(const QString &moduleKey) const;

    RemotePromptBundle m_bundle;
    PromptValidationResult m_validation;
    std::optional<RemotePromptBundle> m_active;
    AppLanguage m_language;
};

}  // namespace pvx
