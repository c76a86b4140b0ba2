// The dictaphone card's lower half: the LED meter, the recordings and the playback panel.
#include "common/Icons.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/PillButton.h"
#include "common/ui/Style.h"
#include "dictaphone/DictaphoneAccent.h"
#include "dictaphone/DictaphoneCardController.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphoneFormat.h"
#include "dictaphone/DictaphonePlayback.h"
#include "dictaphone/LEDLevelMeter.h"
#include "dictaphone/ui/DictaphoneCard.h"
#include "dictaphone/ui/DictaphoneCardParts.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace pvx {

using Key = UIStr::LabelKey;
using Kind = PVXPillButtonStyle::Kind;
using namespace DictaphoneCardParts;

// --- LED meter ---------------------------------------------------------------------------------

DictaphoneCard::LEDLevelMeter::LEDLevelMeter(int total, int nGreen, int nYellow, QWidget *parent)
    : QWidget(parent), m_total(std::max(total, 0)), m_green(nGreen), m_yellow(nYellow)
{
    // The height is fixed and the width may grow, so the layout stretches the segments sideways
    // only; paintEvent shares out whatever width it is given.
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Stores the level and asks for a repaint only when it changed. NaN never equals itself, so two
// NaN levels are compared by their own test; without it a run of NaN readings would repaint the
// meter each time.
void DictaphoneCard::LEDLevelMeter::setLevel(float level)
{
    if (level == m_level || (std::isnan(level) && std::isnan(m_level)))
        return;
    m_level = level;
    update();
}

// Worked out on demand from the current level, so no stored count has to be kept in step with
// setLevel.
int DictaphoneCard::LEDLevelMeter::litCount() const
{
    return LEDLevel::litSegmentCount(m_total, m_level);
}

// The hint allows 8 pixels a segment, so 20 segments ask for 160 pixels. It is a preferred width,
// not the drawn one.
QSize DictaphoneCard::LEDLevelMeter::sizeHint() const
{
    return {m_total * 8, height};
}

void DictaphoneCard::LEDLevelMeter::paintEvent(QPaintEvent *)
{
    // The constructor turns a negative total into 0, so this one test covers both cases. Without
    // it the segment width below would be divided by zero.
    if (m_total == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // There is one gap fewer than there are segments. With a gap of 2, a width of 200 and 20
    // segments, each segment is (200 - 38) / 20 = 8.1 pixels wide; the fraction is kept so that
    // the row ends at the right edge.
    const double segment = (width() - gap * (m_total - 1)) / double(m_total);
    for (int i = 0; i < m_total; ++i) {
        painter.setBrush(LEDLevel::segmentColor(i, m_total, m_green, m_yellow, m_level));
        // If the gaps alone need more than the width, the segment comes out negative; it is then
        // drawn with no width instead of as an inverted rectangle.
        painter.drawRoundedRect(QRectF(i * (segment + gap), 0, std::max(segment, 0.0), height), 2, 2);
    }
}

// --- Recordings --------------------------------------------------------------------------------

QString DictaphoneCard::rowDetails(const DictaphoneRecording &recording)
{
    const QLocale locale;
    // Only the time of day is shown, converted to local time and written in the short form of the
    // default locale, which is not tied to the card's interface language.
    return formatTime(recording.duration) + QStringLiteral(" \u00B7 ")
        + locale.toString(recording.date.toLocalTime().time(), QLocale::ShortFormat);
}

// Throws away the heading and all rows and builds them again from the state. A row fixes its
// texts, highlight and icon when it is made, so a change in the list, the language or the playing
// recording shows in the rows only after this has run.
void DictaphoneCard::rebuildRecordings()
{
    // takeAt hands the layout item over to this loop, but the widget in it still belongs to its
    // parent. Both have to be disposed of, or the old rows would stay visible under the new ones.
    while (QLayoutItem *item = m_listLayout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // Hidden at once: it may be the sender of the action that rebuilds the list.
            widget->hide();
            // Deletion waits for the event loop, because a signal handler of this very widget may
            // still be running further up the call stack.
            widget->deleteLater();
        }
        // Deleting the item frees only the layout's wrapper; the widget is left to deleteLater.
        delete item;
    }
    const DictaphoneRecordingListModel &recordings = m_state.recordings();
    // The old rows are already gone at this point, so the early return for an empty list leaves an
    // empty layout behind a hidden list and divider.
    const bool any = recordings.rowCount() > 0;
    m_listDivider->setVisible(any);
    m_list->setVisible(any);
    if (!any)
        return;
    QLabel *heading = textLabel(Style::pixelFont(11), Style::white(0.55), m_list);
    heading->setObjectName(QStringLiteral("dictaphoneRecordingsHeading"));
    heading->setText(UIStr::label(Key::dictaphoneRecordingsLabel, language()));
    m_listLayout->addWidget(heading);
    for (const DictaphoneRecording &recording : recordings.items())
        m_listLayout->addWidget(makeRecordingRow(recording, m_list));
}

QWidget *DictaphoneCard::makeRecordingRow(const DictaphoneRecording &recording, QWidget *parent)
{
    const AppLanguage lang = language();
    // Compares with the recording the player holds, not with whether sound is running:
    // showPlayback reads isPlaying separately. A held recording therefore keeps its highlight and
    // stop symbol here while the panel shows its play symbol.
    const bool playing = m_state.playingID() == recording.id;
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("dictaphoneRow"));
    row->setProperty("recordingId", recording.id);
    row->setProperty("highlighted", playing);
    row->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(row, playing ? Style::scaledAlpha(dictaphoneAccent(), 0.2) : Style::white(0.04), 10);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Line breaks are turned into spaces first, so a name with several lines cannot make the row
    // taller; what is still too long is cut at the right.
    auto *name = new ElidedLabel(oneLine(recording.name), row);
    name->setObjectName(QStringLiteral("dictaphoneRowName"));
    name->setElideMode(Qt::ElideRight);
    name->setFont(Style::pixelFont(13, QFont::Medium));
    Style::setTextColour(name, Style::white(0.9));
    texts->addWidget(name);
    QLabel *details = textLabel(Style::pixelFont(11), Style::white(0.55), row);
    details->setObjectName(QStringLiteral("dictaphoneRowDetails"));
    details->setText(rowDetails(recording));
    texts->addWidget(details);
    layout->addLayout(texts, 1);

    auto *play = new PillButton(Icons::icon(playing ? QStringLiteral("stop.fill") : QStringLiteral("play.fill")),
                                QString(), pill(playing ? Kind::primary : Kind::secondary), row);
    play->setObjectName(QStringLiteral("dictaphoneRowPlay"));
    play->setFixedSize(32, 32);
    // The lambda keeps its own copy of the recording, since the reference passed in points into
    // the list and the list can change before the click.
    connect(play, &QPushButton::clicked, this,
            [this, recording] { m_controller.playback().togglePlayback(recording); });
    layout->addWidget(play);

    auto *more = new QToolButton(row);
    more->setObjectName(QStringLiteral("dictaphoneRowMore"));
    // The button has no action of its own, so a press opens the menu at once.
    more->setPopupMode(QToolButton::InstantPopup);
    more->setFixedSize(32, 32);
    more->setIcon(Icons::tintedIcon(QStringLiteral("ellipsis.circle"), 14, Qt::white));
    Style::setMenuButton(more, Style::scaledAlpha(dictaphoneAccent(), 0.35), 14);
    // setMenu does not take ownership. As a child of the button the menu is deleted together with
    // its row.
    auto *menu = new QMenu(more);
    menu->setObjectName(QStringLiteral("dictaphoneRowMenu"));
    // Builds one menu entry and connects it. The helper captures by reference, which is fine
    // because it is only called while this method runs; the slots passed to it outlive the method
    // and so hold the recording by value.
    const auto add = [&](Key key, const char *symbol, const char *object, auto slot) {
        QAction *action = menu->addAction(Icons::icon(QString::fromLatin1(symbol)), UIStr::label(key, lang));
        action->setObjectName(QString::fromLatin1(object));
        connect(action, &QAction::triggered, this, slot);
    };
    add(Key::renameRecordingBtn, "pencil", "dictaphoneRenameAction",
        [this, recording] { m_controller.beginRename(recording); });
    add(Key::sendToTranscribeBtn, "waveform.badge.mic", "dictaphoneSendAction",
        [this, recording] { m_controller.sendRecordingToTranscription(recording); });
    // The window is looked up when the entry is chosen, so the share call gets the one the card is
    // in at that moment.
    add(Key::shareRecordingBtn, "square.and.arrow.up", "dictaphoneShareAction",
        [this, recording] { m_controller.shareRecording(recording, window()); });
    menu->addSeparator();
    add(Key::deleteBtn, "trash", "dictaphoneDeleteAction", [this, recording] {
        // Later: the row that holds this menu goes with the recording.
        QMetaObject::invokeMethod(
            this, [this, recording] { m_controller.deleteRecording(recording); }, Qt::QueuedConnection);
    });
    more->setMenu(menu);
    layout->addWidget(more);
    return row;
}

