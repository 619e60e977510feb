/*
 * Runs the duel loop of work mode, from the search for an opponent to the reward and on to the
 * next search. StartWorkMode opens a session, SearchingChar starts the flicker, the buttons lead
 * through the roulette to SelectMap, and SelectMap hands the drawn theme to the item loader.
 * Control comes back through events: EndDressUpBattle starts the result, ResetBattle closes the
 * duel and searches again, EndWorkMode leaves. Flashes, ads and the entry delay finish later, so
 * each of their continuations checks the session number or the work mode flag before it touches a
 * screen.
 */
#include "game/pvp/PvpController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "game/pvp/PvpTypes.h"
#include "platform/ads/AdsController.h"
#include "platform/analytics/AnalyticsManager.h"
#include "studio/common/RandomMaster.h"
#include "studio/flash/FlashScene.h"

#include <algorithm>
#include <string>

using Kelu::Common::FlashScene;
using Action = EventManager::Action;
using Self = PvpController;

namespace {

// Times are in seconds. The search changes its name about 80 times (4 / 0.05) and the roulette
// moves about 50 tiles (5 / 0.1).
constexpr float EntryDelay = 0.5f;
constexpr float SearchInterval = 0.05f;
constexpr float SearchDuration = 4;
constexpr float RouletteInterval = 0.1f;
constexpr float RouletteDuration = 5;
constexpr float ChoiceDelay = 0.5f;
constexpr float ShowFade = 0.2f;
constexpr float SelectFade = 0.3f;
constexpr float NextDuelFade = 0.5f;
// Index into bgSp of the backdrop shown from entry until the first roulette stops; it equals
// Theme::Casual.
constexpr int CasualTheme = 9;
// Upper limit of the emoji draw: sprites in emojiSp from index 9 on are not drawn.
constexpr int EmojiChoices = 9;
constexpr float WinRate = 70;

UserData& User() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().UserData();
}

void LogClick(const std::string& name) {
    platform::AnalyticsManager::Instance()->LogEventBtnClick(name, "work", "user_click");
}

// Gives null both for an index past the end and for an empty reference, so callers need one check.
// A negative int cast to size_t becomes huge and gives null too.
template <typename T> T* At(const std::vector<engine::Ref<T>>& list, size_t index) {
    return index < list.size() ? list[index].get() : nullptr;
}

void Switch(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

} // namespace

// StartWorkMode stays registered until OnDestroy, unlike the events in OnEnable, so disabling the
// component does not drop the way into work mode.
void PvpController::Start() {
    EventManager::RegisterEvent(GameEvents::StartWorkMode, Action::Bind<&Self::StartWorkMode>(this));
    if (showRandomMapBtn)
        showRandomMapBtn->OnClick().AddListener(engine::Delegate<void()>::Bind<&Self::ShowRandomMap>(this));
}

void PvpController::OnDestroy() {
    EventManager::UnRegisterEvent(GameEvents::StartWorkMode, Action::Bind<&Self::StartWorkMode>(this));
}

// Each registration here has its counterpart in OnDisable. An event added to one must be added to
// the other, or a second enable registers the handler twice.
void PvpController::OnEnable() {
    EventManager::RegisterEvent(GameEvents::EndWorkMode, Action::Bind<&Self::BackLobby>(this));
    EventManager::RegisterEvent(GameEvents::EmojiShow, Action::Bind<&Self::ShowEmo>(this));
    EventManager::RegisterEvent(GameEvents::EmojiHide, Action::Bind<&Self::HideEmo>(this));
    EventManager::RegisterEvent(GameEvents::EndDressUpBattle, Action::Bind<&Self::EndDressUpBattle>(this));
    EventManager::RegisterEvent(GameEvents::ResetBattle, Action::Bind<&Self::EndBattle>(this));
}

