#include "mainwindow/ui/MediokonverzioCard.h"

#include "backend/TranslationMode.h"
#include "common/Animations.h"
#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/Text.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/PillButton.h"
#include "common/ui/Style.h"
#include "documents/SaveAsExporter.h"
#include "localization/UIStr.h"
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

namespace pvx {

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
        const QRectF from = targetRect();
        m_active = index;
        m_accent = accent;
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
        if (fitted != font())
            setFont(fitted);
    }
};

// A small indeterminate spinner: an arc that turns while animations are on.
class Spinner final : public QWidget
{
public:
    Spinner(const QColor &colour, QWidget *parent) : QWidget(parent), m_colour(colour)
    {
        setFixedSize(12, 12);
        m_turn = new QVariantAnimation(this);
        m_turn->setStartValue(0.0);
        m_turn->setEndValue(360.0);
        m_turn->setDuration(900);
        m_turn->setLoopCount(-1);
        connect(m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            m_angle = value.toDouble();
            update();
        });
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        if (Animations::enabled())
            m_turn->start();
    }
    void hideEvent(QHideEvent *event) override
    {
        QWidget::hideEvent(event);
        m_turn->stop();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Scaled to 0.65 inside the 12-point frame.
        const double side = 12 * 0.65;
        const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
        painter.setPen(QPen(withAlpha(m_colour, 0.25), 1.6));
        painter.drawEllipse(box);
        painter.setPen(QPen(m_colour, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(box, int(-m_angle * 16), 100 * 16);
    }

private:
    QColor m_colour;
    QVariantAnimation *m_turn = nullptr;
    double m_angle = 0;
};

QFrame *divider(QWidget *parent)
{
    return Style::hairline(Qt::white, 0.10, parent);
}

QWidget *sectionHeading(const QString &emoji, const QString &title, const QString &name, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto *icon = new QLabel(emoji, row);
    auto *text = new QLabel(title, row);
    text->setObjectName(name + QStringLiteral("Text"));
    QFont font = text->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    text->setFont(font);
    icon->setFont(font);
    QPalette secondary = text->palette();
    secondary.setColor(QPalette::WindowText, withAlpha(secondary.color(QPalette::WindowText), 0.6));
    text->setPalette(secondary);
    layout->addWidget(icon);
    layout->addWidget(text);
    layout->addStretch(1);
    return row;
}

PillButton *pill(const QString &symbol, const QString &text, const QColor &accent, PVXPillButtonStyle::Kind kind,
                 const QString &name, QWidget *parent)
{
    const PVXPillButtonStyle style{accent, kind, 14};
    auto *button = symbol.isEmpty() ? new PillButton(text, style, parent)
                                    : new PillButton(Icons::icon(symbol), text, style, parent);
    button->setObjectName(name);
    return button;
}

// A button kept at its ideal size (the Cancel buttons).
PillButton *idealPill(const QString &text, const QColor &accent, const QString &name, QWidget *parent)
{
    PillButton *button = pill(QString(), text, accent, PVXPillButtonStyle::Kind::secondary, name, parent);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QHBoxLayout *row(int spacing)
{
    auto *layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// A labelled menu picker: the label, then the menu.
QComboBox *menuPicker(const QString &label, const QString &name, QHBoxLayout *into, QWidget *parent)
{
    auto *caption = new QLabel(label, parent);
    caption->setObjectName(name + QStringLiteral("Label"));
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caption->setBuddy(combo);
    into->addWidget(caption);
    into->addWidget(combo, 1);
    return combo;
}

void fillLanguages(QComboBox *combo, bool withAuto)
{
    for (AppLanguage language : AppLanguage::pickerOrder()) {
        if (!withAuto && language == AppLanguage::auto_)
            continue;
        combo->addItem(language.englishName(), language.code());
    }
}

// Keeps a language picker and a language of the model in step both ways.
void bindLanguage(QComboBox *combo, ReaderModel &model, AppLanguage (ReaderModel::*get)() const,
                  void (ReaderModel::*set)(AppLanguage), void (ReaderModel::*changed)())
{
    const auto show = [combo, &model, get] {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(combo->findData((model.*get)().code()));
    };
    show();
    QObject::connect(&model, changed, combo, show);
    QObject::connect(combo, &QComboBox::activated, combo, [combo, &model, set](int index) {
        if (const auto language = AppLanguage::fromCode(combo->itemData(index).toString()))
            (model.*set)(*language);
    });
}

// The progress row: spinner, status line in the accent colour on one line, flexible space. Shown
// only while `busy` says so.
QWidget *progressRow(ReaderModel &model, const QColor &accent, bool (ReaderModel::*busy)() const,
                     void (ReaderModel::*busyChanged)(), const QString &name, QWidget *parent)
{
    auto *progress = new QWidget(parent);
    progress->setObjectName(name);
    auto *layout = new QHBoxLayout(progress);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(6);
    layout->addWidget(new Spinner(accent, progress));
    auto *status = new ElidedLabel(model.statusLine(), progress);
    status->setObjectName(name + QStringLiteral("Status"));
    status->setElideMode(Qt::ElideRight);
    QFont font = status->font();
    font.setPixelSize(11);
    status->setFont(font);
    QPalette palette = status->palette();
    palette.setColor(QPalette::WindowText, accent);
    status->setPalette(palette);
    layout->addWidget(status, 1);
    QObject::connect(&model, &ReaderModel::statusLineChanged, status,
                     [status, &model] { status->setText(model.statusLine()); });
    progress->setVisible((model.*busy)());
    QObject::connect(&model, busyChanged, progress,
                     [progress, &model, busy] { progress->setVisible((model.*busy)()); });
    return progress;
}

// An empty place another piece of the card fills later.
QWidget *emptyPlace(const QString &name, QWidget *parent)
{
    auto *place = new QWidget(parent);
    place->setObjectName(name);
    auto *layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return place;
}

// The working text as the user last brought it in (a document import, a scanner page, a finished
// run): its heading with the number of characters and the first lines of the text, read-only.
// Without it an imported document's text would be visible nowhere in the window. Hidden while the
// working text is blank.
QWidget *workingTextPreview(ReaderModel &model, const QString &name, QWidget *parent)
{
    static constexpr int shownCharacters = 600;
    auto *preview = new QWidget(parent);
    preview->setObjectName(name);
    auto *layout = new QVBoxLayout(preview);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const AppLanguage language = model.uiLanguage();
    QWidget *heading = sectionHeading(
        QStringLiteral("💼"), MediokonverzioCard::capitalised(UIStr::label(LabelKey::workingTextTitle, language)),
        name + QStringLiteral("Heading"), preview);
    auto *count = new QLabel(preview);
    count->setObjectName(name + QStringLiteral("Count"));
    QFont small = count->font();
    small.setPixelSize(11);
    count->setFont(small);
    count->setForegroundRole(QPalette::PlaceholderText);
    static_cast<QHBoxLayout *>(heading->layout())->addWidget(count);
    layout->addWidget(heading);
    auto *text = new QLabel(preview);
    text->setObjectName(name + QStringLiteral("Text"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setContentsMargins(10, 8, 10, 8);
    text->setAutoFillBackground(false);
    text->setStyleSheet(QStringLiteral("QLabel { background: rgba(255, 255, 255, 0.04); border: 1px solid "
                                       "rgba(255, 255, 255, 0.06); border-radius: 10px; }"));
    layout->addWidget(text);
    const auto show = [preview, count, text, &model, language] {
        const QString working = model.workingText().trimmed();
        preview->setVisible(!working.isEmpty());
        count->setText(UIStr::characterCount(language, text::length(working)));
        text->setText(working.size() > shownCharacters ? working.left(shownCharacters).trimmed() + QStringLiteral(" …")
                                                       : working);
    };
    show();
    QObject::connect(&model, &ReaderModel::workingTextChanged, preview, show);
    return preview;
}

// The section heading right above a picker already names it; its caption beside the picker
// would say the same twice. The caption stays the picker's accessible name only.
void keepCaptionForReaders(QWidget *page, const QString &captionName, QWidget *picker)
{
    auto *caption = page->findChild<QLabel *>(captionName);
    if (caption && picker) {
        picker->setAccessibleName(caption->text());
        caption->hide();
    }
}

// A segmented picker: checkable buttons side by side, one checked.
QButtonGroup *segmented(const QStringList &entries, const QString &name, const QColor &accent, QHBoxLayout *into,
                        QWidget *parent)
{
    auto *group = new QButtonGroup(parent);
    group->setExclusive(true);
    auto *segments = new QWidget(parent);
    segments->setObjectName(name);
    auto *layout = new QHBoxLayout(segments);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const QString style =
        QStringLiteral("QToolButton { border: none; border-radius: 7px; padding: 5px 8px; color: white;"
                       " background: rgba(255, 255, 255, 0.06); }"
                       " QToolButton:checked { background: %1; }")
            .arg(rgba(accent, 0.85));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto *button = new QToolButton(segments);
        button->setObjectName(name + QStringLiteral("_%1").arg(i));
        button->setText(entries.at(i));
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setStyleSheet(style);
        group->addButton(button, int(i));
        layout->addWidget(button);
    }
    into->addWidget(segments, 1);
    return group;
}

QVBoxLayout *tabLayout(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    return layout;
}

}  // namespace

// --- Texts ------------------------------------------------------------------------------------

QString MediokonverzioCard::titleText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::en:
        return QStringLiteral("🎬 Media Conversion");
    case AppLanguage::de:
        return QStringLiteral("🎬 Medienkonvertierung");
    case AppLanguage::pl:
        return QStringLiteral("🎬 Konwersja mediów");
    default:
        return QStringLiteral("🎬 Médiakonverzió");
    }
}

QString MediokonverzioCard::subtitleText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Hang → szöveg, fordítás, TTS");
    case AppLanguage::de:
        return QStringLiteral("Ton zu Text, übersetzen, TTS");
    case AppLanguage::pl:
        return QStringLiteral("Dźwięk na tekst, tłumacz, TTS");
    default:
        return QStringLiteral("Sound to text, translate, and TTS");
    }
}

