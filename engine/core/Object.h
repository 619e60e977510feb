#pragma once
// Base of everything the engine can destroy: scene objects, components, templates and data assets.
// Others hold an object only through Ref<T>, which reads as empty once the object is gone.
#include "engine/core/Exceptions.h"

#include <memory>
#include <string>

namespace engine {

class Object;
template <typename T>
class Ref;

// The small shared link a Ref copies; the object clears it when it dies.
struct LifeLink {
    Object* object = nullptr;
};

// Editor visibility flags. Only HideInHierarchy means anything here: utilities that tell a stored
// template from a scene object look at it.
enum class HideFlags : unsigned { None = 0, HideInHierarchy = 1 };

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Negative for objects made at run time, positive for stored templates and data assets; never 0
    // and never given twice in a run (Engine::Reset does not restart the count).
    int GetInstanceID() const { return instanceId; }
    HideFlags GetHideFlags() const { return hideFlags; }
    void SetHideFlags(HideFlags flags) { hideFlags = flags; }
    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    const std::shared_ptr<LifeLink>& Link() const { return link; }
    // True once Destroy was asked for; the object stays usable until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested; }

    // Deferred to the end of the frame: children go with their parent, a component alone leaves its object.
    static void Destroy(Object* obj);
    template <typename T>
    static void Destroy(const Ref<T>& ref);

protected:
    Object();
    explicit Object(bool storedAsset);
    void MarkDestroyRequested() { destroyRequested = true; }
    virtual void RequestDestroy();

private:
    friend class Engine;
    int instanceId;
    std::string name;
    std::shared_ptr<LifeLink> link;
    HideFlags hideFlags = HideFlags::None;
    bool destroyRequested = false;
};

// A weak handle: copies the object's link, never the object.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : link(p ? p->Link() : nullptr), ptr(p) {}
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : link(o.RawLink()), ptr(o.RawPtr()) {}

    bool alive() const { return link && link->object != nullptr; }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? ptr : nullptr; }
    T* operator->() const {
        if (!alive()) throw NullReferenceException();
        return ptr;
    }
    T& operator*() const { return *operator->(); }
    void reset() {
        link.reset();
        ptr = nullptr;
    }

    // Two dead handles are equal, as two empty ones are.
    template <typename U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return !alive(); }
    bool operator==(const T* p) const { return get() == p; }

    // The handle's parts, for converting between handle types.
    const std::shared_ptr<LifeLink>& RawLink() const { return link; }
    T* RawPtr() const { return ptr; }

    template <typename U>
    Ref<U> As() const {
        Ref<U> r;
        if (U* u = dynamic_cast<U*>(get())) r = Ref<U>(u);
        return r;
    }

private:
    std::shared_ptr<LifeLink> link;
    T* ptr = nullptr;
};

template <typename T>
void Object::Destroy(const Ref<T>& ref) {
    Destroy(static_cast<Object*>(ref.get()));
}

} // namespace engine
