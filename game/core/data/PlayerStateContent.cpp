/*
 * Registers a factory under DataManager::fileNameSO that makes a new DataManager and sets its data
 * file name before handing it over.
 */
#include "game/core/data/PlayerStateContent.h"

#include "engine/core/Resources.h"
#include "game/core/data/DataManager.h"

#include <memory>

namespace game {

void RegisterPlayerStateContent() {
    engine::Resources::Register(Kelu::BinaryData::DataManager::fileNameSO, [] {
        auto asset = std::make_shared<Kelu::BinaryData::DataManager>();
        asset->dataFileName = "data.varnu";
        return asset;
    });
}

} // namespace game
