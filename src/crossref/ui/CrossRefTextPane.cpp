/*
 * Builds the pane's widgets once and afterwards only refills them from the shared view state. The
 * constructor stacks two pages, a prompt and a scrolling text, and connects the state's change
 * signals to refresh(), which picks the page and writes its labels. The text page exists before
 * the first refresh(), because that method writes to its labels without checking them. Nothing is
 * written back to the state, so data flows one way, from the state to the labels.
 */
#include "crossref/ui/CrossRefTextPane.h"

#include "common/SystemColors.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Style.h"
#include "crossref/UCCCrossRefTexts.h"
#include "crossref/UCCCrossRefViewState.h"
#include "crossref/ui/CrossRefStyle.h"
#include "localization/UIStr.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pvx {

using State = UCCCrossRefViewState;
using Direction = UCCCrossRefDirection;

CrossRefTextPane::CrossRefTextPane(UCCCrossRefViewState &state, QWidget *parent) : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("crossRefTextPane"));
    setMinimumWidth(minimumPaneWidth);
    // A child widget normally lets its parent show through; filling is what makes the Window
    // colour set below visible.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, CrossRefStyle::windowBackground());
    setPalette(colours);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(buildHeader());
    column->addWidget(CrossRefStyle::divider(this));

    m_body = new QStackedLayout;
    m_prompt = CrossRefStyle::plainLabel(QStringLiteral("crossRefTextPrompt"), CrossRefStyle::caption(),
                                         CrossRefStyle::secondary(), this);
    m_prompt->setAlignment(Qt::AlignCenter);
    m_prompt->setWordWrap(true);
    m_body->addWidget(m_prompt);

    m_body->addWidget(buildTextScroll());
    // The stretch of 1 gives the body all the height left under the header and divider.
    column->addLayout(m_body, 1);

    // The braced list needs one common pointer type, so a signal added here must have the same
    // signature as the others.
    for (auto changed : {&State::selectedSourceChanged, &State::directionChanged, &State::uiLanguageRawChanged})
        connect(&m_state, changed, this, &CrossRefTextPane::refresh);
    // Connected after refresh() on purpose: Qt calls slots in the order of connection, so the new
    // text is in its labels before the view jumps to the top.
    connect(&m_state, &State::selectedSourceChanged, this, &CrossRefTextPane::showSourceFromTop);
    refresh();
}

// The text's language on the left, the code's name on the right.
QHBoxLayout *CrossRefTextPane::buildHeader()
{
    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 12, 4);
    header->setSpacing(8);
    m_languageLabel = CrossRefStyle::captionLabel(QStringLiteral("crossRefTextLanguageLabel"), this);
    header->addWidget(m_languageLabel);
    header->addStretch(1);
    m_codeName = new ElidedLabel(QString(), this);
    m_codeName->setObjectName(QStringLiteral("crossRefTextCodeName"));
    m_codeName->setElideMode(Qt::ElideRight);
    m_codeName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_codeName->setFont(CrossRefStyle::caption2());
    Style::setTextColour(m_codeName, CrossRefStyle::secondary());
    header->addWidget(m_codeName, 1);
    return header;
}

