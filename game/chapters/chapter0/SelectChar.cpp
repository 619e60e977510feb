/*
 * Turns the box centred in the list into a character id, stores it in the user data and raises
 * NextStep, which moves the start scene on to the paper figure.
 */
#include "game/chapters/chapter0/SelectChar.h"

#include "engine/ui/Button.h"
#include "engine/widgets/CircularList.h"
#include "game/core/data/UserData.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"
#include "platform/analytics/AnalyticsManager.h"

namespace game {

void SelectChar::Awake() {
    if (select) select->OnClick().AddListener(engine::Delegate<void()>::Bind<&SelectChar::Select>(this));
}

// Boxes and characters are numbered differently: box 0 is character 1 and box 1 is character 0.
int SelectChar::CharacterForBox(int boxId) {
    switch (boxId) {
    case 0: return 1;
    case 1: return 0;
    case 2: return 2;
    default: return -1;
    }
}

void SelectChar::Select() {
    // Dropping the listeners first makes a second tap do nothing.
    if (select) select->OnClick().RemoveAllListeners();
    if (circularScrollingList) {
        const int character = CharacterForBox(circularScrollingList->GetCenteredContentId());
        // Stored before NextStep is raised, because the next panel reads it. With -1 the earlier
        // id stays.
        if (character >= 0) story::User().CharacterId = character;
    }
    EventManager::TriggerEvent(GameEvents::NextStep);
    platform::AnalyticsManager::Instance()->LogEventBtnClick("select_character", "lobby", "user_click");
}

} // namespace game
