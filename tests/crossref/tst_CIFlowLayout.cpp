/*
 * Checks a layout that sets widgets side by side and starts a new line when the next one would
 * pass the right edge. The first test gives it bare items of known sizes and compares exact
 * rectangles; the others fill it through setChips and read the chips back with chips(), in the
 * order of the texts. Sizes are checked by calling heightForWidth and then setGeometry directly,
 * or by showing a window and letting Qt run the layout. The last tests click chips and follow the
 * text into the callback, including a callback that replaces the chips it was called from.
 */
#include "crossref/ui/CIFlowLayout.h"
#include "support/TestMain.h"

#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CIFlowLayout {

using namespace pvx;

namespace {

// An item of a fixed size, for exact positions.
class SizedItem : public QWidget
{
public:
    SizedItem(QSize size, QWidget *parent) : QWidget(parent), m_size(size) {}
    // The layout reads this hint. A plain QWidget without a layout of its own gives an invalid
    // one, from which no exact rectangle could be expected.
    QSize sizeHint() const override { return m_size; }

private:
    QSize m_size;
};

}  // namespace

class TestCIFlowLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls placement_data first and then runs placement once for each row it made.
    void placement_data();
    void placement();
    void wideChipWrapsInsideTheWidth();
    void narrowingAndWideningRewrap();
    void chipsWithoutTapAreOnlyDrawn();
    void aTapPassesTheTextUnchanged();
    void replacingChipsFromATap();
};

void TestCIFlowLayout::placement_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QList<QRect>>("expected");
    QTest::addColumn<int>("height");
    // With no items there is no line, so the height is 0 and no spacing is added.
    QTest::newRow("empty") << 200 << QList<QSize>{} << QList<QRect>{} << 0;
    QTest::newRow("100, 80, 90 in 200") << 200 << QList<QSize>{{100, 20}, {80, 20}, {90, 20}}
                                        << QList<QRect>{{0, 0, 100, 20}, {106, 0, 80, 20}, {0, 26, 90, 20}} << 46;
    // Ending exactly at the right edge still fits; the spacing after it is not counted.
    QTest::newRow("exact fit") << 200 << QList<QSize>{{100, 20}, {94, 20}, {10, 20}}
                               << QList<QRect>{{0, 0, 100, 20}, {106, 0, 94, 20}, {0, 26, 10, 20}} << 46;
    // The second item would end at 100 + 6 + 95 = 201, past 200, so it opens a line at y = 20 + 6
    // = 26 and the height is 26 + 20 = 46.
    QTest::newRow("one pixel over") << 200 << QList<QSize>{{100, 20}, {95, 20}}
                                    << QList<QRect>{{0, 0, 100, 20}, {0, 26, 95, 20}} << 46;
    // A new line starts below the tallest chip of the line above, not at the height of the chip
    // that opens it, so the tall chip is not overdrawn.
    QTest::newRow("tallest chip of the line")
        << 200 << QList<QSize>{{100, 20}, {80, 44}, {90, 20}, {30, 20}}
        << QList<QRect>{{0, 0, 100, 20}, {106, 0, 80, 44}, {0, 50, 90, 20}, {96, 50, 30, 20}} << 70;
    // The second line starts at 40 + 6 = 46, below the tall chip, and its own 16 pixels give the
    // height 62.
    QTest::newRow("short chip opens after a tall one")
        << 100 << QList<QSize>{{90, 40}, {90, 16}} << QList<QRect>{{0, 0, 90, 40}, {0, 46, 90, 16}} << 62;
}

