/*
 * Runs an export in two halves that meet only in the exporter's members. exportText builds the
 * bytes on a pool thread, then publishes them through the setters when its coroutine resumes;
 * presentExporter later takes that state, asks for a path and writes the file. Until exportText
 * has got that far, presentExporter finds nothing to save. A failure of a writer travels back from
 * the worker as a value, and both halves report through fail.
 */
#include "documents/SaveAsExporter.h"

#include "common/AppPaths.h"
#include "common/Dialogs.h"
#include "common/Error.h"
#include "documents/KWDocumentIO.h"

#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent>

#include <QCoro/QCoroFuture>

namespace pvx {

namespace {

// Success is decided by whether bytes holds a value, not by its size: an empty text exported as
// txt gives zero bytes and still succeeds. The error is read only when bytes holds nothing.
struct Outcome
{
    std::optional<QByteArray> bytes;
    QString error;
};

// Runs on the worker thread, so it gets everything as arguments and touches no member of the
// exporter. Both handlers turn an exception into an Outcome, which lets exportText treat failure
// as an ordinary result.
Outcome makeBytes(const QString &text, SaveAsExporter::ExportKind kind, const QString &title)
{
    try {
        switch (kind) {
        case SaveAsExporter::ExportKind::txt: {
            // Works on a copy because the text is const. "a\r\nb" becomes "a\nb", while a lone
            // "\r" stays; the PDF and DOCX writers get the text as it came.
            QString lines = text;
            lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            return {lines.toUtf8(), {}};
        }
        case SaveAsExporter::ExportKind::pdf:
            return {KWDocumentIO::renderTextPDF(title, text), {}};
        case SaveAsExporter::ExportKind::docx:
            return {KWDocumentIO::buildTextDOCX(title, text), {}};
        }
    } catch (const Error &error) {
        return {std::nullopt, error.description()};
    } catch (const std::exception &error) {
        return {std::nullopt, QString::fromUtf8(error.what())};
    }
    // Each case above returns or throws, so only a value outside the enumerators gets here.
    return {std::nullopt, QStringLiteral("Unsupported: export")};
}

}  // namespace

QString SaveAsExporter::fileExtension(ExportKind kind)
{
    switch (kind) {
    case ExportKind::txt:
        return QStringLiteral("txt");
    case ExportKind::pdf:
        return QStringLiteral("pdf");
    case ExportKind::docx:
        return QStringLiteral("docx");
    }
    return {};
}

SaveAsExporter::SaveAsExporter(QObject *parent) : QObject(parent) {}

void SaveAsExporter::setIsPresentingExporter(bool presenting)
{
    // An unchanged value emits nothing, so a binding that writes the same value back does not
    // start another round of signals.
    if (m_isPresentingExporter == presenting)
        return;
    m_isPresentingExporter = presenting;
    Q_EMIT isPresentingExporterChanged();
}

void SaveAsExporter::setExportDocument(std::optional<ExportFileDocument> document)
{
    // Unlike the other setters this one does not compare first: each call emits, even when one
    // empty document replaces another.
    m_exportDocument = std::move(document);
    Q_EMIT exportDocumentChanged();
}

void SaveAsExporter::setExportSuggestedFileName(const QString &name)
{
    if (m_exportSuggestedFileName == name)
        return;
    m_exportSuggestedFileName = name;
    Q_EMIT exportSuggestedFileNameChanged();
}

void SaveAsExporter::setExportContentType(const UTType &type)
{
    if (m_exportContentType == type)
        return;
    m_exportContentType = type;
    Q_EMIT exportContentTypeChanged();
}

void SaveAsExporter::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void SaveAsExporter::fail(const QString &message)
{
    // The message is set before the signal goes out, so a slot that reads errorMessage sees the
    // new text. The same message twice in a row still emits exportFailed twice.
    setErrorMessage(message);
    Q_EMIT exportFailed(message);
}

QCoro::Task<void> SaveAsExporter::exportText(QString text, ExportKind kind, QString baseName,
                                             std::optional<QString> title)
{
    // Numbers this run. If a second export starts while the first is waiting, the first holds 1,
    // finds 2 in the member when it resumes, and stops.
    const quint64 generation = ++m_generation;
    QPointer<SaveAsExporter> self(this);
    // Only a missing title takes the base name; a title given as an empty string stays empty.
    const QString documentTitle = title.value_or(baseName);
    auto future = QtConcurrent::run(makeBytes, text, kind, documentTitle);
    const Outcome outcome = co_await future;
    // The exporter may be destroyed during the wait. The pointer has to be tested first, since
    // m_generation is read through the same object.
    if (!self || generation != m_generation)
        co_return;

    if (!outcome.bytes) {
        // Type and suggested name keep their earlier values.
        setExportDocument(std::nullopt);
        setIsPresentingExporter(false);
        fail(outcome.error);
        co_return;
    }
    switch (kind) {
    case ExportKind::txt:
        setExportContentType(UTType::plainText());
        break;
    case ExportKind::pdf:
        setExportContentType(UTType::pdf());
        break;
    case ExportKind::docx:
        // If the MIME database does not know the extension, the type is the generic one, and the
        // panel then offers "All files (*)".
        setExportContentType(UTType::forExtension(QStringLiteral("docx")).value_or(UTType::data()));
        break;
    }
    setExportSuggestedFileName(baseName + QLatin1Char('.') + fileExtension(kind));
    // Has to follow the switch above, because the document takes its type from
    // m_exportContentType.
    setExportDocument(ExportFileDocument{*outcome.bytes, m_exportContentType});
    setErrorMessage({});
    // Comes last: a slot on this signal may call presentExporter at once and needs the name, type
    // and document in place.
    setIsPresentingExporter(true);
}

bool SaveAsExporter::presentExporter(QObject *parent)
{
    // The flag can be set from outside without a prepared document; it is then cleared again and
    // no panel opens.
    if (!m_isPresentingExporter || !m_exportDocument) {
        setIsPresentingExporter(false);
        return false;
    }
    Dialogs::SaveRequest request;
    request.nameFilters = m_exportContentType.nameFilters();
    request.suggestedName = m_exportSuggestedFileName;
    request.directory = AppPaths::documents();
    request.parent = parent;
    const QString path = Dialogs::instance().saveFile(request);

    bool saved = false;
    // An empty path means the panel was cancelled, which is no failure: no message is set and no
    // signal sent.
    if (!path.isEmpty()) {
        QString reason;
        saved = m_exportDocument->write(path, &reason);
        if (saved)
            setErrorMessage({});
        else
            fail(QStringLiteral("The file \u201c%1\u201d couldn\u2019t be saved: %2")
                     .arg(QFileInfo(path).fileName(), reason));
    }
    // Also reached after a cancel or a failed write, so another attempt needs a new exportText.
    setIsPresentingExporter(false);
    setExportDocument(std::nullopt);
    return saved;
}

}  // namespace pvx

#include "moc_SaveAsExporter.cpp"
