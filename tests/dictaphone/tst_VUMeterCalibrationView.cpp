// The VU meter's geometry and drawing (into an image, checked at computed points) and the
// calibration sheet offscreen over its real logic with scripted inputs; controls found by objectName.

#include "CalibrationFixture.h"

#include "common/Animations.h"
#include "common/Settings.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/PillButton.h"
#include "dictaphone/DictaphoneAccent.h"
#include "dictaphone/DictaphoneCaptureRecorder.h"
#include "dictaphone/ui/VUMeterCalibrationView.h"
#include "dictaphone/ui/VUMeterCanvas.h"
#include "reader/ReaderModel.h"
#include "support/TestMain.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <numbers>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_VUMeterCalibrationView {

using namespace pvx;
using pvx::test::CalibrationFixture;

namespace {

// Backdrop the meter is painted over, about 237, 227, 199 in 8-bit channels. The checks beside the
// needle expect this colour back, so the painted face has to let it through there.
const QColor cream = QColor::fromRgbF(0.93f, 0.89f, 0.78f);

// How far apart two colours are, the largest difference of a channel (0–255).
int distance(const QColor &a, const QColor &b)
{
    // Alpha takes no part; two colours that differ in transparency alone count as equal.
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Fills the image first and then lets the widget's own static paint() draw into it, so the pixels
// can be checked without a window. Level and peak are in dB and may lie beyond the ends of the
// scale.
QImage drawMeter(const QSize &size, float level, float peak)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(cream);
    QPainter painter(&image);
    VUMeterCanvas::paint(painter, QSizeF(size), level, peak);
    // Ends painting before the image is handed back; a QImage should not be moved or copied out
    // while a painter is still active on it.
    painter.end();
    return image;
}

QColor pixelAt(const QImage &image, const QPointF &point)
{
    // Pixel n covers the range from n up to n + 1, so 175.9 belongs to pixel 175. Rounding down
    // also keeps -0.5 off the image as -1, where a plain cast would turn it into pixel 0.
    return image.pixelColor(int(std::floor(point.x())), int(std::floor(point.y())));
}

// The reddest pixel around a point: a thin line covers the pixel nearest to its centre only in part.
QColor reddestAround(const QImage &image, const QPointF &point)
{
    QColor best;
    // One below the lowest possible difference of red and green (-255), so the first pixel looked
    // at replaces the empty colour.
    int bestRedness = -256;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor c = pixelAt(image, point + QPointF(dx, dy));
            if (c.red() - c.green() > bestRedness) {
                bestRedness = c.red() - c.green();
                best = c;
            }
        }
    }
    return best;
}

// The sheet with its model and logic parts; German when asked.
struct Sheet
{
    // Declared before the model and the view because both are built from its parts. Members are
    // destroyed in reverse order, so the fixture outlives them; keep this order when adding
    // fields.
    CalibrationFixture f;
    ReaderModel model{*f.defaults};
    std::unique_ptr<VUMeterCalibrationView> view;

    explicit Sheet(AppLanguage language = AppLanguage::hu)
    {
        // Set before the view is built, so that its first texts are already in the language asked
        // for.
        model.setUiLanguage(language);
        view = std::make_unique<VUMeterCalibrationView>(model, f.capture, *f.defaults, f.clock, f.timers.factory(),
                                                        f.folder());
        view->show();
        // The device list arrives after the access answer.
        QTRY_COMPARE(view->state().inputDevices().size(), 2);
    }
    // The view goes first, while the model, the capture, the settings, the clock and the timers it
    // was given still exist.
    ~Sheet() { view.reset(); }

    template<typename T>
    T *find(const char *name) const
    {
        return view->findChild<T *>(QString::fromLatin1(name));
    }
    // Reads the menu anew on each call, because a refresh or a change of language changes the
    // entries. A list fetched earlier should not be used after either of them.
    QList<QAction *> menuEntries() const { return view->deviceMenu()->actions(); }
    // Compares the whole text, so the caller has to give it in the interface language of the
    // moment, with the arrow of the refresh entry. Returns null when nothing matches, which lets a
    // plain QVERIFY test for presence.
    QAction *entry(const QString &text) const
    {
        for (QAction *action : menuEntries()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
};

}  // namespace

class tst_VUMeterCalibrationView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With animations off, the checks can read a state directly after the change that causes it.
    void initTestCase() { Animations::setEnabled(false); }

