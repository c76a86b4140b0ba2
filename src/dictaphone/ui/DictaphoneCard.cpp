/*
 * Builds the dictaphone card from Qt widgets and keeps it in step with DictaphoneCardState. The
 * constructor assembles the blocks, connects the state's signals to functions that each redraw one
 * part from the state, and then runs those functions for the values as they stand. Clicks take the
 * other way: they call the controller or its recorder, or set a flag in the state, and the card is
 * redrawn when the state's signal comes back. The rename dialog and the calibration sheet follow
 * one flag each, which opens and closes them. The small factories at the top return widgets that
 * belong to the parent passed in.
 */
#include "dictaphone/ui/DictaphoneCard.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/FocusPlace.h"
#include "common/ui/PillButton.h"
#include "common/ui/Style.h"
#include "dictaphone/DictaphoneAccent.h"
#include "dictaphone/DictaphoneCardController.h"
#include "dictaphone/DictaphoneCardState.h"
#include "dictaphone/DictaphoneFormat.h"
#include "dictaphone/DictaphoneRecorder.h"
#include "dictaphone/ui/DictaphoneCardParts.h"
#include "dictaphone/ui/VUMeterCalibrationView.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pvx {

using Key = UIStr::LabelKey;
using Kind = PVXPillButtonStyle::Kind;

