/*
 * Builds a fixed set of labels once and refills them from a form on request. The constructor only
 * lays out widgets; the form's texts, symbols and colours arrive with showForm, so that call has
 * to come before the card has anything to show. showForm takes a preview deadline from the form
 * and derives mascot and day colour from it with the form's own clock, so both rest on the same
 * time source. No reference to the form is kept: later edits appear only after another showForm,
 * and the text getters return what the labels hold at that moment.
 */
#include "deadlines/ui/DeadlinePreviewCard.h"

#include "common/AppPaths.h"
#include "common/Icons.h"
#include "common/ui/ElidedLabel.h"
#include "common/ui/Style.h"
#include "deadlines/DeadlineForm.h"
#include "deadlines/DeadlineTexts.h"
#include "deadlines/ui/DeadlineSheetParts.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pvx {

namespace {

constexpr int previewMascotSide = 56;

// Plain text is set explicitly because a QLabel otherwise guesses the format and would render text
// that looks like HTML as rich text. The parent passed in owns the label.
QLabel *plainLabel(QWidget *parent, const QFont &font)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

}  // namespace

DeadlinePreviewCard::DeadlinePreviewCard(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("deadlinePreview"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(14);
    m_mascot = new QLabel(this);
    m_mascot->setObjectName(QStringLiteral("previewMascot"));
    m_mascot->setFixedSize(previewMascotSide, previewMascotSide);
    m_mascot->setAlignment(Qt::AlignCenter);
    row->addWidget(m_mascot);

    // Has no owner until row->addLayout at the end of the constructor takes it over; the widgets
    // placed in it are created with their parents already set.
    auto *lines = new QVBoxLayout();
    lines->setSpacing(4);
    const QFont caption = Style::pixelFont(12);
    m_caption = plainLabel(this, caption);
    Style::setTextColour(m_caption, Style::white(0.3));
    lines->addWidget(m_caption);
    m_name = new ElidedLabel(QString(), this);
    m_name->setObjectName(QStringLiteral("previewName"));
    m_name->setElideMode(Qt::ElideRight);
    m_name->setFont(Style::pixelFont(15, QFont::Bold));
    Style::setTextColour(m_name, Qt::white);
    lines->addWidget(m_name);

    auto *status = new QHBoxLayout();
    status->setSpacing(5);
    m_priorityDot = new QLabel(this);
    m_priorityDot->setFixedSize(8, 8);
    status->addWidget(m_priorityDot);
    m_priority = plainLabel(this, caption);
    m_priority->setObjectName(QStringLiteral("previewPriority"));
    status->addWidget(m_priority);
    m_separator = plainLabel(this, caption);
    Style::setTextColour(m_separator, Style::white(0.2));
    status->addWidget(m_separator);
    m_days = plainLabel(this, caption);
    m_days->setObjectName(QStringLiteral("previewDays"));
    status->addWidget(m_days);
    // The stretch takes the leftover width, which keeps dot, priority, separator and days packed
    // to the left.
    status->addStretch();
    lines->addLayout(status);

    // Symbol and client name share one container so that showForm can hide both with a single
    // call; the layout then gives the line's space back to the others.
    m_clientLine = new QWidget(this);
    auto *client = new QHBoxLayout(m_clientLine);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(3);
    m_clientSymbol = new QLabel(m_clientLine);
    client->addWidget(m_clientSymbol);
    m_client = new ElidedLabel(QString(), m_clientLine);
    m_client->setObjectName(QStringLiteral("previewClient"));
    m_client->setElideMode(Qt::ElideRight);
    m_client->setFont(Style::pixelFont(11));
    client->addWidget(m_client, 1);
    lines->addWidget(m_clientLine);

    m_recurrenceLine = new QWidget(this);
    auto *recurrence = new QHBoxLayout(m_recurrenceLine);
    recurrence->setContentsMargins(0, 0, 0, 0);
    recurrence->setSpacing(4);
    m_recurrenceSymbol = new QLabel(m_recurrenceLine);
    recurrence->addWidget(m_recurrenceSymbol);
    m_recurrence = plainLabel(m_recurrenceLine, caption);
    m_recurrence->setObjectName(QStringLiteral("previewRecurrence"));
    // Set once here because this colour depends on nothing in the form, unlike the priority, day
    // and client colours that showForm sets on each call.
    Style::setTextColour(m_recurrence, Style::withAlpha(DeadlineSheetParts::blue(), 0.7));
    recurrence->addWidget(m_recurrence);
    recurrence->addStretch();
    lines->addWidget(m_recurrenceLine);

    row->addLayout(lines, 1);
}

// Can be called repeatedly: each call overwrites the form's texts, colours and symbols, so nothing
// from the previous state lingers. The exception is the mascot drawing, which is loaded and
// rendered again only when its name differs from the one last shown.
void DeadlinePreviewCard::showForm(const DeadlineForm &form, AppLanguage language)
{
    const Deadline preview = form.previewDeadline();
    const QString mascot = mascotImageName(preview, form.clock());
    if (mascot != m_mascotName) {
        m_mascotName = mascot;
        const QIcon drawing(AppPaths::resource(QStringLiteral("images/") + mascot + QStringLiteral(".svg")));
        // The pixel ratio is passed so the drawing is rendered at screen resolution: at ratio 2
        // the 56 by 56 square is backed by 112 by 112 pixels.
        m_mascot->setPixmap(drawing.pixmap(QSize(previewMascotSide, previewMascotSide), devicePixelRatioF()));
    }
    m_caption->setText(form.text(DeadlineForm::Text::previewCaption, language));
    m_name->setText(form.name().isEmpty() ? form.text(DeadlineForm::Text::previewName, language) : form.name());

    const QColor priority = color(form.priority());
    m_priorityDot->setPixmap(DeadlineSheetParts::dot(priority, 8, devicePixelRatioF()));
    // Hungarian on both sheets.
    m_priority->setText(toRaw(form.priority()));
    Style::setTextColour(m_priority, priority);
    m_separator->setText(form.text(DeadlineForm::Text::separator, language));
    m_dayColour = dueColor(preview, form.clock());
    m_days->setText(form.dayText(language));
    Style::setTextColour(m_days, m_dayColour);

    m_clientLine->setVisible(!form.clientName().isEmpty());
    // The client line borrows the priority colour at 0.7 opacity, so its symbol has to be tinted
    // anew whenever the priority may have changed.
    const QColor clientColour = Style::withAlpha(priority, 0.7);
    m_clientSymbol->setPixmap(Icons::tintedPixmap(QStringLiteral("person.fill"), 9, clientColour, devicePixelRatioF()));
    m_client->setText(form.clientName());
    Style::setTextColour(m_client, clientColour);

    // Without a recurrence the line is only hidden; symbol and text are still set, so they match
    // the form even then.
    m_recurrenceLine->setVisible(form.recurrence() != DeadlineRecurrence::none);
    m_recurrenceSymbol->setPixmap(Icons::tintedPixmap(DeadlineSheetParts::recurrenceSymbol(form.recurrence()), 12,
                                                      Style::withAlpha(DeadlineSheetParts::blue(), 0.7),
                                                      devicePixelRatioF()));
    m_recurrence->setText(label(form.recurrence(), language));
}

QString DeadlinePreviewCard::nameText() const
{
    return m_name->text();
}

QString DeadlinePreviewCard::dayText() const
{
    return m_days->text();
}

QString DeadlinePreviewCard::priorityText() const
{
    return m_priority->text();
}

// isHidden reports the line's own state as set by showForm, so the answer also holds while the
// card is not on screen, where isVisible would be false.
bool DeadlinePreviewCard::showsClient() const
{
    return !m_clientLine->isHidden();
}

bool DeadlinePreviewCard::showsRecurrence() const
{
    return !m_recurrenceLine->isHidden();
}

// The base class painting is not called, so this faint rounded fill is all the card draws itself;
// the labels paint on top of it.
void DeadlinePreviewCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 16, 16);
    painter.fillPath(shape, Style::white(0.04));
}

}  // namespace pvx

#include "moc_DeadlinePreviewCard.cpp"
