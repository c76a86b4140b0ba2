/*
 * Lays out the controls for the interface language, the pipeline switches, the status lines and
 * the prompts in one column, and keeps them in step with the reader model. Clicks write into the
 * model or the view state; the model's change signals then run refresh(), which reads the values
 * back and sets texts, icons and visibility. A button's look therefore follows the model and not
 * the click. The builders leave most texts empty and must all have run before the first refresh(),
 * which uses their widgets without null checks. The prompt panel is the exception: it takes its
 * language from InterfaceLanguage.
 */
#include "mainwindow/ui/PipelineCard.h"

#include "common/Icons.h"
#include "common/Settings.h"
#include "common/SystemColors.h"
#include "common/ui/PillButton.h"
#include "common/ui/Style.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "prompts/ui/PromptVersionPanel.h"
#include "reader/ReaderModel.h"

#include <QAction>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

namespace {

// refresh() passes a switch's state here: on gives the primary kind, off the secondary. The
// settings, stop and clear buttons keep the secondary kind they are built with.
PVXPillButtonStyle pipelinePillStyle(bool primary)
{
    return {SystemColors::red(), primary ? PVXPillButtonStyle::Kind::primary : PVXPillButtonStyle::Kind::secondary, 14};
}

QLabel *captionLine(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    // Status and error texts are shown character for character. With the label's default format, a
    // message that looks like markup would be rendered as rich text.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    return label;
}

}  // namespace

const QList<AppLanguage> &PipelineCard::offeredLanguages()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const QList<AppLanguage> languages{AppLanguage::hu, AppLanguage::en, AppLanguage::de, AppLanguage::pl};
    return languages;
}

QString PipelineCard::languageTitle(AppLanguage language)
{
    // Both halves come from the same argument: for AppLanguage::de the label is looked up for de
    // and followed by that language's own name, whatever language is current.
    return UIStr::label(UIStr::LabelKey::uiLanguageLabel, language) + QLatin1Char(' ') + language.nativeName();
}

