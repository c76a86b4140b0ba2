#pragma once

#include <QWidget>

class QPushButton;

namespace pvx {

class LetterActions;
class LetterSpellCheck;
class ProposalState;
class ReaderModel;
class ValidityReportSheet;

// The last row of the letter tab: save as text, PDF, DOCX, validity, spell check and print, in
// that order, 8 px apart; print is filled purple and takes the width the others leave. The
// validity and spell-check buttons need a body; the spell-check button shows its busy label and
// clock while the check runs, and the validity button its clock while the citations are read.
//
// The bar also presents the validity report while showValiditySheet is set, as a window-modal
// sheet; closing the sheet in any way clears the flag.
class LetterActionBar : public QWidget
{
    Q_OBJECT

public:
    LetterActionBar(ProposalState &state, ReaderModel &model, LetterActions &actions, LetterSpellCheck &spellCheck,
                    QWidget *parent = nullptr);
    ~LetterActionBar() override;

    QPushButton *saveTextButton() const { return m_buttons.value(0); }
    QPushButton *pdfButton() const { return m_buttons.value(1); }
    QPushButton *docxButton() const { return m_buttons.value(2); }
    QPushButton *validityButton() const { return m_buttons.value(3); }
    QPushButton *spellCheckButton() const { return m_buttons.value(4); }
    QPushButton *printButton() const { return m_buttons.value(5); }
    // The open report; null while it is closed.
    ValidityReportSheet *validitySheet() const { return m_sheet; }

private:
    void refresh();
    void followSheet();

    ProposalState &m_state;
    ReaderModel &m_model;
    LetterActions &m_actions;
    LetterSpellCheck &m_spellCheck;
    QList<QPushButton *> m_buttons;
    ValidityReportSheet *m_sheet = nullptr;
};

}  // namespace pvx
