#pragma once

#include "localization/AppLanguage.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <memory>

class QObject;
class QTextDocument;

namespace pvx {

class Clock;
class Printing;
struct ProposalLetterDocument;

// The letter on paper: its PDF and its print job. Both put 451 points of text width on an A4
// page; the PDF has 54-point top and bottom margins, print 72 points on every side.

// The title of the letter's print job and PDF in the interface language: Hungarian, German and
// Polish have their own, every other language the English one.
QString letterJobTitle(AppLanguage uiLanguage);

// The styled letter laid out on A4 pages with margins of 54 points top and bottom and 72 left and
// right, with the job title as document title. Throws KWDocumentIO::DocError when the PDF cannot
// be written.
QByteArray letterPDFData(const ProposalLetterDocument &letter, const Clock &clock, AppLanguage uiLanguage);

// The page set-up of printing: A4 with 72-point margins, which leaves a 451 x 698 point text area.
QPageLayout letterPrintPageLayout();

// What is printed: the plain text up to the warning block, in Times New Roman 12 pt.
std::unique_ptr<QTextDocument> letterPrintDocument(const ProposalLetterDocument &letter, const Clock &clock);

// Prints the letter through the print dialog of `printing`, which keeps the page set-up for later
// jobs. False when the user cancelled; a printer that cannot be painted on prints nothing.
bool printLetter(const ProposalLetterDocument &letter, const Clock &clock, AppLanguage uiLanguage, Printing &printing,
                 QObject *parent = nullptr);

}  // namespace pvx
