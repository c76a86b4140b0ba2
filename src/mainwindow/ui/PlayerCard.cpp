/*
 * Builds the player card's child widgets once and afterwards only updates them. Clicks call the
 * queue player or the card's state, and the results come back as signals: refresh() then rewrites
 * texts, icons and visibility, while refreshPosition() rewrites the slider and the two times. Both
 * use the widgets without null checks, so the constructor creates the children first, connects
 * second and fills them last. The slider also sends seeks back to the state, and a held thumb
 * takes precedence over the model until it is released.
 */
#include "mainwindow/ui/PlayerCard.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/DropHintRow.h"
#include "common/ui/PillButton.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/TrackPickerPopup.h"
#include "reader/QueuePlayer.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace pvx {

namespace {

using PillKind = PVXPillButtonStyle::Kind;

// The pill starts without text because refresh() sets the translated label later. With ownWidth it
// stays at its size hint; without it the row's stretch factor may widen it.
PillButton *playerPill(const char *name, const char *symbol, PillKind kind, QWidget *parent, bool ownWidth)
{
    auto *button = new PillButton(Icons::icon(QString::fromLatin1(symbol)), QString(),
                                  PVXPillButtonStyle{SystemColors::brown(), kind, 14}, parent);
    button->setObjectName(QLatin1String(name));
    if (ownWidth)
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

QLabel *timeLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setForegroundRole(QPalette::PlaceholderText);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    return label;
}

// Turns seconds into whole slider units, rounded to the nearest: 12.3456 s becomes 12346. The cap
// of 2.0e6 s gives 2.0e9 units, which still fits a 32-bit int, and negative times become 0.
int sliderUnits(double seconds)
{
    // NaN would pass through the clamp and has no meaningful integer result. Infinity also ends up
    // as 0 here, not at the cap.
    if (!std::isfinite(seconds))
        return 0;
    return int(std::lround(std::clamp(seconds, 0.0, 2.0e6) * PlayerCard::sliderScale));
}

}  // namespace

QString PlayerCard::dropHintText(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::playerDropHint, language);
}

