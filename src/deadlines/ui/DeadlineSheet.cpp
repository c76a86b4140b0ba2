/*
 * Builds a dialog that edits one shared form. Edits run one way, from a field, menu entry or chip
 * to a setter of the form, and the form's change signals run back to showForm, which redraws the
 * drop-downs, chips, preview and save button. The constructor's order matters: the column has to
 * be built before the footer and the menus, because it creates the save button that the footer
 * places and the drop-downs that the menus hang on. The sheet and whoever else holds the form
 * share its ownership, so closing the sheet need not end it.
 */
#include "deadlines/ui/DeadlineSheet.h"

#include "common/Clock.h"
#include "common/Icons.h"
#include "common/ui/SheetPresentation.h"
#include "common/ui/Style.h"
#include "deadlines/ui/DeadlinePreviewCard.h"
#include "deadlines/ui/DeadlineSaveButton.h"
#include "deadlines/ui/DeadlineSheetParts.h"
#include "deadlines/ui/DropDownButton.h"
#include "deadlines/ui/DueDateField.h"
#include "localization/InterfaceLanguage.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace pvx {

namespace {

using Text = DeadlineForm::Text;
namespace Parts = DeadlineSheetParts;

// The tint of a menu symbol whose entry brings no colour of its own; the priority and status
// entries do bring one.
const QColor menuSymbolColour = Style::white(0.85);

// The text goes in through the constructor, before connectFields has connected anything, so
// filling a field never reaches the form as an edit.
QLineEdit *textField(const QString &objectName, const QString &text, const QString &placeholder, QWidget *parent)
{
    auto *field = new QLineEdit(text, parent);
    field->setObjectName(objectName);
    field->setPlaceholderText(placeholder);
    // A new line edit has its cursor at the end of the text, which would show the tail of a long
    // name; at 0 its beginning is in view.
    field->setCursorPosition(0);
    Parts::setFieldLook(field);
    return field;
}

// The menu is the context object of the connection, so the callback and all it captured go away
// with the menu.
void addEntry(QMenu *menu, const QString &symbol, const QString &text, std::function<void()> choose,
              const QColor &colour = menuSymbolColour)
{
    QAction *action = menu->addAction(Icons::tintedIcon(symbol, 16, colour), text);
    QObject::connect(action, &QAction::triggered, menu, std::move(choose));
}

}  // namespace

// The language is read once here and no language change is listened to, so an open sheet keeps the
// language it was opened in.
DeadlineSheet::DeadlineSheet(const DeadlineViewServices &services, std::shared_ptr<DeadlineForm> form,
                             int minimumHeight, QWidget *parent)
    : QDialog(parent), m_services(services), m_form(std::move(form)), m_language(services.language.language())
{
    SheetPresentation::apply(this);
    setWindowTitle(m_form->text(Text::title, m_language));
    setMinimumSize(460, minimumHeight);
    // One role of the current palette is changed and the whole is set back, so the other colours
    // stay as they were.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.1f, 0.1f, 0.11f));
    setPalette(palette);
    setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeTitleBar());
    layout->addWidget(Style::hairline(Qt::white, 0.08, this));
    // Only the column has a stretch factor, so it takes the spare height while the title bar and
    // the footer keep theirs.
    layout->addWidget(makeColumn(), 1);
    layout->addWidget(Style::hairline(Qt::white, 0.08, this));
    layout->addWidget(makeFooter());

    fillMenus();
    // A plain pointer is enough: m_form keeps the form alive as long as the sheet, and Qt drops
    // the connections when either side is destroyed.
    DeadlineForm *observed = m_form.get();
    // A braced list needs one element type, so this loop works only while the listed signals share
    // one signature. A signal with other parameters needs a connect of its own.
    for (auto signal : {&DeadlineForm::nameChanged, &DeadlineForm::categoryChanged, &DeadlineForm::caseTypeChanged,
                        &DeadlineForm::priorityChanged, &DeadlineForm::statusChanged, &DeadlineForm::clientNameChanged,
                        &DeadlineForm::caseIDChanged, &DeadlineForm::dueDateChanged, &DeadlineForm::notesChanged,
                        &DeadlineForm::recurrenceChanged, &DeadlineForm::isSavingChanged,
                        &DeadlineForm::dueDateUnderstoodChanged})
        connect(observed, signal, this, &DeadlineSheet::showForm);
    // The sheet closes when its save is done; a sheet the user closed meanwhile stays closed and
    // reports nothing a second time.
    connect(observed, &DeadlineForm::finished, this, [this] {
        if (isVisible())
            accept();
    });
    // The signals report later changes only, so the first state has to be drawn by hand.
    showForm();
}