QColor MediokonverzioCard::tabAccent(MKTab tab)
{
    switch (tab) {
    case MKTab::transcribe:
        return SystemColors::orange();
    case MKTab::translate:
        return SystemColors::green();
    case MKTab::tts:
        break;
    }
    return SystemColors::blue();
}

QString MediokonverzioCard::capitalised(const QString &text)
{
    return MediokonverzioCardState::capitalised(text);
}

QString MediokonverzioCard::speakButtonText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Felolvasás indítása");
    case AppLanguage::de:
        return QStringLiteral("Vorlesen starten");
    case AppLanguage::pl:
        return QStringLiteral("Rozpocznij czytanie");
    default:
        return QStringLiteral("Start speaking");
    }
}

QString MediokonverzioCard::sourceHeadingText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Forrás szöveg");
    case AppLanguage::de:
        return QStringLiteral("Quelltext");
    case AppLanguage::pl:
        return QStringLiteral("Tekst źródłowy");
    default:
        return QStringLiteral("Source text");
    }
}

QString MediokonverzioCard::sourcePickerLabel(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Forrás");
    case AppLanguage::de:
        return QStringLiteral("Quelle");
    case AppLanguage::pl:
        return QStringLiteral("Źródło");
    default:
        return QStringLiteral("Source");
    }
}

