/*
 * Turns the window's direction, records and counts into display strings; each function works from
 * its arguments and the label table alone, so no state is kept between calls. Captions choose a
 * label key by direction and look it up in the given language, and a few splice in a number, a
 * list of terms or part of an article's name. The Geneva check mark and the Geneva line share one
 * row lookup, so a section carries the mark exactly when it would also get a line.
 */
#include "crossref/UCCCrossRefTexts.h"

#include "common/Text.h"
#include "crossref/UCCCrossRefSources.h"
#include "localization/UIStr.h"

#include <QStringList>

namespace pvx::UCCCrossRefTexts {

using Direction = UCCCrossRefDirection;
using UIStr::LabelKey;

QString title(AppLanguage language)
{
    return UIStr::label(LabelKey::crossRefHeaderTitle, language);
}

QString subtitle(Direction direction, AppLanguage language)
{
    switch (direction) {
    case Direction::uccToHU:
        return UIStr::label(LabelKey::crossRefSubtitleUccToHU, language);
    case Direction::uccToGenf:
        return UIStr::label(LabelKey::crossRefSubtitleUccToGenf, language);
    case Direction::huToUCC:
        return UIStr::label(LabelKey::crossRefSubtitleHuToUCC, language);
    case Direction::glossary:
        return UIStr::label(LabelKey::crossRefSubtitleGlossary, language);
    }
    // Reaching this point is undefined behaviour, so a new direction needs its own case above. The
    // switch has no default, which lets the compiler warn about a missing one.
    Q_UNREACHABLE();
}

QString tabLabel(Direction direction, AppLanguage language)
{
    switch (direction) {
    case Direction::uccToHU:
        return UIStr::label(LabelKey::crossRefTabUccToHU, language);
    case Direction::uccToGenf:
        return UIStr::label(LabelKey::crossRefTabUccToGenf, language);
    case Direction::huToUCC:
        return UIStr::label(LabelKey::crossRefTabHuToUCC, language);
    case Direction::glossary:
        return UIStr::label(LabelKey::crossRefTabGlossary, language);
    }
    Q_UNREACHABLE();
}

QString articleLabel(const LegalCode &article)
{
    // Only the first colon splits the name, so "Article 3: Notes: general" gives "Notes: general".
    // A name that ends in its only colon leaves nothing after the dash.
    const qsizetype colon = article.name.indexOf(QLatin1Char(':'));
    const QString name = colon < 0 ? article.name : text::trimmedSpacesAndTabs(article.name.mid(colon + 1));
    return article.code + QStringLiteral(" \u2014 ") + name;
}

namespace {

// Null covers three cases alike: no number, a heading that does not begin with a section number,
// and a section without a row. The pointer leads into `map` itself, so it holds only while that
// map lives unchanged.
const QList<int> *genevaRow(const LegalParagraph &section, const UCCGenfiMap &map)
{
    if (!section.paragraphNumber)
        return nullptr;
    const std::optional<QString> number = UCCCrossRefSources::parseUCCSectionNumber(*section.paragraphNumber);
    if (!number)
        return nullptr;
    // constFind adds nothing to the map, and `&*row` hands out the stored list without copying it.
    const auto row = map.constFind(*number);
    return row == map.constEnd() ? nullptr : &*row;
}

}  // namespace

bool hasGenevaCounterpart(const LegalParagraph &section, const UCCGenfiMap &map)
{
    return genevaRow(section, map) != nullptr;
}

QString textLabel(Direction direction, AppLanguage language)
{
    // The choice follows the side the source text comes from: huToUCC starts from Hungarian text,
    // and the other directions share the UCC label.
    return UIStr::label(direction == Direction::huToUCC ? LabelKey::crossRefTextLabelHungarian
                                                        : LabelKey::crossRefTextLabelUCC,
                        language);
}

QString textPrompt(Direction direction, AppLanguage language)
{
    return UIStr::label(direction == Direction::huToUCC ? LabelKey::crossRefTextPromptHit
                                                        : LabelKey::crossRefTextPromptSection,
                        language);
}

std::optional<QString> genevaLine(const LegalParagraph &source, const UCCGenfiMap &map, AppLanguage language)
{
    const QList<int> *row = genevaRow(source, map);
    if (!row)
        return std::nullopt;
    QStringList articles;
    // For "3-104" the row {1, 2} gives "1. cikk, 2. cikk". These labels take no language, so only
    // the caption before them follows `language`.
    for (const int article : *row)
        articles.append(UCCCrossRefSources::genevaArticleLabel(article));
    return UIStr::label(LabelKey::crossRefGenevaLineLabel, language) + QStringLiteral(": ")
        + articles.join(QStringLiteral(", "));
}

QString targetTitle(Direction direction, AppLanguage language)
{
    switch (direction) {
    case Direction::huToUCC:
        return UIStr::label(LabelKey::crossRefTargetTitleUCC, language);
    case Direction::uccToGenf:
        return UIStr::label(LabelKey::crossRefTargetTitleGeneva, language);
    case Direction::uccToHU:
    case Direction::glossary:
        return UIStr::label(LabelKey::crossRefTargetTitleHungarian, language);
    }
    Q_UNREACHABLE();
}

QString targetCount(qsizetype count, AppLanguage language)
{
    return UIStr::label(LabelKey::crossRefTargetCount, language).replace(QStringLiteral("%d"), QString::number(count));
}

QString targetEmpty(Direction direction, bool hasSource, AppLanguage language)
{
    // The missing source is tested first, because an empty list means "nothing found" only once
    // there was something to search from.
    if (!hasSource) {
        return UIStr::label(direction == Direction::huToUCC ? LabelKey::crossRefTargetEmptyHit
                                                            : LabelKey::crossRefTargetEmptySection,
                            language);
    }
    return UIStr::label(
        direction == Direction::uccToGenf ? LabelKey::crossRefTargetNoGeneva : LabelKey::crossRefNoResults, language);
}

QString searchedTerms(const QStringList &terms, AppLanguage language)
{
    if (terms.isEmpty())
        return {};
    // The terms go in as plain text: a "%1" inside a term is not substituted again.
    return UIStr::label(LabelKey::crossRefSearchedTerms, language)
        .replace(QStringLiteral("%1"), terms.join(QStringLiteral(", ")));
}

}  // namespace pvx::UCCCrossRefTexts
