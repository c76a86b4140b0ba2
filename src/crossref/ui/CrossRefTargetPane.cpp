/*
 * Shows the paragraphs found for the chosen source, or in their place a loading or an empty page.
 * The pane rereads the state on its change signals and picks the page, while the list builds one
 * row widget per model index through a shared row layout. Arrow keys go from the list, or from a
 * text inside a row, to the selection, and the resulting highlight comes back through the model as
 * a row update. The list also reports to the state whether the focus lies anywhere within it.
 */
#include "crossref/ui/CrossRefTargetPane.h"

#include "common/SystemColors.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/ModelRowLayout.h"
#include "common/ui/Style.h"
#include "crossref/UCCCrossRefSelection.h"
#include "crossref/UCCCrossRefTexts.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/UCCParagraphListModel.h"
#include "crossref/ui/CrossRefStyle.h"
#include "localization/UIStr.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pvx {

using State = UCCCrossRefViewState;
using Direction = UCCCrossRefDirection;
using Model = UCCParagraphListModel;
using Move = UCCCrossRefSelection::Move;

// The texts and the tag colour are read from the index once, here. Later changes to the row go
// through update, which touches the background alone.
CrossRefTargetRow::CrossRefTargetRow(const QModelIndex &index, bool geneva, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("crossRefTargetRow"));
    // The id ties the widget to its paragraph, so that update can tell when an index has come to
    // hold a different one.
    m_id = index.data(Model::RecordRole).value<LegalParagraph>().id;
    const QColor primary = palette().color(QPalette::WindowText);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    auto *tag = CrossRefStyle::plainLabel(QStringLiteral("crossRefTargetCode"), CrossRefStyle::font(10, QFont::Bold),
                                          Qt::white, this);
    tag->setText(index.data(Model::CodeRole).toString());
    Style::setTag(tag, Qt::white, geneva ? SystemColors::orange() : CrossRefStyle::accent(), 4,
                  QStringLiteral("2px 6px"));
    top->addWidget(tag, 0, Qt::AlignVCenter);
    auto *number = CrossRefStyle::plainLabel(QStringLiteral("crossRefTargetNumber"),
                                             CrossRefStyle::monospaced(11, QFont::DemiBold), primary, this);
    number->setText(index.data(Model::NumberRole).toString());
    top->addWidget(number, 0, Qt::AlignVCenter);
    top->addStretch(1);
    auto *codeName = new ElidedLabel(index.data(Model::CodeNameRole).toString(), this);
    codeName->setObjectName(QStringLiteral("crossRefTargetCodeName"));
    codeName->setElideMode(Qt::ElideRight);
    codeName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    codeName->setFont(CrossRefStyle::font(9));
    Style::setTextColour(codeName, CrossRefStyle::secondary());
    top->addWidget(codeName, 1, Qt::AlignVCenter);
    column->addLayout(top);

    const QString title = index.data(Model::TitleRole).toString();
    // A paragraph without a title gets no label at all, because an empty one would still add the
    // column's spacing.
    if (!title.isEmpty()) {
        auto *titleLabel = CrossRefStyle::plainLabel(QStringLiteral("crossRefTargetTitle"),
                                                     CrossRefStyle::font(11, QFont::DemiBold), primary, this);
        titleLabel->setWordWrap(true);
        titleLabel->setText(title);
        titleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(titleLabel);
    }
    // The whole text at its full height: the list scrolls, the row is never cut short.
    auto *content =
        CrossRefStyle::plainLabel(QStringLiteral("crossRefTargetContent"), CrossRefStyle::font(11), primary, this);
    content->setWordWrap(true);
    content->setText(index.data(Model::ContentRole).toString());
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    content->setCursor(Qt::IBeamCursor);
    column->addWidget(content);
    // The id was taken from this same index, so this call cannot be refused and serves to paint
    // the first background.
    update(index);
}