    void angleOfAValue_data();
    void angleOfAValue();
    void radiusFromHeightOrWidth_data();
    void radiusFromHeightOrWidth();
    void minusFortyTickLiesInsideTheGreenZone();
    void scaleLabelsDoNotOverlap_data();
    void scaleLabelsDoNotOverlap();
    void needleAndPeakAreDrawnAlongTheirAngles_data();
    void needleAndPeakAreDrawnAlongTheirAngles();
    void openingShowsTheRestState();
    void languageChangesTextsButNotTheDefaultLabel();
    void deviceEntriesAndTheirCheckmark();
    void sliderStoresTheGainAtOnce();
    void storedGainOutsideTheSliderIsKept();
    void startStopAndDone();
    void failedStartIsToldOnTheSheet_data();
    void failedStartIsToldOnTheSheet();
};

void tst_VUMeterCalibrationView::angleOfAValue_data()
{
    // The scale is linear in dB between two stops: -50 dB at -160° and +3 dB at -20°, which is
    // 140° over 53 dB or about 2.6415° per dB. For -6 dB that gives -160 + 44 × 2.6415 = -43.7736.
    // Values outside the stops are held at them, as the rows -60, -200 and +10 show.
    QTest::addColumn<float>("decibels");
    QTest::addColumn<double>("degrees");
    QTest::newRow("-60") << -60.0f << -160.0;
    QTest::newRow("-50") << -50.0f << -160.0;
    QTest::newRow("-6") << -6.0f << -43.7736;
    QTest::newRow("0") << 0.0f << -27.9245;
    QTest::newRow("+3") << 3.0f << -20.0;
    QTest::newRow("+10") << 10.0f << -20.0;
    QTest::newRow("-200") << -200.0f << -160.0;
}

void tst_VUMeterCalibrationView::angleOfAValue()
{
    QFETCH(float, decibels);
    QFETCH(double, degrees);
    // The expected angles are written with four decimals, so the tolerance has to be wider than
    // their rounding.
    QVERIFY2(std::abs(VUMeterCanvas::angle(decibels) - degrees) < 1e-3,
             qPrintable(QString::number(VUMeterCanvas::angle(decibels), 'f', 5)));
}

void tst_VUMeterCalibrationView::radiusFromHeightOrWidth_data()
{
    // The radius is the smaller of 0.88 × height and 0.46 × width. At 400 × 100 that is 88 against
    // 184, so the height decides; at 100 × 400 it is 352 against 46, so the width does. The pivot
    // depends on neither outcome: it sits at half the width and 0.88 of the height, hence y = 352
    // in the narrow row although the radius is 46.
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("radius");
    QTest::addColumn<QPointF>("pivot");
    QTest::newRow("wide and low: height") << QSizeF(400, 100) << 88.0 << QPointF(200, 88);
    QTest::newRow("narrow and tall: width") << QSizeF(100, 400) << 46.0 << QPointF(50, 352);
    QTest::newRow("the sheet's meter") << QSizeF(352, 152) << 133.76 << QPointF(176, 133.76);
}

void tst_VUMeterCalibrationView::radiusFromHeightOrWidth()
{
    QFETCH(QSizeF, size);
    QFETCH(double, radius);
    QFETCH(QPointF, pivot);
    QVERIFY(std::abs(VUMeterCanvas::radius(size) - radius) < 1e-9);
    QCOMPARE(VUMeterCanvas::pivot(size), pivot);
    // A point straight above the pivot at the radius.
    const QPointF top = VUMeterCanvas::point(size, -90, radius);
    QVERIFY(std::abs(top.x() - pivot.x()) < 1e-9);
    // Image coordinates grow downwards, so up means subtracting the radius: 88 - 88 = 0 in the
    // first row, the top edge, and 352 - 46 = 306 in the second.
    QVERIFY(std::abs(top.y() - (pivot.y() - radius)) < 1e-9);
}

void tst_VUMeterCalibrationView::scaleLabelsDoNotOverlap_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::newRow("the sheet's meter") << QSizeF(352, 152);
    QTest::newRow("wide and low") << QSizeF(400, 100);
    // The one size here whose radius comes from the width: 0.46 × 200 = 92 against 0.88 × 400 =
    // 352. In the other rows the height sets it.
    QTest::newRow("narrow and tall") << QSizeF(200, 400);
    QTest::newRow("large") << QSizeF(600, 260);
    QTest::newRow("small") << QSizeF(260, 110);
}

