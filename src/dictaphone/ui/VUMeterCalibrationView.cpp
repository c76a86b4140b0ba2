/*
 * Runs the sheet in which the user picks an audio input, tries it on a live meter and sets its
 * gain. Buttons and menu entries call the calibration object, while the gain slider writes
 * straight to the state. Changes come back as signals of the state, and each signal leads to a
 * method that copies the current values into the widgets. The constructor therefore builds the
 * widgets first, connects the signals next and then fills everything once by hand. Showing and
 * hiding the dialog tell the calibration object when the sheet comes and goes.
 */
#include "dictaphone/ui/VUMeterCalibrationView.h"

#include "common/Icons.h"
#include "common/SystemColors.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/PillButton.h"
#include "common/ui/SheetPresentation.h"
#include "common/ui/Style.h"
#include "dictaphone/DictaphoneAccent.h"
#include "dictaphone/VUMeterCalibration.h"
#include "dictaphone/VUMeterCalibrationState.h"
#include "dictaphone/ui/DictaphoneCardParts.h"
#include "dictaphone/ui/VUMeterCanvas.h"
#include "localization/UIStr.h"
#include "reader/ReaderModel.h"

#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace pvx {

namespace {

using Key = UIStr::LabelKey;
using DictaphoneCardParts::mono;
using DictaphoneCardParts::symbolLabel;
using SystemColors::rgb;

// The sheet's accent for the title, the symbols, the gain text and the slider; the pill buttons
// use the dictaphone's accent instead.
QColor amber()
{
    return rgb(0.85, 0.70, 0.40);
}

// Makes a label that lets mouse events through to the widget beneath it, so a text never catches a
// click.
QLabel *calibrationTextLabel(const QFont &font, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setFont(font);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    Style::setTransparentText(label, colour);
    return label;
}

// The meter's housing: a dark rounded case with a shadow, the cream face, the meter itself and the
// "VU" mark in front.
class MeterPanel : public QWidget
{
public:
    // Takes the canvas over as its child, so the canvas is drawn above the painted housing and
    // deleted with the panel. The caller may keep its pointer for as long as the panel lives.
    explicit MeterPanel(VUMeterCanvas *canvas, QWidget *parent) : QWidget(parent), m_canvas(canvas)
    {
        setObjectName(QStringLiteral("calibrationMeterPanel"));
        setFixedHeight(VUMeterCalibrationView::meterPanelHeight);
        canvas->setParent(this);
        m_mark = calibrationTextLabel(mono(10, QFont::Black, 4), rgb(0.25, 0.15, 0.10, 0.7), this);
        m_mark->setObjectName(QStringLiteral("calibrationVUMark"));
        // A fixed mark of the meter face, not a text of the interface.
        m_mark->setText(QStringLiteral("VU"));
        m_mark->setAlignment(Qt::AlignCenter);
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setColor(QColor(0, 0, 0, 153));
        shadow->setBlurRadius(16);
        shadow->setOffset(0, 4);
        // The widget takes ownership of the effect, and a widget holds only one: setting another
        // would delete this shadow.
        setGraphicsEffect(shadow);
    }

protected:
    // The children are placed by hand instead of by a layout, because the mark has to overlap the
    // canvas.
    void resizeEvent(QResizeEvent *) override
    {
        // The face painted below is inset by 10 and the canvas by 14, which leaves a cream border
        // of 4 pixels around the meter. At a panel height of 180 the canvas is 152 high.
        m_canvas->setGeometry(rect().adjusted(14, 14, -14, -14));
        const QSize mark = m_mark->sizeHint();
        // Under the needle's pivot, which would otherwise sit on the letters' tops.
        const QRect canvas = m_canvas->geometry();
        // The pivot is given in the canvas's coordinates, so the canvas's top is added to reach
        // the panel's. Rounding up keeps a fractional pivot from ending inside the mark.
        const int pivotBottom = canvas.top() + qCeil(VUMeterCanvas::pivot(QSizeF(canvas.size())).y()) + 5;
        // The mark sits 18 pixels above the bottom unless the pivot reaches lower. With a height
        // of 180, a mark 14 high and a pivot at 140 in the canvas, the usual top is 148 but the
        // pivot ends at 14 + 140 + 5 = 159, so the mark starts at 160.
        const int top = std::max(height() - 18 - mark.height(), pivotBottom + 1);
        m_mark->setGeometry((width() - mark.width()) / 2, top, mark.width(), mark.height());
        // The mark and the canvas are siblings that overlap, so the mark has to be on top of the
        // stack to be seen.
        m_mark->raise();
    }