// Returns false, leaving the row untouched, when the index now holds another paragraph; this
// widget cannot then stand for it. With a matching id just the background is renewed, so the row
// relies on one id meaning unchanged texts.
bool CrossRefTargetRow::update(const QModelIndex &index)
{
    if (index.data(Model::RecordRole).value<LegalParagraph>().id != m_id)
        return false;
    paintBackground(index.data(Model::KeyboardRole).toBool(), index.data(Model::ShadedRole).toBool());
    return true;
}

// The keyboard highlight wins over the shading: with both set, the row gets the accent at 7 % and
// its shaded property is false. The style sheet selects the row by its object name, so the labels
// inside keep their own look. Changing the name in the constructor alone would lose the background
// and the bottom line.
void CrossRefTargetRow::paintBackground(bool keyboard, bool shaded)
{
    QColor fill = Qt::transparent;
    if (keyboard)
        fill = Style::withAlpha(CrossRefStyle::accent(), 0.07);
    else if (shaded)
        fill = Style::withAlpha(CrossRefStyle::secondary(), 0.04);
    setProperty("keyboard", keyboard);
    setProperty("shaded", shaded && !keyboard);
    // The bottom line is the full-width divider after each row.
    setStyleSheet(QStringLiteral("QFrame#crossRefTargetRow { background: %1; border: none;"
                                 " border-bottom: 1px solid %2; }")
                      .arg(Style::rgba(fill), Style::rgba(Style::white(0.10))));
}

CrossRefTargetList::CrossRefTargetList(UCCCrossRefViewState &state, UCCCrossRefSelection &selection,
                                       UCCParagraphListModel *model, QWidget *parent)
    : QScrollArea(parent), m_state(state), m_selection(selection)
{
    setObjectName(QStringLiteral("crossRefTargetList"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // The content takes the width of the viewport, so long texts wrap to it. Without this, and
    // with the horizontal bar switched off, wide rows could run out of reach.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Style::setTransparentScrollArea(this);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("crossRefTargetRows"));
    Style::setTransparent(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch takes up the spare height when there are few rows, so they are not spread over
    // the whole list.
    column->addStretch(1);
    m_rows = new ModelRowLayout(
        model, column,
        [this, content](const QModelIndex &index) {
            // The direction is read when a row is made, so a row that already exists keeps its tag
            // colour if the direction changes.
            auto *row = new CrossRefTargetRow(index, m_state.direction() == Direction::uccToGenf, content);
            // The texts inside take the focus on a click; their arrow keys belong to the list.
            for (QWidget *child : row->findChildren<QWidget *>())
                child->installEventFilter(this);
            return row;
        },
        this);
    // The cast holds because the factory above creates nothing but CrossRefTargetRow widgets for
    // this layout.
    m_rows->setUpdateRow([](QWidget *widget, const QModelIndex &index) {
        return static_cast<CrossRefTargetRow *>(widget)->update(index);
    });
    setWidget(content);
    // The focus may sit on the list or on a text inside a row, and the list's own focus events
    // would miss the second case. The application's signal covers both.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &CrossRefTargetList::followFocus);
}

CrossRefTargetList::~CrossRefTargetList()
{
    // Tearing down the base widget can still move the focus, and the connection would last until
    // the QObject part is destroyed. Cutting it first keeps followFocus from running on a partly
    // destroyed list.
    disconnect(m_focusConnection);
}

void CrossRefTargetList::followFocus()
{
    const QWidget *focus = QApplication::focusWidget();
    // Moving from one row's text to another leaves this true. It turns false when the focus goes
    // elsewhere or no widget of the application has it.
    m_state.setTargetListFocused(focus && (focus == this || isAncestorOf(focus)));
}

// Returns true when the key is used up. Both keyPressEvent and eventFilter call it, so the arrows
// act alike whether the list or a text inside it has the focus.
bool CrossRefTargetList::handleKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        m_selection.moveInTargets(Move::up);
        return true;
    case Qt::Key_Down:
        m_selection.moveInTargets(Move::down);
        return true;
    case Qt::Key_Left:
    // Left and right do nothing here but still count as handled, so they neither scroll the area
    // nor move a cursor in a selectable text.
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

void CrossRefTargetList::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event))
        event->accept();
    else
        QScrollArea::keyPressEvent(event);
}

