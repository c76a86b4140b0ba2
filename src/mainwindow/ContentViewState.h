#pragma once

#include "common/Property.h"
#include "documents/SaveAsExporter.h"
#include "localization/UIStr.h"
#include "mainwindow/CardOrderModel.h"
#include "mainwindow/CardType.h"
#include "mainwindow/ContentServices.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class QMimeData;

namespace pvx {

class PipelineSchemaStore;
class ReaderModel;
class ReaderPipeline;
enum class UCCCrossRefDirection;

using CardTypeList = QList<CardType>;

// The main window's view state: what the content view and its cards share and what must outlive a
// re-creation of the view (the window owns one for its life). The card order starts as the stored
// order when the state is made and is stored at every change. The window's one save-as exporter
// lives here too, and the three menu notifications are answered here.
class ContentViewState : public QObject
{
    Q_OBJECT

    // The preset-name field of the pipeline settings sheet.
    PVX_PROPERTY(QString, schemaName, setSchemaName);
    // The link field of the media import card, and whether it holds a video-page link.
    PVX_PROPERTY(QString, mediaURLInput, setMediaURLInput);
    PVX_PROPERTY(bool, mediaURLIsYouTube, setMediaURLIsYouTube, false);
    // A drag hovers over the media import card or the player card.
    PVX_PROPERTY(bool, isMediaDragTargeted, setIsMediaDragTargeted, false);
    PVX_PROPERTY(bool, isPlayerDragTargeted, setIsPlayerDragTargeted, false);
    PVX_PROPERTY(bool, showTrackPicker, setShowTrackPicker, false);
    // The sheets the window presents.
    PVX_PROPERTY(bool, showArrangeSheet, setShowArrangeSheet, false);
    PVX_PROPERTY(bool, showSettingsSheet, setShowSettingsSheet, false);
    PVX_PROPERTY(bool, showPipelineSheet, setShowPipelineSheet, false);
    // The order of the cards in the column; stored at every change.
    PVX_PROPERTY_OWN_SETTER(pvx::CardTypeList, cardOrder, setCardOrder);
    // The download of a media link under way: bytes so far and the announced total (-1 while the
    // server announced none). Both start again at every change of the model's stage.
    PVX_PROPERTY(qint64, mediaDownloadReceived, setMediaDownloadReceived, 0);
    PVX_PROPERTY(qint64, mediaDownloadTotal, setMediaDownloadTotal, -1);

public:
    // The panel title of chooseAudioFilesForPlayer, the same in every language.
    static inline const QString playerOpenPanelTitle =
        UIStr::label(UIStr::LabelKey::playerOpenPanelTitle, AppLanguage::hu);

    // File-name extensions the player card's drop takes as audio, and those the media import
    // card's drop sends to video import.
    static const QStringList &audioExts();
    static const QStringList &videoExts();

    // The user default holding the collapse flag of a card the window frames; none for the cards
    // that frame themselves (media conversion, dictaphone, scanner).
    static std::optional<QString> collapseKey(CardType type);

    // The state works on the pipeline's model and loads the player through its intake; the card
    // order, the pipeline presets and the menu notifications are those of the services given,
    // which the window's root and cards use too.
    explicit ContentViewState(const ContentServices &services, QObject *parent = nullptr);

    const ContentServices &services() const { return m_services; }

    ReaderPipeline &pipeline() const { return m_pipeline; }
    ReaderModel &model() const { return m_model; }
    SaveAsExporter &exporter() { return m_exporter; }
    PipelineSchemaStore &schemaStore() const { return m_schemaStore; }
    // The card order as an item model (titles in the interface language); follows cardOrder, and
    // a drag of its rows moves the cards (moveCards).
    CardOrderModel &cardOrderModel() { return m_cardOrderModel; }

    // Stores the mode's raw value under "ucc_launch_direction" and opens the cross-reference window
    // ("ucc-crossref"), which applies it.
    void openCrossRefWindow(UCCCrossRefDirection direction);

    // The last path component of the selected audio file, else of the selected document, else none.
    std::optional<QString> selectedFileName() const;

