/*
 * Builds the bundle fixtures as a chain, where the warnings bundle starts from the clean one and
 * the error bundle from the warnings one, so a change to the first reaches all three. The rest
 * captures log output: a Qt message handler copies the prompt manager's info lines into a
 * file-wide list and hands each message on to the handler it replaced. PromptLog objects own none
 * of that state, so let only one live at a time.
 */
#include "BundleFixtures.h"

#include <QMutex>
#include <QtGlobal>

namespace pvx::test {

RemotePromptBundle cleanBundle(qint64 version)
{
    RemotePromptBundle bundle;
    bundle.bundleVersion = version;
    bundle.updatedAt = QStringLiteral("2025-03-01");
    bundle.engineVersion = 1;
    bundle.outputFormat = QStringLiteral("json");
    RemoteCasePrompt criminal;
    criminal.schema = QStringLiteral("BÜNTETŐ ÜGY\nÉRINTETT ADATBÁZIS KÓDOK: Btk, Be");
    criminal.caseTypeLayer = QStringLiteral("Büntető réteg");
    bundle.prompts.insert(QStringLiteral("criminal"), criminal);
    RemoteGlobalPrompts global;
    global.classificationSystemPrompt = QStringLiteral("Osztályozd a dokumentumot.");
    global.tenyallasUserTemplate = QStringLiteral("Forrás: {{SOURCE_NAME}}\n{{DOCUMENT}}");
    global.bizonyitekokUserTemplate = QStringLiteral("{{DOCUMENT}}");
    bundle.global = global;
    return bundle;
}

RemotePromptBundle bundleWithWarnings(qint64 version)
{
    RemotePromptBundle bundle = cleanBundle(version);
    bundle.updatedAt = QStringLiteral("2025 tavasza");
    bundle.outputFormat = QStringLiteral("yaml");
    RemoteCasePrompt custom;
    custom.schema = QStringLiteral("Egyedi séma");
    bundle.prompts.insert(QStringLiteral("Egyedi"), custom);
    return bundle;
}

RemotePromptBundle bundleWithError(qint64 version)
{
    RemotePromptBundle bundle = bundleWithWarnings(version);
    bundle.engineVersion = 2;
    return bundle;
}

namespace {

// Qt runs the handler in whichever thread logs, so the list is touched only under this lock.
QMutex mutex;
QStringList captured;
QtMessageHandler previous = nullptr;

void handler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The manager's lines carry its tag; a continuation line ("   Fájl: ...") starts with blanks.
    const bool fromManager = message.contains(QLatin1String("[PromptManager]"))
        || message.startsWith(QStringLiteral("   Fájl: ")) || message.startsWith(QStringLiteral("   Várt helye: "));
    if (type == QtInfoMsg && fromManager) {
        QMutexLocker lock(&mutex);
        captured.append(message);
    }
    // The lock is already released here, so a slow handler further down does not hold up readers
    // of the list.
    if (previous)
        previous(type, context, message);
}

}  // namespace

PromptLog::PromptLog()
{
    // The list outlives each object; lines of an earlier instance must go before capture starts.
    clear();
    previous = qInstallMessageHandler(handler);
}

PromptLog::~PromptLog()
{
    qInstallMessageHandler(previous);
    previous = nullptr;
}

QStringList PromptLog::lines() const
{
    QMutexLocker lock(&mutex);
    return captured;
}

void PromptLog::clear()
{
    QMutexLocker lock(&mutex);
    captured.clear();
}

QStringList PromptLog::startingWith(const QString &prefix) const
{
    QStringList matching;
    // lines() returns a copy, so the comparison runs without the lock.
    for (const QString &line : lines()) {
        if (line.startsWith(prefix))
            matching.append(line);
    }
    return matching;
}

}  // namespace pvx::test
