/*
 * Lays out three captioned sections and keeps their controls in step with ProposalState. A user's
 * choice is written to the state or passed to ProposalScreen, and the state's change signals lead
 * to refreshSelection(), which derives every highlight from the state instead of from the button
 * clicked. Language changes take the separate path through refreshTexts(). The static label
 * functions and the list of offered jurisdictions need no instance, so other code can use them
 * without building the sections.
 */
#include "proposal/screen/ui/CaseSettingsSections.h"

#include "common/Icons.h"
#include "localization/UIStr.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/ui/ProposalStyle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

// Filters the full list of jurisdictions on the first call and returns the same list from then on,
// so the reference stays valid for callers. The order of allCases() is kept, and with it the order
// of the chips in the grid.
const QList<LegalJurisdiction> &CaseSettingsSections::offeredJurisdictions()
{
    static const QList<LegalJurisdiction> offered = [] {
        QList<LegalJurisdiction> list;
        for (LegalJurisdiction j : allCases<LegalJurisdiction>())
            if (j != LegalJurisdiction::russia)
                list.append(j);
        return list;
    }();
    return offered;
}

QString CaseSettingsSections::jurisdictionLabel(LegalJurisdiction jurisdiction, AppLanguage language)
{
    // There is no default branch, so a compiler that checks enum switches can point out a newly
    // added jurisdiction that has no label. Russia has a label although it is not offered as a
    // chip, so a value that comes from elsewhere can still be named. The empty string after the
    // switch is reached only by a value outside the listed cases.
    switch (jurisdiction) {
    case LegalJurisdiction::usa:
        return UIStr::label(UIStr::LabelKey::jurisdictionChipUSA, language);
    case LegalJurisdiction::hungary:
        return UIStr::label(UIStr::LabelKey::jurisdictionChipHungary, language);
    case LegalJurisdiction::germany:
        return UIStr::label(UIStr::LabelKey::jurisdictionChipGermany, language);
    case LegalJurisdiction::uk:
        return UIStr::label(UIStr::LabelKey::jurisdictionChipUK, language);
    case LegalJurisdiction::poland:
        return UIStr::label(UIStr::LabelKey::jurisdictionChipPoland, language);
    case LegalJurisdiction::russia:
        return UIStr::label(UIStr::LabelKey::jurisdictionChipRussia, language);
    case LegalJurisdiction::international:
        return UIStr::label(UIStr::LabelKey::jurisdictionChipInternational, language);
    case LegalJurisdiction::ucc:
        return UIStr::label(UIStr::LabelKey::jurisdictionChipUCC, language);
    }
    return {};
}

QString CaseSettingsSections::positionLabel(LegalPositionMode position, AppLanguage language)
{
    return UIStr::label(position == LegalPositionMode::pro ? UIStr::LabelKey::positionProLabel
                                                           : UIStr::LabelKey::positionContraLabel,
                        language);
}

