/*
 * Shows a prompt bundle before it is imported and carries out the user's choice to reject or
 * import it. The bundle, its validation result and the bundle in force go into one content object,
 * which build() reads to make the header, the scrolling cards and the action bar. refresh() and
 * setLanguage() replace that object and rebuild the widgets instead of updating them, so the
 * unfolded sections are remembered outside the widgets. Both button actions call the manager first
 * and the dismissal action second.
 */
#include "prompts/ui/PreviewContentView.h"

#include "common/Animations.h"
#include "common/SystemColors.h"
#include "common/ui/CardKit.h"
#include "common/ui/ModelRowLayout.h"
#include "common/ui/Style.h"
#include "localization/UIStr.h"
#include "prompts/PromptChangeListModel.h"
#include "prompts/PromptManager.h"
#include "prompts/PromptScreenTexts.h"
#include "prompts/ui/PreviewContentParts.h"
#include "prompts/ui/PromptCapsule.h"
#include "prompts/ui/PromptRowButton.h"
#include "prompts/ui/PromptStyle.h"
#include "prompts/ui/PromptSurface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pvx {

// The prompt screens' drawing pieces.
namespace Look = PromptStyle;

using namespace previewparts;

// The manager is held by reference and must outlive the view. The dismissal action may be empty,
// since both button actions test it before the call.
PreviewContentView::PreviewContentView(PromptManager &manager, RemotePromptBundle bundle,
                                       PromptValidationResult validation, AppLanguage language,
                                       std::function<void()> dismissAction, QWidget *parent)
    : QWidget(parent), m_manager(manager), m_language(PromptScreenTexts::textLanguage(language)),
      m_dismissAction(std::move(dismissAction))
{
    setObjectName(QStringLiteral("promptPreviewContent"));
    // Has to come before build(), which reads m_content without checking that it holds a value.
    m_content.emplace(std::move(bundle), std::move(validation), m_manager.activeBundle(), m_language);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    build();
}

// Bundle and validation stay the same; only the bundle in force is asked for again, so the
// comparison follows an approval made meanwhile. Unfolded sections survive because nothing here
// clears m_expandedSections.
void PreviewContentView::refresh()
{
    // Copied out first: emplace ends the old content before it makes the new one.
    RemotePromptBundle bundle = m_content->bundle();
    PromptValidationResult validation = m_content->validation();
    m_content.emplace(std::move(bundle), std::move(validation), m_manager.activeBundle(), m_language);
    // Read before build(), which replaces the scroll area and its scroll bar. The old position
    // would be gone afterwards.
    const int scrolled = m_scroll ? m_scroll->verticalScrollBar()->value() : 0;
    build();
    if (m_scroll)
        m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Texts are fixed when the widgets and the content object are made, so a new language needs both
// made again. The language is mapped through textLanguage() just as in the constructor.
void PreviewContentView::setLanguage(AppLanguage language)
{
    m_language = PromptScreenTexts::textLanguage(language);
    refresh();
}

// Throws away the old parts and makes new ones from m_content. It serves the first drawing as well
// as later ones; on the first the layout is empty and the removal loop does nothing.
void PreviewContentView::build()
{
    // Sections point at widgets of the tree that is about to go, so the list is emptied before the
    // new cards are made.
    m_sections.clear();
    // The old parts leave the tree at once but are deleted later: a rebuild can start inside a
    // click on one of them (an approval changes the bundle in force).
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            // The new parts reuse the same object names, so the old ones must not stay children
            // where a search by name could still find them.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and deleting the item does not delete its
        // widget. That is why the two are released separately.
        delete item;
    }
    m_layout->addWidget(buildHeader());
    m_layout->addWidget(Look::divider(this));

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("promptPreviewScroll"));
    // Lets the column take the viewport's width, which the word-wrapped labels need, as there is
    // no horizontal scroll bar to reach text further right.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always shown keeps the column's width constant. If it came and went as
    // sections unfold, the texts would wrap anew each time.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *column = new QWidget(m_scroll);
    column->setObjectName(QStringLiteral("promptPreviewColumn"));
    Style::setTransparentView(column);
    auto *cards = new QVBoxLayout(column);
    cards->setContentsMargins(20, 20, 20, 20);
    cards->setSpacing(16);
    if (!m_content->validation().issues.isEmpty())
        cards->addWidget(validationCard());
    cards->addWidget(informationCard());
    cards->addWidget(summaryCard());
    // Modules and the global list get a place only when the bundle has them, so no empty list is
    // drawn. The information and summary cards are always there.
    const QStringList keys = m_content->moduleKeys();
    if (!keys.isEmpty())
        cards->addWidget(moduleList(keys));
    if (m_content->hasGlobal())
        cards->addWidget(
            globalList(m_expandedSections.contains(PreviewContent::globalSectionKey()), m_content->globalRows()));
    // Takes up the spare height, so a few short cards stay at the top instead of being spread over
    // the column.
    cards->addStretch(1);
    m_scroll->setWidget(column);
    Style::setTransparent(m_scroll->viewport());
    // The only part with a stretch factor: extra height goes to the scroll area, while header and
    // action bar stay in place above and below it.
    m_layout->addWidget(m_scroll, 1);

    m_layout->addWidget(Look::divider(this));
    m_layout->addWidget(buildActionBar());
    // Runs after the widgets exist and brings the sections to their remembered state. Animation is
    // off, so a rebuild does not replay the unfolding.
    for (Section &section : m_sections)
        applyExpanded(section, false);
}

