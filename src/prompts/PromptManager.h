#pragma once

#include <QObject>

namespace pvx {

// The prompt-bundle manager of the run. Every AI step asks it for its prompt by key and falls back
// to its own built-in text when no bundle supplies one. Main thread only.
class PromptManager : public QObject
{
    Q_OBJECT

public:
    static PromptManager &shared();

    // Loads the cached bundle and its history, then looks for a newer remote bundle. Missing or
    // unreadable caches leave the built-in prompts active; it never fails.
    void loadCachedBundle();

    // Whether loadCachedBundle has run in this process.
    bool hasLoadedCache() const { return m_loadedCache; }

Q_SIGNALS:
    void cachedBundleLoaded();

private:
    PromptManager() = default;

    bool m_loadedCache = false;
};

}  // namespace pvx
