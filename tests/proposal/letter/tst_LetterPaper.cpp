/*
 * Renders letters to PDF, reads the bytes back with Poppler and checks what really stands on the
 * page: words, positions, page sizes, fonts and title. Two paths are covered: the styled PDF from
 * letterPDFData, and the plain text that printLetter sends to a recording printer. readPdf turns
 * either result into a Pdf, whose word boxes are measured in points from the top left corner. The
 * text expected on the page comes from the same functions that supply the text to lay out, so the
 * comparison is about layout losing or moving words, while the wording itself is not pinned here.
 */
#include "common/Clock.h"
#include "support/FixedClock.h"
#include "documents/KWDocumentIO.h"
#include "proposal/ProposalLetterDocument.h"
#include "proposal/TenyallasResult.h"
#include "proposal/letter/LetterPlainText.h"
#include "proposal/letter/LetterPrinting.h"
#include "proposal/letter/LetterStyledText.h"
#include "proposal/letter/TenyallasStyledText.h"
#include "support/RecordingPrinting.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextDocument>
#include <QtTest>

#include <poppler-qt6.h>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_LetterPaper {

using namespace pvx;

namespace {

// 23:30 UTC is 00:30 on the next day in Budapest, so a date taken in UTC would read 4 March and
// one taken in the clock's zone 5 March.
test::FixedClock budapestClock()
{
    return test::FixedClock(QDateTime(QDate(2025, 3, 4), QTime(23, 30), QTimeZone::utc()), QTimeZone("Europe/Budapest"));
}

struct Word
{
    QString text;
    QRectF box;  // points, origin at the top left of the page
    // Counted from zero. Boxes start afresh on each page, so positions of two words compare only
    // within one page.
    int page = 0;
};

// A PDF read back with Poppler.
struct Pdf
{
    bool loaded = false;
    QString title;
    QList<QSizeF> pageSizes;
    QList<Word> words;
    QStringList fontNames;
    // Starts true and is narrowed by each font, so it also stays true for a file with no fonts or
    // one that failed to load. Check `loaded` and the expected faces along with it.
    bool allFontsEmbedded = true;

    QStringList texts() const
    {
        QStringList result;
        for (const Word &word : words)
            result.append(word.text);
        return result;
    }

    // The first word that reads `text`.
    Word find(const QString &text) const
    {
        for (const Word &word : words) {
            if (word.text == text)
                return word;
        }
        // A missing word yields empty text and a null box at 0. The measuring checks then fail by
        // a wide margin: a right edge of 0 is 523 points away from the closing's expected place.
        return {};
    }
};

// A file that can't be parsed or is locked comes back with `loaded` false and everything else at
// its default, so callers check `loaded` before they trust the rest.
Pdf readPdf(const QByteArray &bytes)
{
    Pdf pdf;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
    if (!document || document->isLocked())
        return pdf;
    pdf.loaded = true;
    pdf.title = document->info(QStringLiteral("Title"));
    for (const Poppler::FontInfo &font : document->fonts()) {
        pdf.fontNames.append(font.name());
        pdf.allFontsEmbedded = pdf.allFontsEmbedded && font.isEmbedded();
    }
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        pdf.pageSizes.append(page->pageSizeF());
        // Words are appended page by page in Poppler's order, which lets texts() be compared with
        // the running text of the whole letter.
        for (const std::unique_ptr<Poppler::TextBox> &box : page->textList())
            pdf.words.append({box->text(), box->boundingBox(), i});
    }
    return pdf;
}

// Cuts at runs of white space and drops empty parts, so line breaks, indents and blank lines don't
// count and the result can be matched with Poppler's word list.
QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

bool hasFont(const Pdf &pdf, const QString &postScriptName)
{
    for (const QString &name : pdf.fontNames) {
        // Subsets carry a six-letter prefix: "ABCDEF+LiberationSerif-Bold".
        if (name.section(QLatin1Char('+'), -1) == postScriptName)
            return true;
    }
    return false;
}

