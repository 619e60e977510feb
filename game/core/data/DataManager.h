#pragma once
// The data asset that owns the player state and the save file's name: it loads the state at its first
// use and saves it whenever the persistent root reports a pause or the quit.
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "game/core/data/LocalData.h"

#include <string>

namespace Kelu::BinaryData {

class DataManager : public engine::DataAsset {
public:
    // The name under which the asset lies in the resource folder.
    static inline const std::string fileNameSO = "Data manager";

    // Loads the asset and the player state on first use. Throws engine::NullReferenceException, after
    // logging why, when the asset is not in the resource folder.
    static DataManager& Instance();

    Kelu::BinaryData::LocalData& LocalData() { return localData; }
    // A failure is logged and leaves the state in memory as it is, for the next pause to try again. While
    // a save file that could be neither read nor kept aside stands at the path, nothing is written over
    // it: the game plays on in memory and the next start tries to read it again.
    void SaveLocalData();

    // The save file's name inside the persistent data folder.
    std::string dataFileName = "data.varnu";

private:
    static void Setup();
    static void OnApplicationPause(bool pause);
    static void OnApplicationQuit();
    void LoadLocalData();
    void StartOverFromUnreadableSave(const std::string& path, const std::string& reason);
    void PlayOnWithoutSaving(const std::string& why);

    static inline engine::Ref<DataManager> instance;
    static inline bool saveHooksAdded = false;
    Kelu::BinaryData::LocalData localData;
    // Why the file at the save path must not be written this run; empty when it may.
    std::string saveBlocked;
};

} // namespace Kelu::BinaryData
