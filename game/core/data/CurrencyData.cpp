/*
 * Changes the balance through a checked addition, so coin is assigned only a sum that fits or the
 * end of the range.
 */
#include "game/core/data/CurrencyData.h"

#include "engine/core/Log.h"

#include <limits>

void CurrencyData::SetCoin(int32_t value) {
    int32_t sum = 0;
    if (!__builtin_add_overflow(coin, value, &sum)) {
        coin = sum;
        return;
    }
    // The sign of value tells which end was passed: 2147483640 plus 100 stops at 2147483647.
    const int32_t end = value > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    engine::Debug::LogWarning(engine::Debug::Format(
        "CurrencyData: adding {0} to {1} coins goes beyond what the balance holds; it stays at {2}", value,
        coin, end));
    // Assigned after the warning, which still needs the old balance.
    coin = end;
}