QString MediokonverzioCard::sourceEntryText(TTSSource source, AppLanguage language)
{
    struct Entry
    {
        const char16_t *emoji, *hu, *de, *pl, *other;
    };
    static constexpr Entry entries[] = {
        {u"📝", u"Átírt", u"Transkribiert", u"Transkrybowany", u"Transcribed"},
        {u"📖", u"Fordított", u"Übersetzt", u"Przetłumaczony", u"Translated"},
        {u"📋", u"Bevitt", u"Eingabe", u"Wprowadzony", u"Input"},
        {u"💼", u"Munkaszöveg", u"Arbeitstext", u"Roboczy", u"Working"},
    };
    const Entry &entry = entries[static_cast<int>(source)];
    const char16_t *text = language == AppLanguage::hu ? entry.hu
        : language == AppLanguage::de                  ? entry.de
        : language == AppLanguage::pl                  ? entry.pl
                                                       : entry.other;
    return QString::fromUtf16(entry.emoji) + QLatin1Char(' ') + QString::fromUtf16(text);
}

QString MediokonverzioCard::scopeHeadingText(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Feldolgozandó szöveg");
    case AppLanguage::de:
        return QStringLiteral("Verarbeitungsbereich");
    case AppLanguage::pl:
        return QStringLiteral("Zakres przetwarzania");
    default:
        return QStringLiteral("Scope");
    }
}

