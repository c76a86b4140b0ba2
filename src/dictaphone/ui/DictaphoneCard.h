#pragma once

#include "common/ui/DepthCard.h"
#include "dictaphone/DictaphoneRecording.h"
#include "localization/AppLanguage.h"

#include <QDialog>

#include <QPointer>

class QLabel;
class QMenu;
class QSlider;
class QToolButton;
class QVBoxLayout;

namespace pvx {

class DictaphoneCardController;
class DictaphoneCardState;
class ElidedLabel;
class PillButton;
class ReaderModel;

// The dictaphone card of the main window: elapsed time and LED level meter, the input menu, the
// record / calibrate or stop / pause controls, the list of this run's recordings and the playback
// panel of the one playing. The state and its operations belong to the application, so recording
// and playback go on while the card is collapsed; the card keeps its collapse flag under
// collapseKey.
class DictaphoneCard : public DepthCard
{
    Q_OBJECT

public:
    static inline const QString collapseKey = QStringLiteral("cc_mac_dictaphone");
    static constexpr int meterSegments = 20;
    static constexpr int meterGreen = 13;
    static constexpr int meterYellow = 4;
    // The position slider's steps per second.
    static constexpr int sliderScale = 100;

    // A row of LED segments showing a level in dBFS; it only draws what it is given.
    class LEDLevelMeter : public QWidget
    {
    public:
        static constexpr int height = 10;
        static constexpr int gap = 2;

        LEDLevelMeter(int total, int nGreen, int nYellow, QWidget *parent = nullptr);
        void setLevel(float level);
        float level() const { return m_level; }
        int litCount() const;
        QSize sizeHint() const override;

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        int m_total;
        int m_green;
        int m_yellow;
        float m_level = -60.0f;
    };

    DictaphoneCard(DictaphoneCardController &controller, UserDefaults &defaults, QWidget *parent = nullptr);
    ~DictaphoneCard() override;

    static QString subtitleText(AppLanguage language);
    // "1:05 · 14:32": the length and the time of day in the user's locale.
    static QString rowDetails(const DictaphoneRecording &recording);

    QMenu *deviceMenu() const { return m_deviceMenu; }
    QDialog *renameDialog() const { return m_renameDialog; }
    QDialog *calibrationSheet() const { return m_calibrationSheet; }

private:
    QWidget *makeStatusBlock(QWidget *parent);
    QWidget *makeDeviceButton(QWidget *parent);
    QWidget *makeControls(QWidget *parent);
    QWidget *makePlaybackPanel(QWidget *parent);
    void retranslate();
    void showRecordingState();
    void fillDeviceMenu();
    void showDevice();
    void rebuildRecordings();
    QWidget *makeRecordingRow(const DictaphoneRecording &recording, QWidget *parent);
    void showPlayback();
    void showPlaybackTimes();
    void syncRenameDialog();
    void syncCalibrationSheet();
    void showError();
    AppLanguage language() const;

    DictaphoneCardController &m_controller;
    DictaphoneCardState &m_state;
    ReaderModel &m_model;
    UserDefaults &m_defaults;

    QWidget *m_recordDot = nullptr;
    QLabel *m_time = nullptr;
    QLabel *m_stateLabel = nullptr;
    LEDLevelMeter *m_meter = nullptr;
    QToolButton *m_deviceButton = nullptr;
    ElidedLabel *m_deviceName = nullptr;
    QMenu *m_deviceMenu = nullptr;
    QWidget *m_idleControls = nullptr;
    QWidget *m_activeControls = nullptr;
    PillButton *m_record = nullptr;
    PillButton *m_calibrate = nullptr;
    PillButton *m_stop = nullptr;
    PillButton *m_pauseResume = nullptr;
    QLabel *m_errorLine = nullptr;
    QWidget *m_listDivider = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QWidget *m_panelDivider = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_panelNameRow = nullptr;
    ElidedLabel *m_panelName = nullptr;
    PillButton *m_playPause = nullptr;
    PillButton *m_back = nullptr;
    PillButton *m_forward = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_elapsed = nullptr;
    QLabel *m_total = nullptr;
    PillButton *m_panelSend = nullptr;
    QPointer<QDialog> m_renameDialog;
    QPointer<QDialog> m_calibrationSheet;
};

}  // namespace pvx