QWidget *PreviewContentView::buildHeader()
{
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("promptPreviewHeader"));
    // A plain child widget paints no background of its own. This flag makes it fill itself with
    // the palette's Window colour set below.
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, appWindowBackground());
    header->setPalette(palette);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(20, 14, 20, 14);
    row->setSpacing(12);
    row->addWidget(Look::symbol(QStringLiteral("arrow.down.doc.fill"), 22, SystemColors::orange(), header));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        Look::text(PromptScreenTexts::text(Key::previewTitle, m_language), 16, QFont::DemiBold, Look::white(), header));
    QLabel *label = Look::text(m_content->bundle().displayLabel(), 12, QFont::Normal, Look::secondary(), header);
    label->setObjectName(QStringLiteral("promptPreviewBundleLabel"));
    label->setWordWrap(true);
    titles->addWidget(label);
    // The stretch gives the titles all spare width, which lets a long label wrap and pushes the
    // badge to the right edge.
    row->addLayout(titles, 1);
    // The same flag colours the shield in validationCard() and blocks the import button, so the
    // three agree with each other.
    const bool errors = m_content->hasErrors();
    const QColor color = errors ? SystemColors::red() : SystemColors::green();
    QLabel *badge = Look::capsule(PromptScreenTexts::text(errors ? Key::badgeErrors : Key::badgeValidated, m_language),
                                  11, QFont::DemiBold, color, Look::withAlpha(color, 0.12), 10, 4, header);
    badge->setObjectName(QStringLiteral("promptPreviewBadge"));
    row->addWidget(badge);
    return header;
}

// Reject stays available whatever the validation says; only the import side changes when there are
// errors. The stretch between them keeps reject on the left and the notice and import button on
// the right.
QWidget *PreviewContentView::buildActionBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("promptPreviewActions"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, appWindowBackground());
    bar->setPalette(palette);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 12, 20, 12);
    row->setSpacing(12);

    auto *reject = new QPushButton(buttonText(PromptScreenTexts::text(Key::rejectButton, m_language)), bar);
    reject->setObjectName(QStringLiteral("promptImportRejectButton"));
    reject->setCursor(Qt::PointingHandCursor);
    Style::setFilledButton(reject, Look::secondary(), Look::white(0.06), 8, QStringLiteral("8px 16px"),
                           Look::white(0.12));
    connect(reject, &QPushButton::clicked, this, &PreviewContentView::reject);
    row->addWidget(reject);
    row->addStretch(1);

    const bool errors = m_content->hasErrors();
    if (errors) {
        auto *notice = new QWidget(bar);
        notice->setObjectName(QStringLiteral("promptImportNotice"));
        auto *noticeRow = new QHBoxLayout(notice);
        noticeRow->setContentsMargins(0, 0, 0, 0);
        noticeRow->setSpacing(4);
        noticeRow->addWidget(Look::symbol(QStringLiteral("xmark.circle"), 11, SystemColors::red(), notice));
        QLabel *text = Look::text(PromptScreenTexts::text(Key::invalidNotice, m_language), 11, QFont::Normal,
                                  SystemColors::red(), notice);
        text->setObjectName(QStringLiteral("promptImportNoticeText"));
        noticeRow->addWidget(text);
        row->addWidget(notice);
    }

    // With errors the button stays visible but is disabled, carries other wording and is not the
    // default button. importBundle() tests the errors once more on its own.
    auto *import = new QPushButton(
        buttonText(PromptScreenTexts::text(errors ? Key::importButtonBlocked : Key::importButton, m_language)), bar);
    // The name predates the screen's wording; the main window's tests find the button by it.
    import->setObjectName(QStringLiteral("promptImportApproveButton"));
    import->setEnabled(!errors);
    import->setDefault(!errors);
    import->setCursor(Qt::PointingHandCursor);
    const QColor fill = errors ? Look::withAlpha(Qt::gray, 0.3) : SystemColors::orange();
    // darker(115) divides the colour's brightness by 1.15, so a brightness of 230 becomes 200
    // while the button is pressed.
    Style::setButtonLook(import,
                         {.text = Qt::white,
                          .fill = fill,
                          .radius = 8,
                          .padding = QStringLiteral("8px 20px"),
                          .fontWeight = 600,
                          .pressedFill = fill.darker(115)});
    connect(import, &QPushButton::clicked, this, &PreviewContentView::importBundle);
    row->addWidget(import);
    return bar;
}