QString MediokonverzioCard::scopePickerLabel(AppLanguage language)
{
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("Hatókör");
    case AppLanguage::de:
        return QStringLiteral("Bereich");
    case AppLanguage::pl:
        return QStringLiteral("Zakres");
    default:
        return QStringLiteral("Scope");
    }
}

QString MediokonverzioCard::scopeEntryText(TTSScope scope, AppLanguage language)
{
    if (scope == TTSScope::all) {
        switch (language) {
        case AppLanguage::hu:
            return QStringLiteral("📄 Teljes szöveg");
        case AppLanguage::de:
            return QStringLiteral("📄 Gesamter Text");
        case AppLanguage::pl:
            return QStringLiteral("📄 Cały tekst");
        default:
            return QStringLiteral("📄 Full text");
        }
    }
    switch (language) {
    case AppLanguage::hu:
        return QStringLiteral("🔢 Egy blokk");
    case AppLanguage::de:
        return QStringLiteral("🔢 Ein Block");
    case AppLanguage::pl:
        return QStringLiteral("🔢 Jeden blok");
    default:
        return QStringLiteral("🔢 One block");
    }
}

QString MediokonverzioCard::partStepperText(int index, AppLanguage language)
{
    return UIStr::label(LabelKey::partLabel, language) + QLatin1Char(' ') + QString::number(index + 1);
}

const QList<std::pair<QString, QString>> &MediokonverzioCard::voices()
{
    static const QList<std::pair<QString, QString>> list{
        {QStringLiteral("Alloy"), QStringLiteral("alloy")}, {QStringLiteral("Echo"), QStringLiteral("echo")},
        {QStringLiteral("Fable"), QStringLiteral("fable")}, {QStringLiteral("Onyx"), QStringLiteral("onyx")},
        {QStringLiteral("Nova"), QStringLiteral("nova")},   {QStringLiteral("Shimmer"), QStringLiteral("shimmer")},
    };
    return list;
}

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
    connect(&m_state, &MediokonverzioCardState::activeTabChanged, this, [this] { showTab(true); });
}

void MediokonverzioCard::rebuild()
{
    const AppLanguage language = m_model.uiLanguage();
    // The earlier contents go at once from view; they are deleted once control returns.
    if (QWidget *earlier = this->content())
        earlier->hide();
    auto *content = new QWidget;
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

    m_pages = {buildTranscribeTab(), buildTranslateTab(), buildTTSTab()};
    for (QWidget *page : std::as_const(m_pages)) {
        page->setParent(content);
        layout->addWidget(page);
    }
    setContent(content);
    showTab(false);
}

void MediokonverzioCard::showTab(bool animate)
{
    const int active = MediokonverzioCardState::toRaw(m_state.activeTab());
    const QColor accent = tabAccent(m_state.activeTab());
    setAccent(accent);
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i))
            m_pages.at(i)->setVisible(i == active);
    }
    for (qsizetype i = 0; i < m_tabButtons.size(); ++i) {
        if (!m_tabButtons.at(i))
            continue;
        m_tabButtons.at(i)->setStyleSheet(
            QStringLiteral("QPushButton { border: none; background: transparent; padding: 8px 4px; color: %1; }")
                .arg(i == active ? QStringLiteral("white") : QStringLiteral("rgba(255, 255, 255, 0.38)")));
    }
    if (m_tabBar)
        static_cast<TabBar *>(m_tabBar.data())->setActive(active, accent, animate);
}

