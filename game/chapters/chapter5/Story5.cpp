/*
 * Runs a cooking game as a chain of taps and then a talk. Each step handler removes itself from
 * NextStep, plays its tweens, and asks for the following tap in the last tween's completion
 * callback, so no input is expected while an ingredient is moving. The order is ScentMeat, OnOil,
 * OnMeat, OnVegetable, OnEgg, then Step2 through Next, which flashes to the second set and starts
 * Conversation. That coroutine ends with the OnReward event. Where several tweens run side by
 * side, one of them carries the chain on.
 */
#include "game/chapters/chapter5/Story5.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "game/audio/AudioSoManager.h"
#include "game/chapters/ChapterLines.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

#include <string>

namespace game {

using Action = EventManager::Action;
using engine::Ease;
using engine::Transform;
using story::At;
namespace tw = engine::tween;

namespace {

// Child `index` of an ingredient; a template without it fails loudly, naming it.
Transform* Part(const engine::Ref<Transform>& t, int index, const char* field) {
    // Just the upper bound is checked: with two children, index 1 passes and index 2 throws.
    // Callers pass constants from 0 to 2.
    if (index >= t->ChildCount())
        throw engine::ArgumentOutOfRangeException(std::string(field) + " has no child " +
                                                  std::to_string(index) + " in the template.");
    return t->GetChild(index);
}

// The picture of a part: its own sprite, or the first one below it.
engine::SpriteRenderer* SpriteOf(Transform* t, const char* field) {
    auto* sprite = t->GetGameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (!sprite) throw engine::NullReferenceException(std::string(field) + " has no sprite in the template.");
    return sprite;
}

} // namespace

// Every tween and delayed call of the cooking is bound to this script, so that leaving in the middle of
// a chain ends them without their callbacks.
void Story5::Start() {
    // A tap on the salt sets both shakers going; the pepper is never a tap target of its own.
    story::AskTap(Action::Bind<&Story5::ScentMeat>(this), salt.get());
    character->GetGameObject()->SetActive(false);
}

void Story5::ScentMeat() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story5::ScentMeat>(this));
    // Both shakers run with equal durations and mirrored angles, so they finish together. The
    // continuation is given to the pepper alone; handing it to both would run Season twice.
    LeanAndShake(salt.get(), saltPos, "saltPos", -135, nullptr);
    LeanAndShake(pepper.get(), pepperPos, "pepperPos", 135, [this] { Season(); });
}

// The callback keeps pos by reference and field as a bare pointer until the first tween ends.
// Callers pass member vectors and string literals, which live long enough; a temporary vector
// would dangle.
void Story5::LeanAndShake(Transform* shaker, const std::vector<engine::Vector3>& pos, const char* field,
                          float angle, std::function<void()> then) {
    tw::Rotate(shaker, {0, 0, angle}, 0.5f).SetLink(this);
    tw::LocalMove(shaker, At(pos, 0, field), 0.5f)
        .SetEase(Ease::OutQuad)
        .SetLink(this)
        .OnComplete([this, shaker, &pos, field, then = std::move(then)] {
            // Four yoyo loops of 0.2 s go from place 0 to 2, back, to 2 and back again, so after
            // 0.8 s the shaker is at place 0. An odd count would leave it at place 2.
            auto shake = tw::LocalMove(shaker, At(pos, 2, field), 0.2f)
                             .SetEase(Ease::InOutSine)
                             .SetLoops(4, engine::LoopType::Yoyo)
                             .SetLink(this);
            // An empty std::function throws when called, so a missing continuation is not hooked
            // up at all.
            if (then) shake.OnComplete(then);
        });
}

void Story5::Season() {
    // The seasoning fades in over 1 s while the shakers still lean over the meat; they go home
    // once it is fully visible.
    tw::Fade(SpriteOf(Part(meat, 0, "meat"), "meat child 0"), 1, 1).SetLink(this).OnComplete([this] {
        PutBack(salt.get(), saltPos, "saltPos", nullptr);
        PutBack(pepper.get(), pepperPos, "pepperPos",
                [this] { story::AskTap(Action::Bind<&Story5::OnOil>(this), oil.get()); });
    });
}

