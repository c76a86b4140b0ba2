// readZipEntry on arbitrary bytes must return or refuse, never crash, overrun or hang; and an
// archive our own writer made must give back the first entry of the asked name exactly.
#include "documents/KWZipWriter.h"
#include "documents/ZipEntryReader.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static const QString names[] = {QStringLiteral("word/document.xml"), QStringLiteral("a"), QString(),
                                    QStringLiteral(u"ű/é.xml")};
    const QString &name = names[data[0] % 4];
    const QByteArray archive(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    // Small limit: the fuzzer's memory cap is about inputs, not about a legitimate 64 MiB part.
    if (const std::optional<QByteArray> entry = pvx::readZipEntry(archive, name, 1 << 20)) {
        if (entry->size() > (1 << 20))
            std::abort();
    }

    // Round trip: the input split into entries at every 0xFF byte, named in turn from the list.
    QList<pvx::KWZipWriter::Entry> entries;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= archive.size(); ++i) {
        if (i == archive.size() || uint8_t(archive[i]) == 0xFF) {
            entries.append({names[entries.size() % 4], archive.sliced(start, i - start)});
            start = i + 1;
        }
    }
    const QByteArray written = pvx::KWZipWriter::makeArchive(entries);
    for (const pvx::KWZipWriter::Entry &entry : entries) {
        if (entry.name != name)
            continue;
        const std::optional<QByteArray> back = pvx::readZipEntry(written, name);
        // An entry's data may itself hold a local-header signature, but the scan never starts
        // inside a well-formed entry, so the first match is always this one.
        if (!back || *back != entry.data)
            std::abort();
        break;
    }
    return 0;
}
