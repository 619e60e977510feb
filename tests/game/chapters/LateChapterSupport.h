#pragma once
// What the tests of the later chapters share: the catalogue with every chapter template that is
// registered in its place, the spoken lengths of a chapter's lines, and a timeline of the steps a
// scene asks for.
#include "../story/StoryTestSupport.h"
#include "ChapterTemplateSupport.h"

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/so/ChaptersSO.h"
#include "game/ui/UiController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace storytest {

// Chapters 0 to `last` by their template names, as the catalogue will hold them once each is in it;
// a chapter that is not built yet keeps an empty place.
inline void CatalogueUpTo(int last) {
    auto& list = ChaptersSO::Instance().chapters;
    if (static_cast<int>(list.size()) < last + 1) list.resize(last + 1);
    for (int n = 0; n <= last; ++n) {
        const std::string name = "Chapter " + std::to_string(n);
        if (!list[n] && engine::Resources::IsRegistered(name))
            list[n] = engine::Resources::LoadTemplate<game::ChapterBase>(name);
    }
}

// The length of each voice clip of lines `first` to `last` of a chapter, in seconds.
inline std::vector<float> ClipLengths(int chapter, int first, int last) {
    std::vector<float> out;
    for (int line = first; line <= last; ++line) {
        auto length = AudioSoManager::Instance().GetAudioLengthAsync(line, std::to_string(chapter));
        for (int i = 0; i < 10 && !length.IsDone(); ++i)
            engine::Engine::Step(Dt);
        out.push_back(length.Result());
    }
    return out;
}

inline float Sum(const std::vector<float>& values) {
    float sum = 0;
    for (float v : values)
        sum += v;
    return sum;
}

using chaptertest::Await;

// Lines 0 to `last` of a chapter have a text and a spoken clip, and the "Others" list every sound.
inline void ExpectLinesAndSounds(int chapter, int last, const std::vector<int>& sounds) {
    using Kelu::Common::AssetManagement::AssetProvider;
    std::vector<int> lines;
    for (int line = 0; line <= last; ++line)
        lines.push_back(line);
    ASSERT_NO_FATAL_FAILURE(chaptertest::ExpectLinesInBothTables(chapter, lines));
    auto others = Await(AssetProvider::LoadAudioByChapterAsync("Others"));
    ASSERT_TRUE(others);
    for (int sound : sounds)
        EXPECT_TRUE(others->GetAudioClipById(sound)) << "sound " << sound;
}

// A chapter's template made switched off, as an editor would look at it: no hook runs.
inline game::ChapterBase* MakeSwitchedOff(int chapter) {
    auto* holder = engine::GameObject::Create("Chapters");
    holder->SetActive(false);
    return chaptertest::MakeFromTemplate(*holder, chapter);
}

// When the scene asked for each step (a tap on the catcher, a Next) and when the player took it.
class Timeline {
public:
    Timeline() {
        for (GameEvents e : {GameEvents::OnTutBtn, GameEvents::OnNextBtn, GameEvents::NextStep,
                             GameEvents::DressUp, GameEvents::OffTutBtn})
            EventManager::RegisterEvent(
                e, EventManager::Action([this, e] { times[e].push_back(engine::Time::CurrentTime()); }));
        EventManager::RegisterEvent<bool>(
            GameEvents::OnReward, EventManager::Callback<bool>([this](const bool&) {
                times[GameEvents::OnReward].push_back(engine::Time::CurrentTime());
            }));
    }
    const std::vector<float>& Of(GameEvents e) { return times[e]; }
    int Count(GameEvents e) { return static_cast<int>(times[e].size()); }

private:
    std::map<GameEvents, std::vector<float>> times;
};

// The main screen's full-screen tap catcher is up.
inline bool CatcherShown() {
    auto* ui = engine::FindObjectOfType<UiController>();
    return ui && ui->nextClickTutBtn && ui->nextClickTutBtn->GetGameObject()->ActiveSelf();
}

// A chapter test that can check what leaving a chapter left behind.
class LateChapterTest : public StoryTest {
protected:
    // Some seconds after the chapter was destroyed: nothing it started asks for a step, runs a tween,
    // points, covers the screen or plays but the lobby music, and a later tap reaches none of it.
    void ExpectNothingLeftBehind(Timeline& timeline, int asked) {
        Frames(360);
        EXPECT_EQ(timeline.Count(GameEvents::OnTutBtn) + timeline.Count(GameEvents::OnNextBtn), asked)
            << "nothing went on to ask for a step";
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
        EXPECT_FALSE(CatcherShown());
        EXPECT_FALSE(Kelu::Tutorial::TutorialManager::Instance().IsPointerShown());
        for (const auto& clip : Audible())
            EXPECT_EQ(clip.rfind("Others 00", 0), 0u) << clip << " still heard";
        EventLog events;
        EventManager::TriggerEvent(GameEvents::NextStep);
        Frames(60);
        for (GameEvents e :
             {GameEvents::OnTutBtn, GameEvents::OnNextBtn, GameEvents::DressUp, GameEvents::OnReward})
            EXPECT_EQ(events.Count(e), 0) << GameEventName(e);
        ExpectNoErrors();
    }
};

} // namespace storytest
