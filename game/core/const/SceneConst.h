/*
 * Gives callers such as the popups that close their own scene one place for scene names. The
 * strings can differ from the constants: SettingScene is "Setting" and RatingScene is "Rating".
 */
#pragma once
// The names of the game's scenes.

struct SceneConst {
    static constexpr const char* InitScene = "InitScene";
    static constexpr const char* GamePlayScene = "GamePlay";
    static constexpr const char* SettingScene = "Setting";
    static constexpr const char* DailyRewardScene = "DailyReward";
    static constexpr const char* BuyMoreCoin = "BuyMoreCoin";
    static constexpr const char* RatingScene = "Rating";
    static constexpr const char* AdsNotReadyScene = "AdsNotReadyScene";
    static constexpr const char* CheckInternet = "CheckInternet";
    static constexpr const char* DesignHouse = "DesignHouse";
};
