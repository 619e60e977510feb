#pragma once
// The coin wallet's content: the "BuyMoreCoin" popup scene, which the main screen opens when the
// player is short of coins.
namespace game {

// Registers the popup's scene builder; calling it again changes nothing.
void RegisterCoinContent();

} // namespace game