void PvpController::OnDisable() {
    EventManager::UnRegisterEvent(GameEvents::EndWorkMode, Action::Bind<&Self::BackLobby>(this));
    EventManager::UnRegisterEvent(GameEvents::EmojiShow, Action::Bind<&Self::ShowEmo>(this));
    EventManager::UnRegisterEvent(GameEvents::EmojiHide, Action::Bind<&Self::HideEmo>(this));
    EventManager::UnRegisterEvent(GameEvents::EndDressUpBattle, Action::Bind<&Self::EndDressUpBattle>(this));
    EventManager::UnRegisterEvent(GameEvents::ResetBattle, Action::Bind<&Self::EndBattle>(this));
}

// Switches the button on before playing its pop-in, and does nothing for a button the scene left
// unset. The pop needs an AnimationScale on the same object; without one the button just appears.
void PvpController::SetButton(const engine::Ref<engine::Button>& button, bool on, bool pop) {
    if (!button) return;
    engine::GameObject* go = button->GetGameObject();
    go->SetActive(on);
    if (on && pop)
        if (auto* scale = go->GetComponent<game::AnimationScale>()) scale->Show();
}

void PvpController::StartWorkMode() {
    inWorkMode = true;
    // A new number makes every continuation from an earlier entry fail InSession, even though
    // inWorkMode is true again.
    const int session = ++workSession;
    if (bg) {
        // Needs at least ten backgrounds; with fewer, the renderer keeps the sprite it had.
        if (bgSp.size() > static_cast<size_t>(CasualTheme)) bg->SetSprite(bgSp[CasualTheme]);
        bg->GetGameObject()->SetActive(true);
    }
    // The callback holds a raw this, hence the link to this component; the session check covers a
    // player who left within the half second.
    engine::Tweens::DelayedCall(EntryDelay, [this, session] {
        if (!InSession(session)) return;
        Switch(searchingUser, true);
        SearchingChar();
    }).SetLink(this);
}

// Begins one duel, both on entry and after each finished one. WorkDuration restarts at zero here
// because EndBattle reports it for a single duel.
void PvpController::SearchingChar() {
    User().WorkDuration = 0;
    platform::AnalyticsManager::Instance()->LogEventWorkStart(User().PlayWorkCount);
    // Two searches at once would both write the same labels and avatars.
    StopRoutine(searchingRoutine);
    searchingRoutine = StartRoutine(SearchingRoutine());
    using Click = engine::Delegate<void()>;
    if (changeMapBtn) {
        // This runs once per duel, so the old listener has to go first; otherwise one click in the
        // second duel would call ChangeMap twice and ask for two ads.
        changeMapBtn->OnClick().RemoveAllListeners();
        changeMapBtn->OnClick().AddListener(Click::Bind<&Self::ChangeMap>(this));
    }
    if (selectMapBtn) {
        selectMapBtn->OnClick().RemoveAllListeners();
        selectMapBtn->OnClick().AddListener(Click::Bind<&Self::SelectMap>(this));
    }
}

engine::Routine PvpController::SearchingRoutine() {
    float timer = 0;
    do {
        timer += SearchInterval;
        // One name goes to every label and one sprite to every avatar, so they agree at each step.
        // The last pair drawn stays on screen as the opponent.
        const auto name = EuropeanFemaleNames[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(EuropeanFemaleNames.size())))];
        for (const auto& label : searchingTxt)
            if (label) label->SetText(std::string(name));
        if (!avatarSp.empty()) {
            const auto& sprite =
                avatarSp[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(avatarSp.size())))];
            for (const auto& renderer : avatar)
                if (renderer) renderer->SetSprite(sprite);
        }
        co_await engine::WaitForSeconds{SearchInterval};
    } while (timer < SearchDuration);
    // The way on to the roulette appears only once the search has run its full time.
    SetButton(showRandomMapBtn, true, true);
    searchingRoutine = {};
}

