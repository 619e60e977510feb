#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// The longest prefix of a UTF-8 text that holds at most `limit` UTF-16 units, never cutting a
// character in two: the limit counts what the player sees as typed characters.
std::string Utf16Prefix(const std::string& utf8, size_t limit) {
    size_t units = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        size_t width = bytes == 4 ? 2 : 1;
        if (units + width > limit || i + bytes > utf8.size()) break;
        units += width;
        i += bytes;
    }
    return utf8.substr(0, i);
}
} // namespace

void InputField::SetText(std::string value) {
    Set(std::move(value), true);
}
void InputField::SetTextWithoutNotify(std::string value) {
    Set(std::move(value), false);
}

void InputField::Set(std::string value, bool notify) {
    if (characterLimit > 0) value = Utf16Prefix(value, static_cast<size_t>(characterLimit));
    if (value == text) return;
    text = std::move(value);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text);
}

void InputField::EndEdit() {
    onEndEdit.Invoke(text);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = limit < 0 ? 0 : limit;
    Set(text, true);
}

void InputField::SetTextComponent(Text* label) {
    textComponent = label;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder = graphic;
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) label->SetText(text);
    if (Graphic* hint = placeholder.get()) hint->GetGameObject()->SetActive(text.empty());
}

} // namespace engine
