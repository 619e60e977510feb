#pragma once
// The settings popup's switches and the language, as the player state keeps them.
#include "studio/common/JsonFields.h"

#include <cstdint>

class SettingData {
public:
    bool IsMusic = true;
    bool IsSound = true;
    bool IsVibrate = true;
    int32_t LanguageId = 0;

    void Fields(Kelu::Common::JsonFields& fields) {
        fields.Field("IsMusic", IsMusic);
        fields.Field("IsSound", IsSound);
        fields.Field("IsVibrate", IsVibrate);
        fields.Field("LanguageId", LanguageId);
    }
};
