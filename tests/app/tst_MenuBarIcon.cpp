/*
 * Checks how the menu bar icon turns the running activities into colours, a template flag, a state
 * key and finally pixels. A state is written as a string such as "proposal,transcribing" or
 * "stage=dictating", and the shared board's apply() replaces the previous state with it. The table
 * test compares the colour functions with the expected values and then samples the drawn image to
 * see that the same colours arrive there. The other tests make sure that different states have
 * different keys and that unusable symbol requests give an empty image.
 */
#include "common/UserDefaults.h"
#include "ModelStates.h"
#include "app/MenuBarIcon.h"
#include "reader/ReaderModel.h"
#include "support/TestMain.h"

#include <QtTest>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_MenuBarIcon {

using pvx::MenuBarIcon;
using pvx::ReaderModel;

namespace {

// The most frequent opaque-enough colour of a region, so antialiased edges do not count.
QColor dominantColour(const QImage &image, const QRect &region)
{
    // Counts fully opaque pixels only; one with alpha 254 is already left out.
    QHash<QRgb, int> counts;
    // QRect::bottom() and right() name the last row and column inside the rectangle, so the loops
    // include them.
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255)
                ++counts[c.rgb()];
        }
    }
    QRgb best = 0;
    int bestCount = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the colour met first in the hash wins, and that order is not fixed. The regions
        // tested are expected to have one clear main colour.
        if (it.value() > bestCount) {
            best = it.key();
            bestCount = it.value();
        }
    }
    // A region without an opaque pixel gives an invalid colour, which near() never matches, so an
    // empty drawing fails the test.
    return bestCount == 0 ? QColor() : QColor(best);
}

// Allows two steps per channel for rounding: a red of 0.82 is 209 of 255, so 211 passes and 212
// does not. Invalid colours match nothing, not even each other.
bool near(const QColor &a, const QColor &b)
{
    return a.isValid() && b.isValid() && qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2
        && qAbs(a.blue() - b.blue()) <= 2;
}

}  // namespace

