#pragma once

#include "localization/AppLanguage.h"

#include "common/ui/ContentHeightScrollArea.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace pvx {

class CaseHistorySection;
class CaseNotesCard;
class CaseSettingsSections;
class DocumentInputSection;
class ProposalScreen;
class SuggestionCard;
class TenyallasActions;

// The document tab: the document input, then, while there is a document, the case settings, the
// notes and presets, the case history, the resume banner, the analyse button, the OCR line and
// the progress; the error line; the detected-document card; the facts section. The whole tab takes
// dropped documents and is outlined in purple while a drag hovers over it.
class DocumentTab : public ContentHeightScrollArea
{
    Q_OBJECT

public:
    // The facts section works through `facts`, made by the caller; both outlive the tab.
    DocumentTab(ProposalScreen &screen, TenyallasActions &facts, QWidget *parent = nullptr);

    // The resume banner's title and subtitle in the language.
    static QString resumeTitle(AppLanguage language, int done, int total);
    static QString resumeSubtitle(AppLanguage language);

    QWidget *middleGroup() const { return m_middle; }
    QPushButton *resumeBanner() const { return m_banner; }
    QPushButton *analyzeButton() const { return m_analyze; }
    QWidget *ocrLine() const { return m_ocrLine; }
    QWidget *progressBlock() const { return m_progress; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QWidget *errorLine() const { return m_errorLine; }
    QLabel *errorText() const { return m_errorText; }
    SuggestionCard *suggestionCard() const { return m_card; }
    QWidget *factsSection() const { return m_facts; }
    DocumentInputSection *documentInput() const { return m_input; }
    CaseSettingsSections *settings() const { return m_settings; }
    CaseNotesCard *notes() const { return m_notes; }
    CaseHistorySection *caseHistory() const { return m_history; }
    QWidget *dropOutline() const { return m_outline; }
    // The opacity of the analyse button's fill.
    double analyzeFillOpacity() const { return m_fillOpacity; }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void buildResumeBanner(QVBoxLayout *middle);
    void buildAnalyzeRow(QVBoxLayout *middle);
    void buildProgress(QVBoxLayout *middle);
    void buildErrorLine(QWidget *content, QVBoxLayout *column);
    void buildSuggestionAndFacts(TenyallasActions &factsActions, QWidget *content, QVBoxLayout *column);

    ProposalScreen &m_screen;
    DocumentInputSection *m_input;
    QWidget *m_middle;
    CaseSettingsSections *m_settings;
    CaseNotesCard *m_notes;
    CaseHistorySection *m_history;
    QPushButton *m_banner;
    QLabel *m_bannerTitle;
    QLabel *m_bannerSubtitle;
    QPushButton *m_analyze;
    QWidget *m_ocrLine;
    QLabel *m_ocrText;
    QWidget *m_progress;
    QProgressBar *m_progressBar;
    QLabel *m_status;
    QWidget *m_errorLine;
    QLabel *m_errorText;
    SuggestionCard *m_card;
    QWidget *m_facts;
    QWidget *m_outline;
    double m_fillOpacity = 1;
};

}  // namespace pvx
