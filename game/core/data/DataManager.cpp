#include "game/core/data/DataManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/data/OutsideText.h"
#include "engine/platform/Files.h"
#include "studio/common/DDOL.h"
#include "studio/common/LoadSource.h"
#include "studio/data/BinaryDataManager.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace Kelu::BinaryData {
namespace {

// How many unreadable saves are kept: "<name>.bad" is the latest, "<name>.bad.1" the one before, and so on.
constexpr int KeptUnreadableSaves = 5;
// A save with hundreds of strange members gets a few lines about them, not hundreds.
constexpr size_t MembersNamedInTheLog = 20;

std::string KeptName(const std::string& path, int age) {
    return age == 0 ? path + ".bad" : path + ".bad." + std::to_string(age);
}

// Moves the unreadable file to "<path>.bad" after moving the older ones one place up; the oldest of the
// kept files goes. Nothing is renamed over anything, and only plain files are moved or removed, so any
// failure leaves every file where it was or one place up.
bool KeepAside(const std::string& path, std::string& keptAs, std::string& why) {
    const auto notAFile = [&why](const std::string& name) {
        why = name + " is in the way and is not a file";
        return false;
    };
    const auto failed = [&why](const std::string& name) {
        why = name + ": " + std::strerror(errno);
        return false;
    };
    const std::string oldest = KeptName(path, KeptUnreadableSaves - 1);
    switch (engine::Files::KindOf(oldest)) {
    case engine::Files::EntryKind::Missing:
        break;
    case engine::Files::EntryKind::RegularFile:
        if (!engine::Files::Remove(oldest)) return failed(oldest);
        break;
    case engine::Files::EntryKind::Other:
        return notAFile(oldest);
    }
    for (int age = KeptUnreadableSaves - 2; age >= 0; --age) {
        const std::string name = KeptName(path, age);
        switch (engine::Files::KindOf(name)) {
        case engine::Files::EntryKind::Missing:
            continue;
        case engine::Files::EntryKind::RegularFile:
            if (!engine::Files::RenameNoReplace(name, KeptName(path, age + 1))) return failed(name);
            break;
        case engine::Files::EntryKind::Other:
            return notAFile(name);
        }
    }
    keptAs = KeptName(path, 0);
    return engine::Files::RenameNoReplace(path, keptAs) || failed(path);
}

// A damaged member name loses that member's value: the log says so rather than let it pass in silence.
void ReportPassedOverMembers(const std::string& path, const Common::JsonReadReport& report) {
    const auto name = [&path](const std::vector<std::string>& members, const char* line) {
        for (size_t i = 0; i < members.size() && i < MembersNamedInTheLog; ++i)
            engine::Debug::LogWarning(
                engine::Debug::Format(line, path, engine::OutsideText::Quote(members[i])));
        if (members.size() > MembersNamedInTheLog)
            engine::Debug::LogWarning(engine::Debug::Format("The save file {0}: {1} more such members", path,
                                                            members.size() - MembersNamedInTheLog));
    };
    name(report.unknownMembers, "The save file {0} has the member {1}, which the game does not know; it is "
                                "ignored");
    name(report.missingMembers, "The save file {0} lacks the member {1}; it takes a new player's value");
}

} // namespace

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
    if (!saveBlocked.empty()) {
        engine::Debug::LogError(engine::Debug::Format(
            "The player state is not saved: {0}; the next start tries to read it again", saveBlocked));
        return;
    }
    const SaveResult saved = BinaryDataManager::SaveData(localData, dataFileName);
    if (!saved)
        engine::Debug::LogError(engine::Debug::Format(
            "The player state could not be saved to {0} ({1}); the next pause tries again", saved.path,
            saved.reason));
}

void DataManager::LoadLocalData() {
    saveBlocked.clear();
    auto loaded = BinaryDataManager::LoadData<Kelu::BinaryData::LocalData>(dataFileName);
    switch (loaded.status) {
    case LoadStatus::Loaded:
        ReportPassedOverMembers(loaded.path, loaded.passedOver);
        localData = std::move(*loaded.data);
        return;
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
    case LoadStatus::Unavailable:
        PlayOnWithoutSaving(engine::Debug::Format(
            "the save file {0} could not be read ({1}) and is left as it is", loaded.path, loaded.reason));
        return;
    }
}

// What stands at the save path may be the player's progress: with no copy of it anywhere, nothing is
// written over it.
void DataManager::PlayOnWithoutSaving(const std::string& why) {
    localData = Kelu::BinaryData::LocalData();
    localData.SetupDefault();
    saveBlocked = why;
    engine::Debug::LogError(engine::Debug::Format(
        "{0}; the game plays on a new player's state in memory, saves nothing, and tries to read the file "
        "again at the next start",
        why));
}

// The unreadable file is kept for whoever wants to look into it; the player goes on as a new player.
void DataManager::StartOverFromUnreadableSave(const std::string& path, const std::string& reason) {
    std::string keptAs, why;
    if (!KeepAside(path, keptAs, why)) {
        PlayOnWithoutSaving(engine::Debug::Format("the save file {0} cannot be read ({1}) and cannot be kept "
                                                  "aside ({2})",
                                                  path, reason, why));
        return;
    }
    localData = Kelu::BinaryData::LocalData();
    localData.SetupDefault();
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
