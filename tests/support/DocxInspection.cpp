/*
 * Takes DOCX bytes apart so that tests can look at what was written. The usual path is entries()
 * to unpack the archive, entry() to pick a part by name, then parseDocument() or elementText() to
 * read its XML. unzipTestFailure() is a separate check by an external tool. The functions share no
 * state and report failure through their results or an out parameter.
 */
#include "support/DocxInspection.h"

#include <QProcess>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <zip.h>

namespace pvx::docx {

QList<Entry> entries(const QByteArray &archive, QString *error)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The 0 leaves ownership of the bytes with the caller: libzip reads straight from the archive
    // buffer, which has to stay alive until zip_close().
    zip_source_t *source = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &zipError);
    zip_t *zip = source ? zip_open_from_source(source, ZIP_CHECKCONS | ZIP_RDONLY, &zipError) : nullptr;
    if (!zip) {
        // The message is copied before zip_error_fini(), which releases the text it may point to.
        if (error)
            *error = QString::fromUtf8(zip_error_strerror(&zipError));
        // Opening takes over the source only on success, so after a failed open it still has to be
        // freed here.
        if (source)
            zip_source_free(source);
        zip_error_fini(&zipError);
        return {};
    }
    QList<Entry> result;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (file) {
            const zip_int64_t read = zip_fread(file, data.data(), stat.size);
            zip_fclose(file);
            // Cuts the buffer to the bytes really read; a failed read, reported as -1, gives empty
            // data.
            data.truncate(read < 0 ? 0 : qsizetype(read));
        }
        // The raw flag returns the stored name bytes without libzip's own conversion, and they are
        // then read as UTF-8.
        result.append({QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW)), data});
    }
    // Also frees the source.
    zip_close(zip);
    zip_error_fini(&zipError);
    return result;
}

// Names are compared exactly and the first match wins. A missing entry gives a null array, which
// compares equal to an empty one.
QByteArray entry(const QList<Entry> &entries, const QString &name)
{
    for (const Entry &e : entries) {
        if (e.name == name)
            return e.data;
    }
    return {};
}

// Runs are joined without a separator: "Hel" and "lo" give "Hello".
QString Paragraph::text() const
{
    QString text;
    for (const Run &run : runs)
        text += run.text;
    return text;
}

// Walks the XML once, with paragraph and run pointing at the elements being filled and null
// outside them. Names are matched with their literal "w:" prefix.
Document parseDocument(const QByteArray &documentXml)
{
    Document document;
    QXmlStreamReader reader(documentXml);
    Paragraph *paragraph = nullptr;
    Run *run = nullptr;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.qualifiedName();
            const QXmlStreamAttributes attributes = reader.attributes();
            if (name == u"w:p") {
                document.paragraphs.append(Paragraph());
                // Appending may move the list's elements, so the pointer is taken anew after each
                // append.
                paragraph = &document.paragraphs.last();
            } else if (name == u"w:r" && paragraph) {
                paragraph->runs.append(Run());
                run = &paragraph->runs.last();
            } else if (name == u"w:b" && run) {
                // The run check skips formatting found outside a run, such as that of the
                // paragraph mark.
                run->bold = true;
            } else if (name == u"w:color" && run) {
                run->color = attributes.value(QStringLiteral("w:val")).toString();
            } else if (name == u"w:sz" && run) {
                run->size = attributes.value(QStringLiteral("w:val")).toString();
            } else if (name == u"w:szCs" && run) {
                run->complexSize = attributes.value(QStringLiteral("w:val")).toString();
            } else if (name == u"w:t" && run) {
                // Reads past the closing w:t tag; += joins several text elements of one run.
                run->text += reader.readElementText();
            } else if (name == u"w:pgSz") {
                // With several sections the last page size stays.
                document.pageWidth = attributes.value(QStringLiteral("w:w")).toString();
                document.pageHeight = attributes.value(QStringLiteral("w:h")).toString();
            }
        } else if (reader.isEndElement()) {
            if (reader.qualifiedName() == u"w:p")
                paragraph = nullptr, run = nullptr;
            else if (reader.qualifiedName() == u"w:r")
                run = nullptr;
        }
    }
    // A syntax error ends the loop, and whatever was read before it is kept.
    if (reader.hasError())
        document.parseError = reader.errorString();
    return document;
}

QString elementText(const QByteArray &xml, const QString &qualifiedName)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.qualifiedName() == qualifiedName)
            return reader.readElementText();
    }
    return {};
}

QString unzipTestFailure(const QByteArray &archive)
{
    QTemporaryFile file;
    if (!file.open())
        return QStringLiteral("cannot create a temporary file");
    // unzip opens the file by name, so the bytes have to be flushed to disk first.
    file.write(archive);
    file.flush();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), file.fileName()});
    // Also false when the program could not be started, not just after 30 seconds.
    if (!unzip.waitForFinished(30000))
        return QStringLiteral("unzip did not run: ") + unzip.errorString();
    // The exit code means nothing after a crash, so the exit status is checked first.
    if (unzip.exitStatus() != QProcess::NormalExit || unzip.exitCode() != 0)
        return QString::fromUtf8(unzip.readAllStandardOutput() + unzip.readAllStandardError());
    return {};
}

}  // namespace pvx::docx
