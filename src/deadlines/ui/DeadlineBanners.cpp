/*
 * Draws the boxes that offer deadlines found in a document and passes the user's answer to the
 * deadline manager. A shared frame paints the tinted box and makes the add and skip buttons; the
 * two banners fill in their own texts and connect those buttons. An add click locks the add
 * button, starts a coroutine that hands a copy of the offer to the manager, and unlocks the button
 * once that call has finished, provided the banner still exists. A skip click only clears a flag
 * in the manager; neither answer hides or deletes the banner here.
 */
#include "deadlines/ui/DeadlineBanners.h"

#include "common/Clock.h"
#include "common/Icons.h"
#include "common/StartTask.h"
#include "common/SystemColors.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Style.h"
#include "deadlines/DeadlineCategory.h"
#include "deadlines/DeadlineManager.h"
#include "deadlines/DeadlineTexts.h"
#include "deadlines/ui/DeadlineSheetParts.h"
#include "localization/InterfaceLanguage.h"
#include "localization/UIStr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace pvx {

namespace {

using UIStr::LabelKey;

// The single tint of frame, symbols and titles. Alpha thins it: 0.12 gives the fill of the box and
// 0.35 its outline.
QColor accent(double alpha = 1.0)
{
    return SystemColors::rgb(0.35, 0.34, 0.84, alpha);
}

QLabel *symbol(const QString &name, int size, const QColor &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The picture is rendered once, at the parent's pixel ratio at this moment; it is not made
    // again if the ratio changes later.
    label->setPixmap(Icons::tintedPixmap(name, size, colour, parent->devicePixelRatioF()));
    return label;
}

QLabel *titleLabel(QWidget *parent)
{
    QLabel *title = DeadlineSheetParts::plainLabel(QString(), parent);
    title->setObjectName(QStringLiteral("bannerTitle"));
    QFont font = Style::pixelFont(10, QFont::Black);
    // Absolute spacing adds 0.8 pixels after each letter, independent of the font size.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    title->setFont(font);
    // Room above the capitals for their accents (HATÁRIDŐ ÉSZLELVE).
    title->setContentsMargins(0, 2, 0, 0);
    Style::setTransparentText(title, accent());
    return title;
}

}  // namespace

DetectedBannerFrame::DetectedBannerFrame(QWidget *parent) : QWidget(parent) {}

void DetectedBannerFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Half a pixel in on each side puts the 1 wide pen on pixel centres, so the outline stays
    // sharp and inside the widget: a box 300 wide is outlined from 0.5 to 299.5.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    painter.fillPath(shape, accent(0.12));
    painter.setPen(QPen(accent(0.35), 1));
    painter.drawPath(shape);
}

// Stores the button in m_add, which setAccepting and the banners' connect calls use without a
// check, so a banner has to call this before either.
QPushButton *DetectedBannerFrame::makeAddButton(const QString &text)
{
    m_add = new QPushButton(Icons::tintedIcon(QStringLiteral("checkmark"), 13, Qt::white), text, this);
    m_add->setObjectName(QStringLiteral("bannerAdd"));
    m_add->setFont(Style::pixelFont(13, QFont::DemiBold));
    m_add->setCursor(Qt::PointingHandCursor);
    const QColor end = SystemColors::rgb(0.0, 0.48, 1.0);
    // setAccepting disables this button while an add runs, hence the separate text colour for the
    // disabled state.
    Style::setButtonLook(m_add,
                         {.text = Qt::white,
                          .gradient = Style::linearGradient(accent(), end),
                          .radius = 13,
                          .padding = QStringLiteral("6px 12px"),
                          .disabledText = Style::white(0.5)});
    return m_add;
}

