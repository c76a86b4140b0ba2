/*
 * Carries out the facts section's commands on the proposal state reached through the screen. Long
 * work goes to the FactsRun made in the constructor or to the screen's intake, in a coroutine that
 * checks a guarded pointer before it starts. Edits to the stored result or document list are made
 * on a copy and handed back through a setter. Both exports turn the result into bytes first, then
 * saveExport asks for a path and writes them. What the section displays is worked out from the
 * state on each call, so nothing is cached here.
 */
#include "proposal/facts/TenyallasActions.h"

#include "common/AtomicFile.h"
#include "common/Clipboard.h"
#include "common/Dialogs.h"
#include "common/StartTask.h"
#include "common/Text.h"
#include "localization/UIStr.h"
#include "prompts/PromptManager.h"
#include "proposal/ProposalState.h"
#include "proposal/TenyallasResult.h"
#include "proposal/UploadedDoc.h"
#include "proposal/analysis/FactsRun.h"
#include "proposal/intake/ProposalIntake.h"
#include "proposal/letter/TenyallasStyledText.h"
#include "proposal/screen/ProposalScreen.h"
#include "reader/ReaderModel.h"

#include <QTextDocument>
#include <QUrl>

#include <exception>

namespace pvx {

// The run gets this object as its parent, so Qt deletes it together with the actions and m_run
// needs no delete. The screen must be alive whenever state() or model() is called, since both go
// straight through it.
TenyallasActions::TenyallasActions(ProposalScreen &screen, PromptManager &prompts, QObject *parent)
    : QObject(parent), m_screen(&screen), m_run(new FactsRun(screen.state(), prompts, this))
{
    screen.addActivity(m_run->activity());
}

TenyallasActions::~TenyallasActions() = default;

ProposalState &TenyallasActions::state() const
{
    return m_screen->state();
}

ReaderModel &TenyallasActions::model() const
{
    return m_screen->model();
}

bool TenyallasActions::canRunExtraction() const
{
    return !state().isExtractingTenyallas() && !text::trimmed(state().documentText()).isEmpty();
}

void TenyallasActions::runExtraction()
{
    if (!canRunExtraction())
        return;
    // The task captures a guarded pointer to the run instead of this: if the actions object and
    // its child run are gone when the body starts, it ends without touching them.
    startTask([run = QPointer<FactsRun>(m_run)]() -> QCoro::Task<void> {
        if (!run)
            co_return;
        QCoro::Task<void> task = run->mainTenyallasTask();
        co_await std::move(task);
    });
}

QString TenyallasActions::shownSummary(const TenyallasResult &result)
{
    // An empty override means no edit. Saving an empty editor therefore brings the generated
    // summary back: commitMainTenyallasEdit stores an empty string, and the next call here returns
    // summaryText().
    return result.editedSummaryOverride.isEmpty() ? result.summaryText() : result.editedSummaryOverride;
}

void TenyallasActions::beginMainTenyallasEdit()
{
    ProposalState &s = state();
    // Without a result the edit text keeps its former value, but edit mode is still switched on.
    if (const auto &result = s.tenyallasResult())
        s.setMainTenyallasEditText(shownSummary(*result));
    s.setIsMainTenyallasEditMode(true);
}

void TenyallasActions::commitMainTenyallasEdit()
{
    ProposalState &s = state();
    // This is a copy, so the override reaches the state only through the setter, and the generated
    // fields stay as they were. With no result the typed text is not stored; edit mode ends either
    // way.
    if (auto result = s.tenyallasResult()) {
        result->editedSummaryOverride = s.mainTenyallasEditText();
        s.setTenyallasResult(result);
    }
    s.setIsMainTenyallasEditMode(false);
}

void TenyallasActions::copyTenyallasSummary()
{
    const auto &result = state().tenyallasResult();
    if (!result)
        return;
    Clipboard &clipboard = Clipboard::instance();
    clipboard.setText(QString());
    clipboard.setText(shownSummary(*result));
}

QList<KWDocumentIO::FieldPair> TenyallasActions::exportFields(const TenyallasResult &result)
{
    // Labels are Hungarian whatever the interface language; only the title passed beside them in
    // buildDOCX follows it. Empty fields are passed on as they are.
    return {{QStringLiteral("Felek"), result.felek},
            {QStringLiteral("Időrend"), result.idozites},
            {QStringLiteral("Kérelem"), result.kereselem},
            {QStringLiteral("Eredmény"), result.eredmeny},
            {QStringLiteral("Forrás"), result.forras}};
}

QList<KWDocumentIO::DocSection> TenyallasActions::exportSections(const TenyallasResult &result)
{
    return {{QStringLiteral("Vitathatatlan tények"), QStringLiteral("007AFF"), result.tenyallasPontok},
            {QStringLiteral("Felperesi álláspontok"), QStringLiteral("34C759"), result.felperesiAllaspot},
            {QStringLiteral("Alperesi álláspontok"), QStringLiteral("FF9500"), result.alperesiAllaspot},
            {QStringLiteral("Bizonyítékok"), QStringLiteral("AF52DE"), result.bizonyitekok},
            {QStringLiteral("Hivatkozott jogszabályok / ítéletek"), QStringLiteral("5856D6"), result.hivatkozott},
            {QStringLiteral("Vitás kérdések"), QStringLiteral("FF3B30"), result.vitasKerdesek}};
}

QString TenyallasActions::exportTitle(AppLanguage language)
{
    // Russian has no title of its own: it takes the English one.
    return UIStr::label(UIStr::LabelKey::tenyallasExportTitle, language);
}

QByteArray TenyallasActions::buildPDF(const TenyallasResult &result)
{
    // Exceptions from styling or rendering stop here and turn into an empty array, the one failure
    // signal that exportTenyallasPDF tests. buildDOCX does the same for its caller.
    try {
        const std::unique_ptr<QTextDocument> styled = tenyallasAttributedText(result);
        return KWDocumentIO::renderAttributedPDF(*styled);
    } catch (...) {
        return {};
    }
}

QByteArray TenyallasActions::buildDOCX(const TenyallasResult &result, AppLanguage language)
{
    try {
        return KWDocumentIO::buildSectionsDOCX(exportTitle(language), exportFields(result), exportSections(result));
    } catch (...) {
        return {};
    }
}

QString TenyallasActions::saveFailedText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::tenyallasSaveFailed, language);
}

