#pragma once
// The typewriter text: types a string into its label over a given time, for the dialogue bubble's
// lines or, shown on its own, for its own localised text and sound.
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "game/animations/AnimationObject.h"

#include <string>
#include <vector>

namespace engine {
class RichTextLabel;
class Routine;
} // namespace engine

namespace game {

class TextAnim : public AnimationObject {
public:
    using Action = engine::Delegate<void()>;

    void Show() override;
    void Hide() override;

    // Types `text` one character (UTF-16 code unit) at a time so that onComplete comes `timeDelay`
    // seconds after the start. A skip order in the player state completes the text at once and drops
    // onComplete, because whoever skipped has already finished the line.
    engine::Routine AnimateText(std::string text, float timeDelay, Action onComplete);
    void ShowTextAnim(std::string st, float timeDelay, Action oncomplete);
    void FlipBoxChat(bool flip);
    int UpdateLocale() const;

    std::string TypeName() const override { return "TextAnim"; }

    // Set in the editor.
    engine::Ref<engine::RichTextLabel> tmp_Text;
    float delayTime = 0;
    std::vector<std::string> sts;
    int soundId = 0;
    int chapter = 0;
    bool isPlaySound = true;

protected:
    void Awake() override;

private:
    void SetLabel(const std::string& text, size_t shown = std::string::npos);
};

} // namespace game
