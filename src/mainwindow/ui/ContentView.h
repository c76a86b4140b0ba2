#pragma once

#include "localization/AppLanguage.h"
#include "mainwindow/CardType.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace pvx {

class ArrangeCardsSheet;
class ConsentManager;
class ContentViewState;
class DepthCard;
class PipelineSettingsSheet;
class PromptImportPreviewSheet;
class PromptManager;
class ProposalScreen;
class ProposalView;
class ReaderModel;
class SettingsSheetView;

// The content of the main window: a toolbar (arrange, lock, title, settings) over one scrolling
// column of the work cards in the window's card order, at most 720 points wide and centred. The
// cards are made once and moved when the order changes. The cards that fill the view when it first
// shows are made then, the others right after its first paint (or at once when one of them is asked
// for), so the window comes on screen without waiting for cards below its edge. The view presents
// the arrange sheet, the settings sheet and the preview of a fetched prompt bundle, and the save
// panel of the window's exporter. Its state lives in the ContentViewState the window owns, so a new
// view picks up where the last one was.
class ContentView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnMaxWidth = 720;
    static constexpr int columnSpacing = 12;
    static constexpr int deadlinesMinimumHeight = 420;

    // The view shows the cards over the services the state was made with.
    explicit ContentView(ContentViewState &state, QWidget *parent = nullptr);

    ContentViewState &state() const { return m_state; }
    ReaderModel &model() const;

    // The card of a type, as placed in the column; asking makes every card not made yet.
    QWidget *card(CardType type);
    // The cards in the order the column shows them, every card made.
    QList<QWidget *> columnCards();
    // The screen the legal assistant card shows; the application lists its operations' activities.
    ProposalScreen *proposalScreen();
    // The cards made so far: none until the event loop runs or the view shows, then those the first
    // screen needs until they have been painted, then all.
    int madeCardCount() const { return int(m_cards.size()); }

    // The sheets on screen; nullptr while one is not shown.
    ArrangeCardsSheet *arrangeSheet() const;
    SettingsSheetView *settingsSheet() const;
    PipelineSettingsSheet *pipelineSheet() const;
    PromptImportPreviewSheet *promptSheet() const;

    // The titles and subtitles of the six cards the window frames. selectedFileName stands in for
    // the player's and the legal assistant's subtitle when given.
    static QString frameTitle(CardType type, AppLanguage language);
    static QString frameSubtitle(CardType type, AppLanguage language);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *cardView(CardType type);
    // Makes the cards, in the column's order, that fill a scrolling area of `area`, and waits for
    // them to be painted to make the rest.
    void makeFirstCards(QSize area);
    // The same before the view has a size of its own, at its window's size.
    void makeFirstCardsEarly();
    // Makes every card not made yet, in the column's order, so the keyboard's way through the
    // column follows it.
    void makeRemainingCards();
    // A framed card without content yet: its content is made in it, so it is styled once.
    DepthCard *framedCard(CardType type);
    QWidget *buildToolbar();
    void placeCards();
    void refreshTexts();
    void updateArrangeSheet();
    void updateSettingsSheet();
    void updatePipelineSheet();
    void updatePromptSheet();
    void presentExporter();

    ContentViewState &m_state;
    PromptManager &m_prompts;

    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QHash<CardType, QWidget *> m_cards;
    QPointer<ProposalView> m_proposalView;
    QToolButton *m_arrangeButton = nullptr;
    QToolButton *m_lockButton = nullptr;

    QPointer<ArrangeCardsSheet> m_arrangeSheet;
    QPointer<SettingsSheetView> m_settingsSheet;
    QPointer<PipelineSettingsSheet> m_pipelineSheet;
};

}  // namespace pvx
