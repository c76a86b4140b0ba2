/*
 * Lays out the shared printer for a job, asks the user in the print dialog and paints once it is
 * accepted; after a cancelled dialog the job's layout and name stay on the printer.
 */
#include "common/ui/WidgetPrinting.h"

#include <QPrintDialog>
#include <QWidget>

namespace pvx {

WidgetPrinting::WidgetPrinting() = default;

QPrinter &WidgetPrinting::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool WidgetPrinting::print(const Job &job)
{
    QPrinter &shared = printer();
    shared.setPageLayout(job.pageLayout);
    shared.setDocName(job.title);
    QPrintDialog dialog(&shared, qobject_cast<QWidget *>(job.parent));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (job.paint)
        job.paint(shared);
    return true;
}

}  // namespace pvx
