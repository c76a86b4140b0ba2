#pragma once

#include "localization/AppLanguage.h"

#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;

namespace pvx {

class ContentViewState;
class DropHintRow;
class PillButton;
class ReaderModel;
class TrackPickerPopup;

// The content of the player card, the remote control of the queue player: the drop hint while a
// drag hovers over the card, the load (last speech) and import buttons, the track button with its
// list, previous / play-pause / next and stop / -10s / +10s, and the position slider with the
// elapsed and total time. Playback state is the model's; the slider keeps the thumb where the user
// holds it (the model's position updates wait) and seeks to it on release.
class PlayerCard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 10;
    // The slider counts milliseconds.
    static constexpr double sliderScale = 1000;

    explicit PlayerCard(ContentViewState &state, QWidget *parent = nullptr);

    // The drop hint in the interface language (English where a language has none of its own).
    static QString dropHintText(AppLanguage language);

    DropHintRow *dropHint() const { return m_dropHint; }
    PillButton *loadButton() const { return m_loadButton; }
    PillButton *importButton() const { return m_importButton; }
    QPushButton *trackButton() const { return m_trackButton; }
    QLabel *trackText() const { return m_trackText; }
    QLabel *trackChevron() const { return m_chevron; }
    PillButton *previousButton() const { return m_previousButton; }
    PillButton *playPauseButton() const { return m_playPauseButton; }
    PillButton *nextButton() const { return m_nextButton; }
    PillButton *stopButton() const { return m_stopButton; }
    PillButton *backButton() const { return m_backButton; }
    PillButton *forwardButton() const { return m_forwardButton; }
    QSlider *positionSlider() const { return m_slider; }
    QLabel *elapsedLabel() const { return m_elapsed; }
    QLabel *durationLabel() const { return m_duration; }
    // The open track list; nullptr while closed.
    TrackPickerPopup *trackPicker() const;

private:
    QHBoxLayout *buildHeader();
    QPushButton *buildTrackButton();
    void buildTransport(QVBoxLayout *layout);
    QVBoxLayout *buildPosition();
    void refresh();
    void refreshPosition();
    void updateTrackPicker();

    ContentViewState &m_state;
    ReaderModel &m_model;
    DropHintRow *m_dropHint = nullptr;
    PillButton *m_loadButton = nullptr;
    PillButton *m_importButton = nullptr;
    QPushButton *m_trackButton = nullptr;
    QLabel *m_trackText = nullptr;
    QLabel *m_chevron = nullptr;
    PillButton *m_previousButton = nullptr;
    PillButton *m_playPauseButton = nullptr;
    PillButton *m_nextButton = nullptr;
    PillButton *m_stopButton = nullptr;
    PillButton *m_backButton = nullptr;
    PillButton *m_forwardButton = nullptr;
    QSlider *m_slider = nullptr;
    QLabel *m_elapsed = nullptr;
    QLabel *m_duration = nullptr;
    QPointer<TrackPickerPopup> m_picker;
};

}  // namespace pvx