QAbstractButton *DeadlineSheet::cancelButton() const
{
    return m_cancel;
}

// Defined here because turning a DueDateField pointer into its base needs the full type, which the
// header only forward declares.
QDateTimeEdit *DeadlineSheet::dueDateField() const
{
    return m_dueDate;
}

QWidget *DeadlineSheet::makeTitleBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 12);
    auto *cancel = new QPushButton(m_form->text(Text::cancel, m_language), bar);
    cancel->setObjectName(QStringLiteral("deadlineSheetCancel"));
    cancel->setFont(Style::pixelFont(13));
    Style::setTextColour(cancel, Style::white(0.5));
    Style::setTextButton(cancel, Style::white(0.5));
    cancel->setCursor(Qt::PointingHandCursor);
    // Cancel only closes: what a running save does goes on.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_cancel = cancel;
    m_title = Parts::plainLabel(m_form->text(Text::title, m_language), bar);
    m_title->setObjectName(QStringLiteral("deadlineSheetTitle"));
    m_title->setFont(Style::pixelFont(13, QFont::Bold));
    m_title->setAlignment(Qt::AlignCenter);
    // The title stays centred: the cancel button's width is mirrored on the right.
    auto *balance = new QWidget(bar);
    // The hint is read after the text and the font are set, as both decide it. It is measured
    // once, so a caption changed later would leave the title off centre.
    balance->setFixedWidth(cancel->sizeHint().width());
    row->addWidget(cancel);
    row->addWidget(m_title, 1);
    row->addWidget(balance);
    return bar;
}

// Makes the fields first, then wraps them in rows in the order of the form's mode, and connects
// them last, when they already hold the form's values.
QWidget *DeadlineSheet::makeColumn()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("deadlineSheetScroll"));
    // The page follows the width of the viewport, so the rows stretch with the sheet instead of
    // needing the horizontal bar that is turned off below.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Style::setTransparentScrollArea(scroll);
    auto *page = new QWidget(scroll);
    page->setObjectName(QStringLiteral("deadlineSheetPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);

    makeFields(page);
    const DeadlineForm &form = *m_form;
    // Wraps a field in its captioned row and notes the row in m_rows. Both happen in one call, so
    // rowLabels reports the order seen on screen.
    auto row = [&](Text label, QWidget *content) {
        QWidget *made = Parts::labelledRow(form.text(label, m_language), content, page);
        m_rows.append(made);
        column->addWidget(made);
    };
    const bool adding = form.mode() == DeadlineForm::Mode::add;
    // When editing, the name leads. When adding, it follows the four drop-downs, which gives
    // category, case type, priority, status, name, client.
    if (!adding)
        row(Text::nameLabel, m_name);
    row(Text::categoryLabel, m_category);
    row(Text::caseTypeLabel, m_caseType);
    row(Text::priorityLabel, m_priority);
    row(Text::statusLabel, m_status);
    if (adding)
        row(Text::nameLabel, m_name);
    row(Text::clientLabel, m_client);
    row(Text::caseIDLabel, m_caseID);
    row(Text::dueDateLabel, m_dueDate);
    row(Text::recurrenceLabel, makeRecurrenceChips(page));
    row(Text::notesLabel, m_notes);
    column->addWidget(m_preview);
    // Takes up the height left over in a tall sheet, so the rows stay together at the top.
    column->addStretch();
    scroll->setWidget(page);

    connectFields();
    return scroll;
}

// The save button under the column, with the column's side margins.
QWidget *DeadlineSheet::makeFooter()
{
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("deadlineSheetFooter"));
    auto *row = new QVBoxLayout(footer);
    row->setContentsMargins(20, 12, 20, 20);
    // makeFields created the button on the scrolling page with the other fields; here it leaves
    // that page.
    m_save->setParent(footer);
    row->addWidget(m_save);
    return footer;
}

