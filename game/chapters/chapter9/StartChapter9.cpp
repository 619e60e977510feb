/*
 * Plays the cat's visit as a chain of steps, each setting up the next: a routine, tween or flash
 * ends by registering one handler on NextStep, and the player's tap or Next calls it. The way runs
 * from the door (Step1 to Step3) through the bath (Step4 to Washed) to the street (Step5) and the
 * dress-up. Two flags record what would outlive the scene, the looping sound and an open tap step,
 * so that OnDestroy can end them wherever the chain has got to.
 */
#include "game/chapters/chapter9/StartChapter9.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/animations/AnimationScale.h"
#include "game/audio/AudioSoManager.h"
#include "game/chapters/ChapterLines.h"
#include "game/chapters/ChapterSteps.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/others/TweenCustom.h"
#include "game/story/StoryHelpers.h"

#include <string>

namespace game {

using Action = EventManager::Action;
using story::At;
namespace tw = engine::tween;

namespace {
// The lookup is made at each use, so a template without the sprite fails when the wash reaches it,
// with the field named in the message.
engine::SpriteRenderer* SpriteOf(const engine::Ref<engine::Transform>& t, const char* field) {
    auto* sprite = t->GetGameObject()->GetComponent<engine::SpriteRenderer>();
    if (!sprite) throw engine::NullReferenceException(std::string(field) + " has no sprite in the template.");
    return sprite;
}
} // namespace

// Every tween and delayed call below is bound to this script: a chapter left in the middle of the
// wash ends them without their callbacks.

void StartChapter9::Start() {
    mainCharacterController->GetGameObject()->SetActive(true);
    mainCharacterController->LoadLastOutfit();
    AudioSoManager::Instance().PlaySoundById(LoopSoundId, "Others", true);
    loopSoundPlaying = true;
    Step1();
}

void StartChapter9::StopLoopSound() {
    // Step3 and OnDestroy both come here. After the first stop the flag keeps a second call from
    // ending a sound with the same id that something else has started.
    if (!loopSoundPlaying) return;
    loopSoundPlaying = false;
    AudioSoManager::Instance().StopSoundsById(LoopSoundId, "Others");
}

// The handler is a template argument so that AskTap and TakeTap bind the very same method; TakeTap
// must name the one that AskTap registered.
template <void (StartChapter9::*Handler)()> void StartChapter9::AskTap(engine::Transform* target) {
    tapStepOpen = true;
    story::AskTap(Action::Bind<Handler>(this), target);
}

template <void (StartChapter9::*Handler)()> void StartChapter9::TakeTap() {
    // Cleared here, so OnDestroy does not send the catcher away a second time.
    tapStepOpen = false;
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<Handler>(this));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
}

void StartChapter9::Step1() {
    cat->GetGameObject()->SetActive(true);
    StartRoutine(ConversationHandler());
}

engine::Routine StartChapter9::ConversationHandler() {
    co_await engine::WaitForSeconds{1.0f};
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 0);
    catText->Show();
    AudioSoManager::Instance().PlaySoundById(CatCallSoundId, "Others", false);
    co_await engine::WaitForSeconds{2.0f};
    catText->Hide();
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 1);
    AskTap<&StartChapter9::Step2>(cat.get());
}

void StartChapter9::Step2() {
    TakeTap<&StartChapter9::Step2>();
    StartRoutine(ConversationHandler2());
}

engine::Routine StartChapter9::ConversationHandler2() {
    TweenCustom::Shake(cat.get(), 0.3f, 3, 2, nullptr, this);
    tw::LocalMoveX(cat.get(), -2.15f, 0.6f).SetLink(this);
    co_await engine::WaitForSeconds{0.7f};
    co_await chapters::SayLines(chatPos, {{0, false, 2}, {1, true, 3}});
    // A plain Next, not a tap step: tapStepOpen stays false, and the handler unregisters itself
    // instead of using TakeTap.
    story::AskNext(Action::Bind<&StartChapter9::Step3>(this));
}

void StartChapter9::Step3() {
    StopLoopSound();
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter9::Step3>(this));
    // The swap happens in the flash's callback, and Step4 comes last so that the bath is active
    // before its first tap is asked for.
    story::PlayFlash(this, 0.5f, [this] {
        step1->GetGameObject()->SetActive(false);
        step2->GetGameObject()->SetActive(true);
        Step4();
    });
}

