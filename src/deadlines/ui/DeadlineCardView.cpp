/*
 * Shows one deadline as a card and carries out the entries of its context menu. The child widgets
 * are built once, and refresh then fills, shows or hides them from the stored deadline, the
 * language and the clock; setDeadline replaces the deadline and refreshes. The menu works in the
 * other direction: complete, postpone and delete hand a copy of the deadline to the manager, edit
 * opens a sheet, and copy writes to the clipboard. None of these alters the card's own deadline,
 * which changes only through setDeadline.
 */
#include "deadlines/ui/DeadlineCardView.h"

#include "common/AppPaths.h"
#include "common/Clipboard.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Icons.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Style.h"
#include "deadlines/DeadlineManager.h"
#include "deadlines/DeadlineScreenModel.h"
#include "deadlines/DeadlineTexts.h"
#include "deadlines/ui/DeadlineSheetParts.h"
#include "deadlines/ui/EditDeadlineSheet.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace pvx {

namespace {

using UIStr::LabelKey;
namespace Parts = DeadlineSheetParts;

constexpr int cardMascotSide = 62;
constexpr int cardCopiedResetMs = 2000;

const QColor &cardDangerRed()
{
    // Built on the first call and kept until the program ends, so returning a reference to it is
    // valid.
    static const QColor red = QColor::fromRgbF(1.0f, 0.23f, 0.19f);
    return red;
}

// Stays without a picture until refresh sets one, because the drawings and their colours depend on
// the deadline.
QLabel *emptySymbolLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QLabel *textLabel(const QFont &font, QWidget *parent)
{
    QLabel *label = Parts::plainLabel(QString(), parent);
    label->setFont(font);
    return label;
}

// Cuts at the right end unless the caller changes that, as the case number does.
ElidedLabel *elidedLabel(const QFont &font, QWidget *parent)
{
    auto *label = new ElidedLabel(QString(), parent);
    label->setElideMode(Qt::ElideRight);
    label->setFont(font);
    return label;
}

// Installs the row as the owner's layout, so the owner must not have one yet. The zero margins
// matter because rows are nested: default margins at each level would push the lines of the card
// out of line.
QHBoxLayout *tightRow(QWidget *owner, int spacing)
{
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

// A capsule behind a small text (status badge, case-type chip).
void setCapsule(QWidget *widget, const QColor &fill, int radius)
{
    widget->setAttribute(Qt::WA_StyledBackground);
    widget->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;").arg(Style::css(fill)).arg(radius));
}

}  // namespace

// Takes its own copy of the deadline; onComplete may be empty. build has to run before refresh,
// which uses the child pointers without checking them.
DeadlineCardView::DeadlineCardView(const DeadlineViewServices &services, const Deadline &deadline,
                                   std::function<void()> onComplete, QWidget *parent)
    : QWidget(parent), m_services(services), m_deadline(deadline), m_onComplete(std::move(onComplete))
{
    setObjectName(QStringLiteral("deadlineCard"));
    build();
    refresh();
}

// Creates the child widgets and sets what is the same for any deadline, such as fonts, sizes and
// fixed colours. What depends on the deadline, the language or the clock is left to refresh. To be
// called once, since a second call would make a second set of children.
void DeadlineCardView::build()
{
    // The card keeps 8 points free below itself; the fill is painted above that.
    auto *row = new QHBoxLayout(this);
    // The bottom margin is 18, that is 10 inside the painted card, as at the top, plus the 8 left
    // free below it.
    row->setContentsMargins(14, 10, 14, 18);
    row->setSpacing(12);

    m_mascot = emptySymbolLabel(this);
    m_mascot->setObjectName(QStringLiteral("cardMascot"));
    m_mascot->setFixedSize(cardMascotSide, cardMascotSide);
    m_mascot->setAlignment(Qt::AlignCenter);
    row->addWidget(m_mascot);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(3);

    lines->addWidget(makeHeader());

    m_name = elidedLabel(Style::pixelFont(16, QFont::Bold), this);
    m_name->setObjectName(QStringLiteral("cardName"));
    Style::setTextColour(m_name, Qt::white);
    lines->addWidget(m_name);

    lines->addWidget(makePartiesLine());

    lines->addLayout(makeCaseTypeChip());

    m_notes = elidedLabel(Style::pixelFont(11), this);
    m_notes->setObjectName(QStringLiteral("cardNotes"));
    Style::setTextColour(m_notes, Style::white(0.25));
    lines->addWidget(m_notes);

    m_due = textLabel(Style::pixelFont(13), this);
    m_due->setObjectName(QStringLiteral("cardDue"));
    Style::setTransparentText(m_due, Style::white(0.35));
    lines->addWidget(m_due);

    lines->addWidget(makeRecurrenceLine());

    row->addLayout(lines, 1);
    row->addWidget(makeDayCounter());

    m_copiedMark = emptySymbolLabel(this);
    m_copiedMark->setObjectName(QStringLiteral("cardCopiedMark"));
    // A hidden widget takes no room in the layout, so the text lines lose some width only while
    // the mark shows.
    m_copiedMark->setVisible(false);
    row->addWidget(m_copiedMark);
}

// The category with its symbol, and the status badge at the far end.
QWidget *DeadlineCardView::makeHeader()
{
    auto *header = new QWidget(this);
    QHBoxLayout *headerRow = tightRow(header, 0);
    m_categorySymbol = emptySymbolLabel(header);
    m_category = textLabel(Style::pixelFont(10, QFont::Bold), header);
    m_category->setObjectName(QStringLiteral("cardCategory"));
    // font() gives read-only access, so a copy is changed and set again.
    QFont spaced = m_category->font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    m_category->setFont(spaced);
    m_status = textLabel(Style::pixelFont(9, QFont::Bold), header);
    m_status->setObjectName(QStringLiteral("cardStatus"));
    m_status->setContentsMargins(6, 2, 6, 2);
    headerRow->addWidget(m_categorySymbol);
    headerRow->addSpacing(5);
    headerRow->addWidget(m_category);
    headerRow->addStretch();
    // Centred at its own height: a card given more room than it needs (a list of one) would
    // otherwise stretch the capsule into a tall box.
    headerRow->addWidget(m_status, 0, Qt::AlignVCenter);
    return header;
}

// The client and the case number, each with its symbol, a dot between them.
QWidget *DeadlineCardView::makePartiesLine()
{
    m_partiesLine = new QWidget(this);
    QHBoxLayout *parties = tightRow(m_partiesLine, 6);
    // Symbol and text of the client share a widget, as do those of the case number, so that
    // refresh can hide each pair in one step.
    m_clientPart = new QWidget(m_partiesLine);
    QHBoxLayout *client = tightRow(m_clientPart, 3);
    m_clientSymbol = emptySymbolLabel(m_clientPart);
    m_client = elidedLabel(Style::pixelFont(11), m_clientPart);
    m_client->setObjectName(QStringLiteral("cardClient"));
    client->addWidget(m_clientSymbol);
    client->addWidget(m_client, 1);
    m_partsSeparator = textLabel(Style::pixelFont(11), m_partiesLine);
    m_partsSeparator->setObjectName(QStringLiteral("cardPartsSeparator"));
    m_partsSeparator->setText(QStringLiteral("·"));
    Style::setTransparentText(m_partsSeparator, Style::white(0.2));
    m_casePart = new QWidget(m_partiesLine);
    QHBoxLayout *caseRow = tightRow(m_casePart, 3);
    m_caseSymbol = emptySymbolLabel(m_casePart);
    m_caseID = elidedLabel(Style::pixelFont(11), m_casePart);
    m_caseID->setObjectName(QStringLiteral("cardCaseID"));
    // Cutting in the middle keeps both the start and the end of the case number readable.
    m_caseID->setElideMode(Qt::ElideMiddle);
    caseRow->addWidget(m_caseSymbol);
    caseRow->addWidget(m_caseID, 1);
    parties->addWidget(m_clientPart);
    parties->addWidget(m_partsSeparator);
    parties->addWidget(m_casePart);
    // Takes the free width on the right, so that short texts stay together at the left.
    parties->addStretch(1);
    return m_partiesLine;
}

// The case type's capsule, as wide as its text.
QHBoxLayout *DeadlineCardView::makeCaseTypeChip()
{
    m_chip = new QWidget(this);
    m_chip->setObjectName(QStringLiteral("cardCaseTypeChip"));
    QHBoxLayout *chip = tightRow(m_chip, 4);
    // Replaces the zero margins of tightRow, because the capsule's fill needs room around the
    // text.
    chip->setContentsMargins(7, 3, 7, 3);
    m_chipSymbol = emptySymbolLabel(m_chip);
    m_chipName = textLabel(Style::pixelFont(10, QFont::DemiBold), m_chip);
    chip->addWidget(m_chipSymbol);
    chip->addWidget(m_chipName);
    // Made without a parent; build hands it to the column of lines, which takes ownership.
    auto *chipRow = new QHBoxLayout;
    chipRow->addWidget(m_chip);
    chipRow->addStretch();
    return chipRow;
}

QWidget *DeadlineCardView::makeRecurrenceLine()
{
    // Symbol and text share this widget, so a deadline that does not recur hides the line as a
    // whole and it takes no height.
    m_recurrenceLine = new QWidget(this);
    QHBoxLayout *recurrence = tightRow(m_recurrenceLine, 4);
    m_recurrenceSymbol = emptySymbolLabel(m_recurrenceLine);
    m_recurrence = textLabel(Style::pixelFont(10, QFont::DemiBold), m_recurrenceLine);
    m_recurrence->setObjectName(QStringLiteral("cardRecurrence"));
    Style::setTransparentText(m_recurrence, Style::withAlpha(Parts::blue(), 0.6));
    recurrence->addWidget(m_recurrenceSymbol);
    recurrence->addWidget(m_recurrence);
    recurrence->addStretch();
    return m_recurrenceLine;
}

// Holds two alternatives in one place: the today tag, or the large day count with its unit below.
// refresh decides which is visible, and the stretches above and below keep either one centred.
QWidget *DeadlineCardView::makeDayCounter()
{
    auto *counter = new QWidget(this);
    // Keeps the column from becoming narrower than this when the count is short.
    counter->setMinimumWidth(40);
    auto *column = new QVBoxLayout(counter);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_today = textLabel(Style::pixelFont(15, QFont::Black), counter);
    m_today->setObjectName(QStringLiteral("cardToday"));
    m_today->setAlignment(Qt::AlignCenter);
    m_today->setContentsMargins(10, 5, 10, 5);
    m_today->setAttribute(Qt::WA_StyledBackground);
    Style::setTag(m_today, Qt::white, cardDangerRed(), 8);
    m_badge = textLabel(Style::pixelFont(22, QFont::Black), counter);
    m_badge->setObjectName(QStringLiteral("cardDayCount"));
    m_badge->setAlignment(Qt::AlignCenter);
    m_unit = textLabel(Style::pixelFont(10, QFont::DemiBold), counter);
    m_unit->setObjectName(QStringLiteral("cardDayUnit"));
    m_unit->setAlignment(Qt::AlignCenter);
    Style::setTransparentText(m_unit, Style::white(0.25));
    column->addStretch();
    column->addWidget(m_today, 0, Qt::AlignCenter);
    column->addWidget(m_badge, 0, Qt::AlignCenter);
    column->addWidget(m_unit, 0, Qt::AlignCenter);
    column->addStretch();
    return counter;
}

void DeadlineCardView::setDeadline(const Deadline &deadline)
{
    // An equal deadline ends here, so a new language or a new day does not reach the texts this
    // way; that takes a refresh.
    if (deadline == m_deadline)
        return;
    m_deadline = deadline;
    refresh();
}

// Can run any number of times: each pass sets texts, colours and visibility anew and adds no
// widgets.
void DeadlineCardView::refresh()
{
    const Deadline &d = m_deadline;
    const Clock &clock = m_services.clock;
    const AppLanguage language = m_services.language.language();
    const qreal ratio = devicePixelRatioF();
    const int days = daysUntilDue(d, clock);
    const QColor priority = color(d.priority);

    const QString mascot = mascotImageName(d, clock);
    // The last name is remembered, so the SVG is loaded and rendered only when the drawing
    // changes, not on each refresh.
    if (mascot != m_mascotName) {
        m_mascotName = mascot;
        const QIcon drawing(AppPaths::resource(QStringLiteral("images/") + mascot + QStringLiteral(".svg")));
        m_mascot->setPixmap(drawing.pixmap(QSize(cardMascotSide, cardMascotSide), ratio));
    }

    m_categorySymbol->setPixmap(Icons::tintedPixmap(categorySymbolName(d.category), 10, priority, ratio));
    m_category->setText(label(d.category, language).toUpper());
    Style::setTransparentText(m_category, priority);
    const QColor statusColour = color(d.status);
    m_status->setText(label(d.status, language));
    Style::setTag(m_status, statusColour, Style::scaledAlpha(statusColour, 0.18), 7);

    m_name->setText(d.name);

    const QColor partsColour = Style::withAlpha(priority, 0.7);
    const bool hasClient = !d.clientName.isEmpty();
    const bool hasCase = !d.caseID.isEmpty();
    // The dot needs a text on both sides. A client without a case number shows the line and the
    // client part but no dot; with neither, the whole line goes and the card gets shorter.
    m_partiesLine->setVisible(hasClient || hasCase);
    m_clientPart->setVisible(hasClient);
    m_casePart->setVisible(hasCase);
    m_partsSeparator->setVisible(hasClient && hasCase);
    m_clientSymbol->setPixmap(Icons::tintedPixmap(QStringLiteral("person.fill"), 9, partsColour, ratio));
    m_caseSymbol->setPixmap(Icons::tintedPixmap(QStringLiteral("number"), 9, partsColour, ratio));
    m_client->setText(d.clientName);
    m_caseID->setText(d.caseID);
    Style::setTextColour(m_client, partsColour);
    Style::setTextColour(m_caseID, partsColour);

    // The case type goes before the notes: with both present only the chip shows, and the notes
    // appear only when there is no case type and they are not empty.
    m_chip->setVisible(d.caseType.has_value());
    m_notes->setVisible(!d.caseType && !d.notes.isEmpty());
    // Symbol and name can be read only from a case type that is set. Otherwise the chip keeps its
    // former content, which nobody sees while it is hidden.
    if (d.caseType) {
        const QColor chipColour = Style::withAlpha(priority, 0.85);
        m_chipSymbol->setPixmap(Icons::tintedPixmap(d.caseType->iconName(), 9, chipColour, ratio));
        m_chipName->setText(d.caseType->displayName());
        Style::setTransparentText(m_chipName, chipColour);
        setCapsule(m_chip, Style::withAlpha(priority, 0.12), 9);
    }
    // One line: a note with line feeds shows its first words, not a taller card.
    m_notes->setText(QString(d.notes).replace(QLatin1Char('\n'), QLatin1Char(' ')));

    m_due->setText(dueDateText(d.dueDate, clock));

    m_recurrenceLine->setVisible(d.recurrence != DeadlineRecurrence::none);
    // Without recurrence the symbol and text are left as they were, since the line is hidden.
    if (d.recurrence != DeadlineRecurrence::none) {
        m_recurrenceSymbol->setPixmap(Icons::tintedPixmap(Parts::recurrenceSymbol(d.recurrence), 10,
                                                          Style::withAlpha(Parts::blue(), 0.6), ratio));
        m_recurrence->setText(label(d.recurrence, language));
    }

    // An open deadline with 0 days left shows only the today tag. With 3 days left it shows the
    // badge and the unit below it. A negative count, or a completed deadline, shows the badge
    // without the unit.
    const bool dueToday = !d.isCompleted && days == 0;
    m_today->setVisible(dueToday);
    m_today->setText(UIStr::label(LabelKey::deadlineCardToday, language));
    m_badge->setVisible(!dueToday);
    m_badge->setText(dueBadgeText(d, language, clock));
    Style::setTransparentText(m_badge, dueColor(d, clock));
    m_unit->setVisible(!d.isCompleted && days >= 1);
    m_unit->setText(UIStr::label(LabelKey::deadlineCardDayUnit, language).toUpper());

    // Renews only the picture. Visibility belongs to setCopied, so a refresh shortly after a copy
    // does not take the mark away.
    m_copiedMark->setPixmap(
        Icons::tintedPixmap(QStringLiteral("checkmark.circle.fill"), 16, QColor::fromRgbF(0.2f, 0.78f, 0.35f), ratio));
    // The labels repaint themselves when changed, but the card's tint also depends on the
    // deadline, so its own repaint has to be requested.
    update();
}

void DeadlineCardView::paintEvent(QPaintEvent *)
{
    // Worked out afresh at each paint from the clock, so the tint can change with time even if the
    // deadline does not.
    const DeadlineCardTint tint = cardTint(m_deadline, m_services.clock);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 8.5 at the bottom is the 8 points left free below the card plus half the pen's width. A
    // widget 100 high gets its outline from 0.5 to 91.5.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -8.5);
    QPainterPath shape;
    shape.addRoundedRect(card, 18, 18);
    painter.fillPath(shape, Style::withAlpha(tint.colour, tint.background));
    painter.setPen(QPen(Style::withAlpha(tint.colour, tint.border), 1));
    painter.drawPath(shape);
}

void DeadlineCardView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeContextMenu();
    // popup returns while the menu is still open, so the menu cannot be deleted here and deletes
    // itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Builds a new menu on each call, so that its entries match the language and the deadline's state
// at that moment. The card is its parent, but the caller should arrange for an earlier deletion,
// or menus pile up until the card goes.
QMenu *DeadlineCardView::makeContextMenu()
{
    const AppLanguage language = m_services.language.language();
    auto text = [language](LabelKey key) { return UIStr::label(key, language); };
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("deadlineCardMenu"));
    QPointer<DeadlineCardView> self(this);
    menu->addAction(Icons::icon(QStringLiteral("pencil")), text(LabelKey::deadlineCardEdit), this,
                    &DeadlineCardView::openEditSheet);
    menu->addAction(Icons::icon(QStringLiteral("doc.on.clipboard")), text(LabelKey::deadlineCardCopy), this,
                    &DeadlineCardView::copyToClipboard);
    // A completed deadline can be neither completed again nor postponed, so both entries are left
    // out.
    if (!m_deadline.isCompleted) {
        menu->addAction(Icons::icon(QStringLiteral("checkmark.circle")), text(LabelKey::deadlineCardComplete), this,
                        &DeadlineCardView::complete);
        QMenu *snooze = menu->addMenu(text(LabelKey::deadlineCardSnooze));
        snooze->setObjectName(QStringLiteral("deadlineCardSnooze"));
        const std::pair<LabelKey, int> steps[] = {{LabelKey::deadlineCardPlusOneDay, 1},
                                                  {LabelKey::deadlineCardPlusThreeDays, 3},
                                                  {LabelKey::deadlineCardPlusOneWeek, 7},
                                                  // Thirty days, not a calendar month.
                                                  {LabelKey::deadlineCardPlusOneMonth, 30}};
        // The lambda copies days, because the array of steps is gone by the time an entry is
        // chosen. Passing this as the context ends the connection when the card is deleted.
        for (const auto &[key, days] : steps)
            snooze->addAction(text(key), this, [this, days] { postpone(days); });
    }
    menu->addSeparator();
    menu->addAction(Icons::icon(QStringLiteral("trash")), text(LabelKey::deadlineCardDelete), this,
                    &DeadlineCardView::confirmDelete);
    return menu;
}

