/*
 * Renders plain titled text and styled QTextDocuments to PDF bytes in memory, then reads them back
 * with Poppler, so that the checks are on what a PDF reader finds and not on how the writer works.
 * inspect() copies page sizes, words with their boxes and font facts into a PdfInfo, which
 * outlives the Poppler document. The tests then compare word lists for lost or reordered text, and
 * box positions for insets and line spacing. Lengths are in points. The slots share no state, so
 * their order does not matter.
 */
#include "documents/KWDocumentIO.h"
#include "support/TestMain.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <poppler-qt6.h>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_PdfWriters {

using namespace pvx;

namespace {

// The three samples hold letters outside Latin-1, such as ő, ł and ж, so a writer that falls back
// to a one-byte Western encoding would lose them.
const QString hungarian = QStringLiteral(u"Árvíztűrő tükörfúrógép ő ű Ő Ű");
const QString polish = QStringLiteral(u"Zażółć gęślą jaźń ł Ł");
const QString russian = QStringLiteral(u"Съешь же ещё этих мягких французских булок ж Ж");

struct Word
{
    QString text;
    QRectF box;  // points, origin at the top left of the page
};

struct PageInfo
{
    QSizeF size;
    QList<Word> words;
};

// The defaults describe a PDF that could not be read: no pages and loaded false.
struct PdfInfo
{
    QList<PageInfo> pages;
    // Stays true when there are no fonts at all, so it proves something only together with
    // fontCount > 0.
    bool allFontsEmbedded = true;
    int fontCount = 0;
    bool loaded = false;

    // Joins the pages in order and leaves no mark at a page break, so one expected list serves
    // however the text is paginated.
    QStringList allWords() const
    {
        QStringList result;
        for (const PageInfo &page : pages) {
            for (const Word &word : page.words)
                result.append(word.text);
        }
        return result;
    }
};

// A PDF that fails to parse or is locked comes back as a default PdfInfo, which the caller notices
// by loaded or by the page count.
PdfInfo inspect(const QByteArray &pdf)
{
    PdfInfo info;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document || document->isLocked())
        return info;
    info.loaded = true;
    for (const Poppler::FontInfo &font : document->fonts()) {
        ++info.fontCount;
        // One font that is not embedded turns the flag false for the rest of the loop.
        info.allFontsEmbedded = info.allFontsEmbedded && font.isEmbedded();
    }
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        PageInfo pageInfo;
        pageInfo.size = page->pageSizeF();
        for (const std::unique_ptr<Poppler::TextBox> &box : page->textList())
            pageInfo.words.append({box->text(), box->boundingBox()});
        info.pages.append(pageInfo);
    }
    return info;
}

// Splits at runs of white space, line breaks included, and drops empty pieces, to match the
// separate words that Poppler reports.
QStringList wordsOf(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The top of the first word that reads `text`; -1 when there is none.
qreal topOf(const PdfInfo &info, const QString &text)
{
    // value(0) gives an empty PageInfo when there are no pages, so the search ends in -1 and not
    // in a failed index. The loop keeps that temporary alive while it runs.
    for (const Word &word : info.pages.value(0).words) {
        if (word.text == text)
            return word.box.top();
    }
    return -1;
}

}  // namespace