bool TenyallasActions::saveExport(const QByteArray &data, const QString &suggestedName, const QString &filter)
{
    Dialogs::SaveRequest request;
    request.suggestedName = suggestedName;
    request.nameFilters = QStringList{filter};
    request.parent = this;
    const QString path = Dialogs::instance().saveFile(request);
    // False here means cancelled; further down it means a failed write. Only the second case has
    // shown a message.
    if (path.isEmpty())
        return false;
    QString error;
    if (AtomicFile::writeBytes(path, data, AtomicFile::Access::normal, &error))
        return true;
    Dialogs::MessageRequest message;
    message.icon = Dialogs::Icon::warning;
    message.title = saveFailedText(model().uiLanguage());
    message.text = saveFailedText(model().uiLanguage());
    // The path names the file that failed; the writer's reason follows on a line of its own when
    // there is one, otherwise the path stands alone.
    message.informativeText = error.isEmpty() ? path : path + QStringLiteral("\n") + error;
    message.parent = this;
    Dialogs::instance().message(message);
    return false;
}

bool TenyallasActions::exportTenyallasPDF()
{
    const auto &result = state().tenyallasResult();
    if (!result)
        return false;
    const QByteArray data = buildPDF(*result);
    if (data.isEmpty())
        return false;
    return saveExport(data, QStringLiteral("tenyallas.pdf"), QStringLiteral("PDF (*.pdf)"));
}

bool TenyallasActions::exportTenyallasDOCX()
{
    const auto &result = state().tenyallasResult();
    if (!result)
        return false;
    const QByteArray data = buildDOCX(*result, model().uiLanguage());
    if (data.isEmpty())
        return false;
    return saveExport(data, QStringLiteral("tenyallas.docx"), QStringLiteral("Word (*.docx)"));
}

QStringList TenyallasActions::additionalDocumentFilters()
{
    return {UIStr::label(UIStr::LabelKey::tenyallasFilterAll, AppLanguage::hu), QStringLiteral("PDF (*.pdf)"),
            UIStr::label(UIStr::LabelKey::tenyallasFilterImages, AppLanguage::hu),
            UIStr::label(UIStr::LabelKey::tenyallasFilterText, AppLanguage::hu)};
}

