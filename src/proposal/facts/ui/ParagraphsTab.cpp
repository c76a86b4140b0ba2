/*
 * Builds the paragraphs tab as two stacked pages, an empty state and a scrolling panel, and keeps
 * both in step with the proposal state. User input goes out through ParagraphsActions, and state
 * signals bring the result back, so the click handlers here don't repaint anything themselves.
 * Three paths carry changes to the screen: refresh() rewrites the fixed widgets, a ModelRowLayout
 * maintains one card per paragraph row, and syncReferences() maintains the extra-reference rows.
 * followMenu() opens and closes the reply-type menu from a state flag. The widgets must exist
 * before the first refresh, and the destructor takes them down before the rest of the tab.
 */
#include "proposal/facts/ui/ParagraphsTab.h"

#include "common/ui/ContentHeightScrollArea.h"
#include "common/ui/ModelRowLayout.h"
#include "localization/UIStr.h"
#include "proposal/ProposalState.h"
#include "proposal/facts/ParagraphsActions.h"
#include "proposal/facts/ui/FactsUi.h"
#include "proposal/facts/ui/ParagraphCardView.h"
#include "proposal/facts/ui/ProgressButton.h"
#include "proposal/facts/ui/ResponseTypeMenu.h"
#include "proposal/ui/CountStat.h"
#include "proposal/ui/EmptyStateView.h"
#include "proposal/ui/ProposalStyle.h"
#include "reader/ReaderModel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

using namespace proposalstyle;
using Key = UIStr::LabelKey;

namespace {

// A badge around a count: the count's colour at 10 % as its fill.
QFrame *countBadge(const QString &objectName, CountStat *stat, const QColor &color, QWidget *parent)
{
    QFrame *frame = factsui::box(objectName, Style::scaledAlpha(color, 0.1), {}, 7, parent);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 5, 10, 5);
    // The stat arrives without a parent, so the frame takes ownership here and deletes it along
    // with the badge.
    stat->setParent(frame);
    row->addWidget(stat);
    return frame;
}

// The purple boxes of the chooser and the extra references.
QFrame *purpleBox(const QString &objectName, QWidget *parent)
{
    return factsui::box(objectName, Style::scaledAlpha(purple(), 0.05), Style::scaledAlpha(purple(), 0.2), 8, parent);
}

// An icon-only button with a fixed square size of the symbol plus 8 px: a 16 px symbol gives a 24
// px button, which leaves 4 px around the icon. The disabled fill is transparent, so a disabled
// button doesn't gain a background.
QPushButton *symbolButton(const QString &objectName, const QString &symbol, int size, const QColor &color,
                          QWidget *parent)
{
    QPushButton *button = flatButton(objectName, parent);
    button->setIcon(QIcon(factsui::tintedSymbol(symbol, size, color)));
    button->setIconSize(QSize(size, size));
    button->setFixedSize(size + 8, size + 8);
    Style::setButtonLook(button, {.disabledFill = Qt::transparent});
    return button;
}

}  // namespace

ParagraphsTab::ParagraphsTab(ParagraphsActions &actions, QWidget *parent)
    : CurrentPageStack(parent), m_actions(&actions)
{
    build();
}

ParagraphsTab::~ParagraphsTab()
{
    // The popup and the pages observe the state through the actions: they go first.
    delete m_menu;
    // Waiting for the base class to delete the pages would be too late, since this class's own
    // members are gone by then. A page is taken out of the stack before it is deleted, so count()
    // drops on each pass and the loop ends.
    while (count() > 0) {
        QWidget *page = widget(0);
        removeWidget(page);
        delete page;
    }
}

// Walks the layout, so the list follows the order on screen. Items that hold no widget, or a
// widget of another type, fail the cast and are skipped.
QList<ParagraphCardView *> ParagraphsTab::cards() const
{
    QList<ParagraphCardView *> list;
    for (int i = 0; i < m_cardsLayout->count(); ++i) {
        if (auto *card = qobject_cast<ParagraphCardView *>(m_cardsLayout->itemAt(i)->widget()))
            list.append(card);
    }
    return list;
}

