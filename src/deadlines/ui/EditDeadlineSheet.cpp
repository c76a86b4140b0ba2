/*
 * Opens the shared deadline sheet on a form in editing mode, built from the given deadline and the
 * services' clock.
 */
#include "deadlines/ui/EditDeadlineSheet.h"

namespace pvx {

EditDeadlineSheet::EditDeadlineSheet(const DeadlineViewServices &services, const Deadline &deadline, QWidget *parent)
    : DeadlineSheet(services, DeadlineForm::editing(services.manager, services.clock, deadline), 600, parent)
{
    setObjectName(QStringLiteral("editDeadlineSheet"));
}

}  // namespace pvx

#include "moc_EditDeadlineSheet.cpp"
