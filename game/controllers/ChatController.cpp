/*
 * Shows one spoken line at a time. ShowChatRoutine places the bubble, loads text and clip length,
 * starts voice and typewriter together, then waits in SkipchatHandler until isSkipping turns true,
 * which both finished typing and the skip button bring about. StopChat is the other way out: it
 * ends the routines and does the closing itself. chapterRef and tempId remember the line being
 * played, so that its voice can be stopped later.
 */
#include "game/controllers/ChatController.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/animations/AnimationScale.h"
#include "game/animations/TextAnim.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/data/DataManager.h"
#include "game/locale/LocaleSoManager.h"

#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace {

UserData& User() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().UserData();
}

// Built in one place so that the listener added and the one removed are bound alike; otherwise
// RemoveListener would not find it.
engine::Delegate<void()> SkipHandler(ChatController* chat) {
    return engine::Delegate<void()>::Bind<&ChatController::SkipTextAnim>(chat);
}

} // namespace

// The line runs as this controller's own routine, which is why StopAllRoutines in StopChat can end
// it.
engine::RoutineHandle ChatController::ShowChat(engine::Vector3 newPos, bool flipChat, int stringId) {
    return StartRoutine(ShowChatRoutine(newPos, flipChat, stringId));
}

engine::Routine ChatController::ShowChatRoutine(engine::Vector3 newPos, bool flipChat, int stringId) {
    // Taken once for each line. The chapter number is the table's name for text and voice alike:
    // chapter 7 reads table "7".
    chapterRef = User().CurrentChapter;
    const std::string table = TableName();
    // The last line left this true; without the reset SkipchatHandler would close the new bubble
    // at once.
    isSkipping = false;
    User().IsSkipChat = false;
    MoveChat(newPos, flipChat);
    ShowBubble();

    // Shared with the loading steps, which run as routines of their own.
    auto text = std::make_shared<std::string>();
    auto typingTime = std::make_shared<float>(0.0f);
    auto loadText =
        GetStringLocaleCouroutine(table, stringId, [text](std::string s) { *text = std::move(s); });
    co_await std::move(loadText);
    auto loadLength =
        GetAudioLengthRoutine(stringId, table, [typingTime](float length) { *typingTime = length; });
    co_await std::move(loadLength);

    if (skipText) {
        // The button is connected only after loading, so a skip cannot come before tempId and the
        // text belong to this line by more than the steps below.
        skipText->OnClick().AddListener(SkipHandler(this));
        skipText->GetGameObject()->SetActive(true);
    }
    OnSound(stringId, table);
    tempId = stringId;
    if (game::TextAnim* typewriter = TextAnim.get()) {
        // A line cut short by StopChat may have left its typewriter running.
        typewriter->StopAllRoutines();
        auto onComplete = game::TextAnim::Action::Bind<&ChatController::OnTypingDone>(this);
        // The clip's length is the typing time, so the text keeps pace with the voice; without a
        // clip the typewriter gets 0.
        typewriter->StartRoutine(typewriter->AnimateText(*text, *typingTime, std::move(onComplete)));
    }
    auto closing = SkipchatHandler();
    co_await std::move(closing);
}

engine::Routine ChatController::GetStringLocaleCouroutine(std::string name, int id,
                                                          std::function<void(std::string)> onDone) {
    engine::Task<std::string> task = GetStringLocale(std::move(name), id);
    // The task is polled once a frame; a task already done passes straight through without losing
    // a frame.
    while (!task.IsDone())
        co_await engine::WaitForNextFrame{};
    onDone(task.Result());
}

engine::Routine ChatController::GetAudioLengthRoutine(int id, std::string chapterName,
                                                      std::function<void(float)> onDone) {
    engine::Task<float> task = GethAudioLength(id, std::move(chapterName));
    while (!task.IsDone())
        co_await engine::WaitForNextFrame{};
    onDone(task.Result());
}

