#include "mainwindow/ui/ContentView.h"

#include "backend/ConsentManager.h"
#include "common/Icons.h"
#include "common/UserDefaults.h"
#include "common/ui/DepthCard.h"
#include "common/ui/Visibility.h"
#include "deadlines/ui/DeadlinesView.h"
#include "dictaphone/ui/DictaphoneCard.h"
#include "localization/UIStr.h"
#include "mainwindow/ContentViewState.h"
#include "mainwindow/ui/ArrangeCardsSheet.h"
#include "mainwindow/ui/CorpusIurisCard.h"
#include "mainwindow/ui/MediaImportCard.h"
#include "mainwindow/ui/MediokonverzioCard.h"
#include "mainwindow/ui/PipelineCard.h"
#include "mainwindow/ui/PipelineSettingsSheet.h"
#include "mainwindow/ui/PlayerCard.h"
#include "prompts/PromptManager.h"
#include "prompts/ui/PromptImportPreviewPresenter.h"
#include "prompts/ui/PromptImportPreviewSheet.h"
#include "proposal/ProposalState.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/screen/ui/ProposalView.h"
#include "reader/ReaderModel.h"
#include "scanner/ui/ScannerCard.h"
#include "settings/BiometricLockManager.h"
#include "settings/ui/SettingsSheetView.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pvx {

