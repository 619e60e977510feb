#pragma once
// The headless driver's command table. Each module of the app adds its own commands (the UI adds
// tap and drag, the player state adds state, analytics adds events) without touching the driver.
#include "engine/math/Rect.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

// Returns false and fills `error` on a bad command; the driver then names the line and exits non-zero.
using DriverCommand =
    std::function<bool(const std::vector<std::string>& args, std::ostream& out, std::string& error)>;

// A name may be registered once; a second registration throws std::logic_error.
void RegisterDriverCommand(const std::string& name, DriverCommand command);

// Adds fields to an object's node in `tree` output (screen rect, label text, whether a tap lands).
using TreeDecorator = std::function<void(engine::GameObject& object, nlohmann::ordered_json& node)>;
void RegisterTreeDecorator(TreeDecorator decorator);

// Resolves "Scene/Root/Child" (or "Root/Child") to an object; null when there is none.
engine::GameObject* ResolvePath(const std::string& path);

// A finger taps the centre of the object's screen rect (hit-tested as a real tap, as `tap` does) and
// `out` says where it landed; false with `error` when the object is not on the screen or a finger is down.
bool TapObject(engine::GameObject& object, std::ostream& out, std::string& error);
// Where the object shows on the screen (pixels from the bottom left): an interface element by its
// rectangle, a world object by its collider or sprite through the main camera; none when neither.
std::optional<engine::Rect> ScreenRect(engine::GameObject& object);
// Whether a tap at the centre of the object's screen rect reaches it (or something inside it).
bool TapReachesObject(engine::GameObject& object);
// "Scene/Root/Child" of an object.
std::string PathText(const engine::GameObject& object);

// Object names may hold spaces, so a command whose last argument is a path takes the rest of the
// line from argument `first` on.
std::string RestOfLine(const std::vector<std::string>& args, size_t first = 0);

// A file of the app that brings commands declares one of these at namespace scope:
//     static const app::DriverModule uiCommands([] { app::RegisterDriverCommand("tap", Tap); });
// The driver runs every module's function once at start, after the game content is registered and
// the first scene is loaded, so the functions may look at the engine.
class DriverModule {
public:
    explicit DriverModule(void (*registerCommands)());
};

// Driver side: fills the tables afresh from every DriverModule.
void RegisterAllDriverCommands();
const DriverCommand* FindDriverCommand(const std::string& name);
std::vector<std::string> DriverCommandNames();
void ApplyTreeDecorators(engine::GameObject& object, nlohmann::ordered_json& node);

} // namespace app
