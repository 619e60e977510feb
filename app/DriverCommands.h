#pragma once
// The headless driver's command table. Each module of the app adds its own commands (the UI adds
// tap and drag, the player state adds state, analytics adds events) without touching the driver.
#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace app {

// Returns false and fills `error` on a bad command; the driver then names the line and exits non-zero.
using DriverCommand = std::function<bool(const std::vector<std::string>& args, std::ostream& out, std::string& error)>;

void RegisterDriverCommand(const std::string& name, DriverCommand command);

// Adds fields to an object's node in `tree` output (screen rect, label text, whether a tap lands).
using TreeDecorator = std::function<void(engine::GameObject& object, nlohmann::ordered_json& node)>;
void RegisterTreeDecorator(TreeDecorator decorator);

// Resolves "Scene/Root/Child" (or "Root/Child") to an object; null when there is none.
engine::GameObject* ResolvePath(const std::string& path);

} // namespace app