ContentView::ContentView(ContentViewState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_prompts(state.services().prompts)
{
    setObjectName(QStringLiteral("contentView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolbar());

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("cardScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget(m_scroll);
    page->setObjectName(QStringLiteral("cardPage"));
    auto *pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(16, 16, 16, 16);
    m_column = new QWidget(page);
    m_column->setObjectName(QStringLiteral("cardColumn"));
    m_column->setMaximumWidth(columnMaxWidth);
    // Takes all the width offered up to the maximum, centred in what is left.
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(0, 0, 0, 0);
    m_columnLayout->setSpacing(columnSpacing);
    // The column takes the width first, up to its maximum; the two spacers share what is left.
    pageLayout->addStretch(1);
    pageLayout->addWidget(m_column, 1000);
    pageLayout->addStretch(1);
    m_scroll->setWidget(page);
    layout->addWidget(m_scroll, 1);

    m_columnLayout->addStretch();
    // Once the event loop runs, which is while a window that holds the view waits for the keychain
    // to answer, unless the view has shown before.
    QTimer::singleShot(0, this, &ContentView::makeFirstCardsEarly);

    ReaderModel &reader = model();
    connect(&m_state, &ContentViewState::cardOrderChanged, this, &ContentView::placeCards);
    connect(&reader, &ReaderModel::uiLanguageChanged, this, &ContentView::refreshTexts);
    connect(&reader, &ReaderModel::selectedAudioURLChanged, this, &ContentView::refreshTexts);
    connect(&reader, &ReaderModel::selectedDocumentURLChanged, this, &ContentView::refreshTexts);
    connect(&m_state.services().proposal.state(), &ProposalState::uploadedFileURLChanged, this,
            &ContentView::refreshTexts);
    connect(&m_state, &ContentViewState::showArrangeSheetChanged, this, &ContentView::updateArrangeSheet);
    connect(&m_state, &ContentViewState::showSettingsSheetChanged, this, &ContentView::updateSettingsSheet);
    connect(&m_state, &ContentViewState::showPipelineSheetChanged, this, &ContentView::updatePipelineSheet);
    connect(&m_prompts, &PromptManager::pendingBundleChanged, this, &ContentView::updatePromptSheet);
    connect(&m_state, &ContentViewState::exporterPresentationRequested, this, &ContentView::presentExporter);
    refreshTexts();
    updateArrangeSheet();
    updateSettingsSheet();
    updatePipelineSheet();
    updatePromptSheet();
    if (m_state.exporter().isPresentingExporter())
        presentExporter();
}

ReaderModel &ContentView::model() const
{
    return m_state.model();
}

ArrangeCardsSheet *ContentView::arrangeSheet() const
{
    return m_arrangeSheet;
}

SettingsSheetView *ContentView::settingsSheet() const
{
    return m_settingsSheet;
}

PipelineSettingsSheet *ContentView::pipelineSheet() const
{
    return m_pipelineSheet;
}

PromptImportPreviewSheet *ContentView::promptSheet() const
{
    return PromptImportPreviewPresenter::of(m_prompts).sheet();
}

QWidget *ContentView::buildToolbar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("contentToolbar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(6);

    m_arrangeButton = new QToolButton(bar);
    m_arrangeButton->setObjectName(QStringLiteral("arrangeButton"));
    m_arrangeButton->setIcon(Icons::icon(QStringLiteral("rectangle.3.group")));
    m_arrangeButton->setAutoRaise(true);
    connect(m_arrangeButton, &QToolButton::clicked, this, [this] { m_state.setShowArrangeSheet(true); });
    row->addWidget(m_arrangeButton);

    // Offered only while a fingerprint reader can be used; the lock's cached answer shows or hides it.
    m_lockButton = new QToolButton(bar);
    m_lockButton->setObjectName(QStringLiteral("lockButton"));
    m_lockButton->setIcon(Icons::icon(QStringLiteral("touchid")));
    m_lockButton->setAutoRaise(true);
    BiometricLockManager &lock = m_state.services().lock;
    m_lockButton->setHidden(!lock.canUseBiometrics());
    connect(m_lockButton, &QToolButton::clicked, this, [&lock] {
        if (lock.canUseBiometrics())
            lock.lockNow();
    });
    connect(&lock, &BiometricLockManager::canUseBiometricsChanged, m_lockButton,
            [button = m_lockButton, &lock] { button->setHidden(!lock.canUseBiometrics()); });
    row->addWidget(m_lockButton);

    // Equal space either side keeps the product name centred over the window.
    auto *left = new QWidget(bar);
    left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(left);
    auto *title = new QLabel(QStringLiteral("Parlavox"), bar);
    title->setObjectName(QStringLiteral("toolbarTitle"));
    QFont font = title->font();
    font.setPixelSize(15);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    row->addWidget(title);
    auto *right = new QWidget(bar);
    right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(right);

    auto *settings = new QToolButton(bar);
    settings->setObjectName(QStringLiteral("settingsButton"));
    settings->setIcon(Icons::icon(QStringLiteral("gearshape")));
    settings->setToolTip(UIStr::label(UIStr::LabelKey::settingsButtonTooltip, model().uiLanguage()));
    settings->setAutoRaise(true);
    connect(settings, &QToolButton::clicked, this, [this] { m_state.setShowSettingsSheet(true); });
    row->addWidget(settings);
    return bar;
}

QString ContentView::frameTitle(CardType type, AppLanguage language)
{
    switch (type) {
    case CardType::pipeline:
        return UIStr::label(UIStr::LabelKey::pipelineTitle, language);
    case CardType::mediaImport:
        return UIStr::label(UIStr::LabelKey::mediaImportTitle, language);
    case CardType::player:
        return UIStr::label(UIStr::LabelKey::playerTitle, language);
    case CardType::proposal:
        return UIStr::label(UIStr::LabelKey::proposalTitle, language);
    case CardType::corpusIuris:
        return QStringLiteral("Zirudi Razoz");
    case CardType::deadlines:
        return UIStr::label(UIStr::LabelKey::frameDeadlinesTitle, language);
    default:
        return {};
    }
}

QString ContentView::frameSubtitle(CardType type, AppLanguage language)
{
    switch (type) {
    case CardType::pipeline:
        return UIStr::label(UIStr::LabelKey::framePipelineSubtitle, language);
    case CardType::mediaImport:
        return UIStr::label(UIStr::LabelKey::frameMediaImportSubtitle, language);
    case CardType::player:
        return UIStr::label(UIStr::LabelKey::framePlayerSubtitle, language);
    case CardType::proposal:
        return UIStr::label(UIStr::LabelKey::frameProposalSubtitle, language);
    case CardType::corpusIuris:
        return UIStr::label(UIStr::LabelKey::frameCorpusIurisSubtitle, language);
    case CardType::deadlines:
        return UIStr::label(UIStr::LabelKey::frameDeadlinesSubtitle, language);
    default:
        return {};
    }
}

DepthCard *ContentView::framedCard(CardType type)
{
    const AppLanguage language = model().uiLanguage();
    auto *card = new DepthCard(frameTitle(type, language), frameSubtitle(type, language), frameAccentColor(type),
                               m_state.services().defaults, ContentViewState::collapseKey(type), std::nullopt, nullptr,
                               m_column);
    card->setObjectName(QStringLiteral("card_") + toRaw(type));
    return card;
}

QWidget *ContentView::cardView(CardType type)
{
    switch (type) {
    case CardType::mediokonverzio:
        return new MediokonverzioCard(m_state.pipeline(), m_state.exporter(), m_state.services().defaults, m_column);
    case CardType::dictaphone:
        return new DictaphoneCard(m_state.services().dictaphone, m_state.services().defaults, m_column);
    case CardType::scanner:
        return new ScannerCard(m_state.services().scanner, m_state.pipeline(), m_state.services().defaults, m_column);
    default:
        break;
    }
    DepthCard *card = framedCard(type);
    QWidget *content = nullptr;
    switch (type) {
    case CardType::pipeline:
        content = new PipelineCard(m_state, m_prompts, card);
        break;
    case CardType::mediaImport:
        content = new MediaImportCard(m_state, card);
        card->setAcceptDrops(true);
        card->installEventFilter(this);
        break;
    case CardType::player:
        content = new PlayerCard(m_state, card);
        card->setAcceptDrops(true);
        card->installEventFilter(this);
        break;
    case CardType::proposal:
        m_proposalView = new ProposalView(m_state.services().proposal, m_state.services().validity, card);
        // The card's own title is the screen's title; the screen shows only its detected category.
        m_proposalView->setShowsTitle(false);
        content = m_proposalView;
        break;
    case CardType::corpusIuris:
        content = new CorpusIurisCard(m_state, card);
        break;
    case CardType::deadlines: {
        const ContentServices &services = m_state.services();
        if (services.deadlines && services.clock) {
            content = new DeadlinesView(
                DeadlineViewServices{*services.deadlines, *services.clock, services.language}, card);
        } else {
            content = new QWidget(card);
            content->setObjectName(QStringLiteral("deadlinesView"));
        }
        content->setMinimumHeight(deadlinesMinimumHeight);
        break;
    }
    default:
        break;
    }
    card->setContent(content);
    return card;
}

QWidget *ContentView::card(CardType type)
{
    makeRemainingCards();
    return m_cards.value(type);
}

ProposalScreen *ContentView::proposalScreen()
{
    makeRemainingCards();
    return m_proposalView ? &m_proposalView->screen() : nullptr;
}

void ContentView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The first size reaches the view as it is about to show, its layout already set: the cards
    // made now show with it.
    if (m_cards.isEmpty())
        makeFirstCards(m_scroll->size());
}

void ContentView::makeFirstCardsEarly()
{
    // The window has been laid out (its first page may be the wait for the keychain), the view not
    // yet: it can be as large as its window.
    if (m_cards.isEmpty())
        makeFirstCards(window()->size());
}

void ContentView::makeFirstCards(QSize area)
{
    // Measured at the column's width, which is the area's less the page's margins and a scroll bar.
    const QMargins margins = m_scroll->widget()->layout()->contentsMargins();
    const int scrollBar = m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    const int columnWidth =
        std::clamp(area.width() - margins.left() - margins.right() - scrollBar, 1, int(columnMaxWidth));
    int filled = margins.top();
    for (CardType type : m_state.cardOrder()) {
        if (!m_cards.isEmpty() && filled >= area.height())
            break;
        QWidget *card = cardView(type);
        m_cards.insert(type, card);
        // Styled now to be measured: the window shows it, so this is no extra work.
        card->ensurePolished();
        filled += (card->hasHeightForWidth() ? card->heightForWidth(columnWidth) : card->sizeHint().height())
            + columnSpacing;
    }
    placeCards();
    refreshTexts();
    // The rest once these have been painted.
    if (m_cards.size() < allCases<CardType>().size())
        m_column->installEventFilter(this);
}

void ContentView::makeRemainingCards()
{
    if (m_cards.size() == allCases<CardType>().size())
        return;
    m_column->removeEventFilter(this);
    for (CardType type : m_state.cardOrder()) {
        if (!m_cards.contains(type))
            m_cards.insert(type, cardView(type));
    }
    for (CardType type : allCases<CardType>()) {
        if (!m_cards.contains(type))
            m_cards.insert(type, cardView(type));
    }
    placeCards();
    refreshTexts();
    // Made in a column already on screen, they show now rather than an event later, and the page
    // takes their height at once: showing them lays the column out in the page's old height, and
    // until the page has grown (an event later) the cards would lie squeezed in it. Made before,
    // they show with the column.
    if (m_column->isVisible()) {
        for (QWidget *card : std::as_const(m_cards))
            setShown(card, true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

QList<QWidget *> ContentView::columnCards()
{
    makeRemainingCards();
    QList<QWidget *> cards;
    for (int i = 0; i < m_columnLayout->count(); ++i) {
        if (QWidget *widget = m_columnLayout->itemAt(i)->widget())
            cards.append(widget);
    }
    return cards;
}

void ContentView::placeCards()
{
    // The same card widgets, moved: a card keeps whatever it holds when the order changes.
    const CardTypeList &order = m_state.cardOrder();
    for (QWidget *card : std::as_const(m_cards))
        m_columnLayout->removeWidget(card);
    int index = 0;
    for (CardType type : order) {
        if (QWidget *card = m_cards.value(type))
            m_columnLayout->insertWidget(index++, card);
    }
}

void ContentView::refreshTexts()
{
    const AppLanguage language = model().uiLanguage();
    const std::optional<QString> fileName = m_state.selectedFileName();
    for (CardType type : {CardType::pipeline, CardType::mediaImport, CardType::player, CardType::proposal,
                          CardType::corpusIuris, CardType::deadlines}) {
        auto *card = static_cast<DepthCard *>(m_cards.value(type));
        if (!card)
            continue;  // not made yet: it is given its texts when it is
        card->setTitle(frameTitle(type, language));
        const bool showsFile = type == CardType::player || type == CardType::proposal;
        std::optional<QString> shown = showsFile ? fileName : std::nullopt;
        // The legal assistant names the document it works on once one is loaded there, not an
        // older file of the reading side.
        if (type == CardType::proposal) {
            const QUrl uploaded = m_state.services().proposal.state().uploadedFileURL();
            if (!uploaded.isEmpty() && !uploaded.fileName().isEmpty())
                shown = uploaded.fileName();
        }
        card->setSubtitle(shown ? *shown : frameSubtitle(type, language));
    }
    const QString arrange = UIStr::label(UIStr::LabelKey::arrangeCardsTitle, language);
    m_arrangeButton->setToolTip(arrange);
    m_arrangeButton->setAccessibleName(arrange);
    if (m_lockButton) {
        const QString lock = UIStr::label(UIStr::LabelKey::biometricSettingLabel, language);
        m_lockButton->setToolTip(lock);
        m_lockButton->setAccessibleName(lock);
    }
}

void ContentView::updateArrangeSheet()
{
    if (m_state.showArrangeSheet() && !m_arrangeSheet) {
        m_arrangeSheet = new ArrangeCardsSheet(m_state, this);
        m_arrangeSheet->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_arrangeSheet, &QDialog::finished, this, [this] { m_state.setShowArrangeSheet(false); });
        m_arrangeSheet->open();
    } else if (!m_state.showArrangeSheet() && m_arrangeSheet) {
        m_arrangeSheet->close();
    }
}

void ContentView::updateSettingsSheet()
{
    if (m_state.showSettingsSheet() && !m_settingsSheet) {
        Binding<bool> presented([this] { return m_state.showSettingsSheet(); },
                                [this](bool shown) { m_state.setShowSettingsSheet(shown); });
        const ContentServices &services = m_state.services();
        m_settingsSheet = new SettingsSheetView(model(), m_prompts, services.defaults, services.databaseUpdater,
                                                services.lock, presented, this);
        m_settingsSheet->setAttribute(Qt::WA_DeleteOnClose);
        m_settingsSheet->open();
    } else if (!m_state.showSettingsSheet() && m_settingsSheet) {
        m_settingsSheet->close();
    }
}

void ContentView::updatePipelineSheet()
{
    if (m_state.showPipelineSheet() && !m_pipelineSheet) {
        m_pipelineSheet = new PipelineSettingsSheet(m_state, this);
        m_pipelineSheet->setAttribute(Qt::WA_DeleteOnClose);
        m_pipelineSheet->open();
    } else if (!m_state.showPipelineSheet() && m_pipelineSheet) {
        m_pipelineSheet->close();
    }
}

void ContentView::updatePromptSheet()
{
    // One presenter per manager: the prompt version panel asks the same one, so a pending bundle
    // is shown once, and a close other than by the sheet's buttons turns it down.
    if (m_prompts.hasPendingBundle())
        PromptImportPreviewPresenter::of(m_prompts).present(this);
}

void ContentView::presentExporter()
{
    // After the current event, so the save panel never runs inside the code that asked for it. The
    // outcome is not shown: the exporter is idle again in every case.
    QTimer::singleShot(0, this, [this] {
        if (m_state.exporter().isPresentingExporter())
            m_state.exporter().presentExporter(window());
    });
}

bool ContentView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_column) {
        // The window puts its picture on screen once every part of it has painted; the queued
        // call comes after that.
        if (event->type() == QEvent::Paint) {
            m_column->removeEventFilter(this);
            QTimer::singleShot(0, this, &ContentView::makeRemainingCards);
        }
        return false;
    }
    const bool media = watched == m_cards.value(CardType::mediaImport);
    const bool player = watched == m_cards.value(CardType::player);
    if (!media && !player)
        return QWidget::eventFilter(watched, event);
    const auto setTargeted = [&](bool targeted) {
        if (media)
            m_state.setIsMediaDragTargeted(targeted);
        else
            m_state.setIsPlayerDragTargeted(targeted);
    };
    switch (event->type()) {
    case QEvent::DragEnter: {
        // Only a drag that carries a local file is taken; text and web addresses are refused.
        auto *drag = static_cast<QDragEnterEvent *>(event);
        if (!ContentViewState::droppedFileURL(drag->mimeData())) {
            drag->ignore();
            return true;
        }
        drag->acceptProposedAction();
        setTargeted(true);
        return true;
    }
    case QEvent::DragMove: {
        // Every move over the frame is answered too, so the drop stays offered wherever it hovers.
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (ContentViewState::droppedFileURL(move->mimeData()))
            move->acceptProposedAction();
        else
            move->ignore();
        return true;
    }
    case QEvent::DragLeave:
        setTargeted(false);
        return true;
    case QEvent::Drop: {
        setTargeted(false);
        auto *drop = static_cast<QDropEvent *>(event);
        // The first file only, to the card's own handler; the routing is the view state's.
        const bool taken = ContentViewState::loadDroppedFileURL(
            drop->mimeData(), [this, media](const QString &extension, const QUrl &url) {
                if (media)
                    m_state.importDroppedMedia(extension, url);
                else
                    m_state.takePlayerDrop(extension, url);
            });
        if (taken)
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

}  // namespace pvx

#include "moc_ContentView.cpp"
