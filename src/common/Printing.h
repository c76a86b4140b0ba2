#pragma once

#include <QPageLayout>
#include <QString>

#include <functional>

class QObject;
class QPagedPaintDevice;

namespace pvx {

// The seam between logic and the platform's printing: one application-wide printer whose page
// set-up a job changes and leaves in place for later jobs, and the print dialog. The application
// installs the widget implementation at start; tests install a recording one.
class Printing
{
public:
    struct Job
    {
        QString title;           // the job's name in the print queue
        QPageLayout pageLayout;  // set on the shared printer before the dialog, and kept there
        // Draws the pages onto the printer the user confirmed; not called when the dialog is
        // cancelled. The painter's origin is the top left of the page inside the margins.
        std::function<void(QPagedPaintDevice &printer)> paint;
        QObject *parent = nullptr;  // the window the dialog belongs to
    };

    virtual ~Printing() = default;

    // Shows the print dialog for the job and prints it; false when the user cancelled.
    virtual bool print(const Job &job) = 0;

    // The installed implementation. Without one, every job is cancelled and nothing is printed.
    static Printing &instance();
    // Installs an implementation (not owned); nullptr restores the cancelling default.
    static void setInstance(Printing *printing);
};

}  // namespace pvx
