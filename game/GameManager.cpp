/*
 * Runs the game scene by answering events: handlers are registered in Awake and Start and removed
 * in OnDestroy. Starting a story fades the screen and creates the saved chapter. Finishing one
 * moves the saved chapter number on, and the update event then clears away the old chapter and
 * creates the next, so the finish has to come before the update. Work mode only switches the
 * duel's root on and off inside a fade. Work done in a fade's callback runs later, so the
 * callbacks hold weak-style references and check them first.
 */
#include "game/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/const/SceneConst.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/core/wrappers/SceneProvider.h"
#include "game/so/ChaptersSO.h"
#include "game/story/ChapterController.h"
#include "platform/ads/AdsController.h"
#include "platform/analytics/AnalyticsManager.h"
#include "studio/flash/FlashScene.h"

#include <string>

namespace {

using Self = GameManager;
using Action = EventManager::Action;
using Kelu::Common::FlashScene;

constexpr float ChapterFadeSeconds = 1.0f;
constexpr float WorkFadeSeconds = 0.5f;
// The finished chapter grows to three times its size, in slightly less time than the second given
// to the chapter fade.
constexpr float FinishedChapterScale = 3.0f;
constexpr float FinishedChapterSeconds = 0.9f;

// Hands out a reference to the shared record, so what the handlers assign through it changes the
// player's data itself.
Kelu::BinaryData::LocalData& State() {
    return Kelu::BinaryData::DataManager::Instance().LocalData();
}

int ChapterCount() {
    return ChaptersSO::Instance().GetNumberOfChapter();
}

} // namespace

bool GameManager::HasChapters() {
    if (ChapterCount() > 0) return true;
    engine::Debug::LogError("[GameManager] The chapter catalogue holds no chapter; the game stays in the lobby.");
    return false;
}

void GameManager::Awake() {
    InitDefault();
}

void GameManager::InitDefault() {
    EventManager::RegisterEvent(GameEvents::UpdateChapter, Action::Bind<&Self::UpdateChapter>(this));
    EventManager::RegisterEvent(GameEvents::UpdateFinishTime, Action::Bind<&Self::FinishChapter>(this));
    // Not awaited: Awake returns while the popup's scene may still be loading.
    ShowDailyReward().Forget();
}

engine::Task<> GameManager::ShowDailyReward() {
    // Logged before the scene is awaited, so the event marks the request to show the popup, not
    // its appearance.
    platform::AnalyticsManager::Instance()->LogEventPopUpShow("daily_reward", "auto_show");
    co_await Kelu::Common::SceneManagement::SceneProvider::Add(SceneConst::DailyRewardScene);
}

void GameManager::Start() {
    EventManager::RegisterEvent(GameEvents::StartStoryMode, Action::Bind<&Self::SetupChapter>(this));
    EventManager::RegisterEvent(GameEvents::StartWorkMode, Action::Bind<&Self::SetupWorkMode>(this));
    EventManager::RegisterEvent(GameEvents::EndStoryMode, Action::Bind<&Self::EndWorkMode>(this));
    EventManager::RegisterEvent(GameEvents::ShowLobby, Action::Bind<&Self::ShowLobby>(this));
    SetupAudio();
    platform::AdsController::Instance()->ShowBanner();
}

// Has to mirror the registrations in InitDefault and Start, with the same event, method and
// object. A handler left out here would stay bound to a destroyed manager.
void GameManager::OnDestroy() {
    EventManager::UnRegisterEvent(GameEvents::UpdateChapter, Action::Bind<&Self::UpdateChapter>(this));
    EventManager::UnRegisterEvent(GameEvents::UpdateFinishTime, Action::Bind<&Self::FinishChapter>(this));
    EventManager::UnRegisterEvent(GameEvents::StartStoryMode, Action::Bind<&Self::SetupChapter>(this));
    EventManager::UnRegisterEvent(GameEvents::StartWorkMode, Action::Bind<&Self::SetupWorkMode>(this));
    EventManager::UnRegisterEvent(GameEvents::EndStoryMode, Action::Bind<&Self::EndWorkMode>(this));
    EventManager::UnRegisterEvent(GameEvents::ShowLobby, Action::Bind<&Self::ShowLobby>(this));
}

void GameManager::SetupAudio() {
    const SettingData& settings = State().SettingData();
    AudioSoManager& audio = AudioSoManager::Instance();
    audio.StopMusics(settings.IsMusic);
    audio.StopSounds(settings.IsSound);
    audio.PlayMusicById(0, "Others", true);
}