// Standing up takes 0.5 s and the jump home another 0.5 s, one after the other, so the
// continuation runs about 1 s after the call. As in LeanAndShake, pos must outlive the tweens.
void Story5::PutBack(Transform* shaker, const std::vector<engine::Vector3>& pos, const char* field,
                     std::function<void()> then) {
    tw::Rotate(shaker, {0, 0, 0}, 0.5f)
        .SetLink(this)
        .OnComplete([this, shaker, &pos, field, then = std::move(then)] {
            auto jump =
                tw::LocalJump(shaker, At(pos, 1, field), 1, 1, 0.5f).SetEase(Ease::OutQuad).SetLink(this);
            if (then) jump.OnComplete(then);
        });
}

void Story5::OnOil() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story5::OnOil>(this));
    tw::LocalRotate(oil.get(), {0, 0, 135}, 0.5f).SetLink(this);
    tw::LocalMove(oil.get(), At(oilPos, 0, "oilPos"), 0.5f)
        .SetEase(Ease::OutQuad)
        .SetLink(this)
        .OnComplete([this] {
            // First the oil inside sinks and fades in 0.3 s, then the poured oil moves, fades and
            // doubles in size in 0.5 s. After a pause of 0.25 s the oil's container turns upright
            // and jumps home, and its landing asks for the meat.
            Transform* inside = Part(oil, 0, "oil");
            tw::Fade(SpriteOf(inside, "oil child 0"), 0, 0.3f).SetLink(this);
            tw::LocalMove(inside, {0, 0.45f, 0}, 0.3f).SetLink(this).OnComplete([this] {
                Transform* poured = Part(oil, 1, "oil");
                tw::LocalMove(poured, {-0.74f, 0.75f, 0}, 0.5f).SetLink(this);
                tw::Fade(SpriteOf(poured, "oil child 1"), 0, 0.5f).SetLink(this);
                tw::Scale(poured, 2, 0.5f).SetLink(this).OnComplete([this] {
                    engine::Tweens::DelayedCall(0.25f, [this] {
                        tw::LocalRotate(oil.get(), {0, 0, 0}, 0.5f).SetLink(this);
                        tw::LocalJump(oil.get(), At(oilPos, 1, "oilPos"), 1, 1, 0.5f)
                            .SetEase(Ease::OutQuad)
                            .SetLink(this)
                            .OnComplete(
                                [this] { story::AskTap(Action::Bind<&Story5::OnMeat>(this), meat.get()); });
                    }).SetLink(this);
                });
            });
        });
}

void Story5::OnMeat() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story5::OnMeat>(this));
    tw::LocalJump(meat.get(), At(meatPos, 0, "meatPos"), 1, 1, 0.5f)
        .SetEase(Ease::OutQuad)
        .SetLink(this)
        .OnComplete([this] {
            // The sound starts as the meat lands and carries on past this step; the end of OnEgg
            // stops it.
            AudioSoManager::Instance().PlaySoundById(MeatSoundId, "Others", false);
            story::AskTap(Action::Bind<&Story5::OnVegetable>(this), vegetable.get());
        });
}

void Story5::OnVegetable() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story5::OnVegetable>(this));
    // The nested callbacks copy this lambda because OnVegetable has returned by the time they run;
    // capturing it by reference would leave them with a dead local.
    auto jump = [this](const engine::Ref<Transform>& t, int place) {
        return tw::LocalJump(t.get(), At(vegetablePos, place, "vegetablePos"), 1, 1, 0.5f)
            .SetEase(Ease::OutQuad)
            .SetLink(this);
    };
    // The tap is on the vegetable, yet the garlic goes first. The four jumps follow one another at
    // 0.5 s each, so the egg can be tapped about 2 s later.
    jump(garlic, 0).OnComplete([this, jump] {
        jump(vegetable, 1).OnComplete([this, jump] {
            jump(vegetable1, 2).OnComplete([this, jump] {
                jump(potato, 3).OnComplete(
                    [this] { story::AskTap(Action::Bind<&Story5::OnEgg>(this), egg.get()); });
            });
        });
    });
}

