/*
 * Turns requests by key into pending entries and settles them on the frame loop. Start only
 * queues; Pump picks out the entries that are due, and Complete checks the key, resolves one asset
 * or a folder's members, takes the references and runs the waiting callbacks. All state but the
 * parsers sits in one State object that is used without locks, so calls belong on one thread.
 */
#include "engine/assets/AssetLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/JsonText.h"
#include "engine/data/OutsideText.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <vector>

namespace engine {
namespace {

struct Pending {
    std::shared_ptr<detail::AssetLoadState> state;
    // The first frame whose pump may complete the load.
    int dueFrame;
    // The requested type survives only as this check and the name below, since the queue mixes
    // loads of all types.
    bool (*check)(const DataAsset&);
    std::string typeName;
};

struct Held {
    std::shared_ptr<DataAsset> asset;
    // Counts loads, not handles: copies of a handle share one load state and so one reference.
    int refs = 0;
};

struct State {
    std::vector<Pending> pending;
    // An entry exists only while its refs is above 0: Complete adds it with its first reference
    // and Release erases it with the last.
    std::map<std::string, Held> held;
    std::map<std::string, std::shared_ptr<DataAsset>> memory;
    std::map<std::string, int> latency;
    std::set<std::string> failing;
    std::map<std::string, int> requests;
    // The frame whose completions have run already: a load asked for after them waits a frame.
    int pumpedFrame = -1;
};

State& S() {
    static State state;
    return state;
}

// Built on first use, so a registration that runs during static initialisation elsewhere still
// finds a constructed map.
std::map<std::string, std::function<std::shared_ptr<DataAsset>(const nlohmann::json&)>>& Parsers() {
    static std::map<std::string, std::function<std::shared_ptr<DataAsset>(const nlohmann::json&)>> parsers;
    return parsers;
}

// Keys become paths under the content folder, so none may point outside it.
bool IsSafeKey(const std::string& key) {
    if (key.empty() || key.front() == '/') return false;
    if (key.find('\\') != std::string::npos || key.find('\0') != std::string::npos) return false;
    size_t start = 0;
    // Compares whole segments, including the one after the last slash: "a/../b" is refused, while
    // "a..b" is a single segment and passes.
    while (start <= key.size()) {
        size_t end = key.find('/', start);
        if (end == std::string::npos) end = key.size();
        if (key.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string LastSegment(const std::string& key) {
    size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

// The asset's content-file path, for messages and for reading.
std::string FilePath(const std::string& key) {
    return Files::Join(Application::ContentPath(), key + ".json");
}

std::shared_ptr<DataAsset> ParseFile(const std::string& key, std::string& error) {
    std::string path = FilePath(key);
    auto warn = [&](std::string why) {
        error = std::move(why);
        Debug::LogWarning(error);
        return nullptr;
    };
    auto file = Files::ReadBeneath(Application::ContentPath(), key + ".json", AssetLoader::MaxFileBytes);
    // A missing file sets the error without a log line; the failures below go through warn, which
    // does both.
    if (file.status == Files::ReadStatus::Missing) {
        error = "No asset at key '" + key + "'.";
        return nullptr;
    }
    if (!file) return warn("The asset file '" + path + "' cannot be read: " + file.reason + ".");
    auto parsed = JsonText::Parse(
        std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
    if (!parsed) return warn("The asset file '" + path + "' is not valid JSON: " + parsed.error);
    const nlohmann::json& json = parsed.value;
    // The order matters: reading "type" from a const object is defined only when the key exists.
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string())
        return warn("The asset file '" + path + "' names no asset type.");
    std::string typeName = json["type"].get<std::string>();
    auto parser = Parsers().find(typeName);
    if (parser == Parsers().end())
        return warn("The asset file '" + path + "' has the unknown asset type " +
                    OutsideText::Quote(typeName) + ".");
    // A file without "data" hands its parser a JSON null.
    static const nlohmann::json none;
    const auto data = json.find("data");
    std::shared_ptr<DataAsset> asset;
    try {
        asset = parser->second(data == json.end() ? none : *data);
    } catch (const std::exception& e) {
        return warn("The asset file '" + path + "' could not be read as " + typeName + ": " + e.what());
    }
    if (!asset) return warn("The asset file '" + path + "' could not be read as " + typeName + ".");
    return asset;
}

// Looks among held assets first, then in-memory ones, then in the content file. Loads of a held
// key thus share one object, and an asset registered over that key is not seen until the last
// reference is gone. A null return always comes with an error text, which Complete relies on.
std::shared_ptr<DataAsset> Resolve(const std::string& key, const Pending& p, std::string& error) {
    State& s = S();
    std::shared_ptr<DataAsset> asset;
    if (auto it = s.held.find(key); it != s.held.end())
        asset = it->second.asset;
    else if (auto mem = s.memory.find(key); mem != s.memory.end())
        asset = mem->second;
    else
        asset = ParseFile(key, error);
    if (!asset) return nullptr;
    if (asset->Name().empty()) asset->SetName(LastSegment(key));
    // Checked on every load, because a held asset may have been loaded as another type.
    if (!p.check(*asset)) {
        error = "The asset at '" + key + "' is not a " + p.typeName + ".";
        return nullptr;
    }
    return asset;
}

// The set gives key order and merges a key that is both in memory and on disk. Only direct members
// count: for "Items", "Items/Hair" is in and "Items/Hats/Red" is out.
std::set<std::string> FolderMembers(const std::string& folder) {
    std::set<std::string> keys;
    std::string prefix = folder + "/";
    for (const auto& [key, asset] : S().memory)
        if (key.starts_with(prefix) && key.find('/', prefix.size()) == std::string::npos) keys.insert(key);
    std::error_code ec;
    // A folder that is not on disk only sets ec, which skips the loop and leaves the in-memory
    // members.
    std::filesystem::directory_iterator it(Files::Join(Application::ContentPath(), folder), ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            keys.insert(prefix + it->path().stem().string());
    return keys;
}

void Complete(const Pending& p) {
    detail::AssetLoadState& st = *p.state;
    State& s = S();
    std::string error;
    std::vector<std::pair<std::string, std::shared_ptr<DataAsset>>> found;
    if (!IsSafeKey(st.key)) {
        error = "Refused asset key " + OutsideText::Quote(st.key) +
                ": keys are relative paths inside the content folder.";
        Debug::LogWarning(error);
    } else if (s.failing.count(st.key)) {
        error = "Loading '" + st.key + "' was set to fail.";
    } else if (st.isList) {
        auto members = FolderMembers(st.key);
        if (members.empty()) error = "No asset in folder '" + st.key + "'.";
        for (const auto& key : members) {
            auto asset = Resolve(key, p, error);
            if (!asset) break;
            found.emplace_back(key, std::move(asset));
        }
    } else if (auto asset = Resolve(st.key, p, error)) {
        found.emplace_back(st.key, std::move(asset));
    }

    // An empty error is the sign of success. References are taken only here, after every member
    // has resolved, so a list that fails halfway holds nothing.
    if (!error.empty()) {
        st.status = AssetStatus::Failed;
        st.error = std::move(error);
    } else {
        st.status = AssetStatus::Succeeded;
        for (auto& [key, asset] : found) {
            // A handle released while loading still gets its assets, but adds no reference that
            // nobody would give back.
            if (!st.released) {
                Held& h = s.held[key];
                h.asset = asset;
                ++h.refs;
                st.heldKeys.push_back(key);
            }
            st.assets.push_back(std::move(asset));
        }
    }
    // Last, because callbacks run inside this call and must see the final status and assets.
    st.completion.Complete();
}

void Pump() {
    State& s = S();
    int frame = Time::FrameCount();
    // Set before the completions run, so a load started from one of their callbacks is due in the
    // next frame at the earliest.
    s.pumpedFrame = frame;
    std::vector<Pending> due, waiting;
    for (auto& p : s.pending)
        (p.dueFrame <= frame ? due : waiting).push_back(std::move(p));
    // The queue is put back before anything completes, since a callback may call Start and append
    // to it.
    s.pending = std::move(waiting);
    for (const auto& p : due)
        Engine::Guard("completing the load of '" + p.state->key + "'", [&] { Complete(p); });
}

// At start-up rather than on first use, so that the pump has run in every frame and a request
// can tell whether its frame's completions are still to come.
[[maybe_unused]] const bool hooksRegistered = [] {
    Engine::SetFrameHook(FrameHook::AssetLoads, Pump);
    Engine::AddResetHook("assets", AssetLoader::Reset);
    return true;
}();

} // namespace

void AssetLoader::RegisterParser(const std::string& typeName, ErasedParser parser) {
    Parsers()[typeName] = std::move(parser);
}

std::shared_ptr<detail::AssetLoadState> AssetLoader::Start(const std::string& key, bool isList,
                                                           TypeCheck check, const std::string& typeName) {
    State& s = S();
    // Counted before the key is checked, so refused keys count too; a list counts under its folder
    // key, not its members.
    ++s.requests[key];
    auto state = std::make_shared<detail::AssetLoadState>();
    state->key = key;
    state->isList = isList;
    // Frame 0 is the time before the first frame, which never runs.
    int frame = Time::FrameCount();
    // In frame 10 before the pump, first is 10; after it, 11. With a latency of 2 the load is due
    // in frame 12 or 13.
    int first = s.pumpedFrame == frame || frame == 0 ? frame + 1 : frame;
    auto latency = s.latency.find(key);
    int extra = latency == s.latency.end() ? 0 : latency->second;
    s.pending.push_back({state, first + extra, check, typeName});
    return state;
}

void AssetLoader::Release(const AssetHandleBase& handle) {
    const auto& st = handle.state;
    if (!st) return;
    if (st->released) {
        Debug::LogWarning("The asset handle of '" + st->key + "' was already released.");
        return;
    }
    // Complete reads this flag when the load is still pending, as heldKeys is empty until then.
    st->released = true;
    State& s = S();
    for (const auto& key : st->heldKeys) {
        auto it = s.held.find(key);
        // The entry may be gone already, since Reset clears the held map while handles live on.
        if (it != s.held.end() && --it->second.refs <= 0) s.held.erase(it);
    }
    st->heldKeys.clear();
}

void AssetLoader::SetLatency(const std::string& key, int frames) {
    S().latency[key] = frames < 0 ? 0 : frames;
}

void AssetLoader::SetFailure(const std::string& key, bool fail) {
    if (fail)
        S().failing.insert(key);
    else
        S().failing.erase(key);
}

void AssetLoader::RegisterAsset(const std::string& key, std::shared_ptr<DataAsset> asset) {
    if (asset)
        S().memory[key] = std::move(asset);
    else
        S().memory.erase(key);
}

int AssetLoader::RequestCount(const std::string& key) {
    auto it = S().requests.find(key);
    return it == S().requests.end() ? 0 : it->second;
}

// References sit under member keys, so a folder load shows here for each asset, not for the folder
// key.
int AssetLoader::ReferenceCount(const std::string& key) {
    auto it = S().held.find(key);
    return it == S().held.end() ? 0 : it->second.refs;
}

void AssetLoader::Reset() {
    // The parsers survive because they live outside State.
    S() = State{};
}

} // namespace engine