void TestCIFlowLayout::placement()
{
    QFETCH(int, width);
    QFETCH(QList<QSize>, sizes);
    QFETCH(QList<QRect>, expected);
    QFETCH(int, height);
    QWidget container;
    // Constructed with the container, the layout is installed on it and deleted with it, as are
    // the items, so nothing here is deleted by hand.
    auto *layout = new CIFlowLayout(&container);
    QList<QWidget *> items;
    for (const QSize &size : sizes) {
        auto *item = new SizedItem(size, &container);
        layout->addWidget(item);
        items.append(item);
    }
    // The height is asked before any geometry is set, so it has to come from the width and the
    // hints alone, not from where the items stand.
    QCOMPARE(layout->heightForWidth(width), height);
    layout->setGeometry(QRect(0, 0, width, height));
    // Items were added in the order of the sizes, so one index serves both lists.
    for (qsizetype i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i)->geometry(), expected.at(i));
}

void TestCIFlowLayout::wideChipWrapsInsideTheWidth()
{
    QWidget container;
    auto *layout = new CIFlowLayout(&container);
    const QString longText = QStringLiteral("nemo iudex in causa sua and a long explanation that does not fit "
                                            "on one line of a narrow pane at all");
    layout->setChips({QStringLiteral("lex"), longText, QStringLiteral("ius")}, Qt::red, [](const QString &) {});
    const QList<CIFlowChip *> chips = layout->chips();
    QCOMPARE(chips.size(), 3);
    const int width = 200;
    // The case rests on this: were the hint within 200 pixels, the chip would fit without wrapping
    // and the checks below would prove nothing.
    QVERIFY(chips[1]->sizeHint().width() > width);
    const int height = layout->heightForWidth(width);
    layout->setGeometry(QRect(0, 0, width, height));

    QCOMPARE(chips[0]->geometry().topLeft(), QPoint(0, 0));
    // The long chip fills a line of its own, its text wrapped onto several lines inside it.
    QCOMPARE(chips[1]->geometry().x(), 0);
    QCOMPARE(chips[1]->geometry().width(), width);
    // "lex" is one text line high, so twice its height or more shows that the long text really
    // broke inside the chip.
    QVERIFY(chips[1]->height() >= 2 * chips[0]->height());
    QCOMPARE(chips[1]->geometry().y(), chips[0]->height() + CIFlowLayout::lineSpacing);
    // The next chip starts a new line below the whole wrapped chip.
    QCOMPARE(chips[2]->geometry().x(), 0);
    // QRect::bottom() is the last row inside the rectangle, y + height - 1, so 1 is added to reach
    // the first row below it.
    QCOMPARE(chips[2]->geometry().y(), chips[1]->geometry().bottom() + 1 + CIFlowLayout::lineSpacing);
    // The height ends with the last chip; no line spacing follows it.
    QCOMPARE(height, chips[2]->geometry().bottom() + 1);
}

void TestCIFlowLayout::narrowingAndWideningRewrap()
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    auto *chipArea = new QWidget(&page);
    auto *layout = new CIFlowLayout(chipArea);
    column->addWidget(chipArea);
    // The stretch takes the spare height of the page, so the chip area keeps to what its lines
    // need and its height can be compared.
    column->addStretch(1);
    layout->setChips(
        {QStringLiteral("bona fides"), QStringLiteral("mala fides"), QStringLiteral("culpa in contrahendo")}, Qt::blue,
        {});
    const QList<CIFlowChip *> chips = layout->chips();
    // Chips of one line share their top edge, so the number of different y values is the number of
    // lines.
    const auto lines = [&] {
        QSet<int> tops;
        for (CIFlowChip *chip : chips)
            tops.insert(chip->y());
        return tops.size();
    };
    page.resize(800, 300);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(lines(), 1);
    const int oneLine = chipArea->height();

    // Beside the first chip only 10 pixels remain, 6 of them spacing, so no other chip fits there
    // and each of the three gets its own line.
    page.resize(chips[0]->sizeHint().width() + 10, 300);
    QApplication::processEvents();
    QCOMPARE(lines(), 3);
    // The chips' area grows with its lines, so nothing below overlaps them.
    QVERIFY(chipArea->height() >= chips[2]->geometry().bottom() + 1);
    QVERIFY(chipArea->height() > oneLine);

    // Widening again shows that the layout does not hold on to the narrow arrangement.
    page.resize(800, 300);
    QApplication::processEvents();
    QCOMPARE(lines(), 1);
}

