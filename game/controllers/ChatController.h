#pragma once
// The dialogue bubble of the game scene: pops up where the script says, types the chapter's line over
// the length of its voice clip, lets the player skip it, and tells the script when the line is over.
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/core/singleton/Singleton.h"

#include <functional>
#include <string>

namespace engine {
class Button;
} // namespace engine
namespace game {
class AnimationScale;
class TextAnim;
} // namespace game

class ChatController : public Singleton<ChatController> {
public:
    // Starts one line on this controller; the script awaits the handle, which ends once the bubble has
    // gone (or at once when StopChat cuts the line short).
    engine::RoutineHandle ShowChat(engine::Vector3 newPos, bool flipChat, int stringId);
    void SkipTextAnim();
    void StopChat();
    // The empty string when the table or the string is missing.
    engine::Task<std::string> GetStringLocale(std::string name, int id);
    // 0 when there is no clip.
    engine::Task<float> GethAudioLength(int id, std::string chapterName);

    std::string TypeName() const override { return "ChatController"; }

    // Set in the editor.
    engine::Ref<game::TextAnim> TextAnim;
    engine::Ref<game::AnimationScale> chatScale;
    int chapterRef = 0;
    engine::Ref<engine::Button> skipText;
    bool isSkipping = false;
    int tempId = 0;

private:
    engine::Routine ShowChatRoutine(engine::Vector3 newPos, bool flipChat, int stringId);
    engine::Routine GetStringLocaleCouroutine(std::string name, int id,
                                              std::function<void(std::string)> onDone);
    engine::Routine GetAudioLengthRoutine(int id, std::string chapterName, std::function<void(float)> onDone);
    void OnSound(int id, std::string chapterName);
    void MoveChat(engine::Vector3 newPos, bool flip);
    engine::Routine SkipchatHandler();
    void OnTypingDone();
    void StopSkipButton();
    void ShowBubble();
    void HideBubble();
    std::string TableName() const { return std::to_string(chapterRef); }

    bool bubbleShown = false;
};
