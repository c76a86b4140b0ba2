/*
 * Assembles the system and user prompts from which the engine drafts the letter. Three choices
 * steer the rest: the language follows the letter's jurisdiction, the court or authority wording
 * follows the reply type, and the signer's wording follows the case type. buildLetterPrompt then
 * appends the sections in a fixed order, from template and case data through law, precedents,
 * facts and the answered document to the closing rules. The section helpers for precedents, facts
 * and extra references return an empty string when they have nothing to add. Fixed wording comes
 * from text resources that are loaded once and shared.
 */
#include "proposal/letter/LetterPrompt.h"

#include "common/ResourceText.h"
#include "common/Text.h"
#include "legaldb/LegalDatabaseService.h"
#include "prompts/PromptManager.h"
#include "proposal/JurisdictionTexts.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/ProposalState.h"
#include "proposal/TenyallasResult.h"
#include "proposal/analysis/CaseTypeLayer.h"
#include "proposal/letter/LetterTemplates.h"

#include <algorithm>
#include <exception>

namespace pvx {

namespace {

const QString emDashRule(46, QChar(0x2014));

bool isBlank(const QString &text)
{
    return text::trimmed(text).isEmpty();
}

// Gives the engine an explicit word where a field is empty. A field holding just a space is passed
// on as it is.
QString orUnknown(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("ismeretlen") : text;
}

bool isCourtFilingResponse(DocumentResponseType response)
{
    // Compared by raw value, as the reply type is stored and shown.
    const QString raw = toRaw(response);
    return std::any_of(courtFilingResponseTypes.begin(), courtFilingResponseTypes.end(),
                       [&](DocumentResponseType type) { return toRaw(type) == raw; });
}

// Decides both the wording of the signer's rules and the letter template, so a case type added
// here changes the two together.
bool isRepresentativeCase(LegalCaseType type)
{
    return type == LegalCaseType::vaccination || type == LegalCaseType::administrative;
}

// The fixed texts of the letter request are text resources, so that they can be read and edited as
// the backend receives them; each is read once, on first use.
QString promptText(const char *name)
{
    // "selfCheck" is read from ":/letterPrompts/selfCheck.txt".
    return readResourceText(QStringLiteral(":/letterPrompts/%1.txt").arg(QLatin1String(name)));
}

// The five texts that differ between a person represented by a legal representative and a
// plaintiff who signs for themselves.
struct CaseVariant
{
    QString forbiddenLines;
    QString boldRule;
    QString checklistLines;
    QString signerRole;
    QString signerNote;
};

struct PromptTexts
{
    CaseVariant representative;
    CaseVariant plaintiff;  // "%1" in forbiddenLines stands for the case type
    QString systemGerman;   // "%1": the role
    QString roleGermanCourt;
    QString roleGermanAuthority;
    QString systemPolish;  // "%1": the role
    QString rolePolishCourt;
    QString rolePolishAuthority;
    QString systemHungarian;         // "%1": the role
    QString roleHungarianCourt;      // "%1": the reply type
    QString roleHungarianAuthority;  // "%1": the reply type
    QString prohibitions;
    QString formattingRules;
    QString selfCheck;
    QString extraReferencesHead;
};

// Joins prefix and name, so "plaintiff" and "BoldRule" read plaintiffBoldRule.txt. The order in
// the braces has to match the fields of CaseVariant: all are strings, so the compiler would not
// notice a swap.
CaseVariant variantTexts(const QByteArray &prefix)
{
    // The joined byte array is a temporary that lives until the call is done, which keeps the
    // pointer valid while promptText uses it.
    const auto text = [&](const char *name) { return promptText((prefix + name).constData()); };
    return {text("Forbidden"), text("BoldRule"), text("Checklist"), text("SignerRole"), text("SignerNote")};
}

// The shared texts keep their "%1" marks; callers fill them in on strings of their own, so one
// letter's values never reach the next.
const PromptTexts &promptTexts()
{
    static const PromptTexts texts{
        .representative = variantTexts("representative"),
        .plaintiff = variantTexts("plaintiff"),
        .systemGerman = promptText("systemGerman"),
        .roleGermanCourt = promptText("roleGermanCourt"),
        .roleGermanAuthority = promptText("roleGermanAuthority"),
        .systemPolish = promptText("systemPolish"),
        .rolePolishCourt = promptText("rolePolishCourt"),
        .rolePolishAuthority = promptText("rolePolishAuthority"),
        .systemHungarian = promptText("systemHungarian"),
        .roleHungarianCourt = promptText("roleHungarianCourt"),
        .roleHungarianAuthority = promptText("roleHungarianAuthority"),
        .prohibitions = promptText("prohibitions"),
        .formattingRules = promptText("formattingRules"),
        .selfCheck = promptText("selfCheck"),
        .extraReferencesHead = promptText("extraReferencesHead"),
    };
    return texts;
}

// Only the plaintiff wording names the case type, so only that branch fills in a mark, on a copy
// of the shared variant.
CaseVariant caseVariant(LegalCaseType type)
{
    if (isRepresentativeCase(type))
        return promptTexts().representative;
    CaseVariant variant = promptTexts().plaintiff;
    variant.forbiddenLines = variant.forbiddenLines.arg(type.toRaw());
    return variant;
}

// The fallback wording for a case type and language without a bundled prompt. The reply type
// appears in the Hungarian roles alone; the German and Polish texts take a role and nothing else.
QString builtInSystemPrompt(const QString &language, bool courtFiling, const QString &responseRaw)
{
    const PromptTexts &texts = promptTexts();
    if (language == QLatin1String("de"))
        return texts.systemGerman.arg(courtFiling ? texts.roleGermanCourt : texts.roleGermanAuthority);
    if (language == QLatin1String("pl"))
        return texts.systemPolish.arg(courtFiling ? texts.rolePolishCourt : texts.rolePolishAuthority);
    // Filled from the inside out: the reply type goes into the role first, then the finished role
    // into the system text.
    const QString role = (courtFiling ? texts.roleHungarianCourt : texts.roleHungarianAuthority).arg(responseRaw);
    return texts.systemHungarian.arg(role);
}

// Has to know the same codes as letterLanguage; a code missing here falls back to the Hungarian
// template.
LetterLanguage templateLanguage(const QString &language)
{
    if (language == QLatin1String("de"))
        return LetterLanguage::german;
    if (language == QLatin1String("pl"))
        return LetterLanguage::polish;
    return LetterLanguage::hungarian;
}

}  // namespace

QString letterLanguage(const ProposalLetterDocument &letter)
{
    // Every jurisdiction other than Germany and Poland, including one added later, gets a
    // Hungarian letter.
    switch (letter.jurisdiction) {
    case LegalJurisdiction::germany:
        return QStringLiteral("de");
    case LegalJurisdiction::poland:
        return QStringLiteral("pl");
    default:
        return QStringLiteral("hu");
    }
}

// Builds "- code: title", an indented line with up to 200 characters of the content, and one arrow
// line for each match in another jurisdiction's law. The limit applies to the content; codes and
// titles go in whole.
QString paragraphPromptEntry(const ExtractedLegalParagraph &paragraph)
{
    QString entry = QStringLiteral("- ") + paragraph.code + QStringLiteral(": ") + paragraph.title
        + QStringLiteral("\n  ") + text::prefix(paragraph.content, 200);
    for (auto it = paragraph.matchesByJurisdiction.cbegin(); it != paragraph.matchesByJurisdiction.cend(); ++it) {
        for (const JurisdictionMatch &match : it.value()) {
            entry += QStringLiteral(u"\n  → ")
                + (match.matchType == LegalPositionMode::pro ? QStringLiteral(u"TÁMOGATÓ")
                                                             : QStringLiteral(u"ELLENTMONDÓ"))
                + QStringLiteral(" [") + flagLabel(match.jurisdiction) + QStringLiteral("]: ") + match.code
                + QStringLiteral(u" – ") + match.title;
        }
    }
    return entry;
}

// An unreadable database and a case type without patterns give the same result, an empty section
// without its heading.
QString precedentsSection(const ProposalState &state, const LegalDatabaseService &database)
{
    const QString caseType = state.selectedCaseType().toRaw();
    QList<LegalDatabaseService::CasePattern> patterns;
    try {
        patterns = database.read([&](auto &db) { return LegalDatabaseService::casePatternsQuery(db, caseType, 2); });
    } catch (const std::exception &) {
        // The letter is drafted without precedents when the database cannot be read.
        return {};
    }
    if (patterns.isEmpty())
        return {};
    QString section = QStringLiteral(u"\nELŐZMÉNY ESETMINTÁK — hivatkozható precedensek:\n");
    for (const LegalDatabaseService::CasePattern &pattern : std::as_const(patterns)) {
        section += QLatin1Char('[') + pattern.patternId + QStringLiteral("] ") + pattern.title + QLatin1Char('\n')
            + QStringLiteral(u"Forrás: ") + pattern.source + QLatin1Char('\n') + QStringLiteral(u"Döntés: ")
            + pattern.decisionEssence + QLatin1Char('\n');
        // The key sentence is optional; without one its label is left out too.
        if (pattern.keySentence)
            section += QStringLiteral(u"Kulcsmondat: ") + *pattern.keySentence + QLatin1Char('\n');
        section += QLatin1Char('\n');
    }
    return section;
}

// Picks one source of facts by priority: the merged facts of several documents, then the
// reconstructed ones, then nothing. Merged facts made of white space alone count as missing.
QString letterFactsSection(const ProposalState &state)
{
    const QString merged = state.mergedTenyallas();
    if (!isBlank(merged))
        return QStringLiteral(u"\nÖSSZEVONT TÉNYÁLLÁS (több dokumentumból):\n") + merged + QLatin1Char('\n');
    const auto &facts = state.tenyallasResult();
    if (!facts)
        return {};
    // The user's edited summary replaces the generated one as a whole; the two are not combined.
    const QString summary =
        facts->editedSummaryOverride.isEmpty() ? facts->summaryText() : facts->editedSummaryOverride;
    return QStringLiteral(u"\nREKONSTRUÁLT TÉNYÁLLÁS:\n") + summary + QLatin1Char('\n');
}

// Lists the references judged relevant, each with up to 400 characters of its database text. A
// relevant reference without such text is still listed by name.
QString extraReferencesSection(const ExtraReferenceVerdictList &verdicts)
{
    QString entries;
    for (const ExtraReferenceVerdict &verdict : verdicts) {
        if (!verdict.relevant)
            continue;
        entries += QStringLiteral("- ") + verdict.reference + QLatin1Char('\n');
        if (!verdict.databaseText.isEmpty())
            entries += QStringLiteral(u"  Pontos adatbázis szöveg: ") + text::prefix(verdict.databaseText, 400)
                + QLatin1Char('\n');
    }
    // The entries are gathered before the heading is added, so a list with no relevant verdict
    // does not leave a heading with nothing under it.
    if (entries.isEmpty())
        return {};
    return promptTexts().extraReferencesHead + entries;
}

// Runs without waiting, so the whole prompt reflects the state at one moment. Paragraphs and
// verdicts come from the caller, and the paragraphs keep the order they are given in.
LetterPrompt buildLetterPrompt(const ProposalState &state, const QList<ExtractedLegalParagraph> &paragraphs,
                               const ExtraReferenceVerdictList &verdicts, const PromptManager &prompts,
                               const LegalDatabaseService &database)
{
    const ProposalLetterDocument letter = state.letterDocument();
    const LegalCaseType caseType = state.selectedCaseType();
    const QString response = toRaw(state.selectedResponse());
    const QString language = letterLanguage(letter);
    const bool courtFiling = isCourtFilingResponse(state.selectedResponse());
    const CaseVariant variant = caseVariant(caseType);

    LetterPrompt prompt;
    const std::optional<QString> bundled = prompts.letterSystemPrompt(caseType, language);
    // A bundled prompt is used as it stands; reply type and court wording affect the system prompt
    // only through the built-in fallback.
    prompt.systemPrompt = bundled ? *bundled : builtInSystemPrompt(language, courtFiling, response);

    QStringList entries;
    for (const ExtractedLegalParagraph &paragraph : paragraphs)
        entries.append(paragraphPromptEntry(paragraph));

    // The reasoning block opens the request. postProcessLetter later drops what a reply holds in
    // front of a separator line.
    QString user = letterReasoningBlock();
    user += QStringLiteral(u"\nDOKUMENTUMTÍPUS: ") + response
        + letterTemplate(templateLanguage(language), courtFiling, isRepresentativeCase(caseType), response);
    user += QStringLiteral("\n\n") + emDashRule + QStringLiteral(u"\nADATOK AZ ÜGYHÖZ:\n\nÜGYTÍPUS SÉMA:\n");
    user += promptLayer(caseType, prompts);
    // The heading is written even for an empty list; startLetterGeneration does not start a run
    // without a selected paragraph.
    user += QStringLiteral(u"\n\nFELHASZNÁLT JOGSZABÁLYOK AZ ADATBÁZISBÓL:\n") + entries.join(QStringLiteral("\n\n"));
    user += QStringLiteral("\n\n") + precedentsSection(state, database) + QLatin1Char('\n');
    // Blank background is left out with both its headings, so the engine is not told to work
    // through a document that is not there.
    if (!isBlank(state.caseBackground())) {
        user += QStringLiteral(u"ELŐZMÉNY DOKUMENTUM — ELSŐKÉNT DOLGOZD FEL:\n")
            + QStringLiteral(u"\nÜGYELŐZMÉNY — KORÁBBI LEVELEZÉS ÉS MULASZTÁSOK:\n") + state.caseBackground()
            + QLatin1Char('\n');
    }
    user += QLatin1Char('\n') + letterFactsSection(state) + QLatin1Char('\n');
    if (!isBlank(state.userCaseContext())) {
        user += QStringLiteral(u"\nFELHASZNÁLÓI SZEMPONTOK (vedd figyelembe ahol releváns, ignoráld ami nem "
                               u"kapcsolódik):\n")
            + state.userCaseContext() + QLatin1Char('\n');
    }
    // Limits the size of the request: only the first 8000 characters of the answered document are
    // sent.
    user += QStringLiteral(u"\n\nFŐ DOKUMENTUM — ERRE VÁLASZOLSZ:\n") + text::prefix(state.documentText(), 8000);
    // Uses the same letterDateLine as the plain-text letter, so the date given to the engine takes
    // the form that the letter frame prints.
    user +=
        QStringLiteral(u"\n\nAZONOSÍTOTT ADATOK:\n- Mai dátum: ") + letterDateLine(letter.jurisdiction, state.clock());
    // A missing name becomes "ismeretlen", while a missing address leaves nothing after the comma.
    user += QStringLiteral("\n- ") + variant.signerRole + QStringLiteral(": ") + orUnknown(letter.senderName)
        + QStringLiteral(", ") + letter.senderAddress;
    user += QLatin1Char('\n') + variant.signerNote;
    user += QStringLiteral("\n- Alperes: ") + orUnknown(letter.recipientName) + QStringLiteral(", ")
        + letter.recipientAddress;
    user += QStringLiteral(u"\n- Ügyiratszám: ") + orUnknown(letter.referenceNumber);
    user += QStringLiteral("\n\n") + extraReferencesSection(verdicts);
    // The rules come last, in pairs: each shared text is followed directly by the lines of the
    // signer's variant that continue it. Nothing is put between them, so the resource texts have
    // to bring their own line breaks.
    user += QStringLiteral("\n\n") + emDashRule + promptTexts().prohibitions + variant.forbiddenLines;
    user += promptTexts().formattingRules + variant.boldRule;
    user += promptTexts().selfCheck + variant.checklistLines;
    prompt.userPrompt = user;
    return prompt;
}

}  // namespace pvx
