#include "prompts/PromptManager.h"

namespace pvx {

PromptManager &PromptManager::shared()
{
    static PromptManager *instance = new PromptManager();
    return *instance;
}

void PromptManager::loadCachedBundle()
{
    // No bundle store exists yet, so the built-in prompts are the active ones.
    m_loadedCache = true;
    Q_EMIT cachedBundleLoaded();
}

}  // namespace pvx
