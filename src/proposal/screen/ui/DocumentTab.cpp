/*
 * Arranges the sections of the document form in one scrolling column and shows or hides them from
 * ProposalState. Nearly all signals lead to the same refresh(), which recomputes visibility from
 * scratch, so the order in which they arrive does not matter. The middle group is built on first
 * need by ensureMiddle(), and until then its member pointers must not be used directly. Drags over
 * the tab set a flag in the state, which comes back through refresh() as the outline, while the
 * dropped data goes to ProposalScreen.
 */
#include "proposal/screen/ui/DocumentTab.h"

#include "common/Icons.h"
#include "common/Text.h"
#include "common/ui/FocusPlace.h"
#include "localization/UIStr.h"
#include "proposal/facts/ui/TenyallasSection.h"
#include "proposal/screen/ProposalScreen.h"
#include "proposal/screen/ui/CaseHistorySection.h"
#include "proposal/screen/ui/CaseNotesCard.h"
#include "proposal/screen/ui/CaseSettingsSections.h"
#include "proposal/screen/ui/DocumentInputSection.h"
#include "proposal/screen/ui/SuggestionCard.h"
#include "proposal/ui/ProposalStyle.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;

namespace {

// The purple outline laid over the tab while a drag hovers over it.
class DropOutline : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(purple(), 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on the path, so half of it falls outside the rectangle.
        // Moving each side in by 1 keeps the whole stroke within the widget instead of clipping it
        // at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }
};

QProgressBar *spinner(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    // An equal minimum and maximum of 0 make the bar a busy indicator, so it needs no value.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(14, 8);
    return bar;
}

}  // namespace

QString DocumentTab::resumeTitle(AppLanguage language, int done, int total)
{
    // The first arg() fills the lowest-numbered place marker and the second the next one, so done
    // must come before total: with 3 and 10, the first marker becomes 3 and the other 10.
    return UIStr::label(UIStr::LabelKey::interruptedAnalysisTitle, language).arg(done).arg(total);
}

QString DocumentTab::resumeSubtitle(AppLanguage language)
{
    return UIStr::label(UIStr::LabelKey::clickToContinue, language);
}

