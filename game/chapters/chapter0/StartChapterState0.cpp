/*
 * Switches chapter 0's start scene from one panel to the other. It shows the choice and waits for
 * one NextStep, raised by SelectChar; then it fades the choice out and the creation panel in. From
 * there CreateChar listens for NextStep itself.
 */
#include "game/chapters/chapter0/StartChapterState0.h"

#include "engine/core/GameObject.h"
#include "game/animations/AnimationFade.h"
#include "game/chapters/chapter0/CreateChar.h"
#include "game/chapters/chapter0/SelectChar.h"
#include "game/core/events/EventManager.h"

namespace game {

using Action = EventManager::Action;

namespace {
// Gives null for an unset panel as well as for one without a fade, so callers need a single check.
AnimationFade* FadeOf(engine::Component* panel) {
    return panel ? panel->GetGameObject()->GetComponent<AnimationFade>() : nullptr;
}
} // namespace

void StartChapterState0::Start() {
    InitDefaut();
}

void StartChapterState0::InitDefaut() {
    if (selectChar) {
        selectChar->GetGameObject()->SetActive(true);
        if (auto* fade = FadeOf(selectChar.get())) fade->Show();
    }
    EventManager::RegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapterState0::OnCreateChar>(this));
}

void StartChapterState0::OnCreateChar() {
    // Switched on before its fade is asked to show, since the panel starts inactive.
    if (createChar) createChar->GetGameObject()->SetActive(true);
    if (auto* fade = FadeOf(selectChar.get())) fade->Hide();
    if (auto* fade = FadeOf(createChar.get())) fade->Show();
    // The same event later carries the tap on the paper; staying registered would run this switch
    // again.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapterState0::OnCreateChar>(this));
}

void StartChapterState0::OnDestroy() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&StartChapterState0::OnCreateChar>(this));
}

} // namespace game
