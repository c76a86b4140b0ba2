#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace pvx {

class ModelRowLayout;
class ProgressButton;
class ProposalState;
class TenyallasActions;
class UploadedDocCard;

// The facts section of the document tab: header with the source of the result, the run button,
// the result card (edited badge, edit button, field-by-field view, copy and export buttons) or the
// main editor, the added documents with their cards and the add button, the merged area (merge
// button, merged card or merged editor) and the note that the facts go into the letter.
//
// It observes the proposal state and the interface language and calls TenyallasActions; it keeps
// no state of its own.
class TenyallasSection : public QWidget
{
    Q_OBJECT

public:
    // Over actions made by the caller, which outlive the section.
    explicit TenyallasSection(TenyallasActions &actions, QWidget *parent = nullptr);
    ~TenyallasSection() override;

    TenyallasActions &actions() const { return *m_actions; }

    QLabel *title() const { return m_title; }
    QLabel *source() const { return m_source; }
    ProgressButton *runButton() const { return m_run; }
    // The result card, the main editor and the merged area are filled when one of them is first
    // shown; asking for one of them or their parts fills them.
    QWidget *resultCard();
    QLabel *modifiedBadge();
    QPushButton *editButton();
    QPushButton *copyButton();
    QPushButton *pdfButton();
    QPushButton *docxButton();
    QWidget *mainEditor();
    QPlainTextEdit *mainEditorText();
    QPushButton *mainEditorDone();
    QList<UploadedDocCard *> documentCards() const;
    // Shown while further documents are being read by the page recognition: their pages so far.
    QWidget *recognitionRow() const { return m_recognition; }
    QLabel *recognitionText() const { return m_recognitionText; }
    QProgressBar *recognitionProgress() const { return m_recognitionProgress; }
    QPushButton *addDocumentButton() const { return m_add; }
    QWidget *mergedArea();
    ProgressButton *mergeButton();
    QWidget *mergedCard();
    QLabel *mergedText();
    QPushButton *mergedEditButton();
    QWidget *mergedEditor();
    QPlainTextEdit *mergedEditorText();
    QPushButton *mergedEditorDone();
    QWidget *noteRow() const { return m_note; }

    // The merged card shows at most this many lines of the merged text.
    static constexpr int mergedCardLines = 8;

private:
    void build();
    void buildHeader(QVBoxLayout *column);
    void buildRunButton(QVBoxLayout *column);
    void buildResultCard(QVBoxLayout *column);
    void buildMainEditor(QVBoxLayout *column);
    void buildDocuments(QVBoxLayout *column);
    void buildMergedArea(QVBoxLayout *column);
    void buildNoteRow(QVBoxLayout *column);
    bool ensureParts();
    void fillParts();
    void fillResultCard();
    void fillMainEditor(ProposalState &state);
    void fillMergedArea(ProposalState &state);
    void refresh();
    void refreshResult();

    TenyallasActions *m_actions;
    QLabel *m_title = nullptr;
    QLabel *m_check = nullptr;
    QLabel *m_source = nullptr;
    ProgressButton *m_run = nullptr;
    QWidget *m_resultCard = nullptr;
    QLabel *m_badge = nullptr;
    QPushButton *m_edit = nullptr;
    QVBoxLayout *m_detailBox = nullptr;
    QPointer<QWidget> m_detail;
    QPushButton *m_copy = nullptr;
    QPushButton *m_pdf = nullptr;
    QPushButton *m_docx = nullptr;
    QWidget *m_mainEditor = nullptr;
    QLabel *m_mainHeading = nullptr;
    QPlainTextEdit *m_mainText = nullptr;
    QPushButton *m_mainDone = nullptr;
    QLabel *m_docsCaption = nullptr;
    QWidget *m_docs = nullptr;
    QVBoxLayout *m_docsLayout = nullptr;
    ModelRowLayout *m_docCards = nullptr;
    QWidget *m_recognition = nullptr;
    QLabel *m_recognitionText = nullptr;
    QProgressBar *m_recognitionProgress = nullptr;
    QPushButton *m_add = nullptr;
    QWidget *m_mergedArea = nullptr;
    ProgressButton *m_merge = nullptr;
    QWidget *m_mergedCard = nullptr;
    QLabel *m_mergedCardTitle = nullptr;
    QLabel *m_mergedText = nullptr;
    QPushButton *m_mergedEdit = nullptr;
    QWidget *m_mergedEditor = nullptr;
    QLabel *m_mergedEditorHeading = nullptr;
    QPlainTextEdit *m_mergedEditorText = nullptr;
    QPushButton *m_mergedDone = nullptr;
    QWidget *m_note = nullptr;
    QLabel *m_noteText = nullptr;
    // Hold the places of the parts filled on first show in the focus chain until then.
    QList<QWidget *> m_pendingPlaces;
};

}  // namespace pvx
