/*
 * Keeps the two caches of load handles, one for single assets and one for folders, and decides
 * when a handle is released. A handle stays in its map until its key is unloaded, a different
 * handle takes its place or an engine reset clears both maps.
 */
#include "game/core/wrappers/AssetProvider.h"

#include "engine/core/Engine.h"

namespace Kelu::Common::AssetManagement {

std::map<std::string, AssetProvider::Handle>& AssetProvider::CacheLoad() {
    static std::map<std::string, Handle> cache;
    static const bool hooked = [] {
        engine::Engine::AddResetHook("AssetProvider", [] {
            CacheLoad().clear();
            CacheLoadArray().clear();
        });
        return true;
    }();
    (void)hooked;
    return cache;
}

std::map<std::string, AssetProvider::ListHandle>& AssetProvider::CacheLoadArray() {
    static std::map<std::string, ListHandle> cache;
    // Called for its side effect: the reset hook that clears both maps is registered there, and
    // must exist even if only folders are ever loaded.
    CacheLoad();
    return cache;
}

void AssetProvider::Store(const std::string& address, const Handle& handle) {
    auto [it, added] = CacheLoad().try_emplace(address, handle);
    // Storing the handle already held must not release it. If overlapping loads bring A and then
    // B, A is cached first, then released and replaced by B.
    if (added || it->second == handle) return;
    engine::AssetLoader::Release(it->second);
    it->second = handle;
}

void AssetProvider::StoreArray(const std::string& folderName, const ListHandle& handle) {
    auto [it, added] = CacheLoadArray().try_emplace(folderName, handle);
    if (added || it->second == handle) return;
    engine::AssetLoader::Release(it->second);
    it->second = handle;
}

void AssetProvider::UnloadAsset(const std::string& address) {
    auto it = CacheLoad().find(address);
    if (it == CacheLoad().end()) return;
    // Released before the erase, which destroys the handle the iterator points to.
    engine::AssetLoader::Release(it->second);
    CacheLoad().erase(it);
}

void AssetProvider::UnloadAssetsArray(const std::string& folderName) {
    auto it = CacheLoadArray().find(folderName);
    if (it == CacheLoadArray().end()) return;
    engine::AssetLoader::Release(it->second);
    CacheLoadArray().erase(it);
}

} // namespace Kelu::Common::AssetManagement
