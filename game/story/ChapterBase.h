#pragma once
// The root of a story chapter: steps it through intro page, start scene, dress-up, story scene and
// finish page, each state a child object switched on when its event arrives. Each state is entered at
// most once per chapter object.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace game {

class MainCharacterController;
class NewChapterStateController;
class StartChapterStateController;
class StoryStateController;
class FinishChapterStateController;

class ChapterBase : public engine::Behaviour {
public:
    void ShowChat();
    void HideChat();

    // Set in the template.
    engine::Ref<MainCharacterController> characterController;
    engine::Ref<NewChapterStateController> newChapterStateController;
    engine::Ref<StartChapterStateController> startChapterStateController; // may be empty
    engine::Ref<StoryStateController> storyStateController;
    engine::Ref<FinishChapterStateController> finishChapterStateController;
    int chapterRef = 0;
    engine::Ref<engine::GameObject> chatBox;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void SetupDefautState();
    virtual void NewChapterState();
    virtual void StartChapterState();
    virtual void DressUpState();
    virtual void StoryState();
    virtual void FinishChapterState();

private:
    void UnregisterAll();
    void OnStoryAdDone();
};

} // namespace game