// Returns the frame and hands its layout back through the last argument, which must point to a
// valid variable; the value in it is overwritten. The frame owns the layout. The view is the
// frame's parent only until the card is added to the column.
QFrame *PreviewContentView::card(const QString &name, int spacing, QVBoxLayout **layout)
{
    QFrame *frame = Look::surface(name, Look::white(0.04), 10, this);
    *layout = new QVBoxLayout(frame);
    (*layout)->setContentsMargins(14, 14, 14, 14);
    (*layout)->setSpacing(spacing);
    return frame;
}

QWidget *PreviewContentView::sectionHeader(const QString &symbol, const QColor &color, const QString &title)
{
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(Look::symbol(symbol, 11, color, header));
    row->addWidget(Look::text(title, 12, QFont::DemiBold, Look::white(), header));
    row->addStretch(1);
    return header;
}

// Called by build() only when there are issues. The shield follows hasErrors() while each row
// follows its own severity: without errors, two warnings give a green shield above two orange
// rows.
QWidget *PreviewContentView::validationCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("promptValidationCard"), 8, &layout);
    const bool errors = m_content->hasErrors();
    layout->addWidget(sectionHeader(QStringLiteral("checkmark.shield.fill"),
                                    errors ? SystemColors::red() : SystemColors::green(),
                                    PromptScreenTexts::text(Key::validationTitle, m_language)));
    for (const PromptValidationIssue &issue : m_content->validation().issues) {
        // Two looks only: a severity other than error is drawn as a warning.
        const bool error = issue.severity == PromptValidationIssue::Severity::error;
        const QColor color = error ? SystemColors::red() : SystemColors::orange();
        QFrame *row = Look::surface(QStringLiteral("promptIssueRow"), Look::withAlpha(color, 0.08), 8, frame);
        // All rows share one object name, so this property is what tells an error row from a
        // warning row when the widgets are searched.
        row->setProperty("severity", error ? QStringLiteral("error") : QStringLiteral("warning"));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(10, 10, 10, 10);
        rowLayout->setSpacing(8);
        // Aligned to the top, so the symbol stays beside the field name when a long message wraps
        // over several lines.
        rowLayout->addWidget(
            Look::symbol(error ? QStringLiteral("xmark.circle.fill") : QStringLiteral("exclamationmark.triangle.fill"),
                         12, color, row),
            0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *field = Look::text(issue.field, 10, QFont::DemiBold, Look::secondary(), row, true);
        field->setWordWrap(true);
        texts->addWidget(field);
        QLabel *message = Look::text(issue.message, 11, QFont::Normal, Look::white(), row);
        message->setObjectName(QStringLiteral("promptIssueMessage"));
        message->setWordWrap(true);
        texts->addWidget(message);
        rowLayout->addLayout(texts, 1);
        layout->addWidget(row);
    }
    return frame;
}

// Lays the cells out in two columns of equal width, in the order infoCells() gives them, with the
// release notes in full width below.
QWidget *PreviewContentView::informationCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("promptInfoCard"), 10, &layout);
    layout->addWidget(sectionHeader(QStringLiteral("info.circle.fill"), SystemColors::blue(),
                                    PromptScreenTexts::text(Key::infoTitle, m_language)));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 10);
    grid->setColumnMinimumWidth(1, 10);
    const QList<PreviewContent::InfoCell> cells = m_content->infoCells();
    for (int i = 0; i < cells.size(); ++i) {
        auto *cell = new QWidget(frame);
        auto *cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(0, 0, 0, 0);
        cellLayout->setSpacing(3);
        cellLayout->addWidget(Look::text(cells[i].caption, 9, QFont::DemiBold, Look::secondary(), cell));
        auto *valueRow = new QHBoxLayout;
        valueRow->setSpacing(4);
        QLabel *value = Look::text(cells[i].value, 11, QFont::Normal, Look::white(), cell, true);
        // The name carries the cell's index, so a single value can be found by its position.
        value->setObjectName(QStringLiteral("promptInfoValue%1").arg(i));
        value->setWordWrap(true);
        valueRow->addWidget(value);
        if (cells[i].newBadge) {
            QLabel *badge = Look::capsule(PromptScreenTexts::newVersionBadge(), 8, QFont::Bold, SystemColors::green(),
                                          Look::withAlpha(SystemColors::green(), 0.2), 5, 1, cell);
            badge->setObjectName(QStringLiteral("promptNewVersionBadge"));
            valueRow->addWidget(badge, 0, Qt::AlignVCenter);
        }
        // The spare width goes behind the badge, which keeps the badge next to the value it
        // belongs to.
        valueRow->addStretch(1);
        cellLayout->addLayout(valueRow);
        // Cells in one grid row share their height. When the neighbour's value wraps, this keeps
        // the shorter cell's caption and value at the top.
        cellLayout->addStretch(1);
        // Fills the grid row by row: cell 0 goes to row 0, column 0, cell 1 to row 0, column 1,
        // and cell 3 to row 1, column 1. An odd count leaves the last right-hand place empty.
        grid->addWidget(cell, i / 2, i % 2);
    }
    layout->addLayout(grid);
    // Tests whether notes are present, not whether they have text: notes that are present but
    // empty still get their caption.
    if (m_content->bundle().releaseNotes) {
        auto *notes = new QVBoxLayout;
        notes->setSpacing(3);
        notes->addWidget(Look::text(PromptScreenTexts::notesCaption(), 9, QFont::DemiBold, Look::secondary(), frame));
        QLabel *text = Look::text(*m_content->bundle().releaseNotes, 11, QFont::Normal, Look::white(), frame, true);
        text->setObjectName(QStringLiteral("promptReleaseNotes"));
        text->setWordWrap(true);
        notes->addWidget(text);
        layout->addLayout(notes);
    }
    return frame;
}

