#pragma once
// The daily reward calendar's progress: the next cell to claim and the day of the year of the last
// free claim (0 before the first).
#include "studio/common/JsonFields.h"

#include <cstdint>

class DailyRewardData {
public:
    int32_t CurrentReward = 0;
    int32_t CurrentDay = 0;

    void Fields(Kelu::Common::JsonFields& fields) {
        fields.Field("CurrentReward", CurrentReward);
        fields.Field("CurrentDay", CurrentDay);
    }
};
