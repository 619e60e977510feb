#include "game/core/data/DataManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "studio/common/DDOL.h"
#include "studio/common/LoadSource.h"
#include "studio/data/BinaryDataManager.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace Kelu::BinaryData {

DataManager& DataManager::Instance() {
    if (!instance) Setup();
    return *instance;
}

void DataManager::Setup() {
    engine::Engine::AddResetHook("Kelu.BinaryData.DataManager", [] {
        instance.reset();
        saveHooksAdded = false;
    });
    auto asset = Common::LoadSource::LoadObject<DataManager>(fileNameSO);
    if (!asset) {
        engine::Debug::LogError(engine::Debug::Format(
            "The data asset \"{0}\" is not in the resource folder, so there is no player state", fileNameSO));
        throw engine::NullReferenceException("DataManager: the data asset \"" + fileNameSO + "\" is missing");
    }
    instance = asset.get();
    asset->LoadLocalData();
    if (saveHooksAdded) return;
    auto& root = Common::DDOL::Instance();
    root.OnApplicationPauseE += &DataManager::OnApplicationPause;
    root.OnApplicationQuitE += &DataManager::OnApplicationQuit;
    saveHooksAdded = true;
}

void DataManager::OnApplicationPause(bool pause) {
    engine::Debug::Log(std::string("local data ") + (pause ? "True" : "False"));
    if (pause && instance) instance->SaveLocalData();
}

void DataManager::OnApplicationQuit() {
    if (instance) instance->SaveLocalData();
}

void DataManager::SaveLocalData() {
    engine::Debug::Log("Save data");
    const SaveResult saved = BinaryDataManager::SaveData(localData, dataFileName);
    if (!saved)
        engine::Debug::LogError(engine::Debug::Format(
            "The player state could not be saved to {0} ({1}); the next pause tries again", saved.path,
            saved.reason));
}

void DataManager::LoadLocalData() {
    auto loaded = BinaryDataManager::LoadData<Kelu::BinaryData::LocalData>(dataFileName);
    switch (loaded.status) {
    case LoadStatus::Loaded:
    case LoadStatus::Created:
        localData = std::move(*loaded.data);
        return;
    case LoadStatus::CreateFailed:
        engine::Debug::LogError(engine::Debug::Format(
            "The save file {0} could not be created ({1}); the game starts from a new player's state and "
            "tries again at the next pause",
            loaded.path, loaded.reason));
        localData = std::move(*loaded.data);
        return;
    case LoadStatus::Unreadable:
        StartOverFromUnreadableSave(loaded.path, loaded.reason);
        return;
    }
}

// The unreadable file is kept for whoever wants to look into it; the player goes on as a new player.
void DataManager::StartOverFromUnreadableSave(const std::string& path, const std::string& reason) {
    localData = Kelu::BinaryData::LocalData();
    localData.SetupDefault();
    const std::string keptAs = path + ".bad";
    if (!engine::Files::Rename(path, keptAs)) {
        engine::Debug::LogError(engine::Debug::Format(
            "The save file {0} cannot be read ({1}) and cannot be kept as {2} ({3}); the game starts from a "
            "new player's state",
            path, reason, keptAs, std::strerror(errno)));
        return;
    }
    engine::Debug::LogError(engine::Debug::Format("The save file {0} cannot be read ({1}); it is kept as {2} "
                                                  "and the game starts from a new player's state",
                                                  path, reason, keptAs));
    const SaveResult saved = BinaryDataManager::SaveData(localData, dataFileName);
    if (!saved)
        engine::Debug::LogError(engine::Debug::Format(
            "The new player's state could not be written to {0} ({1}); the next pause tries again",
            saved.path, saved.reason));
}

} // namespace Kelu::BinaryData