void DeadlineCardView::openEditSheet()
{
    // One sheet per card: a second request is ignored while the first sheet is there.
    if (m_editSheet)
        return;
    // The sheet starts from the deadline as the card holds it now. Its parent is the window and
    // not the card, so it does not vanish when the card is deleted.
    auto *sheet = new EditDeadlineSheet(m_services, m_deadline, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_editSheet = sheet;
    sheet->open();
}

void DeadlineCardView::copyToClipboard()
{
    const AppLanguage language = m_services.language.language();
    Clipboard::instance().setText(formatDeadlineText(m_deadline, language, m_services.clock.timeZone()));
    setCopied(true);
    // Each copy clears the mark two seconds after itself; a later copy does not extend an earlier
    // one. The timer is the card's child, so it goes with the card.
    auto *reset = new QTimer(this);
    reset->setObjectName(QStringLiteral("cardCopiedReset"));
    reset->setSingleShot(true);
    // Copies at 0 and 1.5 seconds start two timers. The first hides the mark at 2 seconds, half a
    // second after the second copy; the other fires at 3.5 and finds it already hidden.
    connect(reset, &QTimer::timeout, this, [this, reset] {
        setCopied(false);
        // The timer is still emitting its signal here, so it is deleted later from the event loop
        // and not at once.
        reset->deleteLater();
    });
    reset->start(cardCopiedResetMs);
}

void DeadlineCardView::setCopied(bool copied)
{
    // Flag and mark change together, so m_copied tells what the card shows.
    m_copied = copied;
    m_copiedMark->setVisible(copied);
}

void DeadlineCardView::complete()
{
    // A copy: the book's change reaches this card (setDeadline) while the call still runs.
    const Deadline deadline = m_deadline;
    m_services.manager.completeDeadline(deadline);
    // Runs after the manager's call has returned, and only if a callback was given.
    if (m_onComplete)
        m_onComplete();
}

void DeadlineCardView::postpone(int days)
{
    // Copied as in complete: setDeadline may overwrite m_deadline during the call, and a reference
    // to it would then change under the manager.
    const Deadline deadline = m_deadline;
    m_services.manager.postponeDeadline(deadline, days);
}

void DeadlineCardView::confirmDelete()
{
    const AppLanguage language = m_services.language.language();
    Dialogs::MessageRequest request;
    request.icon = Dialogs::Icon::warning;
    request.title = UIStr::label(LabelKey::deadlineCardDeleteQuestion, language);
    request.text = request.title;
    // The box names what goes, and Enter keeps it.
    request.informativeText = m_deadline.name;
    request.buttons = {Dialogs::Button::yes, Dialogs::Button::cancel};
    // The yes button carries the word for deleting, so the answer names what it does.
    request.buttonTexts = {{Dialogs::Button::yes, UIStr::label(LabelKey::deadlineCardDelete, language)},
                           {Dialogs::Button::cancel, UIStr::label(LabelKey::deadlineCardCancel, language)}};
    request.defaultButton = Dialogs::Button::cancel;
    request.parent = this;
    // What is needed after the dialog is held in locals: this copy and the manager reference. No
    // member may be used once the dialog returns, because the card may have been deleted by then.
    const Deadline deadline = m_deadline;
    DeadlineManager &manager = m_services.manager;
    // The dialog may outlive the card's row; the book is asked by the copy taken before it opened.
    if (Dialogs::instance().message(request) == Dialogs::Button::yes)
        manager.deleteDeadline(deadline);
}

}  // namespace pvx

#include "moc_DeadlineCardView.cpp"