// The weight is a parameter because the banners differ: Medium beside a single deadline, Normal
// under a list. The button stays enabled during an add, since setAccepting touches m_add alone.
QPushButton *DetectedBannerFrame::makeSkipButton(const QString &text, QFont::Weight weight)
{
    m_skip = new QPushButton(text, this);
    m_skip->setObjectName(QStringLiteral("bannerSkip"));
    m_skip->setFont(Style::pixelFont(13, weight));
    m_skip->setCursor(Qt::PointingHandCursor);
    Style::setTextButton(m_skip, Style::white(0.4), QStringLiteral("6px 4px"));
    return m_skip;
}

void DetectedBannerFrame::setAccepting(bool accepting)
{
    // Flag and button change together. The disabled button stops clicks, while the flag also stops
    // direct calls of the accept methods.
    m_accepting = accepting;
    m_add->setEnabled(!accepting);
}

DeadlineDetectedBanner::DeadlineDetectedBanner(const DeadlineViewServices &services, const ExtractedDeadline &extracted,
                                               QWidget *parent)
    : DetectedBannerFrame(parent), m_services(services), m_extracted(extracted)
{
    setObjectName(QStringLiteral("deadlineDetectedBanner"));
    const AppLanguage language = services.language.language();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(symbol(QStringLiteral("sparkle.magnifyingglass"), 22, accent(), this), 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    m_title = titleLabel(this);
    m_title->setText(UIStr::label(LabelKey::deadlineBannerTitle, language));
    column->addWidget(m_title);

    // The name is bold; it is the document's text, so it is escaped before it meets the markup.
    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("bannerLine"));
    m_line->setTextFormat(Qt::RichText);
    m_line->setFont(Style::pixelFont(14));
    Style::setTransparentText(m_line, Style::white(0.85));
    const QString date = dueDateText(extracted.dueDate, services.clock, false);
    // Both values go into one arg call, which fills the places in a single pass. With two chained
    // calls, a name that contains %2 would have the date put inside it.
    m_line->setText(UIStr::label(LabelKey::deadlineBannerNameAndDate, language)
                        .arg(QStringLiteral("<b>") + extracted.name.toHtmlEscaped() + QStringLiteral("</b>"),
                             date.toHtmlEscaped()));
    column->addWidget(m_line);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(makeAddButton(UIStr::label(LabelKey::deadlineBannerAdd, language)));
    buttons->addWidget(makeSkipButton(UIStr::label(LabelKey::deadlineBannerSkip, language), QFont::Medium));
    buttons->addStretch();
    column->addLayout(buttons);
    row->addLayout(column, 1);

    // The buttons exist only since the make calls above; connecting any earlier would pass a null
    // sender.
    connect(m_add, &QPushButton::clicked, this, &DeadlineDetectedBanner::accept);
    connect(m_skip, &QPushButton::clicked, this, &DeadlineDetectedBanner::skip);
}

QString DeadlineDetectedBanner::titleText() const
{
    return m_title->text();
}

// Returns the label's rich text, not what the user reads: the bold markup is included, and an
// ampersand in the name comes back in its escaped form.
QString DeadlineDetectedBanner::lineText() const
{
    return m_line->text();
}

// A void slot cannot await, so the wait for the manager lives in the coroutine given to startTask.
void DeadlineDetectedBanner::accept()
{
    if (isAccepting())
        return;
    setAccepting(true);
    // The banner may be deleted while the coroutine is suspended. The coroutine therefore works
    // with a guarded pointer, a manager reference and its own copy of the entry, and reads no
    // member before checking the pointer. The manager has to outlive the task.
    QPointer<DeadlineDetectedBanner> self(this);
    DeadlineManager &manager = m_services.manager;
    startTask([self, &manager, extracted = m_extracted]() -> QCoro::Task<void> {
        co_await manager.acceptExtracted(extracted);
        // Null when the banner went away during the wait; there is no button left to unlock then.
        if (self)
            self->setAccepting(false);
    });
}

// Can be called while an add is running, and does not cancel that add.
void DeadlineDetectedBanner::skip()
{
    m_services.manager.setShowDetectedBanner(false);
}

