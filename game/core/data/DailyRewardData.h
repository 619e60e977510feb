#pragma once
// The daily reward calendar's progress: the next cell to claim and the day of the year of the last
// free claim (0 before the first).
#include "engine/platform/WallClock.h"
#include "studio/common/JsonFields.h"

#include <cstdint>

class DailyRewardData {
public:
    int32_t CurrentReward = 0;
    int32_t CurrentDay = 0;

    // Whether the last free claim was made today; only the day of the year counts, not the year.
    bool CheckCurrentDay() const { return CurrentDay == engine::WallClock::Today().dayOfYear; }
    // Today becomes the day of the last claim, unless it is already.
    void UpdateCurrentDay() {
        if (!CheckCurrentDay()) CurrentDay = engine::WallClock::Today().dayOfYear;
    }
    void UpdateCurrentReward() { ++CurrentReward; }
    int32_t GetCurrentReward() const { return CurrentReward; }

    void Fields(Kelu::Common::JsonFields& fields) {
        fields.Field("CurrentReward", CurrentReward);
        fields.Field("CurrentDay", CurrentDay);
    }
};