void PvpController::ShowRandomMap() {
    LogClick("start_work");
    const int session = workSession;
    engine::Ref<Self> self(this);
    // The screens change inside the flash callback, not at the click. By then this component may
    // be gone or the player may have left, so the callback holds a Ref and checks the session.
    FlashScene::Instance().PlayFlash(ShowFade, [self, session] {
        Self* pvp = self.get();
        if (!pvp || !pvp->InSession(session)) return;
        Switch(pvp->searchingUser, false);
        Switch(pvp->randomMap, true);
        pvp->StartRandomMap();
        pvp->SetButton(pvp->showRandomMapBtn, false);
    });
}

// Serves the first draw and the re-draw; stopping the running roulette keeps two of them from
// moving the same outline.
void PvpController::StartRandomMap() {
    StopRoutine(randomMapRoutine);
    randomMapRoutine = StartRoutine(RandomMapRoutine());
}

engine::Routine PvpController::RandomMapRoutine() {
    SetButton(showRandomMapBtn, false);
    // Every roulette, a re-draw's too, takes the choice away until it has stopped.
    SetButton(changeMapBtn, false);
    SetButton(selectMapBtn, false);
    Switch(randomMap, true);
    const int tiles = static_cast<int>(map.size());
    int index = 0;
    float timer = 0;
    // Moves the outline by world position, so it need not share a parent with the tiles. A missing
    // tile leaves it where it was.
    auto highlight = [this](int tile) {
        if (outline && At(map, static_cast<size_t>(tile)))
            outline->GetTransform()->SetPosition(map[static_cast<size_t>(tile)]->GetTransform()->Position());
    };
    Switch(outline, true);
    highlight(0);
    while (timer < RouletteDuration) {
        // Wraps round: with ten tiles, tile 9 is followed by tile 0. Without tiles the index stays
        // 0, which also avoids a modulo by zero.
        index = tiles > 0 ? (index + 1) % tiles : 0;
        timer += RouletteInterval;
        highlight(index);
        co_await engine::WaitForSeconds{RouletteInterval};
    }
    // The theme is drawn on its own and does not depend on where the spin stopped, so the outline
    // may jump to it. Ten tiles give 0 to 9; the max keeps the range valid, with result 0, when
    // there are none.
    currentMapIndex = engine::Random::Range(0, std::max(tiles, 1));
    highlight(currentMapIndex);
    if (bg && !bgSp.empty() && static_cast<size_t>(currentMapIndex) < bgSp.size())
        bg->SetSprite(bgSp[static_cast<size_t>(currentMapIndex)]);
    co_await engine::WaitForSeconds{ChoiceDelay};
    SetButton(changeMapBtn, true, true);
    SetButton(selectMapBtn, true, true);
    randomMapRoutine = {};
}

void PvpController::ChangeMap() {
    LogClick("change_map");
    const int session = workSession;
    engine::Ref<Self> self(this);
    // The re-draw starts only from the ad's callback; the click itself changes nothing but the
    // log.
    platform::AdsController::Instance()->ShowRewardAds("change_map", nullptr, [self, session] {
        Self* pvp = self.get();
        // A reward that arrives after the player moved on to the dress-up, or left, changes nothing.
        if (!pvp || !pvp->InSession(session) || !pvp->randomMap || !pvp->randomMap->ActiveSelf()) return;
        pvp->StartRandomMap();
    });
}

void PvpController::SelectMap() {
    LogClick("select_map");
    const int session = workSession;
    engine::Ref<Self> self(this);
    // The theme is read when the callback runs. The choice buttons go away here, so the theme
    // given to Init is the one the outline stopped on.
    FlashScene::Instance().PlayFlash(SelectFade, [self, session] {
        Self* pvp = self.get();
        if (!pvp || !pvp->InSession(session)) return;
        pvp->SetButton(pvp->changeMapBtn, false);
        pvp->SetButton(pvp->selectMapBtn, false);
        Switch(pvp->randomMap, false);
        Switch(pvp->pvpMap, true);
        // The name tags hide at every result; each duel shows them again.
        for (const auto& tag : {pvp->nameTag1, pvp->nameTag2})
            if (tag) tag->Show();
        if (pvp->itemPvpLoader) pvp->itemPvpLoader->Init(pvp->currentMapIndex);
    });
}

