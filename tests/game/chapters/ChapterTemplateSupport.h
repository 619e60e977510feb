#pragma once
// What the chapter template tests share: the game's content, a chapter's template made under a
// switched-off holder, as an editor would look at it (no hook runs), and a wait for a table to load.
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "game/GameContent.h"
#include "game/so/ChaptersSO.h"
#include "game/story/ChapterBase.h"
#include "support/EngineFixture.h"

#include <cstddef>
#include <string>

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