void tst_VUMeterCalibrationView::scaleLabelsDoNotOverlap()
{
    // The labels from -7 to +3 dB lie closer together than they are wide: each keeps clear room to
    // every other one (a pixel between -3 and -2 reads as one word, -3-2).
    QFETCH(QSizeF, size);
    constexpr double readable = 2.0;
    const auto rects = VUMeterCanvas::labelRects(size);
    for (size_t i = 0; i < rects.size(); ++i) {
        QVERIFY(!rects[i].isEmpty());
        // Growing one box of a pair by the full gap is enough, since the distance between two
        // boxes is the same from either side. The inner loop stops at i, so a pair is tested once.
        const QRectF room = rects[i].adjusted(-readable, -readable, readable, readable);
        for (size_t j = 0; j < i; ++j)
            QVERIFY2(!room.intersects(rects[j]),
                     qPrintable(QStringLiteral("%1 runs into %2")
                                    .arg(QString::fromLatin1(VUMeterCanvas::scale[i].label),
                                         QString::fromLatin1(VUMeterCanvas::scale[j].label))));
    }
    // Where there is room, a label keeps its place on its tick's line.
    const double r = VUMeterCanvas::radius(size);
    // The first three labels are held to labelDistance exactly. The later ones may be shifted
    // along their line to make room, so for them the next loop checks the direction and the
    // allowed bands instead.
    for (size_t i = 0; i < 3; ++i) {
        const QPointF expected = VUMeterCanvas::point(size, VUMeterCanvas::angle(VUMeterCanvas::scale[i].value),
                                                      VUMeterCanvas::labelDistance * r);
        QVERIFY(std::abs(rects[i].center().x() - expected.x()) < 1e-9);
        QVERIFY(std::abs(rects[i].center().y() - expected.y()) < 1e-9);
    }
    // Every label stays on its own tick's line, on the face, off the ticks and the peak marker's
    // reach: nearer the pivot than the ticks, or beyond them.
    const QRectF face(QPointF(0, 0), size);
    const QPointF pivot = VUMeterCanvas::pivot(size);
    for (size_t i = 0; i < rects.size(); ++i) {
        const QPointF c = rects[i].center() - pivot;
        // With y growing downwards, atan2 gives negative angles above the pivot, the same
        // convention as angle(). The scale runs from -160° to -20°, well away from the jump at
        // ±180°, so the two can be subtracted directly.
        const double a = std::atan2(c.y(), c.x()) * 180 / std::numbers::pi;
        QVERIFY2(std::abs(a - VUMeterCanvas::angle(VUMeterCanvas::scale[i].value)) < 1e-6,
                 qPrintable(QString::number(a)));
        QVERIFY(face.contains(rects[i]));
        double nearest = 1e9;
        double farthest = 0;
        for (const QPointF &corner :
             {rects[i].topLeft(), rects[i].topRight(), rects[i].bottomLeft(), rects[i].bottomRight()}) {
            const QPointF d = corner - pivot;
            nearest = std::min(nearest, std::hypot(d.x(), d.y()));
            farthest = std::max(farthest, std::hypot(d.x(), d.y()));
        }
        // The whole box must lie in one of two bands, so a label that straddles the ticks fails.
        // For the 352 × 152 meter, with a radius of 133.76, its corners are all nearer than about
        // 100.3 pixels or all farther than about 123.1.
        QVERIFY2(farthest < 0.75 * r || nearest > 0.92 * r,
                 qPrintable(QStringLiteral("%1: %2 to %3 of %4")
                                .arg(QString::fromLatin1(VUMeterCanvas::scale[i].label))
                                .arg(nearest)
                                .arg(farthest)
                                .arg(r)));
    }
    // As drawn (the needle and the peak marker at rest, out of the way): each label's ink lies in
    // its box, none in the room around it.
    const QImage image = drawMeter(size.toSize(), -60, -60);
    // Ink is dark in all three channels and has red and green close together. The first condition
    // leaves out the cream backdrop, the second the strongly red parts of the drawing.
    const auto isText = [](const QColor &c) {
        return std::max({c.red(), c.green(), c.blue()}) < 170 && std::abs(c.red() - c.green()) < 50;
    };
    for (size_t i = 0; i < rects.size(); ++i) {
        int inside = 0;
        int around = 0;
        const QRect outer = rects[i].adjusted(-readable, -readable, readable, readable).toAlignedRect();
        // Smoothed edges may spill slightly over the box, so ink up to one pixel outside counts
        // neither as inside nor as around. What fails the test is ink between one and two pixels
        // out.
        const QRectF halo = rects[i].adjusted(-1, -1, 1, 1);
        for (int y = outer.top(); y <= outer.bottom(); ++y) {
            for (int x = outer.left(); x <= outer.right(); ++x) {
                if (!isText(image.pixelColor(x, y)))
                    continue;
                // A pixel is judged by its centre: pixel 10 covers 10 to 11 and is tested at 10.5.
                const QPointF centre(x + 0.5, y + 0.5);
                if (rects[i].contains(centre))
                    ++inside;
                else if (!halo.contains(centre))
                    ++around;
            }
        }
        // Without this, a label that was not drawn at all would pass the next check, having no ink
        // beside it either.
        QVERIFY2(inside > 0, VUMeterCanvas::scale[i].label);
        QVERIFY2(around == 0,
                 qPrintable(QStringLiteral("%1: %2 pixels beside it")
                                .arg(QString::fromLatin1(VUMeterCanvas::scale[i].label))
                                .arg(around)));
    }
}