// Each of the two emojis is drawn separately, so both can show the same face. With five sprites
// the draw covers 0 to 4; with none, the renderer is still shown with the sprite it has.
void PvpController::ShowEmo() {
    for (size_t i = 0; i < 2; ++i) {
        engine::SpriteRenderer* renderer = At(emojies, i);
        if (!renderer) continue;
        const int choices = std::min(EmojiChoices, static_cast<int>(emojiSp.size()));
        if (choices > 0) renderer->SetSprite(emojiSp[static_cast<size_t>(engine::Random::Range(0, choices))]);
        renderer->GetGameObject()->SetActive(true);
        if (auto* scale = renderer->GetGameObject()->GetComponent<game::AnimationScale>()) scale->Show();
    }
}

void PvpController::HideEmo() {
    for (const auto& renderer : emojies)
        if (renderer) renderer->GetGameObject()->SetActive(false);
}

// The outcome is drawn first and the scores are made to fit it. For a player's win with baseA 85
// and gap 8, the winner gets 93 and the loser 85. The gap is at least 5, so there is no tie, and
// the highest sum is 90 + 10 = 100, so the cap never shrinks it.
bool PvpController::CalculatorScore() {
    const bool playerWins = Kelu::Common::RandomMaster::RandomRate(WinRate);
    const int baseA = engine::Random::Range(60, 91);
    const int baseB = engine::Random::Range(60, 91);
    const int gap = engine::Random::Range(5, 11);
    const int winnerScore = std::min((playerWins ? baseA : baseB) + gap, 100);
    const int loserScore = std::clamp(winnerScore - gap, 0, 100);
    const int playerScore = playerWins ? winnerScore : loserScore;
    const int opponentScore = playerWins ? loserScore : winnerScore;
    if (engine::RichTextLabel* label = At(scoreTxt, 0)) label->SetText(std::to_string(playerScore));
    if (engine::RichTextLabel* label = At(scoreTxt, 1)) label->SetText(std::to_string(opponentScore));
    return playerWins;
}

// The routine's handle is not kept; leaving work mode ends it through StopAllRoutines.
void PvpController::EndDressUpBattle() {
    StartRoutine(ResultRoutine());
}

engine::Routine PvpController::ResultRoutine() {
    // Drawn once before the first wait and kept in isWin, since the banner and the dolls' places
    // further down must match the scores already written.
    isWin = CalculatorScore();
    co_await engine::WaitForSeconds{0.5f};
    HideEmo();
    for (const auto& box : scoreBox)
        if (box)
            engine::tween::LocalMoveY(box.get(), -12, engine::Random::Range(0.4f, 0.7f))
                .SetEase(engine::Ease::OutBack);
    // Counts from the start of the drop, which takes up to 0.7 s, so the scores rest for at least
    // 1.3 s.
    co_await engine::WaitForSeconds{2.0f};
    for (const auto& box : scoreBox)
        if (box) engine::tween::LocalMoveY(box.get(), -20, 0.5f).SetEase(engine::Ease::InBack);
    for (const auto& tag : {nameTag1, nameTag2})
        if (tag) tag->Hide();
    if (winner) {
        if (auto* renderer = winner->GetGameObject()->GetComponent<engine::SpriteRenderer>())
            renderer->SetSprite(isWin ? winSp : loseSp);
        winner->Show();
    }
    // character is the player's doll and user the opponent's. The position arrays are swapped by
    // the same test, so each doll moves within its own set: index 0 for the winner, 1 for the
    // loser.
    CharacterPvpController* won = (isWin ? character : user).get();
    CharacterPvpController* lost = (isWin ? user : character).get();
    const auto& wonPos = isWin ? charPos : userPos;
    const auto& lostPos = isWin ? userPos : charPos;
    if (won) {
        engine::tween::LocalMove(won->GetTransform(), wonPos[0], 0.5f);
        engine::tween::Scale(won->GetTransform(), engine::Vector3{0.8f, 0.8f, 0.8f}, 0.5f);
    }
    if (lost) engine::tween::LocalMove(lost->GetTransform(), lostPos[1], 0.5f);
    // As long as the dolls' moves, so the particles start when the winner has arrived.
    co_await engine::WaitForSeconds{0.5f};
    if (particle) particle->Play();
    co_await engine::WaitForSeconds{2.0f};
    ShowReward();
}

