/*
 * Puts three tabs over one page area: a painted bar with a sliding highlight, and a page for each
 * tab that is made when the tab is first shown. A click only writes the active tab to the state;
 * the state's change signal then runs showTab(), which makes the page if needed, recolours the
 * card, shows that page alone and moves the highlight. rebuild() makes all contents anew, at the
 * start and on each language change, so nothing worth keeping may live only in the widgets. The
 * lists of pages, placeholders and tab buttons run parallel, indexed by the raw tab value.
 */
#include "mainwindow/ui/MediokonverzioCard.h"

#include "backend/TranslationMode.h"
#include "common/Animations.h"
#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/Text.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/FocusPlace.h"
#include "common/ui/PillButton.h"
#include "common/ui/Style.h"
#include "common/ui/Visibility.h"
#include "documents/SaveAsExporter.h"
#include "localization/UIStr.h"
#include "mainwindow/ui/MediokonverzioParts.h"
#include "mainwindow/ui/RunErrorLine.h"
#include "mainwindow/ui/TextBox.h"
#include "mainwindow/ui/TextExportRow.h"
#include "mainwindow/ui/TextToolsRow.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"
#include "reader/SpeechRun.h"
#include "reader/TranscriptionRun.h"
#include "reader/TranslationRun.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <iterator>

namespace pvx {

using namespace mkparts;

namespace {

using Style::rgba;
using Style::withAlpha;

using UIStr::LabelKey;

// The tab bar: three tab buttons on a faint rounded background, the active one on a rounded fill of
// the accent colour that slides to the tab clicked.
class TabBar final : public QWidget
{
public:
    explicit TabBar(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("mkTabBar"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(4);
        m_slide = new QVariantAnimation(this);
        m_slide->setEasingCurve(QEasingCurve::InOutQuad);
        connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_highlight = value.toRectF();
            update();
        });
    }

    void setActive(int index, const QColor &accent, bool animate)
    {
        // Has to be read before m_active changes, since targetRect() depends on it. A slide
        // interrupted by another click restarts from the tab it was heading for, not from where
        // the highlight was at that moment.
        const QRectF from = targetRect();
        m_active = index;
        m_accent = accent;
        // Once stopped, the animation no longer counts as running, so paintEvent() takes the new
        // tab's place at once unless a new slide starts below.
        m_slide->stop();
        const int duration = animate ? Animations::duration(MediokonverzioCard::tabSwitchDurationMs) : 0;
        if (duration > 0 && !from.isEmpty()) {
            m_slide->setDuration(duration);
            m_slide->setStartValue(from);
            m_slide->setEndValue(targetRect());
            m_slide->start();
        }
        update();
    }

    // In the order of the raw tab values, because setActive() and targetRect() pick by index. The
    // list only points to the buttons; the bar owns them as their parent.
    QList<QAbstractButton *> buttons;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, int(0.05 * 255)));
        painter.drawRoundedRect(QRectF(rect()), 13, 13);
        // While sliding the fill is where the animation has it, else behind the active tab.
        const QRectF highlight = m_slide->state() == QAbstractAnimation::Running ? m_highlight : targetRect();
        if (!highlight.isEmpty()) {
            painter.setBrush(withAlpha(m_accent, 0.85));
            painter.drawRoundedRect(highlight, 9, 9);
        }
    }

private:
    // The buttons are children of the bar, so their geometry is already in the bar's coordinates.
    // It is read at each use, which lets the highlight follow a new layout. An index without a
    // button gives an empty rectangle, and nothing is painted for it.
    QRectF targetRect() const
    {
        if (m_active < 0 || m_active >= buttons.size())
            return {};
        return QRectF(buttons.at(m_active)->geometry());
    }

    QVariantAnimation *m_slide = nullptr;
    QRectF m_highlight;
    QColor m_accent;
    int m_active = 0;
};

// A tab of the tab bar: icon and title on one line, the title shrinking down to 0.65 of its size
// when the tab is too narrow for it.
class TabButton final : public QPushButton
{
public:
    static constexpr int fontPixelSize = 12;
    static constexpr double minimumScale = 0.65;

