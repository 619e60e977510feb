#pragma once
// The whole player state, the one record of the save file. Every screen changes it in place through
// DataManager; it reaches the file only when the app is paused or quits.
#include "game/core/data/CurrencyData.h"
#include "game/core/data/DailyRewardData.h"
#include "game/core/data/SettingData.h"
#include "game/core/data/UserData.h"
#include "game/core/items/ItemStateData.h"
#include "studio/common/JsonFields.h"
#include "studio/data/BinaryData.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kelu::BinaryData {

class LocalData : public BinaryData {
public:
    LocalData() = default;
    LocalData(const LocalData&) = default;
    LocalData(LocalData&&) = default;
    LocalData& operator=(const LocalData&) = default;
    LocalData& operator=(LocalData&&) = default;

    // A new player's state; the launch count stays as it is.
    void SetupDefault() override;

    int32_t SessionCount() const { return sessionCount; }
    void SetSessionCount(int32_t value) { sessionCount = value; }
    ::CurrencyData& CurrencyData() { return currencyData; }
    const ::CurrencyData& CurrencyData() const { return currencyData; }
    ::UserData& UserData() { return userData; }
    const ::UserData& UserData() const { return userData; }
    ::SettingData& SettingData() { return settingData; }
    const ::SettingData& SettingData() const { return settingData; }
    ::DailyRewardData& DailyRewardData() { return dailyRewardData; }
    const ::DailyRewardData& DailyRewardData() const { return dailyRewardData; }
    // Shared records, so that whoever was handed one sees a later unlock of it; the list only grows.
    std::vector<std::shared_ptr<ItemStateData>>& UnlockedItems() { return unlockedItems; }
    const std::vector<std::shared_ptr<ItemStateData>>& UnlockedItems() const { return unlockedItems; }

    void Fields(Common::JsonFields& fields);

private:
    int32_t sessionCount = 0;
    ::CurrencyData currencyData{100};
    ::UserData userData;
    ::SettingData settingData;
    ::DailyRewardData dailyRewardData;
    std::vector<std::shared_ptr<ItemStateData>> unlockedItems;
};

} // namespace Kelu::BinaryData