void TenyallasActions::pickAdditionalDocument()
{
    Dialogs::OpenRequest request;
    request.nameFilters = additionalDocumentFilters();
    request.parent = this;
    const QStringList paths = Dialogs::instance().openFiles(request);
    if (paths.isEmpty())
        return;
    // openFiles returns a list; only its first entry is added.
    const QUrl url = QUrl::fromLocalFile(paths.first());
    // Captures the screen's guarded pointer, not this, so the task depends on the screen alone and
    // is skipped if the screen is gone when it starts.
    startTask([screen = m_screen, url]() -> QCoro::Task<void> {
        if (!screen)
            co_return;
        QCoro::Task<void> adding = screen->intake().addUploadedDocument(url);
        co_await std::move(adding);
    });
}

void TenyallasActions::setTenyallasEditMode(bool editing)
{
    state().setIsTenyallasEditMode(editing);
}

void TenyallasActions::merge()
{
    // Nothing happens while the state says a merge is running. Whether there are facts to merge is
    // settled earlier, as mergedArea offers the button only when at least one document has them.
    if (state().isMergingTenyallas())
        return;
    startTask([run = QPointer<FactsRun>(m_run)]() -> QCoro::Task<void> {
        if (!run)
            co_return;
        QCoro::Task<void> task = run->mergeTenyallasTask();
        co_await std::move(task);
    });
}

qsizetype TenyallasActions::documentsWithFacts() const
{
    qsizetype count = 0;
    for (const UploadedDoc &doc : state().additionalDocs())
        count += doc.tenyallas.has_value();
    return count;
}

TenyallasActions::MergedArea TenyallasActions::mergedArea() const
{
    const ProposalState &s = state();
    // The order of the tests is the rule: hiding beats editing, and editing beats the text. With a
    // result, one document with facts and edit mode on, the editor shows even if the merged text
    // is empty.
    if (!s.tenyallasResult() || documentsWithFacts() == 0)
        return MergedArea::hidden;
    if (s.isTenyallasEditMode())
        return MergedArea::editor;
    if (s.mergedTenyallas().isEmpty())
        return MergedArea::mergeButton;
    return MergedArea::card;
}

bool TenyallasActions::showsNoteRow() const
{
    return state().tenyallasResult().has_value() || !state().mergedTenyallas().isEmpty();
}

void TenyallasActions::startDocumentExtraction(const QUuid &id)
{
    startTask([self = QPointer<TenyallasActions>(this), id]() -> QCoro::Task<void> {
        if (!self)
            co_return;
        QCoro::Task<void> task = self->rerunDocumentTenyallas(id);
        co_await std::move(task);
    });
}

// The id is taken by value so that it lives in the coroutine across the wait, whatever happens to
// the caller's copy.
QCoro::Task<void> TenyallasActions::rerunDocumentTenyallas(QUuid id)
{
    // The run looks the document up by id, before and after its request.
    QCoro::Task<void> task = m_run->extractTenyallas(id);
    co_await std::move(task);
}

void TenyallasActions::removeUploadedDoc(const QUuid &id)
{
    ProposalState &s = state();
    // Works on a copy of the list and stores it once, after the removal. An id that isn't found
    // leaves the state untouched.
    auto docs = s.additionalDocs();
    for (qsizetype i = 0; i < docs.size(); ++i) {
        if (docs.at(i).id != id)
            continue;
        // Read before removeAt, since afterwards index i names the next document or none.
        const bool hadFacts = docs.at(i).tenyallas.has_value();
        docs.removeAt(i);
        s.setAdditionalDocs(docs);
        // The merged text was made from this document's facts too; the letter must not use it.
        if (hadFacts)
            s.setMergedTenyallas(QString());
        return;
    }
}

QString TenyallasActions::documentRerunIcon(const UploadedDoc &doc)
{
    return doc.tenyallas ? QStringLiteral("arrow.clockwise") : QStringLiteral("wand.and.stars");
}

}  // namespace pvx

#include "moc_TenyallasActions.cpp"
