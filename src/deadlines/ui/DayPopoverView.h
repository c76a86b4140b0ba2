#pragma once

#include "deadlines/Deadline.h"
#include "localization/AppLanguage.h"

#include <QDate>
#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;

namespace pvx {

class Clock;

// The popover of one calendar day: the date as the language writes it, the number of deadlines,
// one row per deadline (due colour, category, name and client, status badge), and the button that
// starts a new deadline on that day. A popup: a click outside closes it.
class DayPopoverView : public QFrame
{
    Q_OBJECT

public:
    static constexpr int minimumPopoverWidth = 290;

    DayPopoverView(const QDate &date, const QList<Deadline> &deadlines, AppLanguage language, const Clock &clock,
                   QWidget *parent = nullptr);

    const QDate &date() const { return m_date; }
    QString titleText() const;
    // The count beside the title, null while the day has no deadlines.
    QLabel *countLabel() const { return m_count; }
    QPushButton *addButton() const { return m_add; }
    int rowCount() const { return m_rowCount; }

    // Opens the popover under the widget, its top on the widget's bottom edge.
    void showBelow(QWidget *anchor);

Q_SIGNALS:
    void addDeadlineRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeHeader(const QString &title, qsizetype count);
    QWidget *makeRow(const Deadline &deadline, const Clock &clock);
    QPushButton *makeAddButton(const QString &text);

    QDate m_date;
    AppLanguage m_language;
    QLabel *m_title = nullptr;
    QLabel *m_count = nullptr;
    QPushButton *m_add = nullptr;
    int m_rowCount = 0;
};

}  // namespace pvx