    TabButton(const QIcon &icon, const QString &text, QWidget *parent) : QPushButton(icon, text, parent)
    {
        setIconSize(QSize(fontPixelSize, fontPixelSize));
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        fitFont();
    }

    // Lets the layout squeeze a tab to 12 + 16 = 28 pixels. With the inherited width, which allows
    // for the whole title, the button would not get narrow enough for fitFont() to have any
    // effect.
    QSize minimumSizeHint() const override
    {
        return QSize(iconSize().width() + 16, QPushButton::minimumSizeHint().height());
    }

    // The title's pixel size at the current width.
    int fittedPixelSize() const { return font().pixelSize(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QPushButton::resizeEvent(event);
        fitFont();
    }

private:
    // Measures at full size each time, never at the current one, so a title can grow back when the
    // tab widens. At width 90 there are 90 - 8 - 12 - 6 = 64 pixels for the title: one that needs
    // 80 gets scale 0.8 and 9 pixels, one that needs 128 stops at 0.65 and gets 7.
    void fitFont()
    {
        QFont full = font();
        full.setPixelSize(fontPixelSize);
        full.setWeight(QFont::DemiBold);
        const int needed = QFontMetrics(full).horizontalAdvance(text());
        // Horizontal padding 4 on each side, the icon and the gap after it.
        const int available = width() - 8 - iconSize().width() - 6;
        double scale = 1.0;
        if (needed > 0 && available < needed)
            scale = std::max(minimumScale, double(available) / needed);
        QFont fitted = full;
        fitted.setPixelSize(std::max(1, int(fontPixelSize * scale)));
        // Setting a font makes the layout measure the button again, so an unchanged one is left
        // alone.
        if (fitted != font())
            setFont(fitted);
    }
};

}  // namespace

// --- The card ---------------------------------------------------------------------------------

MediokonverzioCard::MediokonverzioCard(ReaderPipeline &pipeline, SaveAsExporter &exporter, UserDefaults &defaults,
                                       QWidget *parent)
    : DepthCard(titleText(pipeline.model().uiLanguage()), subtitleText(pipeline.model().uiLanguage()),
                tabAccent(MKTab::transcribe), defaults, collapseKey, std::nullopt, nullptr, parent),
      m_model(pipeline.model()), m_exporter(exporter), m_state(pipeline)
{
    setObjectName(QStringLiteral("mediokonverzioCard"));
    rebuild();
    // Every text follows the interface language: the contents are made afresh from the state.
    connect(&m_model, &ReaderModel::uiLanguageChanged, this, [this] {
        setTitle(titleText(m_model.uiLanguage()));
        setSubtitle(subtitleText(m_model.uiLanguage()));
        rebuild();
    });
    // A tab changed through state() arrives here just as a click does.
    connect(&m_state, &MediokonverzioCardState::activeTabChanged, this, [this] { showTab(true); });
}

