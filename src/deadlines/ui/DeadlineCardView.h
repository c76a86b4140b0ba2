#pragma once

#include "deadlines/Deadline.h"
#include "deadlines/ui/DeadlineViewServices.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QMenu;
class QTimer;

namespace pvx {

class EditDeadlineSheet;
class ElidedLabel;

// One deadline as a card of the deadlines screen: mascot, category, status, name, client and case,
// case type or notes, due time, recurrence and a day counter, tinted by how close it is. Every
// action sits in the context menu and goes to the book; the card changes nothing itself and shows
// whatever copy of the deadline the screen hands it.
class DeadlineCardView : public QWidget
{
    Q_OBJECT

public:
    // `onComplete` runs after the user completed the deadline from this card.
    DeadlineCardView(const DeadlineViewServices &services, const Deadline &deadline, std::function<void()> onComplete,
                     QWidget *parent = nullptr);

    const Deadline &deadline() const { return m_deadline; }
    // Shows another copy of the deadline (same id, changed fields), or the same one again after
    // the day or the language changed.
    void setDeadline(const Deadline &deadline);
    void refresh();

    // The context menu as it would open now, its actions wired; the caller owns it.
    QMenu *makeContextMenu();
    bool isCopiedShown() const { return m_copied; }
    // The mascot drawing shown, by resource name.
    const QString &mascotName() const { return m_mascotName; }
    EditDeadlineSheet *editSheet() const { return m_editSheet; }

    void copyToClipboard();
    void complete();
    void postpone(int days);
    void confirmDelete();
    void openEditSheet();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void build();
    QWidget *makeHeader();
    QWidget *makePartiesLine();
    QHBoxLayout *makeCaseTypeChip();
    QWidget *makeRecurrenceLine();
    QWidget *makeDayCounter();
    void setCopied(bool copied);

    const DeadlineViewServices m_services;
    Deadline m_deadline;
    std::function<void()> m_onComplete;
    bool m_copied = false;
    QPointer<EditDeadlineSheet> m_editSheet;
    QString m_mascotName;

    QLabel *m_mascot = nullptr;
    QLabel *m_categorySymbol = nullptr;
    QLabel *m_category = nullptr;
    QLabel *m_status = nullptr;
    ElidedLabel *m_name = nullptr;
    QWidget *m_partiesLine = nullptr;
    QWidget *m_clientPart = nullptr;
    QLabel *m_clientSymbol = nullptr;
    ElidedLabel *m_client = nullptr;
    QLabel *m_partsSeparator = nullptr;
    QWidget *m_casePart = nullptr;
    QLabel *m_caseSymbol = nullptr;
    ElidedLabel *m_caseID = nullptr;
    QWidget *m_chip = nullptr;
    QLabel *m_chipSymbol = nullptr;
    QLabel *m_chipName = nullptr;
    ElidedLabel *m_notes = nullptr;
    QLabel *m_due = nullptr;
    QWidget *m_recurrenceLine = nullptr;
    QLabel *m_recurrenceSymbol = nullptr;
    QLabel *m_recurrence = nullptr;
    QLabel *m_today = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_unit = nullptr;
    QLabel *m_copiedMark = nullptr;
};

}  // namespace pvx