void tst_VUMeterCalibrationView::minusFortyTickLiesInsideTheGreenZone()
{
    // -40 dB lies 10 dB above the left stop, and 10 × 140 / 53 = 26.415°.
    const double fromLeft = VUMeterCanvas::angle(-40) - VUMeterCanvas::leftStop;
    QVERIFY2(std::abs(fromLeft - 26.415) < 0.01, qPrintable(QString::number(fromLeft)));
    // Angles rise from left to right, so a smaller one lies further left: -40 dB comes before the
    // end of the green zone at -6 dB.
    QVERIFY(VUMeterCanvas::angle(-40) < VUMeterCanvas::angle(-6));
    // No tick marks the left stop: the first tick of the scale is -40.
    QCOMPARE(VUMeterCanvas::scale.front().value, -40.0f);
}

void tst_VUMeterCalibrationView::needleAndPeakAreDrawnAlongTheirAngles_data()
{
    QTest::addColumn<float>("level");
    QTest::addColumn<float>("peak");
    // The rows cover both stops, a needle and a marker on the same angle (0 dB), and a marker far
    // from the needle. In the right stop row a level of +10 and a peak of +3 share the angle -20°.
    QTest::newRow("at rest") << -60.0f << -60.0f;
    QTest::newRow("green-yellow boundary") << -6.0f << -3.0f;
    QTest::newRow("0 dB") << 0.0f << 0.0f;
    QTest::newRow("right stop") << 10.0f << 3.0f;
    QTest::newRow("quiet, loud peak") << -40.0f << -2.0f;
}

void tst_VUMeterCalibrationView::needleAndPeakAreDrawnAlongTheirAngles()
{
    QFETCH(float, level);
    QFETCH(float, peak);
    const QSize size(352, 152);
    const QImage image = drawMeter(size, level, peak);
    const double r = VUMeterCanvas::radius(QSizeF(size));
    const double needle = VUMeterCanvas::angle(level);
    // Several points along the line catch a wrong angle as well as a missing needle. With the
    // radius of 133.76, an error of 2° moves the outermost point, at 0.55 r, by about 2.6 pixels.
    for (const double along : {0.15, 0.3, 0.45, 0.55}) {
        const QColor seen = pixelAt(image, VUMeterCanvas::point(QSizeF(size), needle, along * r));
        QVERIFY2(distance(seen, VUMeterCanvas::needleColour()) < 60,
                 qPrintable(QStringLiteral("needle at %1 r: %2").arg(along).arg(seen.name())));
        // Beside the needle the face shows through.
        const double beside = needle + (needle < -90 ? 20 : -20);
        const QColor face = pixelAt(image, VUMeterCanvas::point(QSizeF(size), beside, along * r));
        QVERIFY2(distance(face, cream) < 10, qPrintable(face.name()));
    }
    // The peak marker is red where no tick or label lies.
    const QColor marker =
        reddestAround(image, VUMeterCanvas::point(QSizeF(size), VUMeterCanvas::angle(peak), 0.915 * r));
    // Cream itself has a red only 10 above its green, so a difference over 80 cannot come from the
    // backdrop.
    QVERIFY2(marker.red() - marker.green() > 80, qPrintable(marker.name()));
}