    // Paints from back to front, the housing and then the face, which leaves a dark rim 10 pixels
    // wide. The child widgets are drawn after this.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath housing;
        housing.addRoundedRect(QRectF(rect()), 10, 10);
        painter.fillPath(housing, rgb(0.13, 0.09, 0.07));
        QPainterPath face;
        face.addRoundedRect(QRectF(rect()).adjusted(10, 10, -10, -10), 8, 8);
        painter.fillPath(face, rgb(0.93, 0.89, 0.78));
    }

private:
    VUMeterCanvas *m_canvas;
    QLabel *m_mark;
};

PVXPillButtonStyle calibrationPill(PVXPillButtonStyle::Kind kind, const QColor &accent)
{
    return PVXPillButtonStyle{accent, kind, 14};
}

}  // namespace

// The calibration object works on the state by reference, so the state is created before it. It
// asks for the language through a function, which gives the model's current one at each call; the
// model is held by reference and has to outlive the sheet.
VUMeterCalibrationView::VUMeterCalibrationView(ReaderModel &model, AudioCapture &capture, UserDefaults &defaults,
                                               const Clock &clock, TickerFactory timers, const QString &testFolder,
                                               QWidget *parent)
    : QDialog(parent), m_model(model), m_state(std::make_unique<VUMeterCalibrationState>(defaults)),
      m_calibration(std::make_unique<VUMeterCalibration>(*m_state, capture, clock, std::move(timers), testFolder,
                                                         [&model] { return model.uiLanguage(); }))
{
    setObjectName(QStringLiteral("vuMeterCalibrationSheet"));
    SheetPresentation::apply(this);
    // Only the width is fixed. The height stays free so that showError can make room for the error
    // line.
    setFixedWidth(sheetWidth);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, rgb(0.10, 0.08, 0.06));
    setPalette(background);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    layout->addWidget(Style::hairline(Qt::white, 0.1, this));

    auto *body = new QVBoxLayout();
    body->setContentsMargins(20, 20, 20, 20);
    body->setSpacing(18);
    body->addWidget(makeDeviceButton());
    body->addWidget(makeMeterPanel());
    body->addWidget(makeGainBox());
    body->addLayout(makeButtons());
    // Why a test could not start; hidden while there is nothing to say.
    m_errorLine = calibrationTextLabel(Style::pixelFont(12, QFont::Medium), SystemColors::red(), this);
    m_errorLine->setObjectName(QStringLiteral("calibrationErrorLine"));
    m_errorLine->setWordWrap(true);
    body->addWidget(m_errorLine);
    layout->addLayout(body);

    // The connections come after all the widgets exist, because the slots write to them without
    // testing for null.
    connect(m_state.get(), &VUMeterCalibrationState::inputDevicesChanged, this,
            &VUMeterCalibrationView::fillDeviceMenu);
    connect(m_state.get(), &VUMeterCalibrationState::selectedDeviceChanged, this, &VUMeterCalibrationView::showDevice);
    connect(m_state.get(), &VUMeterCalibrationState::isMonitoringChanged, this,
            &VUMeterCalibrationView::showMonitoring);
    connect(m_state.get(), &VUMeterCalibrationState::displayChanged, this, &VUMeterCalibrationView::showDisplay);
    connect(m_state.get(), &VUMeterCalibrationState::errorMessageChanged, this, &VUMeterCalibrationView::showError);
    connect(&m_model, &ReaderModel::uiLanguageChanged, this, &VUMeterCalibrationView::retranslate);
    // The close and done buttons do not close the dialog themselves. They call closeSheet, and the
    // dialog is accepted when the calibration object asks for it.
    connect(m_calibration.get(), &VUMeterCalibration::dismissRequested, this, &QDialog::accept);
    // Signals report changes only, so the starting values are shown by hand. retranslate also
    // fills the device menu and shows the chosen device and the monitoring state; the display and
    // the error are the two parts it leaves out.
    retranslate();
    showDisplay();
    showError();
}

