#pragma once

#include "localization/AppLanguage.h"

#include <QFrame>

class QLabel;
class QWidget;

namespace pvx {

class DeadlineForm;
class ElidedLabel;

// The live preview of a sheet: the mascot of how close the due day is, the name (or the sheet's
// stand-in while it is empty), priority and days, the client and the recurrence. User texts are
// shown as typed, on one line each.
class DeadlinePreviewCard : public QFrame
{
    Q_OBJECT

public:
    explicit DeadlinePreviewCard(QWidget *parent = nullptr);

    // Shows the form's values as they are now.
    void showForm(const DeadlineForm &form, AppLanguage language);

    // The parts the tests read.
    QString mascotName() const { return m_mascotName; }
    QString nameText() const;
    QString dayText() const;
    QColor dayColour() const { return m_dayColour; }
    QString priorityText() const;
    bool showsClient() const;
    bool showsRecurrence() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_mascot = nullptr;
    QLabel *m_caption = nullptr;
    ElidedLabel *m_name = nullptr;
    QLabel *m_priorityDot = nullptr;
    QLabel *m_priority = nullptr;
    QLabel *m_separator = nullptr;
    QLabel *m_days = nullptr;
    QWidget *m_clientLine = nullptr;
    QLabel *m_clientSymbol = nullptr;
    ElidedLabel *m_client = nullptr;
    QWidget *m_recurrenceLine = nullptr;
    QLabel *m_recurrenceSymbol = nullptr;
    QLabel *m_recurrence = nullptr;
    QString m_mascotName;
    QColor m_dayColour;
};

}  // namespace pvx
