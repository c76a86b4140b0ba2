/*
 * Judges a decoded prompt bundle and returns what is wrong with it as a list of warnings and
 * errors. validateBundle runs its checks in a fixed order, from the version and date through the
 * case prompts to the global section, and each check appends to one result without stopping the
 * later ones; only a missing global section ends the run early. Texts are looked up by JSON key
 * through the field tables of the two record types, so the key lists here must match those tables.
 * The result's own methods then pick out the errors.
 */
#include "prompts/PromptValidation.h"

#include "common/Text.h"
#include "legalrefs/LegalCaseType.h"
#include "localization/UIStr.h"
#include "prompts/PromptManager.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace pvx {

namespace {

using Severity = PromptValidationIssue::Severity;

bool isBlank(const QString &text)
{
    return text::trimmed(text).isEmpty();
}

// month must be 1 to 12, since month - 1 indexes the table; isIsoFullDate tests that range first.
// A year divisible by 100 is a leap year only when 400 divides it too: 2000 gives 29 days for
// February, 1900 gives 28.
int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// ISO 8601 calendar date in the extended full-date form only: exactly YYYY-MM-DD with ASCII
// digits, a real month and a day that exists in it. Nothing may come before or after, so a date
// with a time part, one-digit months or days, or 2025-02-30 are not accepted.
bool isIsoFullDate(const QString &text)
{
    // The length test must come first: it guarantees that positions 4 and 7, and the digits up to
    // position 9, can be read.
    if (text.size() != 10 || text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-'))
        return false;
    auto number = [&text](int from, int length, int &out) {
        out = 0;
        for (int i = from; i < from + length; ++i) {
            // Comparing with '0' and '9' keeps out the digits of other scripts, which
            // QChar::isDigit would accept.
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day))
        return false;
    // The month range guards the table lookup in daysInMonth, so it has to stay to the left of
    // that call. For 2025-02-30 the month passes, but 30 is more than 28 and the date fails.
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

// The global keys whose blank text is reported; the two base prompts are deliberately left out.
const std::array<QLatin1StringView, 11> kCheckedGlobalKeys = {
    QLatin1StringView("ocrUserPrompt"),
    QLatin1StringView("classificationSystemPrompt"),
    QLatin1StringView("metadataSystemPrompt"),
    QLatin1StringView("mergeTenyallasSystemPrompt"),
    QLatin1StringView("paragraphEvalSystemPrompt"),
    QLatin1StringView("refValidationSystemPrompt"),
    QLatin1StringView("spellcheckSystemPrompt"),
    QLatin1StringView("corpusIurisSystemPrompt"),
    QLatin1StringView("deadlineSystemPrompt"),
    QLatin1StringView("tenyallasUserTemplate"),
    QLatin1StringView("bizonyitekokUserTemplate"),
};

// The case-prompt keys whose blank text is reported; the case-type layer is never examined.
const std::array<QLatin1StringView, 5> kCheckedCaseKeys = {
    QLatin1StringView("schema"),
    QLatin1StringView("letterSystemPromptHU"),
    QLatin1StringView("letterSystemPromptDE"),
    QLatin1StringView("letterSystemPromptPL"),
    QLatin1StringView("tenyallasSystemPrompt"),
};

// Finds the row with the key and reads the record through its member pointer; the reference points
// into record and lives no longer than it. A key without a row would reach Q_UNREACHABLE, which is
// undefined behaviour, so each key in the two lists above needs a row of exactly the same
// spelling.
template<typename Record, std::size_t N>
const std::optional<QString> &fieldOf(const Record &record, QLatin1StringView key,
                                      const std::array<typename Record::Field, N> &fields)
{
    for (const auto &field : fields) {
        if (field.key == key)
            return record.*field.member;
    }
    Q_UNREACHABLE();
}

// An absent or empty template passes here, as an empty one is already reported as blank. One of
// spaces alone gets both the blank warning and the placeholder error. The match is case-sensitive,
// so "{{document}}" does not count.
bool lacksDocumentPlaceholder(const std::optional<QString> &templ)
{
    return templ && !templ->isEmpty() && !templ->contains(QStringLiteral("{{DOCUMENT}}"));
}

// The checks' messages read Hungarian whatever the interface language.
QString checkText(UIStr::LabelKey key)
{
    return UIStr::label(key, AppLanguage::hu);
}

}  // namespace

QList<PromptValidationIssue> PromptValidationResult::errors() const
{
    QList<PromptValidationIssue> list;
    for (const PromptValidationIssue &issue : issues) {
        if (issue.severity == Severity::error)
            list.append(issue);
    }
    return list;
}

bool PromptValidationResult::hasErrors() const
{
    return std::any_of(issues.cbegin(), issues.cend(),
                       [](const PromptValidationIssue &issue) { return issue.severity == Severity::error; });
}

// Without errors the result is an empty string; warnings are left out.
QString PromptValidationResult::joinedErrorMessages() const
{
    QStringList messages;
    for (const PromptValidationIssue &issue : errors())
        messages.append(issue.message);
    return messages.join(QStringLiteral(" | "));
}

// Entries must be lower-case because validateBundle lowers the declared format before the lookup:
// "JSON" passes, "xml" gives a warning.
const QSet<QString> &acceptedOutputFormats()
{
    static const QSet<QString> formats = {QStringLiteral("json"), QStringLiteral("markdown"), QStringLiteral("text"),
                                          QStringLiteral("mixed")};
    return formats;
}

PromptValidationResult validateBundle(const RemotePromptBundle &bundle)
{
    PromptValidationResult result;
    auto add = [&result](const QString &field, const QString &message, Severity severity) {
        result.issues.append({QUuid::createUuid(), field, message, severity});
    };

    if (bundle.bundleVersion < 1) {
        add(QStringLiteral("bundleVersion"),
            checkText(UIStr::LabelKey::promptCheckBundleVersion).arg(bundle.bundleVersion), Severity::error);
    }

    // Only spaces and tabs make the date blank: a date of line breaks is content, and the
    // date test below then warns about it.
    if (text::trimmedSpacesAndTabs(bundle.updatedAt).isEmpty()) {
        add(QStringLiteral("updatedAt"), checkText(UIStr::LabelKey::promptCheckUpdatedAtMissing), Severity::error);
    } else if (!isIsoFullDate(bundle.updatedAt)) {
        add(QStringLiteral("updatedAt"), checkText(UIStr::LabelKey::promptCheckUpdatedAtInvalid).arg(bundle.updatedAt),
            Severity::warning);
    }

    // An absent engine version is accepted; any present value other than the supported one is an
    // error, lower ones included.
    if (bundle.engineVersion && *bundle.engineVersion != supportedEngineVersion) {
        add(QStringLiteral("engineVersion"),
            checkText(UIStr::LabelKey::promptCheckEngineVersion)
                .arg(QString::number(*bundle.engineVersion), QString::number(supportedEngineVersion)),
            Severity::error);
    }

    if (bundle.outputFormat && !acceptedOutputFormats().contains(bundle.outputFormat->toLower())) {
        add(QStringLiteral("outputFormat"),
            checkText(UIStr::LabelKey::promptCheckOutputFormat).arg(*bundle.outputFormat), Severity::warning);
    }

    if (bundle.prompts.isEmpty()) {
        add(QStringLiteral("prompts"), checkText(UIStr::LabelKey::promptCheckPromptsEmpty), Severity::error);
    }

    // Derived from the case types at each call, so a new case type is known here at once.
    QSet<QString> knownKeys;
    for (LegalCaseType type : LegalCaseType::allCases())
        knownKeys.insert(PromptManager::caseTypeKey(type));
    QStringList unknownKeys;
    for (auto it = bundle.prompts.constBegin(); it != bundle.prompts.constEnd(); ++it) {
        if (!knownKeys.contains(it.key()))
            unknownKeys.append(it.key());
    }
    if (!unknownKeys.isEmpty()) {
        // All unknown keys share one warning. The map's order compares UTF-16 units, so the list
        // is sorted again with codePointLess before it is joined.
        std::sort(unknownKeys.begin(), unknownKeys.end(),
                  [](const QString &a, const QString &b) { return text::codePointLess(a, b); });
        add(QStringLiteral("prompts.*"),
            checkText(UIStr::LabelKey::promptCheckUnknownKeys).arg(unknownKeys.join(QStringLiteral(", "))),
            Severity::warning);
    }

    for (auto it = bundle.prompts.constBegin(); it != bundle.prompts.constEnd(); ++it) {
        for (QLatin1StringView key : kCheckedCaseKeys) {
            const std::optional<QString> &value = fieldOf(it.value(), key, RemoteCasePrompt::fields());
            if (value && isBlank(*value)) {
                // A blank schema under "criminal" is reported with the field
                // "prompts.criminal.schema", while the message names "criminal.schema". Unknown
                // case keys are examined in the same way.
                const QString path = it.key() + QLatin1Char('.') + key;
                add(QStringLiteral("prompts.") + path, checkText(UIStr::LabelKey::promptCheckEmptyText).arg(path),
                    Severity::warning);
            }
        }
    }

    // Returning here keeps the dereference below valid.
    if (!bundle.global) {
        add(QStringLiteral("global"), checkText(UIStr::LabelKey::promptCheckGlobalMissing), Severity::warning);
        return result;
    }

    const RemoteGlobalPrompts &global = *bundle.global;
    for (QLatin1StringView key : kCheckedGlobalKeys) {
        const std::optional<QString> &value = fieldOf(global, key, RemoteGlobalPrompts::fields());
        if (value && isBlank(*value)) {
            add(QStringLiteral("global.") + key, checkText(UIStr::LabelKey::promptCheckGlobalEmpty).arg(key),
                Severity::warning);
        }
    }
    if (lacksDocumentPlaceholder(global.tenyallasUserTemplate)) {
        add(QStringLiteral("global.tenyallasUserTemplate"), checkText(UIStr::LabelKey::promptCheckTenyallasPlaceholder),
            Severity::error);
    }
    if (lacksDocumentPlaceholder(global.bizonyitekokUserTemplate)) {
        add(QStringLiteral("global.bizonyitekokUserTemplate"),
            checkText(UIStr::LabelKey::promptCheckBizonyitekokPlaceholder), Severity::error);
    }
    return result;
}

}  // namespace pvx