// Order matters: the builders create the members that refresh(), syncReferences() and the card
// callbacks use without null checks, so the connections and first fills come last.
// Language-dependent texts start blank in the builders and get their wording from refresh(), which
// lets a language change reuse the same path.
void ParagraphsTab::build()
{
    setObjectName(QStringLiteral("paragraphsTab"));
    ProposalState &state = m_actions->state();

    m_empty = new EmptyStateView(QStringLiteral("doc.text.magnifyingglass"), {}, {}, this);
    m_empty->setObjectName(QStringLiteral("paragraphsEmptyState"));
    addWidget(m_empty);

    m_scroll = new ContentHeightScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("paragraphsPanel"));
    // The panel follows the viewport's width, which together with the disabled horizontal bar
    // makes long labels wrap instead of running out sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made in its viewport: a finished subtree moved under the styled card would be styled twice.
    auto *panel = new QWidget(m_scroll->viewport());
    panel->setObjectName(QStringLiteral("paragraphListPanel"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);

    buildCounts(panel, column);
    buildSourceLine(panel, column);
    buildCards(panel, column);
    buildResponseChooser(panel, column);
    buildExtraReferences(panel, column);
    buildEnginePicker(panel, column);
    buildGenerateButton(panel, column);
    buildValidityCaption(panel, column);
    buildErrorRow(panel, column);
    // Takes up spare height at the bottom, so the sections stay packed at the top when the panel
    // is shorter than the viewport.
    column->addStretch();
    m_scroll->setWidget(panel);
    addWidget(m_scroll);

    // Member pointers in one braced list must have the same type, so a signal with a different
    // parameter list needs a connect of its own.
    for (auto signal : {&ProposalState::selectedJurisdictionsChanged, &ProposalState::selectedResponseChanged,
                        &ProposalState::useClaudeAIChanged, &ProposalState::isGeneratingLetterChanged,
                        &ProposalState::errorMessageChanged})
        connect(&state, signal, this, &ParagraphsTab::refresh);
    // One card per row of the paragraph model: a paragraph that changes updates its own card.
    m_cards = new ModelRowLayout(
        &state.paragraphModel(), m_cardsLayout, [this](const QModelIndex &index) { return makeCard(index); }, this);
    // Without this callback the layout would have no way to hand a changed row to its existing
    // card, and the card's expanded state depends on that card being kept.
    m_cards->setUpdateRow([this](QWidget *widget, const QModelIndex &index) { return updateCard(widget, index); });
    connect(&state, &ProposalState::extractedParagraphsChanged, this, &ParagraphsTab::refresh);
    // Position mode and language are handed to the cards as values and are not part of the
    // paragraph record, so a change of either has to be pushed through the rows.
    connect(&state, &ProposalState::positionModeChanged, m_cards, &ModelRowLayout::refreshRows);
    connect(&state, &ProposalState::userExtraReferencesChanged, this, &ParagraphsTab::syncReferences);
    connect(&state, &ProposalState::extraRefValidationMessagesChanged, this, &ParagraphsTab::syncReferences);
    connect(&state, &ProposalState::showResponseTypePopoverChanged, this, &ParagraphsTab::followMenu);
    connect(&m_actions->model(), &ReaderModel::uiLanguageChanged, this, [this] {
        m_cards->refreshRows();
        syncReferences();
        refresh();
    });
    syncReferences();
    refresh();
}

// Counts.
void ParagraphsTab::buildCounts(QWidget *panel, QVBoxLayout *column)
{
    auto *counts = new QHBoxLayout;
    counts->setSpacing(10);
    m_count = new CountStat(0, purple(), {});
    m_count->setObjectName(QStringLiteral("paragraphCount"));
    m_selected = new CountStat(0, green(), {});
    m_selected->setObjectName(QStringLiteral("selectedCount"));
    counts->addWidget(countBadge(QStringLiteral("paragraphCountBadge"), m_count, purple(), panel));
    counts->addWidget(countBadge(QStringLiteral("selectedCountBadge"), m_selected, green(), panel));
    counts->addStretch();
    column->addLayout(counts);
}

// Source line.
void ParagraphsTab::buildSourceLine(QWidget *panel, QVBoxLayout *column)
{
    auto *source = new QHBoxLayout;
    source->setSpacing(5);
    source->addWidget(factsui::symbolLabel(QStringLiteral("externaldrive.fill"), 10, green(), panel));
    m_source = label({}, 10, QFont::Normal, secondary(), panel);
    m_source->setObjectName(QStringLiteral("paragraphSourceLine"));
    m_source->setWordWrap(true);
    source->addWidget(m_source, 1);
    column->addLayout(source);
}

