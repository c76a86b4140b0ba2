/*
 * Checks the rich text built from a record of reconstructed facts, paragraph by paragraph. Each
 * test fills a TenyallasResult, has tenyallasAttributedText() turn it into a QTextDocument, and
 * compares the outcome with literal expectations. For the styled comparison every block is
 * flattened into one line of text that carries its size, weight, colours and spacing, so a wrong
 * style shows up as a string difference. A second test looks at the plain text alone, for input
 * that could be mistaken for markup or for blank.
 */
#include "proposal/TenyallasResult.h"
#include "proposal/letter/TenyallasStyledText.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// Qt Gui's own, at global scope.
Q_GUI_EXPORT int qt_defaultDpiY();

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_TenyallasStyledText {

using namespace pvx;

namespace {

// Undoes the scaling from points to layout units, so that expectations can be written in points on
// a screen of any resolution. At 96 dpi a top margin of about 5.33 comes back as 4.
qreal inPoints(qreal layoutDistance)
{
    return layoutDistance * 72.0 / qt_defaultDpiY();
}

// A paragraph as its fragments "text|size b colour", then its space before and line spacing in
// points; an empty paragraph as "|?" with its spacing, or as "|" when it has no attributes.
QString describe(const QTextBlock &block)
{
    QStringList fragments;
    // A fragment is a run of characters in one format, so a bullet and its item in different
    // colours give two entries, while a line in a single style gives one.
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        QString text = it.fragment().text() + QLatin1Char('|') + QString::number(format.fontPointSize());
        if (format.fontWeight() >= QFont::Bold)
            text += QLatin1Char('b');
        // The alpha channel is part of the name; without it the two translucent blacks, label and
        // secondary, would compare equal.
        text += QLatin1Char(' ') + format.foreground().color().name(QColor::HexArgb);
        // No expected string contains this remark, so a wrong font family makes the comparison
        // fail and says why.
        if (format.fontFamilies().toStringList() != QStringList{QGuiApplication::font().family()})
            text += QStringLiteral(" not the application font");
        fragments.append(text);
    }
    const QTextBlockFormat paragraph = block.blockFormat();
    if (fragments.isEmpty()) {
        // An empty block has no fragment to read a style from, so its attributes are looked for in
        // the block's own formats. Only when both are bare is it written as a lone "|".
        if (!paragraph.hasProperty(QTextFormat::LineHeight) && block.charFormat().properties().isEmpty())
            return QStringLiteral("|");
        fragments.append(QStringLiteral("|?"));
    }
    // With LineDistanceHeight the value is a distance added between lines, which makes it
    // convertible to points. Another height type gets a trailing "?", so an equal number of a
    // different meaning does not match.
    return fragments.join(QLatin1Char(' ')) + QStringLiteral(" / ") + QString::number(inPoints(paragraph.topMargin()))
        + QLatin1Char(' ') + QString::number(inPoints(paragraph.lineHeight()))
        + (paragraph.lineHeightType() == QTextBlockFormat::LineDistanceHeight ? QString() : QStringLiteral("?"));
}

QStringList paragraphsOf(const TenyallasResult &facts)
{
    const std::unique_ptr<QTextDocument> document = tenyallasAttributedText(facts);
    QStringList paragraphs;
    // next() on the last block returns an invalid one, which ends the loop. A trailing empty block
    // is still visited and described.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        paragraphs.append(describe(block));
    return paragraphs;
}

const QString label = QStringLiteral("#d9000000");
const QString secondary = QStringLiteral("#80000000");
// Built from label, which must stay above it: constants of one source file are initialised in the
// order they are written.
const QString title = QStringLiteral("REKONSTRUÁLT TÉNYÁLLÁS|16b ") + label + QStringLiteral(" / 0 2");

}  // namespace

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data.
class TestTenyallasStyledText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paragraphs_data()
    {
        QTest::addColumn<TenyallasResult>("facts");
        QTest::addColumn<QStringList>("paragraphs");

        // The title is followed by two bare paragraphs even when there is nothing else to show.
        QTest::newRow("empty record") << TenyallasResult()
                                      << QStringList{title, QStringLiteral("|"), QStringLiteral("|")};

        // Only the parties are filled in. The source line disappears but the blank line after it
        // does not, and the final line feed leaves an empty paragraph with the 4 and 2 point
        // spacing of the parties line.
        TenyallasResult noSource;
        noSource.felek = QStringLiteral("Kiss Anna — Nagy Béla");
        QTest::newRow("no source, the empty line stays")
            << noSource
            << QStringList{title, QStringLiteral("|"),
                           QStringLiteral("Felek: Kiss Anna — Nagy Béla|11 ") + label + QStringLiteral(" / 4 2"),
                           QStringLiteral("|? / 4 2")};

        TenyallasResult full;
        full.forras = QStringLiteral("végzés.pdf");
        full.felek = QStringLiteral("A — B");
        full.idozites = QStringLiteral("2024–2025");
        full.kereselem = QStringLiteral("kártérítés");
        full.tenyallasPontok = QStringList{QStringLiteral("t1")};
        full.felperesiAllaspot = QStringList{QStringLiteral("f1"), QStringLiteral("f2")};
        full.alperesiAllaspot = QStringList{QStringLiteral("a1")};
        full.bizonyitekok = QStringList{QStringLiteral("✗ HIÁNYZÓ: szakértői vélemény")};
        full.hivatkozott = QStringList{QStringLiteral("Ptk. 6:519. §")};
        // The list holds one empty string, so it is not an empty list: its heading is expected,
        // with one bullet below.
        full.vitasKerdesek = QStringList{QString()};
        full.eredmeny = QStringLiteral("részben");
        // These two fields are filled with a word that appears nowhere in the expected list, so
        // the row fails if either is written out.
        full.jogalapok = QStringList{QStringLiteral("SOHA")};
        full.editedSummaryOverride = QStringLiteral("SOHA");
        // A section opens with two paragraphs, a bare empty one and then the 12 point bold heading
        // in the section's colour.
        const auto section = [](const QString &name, const QString &color) {
            return QStringList{QStringLiteral("|"), name + QStringLiteral("|12b ") + color + QStringLiteral(" / 6 2")};
        };
        // One paragraph of two fragments: the bullet takes the section's colour, the item the
        // label colour. For "t1" in blue that is "• |11 #ff007aff t1|11 #d9000000 / 0 2".
        const auto bullet = [](const QString &item, const QString &color) {
            return QStringLiteral("• |11 ") + color + QStringLiteral(" ") + item + QStringLiteral("|11 ") + label
                + QStringLiteral(" / 0 2");
        };
        const QString blue = QStringLiteral("#ff007aff");
        const QString green = QStringLiteral("#ff28cd41");
        const QString orange = QStringLiteral("#ffff9500");
        const QString purple = QStringLiteral("#ffaf52de");
        // Given as fractions and named by QColor itself, so the rounding to eight bits per channel
        // is not repeated by hand.
        const QString indigo = QColor::fromRgbF(0.35f, 0.34f, 0.84f).name(QColor::HexArgb);
        const QString red = QStringLiteral("#ffff3b30");
        QStringList expected{
            title,
            QStringLiteral("Forrás: végzés.pdf|10 ") + secondary + QStringLiteral(" / 0 2"),
            QStringLiteral("|"),
            QStringLiteral("Felek: A — B|11 ") + label + QStringLiteral(" / 4 2"),
            QStringLiteral("Időrend: 2024–2025|11 ") + secondary + QStringLiteral(" / 2 2"),
            QStringLiteral("Kérelem: kártérítés|11 ") + label + QStringLiteral(" / 2 2"),
        };
        expected += section(QStringLiteral("Vitathatatlan tények"), blue);
        expected += bullet(QStringLiteral("t1"), blue);
        expected += section(QStringLiteral("Felperesi álláspontok"), green);
        expected += bullet(QStringLiteral("f1"), green);
        expected += bullet(QStringLiteral("f2"), green);
        expected += section(QStringLiteral("Alperesi álláspontok"), orange);
        expected += bullet(QStringLiteral("a1"), orange);
        expected += section(QStringLiteral("Bizonyítékok"), purple);
        expected += bullet(QStringLiteral("✗ HIÁNYZÓ: szakértői vélemény"), purple);
        expected += section(QStringLiteral("Hivatkozott jogszabályok / ítéletek"), indigo);
        expected += bullet(QStringLiteral("Ptk. 6:519. §"), indigo);
        expected += section(QStringLiteral("Vitás kérdések"), red);
        // One empty item: the bullet and nothing after it.
        expected += QStringLiteral("• |11 ") + red + QStringLiteral(" / 0 2");
        expected += QStringLiteral("|");
        expected += QStringLiteral("Eredmény: részben|11b ") + blue + QStringLiteral(" / 4 2");
        // The empty paragraph after the last line feed keeps that line feed's style.
        expected += QStringLiteral("|? / 4 2");
        QTest::newRow("every field") << full << expected;
    }

    void paragraphs()
    {
        QFETCH(TenyallasResult, facts);
        QFETCH(QStringList, paragraphs);
        // Comparing whole lists also catches a missing, extra or misplaced paragraph.
        QCOMPARE(paragraphsOf(facts), paragraphs);
    }

    void textIsWrittenAsItStands()
    {
        TenyallasResult facts;
        // Two spaces count as a source, so the line is written, with three spaces after the colon:
        // one from the prefix and two from the value.
        facts.forras = QStringLiteral("  ");
        facts.bizonyitekok = QStringList{QStringLiteral(" <b>&amp;</b> ")};
        facts.jogalapok = QStringList{QStringLiteral("jogalap")};
        facts.editedSummaryOverride = QStringLiteral("saját összefoglaló");
        const std::unique_ptr<QTextDocument> document = tenyallasAttributedText(facts);
        // toPlainText() gives a line feed between blocks. Of the two blank lines before the
        // heading, one follows the source line and one opens the section; the final line feed
        // stands for the empty last paragraph. The tags and the entity must come through as
        // literal characters, and neither the legal ground nor the edited summary appears.
        QCOMPARE(document->toPlainText(),
                 QStringLiteral("REKONSTRUÁLT TÉNYÁLLÁS\nForrás:   \n\n\nBizonyítékok\n"
                                "•  <b>&amp;</b> \n"));
    }
};

// describe() asks QGuiApplication for its font, so a GUI application has to exist while the tests
// run.
PVX_GUI_TEST_MAIN(TestTenyallasStyledText)

} // namespace tst_TenyallasStyledText

#include "tst_TenyallasStyledText.moc"
