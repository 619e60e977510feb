#pragma once
// A one-line field of typed text: it shows its text in a label (or a placeholder while empty) and
// tells its listeners when the text changes and when editing ends. Headless, text arrives through
// SetText and EndEdit, as the window's keyboard will deliver it.
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

class InputField : public Selectable {
public:
    const std::string& GetText() const { return text; }
    // Cut to the character limit (0: none); listeners hear a change.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // The player has finished typing (return pressed or the field left).
    void EndEdit();

    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);
    Text* TextComponent() const { return textComponent.get(); }
    void SetTextComponent(Text* label);
    Graphic* Placeholder() const { return placeholder.get(); }
    void SetPlaceholder(Graphic* graphic);

    UiEvent<std::string>& OnValueChanged() { return onValueChanged; }
    UiEvent<std::string>& OnEndEdit() { return onEndEdit; }

private:
    void Set(std::string value, bool notify);
    void UpdateLabel();

    std::string text;
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;
};

} // namespace engine
