#pragma once

#include "deadlines/ui/DeadlineSheet.h"

#include <QDateTime>

#include <optional>

namespace pvx {

// The sheet in which the user makes a new deadline. Opened from the deadlines screen without a
// date (due a week from now) or from the calendar with the picked day at 00:00. Saving asks for
// calendar and notification access, then stores the deadline with its event and reminders as far
// as they are allowed.
class AddDeadlineSheet : public DeadlineSheet
{
    Q_OBJECT

public:
    AddDeadlineSheet(const DeadlineViewServices &services, const std::optional<QDateTime> &initialDueDate,
                     QWidget *parent = nullptr);
};

}  // namespace pvx