VUMeterCalibrationView::~VUMeterCalibrationView()
{
    // The test stops before the widgets that show it go.
    m_calibration.reset();
}

QWidget *VUMeterCalibrationView::makeHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("calibrationHeader"));
    Style::setFill(header, rgb(0.08, 0.06, 0.04));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 16, 12);
    m_title = calibrationTextLabel(mono(11, QFont::Bold, 2), amber(), header);
    m_title->setObjectName(QStringLiteral("calibrationTitle"));
    row->addWidget(m_title);
    row->addStretch();
    auto *close = new QToolButton(header);
    close->setObjectName(QStringLiteral("calibrationCloseButton"));
    close->setAutoRaise(true);
    close->setIcon(Icons::tintedIcon(QStringLiteral("xmark.circle.fill"), 16, Style::white(0.35)));
    close->setIconSize(QSize(16, 16));
    Style::setTextButton(close, {}, QStringLiteral("0"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, m_calibration.get(), &VUMeterCalibration::closeSheet);
    row->addWidget(close);
    return header;
}

// The button goes into the layout, while its name label and menu are kept apart, since showDevice
// rewrites the label and fillDeviceMenu rebuilds the menu.
QWidget *VUMeterCalibrationView::makeDeviceButton()
{
    const DictaphoneCardParts::DeviceMenuButton parts = DictaphoneCardParts::deviceMenuButton(
        QStringLiteral("calibration"), QStringLiteral("mic.fill"), amber(), 8, this);
    m_deviceButton = parts.button;
    m_deviceName = parts.name;
    m_deviceMenu = parts.menu;
    return m_deviceButton;
}

QWidget *VUMeterCalibrationView::makeMeterPanel()
{
    // The sheet is only the first parent of the canvas; the panel adopts it. The member stays so
    // that showDisplay can feed the meter directly.
    m_canvas = new VUMeterCanvas(this);
    return new MeterPanel(m_canvas, this);
}

QWidget *VUMeterCalibrationView::makeGainBox()
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("calibrationGainBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(box, Style::white(0.05), 7);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    auto *row = new QHBoxLayout();
    row->setSpacing(6);
    row->addWidget(symbolLabel(QStringLiteral("slider.horizontal.3"), 12, amber(), box));
    m_sensitivity = calibrationTextLabel(mono(11), Style::white(0.65), box);
    m_sensitivity->setObjectName(QStringLiteral("calibrationSensitivity"));
    row->addWidget(m_sensitivity);
    row->addStretch();
    m_gainText = calibrationTextLabel(mono(11, QFont::DemiBold), amber(), box);
    m_gainText->setObjectName(QStringLiteral("calibrationGainText"));
    m_gainText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A minimum width keeps the right-aligned gain text from changing the row's spacing as its
    // digits change.
    m_gainText->setMinimumWidth(56);
    row->addWidget(m_gainText);
    column->addLayout(row);

    m_slider = new QSlider(Qt::Horizontal, box);
    m_slider->setObjectName(QStringLiteral("calibrationGainSlider"));
    // The range is set before valueChanged is connected. A new slider stands at 0, so a minimum
    // above that moves it and emits the signal; with the connection in place this would overwrite
    // the stored gain as soon as the sheet opened. With 1000 steps per unit, a factor of 1.25 is
    // step 1250.
    m_slider->setRange(int(std::lround(VUMeterCalibrationState::minimumGain * sliderScale)),
                       int(std::lround(VUMeterCalibrationState::maximumGain * sliderScale)));
    QPalette tint = m_slider->palette();
    tint.setColor(QPalette::Highlight, amber());
    tint.setColor(QPalette::Button, amber());
    m_slider->setPalette(tint);
    // valueChanged covers the keyboard and the wheel as well as dragging. It also fires for
    // changes made by code, which is why showDisplay blocks the slider's signals.
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int value) { m_state->setInputGain(double(value) / sliderScale); });
    column->addWidget(m_slider);
    return box;
}

