/*
 * Runs the commands of the letter's action bar against a ProposalState it does not own and holds
 * through a guarded pointer. The three file commands share one path: ask for a file, test the
 * state again, build the content from the letter, write it, and show a message when that fails.
 * The validity check sets a busy flag on the state, runs the lookup off the main thread and comes
 * back to store the rows. That flag also keeps a second check from starting and drives the
 * activity.
 */
#include "proposal/letter/LetterActions.h"

#include "common/AtomicFile.h"
#include "common/Dialogs.h"
#include "common/Error.h"
#include "common/OffThread.h"
#include "common/Printing.h"
#include "common/StartTask.h"
#include "documents/KWDocumentIO.h"
#include "legaldb/ValidityCheckService.h"
#include "localization/UIStr.h"
#include "proposal/ProposalState.h"
#include "proposal/letter/LetterDocx.h"
#include "proposal/letter/LetterPlainText.h"
#include "proposal/letter/LetterPrinting.h"

#include <QFuture>
#include <QLoggingCategory>

#include <exception>
#include <utility>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcLetterActions, "parlavox.letter.actions")

}  // namespace

LetterActions::LetterActions(ProposalState &state, ValiditySource validity, QObject *parent)
    : QObject(parent), m_state(&state), m_validity(std::move(validity))
{
    // The activity keeps no flag of its own: it reads the state's through this callback. The test
    // of m_state matters because the state can be destroyed before this object, and the answer is
    // then "not busy".
    m_activity.followBusy(&state, [this] { return m_state && m_state->isCheckingValidity(); },
                          {&ProposalState::isCheckingValidityChanged});
}

QString LetterActions::suggestedFileName(AppLanguage language, const QString &extension)
{
    return UIStr::label(UIStr::LabelKey::responseLetter, language) + QLatin1Char('.') + extension;
}

QStringList LetterActions::textFilters()
{
    return {QStringLiteral("Plain text (*.txt)")};
}

QStringList LetterActions::pdfFilters()
{
    return {QStringLiteral("PDF (*.pdf)")};
}

QStringList LetterActions::docxFilters()
{
    return {QStringLiteral("Word (*.docx)")};
}

QString LetterActions::saveFailedTitle(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::letterSaveFailedTitle, language);
}

QString LetterActions::saveFailedText(AppLanguage language, const QString &path)
{
    const QString text = UIStr::label(UIStr::LabelKey::letterSaveFailedText, language);
    // arg puts the path in the label's place marker, so the text of every language needs one.
    return text.arg(path);
}

QString LetterActions::chooseFile(AppLanguage language, const QString &extension, const QStringList &filters,
                                  QObject *window) const
{
    Dialogs::SaveRequest request;
    request.nameFilters = filters;
    request.suggestedName = suggestedFileName(language, extension);
    request.parent = window;
    // An empty path stands for a cancelled panel; the three callers test for it.
    return Dialogs::instance().saveFile(request);
}

void LetterActions::showSaveFailure(AppLanguage language, const QString &path, const QString &reason,
                                    QObject *window) const
{
    Dialogs::MessageRequest request;
    request.icon = Dialogs::Icon::critical;
    request.title = saveFailedTitle(language);
    request.text = saveFailedText(language, path);
    request.informativeText = reason;
    request.parent = window;
    Dialogs::instance().message(request);
}

LetterActions::Outcome LetterActions::saveLetterAsText(AppLanguage language, QObject *window)
{
    if (!m_state)
        return Outcome::cancelled;
    const QString path = chooseFile(language, QStringLiteral("txt"), textFilters(), window);
    // The state can go while the panel is open, so the guarded pointer is tested again before it
    // is dereferenced.
    if (path.isEmpty() || !m_state)
        return Outcome::cancelled;
    // The letter is read after the file is chosen, so the file holds the letter as it is then, not
    // as it was when the command began.
    const QString text = letterPlainText(m_state->letterDocument(), m_state->clock());
    QString error;
    if (!AtomicFile::writeText(path, text, AtomicFile::Access::normal, &error)) {
        showSaveFailure(language, path, error, window);
        return Outcome::failed;
    }
    return Outcome::saved;
}

