#include "game/chapters/chapter7/Story7.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/chapters/ChapterLines.h"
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
    // The routine ends here; only the NextStep event carries the story on.
    story::AskTap(Action::Bind<&Story7::Conversation2>(this), trophy.get());
}

void Story7::Conversation2() {
    // Off the bus first, or a later NextStep would start the second half again.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story7::Conversation2>(this));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
    StartRoutine(OnConversation2());
}

engine::Routine Story7::OnConversation2() {
    namespace tw = engine::tween;
    tw::LocalMove(trophy.get(), trophyEndPos, 0.3f).SetLink(this);
    tw::LocalRotate(trophy.get(), {0, 0, -15}, 0.3f).SetLink(this);
    co_await engine::WaitForSeconds{0.3f};

    co_await chapters::SayLines(chatPos, {{1, true, 2},
                                          {0, false, 3},
                                          {1, true, 4},
                                          {0, false, 5},
                                          {1, true, 6},
                                          {0, false, 7},
                                          {1, true, 8},
                                          {0, false, 9}});
    co_await engine::WaitForSeconds{1.0f};
    EventManager::TriggerEvent<bool>(GameEvents::OnReward, true);
}

void Story7::OnDestroy() {
    StopAllRoutines();
    story::StopChat();
    // The scene may go while the tap is still awaited, with the handler registered and the catcher
    // up.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&Story7::Conversation2>(this));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
}

} // namespace game
