#include "proposal/letter/LetterPrompt.h"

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

bool isRepresentativeCase(LegalCaseType type)
{
    return type == LegalCaseType::vaccination || type == LegalCaseType::administrative;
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

CaseVariant caseVariant(LegalCaseType type)
{
    if (isRepresentativeCase(type)) {
        return {
            QStringLiteral(u"❌ TILOS befejezetlen mondattal végezni — a **72 órás** visszautasítás mondata "
                           u"KÖTELEZŐEN lezárul\n❌ TILOS a Tanúk sort kihagyni — KÖTELEZŐ ELEM"),
            QStringLiteral(u"- **PERSONA FICTA**, **72 óra**, **kereskedelmi visszautasítás**: **félkövér**"),
            QStringLiteral(u"☐ A 72 órás visszautasítás mondata befejezett?\n☐ Tanúk sor szerepel a levél végén?"),
            QStringLiteral(u"Törvényes képviselő (levélíró, aláíró)"),
            QStringLiteral(u"- FIGYELEM — \"a Személy\" (kk. [NÉV] a felperes) NEM a törvényes képviselő. A Személy "
                           u"nevét a FŐ DOKUMENTUMBÓL olvasd ki."),
        };
    }
    return {
        QStringLiteral(u"❌ TILOS kereskedelmi visszautasítást beilleszteni — ") + type.toRaw()
            + QStringLiteral(u" ügybe NEM tartozik, félrevezeti a bíróságot\n❌ TILOS Tanúk szekciót hozzáadni — "
                             u"polgári/munkajogi keresetlevélben nincs helye"),
        QStringLiteral(u"- Felperes neve első előforduláskor teljes névvel, utána csak \"a felperes\" vagy \"a "
                       u"munkavállaló\""),
        QStringLiteral(u"☐ Nincs kereskedelmi visszautasítás a keresetben?\n☐ Nincs Tanúk szekció a keresetben?"),
        QStringLiteral(u"Felperes (levélíró, aláíró)"),
        QStringLiteral(u"- FIGYELEM — A felperes neve a dokumentumból azonosítható (pl. munkavállaló neve a "
                       u"szerződésben). Az aláírásba a felperes saját nevét és lakcímét írd — NEM \"törvényes "
                       u"képviselő\" minőségben."),
    };
}

QString builtInSystemPrompt(const QString &language, bool courtFiling, const QString &responseRaw)
{
    if (language == QLatin1String("de")) {
        return QStringLiteral(u"Du bist ein erfahrener deutscher Rechtsanwalt mit 20 Jahren Berufserfahrung,\nder ")
            + (courtFiling ? QStringLiteral(u"Klageschriften und gerichtliche Schriftsätze (ZPO/VwGO)")
                           : QStringLiteral(u"Behördenschreiben, Widersprüche und Einsprüche (VwVfG/VwGO)"))
            + QStringLiteral(u" verfasst.\nJede Behauptung belegst du mit einer konkreten Quelle aus dem "
                             u"Dokument.\nGibt es keine belegte Quelle — wird die Tatsache nicht aufgenommen.\n"
                             u"Deine Schreiben sind sachlich, präzise und rechtlich fundiert nach deutschem Recht.\n"
                             u"Du ergänzt niemals Tatsachen, die im Quelldokument nicht belegt sind.");
    }
    if (language == QLatin1String("pl")) {
        return QStringLiteral(u"Jesteś doświadczonym polskim radcą prawnym lub adwokatem z 20-letnim stażem,\nktóry "
                              u"sporządza ")
            + (courtFiling ? QStringLiteral(u"pisma procesowe, pozwy i skargi sądowe (KPC/PPSA)")
                           : QStringLiteral(u"pisma urzędowe, odwołania i wnioski administracyjne (KPA/KC)"))
            + QStringLiteral(u".\nZa każde twierdzenie podajesz konkretne źródło z dokumentu.\nJeśli nie ma źródła "
                             u"— faktu nie uwzględniasz.\nTwoje pisma są rzeczowe, precyzyjne i ugruntowane prawnie "
                             u"według prawa polskiego.\nNigdy nie uzupełniasz faktów, które nie są potwierdzone w "
                             u"źródle.");
    }
    const QString role = courtFiling ? QStringLiteral(u"keresetleveleket és bírósági beadványokat (") + responseRaw
            + QStringLiteral(u") szerkesztesz")
                                     : QStringLiteral(u"hatósági beadványokat (") + responseRaw
            + QStringLiteral(u") szerkesztesz — NEM peres keresetleveleket");
    const QString gap(25, QLatin1Char(' '));
    return QStringLiteral(u"Te egy 20 éves tapasztalattal rendelkező magyar közigazgatási jogász vagy, aki ") + role
        + QLatin1Char('.') + gap
        + QStringLiteral(u"Minden állítás mögé forrást adsz meg. Ha nincs forrás az iratban — az adott tényt nem "
                         u"szerepelteted.")
        + gap
        + QStringLiteral(u"Leveleid határozottak, tényszerűek és jogszabályra alapozottak. Soha nem egészíted ki "
                         u"saját következtetéssel a forrásban nem szereplő tényeket.");
}

LetterLanguage templateLanguage(const QString &language)
{
    if (language == QLatin1String("de"))
        return LetterLanguage::german;
    if (language == QLatin1String("pl"))
        return LetterLanguage::polish;
    return LetterLanguage::hungarian;
}

const QString prohibitions =
    QStringLiteral(u"\nABSZOLÚT TILTÁSOK:\n"
                   u"❌ TILOS kitalálni bármilyen tényt — csak a forrásból szó szerint olvasható adat kerülhet be\n"
                   u"❌ TILOS azt írni hogy a fél \"nem válaszolt\" — ez a levél MAGA a válasz\n"
                   u"❌ TILOS dátumot, számot, nevet beírni ha az nem szerepel a forrásban\n"
                   u"❌ TILOS meta-utasítást bemásolni mint \"A fő dokumentumból kiolvasható tényállás:\"\n");

const QString formattingRules = QStringLiteral(
    u"\n❌ TILOS csillag (*) karaktert használni aláírás-vonal helyett — KÖTELEZŐ: ___________________________\n"
    u"❌ TILOS &nbsp; vagy bármilyen HTML entitás használata — CSAK normál szóköz megengedett\n"
    u"❌ TILOS szögletes zárójeles UTASÍTÁST kitöltetlenül hagyni — töltsd ki vagy hagyd ki az egész sort\n"
    u"\n"
    u"FORMÁZÁS — KÖTELEZŐ:\n"
    u"- Szekciócímek előtt: # jel\n"
    u"- \"felperes adatai;\" és \"alperes adatai;\" blokkok: _dőlt_\n"
    u"- Érdemi rész és kérelmek törzs bekezdései: **félkövér**\n"
    u"- Jogi hivatkozások: **félkövér** (Kp. 85. §, Alaptörvény E) Cikk, Eütv. 58. § stb.)\n"
    u"- \"a Személy\" hivatkozások szövegen belül: _dőlt_\n"
    u"- Törvényszöveg idézetek: _dőlt_\n");

const QString selfCheck = QStringLiteral(
    u"\n\nÖLELLENŐRZÉSI LISTA — mielőtt befejezed, ellenőrizd:\n"
    u"☐ A Személy neve a forrásból olvasva van (nem kitalálva)?\n"
    u"☐ Az ügyiratszám szó szerint szerepel a forrásban?\n"
    u"☐ Az Indokolás MINDEN mondata felperes perspektívából írt (\"Az alperes döntése...\" — nem \"A Hatóság "
    u"értesült...\")?\n"
    u"☐ Minden jogszabályi hivatkozás az adatbázis listából való?\n"
    u"☐ Nincs befejezetlen mondat a levélben?\n");

}  // namespace

