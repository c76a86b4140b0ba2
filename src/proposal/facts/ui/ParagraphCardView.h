#pragma once

#include "localization/AppLanguage.h"
#include "proposal/ExtractedLegalParagraph.h"
#include "proposal/LegalPositionMode.h"

#include <QFrame>
#include <QPointer>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace pvx {

class JurisdictionMatchListModel;
class ModelRowLayout;
class ParagraphsActions;

// The card of one found paragraph on the paragraphs tab. Collapsed it shows its header: the
// selection checkbox, then a header that takes clicks over its whole area (empty space included)
// with the code, the jurisdiction badge, the badges of the jurisdictions with equivalents (or "no
// results"), the title and the chevron. Expanded it adds the source and the full text and the
// equivalents, the international-law group first.
//
// The checkbox writes the paragraph's selection through the actions; the expanded state is the
// card's own view state and starts collapsed. Expanding goes through the animation switch.
class ParagraphCardView : public QFrame
{
    Q_OBJECT

public:
    ParagraphCardView(const ExtractedLegalParagraph &paragraph, LegalPositionMode positionMode, AppLanguage language,
                      ParagraphsActions &actions, QWidget *parent = nullptr);

    // Shows the paragraph, position and language given; keeps the expanded state.
    void update(const ExtractedLegalParagraph &paragraph, LegalPositionMode positionMode, AppLanguage language);

    QUuid paragraphId() const { return m_paragraph.id; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    QCheckBox *checkbox() const { return m_checkbox; }
    QWidget *header() const { return m_header; }
    // Texts of the badges after the code, in order.
    QStringList badgeTexts() const;
    QList<QLabel *> badges() const;
    QLabel *jurisdictionBadge() const { return m_jurisdiction; }
    QWidget *body() const { return m_body; }
    QColor borderColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildHeaderLines();
    void refreshHeader();
    void buildBody();
    QWidget *buildMatches();
    void followMatches();
    void refreshBody();

    ParagraphsActions &m_actions;
    ExtractedLegalParagraph m_paragraph;
    LegalPositionMode m_mode;
    AppLanguage m_language;
    bool m_expanded = false;
    QCheckBox *m_checkbox;
    QWidget *m_header;
    QVBoxLayout *m_lines;
    QLabel *m_chevron;
    // The header, made once and kept up to date.
    QHBoxLayout *m_firstLine = nullptr;
    QLabel *m_code = nullptr;
    QLabel *m_jurisdiction = nullptr;
    QList<QLabel *> m_matchBadges;
    QLabel *m_noResults = nullptr;
    QLabel *m_title = nullptr;
    // The equivalents of the two groups, the rows of the body.
    JurisdictionMatchListModel *m_internationalMatches = nullptr;
    JurisdictionMatchListModel *m_otherMatches = nullptr;
    // The body, made at the first unfolding and kept up to date after.
    QPointer<QWidget> m_body;
    QLabel *m_sourceLine = nullptr;
    QLabel *m_content = nullptr;
    QWidget *m_noMatchesInset = nullptr;
    QLabel *m_noMatches = nullptr;
    QWidget *m_matchesDivider = nullptr;
    QWidget *m_matches = nullptr;
    QLabel *m_matchesHeading = nullptr;
    QWidget *m_internationalGroup = nullptr;
    QLabel *m_internationalHeading = nullptr;
    QWidget *m_internationalDivider = nullptr;
    QVBoxLayout *m_groupColumn = nullptr;
    QVBoxLayout *m_matchColumn = nullptr;
    ModelRowLayout *m_internationalRows = nullptr;
    ModelRowLayout *m_otherRows = nullptr;
    QVBoxLayout *m_column;
};

}  // namespace pvx
