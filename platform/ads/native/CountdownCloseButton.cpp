/*
 * Counts game time down from duration in whole seconds and makes the button closable once the time
 * drops below zero. ResetStatus starts a countdown and Update runs it; each widget may be unset.
 */
#include "platform/ads/native/CountdownCloseButton.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace platform {

void CountdownCloseButton::ResetStatus() {
    time = duration;
    if (duration <= 0) {
        ToClosableStatus();
        return;
    }
    if (closeIconObject) closeIconObject->SetActive(false);
    textTimePrevValue = engine::Mathf::RoundToInt(duration);
    if (textTime) {
        textTime->GetGameObject()->SetActive(true);
        textTime->SetText(std::to_string(textTimePrevValue));
    }
    if (button) button->SetInteractable(false);
}

void CountdownCloseButton::Update() {
    if (time <= 0) return;
    time -= engine::Time::DeltaTime();
    // Adding 0.99 before the cut rounds up: 2.3 seconds left become 3.29 and show 3. The text is
    // set only when that number changes.
    int shown = static_cast<int>(time + 0.99f);
    if (shown != textTimePrevValue) {
        textTimePrevValue = shown;
        if (textTime) textTime->SetText(std::to_string(shown));
    }
    if (time < 0) ToClosableStatus();
}

void CountdownCloseButton::ToClosableStatus() {
    if (closeIconObject) closeIconObject->SetActive(true);
    if (textTime) textTime->GetGameObject()->SetActive(false);
    if (button) button->SetInteractable(true);
}

} // namespace platform