// The pickers, fields and buttons of the form, before they are put in their labelled rows.
void DeadlineSheet::makeFields(QWidget *page)
{
    const DeadlineForm &form = *m_form;
    m_category = new DropDownButton(page);
    m_category->setObjectName(QStringLiteral("deadlineCategory"));
    m_caseType = new DropDownButton(page);
    m_caseType->setObjectName(QStringLiteral("deadlineCaseType"));
    m_priority = new DropDownButton(page);
    m_priority->setObjectName(QStringLiteral("deadlinePriority"));
    m_status = new DropDownButton(page);
    m_status->setObjectName(QStringLiteral("deadlineStatus"));
    // The text fields get their values here and are not written again by showForm.
    m_name = textField(QStringLiteral("deadlineName"), form.name(), form.text(Text::namePlaceholder, m_language), page);
    m_client = textField(QStringLiteral("deadlineClient"), form.clientName(),
                         form.text(Text::clientPlaceholder, m_language), page);
    m_caseID = textField(QStringLiteral("deadlineCaseID"), form.caseID(),
                         form.text(Text::caseIDPlaceholder, m_language), page);

    makeDueDatePicker(page);

    m_notes = new QPlainTextEdit(form.notes(), page);
    m_notes->setObjectName(QStringLiteral("deadlineNotes"));
    m_notes->setPlaceholderText(form.text(Text::notesPlaceholder, m_language));
    // Tab moves on to the next field instead of typing a tab into the notes, so the keyboard can
    // leave them.
    m_notes->setTabChangesFocus(true);
    Parts::setFieldLook(m_notes);

    m_preview = new DeadlinePreviewCard(page);
    m_save = new DeadlineSaveButton(form.mode() == DeadlineForm::Mode::add ? QStringLiteral("bell.fill")
                                                                           : QStringLiteral("checkmark"),
                                    form.text(Text::saveButton, m_language), page);
    m_save->setObjectName(QStringLiteral("deadlineSave"));
}

void DeadlineSheet::makeDueDatePicker(QWidget *page)
{
    // The locale follows the language of the sheet, not that of the system.
    m_dueDate = new DueDateField(QLocale(m_language.code()), page);
    m_dueDate->setObjectName(QStringLiteral("deadlineDueDate"));
    const QTimeZone zone = m_form->clock().timeZone();
    // A due instant of 12:30 UTC in a zone two hours ahead reads 14:30 here. Those digits, not the
    // instant, go into the picker, and connectFields turns them back.
    const QDateTime due = m_form->dueDate().toTimeZone(zone);
    // Shown as wall time in the clock's zone; UTC inside the picker, so the system's own zone and
    // its clock changes cannot move the hour.
    m_dueDate->setDateTime(QDateTime(due.date(), due.time(), Qt::UTC));
    Parts::setFieldLook(m_dueDate);
    // The look is the field's own: the calendar drop-down is its child, and padded cells would cut
    // its last week in half.
    m_dueDate->setStyleSheet(QStringLiteral("QDateTimeEdit { %1 }").arg(m_dueDate->styleSheet()));
}

