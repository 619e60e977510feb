#include "game/animations/TextAnim.h"

#include "engine/async/Routine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/RichTextLabel.h"
#include "game/audio/AudioSoManager.h"
#include "game/core/data/DataManager.h"

#include <cstddef>
#include <string_view>

namespace game {

namespace {

UserData& User() {
    return Kelu::BinaryData::DataManager::Instance().LocalData().UserData();
}

// Byte length of the UTF-8 sequence that starts at `text[at]`; a stray byte counts as one.
size_t SequenceLength(std::string_view text, size_t at) {
    auto lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    return at + length <= text.size() ? length : 1;
}

} // namespace

void TextAnim::Awake() {
    SetLabel("");
    AnimationObject::Awake();
}

void TextAnim::Show() {
    int index = UpdateLocale();
    if (_hideOnAwake) GetGameObject()->SetActive(true);
    User().IsSkipChat = false;
    StartRoutine(AnimateText(sts.at(static_cast<size_t>(index)), delayTime, Action()));
    if (isPlaySound) AudioSoManager::Instance().PlaySoundById(soundId, std::to_string(chapter), false);
}

void TextAnim::Hide() {
    if (_hideOnAwake) GetGameObject()->SetActive(false);
}

engine::Routine TextAnim::AnimateText(std::string text, float timeDelay, Action onComplete) {
    size_t units = engine::StringUtil::Utf16Length(text);
    float interval = units > 0 ? timeDelay / static_cast<float>(units) : 0;
    SetLabel("");
    for (size_t at = 0; at < text.size();) {
        size_t length = SequenceLength(text, at);
        // A character beyond the basic plane is two code units: it shows whole at the first and
        // holds for the second, so the line still lasts as long as its voice.
        int steps = length == 4 ? 2 : 1;
        at += length;
        for (int step = 0; step < steps; ++step) {
            if (User().IsSkipChat) {
                SetLabel(text);
                co_return;
            }
            SetLabel(text, at);
            co_await engine::WaitForSeconds{interval};
        }
    }
    if (onComplete) onComplete();
}

void TextAnim::ShowTextAnim(std::string st, float timeDelay, Action oncomplete) {
    StartRoutine(AnimateText(std::move(st), timeDelay, std::move(oncomplete)));
}

void TextAnim::FlipBoxChat(bool flip) {
    if (!tmp_Text) return;
    tmp_Text->GetTransform()->SetLocalPosition(flip ? engine::Vector3(0, 1.3f, 0)
                                                    : engine::Vector3(-0.1f, 1.3f, 0));
}

int TextAnim::UpdateLocale() const {
    return Kelu::BinaryData::DataManager::Instance().LocalData().SettingData().LanguageId;
}

// The label holds the whole line from its first letter and shows its first `shown` bytes, so the
// typed part sits where the whole line will, wrapped the same way.
void TextAnim::SetLabel(const std::string& text, size_t shown) {
    if (engine::RichTextLabel* label = tmp_Text.get()) {
        if (label->GetText() != text) label->SetText(text);
        label->SetShownLength(shown);
    }
}

} // namespace game
