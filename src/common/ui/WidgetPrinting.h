#pragma once

#include "common/Printing.h"

#include <QPrinter>

namespace pvx {

// Printing through the system's print dialog. One printer serves every job of the application,
// so the page set-up of the last job, and what the user chose in the dialog, stay for the next.
class WidgetPrinting final : public Printing
{
public:
    WidgetPrinting();

    bool print(const Job &job) override;

    // The shared printer, as the last job left it.
    QPrinter &printer() { return m_printer; }

private:
    QPrinter m_printer;
};

}  // namespace pvx