// Every edit goes to the form as it is made.
void DeadlineSheet::connectFields()
{
    const QTimeZone zone = m_form->clock().timeZone();
    DeadlineForm *target = m_form.get();
    connect(m_name, &QLineEdit::textChanged, target, &DeadlineForm::setName);
    connect(m_client, &QLineEdit::textChanged, target, &DeadlineForm::setClientName);
    connect(m_caseID, &QLineEdit::textChanged, target, &DeadlineForm::setCaseID);
    // This signal carries no text, so it is read from the field; the height is fitted again
    // because the number of lines may have changed.
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        m_form->setNotes(m_notes->toPlainText());
        fitNotesHeight();
    });
    connect(m_dueDate, &QDateTimeEdit::dateTimeChanged, this, [this, zone](const QDateTime &shown) {
        // The picker shows wall time; it is read back in the clock's zone, to the minute it shows.
        const QTime time = shown.time();
        // The opposite of makeDueDatePicker: 14:30:45 in the picker becomes 14:30:00 in the
        // clock's zone. Until the picker reports a change, the form keeps its date as it was,
        // seconds included.
        m_form->setDueDate(QDateTime(shown.date(), QTime(time.hour(), time.minute()), zone));
    });
    // This flag travels apart from the date. The form's own signal for it leads to showForm, which
    // asks canSave again.
    connect(m_dueDate, &DueDateField::understoodChanged, target,
            &DeadlineForm::setDueDateUnderstood);
    // Nothing is checked here: showForm keeps the button disabled while the form cannot be saved
    // or is being saved.
    connect(m_save, &QPushButton::clicked, target, &DeadlineForm::save);
    // Notes the form already had caused no signal, so their height is fitted once here.
    fitNotesHeight();
}

// The chips are appended in the order of allCases, and showForm finds the recurrence of a chip by
// its index. Another order here would mark the wrong chip.
QWidget *DeadlineSheet::makeRecurrenceChips(QWidget *parent)
{
    auto *chips = new QWidget(parent);
    auto *row = new QHBoxLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (DeadlineRecurrence recurrence : allCases<DeadlineRecurrence>()) {
        auto *chip = new QToolButton(chips);
        chip->setObjectName(QStringLiteral("recurrence-") + toRaw(recurrence));
        chip->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        chip->setCheckable(true);
        // Qt leaves the other chips alone on a click; showForm sets the checked state of each one
        // from the form.
        chip->setAutoExclusive(false);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setText(label(recurrence, m_language));
        chip->setIconSize(QSize(14, 14));
        chip->setFont(Style::pixelFont(10, QFont::DemiBold));
        chip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(chip, &QToolButton::clicked, this, [this, recurrence] { m_form->setRecurrence(recurrence); });
        // Equal stretch factors share the width evenly among the chips, whatever the length of
        // their texts.
        row->addWidget(chip, 1);
        m_chips.append(chip);
    }
    return chips;
}

// An entry only calls a setter on the form; what a closed button shows changes later, through
// showForm. The callbacks hold the plain form pointer, which m_form keeps valid while the menus
// can be used.
void DeadlineSheet::fillMenus()
{
    DeadlineForm *form = m_form.get();
    auto *categories = new QMenu(m_category);
    for (DeadlineCategory category : allCases<DeadlineCategory>())
        addEntry(categories, categorySymbolName(category), label(category, m_language),
                 [form, category] { form->setCategory(category); });
    m_category->setMenu(categories);

    auto *caseTypes = new QMenu(m_caseType);
    // The case type is optional, so its menu starts with an entry that clears it. The other three
    // menus have no such entry.
    addEntry(caseTypes, QStringLiteral("minus.circle"), form->text(Text::caseTypeUnsetEntry, m_language),
             [form] { form->setCaseType(std::nullopt); });
    caseTypes->addSeparator();
    for (LegalCaseType caseType : LegalCaseType::allCases())
        addEntry(caseTypes, caseType.iconName(), caseType.displayName(),
                 [form, caseType] { form->setCaseType(caseType); });
    m_caseType->setMenu(caseTypes);

    auto *priorities = new QMenu(m_priority);
    // Each circle takes the colour of its own priority, the same colour showForm gives the dot of
    // the closed button.
    for (DeadlinePriority priority : allCases<DeadlinePriority>())
        addEntry(priorities, QStringLiteral("circle.fill"), form->priorityText(priority, m_language),
                 [form, priority] { form->setPriority(priority); }, color(priority));
    m_priority->setMenu(priorities);

    auto *statuses = new QMenu(m_status);
    for (DeadlineStatus status : allCases<DeadlineStatus>())
        addEntry(statuses, QStringLiteral("circle.fill"), form->statusEntryText(status, m_language),
                 [form, status] { form->setStatus(status); }, color(status));
    m_status->setMenu(statuses);
    // Each menu is the child of its button, so deadlineCategory gives deadlineCategoryMenu. The
    // buttons must have their names by now, which makeFields sees to.
    for (QMenu *menu : {categories, caseTypes, priorities, statuses})
        menu->setObjectName(menu->parent()->objectName() + QStringLiteral("Menu"));
}

