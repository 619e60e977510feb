#include "game/core/data/LocalData.h"

#include <utility>

namespace Kelu::BinaryData {
namespace {

// The save file holds the unlock records themselves, not the sharing between their holders.
struct SharedItemState {
    std::shared_ptr<ItemStateData> state = std::make_shared<ItemStateData>();
    void Fields(Common::JsonFields& fields) { state->Fields(fields); }
};

} // namespace

void LocalData::SetupDefault() {
    userData = ::UserData();
    settingData = ::SettingData();
    currencyData = ::CurrencyData(100);
    dailyRewardData = ::DailyRewardData();
    unlockedItems.clear();
}

void LocalData::Fields(Common::JsonFields& fields) {
    fields.Field("sessionCount", sessionCount);
    fields.Field("currencyData", currencyData);
    fields.Field("userData", userData);
    fields.Field("settingData", settingData);
    fields.Field("dailyRewardData", dailyRewardData);

    std::vector<SharedItemState> items;
    items.reserve(unlockedItems.size());
    for (const auto& state : unlockedItems)
        items.push_back({state});
    fields.Field("unlockedItems", items);
    // Writing leaves the same records in place; reading brings new ones.
    unlockedItems.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        unlockedItems[i] = std::move(items[i].state);
}

} // namespace Kelu::BinaryData
