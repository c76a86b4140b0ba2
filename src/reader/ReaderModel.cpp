#include "reader/ReaderModel.h"

namespace pvx {

ReaderModel::ReaderModel(QObject *parent) : QObject(parent) {}

void ReaderModel::setStage(WorkStage stage)
{
    if (m_stage == stage)
        return;
    m_stage = stage;
    Q_EMIT stageChanged();
}

void ReaderModel::setStatusLine(const QString &line)
{
    if (m_statusLine == line)
        return;
    m_statusLine = line;
    Q_EMIT statusLineChanged();
}

}  // namespace pvx