// Sees the keys of the row's child widgets before they do. Returning true ends delivery, so a
// label does not also act on an arrow; other events pass through unchanged.
bool CrossRefTargetList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QScrollArea::eventFilter(watched, event);
}

CrossRefTargetPane::CrossRefTargetPane(UCCCrossRefViewState &state, UCCCrossRefSelection &selection, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("crossRefTargetPane"));
    setMinimumWidth(minimumPaneWidth);
    setAutoFillBackground(true);
    QPalette colours = palette();
    QColor background = CrossRefStyle::controlBackground();
    // The control background at 60 % over the window's.
    const QColor window = CrossRefStyle::windowBackground();
    // Each channel is mixed by hand into an opaque colour: a control value of 0.20 over a window
    // value of 0.10 gives 0.12 + 0.04 = 0.16.
    background.setRgbF(0.6f * background.redF() + 0.4f * window.redF(),
                       0.6f * background.greenF() + 0.4f * window.greenF(),
                       0.6f * background.blueF() + 0.4f * window.blueF());
    colours.setColor(QPalette::Window, background);
    setPalette(colours);
    // The model has to exist before the list below, which builds its rows from it.
    m_model = new UCCParagraphListModel(state, UCCParagraphListModel::List::targets, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 12, 4);
    header->setSpacing(8);
    m_title = CrossRefStyle::captionLabel(QStringLiteral("crossRefTargetTitleLabel"), this);
    header->addWidget(m_title);
    header->addStretch(1);
    m_headerSpinner = new CrossRefSpinner(10, QStringLiteral("crossRefTargetHeaderSpinner"), this);
    header->addWidget(m_headerSpinner, 0, Qt::AlignVCenter);
    m_count = CrossRefStyle::plainLabel(QStringLiteral("crossRefTargetCount"), CrossRefStyle::caption2(),
                                        CrossRefStyle::secondary(), this);
    header->addWidget(m_count);
    column->addLayout(header);
    column->addWidget(CrossRefStyle::divider(this));

    // The stacked layout shows one of its three pages at a time; refresh decides which.
    m_body = new QStackedLayout;
    m_loading = new QWidget(this);
    m_loading->setObjectName(QStringLiteral("crossRefTargetLoading"));
    auto *loading = new QVBoxLayout(m_loading);
    loading->setSpacing(6);
    loading->addStretch(1);
    loading->addWidget(new CrossRefSpinner(18, QStringLiteral("crossRefTargetSpinner"), m_loading), 0,
                       Qt::AlignHCenter);
    m_loadingLabel = CrossRefStyle::plainLabel(QStringLiteral("crossRefTargetLoadingLabel"), CrossRefStyle::caption(),
                                               CrossRefStyle::secondary(), m_loading);
    loading->addWidget(m_loadingLabel, 0, Qt::AlignHCenter);
    loading->addStretch(1);
    m_body->addWidget(m_loading);

    m_list = new CrossRefTargetList(state, selection, m_model, this);
    m_body->addWidget(m_list);

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("crossRefTargetEmpty"));
    auto *empty = new QVBoxLayout(m_empty);
    empty->setSpacing(6);
    empty->addStretch(1);
    m_emptyMessage = CrossRefStyle::plainLabel(QStringLiteral("crossRefTargetEmptyMessage"), CrossRefStyle::caption(),
                                               CrossRefStyle::secondary(), m_empty);
    m_emptyMessage->setAlignment(Qt::AlignCenter);
    m_emptyMessage->setWordWrap(true);
    empty->addWidget(m_emptyMessage);
    m_searchedTerms = CrossRefStyle::plainLabel(QStringLiteral("crossRefSearchedTerms"), CrossRefStyle::caption2(),
                                                CrossRefStyle::secondary(), m_empty);
    m_searchedTerms->setAlignment(Qt::AlignCenter);
    m_searchedTerms->setWordWrap(true);
    m_searchedTerms->setContentsMargins(16, 0, 16, 0);
    empty->addWidget(m_searchedTerms);
    m_genevaNote = CrossRefStyle::plainLabel(QStringLiteral("crossRefGenevaNote"), CrossRefStyle::caption2(),
                                             CrossRefStyle::secondary(), m_empty);
    m_genevaNote->setAlignment(Qt::AlignCenter);
    m_genevaNote->setWordWrap(true);
    m_genevaNote->setContentsMargins(16, 0, 16, 0);
    empty->addWidget(m_genevaNote);
    empty->addStretch(1);
    m_body->addWidget(m_empty);
    column->addLayout(m_body, 1);

    // Every one of these signals leads to a full refresh, so no signal needs to know which widgets
    // depend on it. The entries must share one signature for the list's type to be deduced.
    for (auto changed : {&State::targetResultsChanged, &State::isLoadingRightChanged, &State::selectedSourceChanged,
                         &State::directionChanged, &State::uiLanguageRawChanged, &State::targetSearchTermsChanged})
        connect(&m_state, changed, this, &CrossRefTargetPane::refresh);
    refresh();
}