// Cards.
void ParagraphsTab::buildCards(QWidget *panel, QVBoxLayout *column)
{
    // The cards get a box and layout of their own, so row positions in m_cardsLayout are not
    // shifted by the other sections of the panel.
    m_cardsBox = new QWidget(panel);
    m_cardsBox->setObjectName(QStringLiteral("paragraphCards"));
    m_cardsLayout = new QVBoxLayout(m_cardsBox);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    m_cardsLayout->setSpacing(12);
    column->addWidget(m_cardsBox);
}

// Reply-type chooser.
void ParagraphsTab::buildResponseChooser(QWidget *panel, QVBoxLayout *column)
{
    QFrame *chooserBox = purpleBox(QStringLiteral("responseTypeChooser"), panel);
    auto *chooserColumn = new QVBoxLayout(chooserBox);
    chooserColumn->setContentsMargins(10, 10, 10, 10);
    chooserColumn->setSpacing(6);
    m_chooserHeading = label({}, 12, QFont::DemiBold, factsui::primaryText(), chooserBox);
    chooserColumn->addWidget(m_chooserHeading);
    m_chooser = flatButton(QStringLiteral("responseTypeButton"), chooserBox);
    Style::setRoundedBox(m_chooser, Style::white(0.07), 10, Style::scaledAlpha(purple(), 0.3));
    auto *chooserRow = new QHBoxLayout(m_chooser);
    chooserRow->setContentsMargins(14, 10, 14, 10);
    chooserRow->setSpacing(8);
    chooserRow->addWidget(factsui::symbolLabel(QStringLiteral("envelope.badge.fill"), 13, purple(), m_chooser));
    m_chooserText = label({}, 13, QFont::Medium, factsui::primaryText(), m_chooser);
    m_chooserText->setObjectName(QStringLiteral("responseTypeText"));
    chooserRow->addWidget(m_chooserText);
    chooserRow->addStretch();
    chooserRow->addWidget(factsui::symbolLabel(QStringLiteral("chevron.up.chevron.down"), 11, secondary(), m_chooser));
    // Clicks on the icons or the text must reach the button beneath them. This covers the children
    // that exist now, so a widget added to the row has to be created above this loop.
    for (QWidget *child : m_chooser->findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A QPushButton computes its size hint from its own text and icon and ignores a layout placed
    // inside it. Without this minimum the row could be squeezed below the height of its contents.
    m_chooser->setMinimumHeight(chooserRow->sizeHint().height());
    // The click asks the actions to open the chooser. The menu itself is created in followMenu(),
    // once the state's flag says it is shown.
    connect(m_chooser, &QPushButton::clicked, m_actions, &ParagraphsActions::openResponseTypeChooser);
    chooserColumn->addWidget(m_chooser);
    column->addWidget(chooserBox);
}

// Extra references.
void ParagraphsTab::buildExtraReferences(QWidget *panel, QVBoxLayout *column)
{
    QFrame *references = purpleBox(QStringLiteral("extraReferencesSection"), panel);
    auto *referencesColumn = new QVBoxLayout(references);
    referencesColumn->setContentsMargins(10, 10, 10, 14);
    referencesColumn->setSpacing(8);
    auto *referencesHeader = new QHBoxLayout;
    referencesHeader->setSpacing(6);
    referencesHeader->addWidget(factsui::symbolLabel(QStringLiteral("link.badge.plus"), 11, purple(), references));
    m_referencesTitle = label({}, 12, QFont::DemiBold, factsui::primaryText(), references);
    referencesHeader->addWidget(m_referencesTitle);
    referencesHeader->addStretch();
    m_addReference = symbolButton(QStringLiteral("addReferenceButton"), QStringLiteral("plus.circle.fill"), 16,
                                  purple(), references);
    connect(m_addReference, &QPushButton::clicked, m_actions, &ParagraphsActions::addExtraReference);
    referencesHeader->addWidget(m_addReference);
    referencesColumn->addLayout(referencesHeader);
    // Left empty here: syncReferences() fills it with one row per reference.
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(8);
    referencesColumn->addLayout(m_rowsLayout);
    column->addWidget(references);
}

// Engine picker.
void ParagraphsTab::buildEnginePicker(QWidget *panel, QVBoxLayout *column)
{
    auto *engine = new QHBoxLayout;
    // With the column's 12 px spacing and the 4 px top margin around the generate button, this
    // bottom margin gives a gap of 4 + 12 + 4 = 20 px between the two sections.
    engine->setContentsMargins(0, 0, 0, 4);
    engine->setSpacing(8);
    m_engineCaption = label({}, 11, QFont::Normal, secondary(), panel);
    engine->addWidget(m_engineCaption);
    // A QButtonGroup is exclusive by default, so checking one engine button unchecks the other,
    // and clicking the checked one leaves it checked.
    auto *group = new QButtonGroup(panel);
    const Style::ButtonLook segment{.text = factsui::primaryText(),
                                    .fill = controlBackground(),
                                    .border = Style::scaledAlpha(secondary(), 0.3),
                                    .padding = QStringLiteral("3px 10px"),
                                    .checkedFill = Style::scaledAlpha(purple(), 0.8),
                                    .checkedText = Qt::white};
    m_openAI = flatButton(QStringLiteral("engineOpenAIButton"), panel);
    m_openAI->setText(QStringLiteral("OpenAI GPT-4o"));
    m_claude = flatButton(QStringLiteral("engineClaudeButton"), panel);
    m_claude->setText(QStringLiteral("Claude (Anthropic)"));
    for (QPushButton *button : {m_openAI, m_claude}) {
        button->setCheckable(true);
        button->setFont(proposalstyle::font(12));
        Style::setButtonLook(button, segment);
        group->addButton(button);
        engine->addWidget(button);
    }
    engine->addStretch();
    // Connected to clicked rather than toggled: the setChecked() calls in refresh() don't emit
    // clicked, so showing the state doesn't write it back.
    connect(m_openAI, &QPushButton::clicked, m_actions, [this] { m_actions->setUseClaudeAI(false); });
    connect(m_claude, &QPushButton::clicked, m_actions, [this] { m_actions->setUseClaudeAI(true); });
    column->addLayout(engine);
}

// Generate button.
void ParagraphsTab::buildGenerateButton(QWidget *panel, QVBoxLayout *column)
{
    m_generate = new ProgressButton(QStringLiteral("generateLetterButton"), 8, 9, 13, QFont::DemiBold, panel);
    connect(m_generate, &QPushButton::clicked, m_actions, &ParagraphsActions::startLetterGeneration);
    auto *generateHolder = new QVBoxLayout;
    generateHolder->setContentsMargins(0, 4, 0, 0);
    generateHolder->addWidget(m_generate);
    column->addLayout(generateHolder);
}

// Validity caption.
void ParagraphsTab::buildValidityCaption(QWidget *panel, QVBoxLayout *column)
{
    m_validity = label({}, 10, QFont::Normal, secondary(), panel);
    m_validity->setObjectName(QStringLiteral("validityRefWarning"));
    Style::setTag(m_validity, secondary(), Style::scaledAlpha(orange(), 0.08), 6, QStringLiteral("8px"));
    column->addWidget(m_validity);
}

// Error row.
void ParagraphsTab::buildErrorRow(QWidget *panel, QVBoxLayout *column)
{
    m_errorRow = factsui::box(QStringLiteral("paragraphsErrorRow"), Style::scaledAlpha(red(), 0.08), {}, 6, panel);
    auto *errorLayout = new QHBoxLayout(m_errorRow);
    errorLayout->setContentsMargins(8, 8, 8, 8);
    errorLayout->setSpacing(6);
    errorLayout->addWidget(factsui::symbolLabel(QStringLiteral("exclamationmark.triangle.fill"), 14, red(), m_errorRow),
                           0, Qt::AlignTop);
    m_errorText = label({}, 11, QFont::Normal, red(), m_errorRow);
    m_errorText->setObjectName(QStringLiteral("warningRow"));
    m_errorText->setWordWrap(true);
    // Plain text shows characters such as < and & in a message literally instead of reading them
    // as markup.
    m_errorText->setTextFormat(Qt::PlainText);
    m_errorText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    errorLayout->addWidget(m_errorText, 1);
    column->addWidget(m_errorRow);
}

// Rewrites the fixed widgets from the current state whichever signal arrived, so it can be called
// repeatedly and in any order with the other updates. Cards and reference rows are handled
// elsewhere.
void ParagraphsTab::refresh()
{
    const AppLanguage language = m_actions->model().uiLanguage();
    const ProposalState &state = m_actions->state();
    const bool empty = state.extractedParagraphs().isEmpty();
    // The cast gives both branches of the conditional a common type, as the two page classes don't
    // convert to each other.
    setCurrentWidget(empty ? static_cast<QWidget *>(m_empty) : m_scroll);
    m_empty->setTexts(UIStr::label(Key::analyzeFirstTitle, language),
                      UIStr::label(Key::analyzeFirstSubtitle, language));

    m_count->setCount(m_actions->paragraphCount());
    m_count->setCaption(UIStr::paragraphCountCaption(language, m_actions->paragraphCount()));
    m_selected->setCount(m_actions->selectedCount());
    m_selected->setCaption(UIStr::label(Key::selectedCountLabel, language));
    m_source->setText(m_actions->sourceText());

    m_chooserHeading->setText(UIStr::label(Key::responseTypeLabel, language));
    // The raw value of the reply type is shown, not a UIStr label, so this text stays the same
    // when the language changes.
    m_chooserText->setText(toRaw(state.selectedResponse()));
    m_referencesTitle->setText(UIStr::label(Key::extraRefs, language));

    m_engineCaption->setText(UIStr::label(Key::aiMotorLabel, language));
    // Qt ignores unchecking the checked button of an exclusive group. Going from the first engine
    // to the second, this line therefore has no effect and the next one moves the check; going
    // back, this line does the work and the next changes nothing.
    m_openAI->setChecked(!state.useClaudeAI());
    m_claude->setChecked(state.useClaudeAI());

    const bool generating = state.isGeneratingLetter();
    m_generate->setBusy(generating);
    m_generate->setContent(ParagraphsActions::generateSymbol(state.useClaudeAI()),
                           UIStr::label(generating ? Key::generatingLetter : Key::generateLetter, language));
    // Busy look and caption follow isGeneratingLetter(), while opacity and clickability both
    // follow canGenerate(). Keep these two calls on the same condition, or a dimmed button could
    // still take clicks.
    m_generate->setFill(purple(), m_actions->canGenerate() ? 1.0 : 0.4);
    m_generate->setEnabled(m_actions->canGenerate());

    m_validity->setText(UIStr::label(Key::validityRefWarning, language));
    // Hiding the whole row also removes its space from the column. The text is emptied with it, so
    // an old message doesn't linger in the label.
    m_errorRow->setVisible(state.errorMessage().has_value());
    m_errorText->setText(state.errorMessage().value_or(QString()));
}

// Factory for the row layout. It runs after buildCards(), because the new card is parented to
// m_cardsBox.
QWidget *ParagraphsTab::makeCard(const QModelIndex &index)
{
    const auto paragraph = index.data(ParagraphCardModel::RecordRole).value<ExtractedLegalParagraph>();
    return new ParagraphCardView(paragraph, m_actions->state().positionMode(), m_actions->model().uiLanguage(),
                                 *m_actions, m_cardsBox);
}

// A card stays (and stays open or closed) while its row shows the same paragraph.
bool ParagraphsTab::updateCard(QWidget *widget, const QModelIndex &index)
{
    auto *card = qobject_cast<ParagraphCardView *>(widget);
    const auto paragraph = index.data(ParagraphCardModel::RecordRole).value<ExtractedLegalParagraph>();
    // Compares ids, not contents: a paragraph whose text or selection changed keeps its card,
    // whereas a row that now holds another paragraph reports false, so that the old card's open
    // state isn't carried over to it.
    if (!card || card->paragraphId() != paragraph.id)
        return false;
    card->update(paragraph, m_actions->state().positionMode(), m_actions->model().uiLanguage());
    return true;
}

// Works in two steps: rows are rebuilt when their number differs from the state's, then their
// contents are brought up to date in place. Typing changes a text but not the count, so the field
// being edited survives with its focus and cursor.
void ParagraphsTab::syncReferences()
{
    const ProposalState &state = m_actions->state();
    const AppLanguage language = m_actions->model().uiLanguage();
    const QStringList references = state.userExtraReferences();
    // The handlers below capture a row's index, which stays right because a change in count renews
    // the rows. Removing index 1 of three leaves two references against three rows, so both
    // remaining rows are rebuilt with indexes 0 and 1.
    if (m_rows.size() != references.size()) {
        // Deletes the row widgets at once, and their fields, buttons and messages with them as
        // children. The parallel lists must be cleared together, or they would hold dangling
        // pointers.
        qDeleteAll(m_rows);
        m_rows.clear();
        m_fields.clear();
        m_removes.clear();
        m_messages.clear();
        // The add button's parent is the references box, the widget whose layout contains
        // m_rowsLayout, so the rows get the same parent as their layout.
        QWidget *parent = m_addReference->parentWidget();
        for (int i = 0; i < references.size(); ++i) {
            auto *row = new QWidget(parent);
            auto *rowColumn = new QVBoxLayout(row);
            rowColumn->setContentsMargins(0, 0, 0, 0);
            rowColumn->setSpacing(3);
            auto *line = new QHBoxLayout;
            line->setSpacing(6);
            auto *field = new QLineEdit(row);
            field->setObjectName(QStringLiteral("extraReferenceField_%1").arg(i));
            field->setFont(proposalstyle::font(12));
            // textEdited fires for user input and not for setText(), so the update loop below can
            // write to the field without calling back into the actions.
            connect(field, &QLineEdit::textEdited, m_actions,
                    [this, i](const QString &text) { m_actions->setExtraReference(i, text); });
            line->addWidget(field, 1);
            QPushButton *remove =
                symbolButton(QStringLiteral("removeReferenceButton_%1").arg(i), QStringLiteral("minus.circle.fill"), 14,
                             QColor(red().red(), red().green(), red().blue(), 178), row);
            // The button has a symbol but no text, so assistive tools need a name. The number is
            // one-based: row 0 reads "− 1".
            remove->setAccessibleName(QStringLiteral("− %1").arg(i + 1));
            // Queued: removing a row deletes the button that was clicked.
            connect(
                remove, &QPushButton::clicked, m_actions, [this, i] { m_actions->removeExtraReference(i); },
                Qt::QueuedConnection);
            line->addWidget(remove);
            rowColumn->addLayout(line);
            QLabel *message = label({}, 10, QFont::Normal, green(), row);
            message->setObjectName(QStringLiteral("extraReferenceMessage_%1").arg(i));
            message->setContentsMargins(4, 0, 0, 0);
            message->setWordWrap(true);
            message->setTextFormat(Qt::PlainText);
            rowColumn->addWidget(message);
            m_rowsLayout->addWidget(row);
            // A child created under a parent that is already on screen starts hidden, so the row
            // is shown explicitly.
            row->show();
            m_rows.append(row);
            m_fields.append(field);
            m_removes.append(remove);
            m_messages.append(message);
        }
    }
    for (int i = 0; i < references.size(); ++i) {
        // setText() moves the cursor to the end. After a keystroke the state usually holds what
        // the field already shows, and skipping the call keeps the cursor in place while the user
        // edits in the middle.
        if (m_fields[i]->text() != references[i])
            m_fields[i]->setText(references[i]);
        m_fields[i]->setPlaceholderText(ParagraphsActions::referencePlaceholder(language));
        m_removes[i]->setEnabled(m_actions->canRemoveReference());
        const QString message = m_actions->validationMessage(i);
        const auto tone = ParagraphsActions::messageTone(message);
        // A message with tone none is hidden. The lines below still give it the orange style and
        // property, which has no visible effect.
        m_messages[i]->setVisible(tone != ParagraphsActions::MessageTone::none);
        m_messages[i]->setText(message);
        styleLabel(m_messages[i], 10, QFont::Normal,
                   tone == ParagraphsActions::MessageTone::green ? green() : orange());
        m_messages[i]->setProperty(
            "tone", tone == ParagraphsActions::MessageTone::green ? QStringLiteral("green") : QStringLiteral("orange"));
    }
    // Runs on every sync, outside the rebuild, because the answer may change with the texts as
    // well as with the number of rows.
    m_addReference->setEnabled(m_actions->canAddReference());
}

// Compares the wanted state with the menu at hand and acts when they differ, so a repeated signal
// neither opens a second menu nor closes one twice.
void ParagraphsTab::followMenu()
{
    const bool shown = m_actions->state().showResponseTypePopover();
    if (shown && !m_menu) {
        m_menu = new ResponseTypeMenu(*m_actions, this);
        m_menu->setAttribute(Qt::WA_DeleteOnClose);
        // The chooser's bottom-left corner in screen coordinates, which a popup window needs. A 40
        // px high button at (200, 300) puts the menu at (200, 340).
        const QPoint below = m_chooser->mapToGlobal(QPoint(0, m_chooser->height()));
        m_menu->move(below);
        m_menu->show();
    } else if (!shown && m_menu) {
        ResponseTypeMenu *menu = m_menu;
        // The member is cleared before hiding, so code that runs during hide() already sees the
        // menu as gone.
        m_menu = nullptr;
        menu->hide();
        // hide() doesn't trigger WA_DeleteOnClose, so the menu has to be deleted explicitly.
        // Deferring that to the event loop lets a handler of the menu that led here return first.
        menu->deleteLater();
    }
}

}  // namespace pvx

#include "moc_ParagraphsTab.cpp"
