#pragma once

#include "activity/Activity.h"
#include "legaldb/LegalCodeValidity.h"
#include "localization/AppLanguage.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>

namespace pvx {

class ProposalState;

// What the letter's action bar does besides the spell check: saves the letter as plain text, PDF
// or DOCX where the user chooses, prints it, and checks the validity of the Hungarian acts its
// body cites.
//
// - Files are chosen through the Dialogs seam, with the name from the `responseLetter` text of
//   the interface language. Every file is written whole or not at all: a failed write leaves an
//   earlier file of that name as it was, and the failure is shown through Dialogs::message, so
//   nobody believes an unsaved letter is saved. A cancelled panel does nothing.
// - Printing goes through the Printing seam with the letter's print text and page set-up.
// - The validity check reads the body's citations off the main thread while isCheckingValidity is
//   set; then the rows are stored and the report sheet opens. (Should the reading fail, the
//   earlier report stays and the sheet stays closed rather than claim there are no citations.)
//
// Tasks keep a pointer to the state only: the flags they set are cleared even when this object
// goes first, and nothing happens once the state is gone.
class LetterActions : public QObject
{
    Q_OBJECT

public:
    // Lists the acts cited in a text. Called off the main thread.
    using ValiditySource = std::function<QList<LegalCodeValidity>(const QString &text)>;

    LetterActions(ProposalState &state, ValiditySource validity, QObject *parent = nullptr);

    // The validity check's activity (a proposal process): it runs exactly while isCheckingValidity
    // is up. The check shows no failure, so neither does the activity; it cannot be cancelled.
    Activity &activity() { return m_activity; }

    // What an export ended in.
    enum class Outcome { cancelled, saved, failed };

    // "valaszlevel.txt", "response_letter.pdf", ...: the base name in the interface language and
    // the extension given (without its dot).
    static QString suggestedFileName(AppLanguage language, const QString &extension);
    static QStringList textFilters();
    static QStringList pdfFilters();
    static QStringList docxFilters();

    // The title and text of the message shown when a save fails (the reason goes below it).
    static QString saveFailedTitle(AppLanguage language);
    static QString saveFailedText(AppLanguage language, const QString &path);

    // `window` is the window the panels and messages belong to.
    Outcome saveLetterAsText(AppLanguage language, QObject *window = nullptr);
    Outcome exportLetterPDF(AppLanguage language, QObject *window = nullptr);
    Outcome exportLetterDOCX(AppLanguage language, QObject *window = nullptr);
    // False when the print dialog was cancelled.
    bool printLetter(AppLanguage language, QObject *window = nullptr);

    // With a non-empty body and no check running: sets isCheckingValidity and starts the check of
    // the body of this moment. False when it started nothing.
    bool checkLetterValidity();
    // The check of `text`: the rows are stored, the flag cleared and the sheet opened.
    QCoro::Task<void> runValidityCheck(QString text);

private:
    static QCoro::Task<void> validityCheck(QPointer<ProposalState> state, ValiditySource validity, QString text);
    QString chooseFile(AppLanguage language, const QString &extension, const QStringList &filters,
                       QObject *window) const;
    void showSaveFailure(AppLanguage language, const QString &path, const QString &reason, QObject *window) const;

    QPointer<ProposalState> m_state;
    ValiditySource m_validity;
    Activity m_activity{WatchedProcess::proposal};
};

}  // namespace pvx