// Sets the header first, as it applies to every page, and then picks the page: loading, results or
// empty. Results win over loading. With 5 paragraphs shown and a new load running, the list stays
// and just the header spinner turns; with 0 the loading page appears.
void CrossRefTargetPane::refresh()
{
    const AppLanguage language = m_state.textLanguage();
    const Direction direction = m_state.direction();
    const qsizetype count = m_state.targetResults().size();
    const bool loading = m_state.isLoadingRight();
    m_title->setText(UCCCrossRefTexts::targetTitle(direction, language));
    m_headerSpinner->setVisible(loading);
    m_count->setText(UCCCrossRefTexts::targetCount(count, language));
    m_count->setVisible(count > 0);
    m_loadingLabel->setText(UIStr::label(UIStr::LabelKey::crossRefTargetLoading, language));
    if (loading && count == 0) {
        m_body->setCurrentWidget(m_loading);
        // The texts of the empty page are left as they are on the early returns, since that page
        // is hidden then and they are set again before it is shown.
        return;
    }
    if (count > 0) {
        m_body->setCurrentWidget(m_list);
        return;
    }
    // An empty pane means different things before and after a source is chosen, so the message
    // depends on this as well as on the direction.
    const bool hasSource = m_state.selectedSource().has_value();
    m_emptyMessage->setText(UCCCrossRefTexts::targetEmpty(direction, hasSource, language));
    m_genevaNote->setText(UIStr::label(UIStr::LabelKey::crossRefGenevaNote, language));
    // The note belongs to a Geneva lookup that came back empty, so it stays hidden until a source
    // is chosen.
    m_genevaNote->setVisible(direction == Direction::uccToGenf && hasSource);
    // Why a source found nothing: the words its search looked for.
    const QString searched = hasSource && direction != Direction::uccToGenf
        ? UCCCrossRefTexts::searchedTerms(m_state.targetSearchTerms(), language)
        : QString();
    m_searchedTerms->setText(searched);
    // A hidden label takes no room in the column, so the stretches above and below still centre
    // whatever remains.
    m_searchedTerms->setVisible(!searched.isEmpty());
    // The page is switched last, when its texts and visible parts already match the state.
    m_body->setCurrentWidget(m_empty);
}

}  // namespace pvx

#include "moc_CrossRefTargetPane.cpp"
