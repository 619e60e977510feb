#pragma once
// The game's content as the engine knows it: scene builders, templates and data assets registered
// by name, and the scene the game opens with.
#include <string>

namespace game {

// Registers everything the game loads by name. Safe to call again: a name registered twice keeps
// the latest builder.
void RegisterGameContent();

std::string FirstSceneName();

} // namespace game