// --- Playback panel ----------------------------------------------------------------------------

QWidget *DictaphoneCard::makePlaybackPanel(QWidget *parent)
{
    // Builds the panel once and keeps its parts in members. The name, the play button's label and
    // symbol, the send label and the times stay empty until showPlayback fills them, so this has
    // to run before the first call of showPlayback.
    m_panel = new QWidget(parent);
    m_panel->setObjectName(QStringLiteral("dictaphonePlaybackPanel"));
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The symbol and the name sit in a widget of their own so that showPlayback can hide them with
    // one call, and the stretches on both sides keep them centred.
    m_panelNameRow = new QWidget(m_panel);
    auto *nameRow = new QHBoxLayout(m_panelNameRow);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(6);
    nameRow->addStretch();
    nameRow->addWidget(symbolLabel(QStringLiteral("waveform"), 11, Style::white(0.55), m_panelNameRow));
    m_panelName = new ElidedLabel(QString(), m_panelNameRow);
    m_panelName->setObjectName(QStringLiteral("dictaphonePlaybackName"));
    m_panelName->setFont(Style::pixelFont(11));
    Style::setTextColour(m_panelName, Style::white(0.55));
    nameRow->addWidget(m_panelName);
    nameRow->addStretch();
    column->addWidget(m_panelNameRow);

    auto *transport = new QHBoxLayout;
    transport->setSpacing(8);
    m_playPause = new PillButton(QString(), pill(Kind::primary), m_panel);
    m_playPause->setObjectName(QStringLiteral("dictaphonePlayPause"));
    connect(m_playPause, &QPushButton::clicked, this, [this] { m_controller.playback().togglePlayPause(); });
    m_back = new PillButton(Icons::icon(QStringLiteral("gobackward.10")), QStringLiteral("-10s"), pill(Kind::secondary),
                            m_panel);
    m_back->setObjectName(QStringLiteral("dictaphoneSeekBack"));
    connect(m_back, &QPushButton::clicked, this, [this] { m_controller.playback().seekBackward(); });
    m_forward = new PillButton(Icons::icon(QStringLiteral("goforward.10")), QStringLiteral("+10s"),
                               pill(Kind::secondary), m_panel);
    m_forward->setObjectName(QStringLiteral("dictaphoneSeekForward"));
    connect(m_forward, &QPushButton::clicked, this, [this] { m_controller.playback().seekForward(); });
    transport->addWidget(m_playPause, 1);
    transport->addWidget(m_back, 1);
    transport->addWidget(m_forward, 1);
    column->addLayout(transport);

    auto *position = new QVBoxLayout;
    position->setSpacing(4);
    m_slider = new QSlider(Qt::Horizontal, m_panel);
    m_slider->setObjectName(QStringLiteral("dictaphonePositionSlider"));
    // sliderMoved reports drags of the handle. The slider counts in whole steps and the player in
    // seconds: with a scale of 100, step 1250 would be 12.5 seconds. The cast to double keeps the
    // fraction.
    connect(m_slider, &QSlider::sliderMoved, this,
            [this](int value) { m_controller.playback().dragSlider(value / double(sliderScale)); });
    // The drag ends with a call of its own, so the player can tell intermediate positions from the
    // final one.
    connect(m_slider, &QSlider::sliderReleased, this, [this] { m_controller.playback().releaseSlider(); });
    position->addWidget(m_slider);
    auto *times = new QHBoxLayout;
    m_elapsed = textLabel(Style::pixelFont(11), Style::white(0.55), m_panel);
    m_elapsed->setObjectName(QStringLiteral("dictaphoneElapsed"));
    m_total = textLabel(Style::pixelFont(11), Style::white(0.55), m_panel);
    m_total->setObjectName(QStringLiteral("dictaphoneTotal"));
    times->addWidget(m_elapsed);
    times->addStretch();
    times->addWidget(m_total);
    position->addLayout(times);
    column->addLayout(position);

    m_panelSend =
        new PillButton(Icons::icon(QStringLiteral("waveform.badge.mic")), QString(), pill(Kind::secondary), m_panel);
    m_panelSend->setObjectName(QStringLiteral("dictaphonePlaybackSend"));
    // The panel outlives any one recording, so the recording is looked up at the click instead of
    // being captured. If the list no longer has it, the click does nothing.
    connect(m_panelSend, &QPushButton::clicked, this, [this] {
        if (const auto recording = m_state.recordings().recording(m_state.playingID()))
            m_controller.sendRecordingToTranscription(*recording);
    });
    column->addWidget(m_panelSend);
    return m_panel;
}

