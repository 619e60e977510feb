#pragma once
// The player's progress: chapter, character, play counters and durations, the duel gift under way and
// the two saved outfits.
#include "game/core/data/GiftItemPvp.h"
#include "game/core/data/LobbyItemData.h"
#include "studio/common/JsonFields.h"

#include <cstdint>
#include <optional>
#include <vector>

class UserData {
public:
    // A new player's progress: one lobby and one story entry per slot, in slot order.
    UserData();

    int32_t CurrentChapter = 0;
    int32_t CharacterId = 0;
    bool IsNewChapter = false;
    bool IsRating = false;
    bool IsNewContentDesignHouse = false;
    bool IsCompleteFirtChapter = false;
    int32_t PlayStoryCount = 1;
    int32_t PlayWorkCount = 1;
    int32_t StoryDuration = 0;
    int32_t WorkDuration = 0;
    bool IsSkipChat = false;
    // Empty while no duel gift is under way; saved as a record with countUnlock 0 and read back as one.
    std::optional<GiftItemPvp> GiftPvpData;
    std::vector<LobbyItemData> LobbyItems;
    std::vector<LobbyItemData> StoryItems;

    // Only a rating above three stars counts as rated.
    void SetRating(int rate) { IsRating = rate > 3; }

    void Fields(Kelu::Common::JsonFields& fields);
};
