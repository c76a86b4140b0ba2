#pragma once

#include "documents/ExportFileDocument.h"
#include "documents/UTType.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace pvx {

// Turns a text into a plain-text, PDF or DOCX document and offers it in the save panel.
//
// exportText prepares the document and sets isPresentingExporter; the view that owns the exporter
// then calls presentExporter, which asks for the file through the Dialogs seam, writes it and
// returns the exporter to idle with no document. A writer that fails, or a file that cannot be
// written, is reported in errorMessage and by exportFailed rather than passing in silence.
//
// Main thread only; the writers run on a worker thread.
class SaveAsExporter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isPresentingExporter READ isPresentingExporter WRITE setIsPresentingExporter NOTIFY
                   isPresentingExporterChanged)
    Q_PROPERTY(QString exportSuggestedFileName READ exportSuggestedFileName NOTIFY exportSuggestedFileNameChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    enum class ExportKind { txt, pdf, docx };

    // "txt", "pdf" or "docx".
    static QString fileExtension(ExportKind kind);

    explicit SaveAsExporter(QObject *parent = nullptr);

    bool isPresentingExporter() const { return m_isPresentingExporter; }
    void setIsPresentingExporter(bool presenting);

    const std::optional<ExportFileDocument> &exportDocument() const { return m_exportDocument; }
    void setExportDocument(std::optional<ExportFileDocument> document);

    const QString &exportSuggestedFileName() const { return m_exportSuggestedFileName; }
    const UTType &exportContentType() const { return m_exportContentType; }

    // The description of the last failed export or save; empty after a successful one.
    const QString &errorMessage() const { return m_errorMessage; }

    // Makes the bytes of the text in the chosen format (the PDF and DOCX titled with the title, or
    // the base name without one) and, on success, sets the content type, the suggested name (base
    // name, dot, extension: nothing is stripped), the document and isPresentingExporter. On
    // failure the exporter is left idle with no document and the error in errorMessage. When a
    // newer export starts before this one is done, this one's result is dropped.
    QCoro::Task<void> exportText(QString text, ExportKind kind, QString baseName,
                                 std::optional<QString> title = std::nullopt);

    // Shows the save panel for the prepared document (parent: the window it belongs to) and
    // writes the chosen file. Whatever the outcome, the exporter is then idle with no document.
    // True when the file was written; false when there was nothing to present, the panel was
    // cancelled, or the file could not be written (then reported in errorMessage).
    bool presentExporter(QObject *parent = nullptr);

Q_SIGNALS:
    void isPresentingExporterChanged();
    void exportDocumentChanged();
    void exportSuggestedFileNameChanged();
    void exportContentTypeChanged();
    void errorMessageChanged();
    // A writer failed or the chosen file could not be written.
    void exportFailed(const QString &message);

private:
    void setExportSuggestedFileName(const QString &name);
    void setExportContentType(const UTType &type);
    void setErrorMessage(const QString &message);
    void fail(const QString &message);

    bool m_isPresentingExporter = false;
    std::optional<ExportFileDocument> m_exportDocument;
    QString m_exportSuggestedFileName = QStringLiteral("export");
    UTType m_exportContentType = UTType::data();
    QString m_errorMessage;
    quint64 m_generation = 0;
};

}  // namespace pvx
