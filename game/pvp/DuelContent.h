#pragma once
// The duel's part of the game scene: its root with the search, roulette and dress-up screens, the two
// dolls, the theme backgrounds, the result and their wiring.
namespace game {

// Registers the duel's part of "GamePlay".
void RegisterDuelContent();

} // namespace game
