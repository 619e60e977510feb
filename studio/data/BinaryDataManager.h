#pragma once
// The save-file store: keeps one record in one file of the persistent data folder, as indented JSON text
// carried by the single string member of the one object of an MS-NRBF stream.
#include "engine/core/Exceptions.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "studio/common/JsonTool.h"
#include "studio/data/BinaryData.h"

#include <concepts>
#include <optional>
#include <string>
#include <utility>

namespace Kelu::BinaryData {

template <typename T>
concept SaveRecord = std::derived_from<T, BinaryData> && Common::JsonRecord<T>;

enum class LoadStatus {
    // Read from the file.
    Loaded,
    // There was no file; it now holds the new default record.
    Created,
    // There was no file, and the new default record could not be written to one.
    CreateFailed,
    // The file was read and holds no readable save; it is left as it was.
    Unreadable,
    // The file could not be opened or read (no permission, no file descriptor left, an input error), or
    // is no file the store may read (a FIFO, a device, a symlink out of the folder, a file over
    // MaxFileBytes). Nothing is known about what it holds: it is left alone and must not be overwritten.
    Unavailable,
};

template <typename T> struct LoadResult {
    LoadStatus status = LoadStatus::Unreadable;
    // Empty only when the file is unreadable.
    std::optional<T> data;
    // The file's full path, for the caller's log line and for setting an unreadable file aside.
    std::string path;
    // Why the file could not be read or created; empty otherwise.
    std::string reason;
    // Members of the saved text that the record does not know, and members it lacks (which keep a new
    // record's values), as paths such as "userData.IsSkipChat".
    Common::JsonReadReport passedOver;
};

struct SaveResult {
    bool ok = false;
    std::string path;
    // Why the file could not be written; empty otherwise.
    std::string reason;

    explicit operator bool() const { return ok; }
};

class BinaryDataManager {
public:
    // The largest save file read; a player state is a few kilobytes.
    static constexpr size_t MaxFileBytes = 4 * 1024 * 1024;

    // Reads the record from folder/fileName; when there is no file yet, creates it with a default record.
    // fileName is resolved beneath the folder, never through a symlink out of it. Temporary files of
    // writes that never finished (a process killed mid-save) are removed first. Nothing here logs: the
    // caller decides what an unreadable save means for the game.
    template <SaveRecord T>
    static LoadResult<T> LoadData(const std::string& fileName,
                                  const std::string& folder = engine::Application::PersistentDataPath()) {
        LoadResult<T> result;
        result.path = PathFile(folder, fileName);
        engine::Files::RemoveStaleTemporaries(result.path);
        auto read = ReadCarrier(folder, fileName);
        if (read.missing) return SetupDefaultData<T>(fileName, folder);
        if (!read.carrier) {
            result.status = read.unavailable ? LoadStatus::Unavailable : LoadStatus::Unreadable;
            result.reason = std::move(read.reason);
            return result;
        }
        try {
            result.data = Common::JsonTool::DeserializeObject<T>(read.carrier->St, &result.passedOver);
            result.status = LoadStatus::Loaded;
        } catch (const engine::ArgumentException& e) {
            result.passedOver = {};
            result.reason = std::string("the saved record is damaged: ") + e.what();
        }
        return result;
    }

    // Writes the whole record, creating the file when it is missing. The stream goes to a temporary file
    // beside the save and is renamed over it, so a crash mid-write leaves the previous save whole.
    template <SaveRecord T>
    static SaveResult SaveData(const T& data, const std::string& fileName,
                               const std::string& folder = engine::Application::PersistentDataPath()) {
        return WriteCarrier(folder, fileName, StringData(Common::JsonTool::SerializeObject(data)));
    }

private:
    // The one object of every save stream.
    class StringData {
    public:
        explicit StringData(std::string st) : St(std::move(st)) {}
        std::string St;
    };

    struct ReadOutcome {
        std::optional<StringData> carrier;
        std::string reason;
        bool missing = false;
        // Not read at all, as against read and found damaged.
        bool unavailable = false;
    };

    template <SaveRecord T>
    static LoadResult<T> SetupDefaultData(const std::string& fileName, const std::string& folder) {
        LoadResult<T> result;
        result.data.emplace();
        result.data->SetupDefault();
        SaveResult saved = SaveData(*result.data, fileName, folder);
        result.status = saved.ok ? LoadStatus::Created : LoadStatus::CreateFailed;
        result.path = std::move(saved.path);
        result.reason = std::move(saved.reason);
        return result;
    }

    static std::string PathFile(const std::string& folder, const std::string& fileName);
    static ReadOutcome ReadCarrier(const std::string& folder, const std::string& fileName);
    static SaveResult WriteCarrier(const std::string& folder, const std::string& fileName,
                                   const StringData& carrier);
};

} // namespace Kelu::BinaryData
