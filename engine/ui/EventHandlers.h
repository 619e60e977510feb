#pragma once
// The pointer events a component can receive, one interface each, and how the event system sends
// them: to every enabled component on an active object that implements the interface. A handler
// that throws is logged as an error naming its object, and the others still run.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

#include <string>
#include <vector>

namespace engine {

// Creating a handler makes sure the frame loop dispatches pointer events.
class IEventSystemHandler {
public:
    IEventSystemHandler();
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& eventData) = 0;
};
// The mouse wheel, sent to the first handler from the object under the mouse upwards.
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(PointerEventData& eventData) = 0;
};

class ExecuteEvents {
public:
    // Sends to the handlers on the object itself. True when there was at least one.
    template <typename H>
    static bool Execute(GameObject* object, PointerEventData& data, void (H::*method)(PointerEventData&),
                        const char* methodName);
    // Sends to the first object from this one upwards that has a handler; returns that object.
    template <typename H>
    static GameObject* ExecuteHierarchy(GameObject* object, PointerEventData& data,
                                        void (H::*method)(PointerEventData&), const char* methodName);
    // The first object from this one upwards with a handler of H.
    template <typename H> static GameObject* GetEventHandler(GameObject* object);
    template <typename H> static bool CanHandle(GameObject* object);

private:
    template <typename H> static std::vector<Ref<Behaviour>> Handlers(GameObject* object);
};

template <typename H> std::vector<Ref<Behaviour>> ExecuteEvents::Handlers(GameObject* object) {
    std::vector<Ref<Behaviour>> out;
    if (!object || !object->ActiveInHierarchy()) return out;
    for (const auto& c : object->Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->Enabled() && dynamic_cast<H*>(b))
            out.emplace_back(b);
    return out;
}

template <typename H> bool ExecuteEvents::CanHandle(GameObject* object) {
    return !Handlers<H>(object).empty();
}

template <typename H>
bool ExecuteEvents::Execute(GameObject* object, PointerEventData& data, void (H::*method)(PointerEventData&),
                            const char* methodName) {
    auto handlers = Handlers<H>(object);
    for (auto& ref : handlers) {
        Behaviour* b = ref.get();
        if (!b || !b->IsActiveAndEnabled()) continue;
        H* h = dynamic_cast<H*>(b);
        Engine::Guard(std::string(methodName) + " of " + Engine::Describe(b), [&] { (h->*method)(data); });
    }
    return !handlers.empty();
}

template <typename H>
GameObject* ExecuteEvents::ExecuteHierarchy(GameObject* object, PointerEventData& data,
                                            void (H::*method)(PointerEventData&), const char* methodName) {
    for (GameObject* go = object; go; go = go->Parent())
        if (Execute<H>(go, data, method, methodName)) return go;
    return nullptr;
}

template <typename H> GameObject* ExecuteEvents::GetEventHandler(GameObject* object) {
    for (GameObject* go = object; go; go = go->Parent())
        if (CanHandle<H>(go)) return go;
    return nullptr;
}

} // namespace engine
