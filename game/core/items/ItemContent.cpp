/*
 * Registers the parser for catalogue data, which reads the loader's JSON through a ContentNode
 * view.
 */
#include "game/core/items/ItemContent.h"

#include "engine/assets/AssetLoader.h"
#include "game/core/items/ItemDataBase.h"

namespace game {

void RegisterItemContent() {
    engine::AssetLoader::RegisterType<ItemDataBase>(ItemDataBase::TypeName, [](const nlohmann::json& data) {
        return ItemDataBase::Parse(Kelu::Common::ContentNode::View(data));
    });
}

} // namespace game