class TestPdfWriters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textRoundTrip_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("words");

        QTest::newRow("title and body") << QStringLiteral("Végzés") << QStringLiteral("Az eljárás megszűnik.")
                                        << wordsOf(QStringLiteral(u"Végzés Az eljárás megszűnik."));
        // The CR LF in the body must part two words just as the space in the expected text does.
        QTest::newRow("three scripts") << hungarian << polish + QStringLiteral("\r\n") + russian
                                       << wordsOf(hungarian + u' ' + polish + u' ' + russian);
        // A title of white space adds no word here; that it takes up no room either is checked in
        // textStartsAtTheInset().
        QTest::newRow("blank title left out")
            << QStringLiteral(" \n\t ") << QStringLiteral("Csak törzs") << wordsOf(QStringLiteral(u"Csak törzs"));
        QTest::newRow("title only") << QStringLiteral("  Cím  ") << QString() << QStringList{QStringLiteral(u"Cím")};
        // The tags and the entity must come out letter for letter. The single space makes two
        // words of them.
        QTest::newRow("markup is text") << QString() << QStringLiteral("<b>&amp; \"x\"</b>")
                                        << QStringList{QStringLiteral("<b>&amp;"), QStringLiteral("\"x\"</b>")};
    }

    void textRoundTrip()
    {
        QFETCH(QString, title);
        QFETCH(QString, body);
        QFETCH(QStringList, words);

        const PdfInfo info = inspect(KWDocumentIO::renderTextPDF(title, body));
        QVERIFY(info.loaded);
        QCOMPARE(info.pages.size(), 1);
        // A4 in whole points.
        QCOMPARE(info.pages.at(0).size, QSizeF(595, 842));
        QCOMPARE(info.allWords(), words);
        // Without a font the embedding check below would pass for nothing.
        QVERIFY(info.fontCount > 0);
        QVERIFY(info.allFontsEmbedded);
    }

    void emptyDocumentIsOneBlankPage()
    {
        const PdfInfo text = inspect(KWDocumentIO::renderTextPDF(QString(), QString()));
        QVERIFY(text.loaded);
        QCOMPARE(text.pages.size(), 1);
        QVERIFY(text.pages.at(0).words.isEmpty());
        QCOMPARE(text.pages.at(0).size, QSizeF(595, 842));

        QTextDocument empty;
        const PdfInfo styled = inspect(KWDocumentIO::renderAttributedPDF(empty));
        // A failed load has no pages, so this count also shows that the PDF was readable.
        QCOMPARE(styled.pages.size(), 1);
        QVERIFY(styled.pages.at(0).words.isEmpty());
    }

    void textStartsAtTheInset()
    {
        const PdfInfo titled = inspect(KWDocumentIO::renderTextPDF(QStringLiteral("Title"), QStringLiteral("Body")));
        const Word title = titled.pages.at(0).words.at(0);
        // The inset is 36 pt, with half a point allowed for rounding. The top gets a wider range,
        // since a glyph box need not begin exactly at the line's top.
        QVERIFY2(title.box.left() >= 35.5 && title.box.left() < 38, qPrintable(QString::number(title.box.left())));
        QVERIFY2(title.box.top() >= 35.5 && title.box.top() < 44, qPrintable(QString::number(title.box.top())));
        // The bold 18 pt title stands higher than the 12 pt body, which follows after an empty line.
        const Word body = titled.pages.at(0).words.at(1);
        QVERIFY(title.box.height() > body.box.height() * 1.3);
        // The title line and the empty line must together exceed 36 pt. A body on the very next
        // line would start only some 21 to 23 pt lower.
        QVERIFY(body.box.top() - title.box.top() > 2 * 18);

        // A title of spaces must not reserve its line: the body has to begin at the top inset
        // itself.
        const PdfInfo untitled = inspect(KWDocumentIO::renderTextPDF(QStringLiteral("   "), QStringLiteral("Body")));
        const Word first = untitled.pages.at(0).words.at(0);
        QVERIFY2(first.box.top() >= 35.5 && first.box.top() < 42, qPrintable(QString::number(first.box.top())));
    }

    void crlfIsOneLineBreak()
    {
        const qreal lf =
            topOf(inspect(KWDocumentIO::renderTextPDF(QString(), QStringLiteral("a\nb"))), QStringLiteral("b"));
        const qreal crlf =
            topOf(inspect(KWDocumentIO::renderTextPDF(QString(), QStringLiteral("a\r\nb"))), QStringLiteral("b"));
        const qreal blank =
            topOf(inspect(KWDocumentIO::renderTextPDF(QString(), QStringLiteral("a\n\nb"))), QStringLiteral("b"));
        // topOf() gives -1 for a missing word, and two missing words would compare equal below.
        QVERIFY(lf > 0);
        QCOMPARE(crlf, lf);
        // An empty line adds nearly 16 pt, so 10 is enough to tell it from a plain break.
        QVERIFY(blank > lf + 10);
    }

    void linesAreTwoPointsApart()
    {
        // Liberation Sans at 12 pt is 13.8 pt from line to line; two points are added.
        const PdfInfo info = inspect(KWDocumentIO::renderTextPDF(QString(), QStringLiteral("a\nb\nc")));
        // Measured between the second and third lines, so that the placing of the first line has
        // no part in it. The expected step is 13.8 + 2 = 15.8 pt, half a point either way.
        const qreal step = topOf(info, QStringLiteral("c")) - topOf(info, QStringLiteral("b"));
        QVERIFY2(step > 15.3 && step < 16.3, qPrintable(QString::number(step)));
    }

    void longTextSpansPagesWithoutLoss()
    {
        QString body;
        QStringList expected;
        // The numbered words, ő0001ж to ő2400ж, are all different, so a lost, doubled or swapped
        // one shows up. A break after every 15th gives 160 lines. At 15.8 pt a line, the 770 pt
        // between the insets hold 48, so even unwrapped lines need four pages.
        for (int i = 1; i <= 2400; ++i) {
            const QString word = QStringLiteral(u"ő%1ж").arg(i, 4, 10, QLatin1Char('0'));
            expected.append(word);
            body += word + (i % 15 == 0 ? QStringLiteral("\r\n") : QStringLiteral(" "));
        }
        // One word far wider than the page must wrap, not run off the edge.
        const QString wide = QString(300, QLatin1Char('W'));
        body += wide;

        const PdfInfo info = inspect(KWDocumentIO::renderTextPDF(QStringLiteral("Hosszú"), body));
        QVERIFY(info.pages.size() >= 4);
        QStringList words = info.allWords();
        // With the title taken off, the positions in words match those in expected.
        QCOMPARE(words.takeFirst(), QStringLiteral(u"Hosszú"));
        QCOMPARE(words.mid(0, expected.size()), expected);
        // The wrapped pieces of the wide word are reported as separate words, so they are joined
        // again before comparing.
        QCOMPARE(words.mid(expected.size()).join(QString()), wide);
        for (const PageInfo &page : info.pages) {
            QCOMPARE(page.size, QSizeF(595, 842));
            for (const Word &word : page.words) {
                // The bottom and right insets are 36 pt as well, with half a point of tolerance.
                QVERIFY2(word.box.bottom() <= 842 - 36 + 0.5, qPrintable(word.text));
                QVERIFY2(word.box.right() <= 595 - 36 + 0.5, qPrintable(word.text));
            }
        }
    }

    void attributedTextKeepsItsStyleAndInset()
    {
        QTextDocument styled;
        QTextCursor cursor(&styled);
        QTextCharFormat serif;
        serif.setFont(QFont(QStringLiteral("Liberation Serif")));
        serif.setFontPointSize(13);
        serif.setForeground(QColor(0x1E, 0x88, 0xE5));
        cursor.insertText(hungarian + QStringLiteral("\n") + polish + QStringLiteral("\n") + russian, serif);
        // Kept to show after rendering that laying the text out for A4 has not changed the page
        // size of the caller's document.
        const QSizeF pageSizeBefore = styled.pageSize();

        const PdfInfo info = inspect(KWDocumentIO::renderAttributedPDF(styled));
        QVERIFY(info.loaded);
        QCOMPARE(info.pages.size(), 1);
        QCOMPARE(info.pages.at(0).size, QSizeF(595, 842));
        QCOMPARE(info.allWords(), wordsOf(hungarian + u' ' + polish + u' ' + russian));
        QVERIFY(info.allFontsEmbedded);
        const Word first = info.pages.at(0).words.at(0);
        // Styled text starts about 40 pt in, where plain text starts at 36.
        QVERIFY2(first.box.left() >= 39.5 && first.box.left() < 42, qPrintable(QString::number(first.box.left())));
        QVERIFY2(first.box.top() >= 39.5 && first.box.top() < 47, qPrintable(QString::number(first.box.top())));
        QCOMPARE(styled.pageSize(), pageSizeBefore);

        // The caller's colour reaches the page.
        std::unique_ptr<Poppler::Document> document =
            Poppler::Document::loadFromData(KWDocumentIO::renderAttributedPDF(styled));
        // 144 dpi gives two pixels to the point, so that the strokes of 13 pt letters have pixels
        // of nearly the full colour and not just blended edges.
        const QImage image = document->page(0)->renderToImage(144, 144).convertToFormat(QImage::Format_RGB32);
        bool blue = false;
        for (int y = 0; y < image.height() && !blue; ++y) {
            for (int x = 0; x < image.width() && !blue; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The text colour is red 30, green 136, blue 229, which fits these ranges. White
                // paper fails on red and black text on blue.
                blue = c.blue() > 180 && c.red() < 100 && c.green() > 100 && c.green() < 170;
            }
        }
        QVERIFY(blue);
    }

    void attributedTextSpansPages()
    {
        QTextDocument styled;
        QTextCursor cursor(&styled);
        QStringList expected;
        for (int i = 1; i <= 200; ++i) {
            // A new document already has one block, so the first paragraph formats that one.
            // Inserting a block there would leave an empty paragraph in front.
            QTextBlockFormat block;
            block.setBottomMargin(6);
            if (i > 1)
                cursor.insertBlock(block);
            else
                cursor.setBlockFormat(block);
            QTextCharFormat format;
            // Sizes alternate and each third word is bold, so line heights differ and pages cannot
            // be filled by counting equal lines.
            format.setFontPointSize(i % 2 ? 11 : 15);
            format.setFontWeight(i % 3 ? QFont::Normal : QFont::Bold);
            const QString word = QStringLiteral(u"Ł%1").arg(i);
            expected.append(word);
            cursor.insertText(word, format);
        }
        const PdfInfo info = inspect(KWDocumentIO::renderAttributedPDF(styled));
        // 200 paragraphs of at least 11 pt need 2200 pt, far more than one page of 842.
        QVERIFY(info.pages.size() >= 2);
        QCOMPARE(info.allWords(), expected);
    }
};

PVX_GUI_TEST_MAIN(TestPdfWriters)

} // namespace tst_PdfWriters

#include "tst_PdfWriters.moc"
