/*
 * Thin helpers that chapter scripts call instead of the flash, chat, tween and event managers. A
 * step is asked for in a fixed order: the handler goes on NextStep first, then the event that
 * shows the button, then the pointer, so a tap cannot arrive before there is someone to hear it.
 */
#include "game/story/StoryHelpers.h"

#include "game/controllers/ChatController.h"
#include "game/core/data/DataManager.h"
#include "game/others/TweenCustom.h"
#include "studio/flash/FlashScene.h"

namespace game::story {

::UserData& User() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().UserData();
}

namespace {
// An empty f comes back empty, so PlayFlash still gets a null callback rather than a wrapper
// around nothing. The Ref is tested when the callback runs, not when it is made, so one whose
// owner has died meanwhile is dropped silently.
std::function<void()> WhileAlive(const engine::Object* owner, std::function<void()> f) {
    if (!f) return nullptr;
    return [alive = engine::Ref<const engine::Object>(owner), f = std::move(f)] {
        if (alive) f();
    };
}
} // namespace

void PlayFlash(const engine::Object* owner, float time, std::function<void()> onFadeIn,
               std::function<void()> onComplete) {
    Kelu::Common::FlashScene::Instance().PlayFlash(time, WhileAlive(owner, std::move(onFadeIn)),
                                                   WhileAlive(owner, std::move(onComplete)));
}

engine::RoutineHandle Say(engine::Vector3 pos, bool flip, int line) {
    return ChatController::Instance()->ShowChat(pos, flip, line);
}

// Does nothing when the scene has no bubble, while Say needs one.
void StopChat() {
    if (auto chat = ChatController::Instance()) chat->StopChat();
}

void Walk(const engine::Object* owner, engine::Transform* t, engine::Vector3 to) {
    TweenCustom::Shake(t, 0.3f, 3, 10, nullptr, owner);
    TweenCustom::Move(t, to, 3, engine::Ease::OutQuad, nullptr, owner);
}

void AskNext(const EventManager::Action& handler) {
    EventManager::RegisterEvent(GameEvents::NextStep, handler);
    EventManager::TriggerEvent(GameEvents::OnNextBtn);
}

void AskTap(const EventManager::Action& handler, engine::Vector3 pos) {
    EventManager::RegisterEvent(GameEvents::NextStep, handler);
    EventManager::TriggerEvent(GameEvents::OnTutBtn);
    PointAt(pos);
}

void AskTap(const EventManager::Action& handler, engine::Transform* target) {
    EventManager::RegisterEvent(GameEvents::NextStep, handler);
    EventManager::TriggerEvent(GameEvents::OnTutBtn);
    PointAt(target);
}

} // namespace game::story
