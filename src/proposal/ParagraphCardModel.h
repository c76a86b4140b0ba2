#pragma once

#include "common/RecordListModel.h"
#include "legalrefs/LegalJurisdiction.h"
#include "localization/AppLanguage.h"
#include "localization/UIStr.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/JurisdictionMatch.h"
#include "proposal/LegalPositionMode.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace pvx {

// The paragraph cards of the proposal screen, one row per extracted paragraph in list order, and
// what a card shows apart from the widget: the jurisdiction labels, the badges of the
// jurisdictions with equivalents, the match groups with the international law first, and the
// position colour (PRO orange, CONTRA blue). Jurisdiction labels are the same in every language.
//
// The state's paragraph list is the contents: a change of one paragraph (its selection, its
// matches arriving) announces that row alone.
class ParagraphCardModel : public RecordListModel<ExtractedLegalParagraph>
{
    Q_OBJECT

public:
    enum Role {
        IdRole = FirstOwnRole,
        CodeRole,  // also the display text
        TitleRole,
        ContentRole,
        JurisdictionRole,  // raw value of the paragraph's jurisdiction
        IsSelectedRole,
        ModeRole,  // "PRO" or "CONTRA"
        SearchKeywordsRole,
        BadgeCodesRole,            // badgeCodes()
        ShowsNoResultsRole,        // showsNoResults()
        InternationalMatchesRole,  // internationalMatches(), a QList<JurisdictionMatch>
        OtherMatchesRole,          // otherMatches(), a QList<JurisdictionMatch>
    };
    Q_ENUM(Role)

    using RecordListModel::RecordListModel;

    // The database code of the jurisdiction as a badge ("HU", ...; the UCC counts as "US").
    static QString shortCode(LegalJurisdiction jurisdiction);
    // The flag and Hungarian name ("🇭🇺 Magyarország", "📜 UCC").
    static QString longName(LegalJurisdiction jurisdiction);

    // Keys of the matches in ascending order whose lists are not empty; "INT" is not set apart.
    static QStringList badgeCodes(const ExtractedLegalParagraph &paragraph);
    // The "no results" badge: only when there are no keys at all. Keys that all hold empty lists
    // show neither a code badge nor this one.
    static bool showsNoResults(const ExtractedLegalParagraph &paragraph);
    // The matches section of the expanded body: shown when there is at least one key.
    static bool showsMatches(const ExtractedLegalParagraph &paragraph);

    // The "INT" group, in list order.
    static QList<JurisdictionMatch> internationalMatches(const ExtractedLegalParagraph &paragraph);
    // The other keys' matches: keys in ascending order, each list in its order.
    static QList<JurisdictionMatch> otherMatches(const ExtractedLegalParagraph &paragraph);

    static QColor positionColor(LegalPositionMode mode);
    // The card's outline: the position colour at 0.35 when selected, the secondary colour at 0.18
    // when not.
    static QColor borderColor(bool selected, LegalPositionMode mode);
    static UIStr::LabelKey matchesHeading(LegalPositionMode mode);
    // "Forrás (🇭🇺 Magyarország)"; Hungarian, German and Polish have their own format.
    static QString sourceLine(AppLanguage language, LegalJurisdiction jurisdiction);

protected:
    QVariant recordData(const ExtractedLegalParagraph &item, int row, int role) const override;
    QHash<int, QByteArray> ownRoleNames() const override;
};

}  // namespace pvx
