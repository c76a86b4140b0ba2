#pragma once

// Set-up shared by the analysis tests (kept out of the Q_OBJECT test files): the loopback backend
// as the Claude route, a prompt manager of the test's own with a bundle made active the way a
// launch does it, and Claude reply bodies.

#include "backend/ConsentManager.h"
#include "common/UserDefaults.h"
#include "prompts/PromptManager.h"
#include "prompts/RemotePromptBundle.h"
#include "support/FakeBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkProxy>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>

namespace pvx::test {

// The body of a Claude reply whose only text item is `text`.
inline QByteArray claudeReplyBody(const QString &text)
{
    const QJsonArray content{QJsonObject{{"type", "text"}, {"text", text}}};
    return QJsonDocument(QJsonObject{{"content", content}, {"stop_reason", "end_turn"}}).toJson(QJsonDocument::Compact);
}

// Points the backend clients at `backend` and gives the device identity a keychain service of the
// test's own.
inline void useClaudeBackend(const FakeBackend &backend, const QString &testName)
{
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    qputenv("PARLAVOX_BACKEND_ROOT", backend.root().toUtf8());
    ConsentManager::setKeychainServiceForTesting(
        QStringLiteral("ParlavoxIdentity.test.%1.%2").arg(testName).arg(QCoreApplication::applicationPid()));
}

// A prompt manager over a temporary cache folder; activate() installs a bundle through the cache
// file, as a launch finds it.
class TestPrompts
{
public:
    TestPrompts()
    {
        // No remote bundle: the fetch that each load starts ends at once.
        qputenv("PARLAVOX_PROMPT_BUNDLE_HOST", "ftp://127.0.0.1");
        m_defaults = std::make_unique<UserDefaults>(m_dir.filePath(QStringLiteral("defaults.conf")));
        m_manager = std::make_unique<PromptManager>(m_dir.path(), *m_defaults);
    }

    PromptManager &manager() { return *m_manager; }

    bool activate(const RemotePromptBundle &bundle)
    {
        QFile file(m_manager->activeBundlePath());
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(bundle.encode());
        file.close();
        m_manager->loadCachedBundle();
        if (!QTest::qWaitFor([this] { return !m_manager->isFetching(); }))
            return false;
        return m_manager->activeBundle() == std::optional<RemotePromptBundle>(bundle);
    }

    static RemotePromptBundle bundle()
    {
        RemotePromptBundle bundle;
        bundle.bundleVersion = 1;
        bundle.updatedAt = QStringLiteral("2025-05-05");
        return bundle;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<PromptManager> m_manager;
};

// One made-up paragraph of a fixture database.
struct FixtureParagraph
{
    QString jurisdiction;  // "HU", "US", "INT"
    QString code;          // "Ptk", "UCC-A1"
    std::optional<QString> number;
    std::optional<QString> title;
    QString content;
};

#ifdef PVX_LEGALDB_BUILDER
// Writes the paragraphs as the data pack's JSON Lines into dir/src and runs the project's legal
// database builder over them; returns the database's path, or an empty text when the build failed.
inline QString buildLegalDatabase(const QTemporaryDir &dir, const QList<FixtureParagraph> &paragraphs)
{
    const QString source = dir.filePath(QStringLiteral("src"));
    if (!QDir().mkpath(source + QStringLiteral("/paragraphs")))
        return {};
    const auto writeLines = [](const QString &path, const QList<QJsonObject> &rows) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        for (const QJsonObject &row : rows)
            file.write(QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n');
        return true;
    };
    QList<QJsonObject> jurisdictions;
    for (const char *code : {"US", "HU", "DE", "INT"})
        jurisdictions.append(QJsonObject{{"code", code}, {"name", QString::fromLatin1(code)}});
    if (!writeLines(source + QStringLiteral("/jurisdictions.jsonl"), jurisdictions))
        return {};
    const auto optional = [](const std::optional<QString> &value) { return value ? QJsonValue(*value) : QJsonValue(); };
    QStringList codes;
    for (const FixtureParagraph &paragraph : paragraphs) {
        const QString key = paragraph.jurisdiction + QLatin1Char('-') + paragraph.code;
        if (!codes.contains(key)) {
            codes.append(key);
            const QJsonObject code{{"jurisdiction", paragraph.jurisdiction},
                                   {"code", paragraph.code},
                                   {"name", QStringLiteral("Próba ") + paragraph.code},
                                   {"year", QJsonValue()},
                                   {"source", QJsonValue()},
                                   {"licence", QJsonValue()}};
            if (!writeLines(source + QStringLiteral("/codes.jsonl"), {code}))
                return {};
        }
        const QJsonObject row{{"code", paragraph.code},
                              {"paragraph_number", optional(paragraph.number)},
                              {"title", optional(paragraph.title)},
                              {"content", paragraph.content},
                              {"section", QJsonValue()}};
        if (!writeLines(source + QStringLiteral("/paragraphs/") + key + QStringLiteral(".jsonl"), {row}))
            return {};
    }
    const QString output = dir.filePath(QStringLiteral("legal.sqlite"));
    QProcess builder;
    builder.start(QStringLiteral(PVX_LEGALDB_BUILDER),
                  {QStringLiteral("--schema"), QStringLiteral(PVX_LEGALDB_SCHEMA), QStringLiteral("--output"), output,
                   QStringLiteral("--source"), source});
    if (!builder.waitForFinished(-1) || builder.exitStatus() != QProcess::NormalExit || builder.exitCode() != 0) {
        qWarning().noquote() << builder.readAllStandardError();
        return {};
    }
    return output;
}
#endif

// Collects the console lines that start with "DEBUG " while it lives.
class DebugLines
{
public:
    // The search lines are off unless their logging category is turned on, as a developer would.
    explicit DebugLines(bool categoryOn = true)
    {
        if (categoryOn)
            QLoggingCategory::setFilterRules(QStringLiteral("pvx.proposal.discovery.debug=true"));
        s_previous = qInstallMessageHandler(&DebugLines::handle);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    DebugLines(const DebugLines &) = delete;
    DebugLines &operator=(const DebugLines &) = delete;

    QStringList take()
    {
        QMutexLocker lock(&s_mutex);
        return std::exchange(s_lines, {});
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.startsWith(QStringLiteral("DEBUG "))) {
            QMutexLocker lock(&s_mutex);
            s_lines.append(message);
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QMutex s_mutex;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
};

}  // namespace pvx::test
