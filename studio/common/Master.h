#pragma once
// The library's utility hub: callbacks on pointer event triggers and the opacity of graphics.
// A missing trigger or graphic fails with engine::NullReferenceException.
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kelu::Common {

class Master {
public:
    // Adds to the trigger's first entry of that type, or to a new entry appended at the end.
    // The same callback added twice runs twice.
    static void AddEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                        engine::EventTriggerType eventType,
                                        engine::EventTrigger::Callback callback);
    // Removes the callback once from the first entry of that type; the entry stays, even empty.
    static void RemoveEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                           engine::EventTriggerType eventType,
                                           const engine::EventTrigger::Callback& callback);
    // Removes every entry of that type with all its callbacks, whoever added them.
    static void RemoveAllEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                              engine::EventTriggerType eventType);

    // Sets the colour's alpha, keeping red, green and blue.
    static void ChangeAlpha(const engine::Ref<engine::Image>& ima, float a);
    static void ChangeAlpha(const engine::Ref<engine::SpriteRenderer>& spriteRen, float a);
    static void ChangeAlpha(const engine::Ref<engine::Text>& text, float a);
};

} // namespace Kelu::Common
