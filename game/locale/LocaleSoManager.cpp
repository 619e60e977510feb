/*
 * Finds a text in two steps, first loading the table by name and then looking up the id in it. The
 * manager itself is one shared asset, loaded by the first Instance() call.
 */
#include "game/locale/LocaleSoManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/so/LocaleSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "studio/common/LoadSource.h"

LocaleSoManager& LocaleSoManager::Instance() {
    if (!instance) Setup();
    return *instance;
}

void LocaleSoManager::Setup() {
    // After an engine reset the pointer is empty, so the next Instance() loads the asset again.
    engine::Engine::AddResetHook("LocaleSoManager", [] { instance.reset(); });
    instance = Kelu::Common::LoadSource::LoadObject<LocaleSoManager>(AssetName);
    if (!instance) {
        const std::string message = "[LocaleSoManager] \"" + AssetName + "\" is not in the resource folder.";
        engine::Debug::LogError(message);
        throw engine::NullReferenceException(message);
    }
}

engine::Task<std::shared_ptr<LocaleSO>> LocaleSoManager::LoadStringLocaleByNameAsync(std::string name) {
    return Kelu::Common::AssetManagement::AssetProvider::LoadLocaleByChapterAsync(name);
}

// The name is taken by value so that it lives in the coroutine while the table loads, and the
// warning can still use it.
engine::Task<std::optional<std::string>> LocaleSoManager::GetStringLocaleByNameAndIdAsync(std::string name,
                                                                                          int id) {
    auto table = co_await LoadStringLocaleByNameAsync(name);
    if (!table) {
        engine::Debug::LogWarning("LocaleSO with name " + name + " failed to load.");
        co_return std::nullopt;
    }
    co_return table->GetStringById(id);
}
