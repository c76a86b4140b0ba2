#include "common/ui/WidgetPrinting.h"

#include <QPrintDialog>
#include <QWidget>

namespace pvx {

WidgetPrinting::WidgetPrinting() : m_printer(QPrinter::HighResolution) {}

bool WidgetPrinting::print(const Job &job)
{
    m_printer.setPageLayout(job.pageLayout);
    m_printer.setDocName(job.title);
    QPrintDialog dialog(&m_printer, qobject_cast<QWidget *>(job.parent));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (job.paint)
        job.paint(m_printer);
    return true;
}

}  // namespace pvx
