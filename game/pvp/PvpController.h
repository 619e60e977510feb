#pragma once
// Work mode: a dress-up duel against a generated opponent. An opponent is searched (names and avatars
// flicker for 4 s), a roulette draws one of ten themes (re-drawn for a rewarded ad), both dolls dress
// up step by step, scores are drawn, the winner is shown, the duel gift counts one duel, the reward bar
// pays, and the next duel begins with a new search. It runs on the duel's root object, which stays on
// from the start of the game scene.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichTextLabel.h"
#include "game/animations/AnimationFade.h"
#include "game/animations/AnimationScale.h"
#include "game/items/ItemBase.h"
#include "game/pvp/CharacterPvpController.h"
#include "game/pvp/ItemPvpLoader.h"

#include <array>
#include <memory>
#include <vector>

class PvpController : public engine::Behaviour {
public:
    std::string TypeName() const override { return "PvpController"; }

    // Set by the scene.
    std::vector<engine::Ref<engine::RichTextLabel>> searchingTxt;
    std::vector<std::shared_ptr<engine::Sprite>> avatarSp;
    // One background per theme, by theme number.
    std::vector<std::shared_ptr<engine::Sprite>> bgSp;
    std::vector<engine::Ref<engine::SpriteRenderer>> avatar;
    engine::Ref<engine::Button> showRandomMapBtn;
    engine::Ref<engine::Button> changeMapBtn;
    engine::Ref<engine::Button> selectMapBtn;
    // The roulette tiles, one per theme, by theme number.
    std::vector<engine::Ref<game::AnimationScale>> map;
    engine::Ref<engine::GameObject> searchingUser;
    engine::Ref<engine::GameObject> randomMap;
    engine::Ref<engine::GameObject> pvpMap;
    engine::Ref<engine::GameObject> outline;
    engine::Ref<engine::SpriteRenderer> bg;
    engine::Ref<CharacterPvpController> character;
    engine::Ref<CharacterPvpController> user;
    std::vector<engine::Ref<ItemBase>> itemBases;
    engine::Ref<ItemPvpLoader> itemPvpLoader;
    engine::Ref<game::AnimationScale> nameTag1;
    engine::Ref<game::AnimationScale> nameTag2;
    // The result banner; its sprite renderer shows the win or the loss.
    engine::Ref<game::AnimationScale> winner;
    // 0 the player's, 1 the opponent's.
    std::vector<engine::Ref<engine::Transform>> scoreBox;
    std::vector<engine::Ref<engine::RichTextLabel>> scoreTxt;
    // At least nine.
    std::vector<std::shared_ptr<engine::Sprite>> emojiSp;
    std::vector<engine::Ref<engine::SpriteRenderer>> emojies;
    engine::Ref<game::AnimationFade> gift;
    // Local positions of each doll: 0 as winner, 1 as loser, 2 at rest.
    std::array<engine::Vector3, 3> charPos{};
    std::array<engine::Vector3, 3> userPos{};
    engine::Ref<engine::ParticleSystem> particle;
    std::shared_ptr<engine::Sprite> winSp;
    std::shared_ptr<engine::Sprite> loseSp;

    int CurrentMapIndex() const { return currentMapIndex; }
    // Whether the player won; fills both score labels.
    bool CalculatorScore();
    void StartWorkMode();
    void BackLobby();
    void ShowRandomMap();
    void ChangeMap();
    void SelectMap();
    void ShowEmo();
    void HideEmo();
    void EndDressUpBattle();
    void EndBattle();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SearchingChar();
    void StartRandomMap();
    void ShowReward();
    void ResetPvp();
    void LeaveWorkMode();
    engine::Routine SearchingRoutine();
    engine::Routine RandomMapRoutine();
    engine::Routine ResultRoutine();
    void SetButton(const engine::Ref<engine::Button>& button, bool on, bool pop = false);
    // Whether a continuation made in work session `session` still belongs to the running one.
    bool InSession(int session) const { return inWorkMode && session == workSession; }

    engine::RoutineHandle searchingRoutine;
    engine::RoutineHandle randomMapRoutine;
    int currentMapIndex = 0;
    bool inWorkMode = false;
    // Counts entries into work mode, so that work asked for before the player left does nothing after.
    int workSession = 0;
    bool isWin = false;
};
