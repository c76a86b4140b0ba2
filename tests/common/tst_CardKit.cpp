#include "common/Animations.h"
#include "common/AppearanceMode.h"
#include "common/Icons.h"
#include "common/UserDefaults.h"
#include "common/ui/ContentHeightScrollArea.h"
#include "common/ui/DepthCard.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/GlyphStandIn.h"
#include "common/ui/PillButton.h"
#include "common/ui/ToggleSwitch.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <optional>

// The names of this file, apart from those of the other tests of its program (TestMain.h).
namespace tst_CardKit {

using pvx::AppearanceMode;
using pvx::DepthCard;
using pvx::fontDraws;
using pvx::PillButton;
using pvx::PVXPillButtonStyle;
using pvx::ToggleSwitch;
using pvx::UserDefaults;
using pvx::withStandIn;

using OptionalText = std::optional<QString>;

class TestCardKit : public QObject
{
    Q_OBJECT

private:
    static DepthCard *makeCard(const OptionalText &key, const OptionalText &hint = std::nullopt,
                               const OptionalText &subtitle = QStringLiteral("Subtitle"))
    {
        auto *content = new QLabel(QStringLiteral("body"));
        content->setObjectName(QStringLiteral("body"));
        return new DepthCard(QStringLiteral("PIPELINE"), subtitle, Qt::red, pvx::UserDefaults::shared(), key, hint,
                             content);
    }

private Q_SLOTS:
    void initTestCase() { pvx::Icons::installTheme(); }

    void init() { UserDefaults::shared().remove(QStringLiteral("cc_test")); }