// Makes one row per entry in the order of the list, without sorting or a limit. An empty list
// still gives the header, with a count of 0, and the buttons.
MultiDeadlineBanner::MultiDeadlineBanner(const DeadlineViewServices &services, const QList<ExtractedDeadline> &list,
                                         QWidget *parent)
    : DetectedBannerFrame(parent), m_services(services), m_list(list)
{
    setObjectName(QStringLiteral("multiDeadlineBanner"));
    const AppLanguage language = services.language.language();
    const auto count = list.size();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(symbol(QStringLiteral("sparkles"), 18, accent(), this));
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = titleLabel(this);
    m_title->setText(UIStr::label(LabelKey::deadlineBannerMultiTitle, language).arg(count));
    m_subtitle =
        DeadlineSheetParts::plainLabel(UIStr::label(LabelKey::deadlineBannerMultiSubtitle, language).arg(count), this);
    m_subtitle->setObjectName(QStringLiteral("bannerSubtitle"));
    m_subtitle->setFont(Style::pixelFont(13));
    m_subtitle->setWordWrap(true);
    Style::setTransparentText(m_subtitle, Style::white(0.7));
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    column->addLayout(header);

    for (const ExtractedDeadline &entry : list) {
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        QLabel *category = symbol(categorySymbolName(entry.category), 13, accent(0.8), this);
        // A fixed width with the symbol centred in it makes the names start at the same x in each
        // row, however wide the symbols are.
        category->setFixedWidth(16);
        category->setAlignment(Qt::AlignCenter);
        row->addWidget(category);
        auto *name = new ElidedLabel(entry.name, this);
        name->setObjectName(QStringLiteral("bannerEntryName"));
        name->setElideMode(Qt::ElideRight);
        name->setFont(Style::pixelFont(13, QFont::DemiBold));
        Style::setTextColour(name, Qt::white);
        // The name takes the spare width and is cut at its right end when too long, which leaves
        // the date its room.
        row->addWidget(name, 1);
        QLabel *date = DeadlineSheetParts::plainLabel(dueDateText(entry.dueDate, services.clock, false), this);
        date->setFont(Style::pixelFont(12));
        Style::setTransparentText(date, Style::white(0.5));
        row->addWidget(date);
        column->addLayout(row);
    }

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(makeAddButton(UIStr::label(LabelKey::deadlineBannerAddAll, language)));
    buttons->addWidget(makeSkipButton(UIStr::label(LabelKey::deadlineBannerMultiSkip, language), QFont::Normal));
    buttons->addStretch();
    column->addLayout(buttons);

    connect(m_add, &QPushButton::clicked, this, &MultiDeadlineBanner::acceptAll);
    connect(m_skip, &QPushButton::clicked, this, &MultiDeadlineBanner::skip);
}

QString MultiDeadlineBanner::titleText() const
{
    return m_title->text();
}

QString MultiDeadlineBanner::subtitleText() const
{
    return m_subtitle->text();
}

// Uses the same lock and guarded pointer as the single banner, but the list goes to the manager in
// one call, so the button unlocks once after the whole list and not per entry.
void MultiDeadlineBanner::acceptAll()
{
    if (isAccepting())
        return;
    setAccepting(true);
    QPointer<MultiDeadlineBanner> self(this);
    DeadlineManager &manager = m_services.manager;
    // QList shares its data implicitly, so capturing the list by value does not duplicate the
    // entries unless one side is changed.
    startTask([self, &manager, list = m_list]() -> QCoro::Task<void> {
        co_await manager.acceptAllExtracted(list);
        if (self)
            self->setAccepting(false);
    });
}

// Dismisses the list as a whole; single entries cannot be skipped.
void MultiDeadlineBanner::skip()
{
    m_services.manager.setShowDetectedBanner(false);
}

}  // namespace pvx

#include "moc_DeadlineBanners.cpp"
