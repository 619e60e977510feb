/*
 * Judges each released prop by its distance from its place and counts those that fit. Props report
 * through a static event, so they need no reference to the referee, and Awake and OnDestroy keep
 * its handler on that event only while it lives. The last prop placed triggers the effects and the
 * Next button that StartChapter2 waits for.
 */
#include "game/chapters/chapter2/MiniGame2.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

#include <cmath>
#include "game/audio/AudioSoManager.h"
#include "game/chapters/chapter2/ItemMiniGame2.h"
#include "game/controllers/ParticleController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

engine::Event<ItemMiniGame2*>& MiniGame2::OnDragItem() {
    static engine::Event<ItemMiniGame2*> event;
    // A static initialiser runs once, so the reset hook is added on the first call only. The hook
    // empties the event, which outlives the objects listening to it.
    static const bool hooked = [] {
        engine::Engine::AddResetHook("MiniGame2.OnDragItem", [] { event.Clear(); });
        return true;
    }();
    (void)hooked;
    return event;
}

void MiniGame2::Awake() {
    OnDragItem().Add(engine::Event<ItemMiniGame2*>::Callback::Bind<&MiniGame2::OnCheckDetechItem>(this));
}

void MiniGame2::Start() {
    Tut();
}

void MiniGame2::OnDestroy() {
    OnDragItem().Remove(engine::Event<ItemMiniGame2*>::Callback::Bind<&MiniGame2::OnCheckDetechItem>(this));
    story::StopPointer();
}

void MiniGame2::Tut() {
    story::PointDrag(startTutPos, endTutPos);
}

void MiniGame2::OnCheckDetechItem(ItemMiniGame2* item) {
    engine::Transform* prop = item->GetTransform();
    const engine::Vector3 place = item->parent ? item->parent->Position() : engine::Vector3{};
    // A prop without a place gets NAN, which fails every comparison and so counts as too far.
    const float distance = item->parent ? engine::Vector3::Distance(prop->Position(), place) : NAN;
    // Written as a negation so that NAN goes home too; "distance > PlaceDistance" would let it
    // through. At exactly 1.5 the prop is placed, at 1.6 it goes home.
    if (!(distance <= PlaceDistance)) {
        item->SetupDefault();
        return;
    }
    // Removed before counting: a placed prop can't be picked up again and counted twice.
    item->UnRegisterEvent();
    engine::tween::Scale(prop, 1.0f, 0.3f).SetEase(engine::Ease::OutQuad).SetLink(this);
    // The prop may be gone when the tween ends 0.3 s later, so the reference is tested before use.
    engine::Ref<engine::Transform> placed(prop);
    engine::tween::Move(prop, place, 0.3f).SetEase(engine::Ease::OutQuad).SetLink(this).OnComplete([placed] {
        if (auto particles = ParticleController::Instance(); particles && placed)
            particles->PlayParticle(placed.get(), 0);
    });
    // Counted at the release, not when the move ends, so the finish starts while the sixth prop is
    // still sliding. Equality lets it happen once.
    if (++countItemDone == PropCount) DoneMinigame();
}

void MiniGame2::DoneMinigame() {
    if (auto particles = ParticleController::Instance()) particles->PlayParticle(GetTransform(), 2);
    AudioSoManager::Instance().PlaySoundById(8, "Others", false);
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
}

} // namespace game