void tst_VUMeterCalibrationView::openingShowsTheRestState()
{
    Sheet s;
    QCOMPARE(s.find<ElidedLabel>("calibrationDeviceName")->text(), QStringLiteral("Rendszer alapértelmezett"));
    QCOMPARE(s.find<QLabel>("calibrationTitle")->text(), QStringLiteral("MIKROFON KALIBRÁLÁS"));
    // Without a stored change the gain is a factor of 1, and 20 × log10(1) = 0 dB.
    QCOMPARE(s.find<QLabel>("calibrationGainText")->text(), QStringLiteral("+0.0 dB"));
    QCOMPARE(s.find<QLabel>("calibrationSensitivity")->text(), QStringLiteral("Érzékenység"));
    auto *startStop = s.find<PillButton>("calibrationStartStopButton");
    QCOMPARE(startStop->text(), QStringLiteral("● Teszt indítása"));
    QCOMPARE(startStop->pillStyle().accent, dictaphoneAccent());
    QVERIFY(!s.find<PillButton>("calibrationPeakResetButton")->isEnabled());
    QCOMPARE(s.find<PillButton>("calibrationDoneButton")->text(), QStringLiteral("Kész"));
    QCOMPARE(s.view->canvas()->needleLevel(), -60.0f);
    // Compared as an angle, since whatever lies at or below -50 dB rests at the left stop; the
    // exact resting value of the peak does not matter here.
    QCOMPARE(VUMeterCanvas::angle(s.view->canvas()->peak()), VUMeterCanvas::leftStop);
    QCOMPARE(s.view->width(), VUMeterCalibrationView::sheetWidth);
    QCOMPARE(s.find<QWidget>("calibrationMeterPanel")->height(), VUMeterCalibrationView::meterPanelHeight);
    QAction *systemDefault = s.entry(QStringLiteral("Rendszer alapértelmezett"));
    QVERIFY(systemDefault && systemDefault->isChecked());
}

void tst_VUMeterCalibrationView::languageChangesTextsButNotTheDefaultLabel()
{
    Sheet s(AppLanguage::de);
    // The name shown for the default device stays Hungarian in the German interface, while the
    // menu entry for the same choice is translated. Both halves are pinned down, here and again
    // after the switch to French.
    QCOMPARE(s.find<ElidedLabel>("calibrationDeviceName")->text(), QStringLiteral("Rendszer alapértelmezett"));
    QVERIFY(s.entry(QStringLiteral("Systemstandard")));
    QVERIFY(s.entry(QStringLiteral("↺  Liste aktualisieren")));
    QCOMPARE(s.find<QLabel>("calibrationTitle")->text(), QStringLiteral("MIK-KALIBRIERUNG"));
    QCOMPARE(s.find<PillButton>("calibrationStartStopButton")->text(), QStringLiteral("● Test starten"));
    // A language without texts of its own reads English, at once.
    s.model.setUiLanguage(AppLanguage::fr);
    QCOMPARE(s.find<QLabel>("calibrationTitle")->text(), QStringLiteral("MIC CALIBRATION"));
    QCOMPARE(s.find<PillButton>("calibrationPeakResetButton")->text(), QStringLiteral("Peak reset"));
    QVERIFY(s.entry(QStringLiteral("System default")));
    QCOMPARE(s.find<ElidedLabel>("calibrationDeviceName")->text(), QStringLiteral("Rendszer alapértelmezett"));
}

void tst_VUMeterCalibrationView::deviceEntriesAndTheirCheckmark()
{
    Sheet s;
    // System default, divider, the two inputs, divider, refresh.
    const QList<QAction *> entries = s.menuEntries();
    QCOMPARE(entries.size(), 6);
    QVERIFY(entries.at(1)->isSeparator() && entries.at(4)->isSeparator());
    QCOMPARE(entries.at(2)->text(), QStringLiteral("Mic A"));
    QCOMPARE(entries.at(5)->text(), QStringLiteral("↺  Lista frissítése"));
    // Choosing a device moves the checkmark off the other entries and changes the name shown, but
    // does not start a test: isMonitoring() stays false.
    s.entry(QStringLiteral("USB B"))->trigger();
    QCOMPARE(s.find<ElidedLabel>("calibrationDeviceName")->text(), QStringLiteral("USB B"));
    QVERIFY(s.entry(QStringLiteral("USB B"))->isChecked());
    QVERIFY(!s.entry(QStringLiteral("Mic A"))->isChecked());
    QVERIFY(!s.entry(QStringLiteral("Rendszer alapértelmezett"))->isChecked());
    QVERIFY(!s.view->state().isMonitoring());

    // An empty list leaves the default entry, the two dividers and refresh.
    s.f.capture.inputList.clear();
    s.entry(QStringLiteral("↺  Lista frissítése"))->trigger();
    // The refreshed list arrives later, so the count is polled: the six entries less the two
    // inputs. The chosen device keeps its name on the sheet although it is no longer listed.
    QTRY_COMPARE(s.menuEntries().size(), 4);
    QCOMPARE(s.find<ElidedLabel>("calibrationDeviceName")->text(), QStringLiteral("USB B"));
}

