/*
 * Loads sprites by name from PNG files in the content's Sprites folder and applies each one's
 * settings from sprites.json. Load checks the name, brings the settings up to date with the
 * content folder, looks for a sprite still in use and only then reads the file. Settings and cache
 * live in one Library that is replaced as a whole when the folder changes or the engine resets.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/imaging/ImageConversion.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace engine {

namespace {

// These values stand for whatever the settings file leaves out or gives in the wrong form.
struct ImportSettings {
    float pixelsPerUnit = 100;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border{};
};

struct Library {
    std::string contentPath;
    nlohmann::json settings = nlohmann::json::object();
    // Weak entries share a sprite while someone holds it without keeping it alive; after that the
    // next Load reads the file again.
    std::unordered_map<std::string, std::weak_ptr<Sprite>> loaded;
};

Library& State() {
    static Library library;
    static const bool registered = [] {
        Engine::AddResetHook("sprite library", [] { library = {}; });
        return true;
    }();
    (void)registered;
    return library;
}

std::string Folder() {
    return Files::Join(Application::ContentPath(), "Sprites");
}

// Names are file names inside the folder: letters, digits, spaces, '-', '_' and '.', never a
// leading dot.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    // Takes unsigned char because std::isalnum is undefined for negative values. Slashes fail the
    // test, so a name cannot point into another folder.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == ' ';
    });
}

// The settings file is read again when the content folder changes (tests point it elsewhere).
const nlohmann::json& Settings() {
    Library& library = State();
    if (library.contentPath != Application::ContentPath()) {
        // Clears the loaded sprites along with the settings, or a name could return the art of the
        // previous folder.
        library = {};
        // Recorded before reading, so a missing or malformed file is not tried again on every
        // call. Edits to the file under the same path are not picked up until a reset or a change
        // of folder.
        library.contentPath = Application::ContentPath();
        const std::string path = Files::Join(Folder(), "sprites.json");
        if (auto text = Files::ReadAllText(path)) {
            // With exceptions off, malformed text gives a discarded value, which is not an object,
            // so it ends in the same error as valid JSON of another type.
            auto parsed = nlohmann::json::parse(*text, nullptr, false);
            if (parsed.is_object())
                library.settings = std::move(parsed);
            else
                Debug::LogError("The sprite settings in " + path + " are not a JSON object; every sprite takes the defaults.");
        }
    }
    return library.settings;
}

float Number(const nlohmann::json& node, float fallback) {
    return node.is_number() ? node.get<float>() : fallback;
}

// Each key falls back on its own, so a bad pivot does not cost a sprite its border.
ImportSettings SettingsOf(const std::string& name) {
    ImportSettings s;
    const nlohmann::json& all = Settings();
    auto it = all.find(name);
    if (it == all.end() || !it->is_object()) return s;
    const nlohmann::json& node = *it;
    // The fallback 0 makes a non-number fail the test just as zero or a negative does. The default
    // then stays, and Sprite::Create, which throws on such values, never sees them.
    if (auto ppu = node.find("pixelsPerUnit"); ppu != node.end() && Number(*ppu, 0) > 0) s.pixelsPerUnit = Number(*ppu, 100);
    // A wrong length drops the whole pivot, while a wrong element only takes its own default:
    // ["a", 0] gives (0.5, 0).
    if (auto pivot = node.find("pivot"); pivot != node.end() && pivot->is_array() && pivot->size() == 2)
        s.pivot = {Number((*pivot)[0], 0.5f), Number((*pivot)[1], 0.5f)};
    if (auto border = node.find("border"); border != node.end() && border->is_array() && border->size() == 4)
        s.border = {Number((*border)[0], 0), Number((*border)[1], 0), Number((*border)[2], 0), Number((*border)[3], 0)};
    return s;
}

std::string PathOf(const std::string& name) {
    return Files::Join(Folder(), name + ".png");
}

} // namespace

bool SpriteLibrary::Exists(const std::string& name) {
    return IsPlainName(name) && Files::Exists(PathOf(name));
}

std::shared_ptr<Sprite> SpriteLibrary::Load(const std::string& name) {
    if (!IsPlainName(name)) return nullptr;
    // Called for its side effect: it empties the cache after a change of folder, so it has to come
    // before the lookup.
    Settings();
    auto& loaded = State().loaded;
    if (auto it = loaded.find(name); it != loaded.end())
        if (auto sprite = it->second.lock()) return sprite;
    const std::string path = PathOf(name);
    auto bytes = Files::ReadAllBytes(path);
    // A missing file is a quiet null, while one that fails to load is also logged. Neither result
    // is cached, so a later call tries again.
    if (!bytes) return nullptr;
    std::string error;
    // Named art is often never drawn (a catalogue's icons, a chapter's props): its pixels wait for a read.
    std::shared_ptr<Texture2D> texture = ImageConversion::LoadImageOnFirstRead(std::move(*bytes), error);
    if (!texture) {
        Debug::LogError("The art " + path + " does not load: " + error);
        return nullptr;
    }
    texture->SetName(name);
    const ImportSettings s = SettingsOf(name);
    auto sprite = Sprite::Create(texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                                 s.pivot, s.pixelsPerUnit);
    sprite->SetName(name);
    sprite->SetBorder(s.border);
    // Also overwrites an expired entry left under this name.
    loaded[name] = sprite;
    return sprite;
}

} // namespace engine
