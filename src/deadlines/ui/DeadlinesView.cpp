#include "deadlines/ui/DeadlinesView.h"

namespace pvx {

DeadlinesView::DeadlinesView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("deadlinesView"));
}

}  // namespace pvx