void GameManager::SetupChapter() {
    if (!HasChapters()) return;
    // Set before the fade starts, because the callback reads it to tell whether the player has
    // gone back to the lobby meanwhile.
    inStory = true;
    engine::Ref<Self> self(this);
    FlashScene::Instance().PlayFlash(ChapterFadeSeconds, [self] {
        Self* manager = self.get();
        if (!manager || !manager->inStory) return;
        UserData& user = State().UserData();
        // With five chapters the valid numbers are 0 to 4, so a saved -1 or 5 starts again at 0.
        user.IsNewChapter = false;
        // A damaged save may hold a number on either side of the catalogue.
        if (user.CurrentChapter < 0 || user.CurrentChapter > ChapterCount() - 1) user.CurrentChapter = 0;
        manager->CreateCurrentChapter();
    });
}

void GameManager::CreateCurrentChapter() {
    // The number is read at the moment of creation, not when the fade began. Without a chapter
    // controller nothing happens.
    if (chapterController) chapterController->CreateChapter(State().UserData().CurrentChapter);
}

void GameManager::FinishChapter() {
    // Triggered before the chapter number moves on, so listeners still find the finished chapter
    // as the current one.
    EventManager::TriggerEvent(GameEvents::SaveCharacterStory);
    UserData& user = State().UserData();
    user.IsNewChapter = true;
    // Kept because CurrentChapter changes below, while UpdateChapter still needs the old number to
    // unload that chapter's assets.
    tempChapterSelected = user.CurrentChapter;
    EventManager::TriggerEvent<int>(GameEvents::TrackingEndChapter, user.CurrentChapter);
    // Both reports come before the counters change, so they carry the finished chapter and the
    // play count without this run added.
    platform::AnalyticsManager::Instance()->LogEventChapterFinish(user.CurrentChapter, user.PlayStoryCount,
                                                                  user.StoryDuration);
    // With five chapters, finishing 3 leads to 4; finishing 4 adds one to the play count and
    // returns to 0.
    if (user.CurrentChapter < ChapterCount() - 1) {
        ++user.CurrentChapter;
    } else {
        ++user.PlayStoryCount;
        user.CurrentChapter = 0;
    }
}

void GameManager::UpdateChapter() {
    using Kelu::Common::AssetManagement::AssetProvider;
    // For chapter 3 the names are "Audios/Audio 3", with a space, and "Locales/Locale3", without
    // one.
    AssetProvider::UnloadAsset("Audios/Audio " + std::to_string(tempChapterSelected));
    AssetProvider::UnloadAsset("Locales/Locale" + std::to_string(tempChapterSelected));

    if (engine::GameObject* finished = chapterController ? chapterController->CurrentChapter() : nullptr) {
        // The object may be destroyed before the tween ends, so the callback keeps a reference it
        // can test instead of the raw pointer.
        engine::Ref<engine::GameObject> chapter(finished);
        engine::tween::Scale(finished->GetTransform(), FinishedChapterScale, FinishedChapterSeconds)
            .OnComplete([chapter] {
                if (chapter) chapter->SetActive(false);
            });
    }
    engine::Ref<Self> self(this);
    FlashScene::Instance().PlayFlash(ChapterFadeSeconds, [self] {
        // By now CurrentChapter is the number FinishChapter moved on to, so this creates the next
        // chapter. It is skipped if the lobby came back during the fade.
        if (Self* manager = self.get(); manager && manager->inStory) manager->CreateCurrentChapter();
    });
}

void GameManager::SetupWorkMode() {
    // The callback captures the duel's reference rather than the manager, so it does not depend on
    // the manager still being alive.
    engine::Ref<engine::GameObject> duel = pvpMode;
    FlashScene::Instance().PlayFlash(WorkFadeSeconds, [duel] {
        if (duel) duel->SetActive(true);
    });
}

void GameManager::EndWorkMode() {
    engine::Ref<engine::GameObject> duel = pvpMode;
    FlashScene::Instance().PlayFlash(WorkFadeSeconds, [duel] {
        if (duel) duel->SetActive(false);
    });
}

void GameManager::ShowLobby() {
    // Cleared first, so that a chapter fade still under way creates nothing when its callback
    // runs; otherwise a chapter would appear after the return to the lobby.
    inStory = false;
    if (chapterController) chapterController->DestroyChapter();
}