// Brings the whole panel in line with the state. A null playing ID hides the panel and its
// divider.
void DictaphoneCard::showPlayback()
{
    const AppLanguage lang = language();
    const bool shown = !m_state.playingID().isNull();
    m_panelDivider->setVisible(shown);
    m_panel->setVisible(shown);
    // The ID can be set while the list has no recording for it. The transport and slider then stay
    // visible, but the name and the send button, which need the recording itself, are hidden.
    const auto recording = m_state.recordings().recording(m_state.playingID());
    m_panelNameRow->setVisible(recording.has_value());
    m_panelSend->setVisible(recording.has_value());
    if (recording)
        m_panelName->setText(oneLine(recording->name));
    const bool playing = m_state.isPlaying();
    m_playPause->setIcon(Icons::icon(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill")));
    m_playPause->setText(UIStr::label(playing ? Key::pauseBtn : Key::playBtn, lang));
    m_panelSend->setText(UIStr::label(Key::sendToTranscribeBtn, lang));
    showPlaybackTimes();
}

// Refreshes only the times and the slider, so a change of position does not have to touch the
// labels and icons that showPlayback sets.
void DictaphoneCard::showPlaybackTimes()
{
    const double duration = m_state.playbackDuration();
    m_elapsed->setText(formatTime(m_state.playbackTime()));
    m_total->setText(formatTime(duration));
    // A new range can clamp the value, and with the handle held down that would count as a move.
    // Blocking the slider's signals until the method returns keeps these updates from reaching the
    // player as seeks.
    const QSignalBlocker blocker(m_slider);
    m_slider->setRange(0, int(std::lround(DictaphonePlayback::sliderMaximum(duration) * sliderScale)));
    // While the user holds the handle, its position belongs to the drag; setting the value here
    // would pull it back to the playing position.
    if (!m_slider->isSliderDown()) {
        const double time = m_state.playbackTime();
        // Rounding NaN or infinity to an integer has no defined result, so such a time is shown at
        // the start.
        m_slider->setValue(std::isfinite(time) ? int(std::lround(time * sliderScale)) : 0);
    }
}

}  // namespace pvx