// The chosen paragraph: number, title, text and its Geneva line, scrolling as one page.
QScrollArea *CrossRefTextPane::buildTextScroll()
{
    const QColor primary = palette().color(QPalette::WindowText);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("crossRefTextScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so long lines wrap instead of running out of reach
    // behind the disabled horizontal bar.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Style::setTransparentScrollArea(m_scroll);
    auto *content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("crossRefTextContent"));
    Style::setTransparent(content);
    auto *text = new QVBoxLayout(content);
    text->setContentsMargins(12, 12, 12, 12);
    text->setSpacing(8);
    m_number = CrossRefStyle::plainLabel(QStringLiteral("crossRefTextNumber"),
                                         CrossRefStyle::monospaced(13, QFont::Bold), primary, content);
    m_number->setWordWrap(true);
    m_title = CrossRefStyle::plainLabel(QStringLiteral("crossRefTextTitle"), CrossRefStyle::font(12, QFont::DemiBold),
                                        primary, content);
    m_title->setWordWrap(true);
    // Holds one line's height even for an empty title. The height comes from the label's own font,
    // so this has to follow the call that sets it.
    m_title->setMinimumHeight(m_title->fontMetrics().lineSpacing());
    m_content =
        CrossRefStyle::plainLabel(QStringLiteral("crossRefTextBody"), CrossRefStyle::font(11), primary, content);
    m_content->setWordWrap(true);
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_content->setCursor(Qt::IBeamCursor);
    m_genevaDivider = CrossRefStyle::divider(content);
    m_genevaLine = CrossRefStyle::plainLabel(QStringLiteral("crossRefGenevaLine"),
                                             CrossRefStyle::font(10, QFont::DemiBold), SystemColors::orange(), content);
    m_genevaLine->setWordWrap(true);
    m_noMapping = CrossRefStyle::plainLabel(QStringLiteral("crossRefNoGenevaMapping"), CrossRefStyle::font(10),
                                            CrossRefStyle::secondary(), content);
    m_noMapping->setWordWrap(true);
    for (QWidget *widget : {static_cast<QWidget *>(m_number), static_cast<QWidget *>(m_title),
                            static_cast<QWidget *>(m_content), static_cast<QWidget *>(m_genevaDivider),
                            static_cast<QWidget *>(m_genevaLine), static_cast<QWidget *>(m_noMapping)})
        text->addWidget(widget);
    // Takes up spare height, so a short paragraph stays at the top instead of being spread over
    // the page.
    text->addStretch(1);
    m_scroll->setWidget(content);
    return m_scroll;
}

// Safe to call at any time after construction, since it derives each label and its visibility from
// the current state and remembers nothing between calls.
void CrossRefTextPane::refresh()
{
    const AppLanguage language = m_state.textLanguage();
    const Direction direction = m_state.direction();
    const std::optional<LegalParagraph> &source = m_state.selectedSource();
    m_languageLabel->setText(UCCCrossRefTexts::textLabel(direction, language));
    m_codeName->setText(source ? source->legalCodeName : QString());
    m_codeName->setVisible(source.has_value());
    // Without a source the labels of the text page keep their previous contents; the prompt covers
    // them until a later call refills them.
    if (!source) {
        m_prompt->setText(UCCCrossRefTexts::textPrompt(direction, language));
        m_body->setCurrentWidget(m_prompt);
        return;
    }
    // A hidden label takes no room in the layout, so a paragraph without a number starts with its
    // title or text.
    m_number->setText(source->paragraphNumber.value_or(QString()));
    m_number->setVisible(source->paragraphNumber.has_value());
    // A title that is there but empty keeps its (empty) line.
    m_title->setText(source->title.value_or(QString()));
    m_title->setVisible(source->title.has_value());
    m_content->setText(source->content);
    const bool geneva = direction == Direction::uccToGenf;
    // The map is consulted only in the Geneva direction. There a found line shows divider and
    // line, and a missing one shows divider and the "no mapping" note; in other directions all
    // three are hidden.
    const std::optional<QString> line =
        geneva ? UCCCrossRefTexts::genevaLine(*source, m_state.uccGenfiMap(), language) : std::nullopt;
    m_genevaDivider->setVisible(geneva);
    m_genevaLine->setText(line.value_or(QString()));
    m_genevaLine->setVisible(geneva && line.has_value());
    m_noMapping->setText(UIStr::label(UIStr::LabelKey::crossRefNoGenevaMapping, language));
    m_noMapping->setVisible(geneva && !line.has_value());
    m_body->setCurrentWidget(m_scroll);
}

// Kept apart from refresh() so that a change of direction or language alone does not move the
// reader's place in the text.
void CrossRefTextPane::showSourceFromTop()
{
    // Another paragraph is read from its beginning.
    m_scroll->verticalScrollBar()->setValue(0);
}

}  // namespace pvx

#include "moc_CrossRefTextPane.cpp"
