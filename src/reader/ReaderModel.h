#pragma once

#include <QObject>
#include <QString>

namespace pvx {

// The single observable model of the main window: the pipeline's stage and status line. The run
// owns exactly one, made when the first scene is built and kept until the program ends.
class ReaderModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(WorkStage stage READ stage WRITE setStage NOTIFY stageChanged)
    Q_PROPERTY(QString statusLine READ statusLine WRITE setStatusLine NOTIFY statusLineChanged)

public:
    enum class WorkStage { idle, importingAudio, importingDocument, transcribing, translating, tts, dictating };
    Q_ENUM(WorkStage)

    explicit ReaderModel(QObject *parent = nullptr);

    WorkStage stage() const { return m_stage; }
    void setStage(WorkStage stage);

    QString statusLine() const { return m_statusLine; }
    void setStatusLine(const QString &line);

Q_SIGNALS:
    void stageChanged();
    void statusLineChanged();

private:
    WorkStage m_stage = WorkStage::idle;
    QString m_statusLine = QStringLiteral("Kész.");
};

}  // namespace pvx