QWidget *MediokonverzioCard::buildTranscribeTab()
{
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::transcribe);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("mkTranscribePage"));
    QVBoxLayout *layout = tabLayout(page);

    PillButton *import = pill(QStringLiteral("waveform"), UIStr::label(LabelKey::importAudio, language), accent,
                              PVXPillButtonStyle::Kind::primary, QStringLiteral("mkImportAudioButton"), page);
    connect(import, &QPushButton::clicked, this, [this] { m_state.pickAudioFile(window()); });
    layout->addWidget(import);

    QHBoxLayout *pickerRow = row(8);
    QComboBox *languagePicker = menuPicker(UIStr::label(LabelKey::languageLabel, language),
                                           QStringLiteral("mkTranscribeLanguage"), pickerRow, page);
    fillLanguages(languagePicker, true);
    bindLanguage(languagePicker, m_model, &ReaderModel::transcribeLanguage, &ReaderModel::setTranscribeLanguage,
                 &ReaderModel::transcribeLanguageChanged);
    layout->addLayout(pickerRow);

    QHBoxLayout *actions = row(8);
    PillButton *transcribe = pill(QStringLiteral("mic.fill"), UIStr::label(LabelKey::transcribeBtn, language), accent,
                                  PVXPillButtonStyle::Kind::primary, QStringLiteral("mkTranscribeButton"), page);
    connect(transcribe, &QPushButton::clicked, this, [this] { m_state.startTranscription(); });
    PillButton *cancel =
        idealPill(UIStr::label(LabelKey::cancelBtn, language), accent, QStringLiteral("mkTranscribeCancel"), page);
    connect(cancel, &QPushButton::clicked, this, [this] { m_state.cancelTranscription(); });
    actions->addWidget(transcribe, 1);
    actions->addWidget(cancel);
    layout->addLayout(actions);

    layout->addWidget(progressRow(m_model, accent, &ReaderModel::isTranscribing, &ReaderModel::isTranscribingChanged,
                                  QStringLiteral("mkTranscribeProgress"), page));
    auto *transcribeError =
        new RunErrorLine(m_state.pipeline().transcription(), &UIStr::transcribeFailed, language, page);
    transcribeError->setObjectName(QStringLiteral("mkTranscribeError"));
    layout->addWidget(transcribeError);
    layout->addWidget(divider(page));
    layout->addWidget(sectionHeading(QStringLiteral("📝"),
                                     capitalised(UIStr::label(LabelKey::transcribeTitle, language)),
                                     QStringLiteral("mkTranscribeHeading"), page));
    QWidget *textBoxSlot = emptyPlace(QStringLiteral("transcribeTextBoxSlot"), page);
    textBoxSlot->layout()->addWidget(new TextBox(m_state, MKTab::transcribe, textBoxSlot));
    layout->addWidget(textBoxSlot);
    QWidget *toolsSlot = emptyPlace(QStringLiteral("transcribeToolsSlot"), page);
    toolsSlot->layout()->addWidget(new TextToolsRow(m_state, MKTab::transcribe, accent, toolsSlot));
    layout->addWidget(toolsSlot);
    layout->addWidget(divider(page));
    QWidget *exportSlot = emptyPlace(QStringLiteral("transcribeExportSlot"), page);
    exportSlot->layout()->addWidget(new TextExportRow(m_state, MKTab::transcribe, m_exporter, accent, exportSlot));
    exportSlot->setEnabled(!m_model.transcribedText().isEmpty());
    connect(&m_model, &ReaderModel::transcribedTextChanged, exportSlot,
            [this, exportSlot] { exportSlot->setEnabled(!m_model.transcribedText().isEmpty()); });
    layout->addWidget(exportSlot);
    return page;
}