DocumentTab::DocumentTab(ProposalScreen &screen, TenyallasActions &facts, QWidget *parent)
    : ContentHeightScrollArea(parent), m_screen(screen)
{
    setObjectName(QStringLiteral("documentTab"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAcceptDrops(true);
    // In a scroll area the viewport lies under the pointer and gets the drag events, which are
    // then passed on to the handlers of this class. It therefore has to accept drops as well.
    viewport()->setAcceptDrops(true);

    // Made in its viewport: a finished subtree moved under the styled card would be styled twice.
    auto *content = new QWidget(viewport());
    content->setObjectName(QStringLiteral("documentTabContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(16);
    // Taken while empty: taking a widget shows it, which would polish and lay out everything
    // already in it long before the window shows.
    setWidget(content);

    m_input = new DocumentInputSection(screen, content);
    column->addWidget(m_input);

    // The group shown while there is a document is filled when it is first shown (most starts
    // have no document); a placeholder, never shown, holds its place in the focus chain.
    m_middle = new QWidget(content);
    m_middle->setObjectName(QStringLiteral("middleGroup"));
    auto *middle = new QVBoxLayout(m_middle);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(16);
    column->addWidget(m_middle);
    m_middlePlace = makeFocusPlace(QStringLiteral("pendingMiddleGroup"), m_middle);

    buildErrorLine(content, column);
    buildSuggestionAndFacts(facts, content, column);
    column->addStretch();

    // A child of the tab and not of the content, so it frames the visible area and does not scroll
    // away. It is in no layout, which is why resizeEvent() has to size it.
    m_outline = new DropOutline(this);
    m_outline->setObjectName(QStringLiteral("dropOutline"));
    // Keeps the outline from taking mouse events meant for the form beneath it.
    m_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_outline->hide();

    ProposalState &state = screen.state();
    // The signals can share one loop because their pointers all have the same type. Several of
    // them may follow one user action, and each runs a full refresh, so refresh() has to stay
    // harmless when repeated.
    for (auto signal : {&ProposalState::documentTextChanged, &ProposalState::uploadedFileURLChanged,
                        &ProposalState::isAnalyzingChanged, &ProposalState::isOCRRunningChanged,
                        &ProposalState::selectedJurisdictionsChanged, &ProposalState::analysisCompleteChanged,
                        &ProposalState::analysisProgressChanged, &ProposalState::analysisStatusChanged,
                        &ProposalState::errorMessageChanged, &ProposalState::resumeCheckpointChanged,
                        &ProposalState::isDragTargetedChanged, &ProposalState::showSuggestionBannerChanged})
        connect(&state, signal, this, &DocumentTab::refresh);
    connect(&screen.model(), &ReaderModel::uiLanguageChanged, this, &DocumentTab::refresh);
    refresh();
}

// Fills the group shown while there is a document: the case settings, the notes, the case
// history, the resume banner, the analyse row and the progress.
void DocumentTab::ensureMiddle()
{
    // The placeholder doubles as the mark that the group is still unfilled. Once it is gone,
    // further calls return here, so the sections are built and connected a single time.
    if (!m_middlePlace)
        return;
    // The cast holds because the constructor gave m_middle a QVBoxLayout; another kind of layout
    // there would have to be changed here too.
    auto *middle = static_cast<QVBoxLayout *>(m_middle->layout());
    m_settings = new CaseSettingsSections(m_screen, m_middle);
    middle->addWidget(m_settings);
    m_notes = new CaseNotesCard(m_screen, m_middle);
    middle->addWidget(m_notes);
    m_history = new CaseHistorySection(m_screen, m_middle);
    middle->addWidget(m_history);
    buildResumeBanner(middle);
    buildAnalyzeRow(middle);
    buildProgress(middle);
    // The new widgets take over the placeholder's position in the focus chain, so this must come
    // after they are all built and before the placeholder is deleted.
    takeFocusPlace(m_middle, m_middlePlace);
    delete m_middlePlace;
    // Must be cleared before refreshMiddle(), which returns at once while the pointer is set and
    // would leave the new widgets without texts or state.
    m_middlePlace = nullptr;
    refreshMiddle();
}

// Fills the group if needed before returning it, as do the accessors below for its parts. A caller
// thus gets a real widget even when no document has been given yet; the group's visibility is not
// changed by this.
QWidget *DocumentTab::middleGroup()
{
    ensureMiddle();
    return m_middle;
}

QPushButton *DocumentTab::resumeBanner()
{
    ensureMiddle();
    return m_banner;
}

QPushButton *DocumentTab::analyzeButton()
{
    ensureMiddle();
    return m_analyze;
}

QWidget *DocumentTab::ocrLine()
{
    ensureMiddle();
    return m_ocrLine;
}

QWidget *DocumentTab::progressBlock()
{
    ensureMiddle();
    return m_progress;
}

QProgressBar *DocumentTab::progressBar()
{
    ensureMiddle();
    return m_progressBar;
}

CaseSettingsSections *DocumentTab::settings()
{
    ensureMiddle();
    return m_settings;
}

CaseNotesCard *DocumentTab::notes()
{
    ensureMiddle();
    return m_notes;
}

CaseHistorySection *DocumentTab::caseHistory()
{
    ensureMiddle();
    return m_history;
}

// The banner that resumes an interrupted analysis.
void DocumentTab::buildResumeBanner(QVBoxLayout *middle)
{
    m_banner = flatButton(QStringLiteral("resumeBanner"), m_middle);
    Style::setRoundedBox(m_banner, Style::scaledAlpha(orange(), 0.12), 8, Style::scaledAlpha(orange(), 0.4));
    auto *bannerRow = new QHBoxLayout(m_banner);
    bannerRow->setContentsMargins(12, 8, 12, 8);
    bannerRow->setSpacing(8);
    auto *bannerIcon = new QLabel(m_banner);
    bannerIcon->setPixmap(Icons::icon(QStringLiteral("arrow.clockwise.circle.fill")).pixmap(18, 18));
    auto *bannerLines = new QVBoxLayout;
    bannerLines->setSpacing(1);
    m_bannerTitle = label({}, 12, QFont::DemiBold, palette().text().color(), m_banner);
    m_bannerSubtitle = label({}, 10, QFont::Normal, secondary(), m_banner);
    bannerLines->addWidget(m_bannerTitle);
    bannerLines->addWidget(m_bannerSubtitle);
    auto *chevron = new QLabel(m_banner);
    chevron->setPixmap(Icons::icon(QStringLiteral("chevron.right")).pixmap(11, 11));
    bannerRow->addWidget(bannerIcon);
    bannerRow->addLayout(bannerLines, 1);
    bannerRow->addWidget(chevron);
    // The search covers the children present at this moment, so it has to follow the creation of
    // all the labels. A label added later would take the mouse events meant for the banner.
    for (QWidget *w : m_banner->findChildren<QWidget *>())
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A QPushButton works out its size from its own text and icon and not from a layout inside it.
    // Without this minimum the two lines of the banner could be squeezed.
    m_banner->setMinimumHeight(bannerRow->sizeHint().height());
    // Calls the same method as the analyse button and passes nothing about the checkpoint, so the
    // choice between resuming and starting anew does not lie in this class.
    connect(m_banner, &QPushButton::clicked, this, [this] { m_screen.startAnalysis(); });
    middle->addWidget(m_banner);
}

// The analyse button and the text-recognition line.
void DocumentTab::buildAnalyzeRow(QVBoxLayout *middle)
{
    m_analyze = flatButton(QStringLiteral("analyzeButton"), m_middle);
    m_analyze->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_analyze, &QPushButton::clicked, this, [this] { m_screen.startAnalysis(); });
    middle->addWidget(m_analyze);

    m_ocrLine = new QWidget(m_middle);
    m_ocrLine->setObjectName(QStringLiteral("ocrLine"));
    auto *ocrRow = new QHBoxLayout(m_ocrLine);
    ocrRow->setContentsMargins(0, 0, 0, 0);
    ocrRow->setSpacing(8);
    ocrRow->addStretch();
    ocrRow->addWidget(spinner(m_ocrLine));
    m_ocrText = label({}, 11, QFont::Normal, secondary(), m_ocrLine);
    ocrRow->addWidget(m_ocrText);
    ocrRow->addStretch();
    middle->addWidget(m_ocrLine);
}

// The analysis progress: the bar and the status line.
void DocumentTab::buildProgress(QVBoxLayout *middle)
{
    m_progress = new QWidget(m_middle);
    m_progress->setObjectName(QStringLiteral("progressBlock"));
    auto *progress = new QVBoxLayout(m_progress);
    progress->setContentsMargins(0, 0, 0, 0);
    progress->setSpacing(5);
    m_progressBar = new QProgressBar(m_progress);
    // The bar counts in whole numbers while the progress is a fraction from 0 to 1, so a range of
    // 1000 gives steps of a tenth of a percent.
    m_progressBar->setRange(0, 1000);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(6);
    Style::setProgressBar(m_progressBar, Style::scaledAlpha(secondary(), 0.2), purple(), 3);
    m_status = label({}, 11, QFont::Normal, secondary(), m_progress);
    m_status->setWordWrap(true);
    progress->addWidget(m_progressBar);
    progress->addWidget(m_status);
    middle->addWidget(m_progress);
}

// The error line.
void DocumentTab::buildErrorLine(QWidget *content, QVBoxLayout *column)
{
    m_errorLine = new QWidget(content);
    m_errorLine->setObjectName(QStringLiteral("errorLine"));
    // Asks for a styled background on this plain widget, so that the rounded box set on the next
    // line is painted behind the row.
    m_errorLine->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(m_errorLine, Style::scaledAlpha(red(), 0.08), 8);
    auto *errorRow = new QHBoxLayout(m_errorLine);
    errorRow->setContentsMargins(10, 10, 10, 10);
    errorRow->setSpacing(6);
    // The warning row: the red triangle, then the message in red.
    auto *warning = new QLabel(m_errorLine);
    warning->setPixmap(Icons::icon(QStringLiteral("exclamationmark.triangle.fill")).pixmap(16, 16));
    m_errorText = label({}, 12, QFont::Normal, red(), m_errorLine);
    m_errorText->setObjectName(QStringLiteral("warningRow"));
    m_errorText->setWordWrap(true);
    // Lets the user select the message with the mouse, for instance to copy it.
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Aligned to the top so that the triangle stays beside the first line when a long message
    // wraps.
    errorRow->addWidget(warning, 0, Qt::AlignTop);
    errorRow->addWidget(m_errorText, 1);
    column->addWidget(m_errorLine);
}

// The suggestion card, then the facts section in its frame.
void DocumentTab::buildSuggestionAndFacts(TenyallasActions &factsActions, QWidget *content, QVBoxLayout *column)
{
    m_card = new SuggestionCard(m_screen, content);
    column->addWidget(m_card);

    m_facts = new QWidget(content);
    m_facts->setObjectName(QStringLiteral("factsSection"));
    m_facts->setAttribute(Qt::WA_StyledBackground);
    Style::setRoundedBox(m_facts, Style::scaledAlpha(blue(), 0.04), 10, Style::scaledAlpha(blue(), 0.2));
    auto *facts = new QVBoxLayout(m_facts);
    facts->setContentsMargins(12, 12, 12, 12);
    facts->setSpacing(10);
    // The parent passed here owns the section, so no member has to keep it.
    facts->addWidget(new TenyallasSection(factsActions, m_facts));
    column->addWidget(m_facts);
}

void DocumentTab::refresh()
{
    const ProposalState &state = m_screen.state();
    const bool hasText = !text::trimmed(state.documentText()).isEmpty();
    // Text of nothing but whitespace does not count as a document, but a file counts even before
    // it has yielded text. In that case the group is shown with its analyse button still disabled.
    const bool middleShown = hasText || !state.uploadedFileURL().isEmpty();
    // Filled before it is made visible, so the group first appears complete. When the document is
    // removed, the group is hidden but kept, and the next document shows the same widgets again.
    if (middleShown)
        ensureMiddle();
    m_middle->setVisible(middleShown);
    refreshMiddle();

    m_errorLine->setVisible(state.errorMessage().has_value());
    m_errorText->setText(state.errorMessage().value_or(QString()));
    m_card->setVisible(state.showSuggestionBanner());
    m_outline->setVisible(state.isDragTargeted());
    // Puts the outline above its sibling widgets, among them the viewport with the whole form,
    // which would otherwise be able to cover it.
    m_outline->raise();
}

void DocumentTab::refreshMiddle()
{
    // Until ensureMiddle() has run there are no widgets to update; it calls this method itself
    // once they exist.
    if (m_middlePlace)
        return;
    const AppLanguage language = m_screen.model().uiLanguage();
    const ProposalState &state = m_screen.state();
    const bool hasText = !text::trimmed(state.documentText()).isEmpty();
    const auto &checkpoint = state.resumeCheckpoint();
    // A checkpoint alone is not enough: the banner stays hidden while an analysis runs and after
    // one has completed.
    m_banner->setVisible(checkpoint && !state.isAnalyzing() && !state.analysisComplete());
    // The checkpoint is optional and may be read only when set. Without one the banner keeps its
    // last texts, which nobody sees because it is hidden.
    if (checkpoint) {
        m_bannerTitle->setText(resumeTitle(language, int(checkpoint->fromIndex), int(checkpoint->totalCount)));
        m_bannerSubtitle->setText(resumeSubtitle(language));
    }

    const bool analyzing = state.isAnalyzing();
    const bool noJurisdiction = state.selectedJurisdictions().isEmpty();
    // Starting needs text, at least one jurisdiction, and neither an analysis nor a text
    // recognition in progress. The selected file alone does not enable the button.
    m_analyze->setEnabled(!analyzing && !noJurisdiction && !state.isOCRRunning() && hasText);
    // The fill fades to half for a running analysis or a missing jurisdiction. Running recognition
    // and missing text disable the button without changing this value.
    m_fillOpacity = analyzing || noJurisdiction ? 0.5 : 1.0;
    m_analyze->setText(UIStr::label(analyzing ? UIStr::LabelKey::analyzingDoc : UIStr::LabelKey::analyzeDoc, language));
    m_analyze->setIcon(analyzing ? Icons::icon(QStringLiteral("arrow.clockwise"))
                                 : Icons::icon(QStringLiteral("magnifyingglass")));
    styleFlatButton(m_analyze, Style::scaledAlpha(purple(), m_fillOpacity), {}, Qt::white, 8, 9, 12, 13,
                    QFont::DemiBold);

    m_ocrLine->setVisible(state.isOCRRunning());
    m_ocrText->setText(UIStr::label(UIStr::LabelKey::ocrInProgress, language));
    m_progress->setVisible(analyzing);
    // Clamped before scaling, so a value outside the range cannot reach the bar: 0.3456 becomes
    // 346, and 1.2 becomes 1000.
    m_progressBar->setValue(qRound(std::clamp(state.analysisProgress(), 0.0, 1.0) * 1000));
    m_status->setText(state.analysisStatus());
}

void DocumentTab::dragEnterEvent(QDragEnterEvent *event)
{
    // Accepted whatever the drag carries; the data is first examined on the drop. The flag set
    // next brings up the outline by way of the state's signal and refresh().
    event->acceptProposedAction();
    m_screen.state().setIsDragTargeted(true);
}

void DocumentTab::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void DocumentTab::dragLeaveEvent(QDragLeaveEvent *)
{
    m_screen.state().setIsDragTargeted(false);
}

void DocumentTab::dropEvent(QDropEvent *event)
{
    // A drop ends the drag without a leave event, so the flag has to be cleared here too, or the
    // outline would stay. Doing it first hides the outline whether or not the data is taken.
    m_screen.state().setIsDragTargeted(false);
    // The source of the drag learns the outcome from this: the action is accepted only if the
    // screen took the data, and otherwise the event is ignored.
    if (m_screen.handleDocumentDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DocumentTab::resizeEvent(QResizeEvent *event)
{
    ContentHeightScrollArea::resizeEvent(event);
    // Follows the size of the tab itself, so the outline already fits when a drag makes it
    // visible.
    m_outline->setGeometry(rect());
}

}  // namespace pvx

#include "moc_DocumentTab.cpp"