void tst_VUMeterCalibrationView::sliderStoresTheGainAtOnce()
{
    Sheet s;
    auto *slider = s.find<QSlider>("calibrationGainSlider");
    slider->setValue(slider->maximum());
    // Read directly after setValue, with no event loop in between, so the slider has to store its
    // value at once. The texts follow from the factor: 20 × log10(3) is about 9.5 and 20 ×
    // log10(0.25) about -12.0.
    QCOMPARE(Settings::value(*s.f.defaults, Settings::dictaphoneInputGain), 3.0);
    QCOMPARE(s.find<QLabel>("calibrationGainText")->text(), QStringLiteral("+9.5 dB"));
    slider->setValue(slider->minimum());
    QCOMPARE(Settings::value(*s.f.defaults, Settings::dictaphoneInputGain), 0.25);
    QCOMPARE(s.find<QLabel>("calibrationGainText")->text(), QStringLiteral("-12.0 dB"));
}

void tst_VUMeterCalibrationView::storedGainOutsideTheSliderIsKept()
{
    Sheet s;
    // A factor of 10 lies above the slider's top of 3. The handle stops at its maximum while the
    // text shows the real value, 20 × log10(10) = 20 dB. Moving the handle from code must not
    // write back, or the stored 10 would turn into 3.
    Settings::setValue(*s.f.defaults, Settings::dictaphoneInputGain, 10.0);
    auto *slider = s.find<QSlider>("calibrationGainSlider");
    QCOMPARE(slider->value(), slider->maximum());
    QCOMPARE(s.find<QLabel>("calibrationGainText")->text(), QStringLiteral("+20.0 dB"));
    QCOMPARE(Settings::value(*s.f.defaults, Settings::dictaphoneInputGain), 10.0);
    // The logarithm of 0 has no finite value, so the text stops at -60 dB. Here too the stored 0
    // must survive the handle's move to its minimum of 0.25.
    Settings::setValue(*s.f.defaults, Settings::dictaphoneInputGain, 0.0);
    QCOMPARE(s.find<QLabel>("calibrationGainText")->text(), QStringLiteral("-60.0 dB"));
    QCOMPARE(slider->value(), slider->minimum());
    QCOMPARE(Settings::value(*s.f.defaults, Settings::dictaphoneInputGain), 0.0);
    // The meter stays at its left stop.
    s.view->calibration().handleLevel(-3);
    QCOMPARE(VUMeterCanvas::angle(s.view->canvas()->needleLevel()), VUMeterCanvas::leftStop);
}

void tst_VUMeterCalibrationView::startStopAndDone()
{
    Sheet s;
    Settings::setValue(*s.f.defaults, Settings::dictaphoneInputGain, 3.0);
    auto *startStop = s.find<PillButton>("calibrationStartStopButton");
    auto *peakReset = s.find<PillButton>("calibrationPeakResetButton");
    // Created before the click so that the signal cannot be missed. wait() counts signals from its
    // own call on, so the start has to end after the click has returned.
    QSignalSpy started(&s.view->calibration(), &VUMeterCalibration::startEnded);
    QTest::mouseClick(startStop, Qt::LeftButton);
    QVERIFY(started.wait(10000));
    QCOMPARE(startStop->text(), QStringLiteral("Leállítás"));
    QVERIFY(startStop->pillStyle().accent != dictaphoneAccent());
    QVERIFY(peakReset->isEnabled());
    // Kept while the test is running, because the file's removal is checked after the sheet has
    // closed.
    const QString path = s.view->calibration().meterCapture()->outputPath();

    // -3 dB raised by +9.5 dB shows as +3 dB, the right stop.
    s.view->calibration().handleLevel(-3);
    // -3 + 9.5 would be about +6.5, so the value handed to the canvas is itself cut to 3.0, not
    // just the angle drawn from it.
    QCOMPARE(s.view->canvas()->needleLevel(), 3.0f);
    QCOMPARE(VUMeterCanvas::angle(s.view->canvas()->peak()), VUMeterCanvas::rightStop);
    QTest::mouseClick(peakReset, Qt::LeftButton);
    QCOMPARE(s.view->state().peakLevel(), -60.0f);

    // Done during a running test has to stop the capture and close the sheet as accepted, with the
    // gain kept. The recording made for the meter is deleted, possibly a little later, so that
    // check polls.
    QTest::mouseClick(s.find<PillButton>("calibrationDoneButton"), Qt::LeftButton);
    QVERIFY(!s.view->isVisible());
    QVERIFY(!s.view->state().isMonitoring());
    QVERIFY(!s.f.capture.running());
    QTRY_VERIFY(!QFile::exists(path));
    QCOMPARE(Settings::value(*s.f.defaults, Settings::dictaphoneInputGain), 3.0);
    QCOMPARE(s.view->result(), int(QDialog::Accepted));
}