namespace DictaphoneCardParts {

QFont mono(int pixels, QFont::Weight weight, double letterSpacing)
{
    // In a fixed-width font every digit is equally wide, so the elapsed time does not shift
    // sideways as it counts.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    // Zero or a negative spacing leaves the font's own spacing alone; a positive one is an
    // absolute number of pixels added after each letter.
    if (letterSpacing > 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// Only the accent, the kind and the corner radius are set here; the style's other fields keep
// their defaults. The accent is asked for on each call.
PVXPillButtonStyle pill(Kind kind)
{
    return PVXPillButtonStyle{.accent = dictaphoneAccent(), .kind = kind, .cornerRadius = 14};
}

// The label comes back without text. The caller, or a later pass such as showRecordingState or
// showError, fills it in.
QLabel *textLabel(const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(font);
    Style::setTransparentText(label, colour);
    return label;
}

QLabel *symbolLabel(const QString &symbol, int size, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The pixmap is drawn once, at the pixel ratio the parent has at this moment, so the parent
    // must be given: it is dereferenced here.
    label->setPixmap(Icons::tintedPixmap(symbol, size, colour, parent->devicePixelRatioF()));
    // The symbol lies on top of a button; letting the mouse through makes a click on it count as a
    // click on the button.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Style::setTransparent(label);
    return label;
}

// Lays a symbol, a name and a chevron out inside a tool button instead of using the button's own
// icon and text, so that a long name is cut with an ellipsis while both symbols stay whole. The
// prefix makes the object names: "dictaphone" gives "dictaphoneDeviceButton",
// "dictaphoneDeviceName" and "dictaphoneDeviceMenu".
DeviceMenuButton deviceMenuButton(const QString &name, const QString &symbol, const QColor &symbolColour,
                                  int verticalMargin, QWidget *parent)
{
    DeviceMenuButton parts;
    parts.button = new QToolButton(parent);
    parts.button->setObjectName(name + QStringLiteral("DeviceButton"));
    // A press opens the menu at once, so the button needs no click handler of its own.
    parts.button->setPopupMode(QToolButton::InstantPopup);
    parts.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    parts.button->setCursor(Qt::PointingHandCursor);
    Style::setMenuButton(parts.button, Style::white(0.06), 7);
    auto *row = new QHBoxLayout(parts.button);
    row->setContentsMargins(10, verticalMargin, 10, verticalMargin);
    row->setSpacing(6);
    row->addWidget(symbolLabel(symbol, 12, symbolColour, parts.button));
    parts.name = new ElidedLabel(QString(), parts.button);
    parts.name->setObjectName(name + QStringLiteral("DeviceName"));
    parts.name->setElideMode(Qt::ElideRight);
    parts.name->setFont(mono(11));
    parts.name->setAttribute(Qt::WA_TransparentForMouseEvents);
    Style::setTextColour(parts.name, Style::white(0.7));
    row->addWidget(parts.name, 1);
    row->addWidget(symbolLabel(QStringLiteral("chevron.up.chevron.down"), 10, Style::white(0.35), parts.button));
    // A tool button works out its size from its own icon and text, which are empty here, not from
    // a layout inside it. The height is therefore taken from the row, and only after the last
    // widget and the margins are in.
    parts.button->setFixedHeight(row->sizeHint().height());
    // QToolButton::setMenu does not take ownership, so the button is made the menu's parent to
    // have both deleted together.
    parts.menu = new QMenu(parts.button);
    parts.menu->setObjectName(name + QStringLiteral("DeviceMenu"));
    parts.button->setMenu(parts.menu);
    return parts;
}

QWidget *divider(QWidget *parent)
{
    return Style::hairline(Qt::white, 0.12, parent);
}

// Each line break character becomes one space, so "USB\r\nMic" turns into "USB  Mic" with two
// spaces. The work is done on a copy, since replace changes the string in place.
QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return line;
}

}  // namespace DictaphoneCardParts

using namespace DictaphoneCardParts;

namespace {

// The record dot: a filled circle in the system red.
class RecordDot : public QWidget
{
public:
    // The fixed square size is what makes the ellipse drawn over the whole rectangle a circle.
    explicit RecordDot(QWidget *parent) : QWidget(parent) { setFixedSize(10, 10); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(SystemColors::red());
        painter.drawEllipse(rect());
    }
};

}  // namespace

// Static because the constructor needs the text for its base class, before the card's own members
// exist.
QString DictaphoneCard::subtitleText(AppLanguage language)
{
    return UIStr::label(Key::dictaphoneCardSubtitle, language);
}

// The base class is initialised first, so its arguments read the language through the controller
// and not through m_model, which is not yet set. The card keeps plain references: the controller,
// its state and model, and the defaults must outlive it. The order in the body matters too: the
// widgets come first, then the connections, then the first fill, because the functions that redraw
// use the widget pointers without checking them.
DictaphoneCard::DictaphoneCard(DictaphoneCardController &controller, UserDefaults &defaults, QWidget *parent)
    : DepthCard(UIStr::label(Key::dictaphoneTitle, controller.state().model().uiLanguage()),
                subtitleText(controller.state().model().uiLanguage()), dictaphoneAccent(), defaults, collapseKey,
                std::nullopt, nullptr, parent),
      m_controller(controller), m_state(controller.state()), m_model(controller.state().model()), m_defaults(defaults)
{
    setObjectName(QStringLiteral("dictaphoneCard"));
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(makeStatusBlock(content));
    layout->addWidget(makeDeviceButton(content));
    layout->addWidget(makeControls(content));
    // Why a recording, a playback or a copy failed; hidden while there is nothing to say.
    m_errorLine = textLabel(Style::pixelFont(12, QFont::Medium), SystemColors::red(), content);
    m_errorLine->setObjectName(QStringLiteral("dictaphoneErrorLine"));
    m_errorLine->setWordWrap(true);
    m_errorLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_errorLine);
    m_listDivider = divider(content);
    layout->addWidget(m_listDivider);
    m_list = new QWidget(content);
    m_list->setObjectName(QStringLiteral("dictaphoneRecordings"));
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(8);
    layout->addWidget(m_list);
    m_panelDivider = divider(content);
    layout->addWidget(m_panelDivider);
    layout->addWidget(makePlaybackPanel(content));
    setContent(content);

