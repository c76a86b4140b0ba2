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

    // The group shown while there is a document, and its parts, are built when the group is first
    // shown; asking for one of them builds them.
    QWidget *middleGroup();
    QPushButton *resumeBanner();
    QPushButton *analyzeButton();
    QWidget *ocrLine();
    QWidget *progressBlock();
    QProgressBar *progressBar();
    QWidget *errorLine() const { return m_errorLine; }
    QLabel *errorText() const { return m_errorText; }
    SuggestionCard *suggestionCard() const { return m_card; }
    QWidget *factsSection() const { return m_facts; }
    DocumentInputSection *documentInput() const { return m_input; }
    CaseSettingsSections *settings();
    CaseNotesCard *notes();
    CaseHistorySection *caseHistory();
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
    void refreshMiddle();
    void ensureMiddle();
    void buildResumeBanner(QVBoxLayout *middle);
    void buildAnalyzeRow(QVBoxLayout *middle);
    void buildProgress(QVBoxLayout *middle);
    void buildErrorLine(QWidget *content, QVBoxLayout *column);
    void buildSuggestionAndFacts(TenyallasActions &factsActions, QWidget *content, QVBoxLayout *column);

    ProposalScreen &m_screen;
    DocumentInputSection *m_input;
    QWidget *m_middle;
    QWidget *m_middlePlace;
    CaseSettingsSections *m_settings = nullptr;
    CaseNotesCard *m_notes = nullptr;
    CaseHistorySection *m_history = nullptr;
    QPushButton *m_banner = nullptr;
    QLabel *m_bannerTitle = nullptr;
    QLabel *m_bannerSubtitle = nullptr;
    QPushButton *m_analyze = nullptr;
    QWidget *m_ocrLine = nullptr;
    QLabel *m_ocrText = nullptr;
    QWidget *m_progress = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_status = nullptr;
    QWidget *m_errorLine;
    QLabel *m_errorText;
    SuggestionCard *m_card;
    QWidget *m_facts;
    QWidget *m_outline;
    double m_fillOpacity = 1;
};

}  // namespace pvx