QWidget *MediokonverzioCard::buildTranslateTab()
{
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::translate);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("mkTranslatePage"));
    QVBoxLayout *layout = tabLayout(page);

    PillButton *takeOver =
        pill(QStringLiteral("waveform"), QStringLiteral("← ") + UIStr::label(LabelKey::transcribeTitle, language),
             accent, PVXPillButtonStyle::Kind::secondary, QStringLiteral("mkTakeOverButton"), page);
    takeOver->setVisible(!m_model.transcribedText().isEmpty());
    connect(&m_model, &ReaderModel::transcribedTextChanged, takeOver,
            [this, takeOver] { takeOver->setVisible(!m_model.transcribedText().isEmpty()); });
    connect(takeOver, &QPushButton::clicked, this, [this] { m_state.takeOverTranscription(); });
    layout->addWidget(takeOver);

    QHBoxLayout *languages = row(8);
    QComboBox *from =
        menuPicker(UIStr::label(LabelKey::fromLabel, language), QStringLiteral("mkTranslateFrom"), languages, page);
    fillLanguages(from, true);
    bindLanguage(from, m_model, &ReaderModel::translateSourceLanguage, &ReaderModel::setTranslateSourceLanguage,
                 &ReaderModel::translateSourceLanguageChanged);
    QComboBox *to =
        menuPicker(UIStr::label(LabelKey::toLabel, language), QStringLiteral("mkTranslateTo"), languages, page);
    fillLanguages(to, false);
    bindLanguage(to, m_model, &ReaderModel::translateTargetLanguage, &ReaderModel::setTranslateTargetLanguage,
                 &ReaderModel::translateTargetLanguageChanged);
    layout->addLayout(languages);

    QHBoxLayout *modeRow = row(8);
    QComboBox *mode =
        menuPicker(UIStr::label(LabelKey::modeLabel, language), QStringLiteral("mkTranslationMode"), modeRow, page);
    mode->addItem(QStringLiteral("General"));
    mode->addItem(QStringLiteral("Legal"));
    const auto showMode = [this, mode] {
        const QSignalBlocker blocker(mode);
        mode->setCurrentIndex(m_model.translationMode() == TranslationMode::legal ? 1 : 0);
    };
    showMode();
    connect(&m_model, &ReaderModel::translationModeChanged, mode, showMode);
    connect(mode, &QComboBox::activated, this, [this](int index) {
        m_model.setTranslationMode(index == 1 ? TranslationMode::legal : TranslationMode::general);
    });
    layout->addLayout(modeRow);

    QHBoxLayout *actions = row(8);
    PillButton *translate = pill(QStringLiteral("a.magnify"), UIStr::label(LabelKey::translateBtn, language), accent,
                                 PVXPillButtonStyle::Kind::primary, QStringLiteral("mkTranslateButton"), page);
    connect(translate, &QPushButton::clicked, this, [this] { m_state.startTranslation(); });
    PillButton *cancel =
        idealPill(UIStr::label(LabelKey::cancelBtn, language), accent, QStringLiteral("mkTranslateCancel"), page);
    connect(cancel, &QPushButton::clicked, this, [this] { m_state.cancelTranslation(); });
    actions->addWidget(translate, 1);
    actions->addWidget(cancel);
    layout->addLayout(actions);

    PillButton *importDocument =
        pill(QStringLiteral("doc.badge.plus"), UIStr::label(LabelKey::importDocBtn, language), accent,
             PVXPillButtonStyle::Kind::secondary, QStringLiteral("mkImportDocumentButton"), page);
    connect(importDocument, &QPushButton::clicked, this, [this] { m_state.pickDocumentFile(window()); });
    layout->addWidget(importDocument);
    layout->addWidget(workingTextPreview(m_model, QStringLiteral("mkWorkingText"), page));

    layout->addWidget(progressRow(m_model, accent, &ReaderModel::isTranslating, &ReaderModel::isTranslatingChanged,
                                  QStringLiteral("mkTranslateProgress"), page));
    auto *translateError = new RunErrorLine(m_state.pipeline().translation(), &UIStr::translateFailed, language, page);
    translateError->setObjectName(QStringLiteral("mkTranslateError"));
    layout->addWidget(translateError);
    layout->addWidget(divider(page));
    layout->addWidget(sectionHeading(QStringLiteral("📖"), capitalised(UIStr::label(LabelKey::translateTitle, language)),
                                     QStringLiteral("mkTranslateHeading"), page));
    QWidget *textBoxSlot = emptyPlace(QStringLiteral("translateTextBoxSlot"), page);
    textBoxSlot->layout()->addWidget(new TextBox(m_state, MKTab::translate, textBoxSlot));
    layout->addWidget(textBoxSlot);
    QWidget *toolsSlot = emptyPlace(QStringLiteral("translateToolsSlot"), page);
    toolsSlot->layout()->addWidget(new TextToolsRow(m_state, MKTab::translate, accent, toolsSlot));
    layout->addWidget(toolsSlot);
    layout->addWidget(divider(page));
    QWidget *exportSlot = emptyPlace(QStringLiteral("translateExportSlot"), page);
    exportSlot->layout()->addWidget(new TextExportRow(m_state, MKTab::translate, m_exporter, accent, exportSlot));
    exportSlot->setEnabled(!m_model.outputText().isEmpty());
    connect(&m_model, &ReaderModel::outputTextChanged, exportSlot,
            [this, exportSlot] { exportSlot->setEnabled(!m_model.outputText().isEmpty()); });
    layout->addWidget(exportSlot);
    return page;
}

