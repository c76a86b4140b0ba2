#pragma once

#include "common/Printing.h"

#include <QPrinter>

#include <memory>

namespace pvx {

// Printing through the system's print dialog. One printer serves every job of the application,
// so the page set-up of the last job, and what the user chose in the dialog, stay for the next.
// The printer is made with the first job: making one loads the system's print back-end (CUPS and
// what it links), which a run that never prints does without.
class WidgetPrinting final : public Printing
{
public:
    WidgetPrinting();

    bool print(const Job &job) override;

    // The shared printer, as the last job left it (made here when there is none yet).
    QPrinter &printer();

private:
    std::unique_ptr<QPrinter> m_printer;
};

}  // namespace pvx
