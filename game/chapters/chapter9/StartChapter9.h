#pragma once
// Chapter 9's start scene: a cat at the door, tapped and off into the garden; back all muddy, the
// banana tapped out of the way and the soap tapped for a bath; two more lines, then the dress-up.
// A looping sound plays from the start until the first Next.
#include "engine/async/Routine.h"
#include "engine/math/Vector3.h"
#include "game/story/StateControllers.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class AnimationScale;
class MainCharacterController;

class StartChapter9 : public StartChapterStateController {
public:
    static constexpr int LoopSoundId = 1;
    static constexpr int CatCallSoundId = 10;
    static constexpr int SoapSoundId = 9;

    // Set in the template.
    std::vector<engine::Vector3> chatPos; // elements 0 to 3
    engine::Ref<MainCharacterController> mainCharacterController;
    engine::Ref<engine::Transform> cat;
    engine::Ref<engine::Transform> step1, step2, step3; // at the door, the bath, outside
    engine::Ref<engine::Transform> banana;
    engine::Ref<engine::Transform> dirty; // the mud on the cat (a sprite)
    engine::Ref<engine::Transform> soap;
    engine::Ref<engine::Transform> bubble;  // the foam (a sprite, clear at first)
    engine::Ref<engine::Transform> catMask; // shown while the cat is washed
    engine::Ref<AnimationScale> catText;    // the cat's call, popped in and out

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Step1();
    engine::Routine ConversationHandler();
    void Step2();
    engine::Routine ConversationHandler2();
    void Step3();
    void Step4();
    void CleanBanana();
    void CleanCat();
    void Washed();
    void Step5();
    engine::Routine ConversationHandler3();
    void NextDressUpState();

    // A tap step: the pointer on `target`, the catcher, and `Handler` on the bus.
    template <void (StartChapter9::*Handler)()> void AskTap(engine::Transform* target);
    // The start of a tap step's handler: off the bus, and the catcher sent away.
    template <void (StartChapter9::*Handler)()> void TakeTap();
    void StopLoopSound();

    bool loopSoundPlaying = false;
    // A tap step's handler is on the bus, and with it the catcher over the screen.
    bool tapStepOpen = false;
};

} // namespace game
