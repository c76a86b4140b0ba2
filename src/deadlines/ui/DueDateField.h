#pragma once

#include <QDateTimeEdit>
#include <QLocale>

#include <optional>

class QLineEdit;

namespace pvx {

// The sheets' due-date field: the interface language's short date with the whole year and a
// 24-hour time, with a calendar drop-down. Beside Qt's section editing it takes what a user types:
// a single click selects the section under the pointer (digits replace it, Up and Down step it), and
// with the whole text selected the user may type the whole date and time as the field shows it
// ("2026. 12. 27. 10:00", "12/27/2026 10:00"); Enter or leaving the field sets that moment, Escape
// drops it. A text that is no moment in that format (another language's date, words) stays in red
// and the field counts as not understood until it is mended, dropped or a day is picked: the value
// shown underneath is not what the user typed, so it must not pass for it. The value is wall time,
// kept in a UTC date-time so no zone moves its hour.
class DueDateField : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit DueDateField(const QLocale &locale, QWidget *parent = nullptr);

    // The field's display format: the locale's short date with a four-digit year, a space and HH:mm.
    static QString displayFormatFor(const QLocale &locale);
    // A typed date and time read in the field's format, leniently as to spaces and leading zeros; a
    // date alone keeps the time of `current`. No value when the text is not a moment.
    static std::optional<QDateTime> parseTyped(const QString &text, const QLocale &locale, const QDateTime &current);

    // The editor that holds a whole typed date while it is being typed; hidden otherwise.
    QLineEdit *typingEditor() const { return m_typing; }
    // False while the typing editor holds a text that is no moment.
    bool isUnderstood() const { return m_understood; }

Q_SIGNALS:
    void understoodChanged(bool understood);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startTyping(const QString &text);
    // White while typing, red after Enter on a text that is no moment.
    void setTypingLook(bool refused);
    // Sets the typed moment (when it is one) and closes the editor; `keepFocus` returns the
    // keyboard to the field.
    bool finishTyping(bool keepFocus);
    void cancelTyping();
    void closeTyping(bool keepFocus);
    void selectSectionAtCursor();
    void setUnderstood(bool understood);
    bool typedIsMoment() const;

    QLineEdit *m_typing = nullptr;
    bool m_closing = false;
    bool m_understood = true;
};

}  // namespace pvx
