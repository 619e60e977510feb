#pragma once
// What the chapter template tests share: the game's content, a chapter's template made under a
// switched-off holder, as an editor would look at it (no hook runs), a wait for a table to load, and
// the checks every template passes: the pieces of its root and its lines in both tables.
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/GameContent.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/so/AudioSO.h"
#include "game/core/so/LocaleSO.h"
#include "game/core/wrappers/AssetProvider.h"
#include "game/so/ChaptersSO.h"
#include "game/story/ChapterBase.h"
#include "game/story/FinishChapterStateController.h"
#include "game/story/NewChapterStateController.h"
#include "game/story/StateControllers.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace chaptertest {

// The task's result once it is done, after at most a second of frames.
template <typename T> T Await(engine::Task<T> task) {
    for (int i = 0; i < 60 && !task.IsDone(); ++i)
        engine::Engine::StepFrames(1, 1.0f / 60);
    return task.Result();
}

// The chapter's template, by its name, made under `holder`; null when there is no such template.
inline game::ChapterBase* MakeFromTemplate(engine::GameObject& holder, int chapter) {
    auto tmpl = engine::Resources::LoadTemplate<game::ChapterBase>("Chapter " + std::to_string(chapter));
    return tmpl ? tmpl.Instantiate(holder.GetTransform()) : nullptr;
}

// The component is there and its object starts switched off.
inline bool Off(const engine::Component* c) {
    return c && !c->GetGameObject()->ActiveSelf();
}

inline void ExpectOff(const engine::Component* state, const char* what) {
    ASSERT_NE(state, nullptr) << what;
    EXPECT_FALSE(state->GetGameObject()->ActiveSelf()) << what << " starts switched off";
}

// What the root of every template holds: the character, the start and story scripts, the finish
// page and, from chapter 1 on, the intro page, each switched off; the chat box, switched off; the
// finish page's diary with three lines of this chapter, switched off, on paper, and two of the next.
inline void ExpectRootPieces(const game::ChapterBase* root, bool introPage) {
    ASSERT_NE(root, nullptr);
    ExpectOff(root->characterController.get(), "the character");
    ExpectOff(root->startChapterStateController.get(), "the start script");
    ExpectOff(root->storyStateController.get(), "the story script");
    ExpectOff(root->finishChapterStateController.get(), "the finish page");
    if (introPage) ExpectOff(root->newChapterStateController.get(), "the intro page");
    ASSERT_TRUE(root->chatBox);
    EXPECT_FALSE(root->chatBox->ActiveSelf());

    auto* finish = root->finishChapterStateController.get();
    ASSERT_NE(finish, nullptr);
    EXPECT_GE(finish->currentChapterItems.size(), 3u);
    EXPECT_GE(finish->newChapterItems.size(), 2u);
    ASSERT_TRUE(finish->currentChapter && finish->newChapter);
    for (const auto& line : finish->currentChapterItems)
        EXPECT_FALSE(line->ActiveSelf());
    EXPECT_FALSE(finish->newChapter->GetGameObject()->ActiveSelf());
    EXPECT_NE(finish->currentChapter->GetChild(0)->GetGameObject()->GetComponent<engine::SpriteRenderer>(),
              nullptr);
}

// Each of `lines` has a text in the chapter's string table and a spoken clip in its voice table.
inline void ExpectLinesInBothTables(int chapter, const std::vector<int>& lines) {
    using Kelu::Common::AssetManagement::AssetProvider;
    auto strings = Await(AssetProvider::LoadLocaleByChapterAsync(std::to_string(chapter)));
    auto voices = Await(AssetProvider::LoadAudioByChapterAsync(std::to_string(chapter)));
    ASSERT_TRUE(strings && voices);
    for (int line : lines) {
        auto text = strings->GetStringById(line);
        EXPECT_TRUE(text && !text->empty()) << "line " << line;
        auto clip = voices->GetAudioClipById(line, false);
        EXPECT_TRUE(clip && clip->Length() > 0.5f) << "voice " << line;
    }
}

class TemplateTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterGameContent();
        holder = engine::GameObject::Create("Chapters");
        holder->SetActive(false);
    }
    // The chapter's template as the chapter catalogue holds it.
    game::ChapterBase* Make(int chapter) {
        auto tmpl = ChaptersSO::Instance().chapters.at(static_cast<std::size_t>(chapter));
        return tmpl.Instantiate(holder->GetTransform());
    }
    engine::GameObject* holder = nullptr;
};

} // namespace chaptertest
