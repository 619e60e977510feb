#pragma once
// How an item becomes the player's. Default and Included items are owned from the start; Story and
// Work items are chapter and duel gifts; Special items have no way of their own.
#include <cstdint>

enum class UnlockType : int32_t {
    Default,
    Story,
    Work,
    Special,
    Included,
};
