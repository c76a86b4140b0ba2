/*
 * Builds the shared deadline sheet around a form set up for adding; an absent initial date is
 * passed to that form unchanged.
 */
#include "deadlines/ui/AddDeadlineSheet.h"

namespace pvx {

AddDeadlineSheet::AddDeadlineSheet(const DeadlineViewServices &services, const std::optional<QDateTime> &initialDueDate,
                                   QWidget *parent)
    : DeadlineSheet(services, DeadlineForm::adding(services.manager, services.clock, initialDueDate), 620, parent)
{
    setObjectName(QStringLiteral("addDeadlineSheet"));
}

}  // namespace pvx

#include "moc_AddDeadlineSheet.cpp"
