#pragma once

#include "legalrefs/LegalJurisdiction.h"

#include "localization/AppLanguage.h"
#include "proposal/LegalPositionMode.h"
#include <QHash>

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace pvx {

class ProposalScreen;

// The case type, position and jurisdiction sections of the case form, one under the other. The
// case types show their icons and Hungarian names in every language; PRO is orange and CONTRA
// blue when selected; Russia is never offered.
class CaseSettingsSections : public QWidget
{
    Q_OBJECT

public:
    explicit CaseSettingsSections(ProposalScreen &screen, QWidget *parent = nullptr);

    // The jurisdictions offered, in grid order.
    static const QList<LegalJurisdiction> &offeredJurisdictions();
    static QString jurisdictionLabel(LegalJurisdiction jurisdiction, AppLanguage language);
    static QString positionLabel(LegalPositionMode position, AppLanguage language);

    QComboBox *caseTypePicker() const { return m_picker; }
    QPushButton *positionButton(LegalPositionMode position) const;
    QPushButton *jurisdictionChip(LegalJurisdiction jurisdiction) const { return m_chips.value(jurisdiction); }
    QLabel *noJurisdictionWarning() const { return m_warning; }

private:
    void refreshTexts();
    void refreshSelection();

    ProposalScreen &m_screen;
    QLabel *m_caseTypeCaption;
    QComboBox *m_picker;
    QLabel *m_positionCaption;
    QPushButton *m_pro;
    QPushButton *m_contra;
    QLabel *m_jurisdictionCaption;
    QHash<LegalJurisdiction, QPushButton *> m_chips;
    QLabel *m_warning;
};

}  // namespace pvx
