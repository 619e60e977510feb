#pragma once
// A cache in front of the asset loader by key: the first request for a key loads the asset, later
// ones get it at once, and it stays until it is released by key. Continuations run on the main
// thread. Only loads that succeeded are cached; a failed one logs an error and gives none.
#include "engine/assets/AssetLoader.h"
#include "engine/async/Task.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeName.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AudioSO;
class LocaleSO;
class ItemDataBase;

namespace Kelu::Common::AssetManagement {

class AssetProvider {
public:
    // Keys: "Audios/Audio " + list name, "Locales/Locale" + list name, "Items/" + category name.
    // The typed loads are templates only so that this header needs none of the catalogue types;
    // call them without template arguments.
    template <typename T = ::AudioSO>
    static engine::Task<std::shared_ptr<T>> LoadAudioByChapterAsync(const std::string& chapterName) {
        return GetCacheAsync<T>("Audios/Audio " + chapterName);
    }
    template <typename T = ::LocaleSO>
    static engine::Task<std::shared_ptr<T>> LoadLocaleByChapterAsync(const std::string& chapterName) {
        return GetCacheAsync<T>("Locales/Locale" + chapterName);
    }
    template <typename T = ::ItemDataBase>
    static engine::Task<std::shared_ptr<T>> LoadItemByCategoryAsync(const std::string& category) {
        return GetCacheAsync<T>("Items/" + category);
    }
    // Every asset of a folder key; none when the load failed.
    template <typename T>
    static engine::Task<std::optional<std::vector<std::shared_ptr<T>>>>
    LoadAllAsync(const std::string& folderName) {
        return GetCacheArrayAsync<T>(folderName);
    }

    // Releasing a key that is not cached does nothing.
    static void UnloadAsset(const std::string& address);
    static void UnloadAssetsArray(const std::string& folderName);

private:
    using Handle = engine::AssetHandle<engine::DataAsset>;
    using ListHandle = engine::AssetListHandle<engine::DataAsset>;

    static std::map<std::string, Handle>& CacheLoad();
    static std::map<std::string, ListHandle>& CacheLoadArray();
    // Loads of one key that overlap each end here; the handle an entry replaces is released, so
    // that only the cached handle holds the asset.
    static void Store(const std::string& address, const Handle& handle);
    static void StoreArray(const std::string& folderName, const ListHandle& handle);

    template <typename T>
    static std::shared_ptr<T> As(const std::shared_ptr<engine::DataAsset>& asset, const std::string& key) {
        auto typed = std::dynamic_pointer_cast<T>(asset);
        if (!typed)
            throw engine::InvalidCastException("The asset at " + key + " is not a " +
                                               engine::TypeDisplayName<T>::Value() + ".");
        return typed;
    }

    template <typename T> static engine::Task<std::shared_ptr<T>> GetCacheAsync(std::string address) {
        if (auto cached = CacheLoad().find(address); cached != CacheLoad().end())
            co_return As<T>(cached->second.Result(), address);
        auto handle = engine::AssetLoader::LoadAssetAsync<T>(address);
        co_await handle;
        if (handle.Status() == engine::AssetStatus::Succeeded) {
            Store(address, handle);
            co_return handle.Result();
        }
        engine::Debug::LogError("Failed to load asset at " + address);
        engine::AssetLoader::Release(handle);
        co_return nullptr;
    }

    template <typename T>
    static engine::Task<std::optional<std::vector<std::shared_ptr<T>>>>
    GetCacheArrayAsync(std::string folderName) {
        if (auto cached = CacheLoadArray().find(folderName); cached != CacheLoadArray().end()) {
            std::vector<std::shared_ptr<T>> assets;
            for (const auto& asset : cached->second.Result())
                assets.push_back(As<T>(asset, folderName));
            co_return assets;
        }
        auto handle = engine::AssetLoader::LoadAssetsAsync<T>(folderName);
        co_await handle;
        if (handle.Status() == engine::AssetStatus::Succeeded) {
            StoreArray(folderName, handle);
            co_return handle.Result();
        }
        engine::Debug::LogError("Failed to load assets in folder " + folderName);
        engine::AssetLoader::Release(handle);
        co_return std::nullopt;
    }
};

} // namespace Kelu::Common::AssetManagement