QString letterLanguage(const ProposalLetterDocument &letter)
{
    switch (letter.jurisdiction) {
    case LegalJurisdiction::germany:
        return QStringLiteral("de");
    case LegalJurisdiction::poland:
        return QStringLiteral("pl");
    default:
        return QStringLiteral("hu");
    }
}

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
        if (pattern.keySentence)
            section += QStringLiteral(u"Kulcsmondat: ") + *pattern.keySentence + QLatin1Char('\n');
        section += QLatin1Char('\n');
    }
    return section;
}

QString letterFactsSection(const ProposalState &state)
{
    const QString merged = state.mergedTenyallas();
    if (!isBlank(merged))
        return QStringLiteral(u"\nÖSSZEVONT TÉNYÁLLÁS (több dokumentumból):\n") + merged + QLatin1Char('\n');
    const auto &facts = state.tenyallasResult();
    if (!facts)
        return {};
    const QString summary =
        facts->editedSummaryOverride.isEmpty() ? facts->summaryText() : facts->editedSummaryOverride;
    return QStringLiteral(u"\nREKONSTRUÁLT TÉNYÁLLÁS:\n") + summary + QLatin1Char('\n');
}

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
    if (entries.isEmpty())
        return {};
    return QStringLiteral(
               u"\nFELHASZNÁLÓ ÁLTAL KÉRT EXTRA HIVATKOZÁSOK (adatbázisból ellenőrzve, releváns):\n"
               u"Ezeket a hivatkozásokat tartalmilag illeszd be a levél megfelelő helyére, a levél logikáját "
               u"és stílusát követve. Ne erőltesd be — csak oda kerüljön ahol természetesen illeszkedik.\n")
        + entries;
}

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
    prompt.systemPrompt = bundled ? *bundled : builtInSystemPrompt(language, courtFiling, response);

    QStringList entries;
    for (const ExtractedLegalParagraph &paragraph : paragraphs)
        entries.append(paragraphPromptEntry(paragraph));

    QString user = letterReasoningBlock();
    user += QStringLiteral(u"\nDOKUMENTUMTÍPUS: ") + response
        + letterTemplate(templateLanguage(language), courtFiling, isRepresentativeCase(caseType), response);
    user += QStringLiteral("\n\n") + emDashRule + QStringLiteral(u"\nADATOK AZ ÜGYHÖZ:\n\nÜGYTÍPUS SÉMA:\n");
    user += promptLayer(caseType, prompts);
    user += QStringLiteral(u"\n\nFELHASZNÁLT JOGSZABÁLYOK AZ ADATBÁZISBÓL:\n") + entries.join(QStringLiteral("\n\n"));
    user += QStringLiteral("\n\n") + precedentsSection(state, database) + QLatin1Char('\n');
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
    user += QStringLiteral(u"\n\nFŐ DOKUMENTUM — ERRE VÁLASZOLSZ:\n") + text::prefix(state.documentText(), 8000);
    user +=
        QStringLiteral(u"\n\nAZONOSÍTOTT ADATOK:\n- Mai dátum: ") + letterDateLine(letter.jurisdiction, state.clock());
    user += QStringLiteral("\n- ") + variant.signerRole + QStringLiteral(": ") + orUnknown(letter.senderName)
        + QStringLiteral(", ") + letter.senderAddress;
    user += QLatin1Char('\n') + variant.signerNote;
    user += QStringLiteral("\n- Alperes: ") + orUnknown(letter.recipientName) + QStringLiteral(", ")
        + letter.recipientAddress;
    user += QStringLiteral(u"\n- Ügyiratszám: ") + orUnknown(letter.referenceNumber);
    user += QStringLiteral("\n\n") + extraReferencesSection(verdicts);
    user += QStringLiteral("\n\n") + emDashRule + prohibitions + variant.forbiddenLines;
    user += formattingRules + variant.boldRule;
    user += selfCheck + variant.checklistLines;
    prompt.userPrompt = user;
    return prompt;
}

}  // namespace pvx
