#pragma once
// Callbacks for pointer events on its object, grouped in entries of one event type each. An
// event runs every entry of its type in list order, each entry's callbacks in the order added;
// a callback may add or remove callbacks and entries while it runs (the ones that were there
// when the event began still run).
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    BeginDrag,
    EndDrag
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    using Callback = Delegate<void(PointerEventData&)>;
    using TriggerEvent = UiEvent<PointerEventData&>;
    struct Entry {
        EventTriggerType eventID;
        TriggerEvent callback;
    };

    std::vector<Entry>& Triggers() { return triggers; }
    const std::vector<Entry>& Triggers() const { return triggers; }

    void OnPointerEnter(PointerEventData& eventData) override {
        Run(EventTriggerType::PointerEnter, eventData);
    }
    void OnPointerExit(PointerEventData& eventData) override {
        Run(EventTriggerType::PointerExit, eventData);
    }
    void OnPointerDown(PointerEventData& eventData) override {
        Run(EventTriggerType::PointerDown, eventData);
    }
    void OnPointerUp(PointerEventData& eventData) override { Run(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override {
        Run(EventTriggerType::PointerClick, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override { Run(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Run(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Run(EventTriggerType::EndDrag, eventData); }
    void OnDrop(PointerEventData& eventData) override { Run(EventTriggerType::Drop, eventData); }

private:
    void Run(EventTriggerType type, PointerEventData& eventData);

    std::vector<Entry> triggers;
};

} // namespace engine
