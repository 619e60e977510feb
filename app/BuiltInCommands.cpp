// The driver's own commands: stepping the frame loop, looking at the scenes, reading the log, and
// the app's pause, resume and quit. They go through the same table as every module's commands.
#include "app/DriverCommands.h"
#include "app/FrameLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Every frame of `frames` and `wait` is this long in game time, however long the machine takes
// over it, so `frames 60` plays about one second.
constexpr float FrameSeconds = 1.0f / 60.0f;
// A line plays at most this much, so that no script can keep the driver busy for hours: a million
// frames is over four and a half hours of play, an hour of waiting 216,000 frames.
constexpr int MaxFrames = 1000000;
constexpr double MaxWaitSeconds = 3600;

// Extra words are an error rather than ignored: the false goes back to Driver::Run, which stops
// the script at that line.
bool NoArguments(const std::string& name, const std::vector<std::string>& args, std::string& error) {
    if (args.empty()) return true;
    error = name + " takes no arguments";
    return false;
}

// The whole text must be the number. `12x` fails because parsing ends before the `x`, `+5` fails
// because from_chars takes no plus sign, and a number too large for T fails through `ec`. On a
// false return `value` may already have been written, so callers must not use it.
template <typename T> bool ParseNumber(const std::string& text, T& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Calls itself for each child, so one call gives the whole subtree. The keys print in the order
// they are set here, because ordered_json keeps insertion order.
Json ObjectNode(engine::GameObject& object) {
    Json node;
    node["name"] = object.Name();
    node["active"] = object.ActiveSelf();
    Json components = Json::array();
    for (const auto& component : object.Components())
        components.push_back(component->TypeName());
    node["components"] = std::move(components);
    // Runs before the children are added, so the fields of the decorators print next to the
    // object's own and not below a long subtree.
    ApplyTreeDecorators(object, node);
    Json children = Json::array();
    for (const auto& child : object.Children())
        children.push_back(ObjectNode(*child));
    node["children"] = std::move(children);
    return node;
}

// The active scene is recognised by address, so two loaded scenes of the same name are still told
// apart.
Json SceneNode(engine::Scene& scene) {
    Json node;
    node["scene"] = scene.Name();
    node["activeScene"] = &scene == engine::SceneManager::GetActiveScene();
    Json roots = Json::array();
    for (engine::GameObject* root : scene.GetRootGameObjects())
        roots.push_back(ObjectNode(*root));
    node["roots"] = std::move(roots);
    return node;
}

// Zero is allowed and plays nothing. If the app quits on the way, StepFrames ends early and the
// command still succeeds; Driver::Run notices the quit afterwards.
bool Frames(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    int frames = 0;
    if (args.size() != 1 || !ParseNumber(args[0], frames) || frames < 0 || frames > MaxFrames) {
        error = "frames needs one whole number of frames from 0 to " + std::to_string(MaxFrames);
        return false;
    }
    FrameLoop::StepFrames(frames, FrameSeconds);
    return true;
}

bool Wait(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    double seconds = 0;
    // from_chars reads `nan` and `inf` as doubles. NaN compares false with everything, so it would
    // pass both range checks without the isfinite test.
    if (args.size() != 1 || !ParseNumber(args[0], seconds) || !std::isfinite(seconds) || seconds < 0 ||
        seconds > MaxWaitSeconds) {
        // The cast makes the message say 3600; to_string of a double would print 3600.000000.
        error =
            "wait needs one number of seconds from 0 to " + std::to_string(static_cast<int>(MaxWaitSeconds));
        return false;
    }
    FrameLoop::StepSeconds(seconds, FrameSeconds);
    return true;
}

// Without arguments the output is one object with a `scenes` array; with a path it is the bare
// node of that object or scene.
bool Tree(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (args.empty()) {
        Json scenes = Json::array();
        for (engine::Scene* scene : engine::SceneManager::AllLoadedScenes(true))
            scenes.push_back(SceneNode(*scene));
        Json tree;
        tree["scenes"] = std::move(scenes);
        out << tree.dump(2) << "\n";
        return true;
    }
    // The words are joined again with single spaces, so a name holding two spaces in a row cannot
    // be matched.
    std::string path = RestOfLine(args);
    if (engine::GameObject* object = ResolvePath(path)) {
        out << ObjectNode(*object).dump(2) << "\n";
        return true;
    }
    // Scene names come second, so a root object that has the same name as a scene hides the scene
    // here.
    for (engine::Scene* scene : engine::SceneManager::AllLoadedScenes(true))
        if (scene->Name() == path) {
            out << SceneNode(*scene).dump(2) << "\n";
            return true;
        }
    error = "no scene or object at '" + path + "'";
    return false;
}

// Succeeds for inactive objects too, so a script has to read the two flags to learn whether the
// object runs.
bool Find(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (args.empty()) {
        error = "find needs a path: Scene/Root/Child";
        return false;
    }
    std::string path = RestOfLine(args);
    engine::GameObject* object = ResolvePath(path);
    if (!object) {
        error = "no object at '" + path + "'";
        return false;
    }
    Json found;
    // The scene is written out even when the script typed the short form `Root/Child`, which shows
    // in which scene the match was found.
    found["path"] = object->GetScene()->Name() + "/" + object->Path();
    found["active"] = object->ActiveSelf();
    found["activeInHierarchy"] = object->ActiveInHierarchy();
    out << found.dump() << "\n";
    return true;
}

// With no entries to take it prints nothing and still succeeds.
bool Log(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (!NoArguments("log", args, error)) return false;
    for (const auto& entry : engine::Debug::TakeNew())
        out << "[" << engine::LevelName(entry.level) << "] " << entry.text << "\n";
    return true;
}

// The frame loop can still be stepped while paused. An overlay set with
// FrameLoop::SetPausedOverlay shows only in this state.
bool Pause(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    if (!NoArguments("pause", args, error)) return false;
    engine::Engine::SimulatePause(true);
    return true;
}

// Does not check that the app was paused before.
bool Resume(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    if (!NoArguments("resume", args, error)) return false;
    engine::Engine::SimulatePause(false);
    return true;
}

// The driver stops once the engine reports that the app is quitting.
bool Quit(const std::vector<std::string>& args, std::ostream&, std::string& error) {
    if (!NoArguments("quit", args, error)) return false;
    engine::Engine::SimulateQuit();
    return true;
}

// Constructing this only stores the function. The names enter the table when
// RegisterAllDriverCommands runs it, and a name that another module has taken throws there.
const DriverModule builtInCommands([] {
    RegisterDriverCommand("frames", Frames);
    RegisterDriverCommand("wait", Wait);
    RegisterDriverCommand("tree", Tree);
    RegisterDriverCommand("find", Find);
    RegisterDriverCommand("log", Log);
    RegisterDriverCommand("pause", Pause);
    RegisterDriverCommand("resume", Resume);
    RegisterDriverCommand("quit", Quit);
});

} // namespace

} // namespace app
