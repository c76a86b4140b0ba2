/*
 * Runs the text tools on sample texts and compares what comes out with exact expected strings.
 * Most tests are driven by tables: Qt Test calls the slot ending in _data first and then runs the
 * slot of the same name once for each row, fetching the columns by name. A tool gets its text
 * through a Binding, whose getter and setter lead back to a BoundText, so a test sees both the new
 * value and how often it was stored. The clipboard tests put a MemoryClipboard in place before
 * calling the tool and read it afterwards. The last test checks the menu itself: captions for each
 * language, order, dividers and the destructive mark.
 */
#include "mainwindow/TextTools.h"
#include "support/MemoryClipboard.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TextTools {

using namespace pvx;
using Tool = TextTools::Tool;
using Mapping = TextTools::CaseMapping;

namespace {

// A text owned by the test, with a count of the writes a tool makes.
struct BoundText
{
    QString value;
    int writes = 0;

    // Both lambdas capture this, so the BoundText has to stay alive and in place for as long as
    // the binding is used.
    Binding<QString> binding()
    {
        return Binding<QString>([this] { return value; },
                                [this](const QString &text) {
                                    // Storing a text equal to the old one counts as a write too,
                                    // since nothing is compared here.
                                    value = text;
                                    ++writes;
                                });
    }
};

}  // namespace