LetterActions::Outcome LetterActions::exportLetterPDF(AppLanguage language, QObject *window)
{
    if (!m_state)
        return Outcome::cancelled;
    const QString path = chooseFile(language, QStringLiteral("pdf"), pdfFilters(), window);
    if (path.isEmpty() || !m_state)
        return Outcome::cancelled;
    QString error;
    // Both kinds of failure end at the same message: a refused write fills error itself, and an
    // exception while the PDF is made is turned into text in the handler.
    try {
        const QByteArray pdf = letterPDFData(m_state->letterDocument(), m_state->clock(), language);
        if (AtomicFile::writeBytes(path, pdf, AtomicFile::Access::normal, &error))
            return Outcome::saved;
    } catch (...) {
        error = errorDescription(std::current_exception());
    }
    showSaveFailure(language, path, error, window);
    return Outcome::failed;
}

LetterActions::Outcome LetterActions::exportLetterDOCX(AppLanguage language, QObject *window)
{
    if (!m_state)
        return Outcome::cancelled;
    const QString path = chooseFile(language, QStringLiteral("docx"), docxFilters(), window);
    if (path.isEmpty() || !m_state)
        return Outcome::cancelled;
    // The builder reports failure as an empty optional and gives no reason, so error stays empty
    // in that case and is filled only by a failed write.
    const std::optional<QByteArray> docx = buildLetterDocx(m_state->letterDocument(), m_state->clock());
    QString error;
    if (!docx) {
        qCWarning(lcLetterActions).noquote() << "DOCX: build failed";
    } else if (AtomicFile::writeBytes(path, *docx, AtomicFile::Access::normal, &error)) {
        return Outcome::saved;
    } else {
        qCWarning(lcLetterActions).noquote() << QStringLiteral("DOCX write error: ") + error;
    }
    showSaveFailure(language, path, error, window);
    return Outcome::failed;
}

bool LetterActions::printLetter(AppLanguage language, QObject *window)
{
    if (!m_state)
        return false;
    // The pvx:: prefix is needed: inside the class the plain name finds this method, which hides
    // the free function.
    return pvx::printLetter(m_state->letterDocument(), m_state->clock(), language, Printing::instance(), window);
}

bool LetterActions::checkLetterValidity()
{
    // The flag is the guard against overlapping checks: a second call while one runs returns false
    // and leaves the first alone.
    if (!m_state || m_state->isCheckingValidity())
        return false;
    const QString body = m_state->letterDocument().bodyText;
    if (body.isEmpty())
        return false;
    // Set before the task starts, so the guard above already holds when control returns to the
    // caller. validityCheck clears it.
    m_state->setIsCheckingValidity(true);
    // The lambda captures the guarded pointer, a copy of the source and the body, but not this, so
    // the check does not need the action bar to stay alive.
    startTask([state = m_state, validity = m_validity, body]() -> QCoro::Task<void> {
        QCoro::Task<void> run = validityCheck(state, validity, body);
        co_await std::move(run);
    });
    return true;
}

QCoro::Task<void> LetterActions::runValidityCheck(QString text)
{
    // Does not set the busy flag or test it; validityCheck still clears it at the end.
    return validityCheck(m_state, m_validity, std::move(text));
}

QCoro::Task<void> LetterActions::validityCheck(QPointer<ProposalState> state, ValiditySource validity, QString text)
{
    // Works on the state alone, so the flag is cleared even when the action bar goes first.
    if (!state)
        co_return;
    QList<LegalCodeValidity> items;
    bool read = false;
    try {
        // The worker gets its own copies of the source and the text and never touches the state,
        // which belongs to the main thread.
        QFuture<QList<LegalCodeValidity>> reading = offThread([validity, text] { return validity(text); });
        items = co_await reading;
        read = true;
    } catch (...) {
        // The service does not fail by contract. Should it, an empty report would claim the letter
        // cites nothing, so the earlier report stays and the sheet stays closed.
        qCWarning(lcLetterActions) << "validity check failed:" << errorDescription(std::current_exception());
    }
    // The state may have been destroyed during the wait, so it is tested again before any setter
    // runs.
    if (!state)
        co_return;
    if (read)
        state->setValidityItems(items);
    // Cleared after success and failure alike, otherwise checkLetterValidity would refuse every
    // later check. The rows are stored before and the sheet opens after, so it opens on the new
    // rows with the check already finished.
    state->setIsCheckingValidity(false);
    if (read)
        state->setShowValiditySheet(true);
}

}  // namespace pvx

#include "moc_LetterActions.cpp"
