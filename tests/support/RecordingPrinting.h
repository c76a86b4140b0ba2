#pragma once

#include "common/Printing.h"

#include <QByteArray>
#include <QList>
#include <QQueue>

#include <optional>

namespace pvx::test {

// Answers print dialogs from a scripted queue without blocking and records every job. A
// confirmed job is printed into a PDF with the job's page set-up and title, so a test can read
// the printed pages back. Installs itself for its lifetime. An empty queue confirms.
class RecordingPrinting final : public Printing
{
public:
    RecordingPrinting() { Printing::setInstance(this); }
    ~RecordingPrinting() override { Printing::setInstance(nullptr); }

    bool print(const Job &job) override;

    struct Record
    {
        QString title;
        QPageLayout pageLayout;
        QObject *parent = nullptr;
        bool confirmed = false;
        QByteArray pdf;  // the printed pages; empty when cancelled
    };

    QQueue<bool> answers;  // true: the user prints, false: the user cancels
    QList<Record> jobs;
    // The shared printer's page set-up as the last job left it.
    std::optional<QPageLayout> printerLayout;
};

}  // namespace pvx::test