// Q_OBJECT in a .cpp file needs the generated .moc included at the end, otherwise the slots have
// no meta-object code and the tests do not link.
class TestTextTools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each tool through the menu's dispatch, on the bound text: the result and one write at most.
    void toolsOnTheBoundText_data()
    {
        QTest::addColumn<Tool>("tool");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        // Four lines: "alpha", an empty one, one of three spaces, and "beta".
        const QString fourLines = QStringLiteral("alpha\n\n   \nbeta");
        QTest::newRow("remove empty lines: blank and empty lines go")
            << Tool::removeEmptyLines << fourLines << QStringLiteral("alpha\nbeta");
        // Lines holding just a tab or a no-break space count as blank, while the blanks around "a"
        // and after "b" survive: the test for blankness must not trim the lines that are kept.
        QTest::newRow("remove empty lines: kept lines unchanged")
            << Tool::removeEmptyLines << QStringLiteral("  a  \n\t\n\u00A0\nb\t") << QStringLiteral("  a  \nb\t");
        // Split at line feeds this is "a\r", "\r" and "b". The middle line holds a carriage return
        // and is expected to stay, so the text comes back unchanged.
        QTest::newRow("remove empty lines: a lone carriage return is a line of its own")
            << Tool::removeEmptyLines << QStringLiteral("a\r\n\r\nb") << QStringLiteral("a\r\n\r\nb");
        QTest::newRow("join lines") << Tool::joinLines << fourLines << QStringLiteral("alpha beta");
        // The empty third line must drop out before joining, or two spaces would stand between
        // "second" and "third".
        QTest::newRow("join lines: trims each line")
            << Tool::joinLines << QStringLiteral("  first line \n\tsecond\t\n\nthird")
            << QStringLiteral("first line second third");
        QTest::newRow("remove extra spaces: tab at the end stays")
            << Tool::removeExtraSpaces << QStringLiteral("  one   two\t") << QStringLiteral("one two\t");
        QTest::newRow("remove extra spaces: per line, empty lines stay")
            << Tool::removeExtraSpaces << QStringLiteral(" a  b \n\n  c") << QStringLiteral("a b\n\nc");
        QTest::newRow("remove extra spaces: tabs inside untouched")
            << Tool::removeExtraSpaces << QStringLiteral("a\t\tb  c") << QStringLiteral("a\t\tb c");
        // The final line feed makes a fourth, empty line, which sorts first and so turns into a
        // leading line feed. "Apple" precedes "apple" because capitals have the lower code.
        QTest::newRow("sort lines") << Tool::sortLines << QStringLiteral("banana\nApple\napple\n")
                                    << QStringLiteral("\nApple\napple\nbanana");
        // The order is by character code, not by a language's alphabet: A is U+0041, z U+007A, Á
        // U+00C1 and Ö U+00D6, so "zebra" comes before "Ábel".
        QTest::newRow("sort lines: accented capital after ASCII")
            << Tool::sortLines << QStringLiteral(u"Ödön\nzebra\nAnna\nÁbel")
            << QStringLiteral(u"Anna\nzebra\nÁbel\nÖdön");
        // The sharp s becomes two letters, so the result is longer than the input and a mapping of
        // one character to one would fail.
        QTest::newRow("uppercase: accents and sharp s")
            << Tool::uppercase << QStringLiteral(u"árvíztűrő straße") << QStringLiteral(u"ÁRVÍZTŰRŐ STRASSE");
        // A Turkish mapping would turn i into a dotted capital; here both i and its dotless form
        // give a plain I.
        QTest::newRow("uppercase: dotless and dotted i mapped without a locale")
            << Tool::uppercase << QStringLiteral(u"istanbul ıi") << QStringLiteral(u"ISTANBUL II");
        QTest::newRow("lowercase: capital I to plain i whatever the locale")
            << Tool::lowercase << QStringLiteral(u"ISTANBUL ŐRSÉG") << QStringLiteral(u"istanbul őrség");
        // U+03C2 is the sigma used at the end of a word. Mapping each letter by itself would give
        // U+03C3; the two words check the end before a space and the end of the text.
        QTest::newRow("lowercase: final sigma") << Tool::lowercase << QStringLiteral(u"ΟΔΟΣ ΟΔΟΣ")
                                                << QStringLiteral(u"\u03BF\u03B4\u03BF\u03C2 \u03BF\u03B4\u03BF\u03C2");
        QTest::newRow("sentence case") << Tool::sentenceCase << QStringLiteral("first one.  second one")
                                       << QStringLiteral("First one. Second one");
        QTest::newRow("clear all") << Tool::clearAll << QStringLiteral("anything\nat all") << QString();
    }

    void toolsOnTheBoundText()
    {
        QFETCH(Tool, tool);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // A fresh BoundText for each row starts the count at zero.
        BoundText bound{text};
        TextTools::apply(tool, bound.binding());
        QCOMPARE(bound.value, expected);
        // Exactly one write is required, even in the carriage return row, where the text does not
        // change.
        QCOMPARE(bound.writes, 1);
    }

    // These rows call the function directly, without a binding. In them a full stop ends a
    // sentence when a space, a tab or the end of the text follows; the blanks after it become one
    // space and the next character is capitalised.
    void sentenceCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");

        QTest::newRow("two sentences") << QStringLiteral("a szerződés érvényes.   a felek aláírták")
                                       << QStringLiteral(u"A szerződés érvényes. A felek aláírták");
        // No blank follows the full stop in 3.5, so the number stays whole.
        QTest::newRow("decimal number") << QStringLiteral("a csomag 3.5 kg volt")
                                        << QStringLiteral("A csomag 3.5 kg volt");
        // Of the three full stops just the last has a space after it, hence the capital in
        // "Napján".
        QTest::newRow("date") << QStringLiteral("kelt 2024.05.01. napján") << QStringLiteral("Kelt 2024.05.01. Napján");
        QTest::newRow("date at the end") << QStringLiteral("kelt 2024.05.01.") << QStringLiteral("Kelt 2024.05.01. ");
        QTest::newRow("web address") << QStringLiteral("lásd www.example.hu oldalt")
                                     << QStringLiteral("Lásd www.example.hu oldalt");
        QTest::newRow("abbreviation: only after its last full stop")
            << QStringLiteral("e.g. word") << QStringLiteral("E.g. Word");
        // A line feed directly after the full stop is not such a blank, so no space is added and
        // the next word keeps its small letter.
        QTest::newRow("sentence after a line feed stays as it was")
            << QStringLiteral("első.\nmásodik") << QStringLiteral(u"Első.\nmásodik");
        // The character after the blank is the line feed itself; it takes the place of the
        // sentence's first letter and has no capital form.
        QTest::newRow("line feed after the blank is not capitalised")
            << QStringLiteral("első. \nmásodik") << QStringLiteral(u"Első. \nmásodik");
        QTest::newRow("final full stop ends with full stop and space")
            << QStringLiteral("vége.") << QStringLiteral(u"Vége. ");
        QTest::newRow("tab after the full stop ends a sentence")
            << QStringLiteral("egy.\tkettő") << QStringLiteral(u"Egy. Kettő");
        QTest::newRow("accented first letter")
            << QStringLiteral(u"ő jött. így volt") << QStringLiteral(u"Ő jött. Így volt");
        // The letter e is followed by a combining accent: the capital replaces the base letter and
        // the accent must stay behind it.
        QTest::newRow("first character of two code points")
            << QStringLiteral(u"e\u0301n vagyok") << QStringLiteral(u"E\u0301n vagyok");
        QTest::newRow("digraph letter takes its upper form") << QStringLiteral(u"ǆungla") << QStringLiteral(u"Ǆungla");
        QTest::newRow("empty") << QString() << QString();
        // The first two full stops are followed by another full stop, so a single space remains
        // and no gaps appear between the dots.
        QTest::newRow("an ellipsis ends once") << QStringLiteral("no... yes") << QStringLiteral("No... Yes");
    }

    void sentenceCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TextTools::sentenceCased(text), expected);
    }

    void pasteAppendsOnANewLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("expected");
        // The count is a column here because pasting from an empty clipboard must not write at
        // all.
        QTest::addColumn<int>("writes");

        QTest::newRow("into empty text") << QString() << QStringLiteral("pasted\nlines")
                                         << QStringLiteral("pasted\nlines") << 1;
        QTest::newRow("into text") << QStringLiteral("mine") << QStringLiteral("pasted")
                                   << QStringLiteral("mine\npasted") << 1;
        // Text made of spaces is not empty, so the line feed is still inserted.
        QTest::newRow("into spaces") << QStringLiteral("  ") << QStringLiteral("x") << QStringLiteral("  \nx") << 1;
        QTest::newRow("empty clipboard does nothing")
            << QStringLiteral("mine") << QString() << QStringLiteral("mine") << 0;
    }

    void pasteAppendsOnANewLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, clipboard);
        QFETCH(QString, expected);
        QFETCH(int, writes);
        // The board is not handed to the tool, yet the tool reads it, so it has to exist before
        // the call and outlive it.
        test::MemoryClipboard board;
        board.setText(clipboard);
        BoundText bound{text};
        TextTools::pasteText(bound.binding());
        QCOMPARE(bound.value, expected);
        QCOMPARE(bound.writes, writes);
        // Pasting must leave the clipboard's content as it was.
        QCOMPARE(board.text(), clipboard);
    }

    void copyAndCutGoThroughTheClipboard()
    {
        test::MemoryClipboard board;
        // With an old content in place, a copy that did nothing would show.
        board.setText(QStringLiteral("old"));
        // The outer spaces and the line feed check that copying does not trim.
        BoundText bound{QStringLiteral("  két sor\nszöveg ")};
        TextTools::copyText(bound.binding());
        QCOMPARE(board.text(), QStringLiteral("  két sor\nszöveg "));
        QCOMPARE(bound.writes, 0);

        // Set directly, past the binding, so the count stays at zero and the single write below
        // belongs to the cut.
        bound.value = QStringLiteral("cut me");
        TextTools::cutText(bound.binding());
        QCOMPARE(board.text(), QStringLiteral("cut me"));
        QCOMPARE(bound.value, QString());
        QCOMPARE(bound.writes, 1);
    }

    void menuItemsInOrderWithDividersAndTheDestructiveLast_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts");

        QTest::newRow("hu") << "hu"
                            << QStringList{"Másolás",
                                           "Beillesztés",
                                           "Vágás (másolás + törlés)",
                                           "NAGYBETŰS",
                                           "kisbetűs",
                                           "Mondatkezdő nagybetű",
                                           "Üres sorok eltávolítása",
                                           "Extra szóközök törlése",
                                           "Sorok összefűzése (egy bekezdés)",
                                           "Sorok rendezése (A–Z)",
                                           "Összes törlése"};
        // Shared by the English row and the three rows that fall back to English.
        const QStringList english{"Copy",
                                  "Paste",
                                  "Cut (copy + delete)",
                                  "UPPERCASE",
                                  "lowercase",
                                  "Sentence case",
                                  "Remove empty lines",
                                  "Remove extra spaces",
                                  "Join lines (one paragraph)",
                                  QStringLiteral(u"Sort lines (A–Z)"),
                                  "Clear all"};
        QTest::newRow("en") << "en" << english;
        QTest::newRow("de") << "de"
                            << QStringList{"Kopieren",
                                           "Einfügen",
                                           "Ausschneiden (kopieren + löschen)",
                                           "GROSSBUCHSTABEN",
                                           "kleinbuchstaben",
                                           "Satzanfang großschreiben",
                                           "Leerzeilen entfernen",
                                           "Leerzeichen entfernen",
                                           "Zeilen verbinden (ein Absatz)",
                                           "Zeilen sortieren (A–Z)",
                                           "Alles löschen"};
        QTest::newRow("pl") << "pl"
                            << QStringList{"Kopiuj",
                                           "Wklej",
                                           "Wytnij (kopiuj + usuń)",
                                           "WIELKIE LITERY",
                                           "małe litery",
                                           "Pierwsza litera zdania",
                                           "Usuń puste wiersze",
                                           "Usuń dodatkowe spacje",
                                           "Połącz wiersze (jeden akapit)",
                                           "Sortuj wiersze (A–Z)",
                                           "Usuń wszystko"};
        QTest::newRow("ru reads English") << "ru" << english;
        QTest::newRow("auto reads English") << "auto" << english;
        QTest::newRow("another language reads English") << "fr" << english;
    }

    void menuItemsInOrderWithDividersAndTheDestructiveLast()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        // The result of fromCode is dereferenced, so each row needs a code for which it yields a
        // value, including those without captions of their own.
        const QList<TextTools::MenuItem> items = TextTools::menuItems(*AppLanguage::fromCode(language));
        QStringList shown;
        QList<int> dividersAfter;
        QList<int> destructive;
        QList<Tool> tools;
        for (qsizetype i = 0; i < items.size(); ++i) {
            shown << items.at(i).text;
            tools << items.at(i).tool;
            // Positions are counted from 1, so the expected 3, 6 and 10 are the items Cut,
            // Sentence case and Sort lines.
            if (items.at(i).dividerAfter)
                dividersAfter << int(i + 1);
            if (items.at(i).destructive)
                destructive << int(i + 1);
        }
        QCOMPARE(shown, texts);
        // The extra parentheses keep the commas in the braces from splitting the macro's
        // arguments.
        QCOMPARE(dividersAfter, (QList<int>{3, 6, 10}));
        QCOMPARE(destructive, (QList<int>{11}));
        // Captions and tools were collected in the same loop, so comparing both lists in full also
        // catches a caption attached to the wrong tool.
        QCOMPARE(tools,
                 (QList<Tool>{Tool::copy, Tool::paste, Tool::cut, Tool::uppercase, Tool::lowercase, Tool::sentenceCase,
                              Tool::removeEmptyLines, Tool::removeExtraSpaces, Tool::joinLines, Tool::sortLines,
                              Tool::clearAll}));
    }
};

// Placed inside the namespace so that the class can be named without a qualifier.
PVX_GUILESS_TEST_MAIN(TestTextTools)

} // namespace tst_TextTools

#include "tst_TextTools.moc"