// The state and its model are kept as references and must outlive the card. The prompt manager is
// not kept; it is handed on to the prompt panel.
PipelineCard::PipelineCard(ContentViewState &state, PromptManager &prompts, QWidget *parent)
    : QWidget(parent), m_state(state), m_model(state.model())
{
    setObjectName(QStringLiteral("pipelineCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    layout->addWidget(buildLanguageButton());
    addSwitches(layout);
    addStatusLines(layout);

    // 8. The prompt version panel, in the stored interface language.
    InterfaceLanguage &interfaceLanguage = state.services().language;
    // The panel starts with the language held now, because languageChanged reports later changes
    // only. refresh() does not touch the panel.
    m_promptPanel = new PromptVersionPanel(prompts, interfaceLanguage.language(), this);
    layout->addWidget(m_promptPanel);
    connect(&interfaceLanguage, &InterfaceLanguage::languageChanged, m_promptPanel, &PromptVersionPanel::setLanguage);

    layout->addLayout(buildBottomRow());

    // A braced list needs one element type, so these signals must share one signature. A signal
    // with other parameters needs its own connect().
    for (auto changed : {&ReaderModel::uiLanguageChanged, &ReaderModel::autoPipelineEnabledChanged,
                         &ReaderModel::legalModeEnabledChanged, &ReaderModel::stageChanged,
                         &ReaderModel::statusLineChanged, &ReaderModel::errorMessageChanged})
        connect(&m_model, changed, this, &PipelineCard::refresh);
    // The connections above report later changes only; this call shows the state the model already
    // has.
    refresh();
}

// 1. The language menu: a red pill-shaped pull-down with the current language in its title.
QPushButton *PipelineCard::buildLanguageButton()
{
    m_languageButton = new QPushButton(this);
    m_languageButton->setObjectName(QStringLiteral("languageMenuButton"));
    m_languageButton->setFixedHeight(36);
    m_languageButton->setCursor(Qt::PointingHandCursor);
    const QColor red(255, 69, 58);
    Style::setMenuButton(m_languageButton,
                         Style::linearGradient(Style::withAlpha(red, 0.7), Style::withAlpha(red, 0.45), true), 14,
                         Style::white(0.1));
    // The title and the chevron are the button's own row; clicks go through them to the button.
    auto *titleRow = new QHBoxLayout(m_languageButton);
    titleRow->setContentsMargins(12, 0, 12, 0);
    // The title lives in this label, so the button's own text stays empty. refresh() sets the
    // accessible name on the button for that reason.
    m_languageTitle = new QLabel(m_languageButton);
    m_languageTitle->setObjectName(QStringLiteral("languageMenuTitle"));
    m_languageTitle->setAttribute(Qt::WA_TransparentForMouseEvents);
    Style::setCaption(m_languageTitle, Style::white(0.95), 13, 600);
    titleRow->addWidget(m_languageTitle);
    titleRow->addStretch();
    auto *chevron = new QLabel(m_languageButton);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevron->setPixmap(Icons::icon(QStringLiteral("chevron.down")).pixmap(13, 13));
    titleRow->addWidget(chevron);
    // setGraphicsEffect() gives the button ownership of the shadow. An alpha of 61 out of 255 is
    // about 24 percent black, drawn 7 pixels below the button.
    auto *shadow = new QGraphicsDropShadowEffect(m_languageButton);
    shadow->setColor(QColor(0, 0, 0, 61));
    shadow->setBlurRadius(20);
    shadow->setOffset(0, 7);
    m_languageButton->setGraphicsEffect(shadow);
    m_languageMenu = new QMenu(m_languageButton);
    m_languageMenu->setObjectName(QStringLiteral("languageMenu"));
    for (AppLanguage language : offeredLanguages()) {
        QAction *action = m_languageMenu->addAction(language.nativeName());
        // refresh() finds the current language by this object name, so the prefix and the code
        // must be put together the same way in both places.
        action->setObjectName(QStringLiteral("language_") + language.code());
        action->setCheckable(true);
        // The language is captured by value, because the loop variable is gone when the action is
        // triggered.
        connect(action, &QAction::triggered, this, [this, language] { chooseLanguage(language); });
    }
    m_languageButton->setMenu(m_languageMenu);
    return m_languageButton;
}

// 2 to 4. The switches; the settings button sits between the two while the pipeline is on.
void PipelineCard::addSwitches(QVBoxLayout *layout)
{
    // The button is created without text or state; refresh() fills in both, here and for the two
    // buttons below.
    m_autoButton = new PillButton(QString(), pipelinePillStyle(false), this);
    m_autoButton->setObjectName(QStringLiteral("autoPipelineButton"));
    // The new value is the opposite of what the model holds at the moment of the click. The button
    // changes its look when autoPipelineEnabledChanged arrives.
    connect(m_autoButton, &QPushButton::clicked, this,
            [this] { m_model.setAutoPipelineEnabled(!m_model.autoPipelineEnabled()); });
    layout->addWidget(m_autoButton);
    m_settingsButton =
        new PillButton(Icons::icon(QStringLiteral("slider.horizontal.3")), QString(), pipelinePillStyle(false), this);
    m_settingsButton->setObjectName(QStringLiteral("pipelineSettingsButton"));
    // Only raises the flag in the view state; the card does not create the sheet itself.
    connect(m_settingsButton, &QPushButton::clicked, this, [this] { m_state.setShowPipelineSheet(true); });
    layout->addWidget(m_settingsButton);
    m_legalButton = new PillButton(Icons::icon(QStringLiteral("scalemass")), QString(), pipelinePillStyle(false), this);
    m_legalButton->setObjectName(QStringLiteral("legalModeButton"));
    connect(m_legalButton, &QPushButton::clicked, this,
            [this] { m_model.setLegalModeEnabled(!m_model.legalModeEnabled()); });
    layout->addWidget(m_legalButton);
}

// 5 to 7. Stage, status (verbatim) and the error while there is one.
void PipelineCard::addStatusLines(QVBoxLayout *layout)
{
    m_stageLine = captionLine("stageLine", this);
    m_stageLine->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_stageLine);
    m_statusLine = captionLine("statusLine", this);
    m_statusLine->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(m_statusLine);
    m_errorLine = captionLine("errorLine", this);
    // A label paints its text with WindowText, so replacing that one colour in a copy of its
    // palette turns the error red and leaves the other roles alone. The two lines above pick
    // another role instead and so follow the theme.
    QPalette errorPalette = m_errorLine->palette();
    errorPalette.setColor(QPalette::WindowText, SystemColors::red());
    m_errorLine->setPalette(errorPalette);
    layout->addWidget(m_errorLine);
}

// 9. Stop all and clear error.
QHBoxLayout *PipelineCard::buildBottomRow()
{
    // The row has no parent yet; the constructor's addLayout() adopts it. The buttons are children
    // of the card from the start.
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    m_stopButton = new PillButton(QString(), pipelinePillStyle(false), this);
    m_stopButton->setObjectName(QStringLiteral("stopAllButton"));
    connect(m_stopButton, &QPushButton::clicked, &m_model, &ReaderModel::stopAll);
    bottom->addWidget(m_stopButton);
    m_clearButton = new PillButton(QString(), pipelinePillStyle(false), this);
    m_clearButton->setObjectName(QStringLiteral("clearErrorButton"));
    // An empty message means no error. Once the model reports the change, refresh() hides the
    // error line.
    connect(m_clearButton, &QPushButton::clicked, this, [this] { m_model.setErrorMessage(QString()); });
    bottom->addWidget(m_clearButton);
    return bottom;
}

void PipelineCard::chooseLanguage(AppLanguage language)
{
    // The model and the stored setting change in the same action, even for the current language.
    m_model.setUiLanguage(language);
    // The setting holds the language's code and not its displayed name.
    Settings::setValue(m_state.services().defaults, Settings::uiLanguage, language.code());
    // Triggering a checkable action flips its check mark, so choosing the current language again
    // would leave it unchecked. Refreshing here restores the mark even if the model has no change
    // to report.
    refresh();
}

// Sets everything anew whichever signal came, so it can run at any time and any number of times
// once the widgets exist.
void PipelineCard::refresh()
{
    const AppLanguage language = m_model.uiLanguage();
    using Key = UIStr::LabelKey;

    m_languageTitle->setText(languageTitle(language));
    m_languageButton->setAccessibleName(languageTitle(language));
    // setChecked() does not emit triggered, so marking the entries cannot call chooseLanguage()
    // again. If the model's language is not among the offered ones, no entry is marked.
    for (QAction *action : m_languageMenu->actions())
        action->setChecked(action->objectName() == QStringLiteral("language_") + language.code());

    const bool autoOn = m_model.autoPipelineEnabled();
    m_autoButton->setText(UIStr::label(Key::autoPipeline, language));
    m_autoButton->setIcon(Icons::icon(autoOn ? QStringLiteral("gearshape.2.fill") : QStringLiteral("gearshape.2")));
    m_autoButton->setPillStyle(pipelinePillStyle(autoOn));
    // The text is set while the button is hidden too, so it is already in the right language when
    // the pipeline goes on.
    m_settingsButton->setText(UIStr::label(Key::pipelineSettingsTitle, language));
    m_settingsButton->setVisible(autoOn);
    m_legalButton->setText(UIStr::label(Key::legalMode, language));
    m_legalButton->setPillStyle(pipelinePillStyle(m_model.legalModeEnabled()));

    // The line reads label, one space, stage name. toRaw() turns the model's stage into the form
    // that stageName() looks up.
    m_stageLine->setText(UIStr::label(Key::stageLabel, language) + QLatin1Char(' ')
                         + UIStr::stageName(ReaderModel::toRaw(m_model.stage()), language));
    m_statusLine->setText(m_model.statusLine());
    m_errorLine->setText(m_model.errorMessage());
    // A hidden label takes no room in the layout, so the card closes up while there is no error.
    m_errorLine->setVisible(!m_model.errorMessage().isEmpty());

    m_stopButton->setText(UIStr::label(Key::stopAll, language));
    m_clearButton->setText(UIStr::label(Key::clearError, language));
}

}  // namespace pvx

#include "moc_PipelineCard.cpp"