class TestMenuBarIcon : public QObject
{
    Q_OBJECT

private:
    pvx::test::Board m_board;

private Q_SLOTS:
    // The key is seven flags followed by the stage, in the order proposal, scanner, transcribing,
    // translating, tts, player, playback. With "scanner" only the second flag is true and the
    // stage stays idle.
    void colourTable_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("glyph");
        QTest::addColumn<QColor>("waveform");
        QTest::addColumn<bool>("isTemplate");
        QTest::addColumn<QString>("key");
        const QColor black(Qt::black);
        const QColor grey = MenuBarIcon::idleGrey();
        auto rgb = [](double r, double g, double b) { return QColor::fromRgbF(float(r), float(g), float(b)); };
        const QColor gold = rgb(1.0, 0.82, 0.0);
        const QColor purple = rgb(0.7, 0.1, 0.95);
        QTest::newRow("idle") << QString() << black << black << true << "falsefalsefalsefalsefalsefalsefalseidle";
        QTest::newRow("transcribing") << "transcribing" << grey << gold << false
                                      << "falsefalsetruefalsefalsefalsefalseidle";
        // Two activities at once colour one part each: the proposal the glyph, the transcription
        // the waveform.
        QTest::newRow("proposal and transcribing")
            << "proposal,transcribing" << purple << gold << false << "truefalsetruefalsefalsefalsefalseidle";
        QTest::newRow("scanner") << "scanner" << rgb(0.1, 0.8, 0.85) << grey << false
                                 << "falsetruefalsefalsefalsefalsefalseidle";
        QTest::newRow("importing audio") << "stage=importingAudio" << grey << purple << false
                                         << "falsefalsefalsefalsefalsefalsefalseimportingAudio";
        QTest::newRow("importing document") << "stage=importingDocument" << rgb(1.0, 0.55, 0.0) << grey << false
                                            << "falsefalsefalsefalsefalsefalsefalseimportingDocument";
        // The stage alone does not colour the icon, yet it still appears in the key.
        QTest::newRow("transcribing stage without flag is idle")
            << "stage=transcribing" << black << black << true << "falsefalsefalsefalsefalsefalsefalsetranscribing";
        QTest::newRow("playback") << "playback" << grey << rgb(0.82, 0.08, 0.18) << false
                                  << "falsefalsefalsefalsefalsefalsetrueidle";
        QTest::newRow("dictating") << "stage=dictating" << grey << rgb(0.82, 0.08, 0.18) << false
                                   << "falsefalsefalsefalsefalsefalsefalsedictating";
        // Both activities want the waveform; translation wins with its green over the blue of
        // speech.
        QTest::newRow("translation before speech")
            << "translating,tts" << grey << rgb(0.1, 0.85, 0.25) << false << "falsefalsefalsetruetruefalsefalseidle";
        QTest::newRow("speech") << "tts" << grey << rgb(0.1, 0.5, 1.0) << false
                                << "falsefalsefalsefalsetruefalsefalseidle";
        QTest::newRow("player") << "player" << grey << rgb(0.72, 0.4, 0.08) << false
                                << "falsefalsefalsefalsefalsetruefalseidle";
    }

    void colourTable()
    {
        QFETCH(QString, state);
        QFETCH(QColor, glyph);
        QFETCH(QColor, waveform);
        QFETCH(bool, isTemplate);
        QFETCH(QString, key);
        m_board.apply(state);
        QCOMPARE(MenuBarIcon::scalesGlyphColor(m_board.activities, m_board.model), glyph);
        QCOMPARE(MenuBarIcon::waveformColor(m_board.activities, m_board.model), waveform);
        QCOMPARE(MenuBarIcon::allProcessesIdle(m_board.activities, m_board.model), isTemplate);
        QCOMPARE(MenuBarIcon::menuBarIconStateKey(m_board.activities, m_board.model), key);

        // The drawn image: glyph on the left, waveform on the right, in those colours (the idle
        // icon in the template colour given).
        const QColor ink(Qt::white);
        const MenuBarIcon::Rendered icon = MenuBarIcon::renderMenuBarIcon(m_board.activities, m_board.model, ink);
        QCOMPARE(icon.isTemplate, isTemplate);
        QCOMPARE(icon.image.height(), MenuBarIcon::height);
        // Draws the waveform alone at the size used in the icon, to learn how wide its part on the
        // right is.
        const QImage symbol = MenuBarIcon::tintedSymbolImage(QStringLiteral("waveform"), waveform, 15);
        QVERIFY(!symbol.isNull());
        const int split = icon.image.width() - symbol.width();
        QVERIFY(split > 10);
        // Ends three pixels before the waveform so that neither part counts the other's. With an
        // icon 40 wide and a symbol of 16, split is 24, the glyph part covers columns 0 to 20 and
        // the waveform 24 to 39.
        const QRect glyphPart(0, 0, split - 3, icon.image.height());
        const QRect wavePart(split, 0, symbol.width(), icon.image.height());
        QVERIFY(near(dominantColour(icon.image, glyphPart), isTemplate ? ink : glyph));
        QVERIFY(near(dominantColour(icon.image, wavePart), isTemplate ? ink : waveform));
    }

    // The key has to tell states apart even where the icon looks the same, for instance the
    // transcribing stage without its flag and the idle state.
    void stateKeyChangesWithEachValue()
    {
        m_board.apply(QString());
        QSet<QString> keys{MenuBarIcon::menuBarIconStateKey(m_board.activities, m_board.model)};
        const QStringList single{"proposal",
                                 "scanner",
                                 "transcribing",
                                 "translating",
                                 "tts",
                                 "player",
                                 "playback",
                                 "stage=importingAudio",
                                 "stage=importingDocument",
                                 "stage=transcribing",
                                 "stage=translating",
                                 "stage=tts",
                                 "stage=dictating"};
        for (const QString &state : single) {
            m_board.apply(state);
            keys.insert(MenuBarIcon::menuBarIconStateKey(m_board.activities, m_board.model));
        }
        // The set drops duplicates, so 13 states and the idle one must leave 14 keys; two states
        // sharing a key would leave fewer.
        QCOMPARE(keys.size(), single.size() + 1);
    }

    void unknownSymbolsGiveEmptyImages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("size");
        QTest::newRow("unbundled") << "moon.fill" << 15.0;
        QTest::newRow("path outside") << "../../etc/passwd" << 15.0;
        QTest::newRow("zero size") << "waveform" << 0.0;
        // NaN makes every ordered comparison false, so a plain "size <= 0" test would let it
        // through; hence a row of its own.
        QTest::newRow("NaN size") << "waveform" << std::numeric_limits<double>::quiet_NaN();
    }

    void unknownSymbolsGiveEmptyImages()
    {
        QFETCH(QString, name);
        QFETCH(double, size);
        const QImage image = MenuBarIcon::tintedSymbolImage(name, Qt::red, size);
        // A size of 0 by 0 is that of a null QImage: a bad name or size ends in an empty image.
        QCOMPARE(image.size(), QSize(0, 0));
    }
};

PVX_GUI_TEST_MAIN(TestMenuBarIcon)

} // namespace tst_MenuBarIcon

#include "tst_MenuBarIcon.moc"
