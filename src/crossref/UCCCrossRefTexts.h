#pragma once

#include "crossref/UCCCrossRefDirection.h"
#include "crossref/UCCGenfiTable.h"
#include "legaldb/LegalCode.h"
#include "legaldb/LegalParagraph.h"
#include "localization/AppLanguage.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace pvx {

// The cross-reference window's texts that depend on its mode or on a record, in the language the
// window's texts are chosen in (UCCCrossRefViewState::textLanguage). The fixed captions come straight
// from the label table.
namespace UCCCrossRefTexts {

QString title(AppLanguage language);
QString subtitle(UCCCrossRefDirection direction, AppLanguage language);
QString tabLabel(UCCCrossRefDirection direction, AppLanguage language);

// The article picker's entry: the code, " — " and the part of the name after its first colon
// (trimmed of spaces and tabs), or the whole name when it has no colon.
QString articleLabel(const LegalCode &article);

// Whether a section row carries the Geneva check mark: its number parses as a UCC section number
// that the table lists.
bool hasGenevaCounterpart(const LegalParagraph &section, const UCCGenfiMap &map);

// The text pane's language label and its prompt without a source.
QString textLabel(UCCCrossRefDirection direction, AppLanguage language);
QString textPrompt(UCCCrossRefDirection direction, AppLanguage language);
// "Genfi megfelelők: 1. cikk, 2. cikk" for a section the table lists (every number of its row, in
// order); none when the section has no number, no section number or no row.
std::optional<QString> genevaLine(const LegalParagraph &source, const UCCGenfiMap &map, AppLanguage language);

// The target pane's title, its count ("%d találat", the same word for one as for many) and the
// message of its empty state.
QString targetTitle(UCCCrossRefDirection direction, AppLanguage language);
QString targetCount(qsizetype count, AppLanguage language);
QString targetEmpty(UCCCrossRefDirection direction, bool hasSource, AppLanguage language);
// Under the empty message of a source that found nothing: the terms its search looked for
// ("Keresett kifejezések: áru, adásvétel"), so the user sees why; empty without terms.
QString searchedTerms(const QStringList &terms, AppLanguage language);

}  // namespace UCCCrossRefTexts

}  // namespace pvx
