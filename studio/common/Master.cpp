#include "studio/common/Master.h"

#include <algorithm>

namespace Kelu::Common {

namespace {

engine::EventTrigger::Entry* FirstEntry(engine::EventTrigger& trigger, engine::EventTriggerType eventType) {
    for (auto& entry : trigger.Triggers())
        if (entry.eventID == eventType) return &entry;
    return nullptr;
}

} // namespace

void Master::AddEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                     engine::EventTriggerType eventType,
                                     engine::EventTrigger::Callback callback) {
    engine::EventTrigger& t = *trigger;
    engine::EventTrigger::Entry* entry = FirstEntry(t, eventType);
    if (!entry) entry = &t.Triggers().emplace_back(engine::EventTrigger::Entry{eventType, {}});
    entry->callback.AddListener(std::move(callback));
}

void Master::RemoveEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                        engine::EventTriggerType eventType,
                                        const engine::EventTrigger::Callback& callback) {
    if (engine::EventTrigger::Entry* entry = FirstEntry(*trigger, eventType))
        entry->callback.RemoveListener(callback);
}

void Master::RemoveAllEventTriggerListener(const engine::Ref<engine::EventTrigger>& trigger,
                                           engine::EventTriggerType eventType) {
    std::erase_if(trigger->Triggers(), [eventType](const auto& entry) { return entry.eventID == eventType; });
}

void Master::ChangeAlpha(const engine::Ref<engine::Image>& ima, float a) {
    ima->SetColor(ima->Color().WithAlpha(a));
}

void Master::ChangeAlpha(const engine::Ref<engine::SpriteRenderer>& spriteRen, float a) {
    spriteRen->SetColor(spriteRen->Color().WithAlpha(a));
}

void Master::ChangeAlpha(const engine::Ref<engine::Text>& text, float a) {
    text->SetColor(text->Color().WithAlpha(a));
}

} // namespace Kelu::Common