    // Offers text in the save panel as <baseName>.txt (CR LF turned into LF, UTF-8) through the
    // exporter; an empty text does nothing.
    QCoro::Task<void> exportModelText(QString text, QString baseName);

    // Asks for audio files after the caller has returned and loads them into the player: one file
    // on its own, several as one queue in the panel's order; cancelling does nothing. window is the
    // panel's owner.
    void chooseAudioFilesForPlayer(QObject *window = nullptr);

    // The arrange sheet's actions: a move of rows, and back to every card in declaration order.
    void moveCards(const QList<int> &offsets, int destination);
    void resetCardOrder();

    // --- Dropped files (the media import card and the player card) -----------------------------

    // Takes the lowercased extension and the URL of a dropped file.
    using DroppedFileHandler = std::function<void(const QString &extension, const QUrl &url)>;
    // The file a drag carries: its first URL when that is a local file; none for text, web
    // addresses and drags without URLs. Later files are never looked at.
    static std::optional<QUrl> droppedFileURL(const QMimeData *data);
    // Hands the dropped file (droppedFileURL) with its lowercased extension to `handler`. False,
    // and nothing handed over, when the drop carries no file.
    static bool loadDroppedFileURL(const QMimeData *data, const DroppedFileHandler &handler);

    // --- Media import card --------------------------------------------------------------------

    // The media card's drop: a video extension goes to the video import, anything else to the
    // audio import, whatever the file really holds.
    void importDroppedMedia(const QString &extension, const QUrl &url);
    // The video button: one video file through the open panel into the video import; cancelling
    // does nothing. window is the panel's owner.
    void openVideoPanel(QObject *window = nullptr);
    // The download button is usable while the link field holds more than white space.
    bool canDownloadMediaURL() const;
    // Hands the link field to the link import (which trims and judges it), then empties the field
    // and hides the video-link hint at once.
    void downloadMediaURL();
    // The download progress as the card shows it, "12.3 / 48.0 MB" or "12.3 MB" without a total;
    // empty before the first byte.
    static QString downloadProgressText(qint64 received, qint64 total);

    // --- Player card --------------------------------------------------------------------------

    // "Track: 2/5" in the interface language (the current index counted from 1), or the empty
    // queue's text.
    QString playerTrackText() const;
    // Minutes and seconds, "62:05"; the minutes run on past 59. Negative, infinite and
    // not-a-number times read "0:00".
    static QString formatPlaybackTime(double seconds);
    // The top of the position slider's range: the duration, at least 0.01 so the range is never empty.
    static double playerSliderUpper(double duration);
    // The track button: opens the track list while the queue holds a track.
    void openTrackPicker();
    // A row of the track list: plays the queue again from that row, titled by its file name, and
    // closes the list (a row outside the queue only closes it).
    void selectPlayerTrack(int row);
    // Moves the current track by `offset` seconds from the shown position, never below 0; past the
    // end is left to the player. Nothing without a player.
    void seekPlayerBy(double offset);
    // Moves the current track to `seconds` (the slider's release), never below 0. Nothing without
    // a player.
    void seekPlayerTo(double seconds);
    // The player card's drop: files with an audio extension are imported and then played; any
    // other file is ignored.
    void takePlayerDrop(const QString &extension, const QUrl &url);
    // Imports the file as the selected audio and plays the copy once the import has succeeded and
    // no later audio import has taken its place. The result is whether it plays.
    QCoro::Task<bool> importDroppedAudio(QUrl url);

Q_SIGNALS:
    // The exporter has a document to offer: the view shows the save panel for its window.
    void exporterPresentationRequested();

private:
    void answerNotifications();
    void loadIntoPlayer(const QList<QUrl> &files);
    void followModel();

    const ContentServices m_services;
    ReaderPipeline &m_pipeline;
    ReaderModel &m_model;
    PipelineSchemaStore &m_schemaStore;
    SaveAsExporter m_exporter;
    CardOrderModel m_cardOrderModel;
};

}  // namespace pvx
