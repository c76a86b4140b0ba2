#pragma once

#include "documents/KWDocumentIO.h"
#include "localization/AppLanguage.h"
#include "proposal/screen/ProposalScreen.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <QCoro/QCoroTask>

namespace pvx {

class FactsRun;
class PromptManager;
class ProposalState;
class ReaderModel;
struct TenyallasResult;
struct UploadedDoc;

// The actions of the facts section of the document tab and of its added-document cards: the
// facts run of the main document, the main editor, copying and exporting the result, adding,
// extracting and removing further documents, the merge and the merged editor. It also answers what
// the section shows (the merged area, the note row, the run button's rule), so the widgets only
// observe the state and call these functions.
//
// - Exports build their data first; a build that fails ends silently before any panel opens. The
//   file is written atomically, and a write that fails is reported through `Dialogs`, so the user
//   never believes the facts were saved when they were not. A cancelled panel stays silent.
// - An added document's card names its document by `id`, for extraction and removal alike, so a
//   list that changed since the card was built never hits another document.
// - Removing a document that has facts empties `mergedTenyallas`: the merged text included that
//   document, and the letter prompt reads the merged text even while the merged area is hidden.
//
// Main thread only. The tasks started here hold the state by QPointer through the facts run.
class TenyallasActions : public QObject
{
    Q_OBJECT

public:
    // Which part of the merged area the section shows.
    enum class MergedArea { hidden, editor, mergeButton, card };

    TenyallasActions(ProposalScreen &screen, PromptManager &prompts, QObject *parent = nullptr);
    ~TenyallasActions() override;

    ProposalScreen &screen() const { return *m_screen; }
    ProposalState &state() const;
    ReaderModel &model() const;
    FactsRun &run() const { return *m_run; }

    // --- Facts section -------------------------------------------------------------------------

    // The run button: disabled while an extraction runs or while the trimmed document text is empty.
    bool canRunExtraction() const;
    // Starts the main document's facts run in its own task and returns at once.
    void runExtraction();

    void beginMainTenyallasEdit();
    void commitMainTenyallasEdit();
    // Puts the edited summary, else the generated one, on the clipboard.
    void copyTenyallasSummary();
    // The "PDF" and "DOCX" buttons. True when a file was written.
    bool exportTenyallasPDF();
    bool exportTenyallasDOCX();
    // Asks for one PDF, image or text file and adds it as a further document in its own task.
    void pickAdditionalDocument();
    void setTenyallasEditMode(bool editing);

    // The merge button: starts the merge in its own task.
    void merge();

    MergedArea mergedArea() const;
    // The note that the facts go into the letter: while there is a result or a merged text.
    bool showsNoteRow() const;
    // Added documents that already have facts.
    qsizetype documentsWithFacts() const;

    // --- Added-document cards ------------------------------------------------------------------

    // The card's extract button: starts rerunDocumentTenyallas in its own task.
    void startDocumentExtraction(const QUuid &id);
    // Extracts the facts of the added document with that id; nothing when it is gone.
    QCoro::Task<void> rerunDocumentTenyallas(QUuid id);
    // Removes the added document with that id; when it had facts, the merged text goes too.
    void removeUploadedDoc(const QUuid &id);
    // "wand.and.stars" before the document has facts, "arrow.clockwise" after.
    static QString documentRerunIcon(const UploadedDoc &doc);

    // --- Export contents -----------------------------------------------------------------------

    // The summary that the editor opens with and the copy button copies.
    static QString shownSummary(const TenyallasResult &result);
    static QList<KWDocumentIO::FieldPair> exportFields(const TenyallasResult &result);
    static QList<KWDocumentIO::DocSection> exportSections(const TenyallasResult &result);
    static QString exportTitle(AppLanguage language);
    static QByteArray buildPDF(const TenyallasResult &result);
    static QByteArray buildDOCX(const TenyallasResult &result, AppLanguage language);
    // The message of a failed write, in the interface language.
    static QString saveFailedText(AppLanguage language);
    // The file kinds the add-document panel offers.
    static QStringList additionalDocumentFilters();

private:
    bool saveExport(const QByteArray &data, const QString &suggestedName, const QString &filter);

    QPointer<ProposalScreen> m_screen;
    FactsRun *m_run;
};

}  // namespace pvx