PlayerCard::PlayerCard(ContentViewState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_model(state.model())
{
    setObjectName(QStringLiteral("playerCard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);

    // 1. The drop hint, only while a drag hovers over the card.
    m_dropHint = new DropHintRow(QStringLiteral("waveform.badge.plus"), SystemColors::brown(), this);
    m_dropHint->setObjectName(QStringLiteral("playerDropHint"));
    layout->addWidget(m_dropHint);
    layout->addLayout(buildHeader());
    layout->addWidget(buildTrackButton());
    // The transport adds its two rows to the layout itself, so the place of this call fixes their
    // position in the card.
    buildTransport(layout);
    layout->addLayout(buildPosition());

    // The loop needs signals whose member pointers have one common type; a signal with another
    // signature has to be connected separately.
    for (auto changed : {&ReaderModel::uiLanguageChanged, &ReaderModel::isPlayerPlayingChanged,
                         &ReaderModel::playerQueueIndexChanged, &ReaderModel::playerQueueCountChanged})
        connect(&m_model, changed, this, &PlayerCard::refresh);
    // Time changes go only to refreshPosition(), so playback progress does not rebuild the labels
    // and icons.
    connect(&m_model, &ReaderModel::playerCurrentTimeChanged, this, &PlayerCard::refreshPosition);
    connect(&m_model, &ReaderModel::playerDurationChanged, this, &PlayerCard::refreshPosition);
    connect(&m_state, &ContentViewState::isPlayerDragTargetedChanged, this, &PlayerCard::refresh);
    connect(&m_state, &ContentViewState::showTrackPickerChanged, this, &PlayerCard::updateTrackPicker);
    // The signals report later changes only, so the state at construction has to be filled in
    // here.
    refresh();
    refreshPosition();
}

// 2. Load the last speech, import files.
QHBoxLayout *PlayerCard::buildHeader()
{
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    m_loadButton = playerPill("playerLoadButton", "waveform", PillKind::primary, this, false);
    connect(m_loadButton, &QPushButton::clicked, this, [this] { m_state.pipeline().player().playLastTTS(); });
    header->addWidget(m_loadButton, 1);
    m_importButton = playerPill("playerImportButton", "square.and.arrow.down", PillKind::secondary, this, false);
    // window() is asked at the click, because the card may not yet sit in its final top-level
    // window while it is being built.
    connect(m_importButton, &QPushButton::clicked, this, [this] { m_state.chooseAudioFilesForPlayer(window()); });
    header->addWidget(m_importButton, 1);
    return header;
}

// 3. The track button: which track plays, and the way into the list.
QPushButton *PlayerCard::buildTrackButton()
{
    const QColor brown = SystemColors::brown();
    m_trackButton = new QPushButton(this);
    m_trackButton->setObjectName(QStringLiteral("playerTrackButton"));
    m_trackButton->setFlat(true);
    m_trackButton->setCursor(Qt::PointingHandCursor);
    Style::setRoundedBox(m_trackButton, Style::withAlpha(brown, 0.12), 8);
    auto *trackRow = new QHBoxLayout(m_trackButton);
    trackRow->setContentsMargins(10, 7, 10, 7);
    auto *listSymbol = new QLabel(m_trackButton);
    listSymbol->setPixmap(Icons::icon(QStringLiteral("music.note.list")).pixmap(12, 12));
    // Mouse events reach the button as if the labels on it were not there, so the whole row acts
    // as one click target.
    listSymbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    trackRow->addWidget(listSymbol);
    m_trackText = timeLabel("playerTrackText", m_trackButton);
    m_trackText->setAttribute(Qt::WA_TransparentForMouseEvents);
    trackRow->addWidget(m_trackText);
    trackRow->addStretch();
    m_chevron = new QLabel(m_trackButton);
    m_chevron->setObjectName(QStringLiteral("playerTrackChevron"));
    m_chevron->setPixmap(Icons::icon(QStringLiteral("chevron.up.chevron.down")).pixmap(10, 10));
    m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    trackRow->addWidget(m_chevron);
    // A push button sizes itself by its own text; this one is as tall as the row it holds.
    m_trackButton->setMinimumHeight(trackRow->sizeHint().height());
    // The click does not create the list. updateTrackPicker() does that once the state's
    // showTrackPicker flag turns true.
    connect(m_trackButton, &QPushButton::clicked, this, [this] { m_state.openTrackPicker(); });
    return m_trackButton;
}

// 4. The transport: previous / play-pause / next, then stop and the ten-second jumps, centred.
void PlayerCard::buildTransport(QVBoxLayout *layout)
{
    auto *firstRow = new QHBoxLayout;
    firstRow->setSpacing(10);
    m_previousButton = playerPill("playerPreviousButton", "backward.end.fill", PillKind::secondary, this, true);
    connect(m_previousButton, &QPushButton::clicked, this, [this] { m_state.pipeline().player().playPreviousTrack(); });
    firstRow->addWidget(m_previousButton);
    m_playPauseButton = playerPill("playerPlayPauseButton", "play.fill", PillKind::primary, this, false);
    connect(m_playPauseButton, &QPushButton::clicked, this, [this] { m_state.pipeline().player().togglePlayPause(); });
    // Play/pause is the only stretched item, so it takes the width that the two fixed buttons
    // leave over.
    firstRow->addWidget(m_playPauseButton, 1);
    m_nextButton = playerPill("playerNextButton", "forward.end.fill", PillKind::secondary, this, true);
    connect(m_nextButton, &QPushButton::clicked, this, [this] { m_state.pipeline().player().playNextTrack(); });
    firstRow->addWidget(m_nextButton);
    layout->addLayout(firstRow);

    auto *secondRow = new QHBoxLayout;
    secondRow->setSpacing(10);
    secondRow->addStretch();
    m_stopButton = playerPill("playerStopButton", "stop.fill", PillKind::secondary, this, true);
    connect(m_stopButton, &QPushButton::clicked, this, [this] { m_state.pipeline().player().stopPlayback(); });
    secondRow->addWidget(m_stopButton);
    m_backButton = playerPill("playerBackButton", "gobackward.10", PillKind::secondary, this, true);
    // The jump labels are the same in every language, so they are set once here and refresh()
    // leaves their text alone.
    m_backButton->setText(QStringLiteral("-10s"));
    connect(m_backButton, &QPushButton::clicked, this, [this] { m_state.seekPlayerBy(-10); });
    secondRow->addWidget(m_backButton);
    m_forwardButton = playerPill("playerForwardButton", "goforward.10", PillKind::secondary, this, true);
    m_forwardButton->setText(QStringLiteral("+10s"));
    connect(m_forwardButton, &QPushButton::clicked, this, [this] { m_state.seekPlayerBy(10); });
    secondRow->addWidget(m_forwardButton);
    secondRow->addStretch();
    layout->addLayout(secondRow);
}

// 5. The position: the slider, and the elapsed and total time under it.
QVBoxLayout *PlayerCard::buildPosition()
{
    const QColor brown = SystemColors::brown();
    auto *position = new QVBoxLayout;
    position->setSpacing(6);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("playerPositionSlider"));
    // With tracking on, value() follows the thumb during a drag. Without it, the release handler
    // below would still read the value from before the drag.
    m_slider->setTracking(true);
    // The played part of the groove in the card's accent rather than the palette's blue.
    QPalette sliderPalette = m_slider->palette();
    sliderPalette.setColor(QPalette::Highlight, brown);
    m_slider->setPalette(sliderPalette);
    // The arrow keys move by a second, page keys and clicks on the groove by ten.
    m_slider->setSingleStep(int(sliderScale));
    m_slider->setPageStep(int(10 * sliderScale));
    // While the thumb is held it shows the held time; the release seeks there.
    connect(m_slider, &QSlider::sliderMoved, this,
            [this](int value) { m_elapsed->setText(ContentViewState::formatPlaybackTime(value / sliderScale)); });
    // Qt has already cleared the slider's down state when this signal arrives, so
    // refreshPosition() gets past its held-thumb check. The division is in floating point because
    // sliderScale is a double: 45200 becomes 45.2 s.
    connect(m_slider, &QSlider::sliderReleased, this, [this] {
        m_state.seekPlayerTo(m_slider->value() / sliderScale);
        refreshPosition();
    });
    // A click on the groove or a key moves the thumb without a drag: that is a seek as well.
    connect(m_slider, &QSlider::actionTriggered, this, [this](int action) {
        // Drags report SliderMove and are left to the release handler, so they do not seek at
        // every step. For other actions Qt has moved sliderPosition() but not yet value(): a page
        // step up from 30000 already reads 40000 here, which seeks to 40 s, while value() would
        // still give 30 s.
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            m_state.seekPlayerTo(m_slider->sliderPosition() / sliderScale);
    });
    position->addWidget(m_slider);
    auto *times = new QHBoxLayout;
    m_elapsed = timeLabel("playerElapsedTime", this);
    times->addWidget(m_elapsed);
    times->addStretch();
    m_duration = timeLabel("playerTotalTime", this);
    times->addWidget(m_duration);
    position->addLayout(times);
    return position;
}

// The QPointer turns null by itself when the popup object is destroyed, so callers never get a
// dangling pointer.
TrackPickerPopup *PlayerCard::trackPicker() const
{
    return m_picker;
}

// Rewrites everything except the position, whichever signal came in, so it can be called at any
// time and in any order with the other updates.
void PlayerCard::refresh()
{
    const AppLanguage language = m_model.uiLanguage();
    using Key = UIStr::LabelKey;
    m_dropHint->setText(dropHintText(language));
    m_dropHint->setVisible(m_state.isPlayerDragTargeted());
    m_loadButton->setText(UIStr::label(Key::loadAudio, language));
    m_importButton->setText(UIStr::label(Key::playerImportBtn, language));
    m_trackText->setText(m_state.playerTrackText());
    // The visible text sits in a child label and the button has none of its own, so assistive
    // tools need the name set on the button.
    m_trackButton->setAccessibleName(m_state.playerTrackText());
    // An empty queue hides only the chevron; the button itself stays clickable.
    m_chevron->setVisible(m_model.playerQueueCount() >= 1);
    m_previousButton->setText(UIStr::label(Key::prevBtn, language));
    const bool playing = m_model.isPlayerPlaying();
    // Label and icon name the action a click will perform, not the current state: pause while
    // playing, play otherwise.
    m_playPauseButton->setText(UIStr::label(playing ? Key::pauseBtn : Key::playBtn, language));
    m_playPauseButton->setIcon(Icons::icon(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill")));
    m_nextButton->setText(UIStr::label(Key::nextBtn, language));
    m_stopButton->setText(UIStr::label(Key::stopBtn, language));
    // This has to follow the setText calls, since the size hint depends on the new text. Measuring
    // anew each time lets the minimum shrink again after a change to a language with shorter
    // labels.
    for (PillButton *button : {m_previousButton, m_nextButton, m_stopButton, m_backButton, m_forwardButton})
        button->setMinimumWidth(button->sizeHint().width());
}

void PlayerCard::refreshPosition()
{
    const double upper = ContentViewState::playerSliderUpper(m_model.playerDuration());
    // The total time is written before the held-thumb check, so it stays current during a drag. It
    // shows the plain duration, while the slider's end comes from playerSliderUpper().
    m_duration->setText(ContentViewState::formatPlaybackTime(m_model.playerDuration()));
    // The thumb the user holds stays where it is held; the model's updates resume on release.
    if (m_slider->isSliderDown())
        return;
    // Keeps the slider from emitting signals for the model's own updates, so listeners cannot take
    // them for user input. The thumb still repaints, as that does not depend on signals.
    const QSignalBlocker quiet(m_slider);
    // The range goes first because setValue() clamps to the current one: with an old maximum of
    // 60000, a position of 90 s would be cut to 60 s.
    m_slider->setRange(0, sliderUnits(upper));
    m_slider->setValue(sliderUnits(m_model.playerCurrentTime()));
    m_elapsed->setText(ContentViewState::formatPlaybackTime(m_model.playerCurrentTime()));
}

void PlayerCard::updateTrackPicker()
{
    // Acts only when the flag and the popup disagree, so a repeated signal neither opens a second
    // list nor closes one twice.
    if (m_state.showTrackPicker() && !m_picker) {
        m_picker = new TrackPickerPopup(m_state, this);
        m_picker->showAbove(m_trackButton);
    } else if (!m_state.showTrackPicker() && m_picker) {
        // m_picker is not reset here; it becomes null when the popup object is destroyed, and
        // until then no new popup is created.
        m_picker->close();
    }
}

}  // namespace pvx

#include "moc_PlayerCard.cpp"
