#pragma once
// What pressing a locked item on the wardrobe asks for: nothing, a rewarded ad, or coins.
#include <cstdint>

enum class PriceType : int32_t {
    Free,
    Ads,
    Coin,
};
