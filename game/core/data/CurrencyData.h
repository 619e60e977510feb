#pragma once
// The coin balance of the player state. Only the coin wallet changes it.
#include "studio/common/JsonFields.h"

#include <cstdint>

class CurrencyData {
public:
    CurrencyData() = default;
    explicit CurrencyData(int32_t value) : coin(value) {}

    int32_t GetCurrentCoin() const { return coin; }
    // Adds value (a negative value spends); the balance is never set outright and may go below zero. A
    // sum beyond the range of the balance stops at its end, with a warning, rather than wrap around.
    void SetCoin(int32_t value);

    void Fields(Kelu::Common::JsonFields& fields) { fields.Field("coin", coin); }

private:
    int32_t coin = 0;
};