void MediokonverzioCard::rebuild()
{
    const AppLanguage language = m_model.uiLanguage();
    // The earlier contents go at once from view; they are deleted once control returns.
    if (QWidget *earlier = this->content())
        earlier->hide();
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("mkContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new TabBar(content);
    m_tabBar = bar;
    m_tabButtons.clear();
    struct TabEntry
    {
        MKTab tab;
        const char *symbol;
        LabelKey title;
        const char *name;
    };
    // The order must match both the raw values of MKTab and the cases in buildPage(), as the
    // position in this table is compared with the raw active tab and passed on as the page index.
    static constexpr TabEntry tabs[] = {
        {MKTab::transcribe, "mic.fill", LabelKey::transcribeTitle, "mkTab_transcribe"},
        {MKTab::translate, "a.magnify", LabelKey::translateTitle, "mkTab_translate"},
        {MKTab::tts, "speaker.wave.2.fill", LabelKey::ttsTitle, "mkTab_tts"},
    };
    for (const TabEntry &entry : tabs) {
        auto *button =
            new TabButton(Icons::icon(QLatin1String(entry.symbol)), UIStr::label(entry.title, language), bar);
        button->setObjectName(QLatin1String(entry.name));
        const MKTab tab = entry.tab;
        connect(button, &QPushButton::clicked, this, [this, tab] { m_state.setActiveTab(tab); });
        bar->layout()->addWidget(button);
        bar->buttons.append(button);
        m_tabButtons.append(button);
    }
    layout->addSpacing(2);
    layout->addWidget(bar);
    layout->addSpacing(10);
    layout->addWidget(divider(content));
    layout->addSpacing(10);

    // Only the shown tab's page is built now; the others are built in their placeholders' places
    // (layout slot and focus chain) when first shown. Pages are made in the card, so each is
    // styled once.
    m_pages.clear();
    m_placeholders.clear();
    const int active = MediokonverzioCardState::toRaw(m_state.activeTab());
    // Each pass adds one entry to both lists, and exactly one of the two is null. With translate
    // active, m_pages becomes null, page, null and m_placeholders becomes place, null, place.
    for (int i = 0; i < int(std::size(tabs)); ++i) {
        if (i == active) {
            m_pages.append(buildPage(i, content));
            m_placeholders.append(nullptr);
            layout->addWidget(m_pages.last());
        } else {
            m_pages.append(nullptr);
            QWidget *placeholder = makeFocusPlace(QStringLiteral("mkPendingPage"), content);
            m_placeholders.append(placeholder);
            layout->addWidget(placeholder);
        }
    }
    setContent(content);
    // The new buttons and the bar get their colours only here. There is no animation, since a bar
    // just made has no earlier place to slide from.
    showTab(false);
}

QWidget *MediokonverzioCard::buildPage(int index, QWidget *parent)
{
    // The index is a position in the tab table, so the default case stands for the speech tab,
    // index 2.
    switch (index) {
    case 0:
        return buildTranscribeTab(parent);
    case 1:
        return buildTranslateTab(parent);
    default:
        return buildTTSTab(parent);
    }
}

// Builds a tab's page in its placeholder's place the first time it is shown.
void MediokonverzioCard::ensurePage(int index)
{
    // Does nothing for an index out of range, for a page already built or when no placeholder is
    // left, so showTab() can call it on every switch.
    if (index < 0 || index >= m_pages.size() || m_pages.at(index) || !m_placeholders.at(index))
        return;
    QWidget *placeholder = m_placeholders.at(index);
    // The placeholder sits directly in the content widget made by rebuild(), whose layout is a
    // QVBoxLayout; the cast below relies on that.
    QWidget *content = placeholder->parentWidget();
    auto *layout = static_cast<QVBoxLayout *>(content->layout());
    QWidget *page = buildPage(index, content);
    m_pages[index] = page;
    m_placeholders[index] = nullptr;
    // The order matters: the page goes in at the placeholder's index, which keeps the tab order in
    // the layout, and the placeholder must still exist when takeFocusPlace() hands its place to
    // the page. Only then can it be removed and deleted.
    layout->insertWidget(layout->indexOf(placeholder), page);
    takeFocusPlace(page, placeholder);
    layout->removeWidget(placeholder);
    delete placeholder;
}

void MediokonverzioCard::showTab(bool animate)
{
    const int active = MediokonverzioCardState::toRaw(m_state.activeTab());
    // Comes before the loop below, which can show only a page that exists.
    ensurePage(active);
    const QColor accent = tabAccent(m_state.activeTab());
    setAccent(accent);
    // Tabs not opened so far have a null page here and are skipped; their placeholders stay where
    // they are.
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i))
            setShown(m_pages.at(i), i == active);
    }
    for (qsizetype i = 0; i < m_tabButtons.size(); ++i) {
        if (!m_tabButtons.at(i))
            continue;
        Style::setTextButton(m_tabButtons.at(i), Style::white(i == active ? 1.0 : 0.38), QStringLiteral("8px 4px"));
    }
    // TabBar is local to this source file, so the member holds a plain QWidget. The cast holds
    // because rebuild() stores nothing but a TabBar in it.
    if (m_tabBar)
        static_cast<TabBar *>(m_tabBar.data())->setActive(active, accent, animate);
}

}  // namespace pvx

#include "moc_MediokonverzioCard.cpp"
