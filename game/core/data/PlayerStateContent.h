#pragma once
// Puts the player state's data asset ("Data manager") into the resource folder; the app calls it with
// the rest of the game's content.
namespace game {

void RegisterPlayerStateContent();

} // namespace game
