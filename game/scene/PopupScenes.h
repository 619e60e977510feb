#pragma once
// The popup scenes of the game scene: "Setting", "DailyReward" and "Rating" ("BuyMoreCoin" comes
// with the coin wallet).

namespace game {

void RegisterPopupScenes();

} // namespace game