void StartChapter9::Step4() {
    engine::Transform* character = mainCharacterController->GetTransform();
    character->SetLocalPosition({2.28f, -0.42f, 0});
    character->SetLocalScale({0.6f, 0.6f, 0});
    // Step2 left the cat moved to the side; the bath needs its own place and full size.
    cat->SetLocalPosition({0, -3.43f, 0});
    cat->SetLocalScale({1, 1, 1});
    AskTap<&StartChapter9::CleanBanana>(banana.get());
}

void StartChapter9::CleanBanana() {
    TakeTap<&StartChapter9::CleanBanana>();
    // The soap is offered only once the banana has landed, so the two taps cannot come out of
    // order.
    tw::Jump(banana.get(), {15, 0, 0}, 5, 1, 1).SetLink(this).OnComplete([this] {
        AskTap<&StartChapter9::CleanCat>(soap.get());
    });
}

void StartChapter9::CleanCat() {
    TakeTap<&StartChapter9::CleanCat>();
    tw::LocalJump(cat.get(), {-2.6f, -0.6f, 0}, 2, 1, 0.5f).SetLink(this).OnComplete([this] {
        // An endless pulse: nothing ends it until Washed kills the soap's tweens.
        tw::Scale(soap.get(), 1.03f, 1).SetLoops(-1, engine::LoopType::Yoyo).SetLink(this);
        AudioSoManager::Instance().PlaySoundById(SoapSoundId, "Others", false);
        tw::Fade(SpriteOf(bubble, "bubble"), 1, 1).SetLink(this).OnComplete([this] {
            tw::Fade(SpriteOf(dirty, "dirty"), 0, 1).SetLink(this);
        });
        // Counted from the cat's landing, beside the fades: foam in during second 1, mud out
        // during second 2, and second 3 shows foam over a clean cat before Washed clears it.
        engine::Tweens::DelayedCall(3, [this] { Washed(); }).SetLink(this);
    });
}

void StartChapter9::Washed() {
    dirty->GetGameObject()->SetActive(false);
    // The pulse stops where it is.
    engine::Tweens::Kill(soap.get());
    tw::Fade(SpriteOf(bubble, "bubble"), 0, 0.5f).SetLink(this).OnComplete([this] {
        // The mask goes only after the foam has faded, and Next is offered only after the cat has
        // jumped back.
        catMask->GetGameObject()->SetActive(false);
        tw::Jump(cat.get(), {0, -3.43f, 0}, 2, 1, 0.5f).SetLink(this).OnComplete([this] {
            story::AskNext(Action::Bind<&StartChapter9::Step5>(this));
        });
    });
}

void StartChapter9::Step5() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter9::Step5>(this));
    story::PlayFlash(this, 0.5f, [this] {
        step2->GetGameObject()->SetActive(false);
        step3->GetGameObject()->SetActive(true);
        mainCharacterController->GetTransform()->SetLocalPosition({-2.47f, -0.42f, 0});
        // Started inside the callback, so the talk's first second is counted with step3 already
        // showing.
        StartRoutine(ConversationHandler3());
    });
}

engine::Routine StartChapter9::ConversationHandler3() {
    co_await engine::WaitForSeconds{1.0f};
    // The street uses its own bubble places, elements 2 and 3, where the earlier lines use 0 and
    // 1.
    co_await chapters::SayLines(chatPos, {{2, true, 5}, {3, false, 6}});
    story::AskNext(Action::Bind<&StartChapter9::NextDressUpState>(this));
}

void StartChapter9::NextDressUpState() {
    chapters::FlashIntoDressUp<&StartChapter9::NextDressUpState>(this);
}

void StartChapter9::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    // Which handler is waiting is not recorded, so each one that the chain can register is taken
    // off; one left behind would be called on a destroyed script.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter9::Step2>(this));
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter9::Step3>(this));
    StopLoopSound();
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter9::CleanBanana>(this));
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter9::CleanCat>(this));
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter9::Step5>(this));
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapter9::NextDressUpState>(this));
    // Left at a tap step: the catcher would stay over the lobby and swallow its first tap.
    if (tapStepOpen) {
        tapStepOpen = false;
        EventManager::TriggerEvent(GameEvents::OffTutBtn);
    }
}

} // namespace game
