/*
 * Keeps the driver's commands and tree decorators, and finds game objects by their path. Static
 * DriverModule objects only queue their functions; RegisterAllDriverCommands later empties both
 * tables and runs the queue, which fills them again. Until that call a lookup finds no command.
 * Path lookup is separate from the tables: it splits the text at slashes and searches the loaded
 * scenes depth first, starting from their roots.
 */
#include "app/DriverCommands.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <map>
#include <stdexcept>
#include <string_view>

namespace app {

namespace {

// Function-local statics: modules register from static initialisers in other files, whose order
// against this file is unknown.
std::vector<void (*)()>& Modules() {
    static std::vector<void (*)()> modules;
    return modules;
}
// A map keeps the names sorted, and a pointer to one command stays valid while others are added.
std::map<std::string, DriverCommand>& Commands() {
    static std::map<std::string, DriverCommand> commands;
    return commands;
}
std::vector<TreeDecorator>& Decorators() {
    static std::vector<TreeDecorator> decorators;
    return decorators;
}

// The parts are views into `path`, so its text must outlive them. Empty parts are kept: `A//B`
// gives `A`, an empty part and `B`. There is at least one part even for empty text, so ResolvePath
// may read parts[0].
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    while (true) {
        size_t slash = path.find('/', from);
        parts.push_back(
            path.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos) return parts;
        from = slash + 1;
    }
}

// Inactive objects count: the driver looks at what exists, not only at what runs. Siblings may
// share a name, so a dead end under the first of them tries the next.
engine::GameObject* Descend(engine::GameObject* from, const std::vector<std::string_view>& parts,
                            size_t index) {
    // All parts are matched, so the object reached is the answer.
    if (index == parts.size()) return from;
    for (const auto& child : from->Children())
        if (child->Name() == parts[index])
            if (engine::GameObject* found = Descend(child.get(), parts, index + 1)) return found;
    return nullptr;
}

// `index` is the part to compare with the root names: 1 when the first part named the scene, 0
// when the path starts at a root.
engine::GameObject* FromRoots(engine::Scene* scene, const std::vector<std::string_view>& parts,
                              size_t index) {
    // A path of just a scene name ends here with null, which lets `tree` go on to try it as a
    // scene.
    if (index >= parts.size()) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (root->Name() == parts[index])
            if (engine::GameObject* found = Descend(root, parts, index + 1)) return found;
    return nullptr;
}

} // namespace

DriverModule::DriverModule(void (*registerCommands)()) {
    Modules().push_back(registerCommands);
}

// Emptying the tables first makes a second call possible; otherwise the first repeated name would
// throw.
void RegisterAllDriverCommands() {
    Commands().clear();
    Decorators().clear();
    for (auto registerCommands : Modules())
        registerCommands();
}

void RegisterDriverCommand(const std::string& name, DriverCommand command) {
    // emplace leaves an existing entry alone and reports false, so the first command is still in
    // place when this throws.
    if (!Commands().emplace(name, std::move(command)).second)
        throw std::logic_error("driver command '" + name + "' is registered twice");
}

// The pointer leads into the table and is good until the tables are next filled afresh.
const DriverCommand* FindDriverCommand(const std::string& name) {
    auto it = Commands().find(name);
    return it == Commands().end() ? nullptr : &it->second;
}

std::vector<std::string> DriverCommandNames() {
    std::vector<std::string> names;
    for (const auto& [name, command] : Commands())
        names.push_back(name);
    return names;
}

void RegisterTreeDecorator(TreeDecorator decorator) {
    Decorators().push_back(std::move(decorator));
}

// Decorators run in the order they were registered, on the same node, so a later one sees the
// fields set before it.
void ApplyTreeDecorators(engine::GameObject& object, nlohmann::ordered_json& node) {
    for (const auto& decorate : Decorators())
        decorate(object, node);
}

engine::GameObject* ResolvePath(const std::string& path) {
    auto parts = SplitPath(path);
    // Refuses an empty path, a slash at either end and a doubled slash.
    for (auto part : parts)
        if (part.empty()) return nullptr;
    auto scenes = engine::SceneManager::AllLoadedScenes(true);
    // The scene reading of the first part wins. Only when it leads nowhere in all scenes is the
    // first part tried as a root, so `A/B` finds root B of scene A before child B of a root A.
    for (engine::Scene* scene : scenes)
        if (scene->Name() == parts[0])
            if (engine::GameObject* found = FromRoots(scene, parts, 1)) return found;
    for (engine::Scene* scene : scenes)
        if (engine::GameObject* found = FromRoots(scene, parts, 0)) return found;
    return nullptr;
}

// Gives an empty string when `first` is at or past the end.
std::string RestOfLine(const std::vector<std::string>& args, size_t first) {
    std::string out;
    for (size_t i = first; i < args.size(); ++i) {
        if (i > first) out += ' ';
        out += args[i];
    }
    return out;
}

} // namespace app