QLayout *VUMeterCalibrationView::makeButtons()
{
    auto *column = new QVBoxLayout();
    column->setSpacing(8);
    // Created without text or symbol; showMonitoring supplies both, and the colour, from the first
    // retranslate on.
    m_startStop = new PillButton(QString(), calibrationPill(PVXPillButtonStyle::Kind::primary, dictaphoneAccent()), this);
    m_startStop->setObjectName(QStringLiteral("calibrationStartStopButton"));
    connect(m_startStop, &QPushButton::clicked, m_calibration.get(), &VUMeterCalibration::toggleMonitoring);
    column->addWidget(m_startStop);
    auto *row = new QHBoxLayout();
    row->setSpacing(8);
    m_peakReset = new PillButton(Icons::tintedIcon(QStringLiteral("arrow.counterclockwise"), 15, Qt::white), QString(),
                                 calibrationPill(PVXPillButtonStyle::Kind::secondary, dictaphoneAccent()), this);
    m_peakReset->setObjectName(QStringLiteral("calibrationPeakResetButton"));
    connect(m_peakReset, &QPushButton::clicked, m_calibration.get(), &VUMeterCalibration::resetPeak);
    row->addWidget(m_peakReset);
    m_done = new PillButton(QString(), calibrationPill(PVXPillButtonStyle::Kind::secondary, dictaphoneAccent()), this);
    m_done->setObjectName(QStringLiteral("calibrationDoneButton"));
    connect(m_done, &QPushButton::clicked, m_calibration.get(), &VUMeterCalibration::closeSheet);
    row->addWidget(m_done);
    column->addLayout(row);
    return column;
}

// Sets the fixed texts itself and leaves those that depend on the state to the methods that own
// them. The menu is rebuilt because its entries hold their text from the time they were added.
void VUMeterCalibrationView::retranslate()
{
    const AppLanguage language = m_model.uiLanguage();
    m_title->setText(UIStr::label(Key::micCalibration, language));
    m_sensitivity->setText(UIStr::label(Key::sensitivity, language));
    m_peakReset->setText(UIStr::label(Key::peakReset, language));
    m_done->setText(UIStr::label(Key::doneBtn, language));
    fillDeviceMenu();
    showMonitoring();
}

// Rebuilds the menu from the state's device list, for a new list as well as for a new language.
void VUMeterCalibrationView::fillDeviceMenu()
{
    const AppLanguage language = m_model.uiLanguage();
    // Clearing deletes the actions the menu owns, and their connections go with them, so repeated
    // rebuilds do not pile up handlers.
    m_deviceMenu->clear();
    QAction *systemDefault = m_deviceMenu->addAction(UIStr::label(Key::systemDefault, language));
    systemDefault->setObjectName(QStringLiteral("calibrationSystemDefaultAction"));
    systemDefault->setCheckable(true);
    // An empty optional stands for the system default, here and in selectedDevice.
    connect(systemDefault, &QAction::triggered, this, [this] { m_calibration->chooseDevice(std::nullopt); });
    m_deviceMenu->addSeparator();
    for (const AudioInputDevice &device : m_state->inputDevices()) {
        QAction *entry = m_deviceMenu->addAction(device.name);
        entry->setObjectName(QStringLiteral("calibrationDeviceAction"));
        // The ID travels with the entry so that showDevice can find the selected device without
        // relying on the order of the list.
        entry->setData(device.id);
        entry->setCheckable(true);
        // The device is captured by value because the loop variable refers into the state's list,
        // which may be replaced before the entry is chosen.
        connect(entry, &QAction::triggered, this, [this, device] { m_calibration->chooseDevice(device); });
    }
    m_deviceMenu->addSeparator();
    QAction *refresh = m_deviceMenu->addAction(UIStr::label(Key::refreshList, language));
    refresh->setObjectName(QStringLiteral("calibrationRefreshAction"));
    connect(refresh, &QAction::triggered, m_calibration.get(), &VUMeterCalibration::loadDevices);
    // The new entries start without a tick, so the selection has to be shown again after each
    // rebuild.
    showDevice();
}

