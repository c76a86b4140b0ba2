#pragma once

#include "deadlines/ui/DeadlineSheet.h"

namespace pvx {

// The sheet in which the user changes a stored deadline, prefilled from it. Saving writes the
// fields into the stored deadline (found again by its id), replaces its event and reminders as the
// access flags allow, and asks for no access itself.
class EditDeadlineSheet : public DeadlineSheet
{
    Q_OBJECT

public:
    EditDeadlineSheet(const DeadlineViewServices &services, const Deadline &deadline, QWidget *parent = nullptr);
};

}  // namespace pvx
