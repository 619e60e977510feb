#pragma once
// What a locked item costs on the wardrobe; the amount counts only for a coin price.
#include "game/core/items/PriceType.h"

#include <cstdint>

class ItemPrice {
public:
    PriceType priceType = PriceType::Free;
    int32_t amount = 0;
};
