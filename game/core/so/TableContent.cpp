/*
 * Registers a parser for each of the two table types under its own TypeName; each wraps the
 * loader's JSON in a ContentNode view and passes it to Parse.
 */
#include "game/core/so/TableContent.h"

#include "engine/assets/AssetLoader.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"

namespace game {

void RegisterTableContent() {
    using Kelu::Common::ContentNode;
    engine::AssetLoader::RegisterType<AudioSO>(AudioSO::TypeName, [](const nlohmann::json& data) {
        return AudioSO::Parse(ContentNode::View(data));
    });
    engine::AssetLoader::RegisterType<LocaleSO>(LocaleSO::TypeName, [](const nlohmann::json& data) {
        return LocaleSO::Parse(ContentNode::View(data));
    });
}

} // namespace game