QWidget *PreviewContentView::summaryCard()
{
    QVBoxLayout *layout = nullptr;
    QFrame *frame = card(QStringLiteral("promptSummaryCard"), 10, &layout);
    layout->addWidget(sectionHeader(QStringLiteral("arrow.left.arrow.right"), SystemColors::orange(),
                                    PromptScreenTexts::text(Key::summaryTitle, m_language)));
    layout->addWidget(
        summaryChips(m_content->newModuleKeys(), m_content->existingModuleKeys(), m_content->hasGlobal()));
    return frame;
}

// Shows three chips in every case, zero counts included. With two new modules, no existing ones
// and a global prompt they read 2 in green, 0 in the muted colour and 1 in blue.
QWidget *PreviewContentView::summaryChips(const QStringList &newKeys, const QStringList &existingKeys, bool hasGlobal)
{
    auto *chips = new QWidget(this);
    chips->setObjectName(QStringLiteral("promptSummaryChips"));
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(
        countChip(int(newKeys.size()), SystemColors::green(), PromptScreenTexts::text(Key::chipNewModule, m_language)));
    row->addWidget(countChip(int(existingKeys.size()), SystemColors::orange(),
                             PromptScreenTexts::text(Key::chipUpdatedModule, m_language)));
    // Says whether there is a global prompt, so it is 0 or 1 however many rows the global list
    // has.
    row->addWidget(
        countChip(hasGlobal ? 1 : 0, SystemColors::blue(), PromptScreenTexts::text(Key::chipGlobalPrompt, m_language)));
    return chips;
}

// A count of zero loses the chip's own colour on both the surface and the number, so only the
// kinds that occur stand out.
QWidget *PreviewContentView::countChip(int count, const QColor &color, const QString &label)
{
    const bool some = count >= 1;
    QFrame *chip = Look::surface(QStringLiteral("promptCountChip"),
                                 some ? Look::withAlpha(color, 0.08) : Look::white(0.02), 8, this);
    // Expanding in width lets the chips in a row share the whole card between them.
    chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QVBoxLayout(chip);
    layout->setContentsMargins(4, 10, 4, 10);
    layout->setSpacing(4);
    QLabel *number = Look::text(QString::number(count), 22, QFont::Bold, some ? color : Look::secondary(), chip);
    number->setObjectName(QStringLiteral("promptCountChipNumber"));
    number->setAlignment(Qt::AlignCenter);
    layout->addWidget(number);
    QLabel *caption = Look::text(label, 10, QFont::Normal, Look::secondary(), chip);
    caption->setObjectName(QStringLiteral("promptCountChipLabel"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    layout->addWidget(caption);
    return chip;
}

void PreviewContentView::reject()
{
    // Copied first: the manager's call ends the presentation, which may take this view with it.
    const std::function<void()> dismiss = m_dismissAction;
    // From here on only the local copy is used. A member read after this call could belong to a
    // view that no longer exists.
    m_manager.rejectPendingBundle();
    if (dismiss)
        dismiss();
}

// Works like reject(), with the dismissal action copied before the manager's call for the same
// reason.
void PreviewContentView::importBundle()
{
    // The disabled button already stops clicks, but this method is public and can be called
    // directly. With errors neither the manager nor the dismissal action is called.
    if (m_content->hasErrors())
        return;
    const std::function<void()> dismiss = m_dismissAction;
    m_manager.approvePendingBundle();
    if (dismiss)
        dismiss();
}

}  // namespace pvx

#include "moc_PreviewContentView.cpp"
