/*
 * Translates between events and their names through one constant table of pairs. GameEventName
 * walks the rows from event to text, and GameEventFromName walks the same rows from text to event,
 * so a name taken from the table leads back to its event. The event bus uses the first direction
 * to word its error about clashing parameter types.
 */
#include "game/core/events/GameEvents.h"

#include <array>
#include <utility>

namespace {

using enum GameEvents;
// A row carries its own member, so the order of the rows need not follow the enum. The size has to
// equal the number of rows: too small does not compile, while too large compiles and fills the
// rest with event number 0 and an empty name, which would make an empty text look up as event 0.
constexpr std::array<std::pair<GameEvents, std::string_view>, 61> Names{{
    {UpdateEvent, "UpdateEvent"},
    {OnCapture, "OnCapture"},
    {OffCapture, "OffCapture"},
    {MoveCapture, "MoveCapture"},
    {StartChapter, "StartChapter"},
    {DressUp, "DressUp"},
    {Story, "Story"},
    {FinishChapter, "FinishChapter"},
    {ShowDresUpPanel, "ShowDresUpPanel"},
    {HideDressUpPanel, "HideDressUpPanel"},
    {CheckDoneDressUp, "CheckDoneDressUp"},
    {CalculatorScoreStory, "CalculatorScoreStory"},
    {OnChangeItem, "OnChangeItem"},
    {OnChangeItemUser, "OnChangeItemUser"},
    {ResetCharacterDefault, "ResetCharacterDefault"},
    {SaveCharacterLobby, "SaveCharacterLobby"},
    {SaveCharacterStory, "SaveCharacterStory"},
    {ShowFace, "ShowFace"},
    {ShowBody, "ShowBody"},
    {ShowDefaultCharPosInLobby, "ShowDefaultCharPosInLobby"},
    {GetCharacter, "GetCharacter"},
    {ShowItemSelectOutLine, "ShowItemSelectOutLine"},
    {ShowItemSelectOutLineWork, "ShowItemSelectOutLineWork"},
    {ShowBackGrCategory, "ShowBackGrCategory"},
    {ResetCategory, "ResetCategory"},
    {UpdateReward, "UpdateReward"},
    {OffMask, "OffMask"},
    {OnMask, "OnMask"},
    {OffBuyMoreCoin, "OffBuyMoreCoin"},
    {OnBuyMoreCoin, "OnBuyMoreCoin"},
    {StartStoryMode, "StartStoryMode"},
    {EndStoryMode, "EndStoryMode"},
    {StartWorkMode, "StartWorkMode"},
    {EndWorkMode, "EndWorkMode"},
    {ShowLobby, "ShowLobby"},
    {EmojiShow, "EmojiShow"},
    {EmojiHide, "EmojiHide"},
    {EndDressUpBattle, "EndDressUpBattle"},
    {UpdateChapter, "UpdateChapter"},
    {UpdateFinishTime, "UpdateFinishTime"},
    {TrackingEndChapter, "TrackingEndChapter"},
    {NextStep, "NextStep"},
    {OnNextBtn, "OnNextBtn"},
    {OnReward, "OnReward"},
    {OffReward, "OffReward"},
    {OnTutBtn, "OnTutBtn"},
    {OffTutBtn, "OffTutBtn"},
    {OnSettingBtn, "OnSettingBtn"},
    {OffSettingBtn, "OffSettingBtn"},
    {OnLobbyBtn, "OnLobbyBtn"},
    {OffLobbyBtn, "OffLobbyBtn"},
    {ShowDressUpBtn, "ShowDressUpBtn"},
    {OnNextDressUpBtn, "OnNextDressUpBtn"},
    {OffNextDressUpBtn, "OffNextDressUpBtn"},
    {UnlockItem, "UnlockItem"},
    {RewardFinishChapter, "RewardFinishChapter"},
    {ResetBattle, "ResetBattle"},
    {ShowGiftPvp, "ShowGiftPvp"},
    {SetupGiftStory, "SetupGiftStory"},
    {ShowGiftStory, "ShowGiftStory"},
    {TrackingCharacterSelect, "TrackingCharacterSelect"},
}};

} // namespace

std::string GameEventName(GameEvents value) {
    for (const auto& [member, name] : Names)
        if (member == value) return std::string(name);
    // An event without a row gives its number in digits, so a message can still tell which one it
    // was. GameEventFromName does not read such digits back.
    return std::to_string(static_cast<int32_t>(value));
}

// The match is exact, letter case included: "Story" gives the event, "story" gives none.
std::optional<GameEvents> GameEventFromName(std::string_view name) {
    for (const auto& [member, memberName] : Names)
        if (memberName == name) return member;
    return std::nullopt;
}
