/*
 * Turns one extracted paragraph into what its card displays. recordData picks the value for a
 * role, partly through the static helpers, which derive badges, match groups, colours and headings
 * from their arguments alone and so can be called without a model. The badge and match helpers all
 * read the paragraph's map from jurisdiction key to match list, where a missing key and a key with
 * an empty list mean different things.
 */
#include "proposal/ParagraphCardModel.h"

#include "common/SystemColors.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/JurisdictionTexts.h"

namespace pvx {

namespace {

// Both match groups test against this key, so a match list belongs to exactly one of them.
const QString kInternational = QStringLiteral("INT");

}  // namespace

// The match lists are wrapped with fromValue because QVariant has no constructor for them; a
// reader takes them out as QList<JurisdictionMatch>. An unknown role gives an invalid QVariant.
QVariant ParagraphCardModel::recordData(const ExtractedLegalParagraph &item, int, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case CodeRole:
        return item.code;
    case IdRole:
        return item.id;
    case TitleRole:
        return item.title;
    case ContentRole:
        return item.content;
    case JurisdictionRole:
        return toRaw(item.jurisdiction);
    case IsSelectedRole:
        return item.isSelected;
    case ModeRole:
        return toRaw(item.mode);
    case SearchKeywordsRole:
        return item.searchKeywords;
    case BadgeCodesRole:
        return badgeCodes(item);
    case ShowsNoResultsRole:
        return showsNoResults(item);
    case InternationalMatchesRole:
        return QVariant::fromValue(internationalMatches(item));
    case OtherMatchesRole:
        return QVariant::fromValue(otherMatches(item));
    default:
        return {};
    }
}

// A new role needs an entry here as well as a case in recordData.
QHash<int, QByteArray> ParagraphCardModel::ownRoleNames() const
{
    return {{IdRole, "id"},
            {CodeRole, "code"},
            {TitleRole, "title"},
            {ContentRole, "content"},
            {JurisdictionRole, "jurisdiction"},
            {IsSelectedRole, "isSelected"},
            {ModeRole, "mode"},
            {SearchKeywordsRole, "searchKeywords"},
            {BadgeCodesRole, "badgeCodes"},
            {ShowsNoResultsRole, "showsNoResults"},
            {InternationalMatchesRole, "internationalMatches"},
            {OtherMatchesRole, "otherMatches"}};
}

QString ParagraphCardModel::shortCode(LegalJurisdiction jurisdiction)
{
    return jurisdictionCode(jurisdiction);
}

QString ParagraphCardModel::longName(LegalJurisdiction jurisdiction)
{
    return flagLabel(jurisdiction);
}

QStringList ParagraphCardModel::badgeCodes(const ExtractedLegalParagraph &paragraph)
{
    // QMap keeps its keys in ascending order.
    QStringList codes;
    // With {"DE": [], "HU": [a], "INT": [b]} the result is "HU", "INT".
    for (auto it = paragraph.matchesByJurisdiction.cbegin(); it != paragraph.matchesByJurisdiction.cend(); ++it) {
        if (!it.value().isEmpty())
            codes.append(it.key());
    }
    return codes;
}

bool ParagraphCardModel::showsNoResults(const ExtractedLegalParagraph &paragraph)
{
    // Tests the map and not its lists: {"DE": []} has a key, so this is false although there is
    // nothing to list.
    return paragraph.matchesByJurisdiction.isEmpty();
}

bool ParagraphCardModel::showsMatches(const ExtractedLegalParagraph &paragraph)
{
    return !paragraph.matchesByJurisdiction.isEmpty();
}

QList<JurisdictionMatch> ParagraphCardModel::internationalMatches(const ExtractedLegalParagraph &paragraph)
{
    // An absent key yields an empty list, so callers need no check first.
    return paragraph.matchesByJurisdiction.value(kInternational);
}

QList<JurisdictionMatch> ParagraphCardModel::otherMatches(const ExtractedLegalParagraph &paragraph)
{
    QList<JurisdictionMatch> matches;
    for (auto it = paragraph.matchesByJurisdiction.cbegin(); it != paragraph.matchesByJurisdiction.cend(); ++it) {
        // Appending a list adds its elements, which flattens the groups: {"DE": [a, b], "INT":
        // [c], "US": [d]} gives a, b, d.
        if (it.key() != kInternational)
            matches.append(it.value());
    }
    return matches;
}

QColor ParagraphCardModel::positionColor(LegalPositionMode mode)
{
    return mode == LegalPositionMode::pro ? SystemColors::orange() : SystemColors::blue();
}

QColor ParagraphCardModel::borderColor(bool selected, LegalPositionMode mode)
{
    // The mode has no effect on an unselected card. setAlphaF replaces the alpha instead of
    // scaling it, so the two factors are multiplied first: 0.6 * 0.18 = 0.108.
    QColor color = selected ? positionColor(mode) : QColor(235, 235, 245);
    color.setAlphaF(selected ? 0.35f : 0.6f * 0.18f);
    return color;
}

UIStr::LabelKey ParagraphCardModel::matchesHeading(LegalPositionMode mode)
{
    // Compares the raw text, so this depends on the exact spelling in the mode table; whatever is
    // not "PRO" gets the contradicting heading.
    return toRaw(mode) == QLatin1String("PRO") ? UIStr::LabelKey::supportingMatches
                                               : UIStr::LabelKey::contradictingMatches;
}

QString ParagraphCardModel::sourceLine(AppLanguage language, LegalJurisdiction jurisdiction)
{
    return UIStr::label(UIStr::LabelKey::paragraphSourceLine, language).arg(longName(jurisdiction));
}

}  // namespace pvx

#include "moc_ParagraphCardModel.cpp"