    void cardWithoutBindingHasNoControls()
    {
        std::unique_ptr<DepthCard> card(makeCard(std::nullopt, QStringLiteral("hint")));
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QVERIFY(!card->isCollapsible());
        QCOMPARE(card->headerButton(), nullptr);
        QVERIFY(card->findChildren<QAbstractButton *>().isEmpty());
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("depthCardChevron")), nullptr);
        QCOMPARE(card->findChild<QLabel *>(QStringLiteral("depthCardHint")), nullptr);
        QVERIFY(card->content()->isVisible());
        // A toggle has nothing to act on.
        card->toggle();
        QVERIFY(!card->isCollapsed());
        QVERIFY(card->content()->isVisible());
    }

    void collapsingHidesContentAndShowsHint_data()
    {
        QTest::addColumn<OptionalText>("hint");
        QTest::newRow("with hint") << OptionalText(QStringLiteral("3 files waiting"));
        QTest::newRow("without hint") << OptionalText();
    }

    void collapsingHidesContentAndShowsHint()
    {
        QFETCH(OptionalText, hint);
        std::unique_ptr<DepthCard> card(makeCard(QStringLiteral("cc_test"), hint));
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        QAbstractButton *header = card->headerButton();
        QVERIFY(header);
        auto *hintLabel = card->findChild<QLabel *>(QStringLiteral("depthCardHint"));
        QVERIFY(hintLabel);

        // Expanded: content, no hint, chevron up.
        QVERIFY(card->content()->isVisible());
        QVERIFY(!hintLabel->isVisible());
        QCOMPARE(card->chevronAngle(), 0.0);
        QCOMPARE(header->accessibleName(), QStringLiteral("Collapse PIPELINE"));

        // A click anywhere on the header row toggles, not only on the text.
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 30, header->height() / 2));
        QVERIFY(card->isCollapsed());
        QCOMPARE(UserDefaults::shared().boolean(QStringLiteral("cc_test")), true);
        QVERIFY(!card->content()->isVisible());
        QCOMPARE(hintLabel->isVisible(), hint.has_value());
        if (hint)
            QCOMPARE(hintLabel->text(), *hint);
        QCOMPARE(card->chevronAngle(), 180.0);
        QCOMPARE(header->accessibleName(), QStringLiteral("Expand PIPELINE"));

        QTest::mouseClick(header, Qt::LeftButton);
        QVERIFY(!card->isCollapsed());
        QVERIFY(card->content()->isVisible());
        QVERIFY(!hintLabel->isVisible());
        QCOMPARE(header->accessibleName(), QStringLiteral("Collapse PIPELINE"));
    }

    // The flag lives in the user defaults: a card made later (a relaunch) starts collapsed, and a
    // change made elsewhere reaches a card on screen.
    void collapseFlagIsTheStoredDefault()
    {
        UserDefaults::shared().setValue(QStringLiteral("cc_test"), true);
        std::unique_ptr<DepthCard> card(makeCard(QStringLiteral("cc_test")));
        card->show();
        QVERIFY(card->isCollapsed());
        QVERIFY(!card->content()->isVisible());
        QCOMPARE(card->headerButton()->accessibleName(), QStringLiteral("Expand PIPELINE"));

        UserDefaults::shared().setValue(QStringLiteral("cc_test"), false);
        QVERIFY(card->content()->isVisible());
        QCOMPARE(card->chevronAngle(), 0.0);
    }

    // Content given to a card before it is on screen waits for the card: it is neither polished nor
    // laid out early, and shows with the card unless the card is collapsed. Content given to a card
    // already on screen shows at once.
    void contentShowsWithItsCard_data()
    {
        QTest::addColumn<bool>("cardOnScreen");
        QTest::addColumn<bool>("collapsed");
        QTest::newRow("before the card shows, expanded") << false << false;
        QTest::newRow("before the card shows, collapsed") << false << true;
        QTest::newRow("card on screen, expanded") << true << false;
        QTest::newRow("card on screen, collapsed") << true << true;
    }

    void contentShowsWithItsCard()
    {
        QFETCH(bool, cardOnScreen);
        QFETCH(bool, collapsed);
        UserDefaults::shared().setValue(QStringLiteral("cc_test"), collapsed);
        std::unique_ptr<DepthCard> card(makeCard(QStringLiteral("cc_test")));
        if (cardOnScreen) {
            card->show();
            QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        }
        // Made in the card, as the views make their cards' content.
        auto *content = new QLabel(QStringLiteral("made in the card"), card.get());
        card->setContent(content);
        if (!cardOnScreen) {
            QVERIFY(!content->testAttribute(Qt::WA_WState_Polished));
            card->show();
            QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        }
        QCOMPARE(content->isVisible(), !collapsed);

        card->toggle();
        QCOMPARE(content->isVisible(), collapsed);
    }

    // An area that takes its content's height asks for the height at the width it is given. Before
    // its first layout its width is Qt's placeholder of 100 pixels; the text wrapped into that strip
    // must not become the window's minimum and grow the window past its content.
    void contentHeightAreaDoesNotGrowItsWindow()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *area = new pvx::ContentHeightScrollArea(&window);
        auto *content = new QWidget(area->viewport());
        auto *contentColumn = new QVBoxLayout(content);
        auto *text = new QLabel(QStringLiteral("A bérlő 600 000 Ft óvadékot fizetett. ").repeated(30), content);
        text->setWordWrap(true);
        contentColumn->addWidget(text);
        area->setWidget(content);
        column->addWidget(area);
        column->addStretch();
        QVERIFY(content->heightForWidth(98) > 700);

        window.resize(600, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(content->heightForWidth(area->viewport()->width()) < 400);
        QCOMPARE(window.height(), 700);
        // The whole text is shown: the area takes its content's height at its width.
        QCOMPARE(area->height(), area->heightForWidth(area->width()));
        QVERIFY(area->viewport()->height() >= content->heightForWidth(area->viewport()->width()));
    }

    void longSubtitleIsShortenedInItsMiddle()
    {
        const QString name = QStringLiteral("Végzés_2026_03_14_Fővárosi_Törvényszék_tárgyalási_jegyzőkönyv_"
                                            "másolat_harmadik_példány_végleges.m4a");
        std::unique_ptr<DepthCard> card(makeCard(QStringLiteral("cc_test"), std::nullopt, name));
        card->resize(320, 200);
        card->show();
        QVERIFY(QTest::qWaitForWindowExposed(card.get()));
        auto *subtitle = card->findChild<pvx::ElidedLabel *>(QStringLiteral("depthCardSubtitle"));
        QVERIFY(subtitle);
        QVERIFY2(subtitle->width() <= card->width(),
                 qPrintable(QStringLiteral("%1 %2").arg(subtitle->width()).arg(card->width())));
        const QString shown = subtitle->displayedText();
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.startsWith(QStringLiteral("Végzés")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral(".m4a")), qPrintable(shown));
        // One line: the label is no taller than one line of its font.
        QCOMPARE(subtitle->height(), subtitle->fontMetrics().height());
    }

    void pillHeights_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("withIcon");
        QTest::newRow("short label") << QStringLiteral("Start") << 0 << false;
        QTest::newRow("icon and label") << QStringLiteral("Lejátszás") << 0 << true;
        QTest::newRow("squeezed label") << QStringLiteral("Hangfájlok betöltése a lejátszóba") << 120 << false;
    }

    void pillHeights()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, withIcon);
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        const PVXPillButtonStyle style{Qt::red, PVXPillButtonStyle::Kind::primary, 14};
        auto *pill = withIcon ? new PillButton(QIcon::fromTheme(QStringLiteral("media-playback-start")), text, style)
                              : new PillButton(text, style);
        layout->addWidget(pill);
        if (width > 0)
            host.setFixedWidth(width);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(pill->height() >= PVXPillButtonStyle::minimumHeight);
        QVERIFY(pill->sizeHint().height() >= PVXPillButtonStyle::minimumHeight);
        QVERIFY(pill->minimumSizeHint().height() >= PVXPillButtonStyle::minimumHeight);
        const double size = pill->fittedPixelSize();
        QVERIFY(size <= PVXPillButtonStyle::fontPixelSize);
        QVERIFY(size >= PVXPillButtonStyle::fontPixelSize * PVXPillButtonStyle::minimumScaleFactor);
        if (width == 0) {
            // Room enough: full size, whole text.
            QCOMPARE(size, double(PVXPillButtonStyle::fontPixelSize));
            QCOMPARE(pill->displayedText(), text);
        } else {
            // Shrunk to three quarters first, then shortened.
            QCOMPARE(size, PVXPillButtonStyle::fontPixelSize * PVXPillButtonStyle::minimumScaleFactor);
            QVERIFY(pill->displayedText().endsWith(QChar(0x2026)));
        }
    }

    // An enabled secondary pill keeps its accent; a disabled pill of either kind is grey, so the
    // faint accent of a secondary is never taken for a disabled button.
    void disabledPillIsGrey()
    {
        const QColor accent = QColor::fromRgbF(0.55f, 0.05f, 0.2f);
        const auto grabPill = [&](PVXPillButtonStyle::Kind kind, bool enabled) {
            QWidget host;
            host.setAutoFillBackground(true);
            QPalette palette = host.palette();
            palette.setColor(QPalette::Window, Qt::black);
            host.setPalette(palette);
            auto *layout = new QVBoxLayout(&host);
            auto *pill = new PillButton(QStringLiteral("Mikrofon"), PVXPillButtonStyle{accent, kind, 14});
            pill->setEnabled(enabled);
            layout->addWidget(pill);
            host.resize(240, 60);
            host.show();
            return pill->grab().toImage();
        };
        const auto fillOf = [&](PVXPillButtonStyle::Kind kind, bool enabled) {
            // Inside the pill, clear of its label and its rounded corners.
            const QImage image = grabPill(kind, enabled);
            return image.pixelColor(20, image.height() / 2);
        };
        const QColor secondary = fillOf(PVXPillButtonStyle::Kind::secondary, true);
        QVERIFY(secondary.red() > secondary.green() + 20);
        // A dark accent at the secondary's faint fill is little more than the background: its
        // edge shows the accent strongly, as a working button's does.
        for (const bool enabled : {true, false}) {
            const QImage image = grabPill(PVXPillButtonStyle::Kind::secondary, enabled);
            const QColor edge = image.pixelColor(image.width() / 2, 0);
            if (enabled)
                QVERIFY2(edge.red() >= 100 && edge.red() > secondary.red() + 40, qPrintable(edge.name()));
            else
                QVERIFY2(edge.red() < 100, qPrintable(edge.name()));
        }
        for (const auto kind : {PVXPillButtonStyle::Kind::primary, PVXPillButtonStyle::Kind::secondary}) {
            const QColor disabled = fillOf(kind, false);
            QVERIFY2(qAbs(disabled.red() - disabled.green()) <= 2 && qAbs(disabled.green() - disabled.blue()) <= 2,
                     qPrintable(disabled.name()));
        }
    }

    void pillFillOpacity_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<double>("opacity");
        QTest::newRow("primary") << int(PVXPillButtonStyle::Kind::primary) << false << 0.95;
        QTest::newRow("primary pressed") << int(PVXPillButtonStyle::Kind::primary) << true << 0.85;
        QTest::newRow("secondary") << int(PVXPillButtonStyle::Kind::secondary) << false << 0.35;
        QTest::newRow("secondary pressed") << int(PVXPillButtonStyle::Kind::secondary) << true << 0.5;
    }

    void pillFillOpacity()
    {
        QFETCH(int, kind);
        QFETCH(bool, pressed);
        QFETCH(double, opacity);
        const PVXPillButtonStyle style{Qt::blue, PVXPillButtonStyle::Kind(kind), 14};
        QCOMPARE(style.fillOpacity(pressed), opacity);
    }

    void appearanceModeRawValues_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("mode");  // -1: no value
        QTest::newRow("dark") << QStringLiteral("dark") << int(AppearanceMode::dark);
        QTest::newRow("automatic") << QStringLiteral("automatic") << int(AppearanceMode::automatic);
        QTest::newRow("light") << QStringLiteral("light") << int(AppearanceMode::light);
        QTest::newRow("letter case") << QStringLiteral("Dark") << -1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("system") << QStringLiteral("system") << -1;
    }

    void appearanceModeRawValues()
    {
        QFETCH(QString, raw);
        QFETCH(int, mode);
        const std::optional<AppearanceMode> parsed = pvx::fromRaw<AppearanceMode>(raw);
        if (mode < 0) {
            QVERIFY(!parsed);
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(int(*parsed), mode);
        QCOMPARE(pvx::toRaw(*parsed), raw);
        QCOMPARE(pvx::allCases<AppearanceMode>(),
                 (QList<AppearanceMode>{AppearanceMode::dark, AppearanceMode::automatic, AppearanceMode::light}));
    }
    // Clicks and the keyboard flip an enabled switch and report it; a disabled one stays as it is;
    // the knob ends at the side of the state (animations off).
    void switchFollowsClicksOnlyWhileEnabled_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("initially");
        QTest::newRow("enabled, off") << true << false;
        QTest::newRow("enabled, on") << true << true;
        QTest::newRow("disabled, on") << false << true;
        QTest::newRow("disabled, off") << false << false;
    }

    void switchFollowsClicksOnlyWhileEnabled()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, initially);
        pvx::Animations::setEnabled(false);
        ToggleSwitch toggle(Qt::green);
        toggle.setAccessibleName(QStringLiteral("Translate"));
        toggle.setChecked(initially);
        toggle.setEnabled(enabled);
        toggle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&toggle));
        QCOMPARE(toggle.knobPosition(), initially ? 1.0 : 0.0);
        QSignalSpy toggled(&toggle, &QAbstractButton::toggled);

        QTest::mouseClick(&toggle, Qt::LeftButton, {}, toggle.rect().center());
        const bool afterClick = enabled ? !initially : initially;
        QCOMPARE(toggle.isChecked(), afterClick);
        QCOMPARE(toggle.knobPosition(), afterClick ? 1.0 : 0.0);
        toggle.setFocus();
        QTest::keyClick(&toggle, Qt::Key_Space);
        QCOMPARE(toggle.isChecked(), initially);
        QCOMPARE(toggled.count(), enabled ? 2 : 0);
        QCOMPARE(toggle.accessibleName(), QStringLiteral("Translate"));
    }

    // Following a model: the state and the knob change, no toggled signal goes back to the model.
    void switchSetSilentlyReportsNothing()
    {
        pvx::Animations::setEnabled(false);
        ToggleSwitch toggle(Qt::blue);
        QSignalSpy toggled(&toggle, &QAbstractButton::toggled);
        toggle.setCheckedSilently(true);
        QVERIFY(toggle.isChecked());
        QCOMPARE(toggle.knobPosition(), 1.0);
        toggle.setCheckedSilently(false);
        QVERIFY(!toggle.isChecked());
        QCOMPARE(toggle.knobPosition(), 0.0);
        QCOMPARE(toggled.count(), 0);
        QCOMPARE(toggle.sizeHint(), QSize(ToggleSwitch::trackWidth, ToggleSwitch::trackHeight));
    }

    // A character no font draws gives way to its stand-in; one the fonts draw stays, and a text
    // without the character is left alone.
    void glyphStandInReplacesOnlyUndrawableCharacters()
    {
        const QFont font;
        QVERIFY(fontDraws(font, U'A'));
        QVERIFY(!fontDraws(font, U'\U0010FFFD'));  // private use: no font carries it
        const QString undrawable =
            QStringLiteral("Kattints ") + QString::fromUcs4(U"\U0010FFFD") + QStringLiteral(" -ra");
        QCOMPARE(withStandIn(undrawable, font, U'\U0010FFFD', U'+'), QStringLiteral("Kattints + -ra"));
        QCOMPARE(withStandIn(QStringLiteral("Kattints A -ra"), font, U'A', U'+'), QStringLiteral("Kattints A -ra"));
        const QString hint = QStringLiteral("Click \uFF0B to add");
        const QString shown = withStandIn(hint, font, U'\uFF0B', U'+');
        QCOMPARE(shown, fontDraws(font, U'\uFF0B') ? hint : QStringLiteral("Click + to add"));
    }
};

PVX_WIDGETS_TEST_MAIN(TestCardKit)

}  // namespace tst_CardKit

#include "tst_CardKit.moc"
