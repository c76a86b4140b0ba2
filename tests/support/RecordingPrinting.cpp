/*
 * Takes the next scripted answer and, if it confirms, lets the job paint into a PDF held in
 * memory.
 */
#include "support/RecordingPrinting.h"

#include <QBuffer>
#include <QPdfWriter>

namespace pvx::test {

bool RecordingPrinting::print(const Job &job)
{
    printerLayout = job.pageLayout;
    Record record{job.title, job.pageLayout, job.parent, answers.isEmpty() ? true : answers.dequeue(), {}};
    // The writer and buffer point into record.pdf, so they must be gone before the record is
    // copied into jobs.
    if (record.confirmed && job.paint) {
        QBuffer buffer(&record.pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(job.title);
        writer.setPageLayout(job.pageLayout);
        job.paint(writer);
    }
    jobs.append(record);
    return record.confirmed;
}

}  // namespace pvx::test