void TestCIFlowLayout::chipsWithoutTapAreOnlyDrawn()
{
    QWidget container;
    auto *layout = new CIFlowLayout(&container);
    layout->setChips({QStringLiteral("res judicata")}, Qt::green, {});
    QWidget tappableContainer;
    auto *tappableLayout = new CIFlowLayout(&tappableContainer);
    tappableLayout->setChips({QStringLiteral("res judicata")}, Qt::green, [](const QString &) {});

    // value(0) gives null for an empty list, so the check below reports a failure where an index
    // would assert.
    CIFlowChip *plain = layout->chips().value(0);
    CIFlowChip *tappable = tappableLayout->chips().value(0);
    QVERIFY(plain && tappable);
    QVERIFY(!plain->isTappable());
    QVERIFY(tappable->isTappable());
    // Only a tappable chip carries the arrow.
    QCOMPARE(tappable->sizeHint().width() - plain->sizeHint().width(),
             CIFlowChip::arrowSize + CIFlowChip::arrowSpacing);
    QVERIFY(plain->testAttribute(Qt::WA_TransparentForMouseEvents));
    QCOMPARE(plain->focusPolicy(), Qt::NoFocus);
    QSignalSpy clicks(plain, &QAbstractButton::clicked);
    container.resize(300, 60);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    // The click is aimed at the container, at the point where the plain chip is drawn, and the
    // chip must not report it.
    QTest::mouseClick(&container, Qt::LeftButton, {}, plain->geometry().center());
    QCOMPARE(clicks.count(), 0);
}

void TestCIFlowLayout::aTapPassesTheTextUnchanged()
{
    QWidget container;
    auto *layout = new CIFlowLayout(&container);
    QStringList tapped;
    // Capitals, outer spaces and a line break would each show a callback text that had been
    // trimmed, folded or taken from the wrapped display.
    const QStringList items{QStringLiteral("Res Judicata"), QStringLiteral(" lex  "),
                            QStringLiteral("Ne bis\nin idem")};
    layout->setChips(items, Qt::red, [&](const QString &text) { tapped.append(text); });
    container.resize(400, 120);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    const QList<CIFlowChip *> chips = layout->chips();
    QTest::mouseClick(chips[1], Qt::LeftButton, {}, chips[1]->rect().center());
    QCOMPARE(tapped, QStringList{items[1]});
    QTest::mouseClick(chips[2], Qt::LeftButton, {}, chips[2]->rect().center());
    QTest::mouseClick(chips[0], Qt::LeftButton, {}, chips[0]->rect().center());
    // The texts arrive in the order of the clicks, 1, 2, 0, so each chip passes its own text and
    // not that of a neighbour.
    QCOMPARE(tapped, (QStringList{items[1], items[2], items[0]}));
}

void TestCIFlowLayout::replacingChipsFromATap()
{
    QWidget container;
    auto *layout = new CIFlowLayout(&container);
    int taps = 0;
    // The callback has a name so that the lambda can refer to it and give the new chips the same
    // callback.
    std::function<void(const QString &)> onTap = [&](const QString &) {
        ++taps;
        // This runs while the clicked chip is still handling its click, so that chip has to
        // outlive the call that replaces it.
        layout->setChips({QStringLiteral("a"), QStringLiteral("b")}, Qt::red, onTap);
    };
    layout->setChips({QStringLiteral("first")}, Qt::red, onTap);
    container.resize(300, 60);
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
    CIFlowChip *first = layout->chips().value(0);
    QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
    QCOMPARE(taps, 1);
    QApplication::processEvents();
    QCOMPARE(layout->chips().size(), 2);
    // The layout's own item count must agree with chips(); a third item would mean the tapped chip
    // still held a place.
    QCOMPARE(layout->count(), 2);
}

PVX_WIDGETS_TEST_MAIN(TestCIFlowLayout)

} // namespace tst_CIFlowLayout

#include "tst_CIFlowLayout.moc"
