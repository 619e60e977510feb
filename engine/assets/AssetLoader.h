#pragma once
// The asset loader by key: data assets load asynchronously by key ("Items/Hair" is the file
// content/Items/Hair.json under Application::ContentPath()), are held reference-counted per key
// and are given back with Release.
//
// A content file is a JSON object {"type": <registered type name>, "data": <the asset>}; the
// parser registered for that type name makes the asset from "data". A load asks for a type and
// fails when the asset is of another one. Keys are relative paths inside the content folder:
// an empty key, an absolute one, or one with a ".." segment or a backslash is refused, and the
// file is read beneath the content folder (no symlink leads out of it) as a regular file of at
// most MaxFileBytes, nested no deeper than JsonText::MaxDepth.
//
// Loads complete on the frame loop, in the Render phase: a load asked for before that phase of a
// frame with no latency completes in that same frame; one asked for later, or between frames, in
// the next frame; a latency of N frames adds N frames to that. Awaiting a handle resumes through
// the main-thread queue, in the next frame's drain.
#include "engine/assets/AssetHandle.h"
#include "engine/core/TypeName.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class AssetLoader {
public:
    static constexpr size_t MaxFileBytes = 16 * 1024 * 1024;

    template <typename T> using Parser = std::function<std::shared_ptr<T>(const nlohmann::json& data)>;

    // Registrations are code and survive Reset. Registering a name again replaces its parser.
    template <typename T> static void RegisterType(const std::string& typeName, Parser<T> parser) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        RegisterParser(
            typeName, [parser = std::move(parser)](const nlohmann::json& data) -> std::shared_ptr<DataAsset> {
                return parser(data);
            });
    }

    template <typename T> static AssetHandle<T> LoadAssetAsync(const std::string& key) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        return AssetHandle<T>(Start(key, false, IsA<T>, TypeDisplayName<T>::Value()));
    }
    // Every asset directly in the folder key (files and registered in-memory assets), in key order.
    // A folder with no asset fails, and so does one holding an asset that is not a T.
    template <typename T> static AssetListHandle<T> LoadAssetsAsync(const std::string& folderKey) {
        static_assert(std::is_base_of_v<DataAsset, T>);
        return AssetListHandle<T>(Start(folderKey, true, IsA<T>, TypeDisplayName<T>::Value()));
    }

    // Gives back the references a handle holds. A handle still loading completes as usual but
    // holds nothing; releasing a handle twice only logs a warning.
    static void Release(const AssetHandleBase& handle);

    // Tests: a latency in frames and a failure for a key (the folder key for a list), an
    // in-memory asset that stands for a file (null takes it away), and what the loader was asked
    // for and holds.
    static void SetLatency(const std::string& key, int frames);
    static void SetFailure(const std::string& key, bool fail);
    static void RegisterAsset(const std::string& key, std::shared_ptr<DataAsset> asset);
    static int RequestCount(const std::string& key);
    static int ReferenceCount(const std::string& key);

    // Drops everything loaded, pending and set for tests. Tests call Engine::Reset, which calls this.
    static void Reset();

private:
    using ErasedParser = std::function<std::shared_ptr<DataAsset>(const nlohmann::json&)>;
    using TypeCheck = bool (*)(const DataAsset&);
    template <typename T> static bool IsA(const DataAsset& asset) {
        if constexpr (std::is_base_of_v<T, DataAsset>)
            return true;
        else
            return dynamic_cast<const T*>(&asset) != nullptr;
    }
    static void RegisterParser(const std::string& typeName, ErasedParser parser);
    static std::shared_ptr<detail::AssetLoadState> Start(const std::string& key, bool isList, TypeCheck check,
                                                         const std::string& typeName);
};

} // namespace engine
