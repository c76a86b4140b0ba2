#include "deadlines/ui/DueDateField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace pvx {

namespace {

// Spaces are collapsed and those beside punctuation dropped, in the format and in the typed text
// alike, so "2026.12.27. 10:00" and "2026. 12. 27.  10:00" read the same.
QString canonical(const QString &text)
{
    QString collapsed = text.simplified();
    QString out;
    out.reserve(collapsed.size());
    for (qsizetype i = 0; i < collapsed.size(); ++i) {
        const QChar c = collapsed.at(i);
        if (c == u' ') {
            const QChar before = i > 0 ? collapsed.at(i - 1) : QChar();
            const QChar after = i + 1 < collapsed.size() ? collapsed.at(i + 1) : QChar();
            if (!before.isLetterOrNumber() || !after.isLetterOrNumber())
                continue;
        }
        out.append(c);
    }
    return out;
}

// One or two digits where the format pads to two.
QString lenient(QString format)
{
    format.replace(QStringLiteral("dd"), QStringLiteral("d"));
    format.replace(QStringLiteral("MM"), QStringLiteral("M"));
    format.replace(QStringLiteral("HH"), QStringLiteral("H"));
    return format;
}

QString shortDateFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return format;
}

bool startsTyping(const QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

}  // namespace

DueDateField::DueDateField(const QLocale &locale, QWidget *parent) : QDateTimeEdit(parent)
{
    setCalendarPopup(true);
    setLocale(locale);
    setDisplayFormat(displayFormatFor(locale));
    // No range: a past day can be chosen.
    clearMinimumDateTime();
    clearMaximumDateTime();
    setTimeSpec(Qt::UTC);

    lineEdit()->installEventFilter(this);
    m_typing = new QLineEdit(this);
    m_typing->setObjectName(QStringLiteral("dueDateTyping"));
    m_typing->setFrame(false);
    m_typing->hide();
    m_typing->installEventFilter(this);
    connect(m_typing, &QLineEdit::textEdited, this, [this] {
        setTypingLook(false);
        setUnderstood(typedIsMoment());
    });
    // A day picked in the calendar, or a value set otherwise, replaces what was typed.
    connect(this, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (m_typing->isVisible())
            cancelTyping();
    });
}

QString DueDateField::displayFormatFor(const QLocale &locale)
{
    // One space, so the date and time are typed as they are shown.
    return shortDateFormat(locale) + QStringLiteral(" HH:mm");
}

std::optional<QDateTime> DueDateField::parseTyped(const QString &text, const QLocale &locale,
                                                  const QDateTime &current)
{
    const QString typed = canonical(text);
    if (typed.isEmpty())
        return std::nullopt;
    const QString dateFormat = lenient(shortDateFormat(locale));
    const QDateTime whole = locale.toDateTime(typed, canonical(dateFormat + QStringLiteral(" H:mm")));
    if (whole.isValid())
        return QDateTime(whole.date(), whole.time(), Qt::UTC);
    const QDate date = locale.toDate(typed, canonical(dateFormat));
    if (date.isValid())
        return QDateTime(date, current.time(), Qt::UTC);
    return std::nullopt;
}

void DueDateField::keyPressEvent(QKeyEvent *event)
{
    QLineEdit *edit = lineEdit();
    const bool wholeSelected = !edit->text().isEmpty() && edit->selectedText() == edit->text();
    // With the whole text selected, typing starts a whole date rather than editing one section.
    if (wholeSelected && !isReadOnly() && startsTyping(event)) {
        startTyping(event->text());
        event->accept();
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

bool DueDateField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lineEdit()) {
        // A click (not a drag) selects the section under the pointer, as a double-click does.
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !lineEdit()->hasSelectedText()) {
            const bool handled = QDateTimeEdit::eventFilter(watched, event);
            selectSectionAtCursor();
            return handled;
        }
        return QDateTimeEdit::eventFilter(watched, event);
    }
    if (watched == m_typing && m_typing->isVisible()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // A text that is not a moment stays, in red, to be mended.
                if (!finishTyping(true))
                    setTypingLook(true);
                return true;
            }
            if (key == Qt::Key_Escape) {
                cancelTyping();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && !m_closing
                   && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // Leaving the field sets what was typed; a text that is no moment stays, in red, and
            // the field is not understood. The editor's own menu does not count as leaving.
            if (!finishTyping(false))
                setTypingLook(true);
        }
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

void DueDateField::resizeEvent(QResizeEvent *event)
{
    QDateTimeEdit::resizeEvent(event);
    m_typing->setGeometry(lineEdit()->geometry());
}

void DueDateField::startTyping(const QString &text)
{
    QLineEdit *edit = lineEdit();
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    m_typing->setPalette(palette);
    setTypingLook(false);
    m_typing->setGeometry(edit->geometry());
    m_typing->setPlaceholderText(edit->text());
    m_typing->setText(text);
    setUnderstood(typedIsMoment());
    // The shown value gives way to what is typed.
    edit->hide();
    m_typing->show();
    m_typing->setFocus(Qt::OtherFocusReason);
}

void DueDateField::setTypingLook(bool refused)
{
    if (refused)
        setUnderstood(false);
    m_typing->setStyleSheet(QStringLiteral("background: transparent; border: none; padding: 0; color: %1;")
                                .arg(refused ? QStringLiteral("#ff6b6b") : QStringLiteral("white")));
    // A style sheet sets the font back to the application's: the field's own, after it.
    m_typing->setFont(font());
}

bool DueDateField::finishTyping(bool keepFocus)
{
    const std::optional<QDateTime> typed = parseTyped(m_typing->text(), locale(), dateTime());
    if (!typed)
        return false;
    closeTyping(keepFocus);
    setDateTime(*typed);
    return true;
}

void DueDateField::cancelTyping()
{
    closeTyping(m_typing->hasFocus());
}

void DueDateField::closeTyping(bool keepFocus)
{
    m_closing = true;
    lineEdit()->show();
    if (keepFocus)
        setFocus(Qt::OtherFocusReason);
    m_typing->hide();
    m_typing->clear();
    m_closing = false;
    setUnderstood(true);
}

bool DueDateField::typedIsMoment() const
{
    return parseTyped(m_typing->text(), locale(), dateTime()).has_value();
}

void DueDateField::setUnderstood(bool understood)
{
    if (m_understood == understood)
        return;
    m_understood = understood;
    Q_EMIT understoodChanged(understood);
}

void DueDateField::selectSectionAtCursor()
{
    const Section section = currentSection();
    if (section != NoSection)
        setSelectedSection(section);
}

}  // namespace pvx

#include "moc_DueDateField.cpp"