void Story5::OnEgg() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story5::OnEgg>(this));
    // Four stages of 0.5 s follow one another: the egg moves, tips over, opens, and lets the yolk
    // out. Next is therefore offered about 2 s after the tap.
    tw::LocalMove(egg.get(), At(eggPos, 0, "eggPos"), 0.5f)
        .SetEase(Ease::OutQuad)
        .SetLink(this)
        .OnComplete([this] {
            tw::LocalRotate(egg.get(), {0, 0, 90}, 0.5f).SetLink(this).OnComplete([this] {
                // The halves turn 30 degrees in opposite directions at the same time; the second
                // one's completion moves the chain on.
                tw::LocalRotate(Part(egg, 0, "egg"), {0, 0, -30}, 0.5f).SetLink(this);
                tw::LocalRotate(Part(egg, 1, "egg"), {0, 0, 30}, 0.5f).SetLink(this).OnComplete([this] {
                    Transform* yolk = Part(egg, 2, "egg");
                    tw::Scale(yolk, 0.75f, 0.5f).SetLink(this);
                    tw::LocalMove(yolk, {-2.86f, 0.04f, 0}, 0.5f).SetLink(this).OnComplete([this] {
                        tw::Fade(SpriteOf(Part(egg, 0, "egg"), "egg child 0"), 0, 0.25f).SetLink(this);
                        tw::Fade(SpriteOf(Part(egg, 1, "egg"), "egg child 1"), 0, 0.25f).SetLink(this);
                        AudioSoManager::Instance().PlaySoundById(EggSoundId, "Others", false);
                        // Next is offered while the shells are still fading, so Step2 may begin
                        // before their 0.25 s is over.
                        story::AskNext(Action::Bind<&Story5::Step2>(this));
                        AudioSoManager::Instance().StopSoundsById(MeatSoundId, "Others");
                    });
                });
            });
        });
}

void Story5::Step2() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story5::Step2>(this));
    story::PlayFlash(this, 0.5f, [this] {
        step0->GetGameObject()->SetActive(false);
        step1->GetGameObject()->SetActive(true);
        // Size and place are set while the character is still hidden, so she does not show up at
        // her old spot first.
        character->SetLocalScale({0.5f, 0.5f, 0});
        character->SetLocalPosition({-2.27f, -0.17f, 0});
        character->GetGameObject()->SetActive(true);
        StartRoutine(Conversation());
    });
}

// Starts the talk alone: it neither swaps the sets nor shows the character, which Step2 does
// before it starts the same coroutine.
void Story5::OnConversation() {
    StartRoutine(Conversation());
}

engine::Routine Story5::Conversation() {
    co_await engine::WaitForSeconds{1.0f};
    // The speakers alternate: odd lines appear at chatPos element 1 and even lines at element 0.
    co_await chapters::SayLines(chatPos, {{1, true, 1},
                                          {0, false, 2},
                                          {1, true, 3},
                                          {0, false, 4},
                                          {1, true, 5},
                                          {0, false, 6},
                                          {1, true, 7}});
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story5::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    // At most one step is waiting, and none while an animation runs, so the whole list is removed
    // without tracking the stage. A new step handler has to be added here too.
    for (const Action& step : {Action::Bind<&Story5::ScentMeat>(this), Action::Bind<&Story5::OnOil>(this),
                               Action::Bind<&Story5::OnMeat>(this), Action::Bind<&Story5::OnVegetable>(this),
                               Action::Bind<&Story5::OnEgg>(this), Action::Bind<&Story5::Step2>(this)})
        EventManager::UnRegisterEvent(GameEvents::NextStep, step);
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
}

} // namespace game
