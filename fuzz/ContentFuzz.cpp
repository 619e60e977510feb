// Feeds arbitrary bytes to the asset loader as a content file: whatever asset type it names (the item
// catalogues, the voice and string tables), the load must succeed or fail with a reason, never crash.
#include "engine/assets/AssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/items/ItemContent.h"
#include "game/core/so/TableContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        game::RegisterItemContent();
        game::RegisterTableContent();
        return true;
    }();
    (void)registered;
    fuzz::QuietLog();
    const std::string content = fuzz::Folder() + "/content";
    engine::Application::SetContentPath(content);
    fuzz::Put(content + "/Fuzz/File.json", data, size);
    engine::AssetLoader::Reset();
    auto handle = engine::AssetLoader::LoadAssetAsync<engine::DataAsset>("Fuzz/File");
    engine::Engine::Step(1.0f / 60.0f);
    if (!handle.IsDone()) fuzz::Fail("a content load did not complete in its frame");
    if (handle.Status() == engine::AssetStatus::Failed && handle.Error().empty())
        fuzz::Fail("a content load failed without a reason");
    engine::AssetLoader::Release(handle);
    return 0;
}
