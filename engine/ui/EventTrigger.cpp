#include "engine/ui/EventTrigger.h"

namespace engine {

void EventTrigger::Run(EventTriggerType type, PointerEventData& eventData) {
    // Copies, so that a callback that edits the list cannot pull an entry from under the loop.
    std::vector<TriggerEvent> due;
    for (const Entry& e : triggers)
        if (e.eventID == type) due.push_back(e.callback);
    for (const TriggerEvent& event : due)
        event.Invoke(eventData);
}

} // namespace engine