engine::Task<std::string> ChatController::GetStringLocale(std::string name, int id) {
    std::optional<std::string> text =
        co_await LocaleSoManager::Instance().GetStringLocaleByNameAndIdAsync(std::move(name), id);
    co_return text.value_or(std::string());
}

engine::Task<float> ChatController::GethAudioLength(int id, std::string chapterName) {
    std::shared_ptr<engine::AudioClip> clip =
        co_await AudioSoManager::Instance().GetAudioClipByIdAsync(id, std::move(chapterName));
    co_return clip ? clip->Length() : 0.0f;
}

void ChatController::OnSound(int id, std::string chapterName) {
    // A voice line is part of the story: it is heard even when the player has switched sounds off,
    // until the setting is next applied.
    AudioSoManager::Instance().StopSounds(true);
    AudioSoManager::Instance().PlaySoundById(id, std::move(chapterName), false);
}

// The bubble's picture is mirrored when the line is flipped, so its tail points the other way: a
// sprite renderer on the bubble flips; a picture in the bubble's interface turns over its width,
// which leaves the bubble's text (its sibling) readable.
void ChatController::MoveChat(engine::Vector3 newPos, bool flip) {
    if (game::AnimationScale* bubble = chatScale.get()) {
        bubble->GetTransform()->SetLocalPosition(newPos);
        if (auto* sprite = bubble->GetGameObject()->GetComponent<engine::SpriteRenderer>()) sprite->SetFlipX(flip);
        engine::Transform* face = bubble->GetTransform();
        for (int i = 0; i < face->ChildCount(); ++i)
            if (engine::Transform* child = face->GetChild(i); child->GetGameObject()->GetComponent<engine::Image>()) {
                engine::Vector3 scale = child->LocalScale();
                // The sign is set from the absolute width, not toggled, so repeated lines on one
                // side keep their direction: -1.2 with flip stays -1.2, and without flip becomes
                // 1.2.
                scale.x = flip ? -std::fabs(scale.x) : std::fabs(scale.x);
                child->SetLocalScale(scale);
            }
    }
    if (TextAnim) TextAnim->FlipBoxChat(flip);
}

engine::Routine ChatController::SkipchatHandler() {
    while (!isSkipping)
        co_await engine::WaitForNextFrame{};
    // The finished line stays readable for half a second. The 0.4 s after hiding gives the bubble
    // time to go before the awaiting script moves on, about 0.9 s in all.
    co_await engine::WaitForSeconds{0.5f};
    HideBubble();
    co_await engine::WaitForSeconds{0.4f};
}

void ChatController::ShowBubble() {
    if (!chatScale) return;
    chatScale->Show();
    bubbleShown = true;
}

// Hiding a bubble that is not shown would pop it to full size first and shrink it in view.
void ChatController::HideBubble() {
    if (!chatScale || !bubbleShown) return;
    chatScale->Hide();
    bubbleShown = false;
}

void ChatController::OnTypingDone() {
    // The player has skipped already, and SkipTextAnim has dealt with the button.
    if (isSkipping) return;
    StopSkipButton();
    isSkipping = true;
}

// Only marks the line as over and silences its voice. The routine keeps running and closes the
// bubble through SkipchatHandler, unlike StopChat.
void ChatController::SkipTextAnim() {
    isSkipping = true;
    User().IsSkipChat = true;
    AudioSoManager::Instance().StopSoundsById(tempId, TableName());
    StopSkipButton();
}

void ChatController::StopChat() {
    isSkipping = true;
    User().IsSkipChat = true;
    if (TextAnim) TextAnim->Hide();
    // This also ends SkipchatHandler, so the button and the bubble have to be put away below. Both
    // steps can be repeated when no line is open.
    StopAllRoutines();
    AudioSoManager::Instance().StopSoundsById(tempId, TableName());
    StopSkipButton();
    HideBubble();
    engine::Debug::Log("[ChatController] Chat manually stopped.");
}

void ChatController::StopSkipButton() {
    if (engine::Button* button = skipText.get()) {
        button->OnClick().RemoveListener(SkipHandler(this));
        button->GetGameObject()->SetActive(false);
    }
}
