#pragma once

#include "common/Property.h"
#include "documents/SaveAsExporter.h"
#include "mainwindow/CardType.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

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

public:
    // The panel title of chooseAudioFilesForPlayer, the same in every language.
    static inline const QString playerOpenPanelTitle = QStringLiteral("Hangfájlok betöltése a lejátszóba");

    // File-name extensions the player card's drop takes as audio, and those the media import
    // card's drop sends to video import.
    static const QStringList &audioExts();
    static const QStringList &videoExts();

    // The user default holding the collapse flag of a card the window frames; none for the cards
    // that frame themselves (media conversion, dictaphone, scanner).
    static std::optional<QString> collapseKey(CardType type);

    // The state works on the pipeline's model and loads the player through its intake. The
    // pipeline presets are those of the shared store unless a store is given.
    explicit ContentViewState(ReaderPipeline &pipeline, QObject *parent = nullptr);
    ContentViewState(ReaderPipeline &pipeline, PipelineSchemaStore &schemaStore, QObject *parent = nullptr);

    ReaderPipeline &pipeline() const { return m_pipeline; }
    ReaderModel &model() const { return m_model; }
    SaveAsExporter &exporter() { return m_exporter; }
    PipelineSchemaStore &schemaStore() const { return m_schemaStore; }

    // Stores the mode's raw value under "ucc_launch_direction" and opens the cross-reference window
    // ("ucc-crossref"), which applies it.
    static void openCrossRefWindow(UCCCrossRefDirection direction);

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

Q_SIGNALS:
    // The exporter has a document to offer: the view shows the save panel for its window.
    void exporterPresentationRequested();

private:
    void answerNotifications();
    void loadIntoPlayer(const QList<QUrl> &files);

    ReaderPipeline &m_pipeline;
    ReaderModel &m_model;
    PipelineSchemaStore &m_schemaStore;
    SaveAsExporter m_exporter;
};

}  // namespace pvx