    DictaphoneCardState &s = m_state;
    connect(&m_model, &ReaderModel::uiLanguageChanged, this, &DictaphoneCard::retranslate);
    connect(&s, &DictaphoneCardState::isRecordingChanged, this, &DictaphoneCard::showRecordingState);
    connect(&s, &DictaphoneCardState::isPausedChanged, this, &DictaphoneCard::showRecordingState);
    connect(&s, &DictaphoneCardState::recordingTimeChanged, this, &DictaphoneCard::showRecordingState);
    connect(&s, &DictaphoneCardState::inputLevelChanged, this, [this] { m_meter->setLevel(m_state.inputLevel()); });
    connect(&s, &DictaphoneCardState::inputDevicesChanged, this, &DictaphoneCard::fillDeviceMenu);
    connect(&s, &DictaphoneCardState::selectedDeviceChanged, this, &DictaphoneCard::fillDeviceMenu);
    // Slots run in the order they were connected, so a change of the playing recording rebuilds
    // the rows first and updates the playback panel after that.
    connect(&s, &DictaphoneCardState::playingIDChanged, this, &DictaphoneCard::rebuildRecordings);
    connect(&s, &DictaphoneCardState::playingIDChanged, this, &DictaphoneCard::showPlayback);
    connect(&s, &DictaphoneCardState::isPlayingChanged, this, &DictaphoneCard::showPlayback);
    // A step in the playback position goes to showPlaybackTimes alone, so it does not rebuild the
    // recording rows.
    connect(&s, &DictaphoneCardState::playbackTimeChanged, this, &DictaphoneCard::showPlaybackTimes);
    connect(&s, &DictaphoneCardState::playbackDurationChanged, this, &DictaphoneCard::showPlaybackTimes);
    connect(&s, &DictaphoneCardState::showRenameAlertChanged, this, &DictaphoneCard::syncRenameDialog);
    connect(&s, &DictaphoneCardState::showVUMeterChanged, this, &DictaphoneCard::syncCalibrationSheet);
    connect(&s, &DictaphoneCardState::errorMessageChanged, this, &DictaphoneCard::showError);
    // Whatever changes in the model, be it one row or all of them, the answer is the same full
    // rebuild; no row widget is matched to a model index.
    QAbstractItemModel *recordings = &s.recordings();
    connect(recordings, &QAbstractItemModel::rowsInserted, this, &DictaphoneCard::rebuildRecordings);
    connect(recordings, &QAbstractItemModel::rowsRemoved, this, &DictaphoneCard::rebuildRecordings);
    connect(recordings, &QAbstractItemModel::dataChanged, this, &DictaphoneCard::rebuildRecordings);
    connect(recordings, &QAbstractItemModel::modelReset, this, &DictaphoneCard::rebuildRecordings);

    // The connections bring only later changes, and the state may already hold a running recording
    // when the card is made. This call sets the texts and also draws the recording state, the
    // device menu, the rows and the playback panel; the calls after it cover what it leaves out.
    retranslate();
    m_meter->setLevel(m_state.inputLevel());
    // If the flag is already set, the dialog opens together with the card; the same goes for the
    // sheet.
    syncRenameDialog();
    syncCalibrationSheet();
    showError();
}

// An empty message hides the line, and a hidden widget takes no room in the layout, so the card
// closes up around it.
void DictaphoneCard::showError()
{
    const QString &error = m_state.errorMessage();
    m_errorLine->setText(error);
    m_errorLine->setVisible(!error.isEmpty());
}

DictaphoneCard::~DictaphoneCard() = default;

AppLanguage DictaphoneCard::language() const
{
    return m_model.uiLanguage();
}

// --- Status block ------------------------------------------------------------------------------

