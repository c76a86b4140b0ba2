/*
 * Puts the letter on paper in two ways: a PDF made from the styled text, and a print job made from
 * the plain text without its warning. Both build a QTextDocument and leave the page work to
 * KWDocumentIO. printLetter packs title, page set-up and paint callback into one job and returns
 * the answer of Printing.
 */
#include "proposal/letter/LetterPrinting.h"

#include "common/Printing.h"
#include "documents/KWDocumentIO.h"
#include "localization/UIStr.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/letter/LetterPlainText.h"
#include "proposal/letter/LetterStyledText.h"

#include <QFont>
#include <QLoggingCategory>
#include <QPageSize>
#include <QTextDocument>
#include <QTextOption>

namespace pvx {

namespace {

Q_LOGGING_CATEGORY(lcLetterPrint, "parlavox.letter.print")

constexpr qreal printTextWidth = 451;
// A4 is 595 x 842 points, so two 72-point margins leave 595 - 144 = 451 by 842 - 144 = 698. Both
// numbers have to follow the margins in letterPrintPageLayout.
constexpr qreal printTextHeight = 698;

}  // namespace

QString letterJobTitle(AppLanguage uiLanguage)
{
    // Russian has no title of its own: it reads the English one like every other language.
    return UIStr::label(UIStr::LabelKey::letterJobTitle, uiLanguage);
}

QByteArray letterPDFData(const ProposalLetterDocument &letter, const Clock &clock, AppLanguage uiLanguage)
{
    const std::unique_ptr<QTextDocument> styled = letterAttributedText(letter, clock);
    // QMarginsF takes left, top, right, bottom.
    return KWDocumentIO::renderAttributedPDF(*styled, QMarginsF(72, 54, 72, 54), letterJobTitle(uiLanguage));
}

QPageLayout letterPrintPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(72, 72, 72, 72), QPageLayout::Point);
}

std::unique_ptr<QTextDocument> letterPrintDocument(const ProposalLetterDocument &letter, const Clock &clock)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12);
    document->setDefaultFont(font);
    QTextOption option = document->defaultTextOption();
    // Lets a long unbroken string, such as a row of underscores, wrap inside the text width
    // instead of running past it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    document->setPlainText(letterPrintText(letter, clock));
    return document;
}

bool printLetter(const ProposalLetterDocument &letter, const Clock &clock, AppLanguage uiLanguage, Printing &printing,
                 QObject *parent)
{
    // Shared with the paint callback, so the document lives as long as any copy of that callback.
    const std::shared_ptr<QTextDocument> document = letterPrintDocument(letter, clock);
    Printing::Job job;
    job.title = letterJobTitle(uiLanguage);
    job.pageLayout = letterPrintPageLayout();
    job.parent = parent;
    job.paint = [document](QPagedPaintDevice &printer) {
        // A DocError ends here and goes to the log; it does not pass through Printing or change
        // what this function returns.
        try {
            KWDocumentIO::paintPages(*document, printer, QRectF(0, 0, printTextWidth, printTextHeight));
        } catch (const KWDocumentIO::DocError &error) {
            qCWarning(lcLetterPrint) << "print failed:" << error.description();
        }
    };
    return printing.print(job);
}

}  // namespace pvx