CaseSettingsSections::CaseSettingsSections(ProposalScreen &screen, QWidget *parent) : QWidget(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("caseSettingsSections"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // Adds a captioned box to the column and returns its layout for the section's control. The
    // caption is taken as a reference to the member pointer, because the label is created here and
    // the member must point to it afterwards. Calls therefore fix the order of the sections from
    // top to bottom.
    auto section = [&](QLabel *&caption) {
        auto *box = new QVBoxLayout;
        box->setSpacing(8);
        caption = label({}, 11, QFont::DemiBold, secondary(), this);
        box->addWidget(caption);
        column->addLayout(box);
        return box;
    };

    QVBoxLayout *caseType = section(m_caseTypeCaption);
    m_picker = new QComboBox(this);
    m_picker->setObjectName(QStringLiteral("caseTypePicker"));
    m_picker->setFont(proposalstyle::font(13));
    // Each entry carries the raw value of its type as item data. Both the handler below and
    // refreshSelection() go by that value, so neither depends on the position of an entry in the
    // list.
    for (const LegalCaseType type : LegalCaseType::allCases())
        m_picker->addItem(Icons::icon(type.iconName()), type.displayName(), type.toRaw());
    // The activated signal comes from a user's choice and not from setCurrentIndex(), so
    // refreshSelection() can move the picker without writing back to the state.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        if (const auto type = LegalCaseType::fromRaw(m_picker->itemData(index).toString()))
            m_screen.state().setSelectedCaseType(*type);
    });
    caseType->addWidget(m_picker);

    QVBoxLayout *position = section(m_positionCaption);
    auto *positionRow = new QHBoxLayout;
    positionRow->setSpacing(8);
    m_pro = flatButton(QStringLiteral("positionPro"), this);
    m_contra = flatButton(QStringLiteral("positionContra"), this);
    for (LegalPositionMode mode : {LegalPositionMode::pro, LegalPositionMode::contra}) {
        // positionButton() reads m_pro and m_contra, so both buttons must exist before this loop.
        QPushButton *button = positionButton(mode);
        button->setText(positionLabel(mode, m_screen.model().uiLanguage()));
        connect(button, &QPushButton::clicked, this, [this, mode] { m_screen.selectPosition(mode); });
        positionRow->addWidget(button);
    }
    positionRow->addStretch();
    position->addLayout(positionRow);

    QVBoxLayout *jurisdictions = section(m_jurisdictionCaption);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    int index = 0;
    for (LegalJurisdiction j : offeredJurisdictions()) {
        QPushButton *chip = flatButton(QStringLiteral("jurisdictionChip_") + toRaw(j), this);
        chip->setText(jurisdictionLabel(j, m_screen.model().uiLanguage()));
        chip->setIconSize(QSize(14, 14));
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The jurisdiction is captured by value, since the loop variable is gone by the time a
        // chip is clicked.
        connect(chip, &QPushButton::clicked, this, [this, j] { m_screen.toggleJurisdiction(j); });
        // Fills two columns row by row: index 3 goes to row 1, column 1, and index 4 starts row 2
        // at column 0.
        grid->addWidget(chip, index / 2, index % 2);
        m_chips.insert(j, chip);
        ++index;
    }
    // Equal stretch keeps both columns the same share of the width, whatever the length of their
    // labels.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    jurisdictions->addLayout(grid);
    m_warning = label({}, 11, QFont::Normal, orange(), this);
    m_warning->setObjectName(QStringLiteral("noJurisdictionWarning"));
    jurisdictions->addWidget(m_warning);

    ProposalState &state = screen.state();
    connect(&state, &ProposalState::selectedCaseTypeChanged, this, &CaseSettingsSections::refreshSelection);
    connect(&state, &ProposalState::positionModeChanged, this, &CaseSettingsSections::refreshSelection);
    connect(&state, &ProposalState::selectedJurisdictionsChanged, this, &CaseSettingsSections::refreshSelection);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &CaseSettingsSections::refreshTexts);
    // Both are needed once at the start: the captions and the warning were created empty, and no
    // signal has yet reported the current selection.
    refreshTexts();
    refreshSelection();
}

QPushButton *CaseSettingsSections::positionButton(LegalPositionMode position) const
{
    return position == LegalPositionMode::pro ? m_pro : m_contra;
}

void CaseSettingsSections::refreshTexts()
{
    const AppLanguage language = m_screen.model().uiLanguage();
    m_caseTypeCaption->setText(UIStr::label(UIStr::LabelKey::caseTypeLabel, language));
    m_positionCaption->setText(UIStr::label(UIStr::LabelKey::positionSectionLabel, language));
    m_jurisdictionCaption->setText(UIStr::label(UIStr::LabelKey::searchJurisdictions, language));
    m_warning->setText(UIStr::label(UIStr::LabelKey::noJurisdiction, language));
}

void CaseSettingsSections::refreshSelection()
{
    const ProposalState &state = m_screen.state();
    // The entry is looked up by raw value. If none matches, findData() gives -1, which leaves the
    // picker with no current entry.
    m_picker->setCurrentIndex(m_picker->findData(state.selectedCaseType().toRaw()));
    // Read anew on each call, so that the next refresh uses the text colour of the palette then in
    // force.
    const QColor text = palette().text().color();
    for (LegalPositionMode mode : {LegalPositionMode::pro, LegalPositionMode::contra}) {
        const bool selected = state.positionMode() == mode;
        const QColor fill = mode == LegalPositionMode::pro ? orange() : blue();
        styleFlatButton(positionButton(mode), selected ? fill : controlBackground(), {},
                        selected ? QColor(Qt::white) : text, 8, 7, 12, 12, selected ? QFont::DemiBold : QFont::Normal);
    }
    // The hash yields the chips in no particular order, which does no harm here because each one
    // is styled from its own key alone.
    for (auto it = m_chips.cbegin(); it != m_chips.cend(); ++it) {
        const bool selected = state.selectedJurisdictions().contains(it.key());
        QPushButton *chip = it.value();
        chip->setIcon(Icons::icon(selected ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square")));
        styleFlatButton(chip, selected ? Style::scaledAlpha(purple(), 0.08) : QColor(Qt::transparent), {},
                        selected ? text : secondary(), 6, 5, 8, 12, QFont::Normal, true);
    }
    // An empty selection is a permitted state, shown by the warning instead of being prevented by
    // the chips.
    m_warning->setVisible(state.selectedJurisdictions().isEmpty());
}

}  // namespace pvx

#include "moc_CaseSettingsSections.cpp"