QWidget *MediokonverzioCard::buildTTSTab()
{
    const AppLanguage language = m_model.uiLanguage();
    const QColor accent = tabAccent(MKTab::tts);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("mkTTSPage"));
    QVBoxLayout *layout = tabLayout(page);

    QHBoxLayout *actions = row(8);
    PillButton *speak = pill(QStringLiteral("speaker.wave.2.fill"), speakButtonText(language), accent,
                             PVXPillButtonStyle::Kind::primary, QStringLiteral("mkSpeakButton"), page);
    connect(speak, &QPushButton::clicked, this, [this] { m_state.speak(); });
    PillButton *cancel =
        idealPill(UIStr::label(LabelKey::cancelBtn, language), accent, QStringLiteral("mkTTSCancel"), page);
    connect(cancel, &QPushButton::clicked, this, [this] { m_state.cancelTTS(); });
    actions->addWidget(speak, 1);
    actions->addWidget(cancel);
    layout->addLayout(actions);
    layout->addWidget(progressRow(m_model, accent, &ReaderModel::isTTSRunning, &ReaderModel::isTTSRunningChanged,
                                  QStringLiteral("mkTTSProgress"), page));
    auto *ttsError = new RunErrorLine(m_state.pipeline().speech(), &UIStr::ttsFailed, language, page);
    ttsError->setObjectName(QStringLiteral("mkTTSError"));
    layout->addWidget(ttsError);

    // Source.
    layout->addWidget(divider(page));
    layout->addWidget(
        sectionHeading(QStringLiteral("📂"), sourceHeadingText(language), QStringLiteral("mkTTSSourceHeading"), page));
    QHBoxLayout *sourceRow = row(8);
    QComboBox *source = menuPicker(sourcePickerLabel(language), QStringLiteral("mkTTSSource"), sourceRow, page);
    for (TTSSource entry : MediokonverzioCardState::allTTSSources())
        source->addItem(sourceEntryText(entry, language), MediokonverzioCardState::toRaw(entry));
    const auto showSource = [this, source] {
        const QSignalBlocker blocker(source);
        source->setCurrentIndex(source->findData(MediokonverzioCardState::toRaw(m_state.ttsSource())));
    };
    showSource();
    connect(&m_state, &MediokonverzioCardState::ttsSourceChanged, source, showSource);
    connect(source, &QComboBox::activated, this, [this, source](int index) {
        if (const auto chosen = MediokonverzioCardState::ttsSourceFromRaw(source->itemData(index).toString()))
            m_state.setTtsSource(*chosen);
    });
    layout->addLayout(sourceRow);
    keepCaptionForReaders(page, QStringLiteral("mkTTSSourceLabel"), source);

    // Voice.
    layout->addWidget(divider(page));
    const QString voiceLabel = UIStr::label(LabelKey::voiceLabel, language);
    layout->addWidget(sectionHeading(QStringLiteral("🎙"), voiceLabel, QStringLiteral("mkTTSVoiceHeading"), page));
    QHBoxLayout *voiceRow = row(8);
    auto *voiceCaption = new QLabel(voiceLabel, page);
    voiceCaption->setObjectName(QStringLiteral("mkTTSVoiceLabel"));
    voiceRow->addWidget(voiceCaption);
    QStringList voiceEntries;
    for (const auto &[entry, value] : voices())
        voiceEntries << entry;
    QButtonGroup *voice = segmented(voiceEntries, QStringLiteral("mkTTSVoice"), accent, voiceRow, page);
    const auto showVoice = [this, voice] {
        for (qsizetype i = 0; i < voices().size(); ++i) {
            if (voices().at(i).second == m_model.ttsVoice()) {
                voice->button(int(i))->setChecked(true);
                return;
            }
        }
        // A voice the picker does not offer: no segment is chosen.
        voice->setExclusive(false);
        for (QAbstractButton *button : voice->buttons())
            button->setChecked(false);
        voice->setExclusive(true);
    };
    showVoice();
    connect(&m_model, &ReaderModel::ttsVoiceChanged, voice, showVoice);
    connect(voice, &QButtonGroup::idClicked, this, [this](int id) { m_model.setTtsVoice(voices().at(id).second); });
    layout->addLayout(voiceRow);
    keepCaptionForReaders(page, QStringLiteral("mkTTSVoiceLabel"),
                          page->findChild<QWidget *>(QStringLiteral("mkTTSVoice")));

    // Scope and the block stepper.
    layout->addWidget(divider(page));
    layout->addWidget(
        sectionHeading(QStringLiteral("📄"), scopeHeadingText(language), QStringLiteral("mkTTSScopeHeading"), page));
    QHBoxLayout *scopeRow = row(8);
    auto *scopeCaption = new QLabel(scopePickerLabel(language), page);
    scopeCaption->setObjectName(QStringLiteral("mkTTSScopeLabel"));
    scopeRow->addWidget(scopeCaption);
    QButtonGroup *scope = segmented({scopeEntryText(TTSScope::all, language), scopeEntryText(TTSScope::part, language)},
                                    QStringLiteral("mkTTSScope"), accent, scopeRow, page);
    connect(scope, &QButtonGroup::idClicked, this, [this](int id) { m_state.setTtsScopeIndex(id); });
    layout->addLayout(scopeRow);
    keepCaptionForReaders(page, QStringLiteral("mkTTSScopeLabel"),
                          page->findChild<QWidget *>(QStringLiteral("mkTTSScope")));

    auto *stepper = new QWidget(page);
    stepper->setObjectName(QStringLiteral("mkTTSPartStepper"));
    auto *stepperLayout = new QHBoxLayout(stepper);
    stepperLayout->setContentsMargins(0, 0, 0, 0);
    stepperLayout->setSpacing(6);
    auto *partText = new QLabel(stepper);
    partText->setObjectName(QStringLiteral("mkTTSPartText"));
    auto *down = new QToolButton(stepper);
    down->setObjectName(QStringLiteral("mkTTSPartDown"));
    down->setText(QStringLiteral("−"));
    auto *up = new QToolButton(stepper);
    up->setObjectName(QStringLiteral("mkTTSPartUp"));
    up->setText(QStringLiteral("+"));
    stepperLayout->addWidget(partText);
    stepperLayout->addWidget(down);
    stepperLayout->addWidget(up);
    stepperLayout->addStretch(1);
    // The stepper moves within 0 … the last block; the stored index is kept as it is until stepped.
    connect(down, &QToolButton::clicked, this,
            [this] { m_state.setTtsPartIndex(std::clamp(m_state.ttsPartIndex() - 1, 0, m_state.ttsPartMaximum())); });
    connect(up, &QToolButton::clicked, this,
            [this] { m_state.setTtsPartIndex(std::clamp(m_state.ttsPartIndex() + 1, 0, m_state.ttsPartMaximum())); });
    layout->addWidget(stepper);
    const auto showScope = [this, scope, stepper, partText, language] {
        scope->button(m_state.ttsScopeIndex())->setChecked(true);
        stepper->setVisible(m_state.ttsScope() == TTSScope::part);
        partText->setText(partStepperText(m_state.ttsPartIndex(), language));
    };
    showScope();
    connect(&m_state, &MediokonverzioCardState::ttsScopeChanged, stepper, showScope);
    connect(&m_state, &MediokonverzioCardState::ttsPartIndexChanged, stepper, showScope);

    // Play and save.
    layout->addWidget(divider(page));
    QHBoxLayout *results = row(8);
    PillButton *play = pill(QStringLiteral("play.fill"), UIStr::label(LabelKey::playBtn, language), accent,
                            PVXPillButtonStyle::Kind::secondary, QStringLiteral("mkPlayLastButton"), page);
    connect(play, &QPushButton::clicked, this, [this] { m_state.playLastTTS(); });
    PillButton *save = pill(QStringLiteral("square.and.arrow.down"), UIStr::label(LabelKey::saveCombined, language),
                            accent, PVXPillButtonStyle::Kind::secondary, QStringLiteral("mkSaveCombinedButton"), page);
    connect(save, &QPushButton::clicked, this, [this] { m_state.saveCombinedTTS(window()); });
    results->addWidget(play);
    results->addWidget(save, 1);
    layout->addLayout(results);
    return page;
}

}  // namespace pvx
