#pragma once
// The game scene with the real chapter templates and content, for the chapters' tests.
#include "AutoPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/GameContent.h"
#include "game/core/data/DataManager.h"
#include "game/core/events/EventManager.h"
#include "game/story/ChapterBase.h"
#include "game/story/ChapterController.h"
#include "platform/ads/AdService.h"
#include "platform/ads/FakeAdService.h"
#include "studio/tutorial/TutorialManager.h"
#include "support/EngineFixture.h"
#include "support/Outputs.h"

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace storytest {

class StoryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterGameContent();
        ads = std::make_shared<platform::FakeAdService>();
        platform::AdService::Install(ads);
        testsupport::LoadSceneNow("GamePlay");
        // The main screen hides its tap catcher on OffTutBtn, which also stops the pointer.
        EventManager::RegisterEvent(GameEvents::OffTutBtn,
                                    EventManager::Action([] { Kelu::Tutorial::TutorialManager::Instance().Stop(); }));
        Frames(2);
        // The daily reward opens over the game at every launch; the player closes it first.
        engine::SceneManager::UnloadSceneAsync("DailyReward");
        Frames(2);
        chapters = engine::FindObjectOfType<ChapterController>();
    }
    // The chapter as the lobby's story button would start it.
    game::ChapterBase* StartChapter(int number, bool isNewChapter = false) {
        User().CurrentChapter = number;
        User().IsNewChapter = isNewChapter;
        chapters->CreateChapter(number);
        return Live();
    }
    game::ChapterBase* Live() const {
        engine::GameObject* live = chapters ? chapters->CurrentChapter() : nullptr;
        return live ? live->GetComponent<game::ChapterBase>() : nullptr;
    }
    static std::vector<std::string> Audible() { return testsupport::Audible(); }
    static bool Hears(const std::string& clip) { return testsupport::Hears(clip); }

    // Popup scenes of the lobby may not be there; nothing else may fail.
    static void ExpectNoErrors() {
        for (const auto& entry : engine::Debug::Entries())
            if (entry.level == engine::LogLevel::Error && entry.text.find("not in the scene registry") == std::string::npos)
                ADD_FAILURE() << entry.text;
    }

    std::shared_ptr<platform::FakeAdService> ads;
    ChapterController* chapters = nullptr;
};

} // namespace storytest