// Redraws everything whichever signal came. It calls no setter of the form, so it cannot start
// another round, and it leaves the text fields, notes and picker alone, as writing to them could
// move the cursor under the user's typing.
void DeadlineSheet::showForm()
{
    const DeadlineForm &form = *m_form;
    const QColor priority = color(form.priority());
    // The symbol is tinted with the colour of the priority, so a new priority changes this button
    // as well.
    m_category->showSymbol(categorySymbolName(form.category()), priority, toRaw(form.category()));
    if (const std::optional<LegalCaseType> caseType = form.caseType())
        m_caseType->showSymbol(caseType->iconName(), Style::white(0.6), caseType->displayName());
    else
        m_caseType->showSymbol(QStringLiteral("minus.circle"), Style::white(0.3),
                               form.text(Text::caseTypeUnset, m_language), true);
    m_priority->showDot(priority, form.priorityText(form.priority(), m_language));
    m_status->showDot(color(form.status()), form.statusClosedText(form.status(), m_language));

    const QColor blue = Parts::blue();
    for (qsizetype i = 0; i < m_chips.size(); ++i) {
        const DeadlineRecurrence recurrence = allCases<DeadlineRecurrence>().at(i);
        const bool chosen = recurrence == form.recurrence();
        QToolButton *chip = m_chips.at(i);
        // Setting the state from code sends no clicked signal, so this does not call setRecurrence
        // again.
        chip->setChecked(chosen);
        const QColor foreground = chosen ? blue : Style::white(0.4);
        // The tint is part of the icon itself, so a change of choice needs a new icon; the style
        // set below does not recolour it.
        chip->setIcon(Icons::tintedIcon(Parts::recurrenceSymbol(recurrence), 14, foreground));
        Style::setButtonLook(chip,
                             {.text = foreground,
                              .fill = chosen ? Style::scaledAlpha(blue, 0.15) : Style::white(0.05),
                              .border = chosen ? Style::scaledAlpha(blue, 0.5) : QColor(Qt::transparent),
                              .radius = 10,
                              .padding = QStringLiteral("8px 2px")});
    }

    m_preview->showForm(form, m_language);
    m_save->setActiveLook(form.canSave());
    m_save->setSaving(form.isSaving());
    // The button stays disabled during a save even if canSave still holds, so a second click
    // cannot start another. The active look above depends on canSave alone.
    m_save->setEnabled(form.canSave() && !form.isSaving());
}

void DeadlineSheet::fitNotesHeight()
{
    // Three lines at least, five at most; beyond that the field scrolls.
    const QFontMetrics metrics(m_notes->font());
    // The layout of a plain text edit gives its height in lines, not in pixels, so it can be
    // clamped as a number of lines.
    const int lines = std::clamp(int(m_notes->document()->size().height()), 3, 5);
    // The 12 matches the padding in setFieldLook and has to change with it. With a line spacing of
    // 17 and a document margin of 4, one line of notes gives 3 * 17 + 24 + 8 = 83 pixels, and
    // seven lines give 5 * 17 + 32 = 117.
    m_notes->setFixedHeight(lines * metrics.lineSpacing() + 2 * 12 + 2 * int(m_notes->document()->documentMargin()));
}

// Each row comes from labelledRow and so has its caption as a direct child. The search stays at
// that level and cannot pick up a label deeper in the content. The texts come back upper-cased, as
// they are shown.
QStringList DeadlineSheet::rowLabels() const
{
    QStringList labels;
    for (QWidget *row : m_rows)
        labels.append(row->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly)->text());
    return labels;
}

}  // namespace pvx

#include "moc_DeadlineSheet.cpp"
