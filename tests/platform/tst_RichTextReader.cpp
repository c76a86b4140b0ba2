/*
 * Feeds files to RichTextReader and compares the detected format, the text read, or the code of
 * the DomainError thrown. Most of the input is built in memory and written to a temporary folder
 * by write(); a few documents come from the test data folder. In the table-driven tests a row with
 * empty bytes means that nothing is written: formats() then takes the named file from the test
 * data, and errors() expects the file to be absent. TextDecoder is also tested on its own, below
 * the reader. Two slots change the current folder, which the whole process shares.
 */
#include "../documents/DocumentFixtures.h"

#include "common/AppPaths.h"
#include "common/DomainError.h"
#include "documents/KWZipWriter.h"
#include "platform/RichTextReader.h"
#include "platform/TextDecoder.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_RichTextReader {

using namespace pvx;
using Format = RichTextReader::Format;

namespace {

// Reads the file for its error alone. The result is 0 both when reading succeeds and when a
// DomainError of another domain arrives, so a test expecting one of the reader's codes fails in
// either case. Exceptions of other types pass through.
int errorCodeOf(const QString &path)
{
    try {
        RichTextReader::read(path);
    } catch (const DomainError &error) {
        if (error.domain() == RichTextReader::errorDomain)
            return error.code();
    }
    return 0;
}

}  // namespace

class TestRichTextReader : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Returns the full path, so that a test can create a file and use it in one expression.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        fixtures::writeFile(m_dir.filePath(name), bytes);
        return m_dir.filePath(name);
    }

