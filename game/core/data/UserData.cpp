/*
 * Builds a new player's two outfits in slot order and ties the progress fields to the keys they
 * are saved under.
 */
#include "game/core/data/UserData.h"

#include <string>

namespace {

std::string DefaultLobbyItemId(EquipSlot slot) {
    switch (slot) {
    case EquipSlot::Hair:
        return "hair-500";
    case EquipSlot::Shirt:
        return "shirt-506";
    case EquipSlot::Pants:
        return "pants-505";
    case EquipSlot::Shoes:
        return "shoes-2";
    default:
        return "";
    }
}

} // namespace

UserData::UserData() {
    LobbyItems.reserve(EquipSlotCount);
    StoryItems.reserve(EquipSlotCount);
    // Entry i belongs to slot i: index 1 becomes {Hair, "hair-500"} in the lobby list. A slot
    // without a default, such as JumpSuit, still gets its entry, with an empty id.
    for (int32_t i = 0; i < EquipSlotCount; ++i) {
        const auto slot = static_cast<EquipSlot>(i);
        LobbyItems.push_back({slot, DefaultLobbyItemId(slot)});
        StoryItems.push_back({slot, ""});
    }
}

// The same calls serve loading and saving, so a key changed here no longer matches the saves
// already written.
void UserData::Fields(Kelu::Common::JsonFields& fields) {
    fields.Field("CurrentChapter", CurrentChapter);
    fields.Field("CharacterId", CharacterId);
    fields.Field("IsNewChapter", IsNewChapter);
    fields.Field("IsRating", IsRating);
    fields.Field("IsNewContentDesignHouse", IsNewContentDesignHouse);
    fields.Field("IsCompleteFirtChapter", IsCompleteFirtChapter);
    fields.Field("PlayStoryCount", PlayStoryCount);
    fields.Field("PlayWorkCount", PlayWorkCount);
    fields.Field("StoryDuration", StoryDuration);
    fields.Field("WorkDuration", WorkDuration);
    fields.Field("IsSkipChat", IsSkipChat);
    fields.Field("GiftPvpData", GiftPvpData);
    fields.Field("LobbyItems", LobbyItems);
    fields.Field("StoryItems", StoryItems);
}
