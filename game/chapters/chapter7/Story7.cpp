#include "game/chapters/chapter7/Story7.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/controllers/MainCharacterController.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

namespace game {

using Action = EventManager::Action;
using story::At;

void Story7::Start() {
    ConversationHandler();
}

void Story7::ConversationHandler() {
    engine::Transform* character = mainCharacterController->GetTransform();
    character->SetLocalPosition(charPos);
    character->SetLocalScale({0.5f, 0.5f, 0.5f});
    StartRoutine(Conversation());
}

engine::Routine Story7::Conversation() {
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 1);
    story::AskTap(Action::Bind<&Story7::Conversation2>(this), trophy.get());
}

void Story7::Conversation2() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story7::Conversation2>(this));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    StartRoutine(OnConversation2());
}

engine::Routine Story7::OnConversation2() {
    namespace tw = engine::tween;
    tw::LocalMove(trophy.get(), trophyEndPos, 0.3f).SetLink(this);
    tw::LocalRotate(trophy.get(), {0, 0, -15}, 0.3f).SetLink(this);
    co_await engine::WaitForSeconds{0.3f};

    co_await story::Say(At(chatPos, 1, "chatPos"), true, 2);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 3);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 4);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 5);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 6);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 7);
    co_await story::Say(At(chatPos, 1, "chatPos"), true, 8);
    co_await story::Say(At(chatPos, 0, "chatPos"), false, 9);
    co_await engine::WaitForSeconds{1.0f};
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story7::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story7::Conversation2>(this));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
}

} // namespace game
