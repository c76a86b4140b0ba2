#pragma once

#include "dictaphone/Ticker.h"

#include <QDialog>

#include <memory>

class QLabel;
class QMenu;
class QSlider;
class QToolButton;

namespace pvx {

class AudioCapture;
class Clock;
class ElidedLabel;
class PillButton;
class ReaderModel;
class UserDefaults;
class VUMeterCalibration;
class VUMeterCalibrationState;
class VUMeterCanvas;

// The input calibration sheet: the input to test, a live VU meter with a peak marker fed by a test
// capture of that input, the input sensitivity (stored at once) and the start/stop, peak reset and
// done buttons, and an error line that says why a test could not start. Texts follow the model's
// interface language. Each sheet starts at rest with the system default input; the test stops
// whenever the sheet leaves the screen. Test files go to testFolder.
class VUMeterCalibrationView : public QDialog
{
    Q_OBJECT

public:
    static constexpr int sheetWidth = 420;
    static constexpr int meterPanelHeight = 180;
    // The slider's steps per unit of gain factor (continuous to the eye).
    static constexpr int sliderScale = 1000;

    VUMeterCalibrationView(ReaderModel &model, AudioCapture &capture, UserDefaults &defaults, const Clock &clock,
                           TickerFactory timers, const QString &testFolder, QWidget *parent = nullptr);
    ~VUMeterCalibrationView() override;

    VUMeterCalibrationState &state() const { return *m_state; }
    VUMeterCalibration &calibration() const { return *m_calibration; }
    VUMeterCanvas *canvas() const { return m_canvas; }
    QMenu *deviceMenu() const { return m_deviceMenu; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeDeviceButton();
    QWidget *makeMeterPanel();
    QWidget *makeGainBox();
    QLayout *makeButtons();
    void retranslate();
    void fillDeviceMenu();
    void showDevice();
    void showMonitoring();
    void showDisplay();
    void showError();

    ReaderModel &m_model;
    std::unique_ptr<VUMeterCalibrationState> m_state;
    std::unique_ptr<VUMeterCalibration> m_calibration;

    QLabel *m_title = nullptr;
    QToolButton *m_deviceButton = nullptr;
    ElidedLabel *m_deviceName = nullptr;
    QMenu *m_deviceMenu = nullptr;
    VUMeterCanvas *m_canvas = nullptr;
    QLabel *m_sensitivity = nullptr;
    QLabel *m_gainText = nullptr;
    QSlider *m_slider = nullptr;
    PillButton *m_startStop = nullptr;
    PillButton *m_peakReset = nullptr;
    PillButton *m_done = nullptr;
    QLabel *m_errorLine = nullptr;
};

}  // namespace pvx