// The last step of the result. The loop then rests until a ResetBattle event reaches EndBattle.
void PvpController::ShowReward() {
    EventManager::TriggerEvent(GameEvents::ShowGiftPvp);
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, false);
}

void PvpController::EndBattle() {
    // Logged before the count goes up, so that the finish carries the same number as the start
    // logged by SearchingChar.
    platform::AnalyticsManager::Instance()->LogEventWorkFinish(User().PlayWorkCount, User().WorkDuration);
    User().PlayWorkCount += 1;
    const int session = workSession;
    engine::Ref<Self> self(this);
    platform::AdsController::Instance()->ShowInterAds("end_work", [self, session] {
        Self* pvp = self.get();
        if (!pvp || !pvp->InSession(session)) return;
        // The player can leave during the ad and again during the flash, so the session is checked
        // after each.
        FlashScene::Instance().PlayFlash(NextDuelFade, [self, session] {
            Self* again = self.get();
            if (!again || !again->InSession(session)) return;
            if (again->winner) again->winner->Hide();
            again->ResetPvp();
            Switch(again->pvpMap, false);
            Switch(again->searchingUser, true);
            again->SearchingChar();
        });
    });
}

// Undoes the result's poses: both dolls return to position 2 and the winner shrinks from 0.8 back
// to 0.6.
void PvpController::ResetPvp() {
    const engine::Vector3 rest{0.6f, 0.6f, 0};
    if (user) {
        user->GetTransform()->SetLocalPosition(userPos[2]);
        user->GetTransform()->SetLocalScale(rest);
    }
    if (character) {
        character->GetTransform()->SetLocalPosition(charPos[2]);
        character->GetTransform()->SetLocalScale(rest);
    }
}

void PvpController::BackLobby() {
    LogClick("back_lobby");
    const bool wasInWorkMode = inWorkMode;
    // Cleared before the ad, so pending flashes, rewards and delays fail InSession at once, while
    // the screens stay up until the ad's callback.
    inWorkMode = false;
    const int session = workSession;
    engine::Ref<Self> self(this);
    platform::AdsController::Instance()->ShowInterAds("work_back_lobby", [self, session, wasInWorkMode] {
        Self* pvp = self.get();
        // Work mode entered again while the ad was on: the new duel keeps its screens.
        if (!pvp || pvp->inWorkMode || (wasInWorkMode && session != pvp->workSession)) return;
        pvp->LeaveWorkMode();
    });
}

void PvpController::LeaveWorkMode() {
    if (bg) bg->GetGameObject()->SetActive(false);
    // The routines do not check the session themselves, so they are stopped before the screens are
    // hidden; a roulette left running would switch its buttons on again in the lobby.
    StopAllRoutines();
    searchingRoutine = {};
    randomMapRoutine = {};
    SetButton(showRandomMapBtn, false);
    SetButton(changeMapBtn, false);
    SetButton(selectMapBtn, false);
    Switch(searchingUser, false);
    Switch(randomMap, false);
    Switch(pvpMap, false);
    Switch(outline, false);
    HideEmo();
    for (const auto& item : itemBases)
        if (item) item->GetGameObject()->SetActive(false);
}
