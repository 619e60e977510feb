#pragma once
// Item catalogues of a test's own: an empty one for every category, registered where the game loads
// them from, so the game sees only the items the test adds.
#include "engine/assets/AssetLoader.h"
#include "engine/platform/Application.h"
#include "game/core/data/DataManager.h"
#include "game/core/data/PlayerStateContent.h"
#include "game/core/items/ItemDataBase.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace itemtest {

class TestCatalogues {
public:
    // Registers an empty catalogue for every category (after the engine's reset, which drops them).
    void Register() {
        for (int32_t i = 0; i < ItemCategoryCount; ++i) {
            auto category = static_cast<ItemCategory>(i);
            byCategory[category] = std::make_shared<ItemDataBase>();
            engine::AssetLoader::RegisterAsset("Items/" + ItemCategoryName(category), byCategory[category]);
        }
    }
    std::shared_ptr<ItemDataBase>& operator[](ItemCategory category) { return byCategory[category]; }

    // A new item of `category` called `id`, at the end of its catalogue, for the test to fill in.
    ItemData& Add(ItemCategory category, const std::string& id) {
        auto item = std::make_shared<ItemData>();
        item->Id = id;
        item->Category = category;
        byCategory[category]->items.push_back(item);
        return *item;
    }
    // The item called `id` in any catalogue; a failure of the test when there is none.
    std::shared_ptr<const ItemData> Find(const std::string& id) const {
        for (const auto& [category, catalogue] : byCategory)
            if (auto item = catalogue->GetItemById(id)) return item;
        ADD_FAILURE() << "no test item " << id;
        return nullptr;
    }

private:
    std::map<ItemCategory, std::shared_ptr<ItemDataBase>> byCategory;
};

// A fresh engine whose content is the player's state and the test's own catalogues, nothing else.
class OwnCataloguesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Application::SetContentPath(dataDir.string());
        game::RegisterPlayerStateContent();
        catalogues.Register();
    }
    static ::UserData& User() { return Kelu::BinaryData::DataManager::Instance().LocalData().UserData(); }

    TestCatalogues catalogues;
};

} // namespace itemtest
