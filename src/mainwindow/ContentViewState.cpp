#include "mainwindow/ContentViewState.h"

#include "common/Dialogs.h"
#include "common/NotificationCenter.h"
#include "common/StartTask.h"
#include "common/UserDefaults.h"
#include "common/WindowOpener.h"
#include "crossref/UCCCrossRefDirection.h"
#include "mainwindow/CardOrder.h"
#include "reader/PipelineSchemaStore.h"
#include "reader/ReaderIntake.h"
#include "reader/ReaderModel.h"
#include "reader/ReaderPipeline.h"

#include <QFileInfo>
#include <QTimer>

namespace pvx {

namespace {

const QString crossRefWindowIdentifier = QStringLiteral("ucc-crossref");

QString lastPathComponent(const QUrl &url)
{
    return url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.fileName();
}

}  // namespace

const QStringList &ContentViewState::audioExts()
{
    static const QStringList exts{QStringLiteral("mp3"),  QStringLiteral("m4a"), QStringLiteral("wav"),
                                  QStringLiteral("aiff"), QStringLiteral("aif"), QStringLiteral("caf"),
                                  QStringLiteral("flac"), QStringLiteral("ogg")};
    return exts;
}

const QStringList &ContentViewState::videoExts()
{
    static const QStringList exts{QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                  QStringLiteral("mkv"), QStringLiteral("avi"), QStringLiteral("webm")};
    return exts;
}

std::optional<QString> ContentViewState::collapseKey(CardType type)
{
    switch (type) {
    case CardType::pipeline:
        return QStringLiteral("cc_mac_pipeline");
    case CardType::mediaImport:
        return QStringLiteral("cc_mac_mediaImport");
    case CardType::player:
        return QStringLiteral("cc_mac_player");
    case CardType::proposal:
        return QStringLiteral("cc_mac_proposal");
    case CardType::corpusIuris:
        return QStringLiteral("cc_mac_corpusIuris");
    case CardType::deadlines:
        return QStringLiteral("cc_mac_deadlines");
    case CardType::mediokonverzio:
    case CardType::dictaphone:
    case CardType::scanner:
        return std::nullopt;
    }
    Q_UNREACHABLE();
}

ContentViewState::ContentViewState(ReaderPipeline &pipeline, QObject *parent)
    : ContentViewState(pipeline, PipelineSchemaStore::shared(), parent)
{}

ContentViewState::ContentViewState(ReaderPipeline &pipeline, PipelineSchemaStore &schemaStore, QObject *parent)
    : QObject(parent), m_cardOrder(loadCardOrder()), m_pipeline(pipeline), m_model(pipeline.model()),
      m_schemaStore(schemaStore)
{
    connect(&m_exporter, &SaveAsExporter::isPresentingExporterChanged, this, [this] {
        if (m_exporter.isPresentingExporter())
            Q_EMIT exporterPresentationRequested();
    });
    answerNotifications();
}

void ContentViewState::setCardOrder(const CardTypeList &order)
{
    if (!property::assign(m_cardOrder, order))
        return;
    saveCardOrder(m_cardOrder);
    Q_EMIT cardOrderChanged();
}

void ContentViewState::moveCards(const QList<int> &offsets, int destination)
{
    setCardOrder(movedCards(m_cardOrder, offsets, destination));
}

void ContentViewState::resetCardOrder()
{
    setCardOrder(allCases<CardType>());
}

std::optional<QString> ContentViewState::selectedFileName() const
{
    if (!m_model.selectedAudioURL().isEmpty())
        return lastPathComponent(m_model.selectedAudioURL());
    if (!m_model.selectedDocumentURL().isEmpty())
        return lastPathComponent(m_model.selectedDocumentURL());
    return std::nullopt;
}

QCoro::Task<void> ContentViewState::exportModelText(QString text, QString baseName)
{
    if (text.isEmpty())
        co_return;
    auto exporting = m_exporter.exportText(std::move(text), SaveAsExporter::ExportKind::txt, std::move(baseName));
    co_await std::move(exporting);
}

void ContentViewState::openCrossRefWindow(UCCCrossRefDirection direction)
{
    UserDefaults::shared().setValue(QStringLiteral("ucc_launch_direction"), toRaw(direction));
    WindowOpener::instance().openWindowNamed(crossRefWindowIdentifier);
}

void ContentViewState::answerNotifications()
{
    NotificationCenter &centre = NotificationCenter::shared();
    centre.observe(NotificationCenter::openUCCWindow, this,
                   [] { WindowOpener::instance().openWindowNamed(crossRefWindowIdentifier); });
    centre.observe(NotificationCenter::exportWorkingText, this, [this] {
        QPointer<ContentViewState> self(this);
        startTask([self]() -> QCoro::Task<void> {
            if (!self)
                co_return;
            auto exporting = self->exportModelText(self->m_model.workingText(), QStringLiteral("working_text"));
            co_await std::move(exporting);
        });
    });
    centre.observe(NotificationCenter::exportTranslation, this, [this] {
        QPointer<ContentViewState> self(this);
        startTask([self]() -> QCoro::Task<void> {
            if (!self)
                co_return;
            auto exporting = self->exportModelText(self->m_model.outputText(), QStringLiteral("translated_text"));
            co_await std::move(exporting);
        });
    });
}

void ContentViewState::chooseAudioFilesForPlayer(QObject *window)
{
    // Queued, so the button that asked has finished its click before the modal panel runs.
    QTimer::singleShot(0, this, [this, owner = QPointer<QObject>(window)] {
        if (owner)
            QMetaObject::invokeMethod(owner, "raise");
        Dialogs::OpenRequest request;
        request.title = playerOpenPanelTitle;
        QStringList patterns;
        for (const QString &ext : audioExts())
            patterns << QStringLiteral("*.") + ext;
        request.nameFilters = {QStringLiteral("Audio (%1)").arg(patterns.join(QLatin1Char(' ')))};
        request.multiple = true;
        request.parent = owner;
        const QStringList chosen = Dialogs::instance().openFiles(request);
        QList<QUrl> files;
        for (const QString &path : chosen)
            files.append(QUrl::fromLocalFile(
                QFileInfo(path).canonicalFilePath().isEmpty() ? path : QFileInfo(path).canonicalFilePath()));
        loadIntoPlayer(files);
    });
}

void ContentViewState::loadIntoPlayer(const QList<QUrl> &files)
{
    if (files.isEmpty())
        return;
    QPointer<ReaderIntake> intake(&m_pipeline.intake());
    // One file plays alone; several play as one queue in the panel's order.
    startTask([intake, files]() -> QCoro::Task<void> {
        if (!intake)
            co_return;
        if (files.size() == 1) {
            auto importing = intake->importAudioToPlayer(files.first());
            co_await std::move(importing);
        } else {
            auto importing = intake->importAudioFilesToPlayer(files);
            co_await std::move(importing);
        }
    });
}

}  // namespace pvx