QWidget *DictaphoneCard::makeStatusBlock(QWidget *parent)
{
    auto *block = new QWidget(parent);
    block->setObjectName(QStringLiteral("dictaphoneStatus"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(4, 0, 4, 0);
    column->setSpacing(8);
    auto *row = new QHBoxLayout;
    m_recordDot = new RecordDot(block);
    m_recordDot->setObjectName(QStringLiteral("dictaphoneRecordDot"));
    row->addWidget(m_recordDot);
    m_time = textLabel(mono(32, QFont::DemiBold), Style::white(0.9), block);
    m_time->setObjectName(QStringLiteral("dictaphoneTime"));
    row->addWidget(m_time);
    // The stretch takes the spare width and keeps the state label at the far end of the row.
    row->addStretch();
    m_stateLabel = textLabel(Style::pixelFont(11, QFont::Bold), SystemColors::red(), block);
    m_stateLabel->setObjectName(QStringLiteral("dictaphoneStateLabel"));
    row->addWidget(m_stateLabel);
    column->addLayout(row);
    // Of the 20 segments 13 are given as green and 4 as yellow, which leaves 3 for the rest of the
    // scale.
    m_meter = new LEDLevelMeter(meterSegments, meterGreen, meterYellow, block);
    m_meter->setObjectName(QStringLiteral("dictaphoneMeter"));
    column->addWidget(m_meter);
    return block;
}

// --- Device menu -------------------------------------------------------------------------------

QWidget *DictaphoneCard::makeDeviceButton(QWidget *parent)
{
    const DeviceMenuButton parts = deviceMenuButton(QStringLiteral("dictaphone"), QStringLiteral("mic"),
                                                    Style::withAlpha(dictaphoneAccent(), 0.9), 7, parent);
    m_deviceButton = parts.button;
    m_deviceName = parts.name;
    m_deviceMenu = parts.menu;
    // The inputs are looked up afresh each time the menu opens, the one place that shows them, and
    // not when the card comes on screen: the card is in the first window, and looking them up loads
    // the audio system, which a run that never records should not pay for at start.
    connect(m_deviceMenu, &QMenu::aboutToShow, this, [this] { m_controller.refreshInputDevicesNow(); });
    return m_deviceButton;
}

// Rebuilds the whole menu from the state when the inputs, the chosen input or the language change.
// clear() deletes the old actions, so no pointer to an entry may be kept across a call. It ends
// with showDevice, which keeps the name on the button in line with the ticks.
void DictaphoneCard::fillDeviceMenu()
{
    m_deviceMenu->clear();
    const OptionalAudioInputDevice &selected = m_state.selectedDevice();
    for (const AudioInputDevice &device : m_state.inputDevices()) {
        QAction *entry = m_deviceMenu->addAction(device.name);
        entry->setObjectName(QStringLiteral("dictaphoneDeviceAction"));
        entry->setData(device.id);
        entry->setCheckable(true);
        // Compared by id, so two inputs of the same name are not both ticked. With no input
        // chosen, no entry is ticked.
        entry->setChecked(selected && selected->id == device.id);
        // The device is captured by value: the loop variable refers into the state's list, which
        // may have been replaced by the time the entry is clicked.
        connect(entry, &QAction::triggered, this, [this, device] { m_controller.selectInputDevice(device); });
    }
    m_deviceMenu->addSeparator();
    QAction *refresh = m_deviceMenu->addAction(UIStr::label(Key::refreshList, language()));
    refresh->setObjectName(QStringLiteral("dictaphoneRefreshAction"));
    connect(refresh, &QAction::triggered, this, [this] { m_controller.recorder().refreshDevices(); });
    showDevice();
}

void DictaphoneCard::showDevice()
{
    const OptionalAudioInputDevice &selected = m_state.selectedDevice();
    // Without a chosen input the label names the system default in Hungarian in every language.
    m_deviceName->setText(selected ? oneLine(selected->name) : UIStr::label(Key::systemDefault, AppLanguage::hu));
}

// --- Controls ----------------------------------------------------------------------------------

QWidget *DictaphoneCard::makeControls(QWidget *parent)
{
    // Both sets of buttons are built here and live as long as the card. showRecordingState shows
    // one and hides the other, and retranslate gives the buttons their texts.
    auto *controls = new QWidget(parent);
    auto *stack = new QVBoxLayout(controls);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    m_idleControls = new QWidget(controls);
    auto *idle = new QVBoxLayout(m_idleControls);
    idle->setContentsMargins(0, 0, 0, 0);
    idle->setSpacing(12);
    m_record = new PillButton(Icons::icon(QStringLiteral("mic.fill")), QString(), pill(Kind::primary), m_idleControls);
    m_record->setObjectName(QStringLiteral("dictaphoneRecordButton"));
    connect(m_record, &QPushButton::clicked, this, [this] { m_controller.recorder().record(); });
    idle->addWidget(m_record);
    m_calibrate =
        new PillButton(Icons::icon(QStringLiteral("dial.medium")), QString(), pill(Kind::secondary), m_idleControls);
    m_calibrate->setObjectName(QStringLiteral("dictaphoneCalibrateButton"));
    // Only the flag is set; its change signal brings syncCalibrationSheet, which opens the sheet.
    connect(m_calibrate, &QPushButton::clicked, this, [this] { m_state.setShowVUMeter(true); });
    idle->addWidget(m_calibrate);
    stack->addWidget(m_idleControls);

    m_activeControls = new QWidget(controls);
    auto *active = new QHBoxLayout(m_activeControls);
    active->setContentsMargins(0, 0, 0, 0);
    active->setSpacing(8);
    m_stop = new PillButton(Icons::icon(QStringLiteral("stop.circle.fill")), QString(), pill(Kind::primary),
                            m_activeControls);
    m_stop->setObjectName(QStringLiteral("dictaphoneStopButton"));
    connect(m_stop, &QPushButton::clicked, this, [this] { m_controller.recorder().stopRecording(); });
    active->addWidget(m_stop, 1);
    m_pauseResume = new PillButton(QString(), pill(Kind::secondary), m_activeControls);
    m_pauseResume->setObjectName(QStringLiteral("dictaphonePauseButton"));
    // One button serves for pausing and resuming. The state is read at the moment of the click, so
    // the action does not depend on the label or icon.
    connect(m_pauseResume, &QPushButton::clicked, this, [this] {
        if (m_state.isPaused())
            m_controller.recorder().resumeRecording();
        else
            m_controller.recorder().pauseRecording();
    });
    active->addWidget(m_pauseResume, 1);
    stack->addWidget(m_activeControls);
    return controls;
}

// Redraws the status block and the controls from the state. It runs on every change of the
// recording time, so repeating it with the same values must do no harm. Recording: dot, red REC
// label, Stop and Pause. Paused: no dot, orange label, Stop and Resume. Neither: no dot or label,
// Record and calibration.
void DictaphoneCard::showRecordingState()
{
    const AppLanguage lang = language();
    const bool recording = m_state.isRecording();
    const bool paused = m_state.isPaused();
    // Either flag is enough, so the Stop button stays within reach during a pause whether or not
    // isRecording remains set.
    const bool active = recording || paused;
    m_time->setText(formatTime(m_state.recordingTime()));
    m_recordDot->setVisible(recording && !paused);
    m_stateLabel->setVisible(active);
    if (paused) {
        m_stateLabel->setText(UIStr::label(Key::pauseBtn, lang));
        Style::setTransparentText(m_stateLabel, SystemColors::orange());
    } else {
        // Idle passes through here as well; the text is then set on a hidden label.
        m_stateLabel->setText(QStringLiteral("\u25CF REC"));
        Style::setTransparentText(m_stateLabel, SystemColors::red());
    }
    // This follows isRecording alone, not the combined flag used for the buttons.
    m_deviceButton->setEnabled(!recording);
    QWidget *showing = active ? m_activeControls : m_idleControls;
    QWidget *hiding = active ? m_idleControls : m_activeControls;
    // Shown before the focus moves, because a hidden widget cannot hold the keyboard focus; the
    // other set is hidden last.
    showing->setVisible(true);
    // The pressed button gives way to its counterpart (Record to Stop, Stop to Record), and the
    // keyboard focus goes with it: hidden with the focus, it would hand the focus on, as the Tab
    // key does, to the next card's header and light up its focus frame.
    handFocusOn(hiding, active ? m_stop : m_record);
    hiding->setVisible(false);
    m_pauseResume->setIcon(Icons::icon(paused ? QStringLiteral("record.circle") : QStringLiteral("pause.circle.fill")));
    m_pauseResume->setText(UIStr::label(paused ? Key::resumeRecordBtn : Key::pauseRecordBtn, lang));
}

// Sets the fixed texts and then reruns the functions that put translated text into what they draw.
// The constructor relies on it for the first texts as well, so a new button needs its text set
// here. A rename dialog that is already open keeps the language it was opened in.
void DictaphoneCard::retranslate()
{
    const AppLanguage lang = language();
    setTitle(UIStr::label(Key::dictaphoneTitle, lang));
    setSubtitle(subtitleText(lang));
    m_record->setText(UIStr::label(Key::recordBtn, lang));
    m_calibrate->setText(DictaphoneCardController::titleCase(UIStr::label(Key::micCalibration, lang)));
    m_stop->setText(UIStr::label(Key::stopRecordBtn, lang));
    showRecordingState();
    fillDeviceMenu();
    rebuildRecordings();
    showPlayback();
}

// --- Rename dialog and calibration sheet -------------------------------------------------------

void DictaphoneCard::syncRenameDialog()
{
    // Brings the dialog in line with the flag, in both directions. Closing a visible dialog counts
    // as a rejection, so it too passes through the finished handler below and renames nothing.
    if (!m_state.showRenameAlert()) {
        if (m_renameDialog)
            m_renameDialog->close();
        return;
    }
    // A repeated call while the dialog is open leaves it alone, along with the text typed so far.
    if (m_renameDialog)
        return;
    const AppLanguage lang = language();
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("dictaphoneRenameDialog"));
    dialog->setWindowModality(Qt::WindowModal);
    // The dialog deletes itself once closed, so each opening builds a new one with the current
    // language and name.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(UIStr::label(Key::renameRecordingBtn, lang));
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(textLabel(Style::pixelFont(13, QFont::DemiBold), Style::white(0.9), dialog));
    // Index 0 is the label added on the line before. The cast is unchecked, so nothing may be put
    // into the layout ahead of it.
    static_cast<QLabel *>(layout->itemAt(0)->widget())->setText(UIStr::label(Key::renameRecordingBtn, lang));
    auto *field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("dictaphoneRenameField"));
    field->setText(m_state.renameText());
    field->setMinimumWidth(260);
    // textEdited reports only the user's typing, not the setText above. Each keystroke goes into
    // the state, because commitRename is called without the text.
    connect(field, &QLineEdit::textEdited, &m_state, &DictaphoneCardState::setRenameText);
    layout->addWidget(field);
    auto *buttons = new QDialogButtonBox(dialog);
    // The role, not the label, decides whether a button gives accepted or rejected, and the box
    // orders the buttons as the platform does.
    QPushButton *save = buttons->addButton(UIStr::label(Key::saveBtn, lang), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("dictaphoneRenameSave"));
    QPushButton *cancel = buttons->addButton(UIStr::label(Key::cancelBtn, lang), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("dictaphoneRenameCancel"));
    // Enter in the name field then saves.
    save->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    connect(dialog, &QDialog::finished, this, [this](int result) {
        // The pointer is cleared before the flag. Clearing the flag can lead straight back into
        // syncRenameDialog, which would otherwise find the dialog still there and close it a
        // second time.
        m_renameDialog = nullptr;
        m_state.setShowRenameAlert(false);
        // Save, Cancel, Escape and closing the window all end here; only Save gives Accepted. The
        // rename comes last, when the flag is already down.
        if (result == QDialog::Accepted)
            m_controller.commitRename();
    });
    // Stored before the dialog opens, so that a call arriving meanwhile finds it and does not
    // build another. open() returns at once, and the result comes through finished.
    m_renameDialog = dialog;
    dialog->open();
}

void DictaphoneCard::syncCalibrationSheet()
{
    // The same pattern as the rename dialog, but without a result to act on: however the sheet
    // ends, only the pointer and the flag are reset.
    if (!m_state.showVUMeter()) {
        if (m_calibrationSheet)
            m_calibrationSheet->close();
        return;
    }
    if (m_calibrationSheet)
        return;
    // The sheet works with the controller's capture, clock, tickers and test folder, and with the
    // card's defaults. The card is its parent, so the sheet cannot outlive the card.
    auto *sheet = new VUMeterCalibrationView(m_model, m_controller.capture(), m_defaults, m_controller.clock(),
                                             m_controller.tickers(), m_controller.folders().tests, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this, [this] {
        // Cleared ahead of the flag for the same reason as in the rename dialog: the flag's signal
        // can call this function again.
        m_calibrationSheet = nullptr;
        m_state.setShowVUMeter(false);
    });
    m_calibrationSheet = sheet;
    sheet->open();
}

}  // namespace pvx

#include "moc_DictaphoneCard.cpp"
