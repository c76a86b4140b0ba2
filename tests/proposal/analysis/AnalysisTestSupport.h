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
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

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

}  // namespace pvx::test
