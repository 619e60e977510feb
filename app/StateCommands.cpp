// The driver's look at the player state: `state` prints it as the save file's JSON text, and
// `state file` prints what the save file itself holds, so that a script can see what reached the disk.
#include "app/DriverCommands.h"

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "game/core/data/DataManager.h"
#include "studio/common/JsonTool.h"
#include "studio/common/LoadSource.h"
#include "studio/data/BinaryDataManager.h"

#include <ostream>

namespace app {

namespace {

using Kelu::BinaryData::DataManager;
using Kelu::BinaryData::LocalData;
using Kelu::Common::JsonTool;

// Looks at the file without the first use of the player state, which would create it.
bool PrintSaveFile(std::ostream& out, std::string& error) {
    auto asset = Kelu::Common::LoadSource::LoadObject<DataManager>(DataManager::fileNameSO);
    if (!asset) {
        error = "there is no \"" + DataManager::fileNameSO + "\" data asset";
        return false;
    }
    const std::string path =
        engine::Files::Join(engine::Application::PersistentDataPath(), asset->dataFileName);
    if (!engine::Files::Exists(path)) {
        error = "there is no save file at " + path;
        return false;
    }
    auto loaded = Kelu::BinaryData::BinaryDataManager::LoadData<LocalData>(asset->dataFileName);
    if (!loaded.data) {
        error = path + " holds no readable save: " + loaded.reason;
        return false;
    }
    out << JsonTool::SerializeObject(*loaded.data) << "\n";
    return true;
}

bool State(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (args.empty()) {
        out << JsonTool::SerializeObject(DataManager::Instance().LocalData()) << "\n";
        return true;
    }
    if (args.size() == 1 && args[0] == "file") return PrintSaveFile(out, error);
    error = "state takes no argument (the player state) or \"file\" (what the save file holds)";
    return false;
}

const DriverModule stateCommands([] { RegisterDriverCommand("state", State); });

} // namespace

} // namespace app