// Writes the selected device to the button and sets the ticks in the menu. setChecked does not
// emit triggered, so showing a choice does not make it again.
void VUMeterCalibrationView::showDevice()
{
    const OptionalAudioInputDevice &selected = m_state->selectedDevice();
    // The label names the system default in Hungarian whatever the interface language is; only the
    // menu entry is translated.
    m_deviceName->setText(selected ? selected->name : UIStr::label(Key::systemDefault, AppLanguage::hu));
    for (QAction *action : m_deviceMenu->actions()) {
        // Entries are told apart by object name, which leaves the separators and the refresh entry
        // untouched. Renaming an action in fillDeviceMenu means changing it here too. Devices are
        // compared by ID, as two of them can share a name.
        if (action->objectName() == QLatin1String("calibrationSystemDefaultAction"))
            action->setChecked(!selected);
        else if (action->objectName() == QLatin1String("calibrationDeviceAction"))
            action->setChecked(selected && action->data().toString() == selected->id);
    }
}

// One button both starts and stops the test, so its text, symbol and colour have to change
// together: red with a stop symbol during a test, the accent with a microphone otherwise.
void VUMeterCalibrationView::showMonitoring()
{
    const AppLanguage language = m_model.uiLanguage();
    const bool monitoring = m_state->isMonitoring();
    m_startStop->setText(UIStr::label(monitoring ? Key::stopTest : Key::startTest, language));
    m_startStop->setIcon(Icons::tintedIcon(
        monitoring ? QStringLiteral("stop.circle.fill") : QStringLiteral("mic.circle.fill"), 15, Qt::white));
    m_startStop->setPillStyle(
        calibrationPill(PVXPillButtonStyle::Kind::primary, monitoring ? SystemColors::red() : dictaphoneAccent()));
    // The peak can be reset only while a test is running.
    m_peakReset->setEnabled(monitoring);
}

void VUMeterCalibrationView::showError()
{
    const QString &error = m_state->errorMessage();
    m_errorLine->setText(error);
    m_errorLine->setVisible(!error.isEmpty());
    // Showing or hiding the line changes the height the layout needs, so the dialog is fitted
    // again; the fixed width means that only the height changes.
    adjustSize();
}

// Copies the levels and the gain from the state into the meter, the gain text and the slider. It
// serves both the first fill and every displayChanged.
void VUMeterCalibrationView::showDisplay()
{
    m_canvas->setLevel(m_state->displayLevel());
    m_canvas->setPeak(m_state->displayPeak());
    m_gainText->setText(m_state->gainText());
    // A stored factor outside the slider's range (or no number) shows at the nearer end; the stored
    // value is only replaced when the user moves the slider.
    const double gain = m_state->inputGain();
    // NaN is handled first because clamp would pass it through, and rounding it to an integer has
    // no defined result.
    const double shown = std::isnan(gain)
        ? VUMeterCalibrationState::minimumGain
        : std::clamp(gain, VUMeterCalibrationState::minimumGain, VUMeterCalibrationState::maximumGain);
    // Without the block, setValue would send the rounded step back through setInputGain. A stored
    // factor of 1.23456 within the range shows at step 1235 and would come back as 1.235, changing
    // the setting just by displaying it.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(int(std::lround(shown * sliderScale)));
}

// The base class handles the event first, so the calibration object hears of the sheet only after
// the dialog's own show handling. This runs at each show, not just the first.
void VUMeterCalibrationView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_calibration->sheetAppeared();
}

void VUMeterCalibrationView::hideEvent(QHideEvent *event)
{
    // However the sheet goes (its buttons, Escape, its window closing), the test ends with it.
    m_calibration->sheetDisappeared();
    QDialog::hideEvent(event);
}

}  // namespace pvx

#include "moc_VUMeterCalibrationView.cpp"