// Ninety numbered paragraphs make the letter run over at least three pages, which the page checks
// rely on. The heading, bold and italic marks let the styled path and the plain path be told
// apart.
ProposalLetterDocument sampleLetter()
{
    ProposalLetterDocument letter;
    letter.senderName = QStringLiteral("Dr. Kovács Anna");
    letter.senderAddress = QStringLiteral("1055 Budapest, Kossuth tér 1.");
    letter.recipientName = QStringLiteral("Fővárosi Kormányhivatal");
    letter.referenceNumber = QStringLiteral("BP/123/2025");
    letter.subject = QStringLiteral("Fellebbezés");
    QStringList lines{QStringLiteral("## Indoklás")};
    for (int i = 1; i <= 90; ++i)
        lines.append(QStringLiteral("%1. Az ügyfél a határozatot a 2016. évi CL. törvény 112. §-a szerint, határidőn "
                                    "belül, **teljes terjedelmében** megtámadja, mert az _jogszabálysértő_.")
                         .arg(i));
    letter.bodyText = lines.join(QLatin1Char('\n'));
    return letter;
}

// The warning sign as Poppler reads it back, without its variation selector.
const QString warningSign = QStringLiteral(u"\u26A0");

}  // namespace

class TestLetterPaper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void letterPdf()
    {
        const test::FixedClock clock = budapestClock();
        const ProposalLetterDocument letter = sampleLetter();
        // The whole chain is tested at once: the letter is styled, laid out and written as PDF,
        // then parsed again from its bytes.
        const Pdf pdf = readPdf(letterPDFData(letter, clock, AppLanguage::hu));
        QVERIFY(pdf.loaded);
        QCOMPARE(pdf.title, QStringLiteral("Válaszlevél"));
        QVERIFY(pdf.pageSizes.size() >= 3);
        for (const QSizeF &size : pdf.pageSizes)
            QCOMPARE(size, QSizeF(595, 842));

        // Every word of the styled letter, in order, over the pages.
        QCOMPARE(pdf.texts(), wordsOf(letterAttributedText(letter, clock)->toPlainText()));

        // Inside 54 points at the top and bottom and 72 at the sides; justified lines reach the
        // right margin, the closing stands at it.
        for (const Word &word : pdf.words) {
            // Half a point of slack covers rounding. The bottom limit is 842 - 54 = 788 and the
            // right limit below is 595 - 72 = 523.
            QVERIFY2(word.box.top() >= 54 - 0.5 && word.box.bottom() <= 842 - 54 + 0.5, qPrintable(word.text));
            QVERIFY2(word.box.left() >= 72 - 0.5 && word.box.right() <= 595 - 72 + 0.5, qPrintable(word.text));
        }
        const Word sender = pdf.words.first();
        QCOMPARE(sender.text, QStringLiteral("Dr."));
        // The text box begins a little below the margin or at it, so the top may be up to 4 points
        // off, while the left edge has to match within 1.
        QVERIFY2(sender.box.top() < 54 + 4, qPrintable(QString::number(sender.box.top())));
        QVERIFY2(qAbs(sender.box.left() - 72) < 1, qPrintable(QString::number(sender.box.left())));
        // The loop above only proves that no word passes 523. The furthest right edge must also
        // come within 1 point of it, which fails if the text is laid out too narrow.
        qreal widest = 0;
        for (const Word &word : pdf.words)
            widest = std::max(widest, word.box.right());
        QVERIFY2(widest > 523 - 1, qPrintable(QString::number(widest)));
        const Word closing = pdf.find(QStringLiteral("Tisztelettel,"));
        QVERIFY2(qAbs(closing.box.right() - 523) < 1, qPrintable(QString::number(closing.box.right())));

        QVERIFY(pdf.allFontsEmbedded);
        for (const QString &face :
             {QStringLiteral("LiberationSerif"), QStringLiteral("LiberationSerif-Bold"),
              QStringLiteral("LiberationSerif-Italic"), QStringLiteral("LiberationSerif-BoldItalic")})
            QVERIFY2(hasFont(pdf, face), qPrintable(pdf.fontNames.join(QLatin1Char(' '))));
    }

    void jobTitles_data()
    {
        QTest::addColumn<AppLanguage>("language");
        QTest::addColumn<QString>("title");
        QTest::newRow("hu") << AppLanguage(AppLanguage::hu) << QStringLiteral("Válaszlevél");
        QTest::newRow("de") << AppLanguage(AppLanguage::de) << QStringLiteral("Antwortschreiben");
        QTest::newRow("pl") << AppLanguage(AppLanguage::pl) << QStringLiteral("Pismo odpowiedzi");
        QTest::newRow("en") << AppLanguage(AppLanguage::en) << QStringLiteral("Response Letter");
        // Russian has no title of its own and gets the English one.
        QTest::newRow("ru") << AppLanguage(AppLanguage::ru) << QStringLiteral("Response Letter");
    }

    // The title must agree in three places: the function itself, the Title entry of the PDF and
    // the name of the print job.
    void jobTitles()
    {
        QFETCH(AppLanguage, language);
        QFETCH(QString, title);
        QCOMPARE(letterJobTitle(language), title);
        ProposalLetterDocument letter;
        letter.bodyText = QStringLiteral("T. Bíróság!");
        const test::FixedClock clock = budapestClock();
        QCOMPARE(readPdf(letterPDFData(letter, clock, language)).title, title);
        test::RecordingPrinting printing;
        QVERIFY(printLetter(letter, clock, language, printing));
        QCOMPARE(printing.jobs.last().title, title);
    }

    void hostileLetterPdf()
    {
        ProposalLetterDocument letter;
        // Mixes markup characters, control characters, a combining accent, emoji built from
        // several code points and a noncharacter. The final Cyrillic letter stands apart as a word
        // of its own, so finding it shows that text after the awkward part still reaches the page.
        const QString hostile = QStringLiteral(u"<&>\"' \x01\x0b e\u0301 👍🏽 🇭🇺 \uFDD0 Ж");
        for (QString *field : {&letter.senderName, &letter.senderAddress, &letter.senderContact, &letter.recipientName,
                               &letter.recipientAddress, &letter.referenceNumber, &letter.subject})
            *field = hostile;
        // The same string goes in plain and between bold marks, with Windows line ends, so the
        // mark parser meets it as well.
        letter.bodyText = hostile + QStringLiteral("\r\n**") + hostile + QStringLiteral("**\r\n");
        const test::FixedClock clock = budapestClock();
        const Pdf pdf = readPdf(letterPDFData(letter, clock, AppLanguage::hu));
        QVERIFY(pdf.loaded);
        QCOMPARE(pdf.pageSizes.size(), 1);
        QVERIFY(pdf.texts().contains(QStringLiteral("Ж")));
    }

    // Paragraph spacing and line spacing come out in points on the page.
    void factsPdfSpacing()
    {
        // Each fact is short enough for one line, so the distance between two tops is exactly one
        // line step.
        TenyallasResult facts;
        facts.idozites = QStringLiteral("Idő");
        facts.kereselem = QStringLiteral("Kérés");
        facts.bizonyitekok = QStringList{QStringLiteral("Első"), QStringLiteral("Második")};
        const Pdf styled = readPdf(KWDocumentIO::renderAttributedPDF(*tenyallasAttributedText(facts)));

        QTextDocument unstyled;
        // The plain document is the yardstick for the natural line height. The subtraction below
        // means something only if both documents use the same font at 11 points.
        QFont font = QGuiApplication::font();
        font.setPointSizeF(11);
        unstyled.setDefaultFont(font);
        unstyled.setPlainText(QStringLiteral("Első\nMásodik"));
        const Pdf plain = readPdf(KWDocumentIO::renderAttributedPDF(unstyled));

        const qreal plainStep =
            plain.find(QStringLiteral("Második")).box.top() - plain.find(QStringLiteral("Első")).box.top();
        const qreal bulletStep =
            styled.find(QStringLiteral("Második")).box.top() - styled.find(QStringLiteral("Első")).box.top();
        const qreal claimStep =
            styled.find(QStringLiteral("Kérelem:")).box.top() - styled.find(QStringLiteral("Időrend:")).box.top();
        // 2 points between lines; 2 points more before the claim line.
        QVERIFY2(qAbs(bulletStep - plainStep - 2) < 0.3, qPrintable(QString::number(bulletStep - plainStep)));
        QVERIFY2(qAbs(claimStep - bulletStep - 2) < 0.3, qPrintable(QString::number(claimStep - bulletStep)));
    }

    void printedPages()
    {
        const test::FixedClock clock = budapestClock();
        const ProposalLetterDocument letter = sampleLetter();
        test::RecordingPrinting printing;
        QVERIFY(printLetter(letter, clock, AppLanguage::hu, printing));
        QCOMPARE(printing.jobs.size(), 1);
        const test::RecordingPrinting::Record &job = printing.jobs.first();
        QCOMPARE(job.title, QStringLiteral("Válaszlevél"));
        QCOMPARE(job.pageLayout.pageSize().id(), QPageSize::A4);
        QCOMPARE(job.pageLayout.margins(QPageLayout::Point), QMarginsF(72, 72, 72, 72));
        // A4 less 72 points on each side: 595 - 144 = 451 wide and 842 - 144 = 698 high.
        QCOMPARE(job.pageLayout.paintRect(QPageLayout::Point).size().toSize(), QSize(451, 698));
        // Checked before it is dereferenced in the next line; it is empty until a layout has been
        // set on the printer.
        QVERIFY(printing.printerLayout);
        QCOMPARE(*printing.printerLayout, letterPrintPageLayout());

        const Pdf pdf = readPdf(job.pdf);
        QVERIFY(pdf.loaded);
        QVERIFY(pdf.pageSizes.size() >= 3);
        QCOMPARE(pdf.pageSizes.first().toSize(), QSize(595, 842));
        // The plain text up to the warning, marks as typed.
        const QStringList printed = pdf.texts();
        QCOMPARE(printed, wordsOf(letterPrintText(letter, clock)));
        // The print path sends the marks as typed, unlike the styled PDF, where they turn into
        // bold and italic.
        QVERIFY(printed.contains(QStringLiteral("**teljes")));
        QVERIFY(!printed.contains(warningSign));
        // The print ends with the signature: the rule of 25 underscores is one word, and the
        // sender's name splits into three.
        QCOMPARE(printed.mid(printed.size() - 4),
                 (QStringList{QString(25, QLatin1Char('_')), QStringLiteral("Dr."), QStringLiteral("Kovács"),
                              QStringLiteral("Anna")}));

        for (const Word &word : pdf.words) {
            // The printed area ends at 72 + 698 = 770 points down and 72 + 451 = 523 across, again
            // with half a point of slack.
            QVERIFY2(word.box.top() >= 72 - 0.5 && word.box.bottom() <= 72 + 698 + 0.5, qPrintable(word.text));
            QVERIFY2(word.box.left() >= 72 - 0.5 && word.box.right() <= 72 + 451 + 0.5, qPrintable(word.text));
        }
        const Word first = pdf.words.first();
        QVERIFY2(qAbs(first.box.left() - 72) < 1 && first.box.top() < 72 + 4,
                 qPrintable(QStringLiteral("%1 %2").arg(first.box.left()).arg(first.box.top())));
        // Times New Roman (Liberation Serif) 12 pt: 13.8 points from line to line.
        const qreal step = pdf.find(QStringLiteral("1055")).box.top() - first.box.top();
        QVERIFY2(qAbs(step - 13.8) < 0.3, qPrintable(QString::number(step)));
        QVERIFY(hasFont(pdf, QStringLiteral("LiberationSerif")));
        // Plain text needs one face only. A second name would mean that a bold or italic face, or
        // a substitute font, had slipped in.
        QCOMPARE(pdf.fontNames.size(), 1);
    }

    void printKeepsAQuotedWarning()
    {
        ProposalLetterDocument letter;
        // The body holds the warning, and the letter text gets another one appended. One sign must
        // survive, which shows that the cut is made at the appended warning and not at the first
        // one found. The address to the court makes the body a court filing, so "Vége." is the
        // last word with no closing after it.
        letter.bodyText = QStringLiteral("T. Bíróság!\n\n") + letterWarningLine() + QStringLiteral("\n\nVége.");
        const test::FixedClock clock = budapestClock();
        test::RecordingPrinting printing;
        QVERIFY(printLetter(letter, clock, AppLanguage::en, printing));
        const QStringList printed = readPdf(printing.jobs.first().pdf).texts();
        QCOMPARE(printed.count(warningSign), 1);
        QCOMPARE(printed.last(), QStringLiteral("Vége."));
    }

    void cancelledPrintPrintsNothing()
    {
        const test::FixedClock clock = budapestClock();
        test::RecordingPrinting printing;
        // Queues a refusal for the next print request, as if the user had cancelled the dialog.
        printing.answers.enqueue(false);
        QObject window;
        QVERIFY(!printLetter(sampleLetter(), clock, AppLanguage::de, printing, &window));
        // The request is recorded even when refused; what must be missing is the confirmation and
        // the PDF.
        QCOMPARE(printing.jobs.size(), 1);
        QVERIFY(!printing.jobs.first().confirmed);
        QVERIFY(printing.jobs.first().pdf.isEmpty());
        QCOMPARE(printing.jobs.first().parent, &window);
        // The page set-up stays on the shared printer even so.
        QCOMPARE(*printing.printerLayout, letterPrintPageLayout());
    }
};

PVX_GUI_TEST_MAIN(TestLetterPaper)

} // namespace tst_LetterPaper

#include "tst_LetterPaper.moc"