void tst_VUMeterCalibrationView::failedStartIsToldOnTheSheet_data()
{
    QTest::addColumn<AppLanguage>("language");
    QTest::addColumn<bool>("soundServer");
    QTest::addColumn<QString>("expected");
    // The value is made an AppLanguage explicitly because a row's entries must have exactly the
    // type declared for their column.
    QTest::newRow("no microphone") << AppLanguage(AppLanguage::hu) << true
                                   << QStringLiteral(
                                          "Nem található mikrofon. Csatlakoztass egyet, majd frissítsd a listát.");
    QTest::newRow("no sound server, English")
        << AppLanguage(AppLanguage::en) << false
        << QStringLiteral("The sound server (PulseAudio or PipeWire) is not running. Start it, then refresh the list.");
}

void tst_VUMeterCalibrationView::failedStartIsToldOnTheSheet()
{
    // Without any input, "Teszt indítása" says why on the sheet's own line, in the interface language.
    QFETCH(AppLanguage, language);
    QFETCH(bool, soundServer);
    QFETCH(QString, expected);
    // Built by hand instead of through Sheet, which waits for two inputs to be listed. The capture
    // is set up before the view exists, so the sheet meets the missing devices from its first look
    // at them.
    CalibrationFixture f;
    f.capture.inputList.clear();
    f.capture.defaultDevice.reset();
    f.capture.soundServerRunning = soundServer;
    ReaderModel model(*f.defaults);
    model.setUiLanguage(language);
    VUMeterCalibrationView view(model, f.capture, *f.defaults, f.clock, f.timers.factory(), f.folder());
    view.show();
    auto *line = view.findChild<QLabel *>(QStringLiteral("calibrationErrorLine"));
    QVERIFY(line);
    // isVisibleTo asks whether the line itself is hidden within the sheet, regardless of whether
    // the window is on screen.
    QVERIFY(!line->isVisibleTo(&view));
    auto *startStop = view.findChild<PillButton *>(QStringLiteral("calibrationStartStopButton"));
    QSignalSpy ended(&view.calibration(), &VUMeterCalibration::startEnded);
    QTest::mouseClick(startStop, Qt::LeftButton);
    QVERIFY(ended.wait(10000));
    // The signal's first argument tells whether the start succeeded; a failed start must still
    // emit it.
    QVERIFY(!ended.constFirst().constFirst().toBool());
    QCOMPARE(line->text(), expected);
    QVERIFY(line->isVisibleTo(&view));
    QVERIFY(!view.state().isMonitoring());
    // With an input again, the next start clears the line.
    f.capture.inputList = {{QStringLiteral("mic-a"), QStringLiteral("Mic A")}};
    f.capture.defaultDevice = AudioInputInfo{QStringLiteral("mic-a"), QStringLiteral("Mic A")};
    QTest::mouseClick(startStop, Qt::LeftButton);
    QTRY_VERIFY(view.state().isMonitoring());
    QVERIFY(!line->isVisibleTo(&view));
    // Ends the running test while the fixture and the model are still there; both are locals of
    // this function.
    view.calibration().closeSheet();
}

PVX_WIDGETS_TEST_MAIN(tst_VUMeterCalibrationView)

}  // namespace tst_VUMeterCalibrationView

#include "tst_VUMeterCalibrationView.moc"
