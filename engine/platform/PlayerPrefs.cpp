/*
 * Keeps the preferences as one JSON object in memory and rewrites the whole file on every change
 * that takes effect. Getters look values up through Find and changes go through Loaded and then
 * Write, so the file is read on first access and again when the data folder changes. A failed
 * write leaves the store dirty, and the next change or Save tries again.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/data/JsonText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <unistd.h>

namespace engine {
namespace {
using Json = nlohmann::json;

constexpr const char* FileName = "prefs.json";

struct Store {
    Json values = Json::object();
    std::string path;
    bool loaded = false;
    // Set when a write failed, so that Save can try again.
    bool dirty = false;
    // The file on disk could not be read; it is moved aside before anything overwrites it.
    bool damaged = false;
};

Store& Prefs() {
    static Store store;
    return store;
}

std::string PrefsPath() {
    return Application::PersistentDataPath() + "/" + FileName;
}

// Preferences are a few kilobytes; anything far larger is no preferences file.
constexpr size_t MaxFileBytes = 4 * 1024 * 1024;

// Replaces the whole store, so the dirty and damaged flags start clear. It counts as loaded
// whatever the read gives, which keeps a missing or damaged file from being read again on each
// access.
void Load(Store& s, const std::string& path) {
    s = Store{};
    s.path = path;
    s.loaded = true;
    auto file = Files::ReadBeneath(Application::PersistentDataPath(), FileName, MaxFileBytes);
    if (file.status == Files::ReadStatus::Missing) return;
    // A failed read becomes a failed parse that carries its reason, so one warning covers both
    // cases.
    auto parsed = file ? JsonText::Parse(std::string_view(reinterpret_cast<const char*>(file.bytes.data()),
                                                          file.bytes.size()))
                       : JsonText::Parsed{nullptr, file.reason};
    // Valid JSON such as [1] is turned down too, because setting a value by key throws on an
    // array.
    if (parsed && parsed.value.is_object()) {
        s.values = std::move(parsed.value);
        return;
    }
    s.damaged = true;
    Debug::LogWarning(Debug::Format("PlayerPrefs: {0} is damaged ({1}); starting with empty preferences",
                                    path, parsed ? "not a JSON object" : parsed.error));
}

bool MoveDamagedAside(Store& s) {
    std::string keptAs = s.path + ".damaged";
    if (std::rename(s.path.c_str(), keptAs.c_str()) == 0) {
        // A file that has vanished (ENOENT) leaves nothing to keep and counts as moved. On other
        // errors damaged stays set, so the next write tries the move again.
        Debug::LogWarning(Debug::Format("PlayerPrefs: kept the damaged preferences as {0}", keptAs));
    } else if (errno != ENOENT) {
        Debug::LogWarning(
            Debug::Format("PlayerPrefs: could not move the damaged {0} aside; not saving over it", s.path));
        return false;
    }
    s.damaged = false;
    return true;
}

void Write(Store& s) {
    s.dirty = true;
    if (s.damaged && !MoveDamagedAside(s)) return;
    // Invalid UTF-8 in a string must not stop the other preferences from being saved.
    std::string text = s.values.dump(4, ' ', false, Json::error_handler_t::replace);
    if (Files::WriteAllTextAtomic(s.path, text + "\n"))
        s.dirty = false;
    else
        Debug::LogWarning(Debug::Format("PlayerPrefs: could not write {0}", s.path));
}

Store& Loaded() {
    Store& s = Prefs();
    // A change of data folder means a different file, so what is in memory no longer applies.
    std::string path = PrefsPath();
    // Runs before Load discards the values; s.path still names the old file, so the pending
    // changes go there.
    if (s.loaded && s.path != path && s.dirty) Write(s);
    if (!s.loaded || s.path != path) Load(s, path);
    return s;
}

// The pointer leads into the store and must not be kept across a change or a reload. Null means
// the key is absent.
const Json* Find(const std::string& key) {
    const Json& values = Loaded().values;
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

void Set(const std::string& key, Json value) {
    Store& s = Loaded();
    s.values[key] = std::move(value);
    Write(s);
}
} // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
    const Json* v = Find(key);
    if (!v) return fallback;
    // The parser stores non-negative numbers as unsigned, and is_number_integer is true for those
    // too, so this test comes first. Read as signed, 18446744073709551615 would turn into -1 and
    // pass the range check; here it gives the fallback.
    if (v->is_number_unsigned()) {
        auto n = v->get<uint64_t>();
        return n <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(n) : fallback;
    }
    if (v->is_number_integer()) {
        auto n = v->get<int64_t>();
        bool fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(n) : fallback;
    }
    return fallback;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    const Json* v = Find(key);
    // An integer in the file gives the fallback. SetFloat(3) still reads back, because it is
    // written as 3.0.
    return v && v->is_number_float() ? static_cast<float>(v->get<double>()) : fallback;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    const Json* v = Find(key);
    return v && v->is_string() ? v->get<std::string>() : fallback;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Store& s = Loaded();
    if (s.values.erase(key) > 0) Write(s);
}

void PlayerPrefs::DeleteAll() {
    Store& s = Loaded();
    s.values = Json::object();
    Write(s);
}

void PlayerPrefs::Save() {
    // Takes the store without loading it: if nothing was loaded, nothing can be waiting to be
    // written.
    Store& s = Prefs();
    if (s.loaded && s.dirty) Write(s);
}

void PlayerPrefs::Reset() {
    // A change whose write failed is dropped here, not saved.
    Prefs() = Store{};
}

} // namespace engine