private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("expected");  // null: fails
        using E = TextDecoder::Encoding;
        QTest::newRow("UTF-8") << QByteArray("\xC5\x91\xC5\xB1") << int(E::utf8) << QStringLiteral(u"őű");
        QTest::newRow("UTF-8 BOM dropped") << QByteArray("\xEF\xBB\xBFok") << int(E::utf8) << QStringLiteral("ok");
        // Just one mark is taken off: the first three bytes go, and the next three decode to
        // U+FEFF as ordinary text.
        QTest::newRow("UTF-8 second BOM kept")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFok") << int(E::utf8) << QStringLiteral(u"\uFEFFok");
        // F5 cannot begin a UTF-8 sequence. The same two bytes are "őű" in the single-byte rows
        // below, so a strict failure here is what lets a caller try another encoding.
        QTest::newRow("UTF-8 invalid") << QByteArray("\xF5\xFB") << int(E::utf8) << QString();
        // C5 announces a second byte that is not there; the decoder must fail and not return "ab".
        QTest::newRow("UTF-8 cut sequence") << QByteArray("ab\xC5") << int(E::utf8) << QString();
        QTest::newRow("1250") << QByteArray("\xF5\xFB\x8A\x9A") << int(E::windows1250) << QStringLiteral(u"őűŠš");
        // Windows-1250 assigns no character to 81, so decoding fails. ISO 8859-2 has a control
        // character there, which is why the next row expects U+0081 for the same byte.
        QTest::newRow("1250 undefined byte") << QByteArray("a\x81") << int(E::windows1250) << QString();
        QTest::newRow("8859-2") << QByteArray("\xF5\xFB\xA9\x81") << int(E::iso8859_2) << QStringLiteral(u"őűŠ\u0081");
    }

    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, expected);
        const std::optional<QString> text = TextDecoder::decode(bytes, TextDecoder::Encoding(encoding));
        // Asks for null, not empty: a row could still expect a successful decoding to empty text
        // by giving a non-null empty string.
        if (expected.isNull()) {
            QVERIFY(!text);
        } else {
            QVERIFY(text);
            QCOMPARE(*text, expected);
        }
    }

    // The format comes from the content; the name is never consulted.
    void formats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("expected");

        // Paragraphs are joined with line feeds. The field instruction and the deleted text are
        // left out, but the third paragraph still counts although nothing remains in it, hence the
        // line feed at the end of the expected text.
        QTest::newRow("docx named .txt")
            << QStringLiteral("letter.txt")
            << fixtures::docxPackage(fixtures::wordDocumentXml(
                   {QStringLiteral(
                        "<w:t xml:space=\"preserve\">Tisztelt &lt;Ügyfél&gt; </w:t><w:tab/><w:t>A&amp;B</w:t>"),
                    QStringLiteral("<w:t>Line</w:t><w:br/><w:t>break</w:t><w:instrText>PAGE</w:instrText>"),
                    QStringLiteral("<w:delText>deleted</w:delText>")}))
            << Format::docx << QStringLiteral(u"Tisztelt <Ügyfél> \tA&B\nLine\nbreak\n");
        // Spaces and line breaks in the XML collapse to one space and vanish at the start of a
        // paragraph, while text:s with a count of 3 gives three real spaces. The comment inside
        // the annotation is left out. The literal is split before "bb" because a hex escape in C++
        // takes in every hex digit after it, and b is one.
        QTest::newRow("odt") << QStringLiteral("notes.odt")
                             << fixtures::odtPackage(
                                    "<text:h>C\xC3\xADm</text:h><text:p>  Sz\xC3\xB6veg\n   tov\xC3\xA1"
                                    "bb<text:s text:c=\"3\"/>x<text:tab/>y<text:line-break/>z</text:p>"
                                    "<office:annotation><text:p>comment</text:p></office:annotation>"
                                    "<text:list><text:list-item><text:p>item</text:p></text:list-item></text:list>")
                             << Format::odt << QStringLiteral(u"Cím\nSzöveg tovább   x\ty\nz\nitem");
        QTest::newRow("rtf in Windows-1250") << QStringLiteral("memo.rtf") << QByteArray() << Format::rtf
                                             << QStringLiteral(u"Tisztelt Ügyfél!\n"
                                                               u"A határidő: 2025. március 3.\tIkt. sz.: 12/2025\n"
                                                               u"második sor\n"
                                                               u"Az ő ű betűk is megmaradnak.");
        QTest::newRow("doc") << QStringLiteral("letter.doc") << QByteArray() << Format::doc
                             << QStringLiteral(u"Első bekezdés\tegy\nMásodik bekezdés & vége");
        QTest::newRow("html with declared charset") << QStringLiteral("page.html") << QByteArray() << Format::html
                                                    << QStringLiteral(u"Végzés\nElsõ bekezdés & második\nsor\n"
                                                                      u"Határidő: 15 nap Šopron");
        // Neither the blank space before the tag nor its capitals may hide that this is HTML, and
        // without a declared charset the bytes are read as UTF-8.
        QTest::newRow("html named .dat") << QStringLiteral("x.dat")
                                         << QByteArray("\n  <HTML><body>caf\xC3\xA9 &lt;3</body></HTML>")
                                         << Format::html << QStringLiteral(u"café <3");
        // The picture must leave no placeholder character between the two letters.
        QTest::newRow("html with a picture")
            << QStringLiteral("pic.html") << QByteArray("<html><body>a<img src=\"x.png\">b</body></html>")
            << Format::html << QStringLiteral("ab");
        // Line endings of plain text come through as they are, mixed or not, including the last
        // one.
        QTest::newRow("plain UTF-8") << QStringLiteral("plain") << QByteArray("one\ntwo\r\n") << Format::plainText
                                     << QStringLiteral("one\ntwo\r\n");
        // 8A cannot begin a UTF-8 sequence, so the text is taken as Windows-1250, where the two
        // bytes are Š and ő.
        QTest::newRow("plain Windows-1250")
            << QStringLiteral("legacy.txt") << QByteArray("\x8A\xF5") << Format::plainText << QStringLiteral(u"Šő");
        // The length is given because the text holds zero bytes, at which QByteArray would
        // otherwise stop. FF FE marks little-endian UTF-16.
        QTest::newRow("plain UTF-16") << QStringLiteral("wide.txt") << QByteArray("\xFF\xFEh\0i\0", 6)
                                      << Format::plainText << QStringLiteral("hi");
    }

    void formats()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(Format, format);
        QFETCH(QString, expected);
        const QString path = bytes.isEmpty() ? QStringLiteral(PVX_TEST_DATA "/documents/") + name : write(name, bytes);
        QCOMPARE(RichTextReader::detectFormat(path), format);
        QCOMPARE(RichTextReader::read(path), expected);
    }

    // Word writes "\u337\'f5", other programs "\u337?": both keep the letters after it.
    void rtfUnicodeFallbacksKeepTheRestOfTheWord()
    {
        const QString path = write(QStringLiteral("u.rtf"),
                                   QByteArray("{\\rtf1\\ansi bet\\u369?k, bet\\u369\\'fbk, "
                                              "\\u337 xo, \\\\u12?z, {\\uc1\\u337?k}\\par}"));
        QCOMPARE(RichTextReader::read(path), QStringLiteral(u"betűk, betűk, őo, \\u12?z, ők"));
    }

    // No text of an RTF document is lost, wherever it stands and however its letters are written.
    void rtfTextIsKept_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        // Each Unicode escape is followed by its fallback as a hex escape. Both must yield one
        // letter, not two, even where no plain letter has come before.
        QTest::newRow("escapes before the first plain letter")
            << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\u336\\'d5szi jelent\\u233\\'e9s\\par}")
            << QStringLiteral(u"Őszi jelentés");
        QTest::newRow("all Cyrillic, title and author left out")
            << QByteArray("{\\rtf1\\ansi{\\info{\\title Report}{\\author A\"u>thor}}\\u1054?\\u1090?\\u1095?"
                          "\\u1077?\\u1090?\\par\\u1057?\\u1091?\\u1076?\\par}")
            << QStringLiteral(u"Отчет\nСуд");
        QTest::newRow("fallback counts of zero and two, kept per group")
            << QByteArray("{\\rtf1\\ansi\\uc0\\u1054\\u1090 x, {\\uc2\\u369??k}\\u337?k\\par}")
            << QStringLiteral(u"Отx, űkő?k");
        // The hex digits of the picture are data and must not appear in the text, nor may leaving
        // them out take the escapes after it along.
        QTest::newRow("escapes right after a picture")
            << QByteArray("{\\rtf1\\ansi{\\pict\\pngblip\\picw1\\pich1 89504e470d0a1a0a}\\u1040?\\u1041?\\par}")
            << QStringLiteral(u"АБ");
        QTest::newRow("a space right after leading escapes")
            << QByteArray("{\\rtf1\\ansi\\uc1 \\u337? x}") << QStringLiteral(u"ő x");
        // The space after \ansi ends that control word and is dropped. A hex escape has exactly
        // two digits and needs no such end, so the spaces after \'d6 and \'e9 are text.
        QTest::newRow("spaces between hex escapes only")
            << QByteArray("{\\rtf1\\ansi \\'d6 \\'e9 \\'fa\\par}") << QStringLiteral(u"Ö é ú");
        QTest::newRow("a space after escapes, with a font table")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0\\u337\\'f5 x\\par}")
            << QStringLiteral(u"ő x");
        // A control word swallows one space: of the three after \b two remain, of the two after
        // \b0 one. Line breaks in the RTF source are no text, so the two spaces before the break
        // and the one after it add up to three before f.
        QTest::newRow("runs of spaces")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Times  New Roman;}}\\f0 a  b   c\\par\\b   d\\b0  e  \r\n f\\par}")
            << QStringLiteral(u"a  b   c\n  d e   f");
        QTest::newRow("runs of spaces among Unicode escapes")
            << QByteArray("{\\rtf1\\ansi\\uc1 \\u337?  x  \\u369?   y\\par}") << QStringLiteral(u"ő  x  ű   y");
        // The three spaces each play a different part: the first ends the control word, the second
        // is the fallback to skip, and the third is text.
        QTest::newRow("a space as a Unicode escape's fallback, then a run")
            << QByteArray("{\\rtf1\\ansi x\\u337   y\\par}") << QStringLiteral(u"xő y");
        // Empty text is a success here because the document has none to lose; compare the page
        // header row in errors_data(), where text exists but does not come out.
        QTest::newRow("a document without text")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\par}") << QString();
    }

    void rtfTextIsKept()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        const QString path = write(QStringLiteral("kept.rtf"), rtf);
        QCOMPARE(RichTextReader::detectFormat(path), Format::rtf);
        QCOMPARE(RichTextReader::read(path), expected);
    }

    // unrtf writes pictures into its current folder; ours, and the file of the same name in it,
    // stay untouched, and the tool's own folder is gone afterwards.
    void rtfPicturesAreNotWritten()
    {
        const QString current = m_dir.filePath(QStringLiteral("current"));
        QVERIFY(QDir().mkpath(current));
        // Known content under the name at stake, so that overwriting it would show in the
        // comparison at the end.
        fixtures::writeFile(current + QStringLiteral("/pict001.png"), "mine");
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(current));
        const QByteArray png = QByteArray::fromBase64(
            "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP4//8/AAX+Av6n1gX/AAAAAElFTkSuQmCC");
        const QString path =
            write(QStringLiteral("picture.rtf"),
                  "{\\rtf1\\ansi before\\par{\\pict\\pngblip\\picw1\\pich1 " + png.toHex() + "}\\par after\\par}");
        const QString text = RichTextReader::read(path);
        // Restored before the comparisons, because a failing one returns from the slot at once and
        // would leave the other tests in this folder.
        QVERIFY(QDir::setCurrent(before));
        // The picture's paragraph stays as an empty line, so its place in the text is still
        // visible.
        QCOMPARE(text, QStringLiteral("before\n\nafter"));
        // Compares the whole listing, so a picture written under a different name is noticed too.
        QCOMPARE(QDir(current).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"pict001.png"});
        QFile mine(current + QStringLiteral("/pict001.png"));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("mine"));
        QCOMPARE(QDir(AppPaths::workDir()).entryList({QStringLiteral("pvx-rtf-*")}, QDir::AllEntries), QStringList());
    }

    // A name that looks like an option reaches the tools as a path.
    void optionLikeNames()
    {
        // The names have to be passed bare, since a full path would begin with a slash and not a
        // dash; they resolve only if the folder is the current one.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        write(QStringLiteral("--help.rtf"), QByteArray("{\\rtf1\\ansi Not an option\\par}"));
        QCOMPARE(RichTextReader::read(QStringLiteral("--help.rtf")), QStringLiteral("Not an option"));
        // The first eight bytes are the signature of an OLE file, enough to send it to the reading
        // of .doc files, where the junk must fail. Had the name been taken as an option, a help
        // text might have passed for the document.
        write(QStringLiteral("-h.doc"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 junk"));
        QCOMPARE(errorCodeOf(QStringLiteral("-h.doc")), int(RichTextReader::unreadable));
    }

    void errors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("code");
        QTest::newRow("missing") << QStringLiteral("none.rtf") << QByteArray() << int(RichTextReader::noSuchFile);
        // Ten bytes by explicit length, to keep the two zeros at the end.
        QTest::newRow("binary") << QStringLiteral("a.bin") << QByteArray("\x89PNG\r\n\x1A\n\0\0", 10)
                                << int(RichTextReader::unsupportedFormat);
        // Recognized as a PDF by content in spite of its name, and PDFs are not a format of this
        // reader.
        QTest::newRow("pdf") << QStringLiteral("a.rtf") << QByteArray("%PDF-1.4\n%\xE2\xE3")
                             << int(RichTextReader::unsupportedFormat);
        // A sound archive without the parts of a word processor document: being a zip is not
        // enough to count as .docx.
        QTest::newRow("zip of something else")
            << QStringLiteral("a.docx") << KWZipWriter::makeArchive({{QStringLiteral("a.txt"), "x"}})
            << int(RichTextReader::unsupportedFormat);
        // The package itself is right, so the format is accepted and the failure comes later, from
        // the unclosed XML: unreadable, not unsupported.
        QTest::newRow("malformed XML") << QStringLiteral("b.docx")
                                       << fixtures::docxPackage("<w:document><w:p><w:t>open")
                                       << int(RichTextReader::unreadable);
        // unrtf leaves out the text of page headers: a document holding nothing else has text but
        // yields none, which is no success.
        QTest::newRow("rtf whose text does not come out")
            << QStringLiteral("e.rtf") << QByteArray("{\\rtf1\\ansi{\\header Kopfzeile}\\par}")
            << int(RichTextReader::unreadable);
        // The signature 64 times over makes 512 bytes, the length of an OLE header, but what
        // follows the first eight bytes describes no valid file.
        QTest::newRow("damaged OLE file")
            << QStringLiteral("c.doc") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1").repeated(64)
            << int(RichTextReader::unreadable);
        // Billions of laughs: Qt stops expanding entities early.
        QByteArray laughs = "<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\">";
        // Each entity from b to k stands for three of the one before it. Starting from the ten
        // letters of a, &k; would grow to 10 × 3^10 = 590,490 letters out of a few hundred bytes.
        // The XML is otherwise well formed, so the expansion is what makes it fail.
        for (char c = 'b'; c <= 'k'; ++c)
            laughs += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&")
                + char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";" + "\">";
        laughs += "]><w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                  "<w:p><w:r><w:t>&k;</w:t></w:r></w:p></w:document>";
        QTest::newRow("entity expansion")
            << QStringLiteral("d.docx") << fixtures::docxPackage(laughs) << int(RichTextReader::unreadable);
    }

    void errors()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, code);
        const QString path = bytes.isEmpty() ? m_dir.filePath(name) : write(name, bytes);
        QCOMPARE(errorCodeOf(path), code);
    }

    // A document part that inflates past the limit is refused, whatever its header says.
    void packageBombIsRefused()
    {
        const QString path = m_dir.filePath(QStringLiteral("bomb.docx"));
        // Spaces, in spite of the name: 1024 bytes more than the limit, and so uniform that they
        // compress to a small fraction.
        const QByteArray zeros(RichTextReader::sizeLimit + 1024, ' ');
        int error = 0;
        zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        QVERIFY(archive);
        // The final 0 leaves the buffer with the caller. libzip reads it when the archive is
        // closed, so zeros must stay alive and unchanged until zip_close.
        zip_source_t *source = zip_source_buffer(archive, zeros.constData(), zip_uint64_t(zeros.size()), 0);
        QVERIFY(zip_file_add(archive, "word/document.xml", source, 0) >= 0);
        // The compressing and writing happen here; until this succeeds there is no finished file
        // to read.
        QCOMPARE(zip_close(archive), 0);
        // Makes sure that the file on disk is small, so that a refusal cannot come from its own
        // size.
        QVERIFY(QFileInfo(path).size() < 1024 * 1024);
        // Detection still names the format; it is reading the oversized part that must fail.
        QCOMPARE(RichTextReader::detectFormat(path), Format::docx);
        QCOMPARE(errorCodeOf(path), int(RichTextReader::unreadable));
    }

    void errorTexts()
    {
        try {
            RichTextReader::read(m_dir.filePath(QStringLiteral("gone.rtf")));
            // QFAIL records the failure and returns from the slot; it throws nothing, so the
            // handler below does not see it.
            QFAIL("nothing thrown");
        } catch (const DomainError &error) {
            // The message carries the bare file name without its folder, and typographic quotes
            // and apostrophe, which the comparison checks to the letter.
            QCOMPARE(error.description(),
                     QStringLiteral(u"The file “gone.rtf” couldn’t be opened because there is no such file."));
        }
    }
};

PVX_GUI_TEST_MAIN(TestRichTextReader)

} // namespace tst_RichTextReader

#include "tst_RichTextReader.moc"
