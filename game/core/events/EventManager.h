#pragma once
// The game's event bus: screen parts raise and hear GameEvents without holding each other.
// Each event carries one payload type, fixed by its first registration. A raise calls the callbacks
// that were registered when it began, in registration order, before it returns; a callback whose
// object has been destroyed is skipped. One re-entrant lock guards every operation.
#include "engine/core/Delegate.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/events/GameEvents.h"
#include "game/core/items/ItemData.h"

#include <concepts>
#include <map>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeindex>
#include <vector>

// The payloads the game's events carry. A transform travels as a handle, so that a handler may keep it.
template <typename T>
concept EventPayload = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, ItemData> ||
    std::same_as<T, engine::Ref<engine::Transform>>;

class EventManager {
public:
    // Build callbacks with Bind<&Class::Method>(object): two built alike are the same callback, so
    // a handler is removed by building it again.
    template <EventPayload T> using Callback = engine::Delegate<void(const T&)>;
    using Action = engine::Delegate<void()>;

    // The payload type is always written out (RegisterEvent<bool>), so that a registration and a
    // raise can never disagree about it silently. Registering for an event that holds another
    // payload type throws engine::InvalidCastException.
    template <EventPayload T>
    static void RegisterEvent(GameEvents eventName, const std::type_identity_t<Callback<T>>& callback) {
        Register<T>(eventName, callback);
    }
    // A parameterless callback is held for one event at a time: registering it for a second event
    // while the first still holds it does nothing.
    static void RegisterEvent(GameEvents eventName, const Action& callback);

    template <EventPayload T>
    static void UnRegisterEvent(GameEvents eventName, const std::type_identity_t<Callback<T>>& callback) {
        UnRegister<T>(eventName, callback);
    }
    static void UnRegisterEvent(GameEvents eventName, const Action& callback);

    // A failing callback ends the raise and its exception reaches the caller.
    template <EventPayload T>
    static void TriggerEvent(GameEvents eventName, const std::type_identity_t<T>& parameter) {
        Trigger<T>(eventName, parameter);
    }
    static void TriggerEvent(GameEvents eventName);

private:
    // The payload type of parameterless events.
    struct NoPayload {};

    struct HolderBase {
        explicit HolderBase(std::type_index t) : type(t) {}
        virtual ~HolderBase() = default;
        std::type_index type;
    };

    template <typename P> struct Holder final : HolderBase {
        using Slot = engine::Delegate<void(const P&)>;
        using List = std::vector<Slot>;
        Holder() : HolderBase(typeid(P)) {}

        // Copy on write: a raise keeps walking the list it began with.
        List& Writable() {
            if (callbacks.use_count() > 1) callbacks = std::make_shared<List>(*callbacks);
            return *callbacks;
        }
        // A dead callback would still compare equal to one bound later to a new object at the
        // same address, and would block its registration.
        void DropDead() {
            for (const auto& cb : *callbacks)
                if (!cb.IsTargetAlive()) {
                    std::erase_if(Writable(), [](const Slot& s) { return !s.IsTargetAlive(); });
                    return;
                }
        }
        bool Contains(const Slot& cb) const {
            for (const auto& c : *callbacks)
                if (c == cb) return true;
            return false;
        }

        std::shared_ptr<List> callbacks = std::make_shared<List>();
    };

    static std::recursive_mutex& Lock();
    static std::map<GameEvents, std::unique_ptr<HolderBase>>& Events();
    [[noreturn]] static void ThrowClash(GameEvents eventName);

    template <typename P> static Holder<P>* Find(GameEvents eventName) {
        auto& events = Events();
        auto it = events.find(eventName);
        if (it == events.end() || it->second->type != typeid(P)) return nullptr;
        return static_cast<Holder<P>*>(it->second.get());
    }

    // Null when the event is held with another payload type.
    template <typename P> static Holder<P>* GetOrCreateEvent(GameEvents eventName) {
        auto& events = Events();
        auto it = events.find(eventName);
        if (it == events.end()) it = events.emplace(eventName, std::make_unique<Holder<P>>()).first;
        return it->second->type == typeid(P) ? static_cast<Holder<P>*>(it->second.get()) : nullptr;
    }

    template <typename P>
    static void Register(GameEvents eventName, const typename Holder<P>::Slot& callback) {
        std::lock_guard lock(Lock());
        Holder<P>* holder = GetOrCreateEvent<P>(eventName);
        if (!holder) ThrowClash(eventName);
        holder->DropDead();
        if (holder->Contains(callback)) return;
        holder->Writable().push_back(callback);
    }

    template <typename P>
    static bool UnRegister(GameEvents eventName, const typename Holder<P>::Slot& callback) {
        std::lock_guard lock(Lock());
        Holder<P>* holder = Find<P>(eventName);
        if (!holder || !holder->Contains(callback)) return false;
        auto& list = holder->Writable();
        for (auto it = list.begin(); it != list.end(); ++it)
            if (*it == callback) {
                list.erase(it);
                break;
            }
        return true;
    }

    template <typename P> static void Trigger(GameEvents eventName, const P& parameter) {
        std::lock_guard lock(Lock());
        Holder<P>* holder = Find<P>(eventName);
        if (!holder) return;
        std::shared_ptr<const typename Holder<P>::List> snapshot = holder->callbacks;
        for (const auto& cb : *snapshot)
            if (cb && cb.IsTargetAlive()) cb(parameter);
    }

    struct Wrapped {
        Action callback;
        GameEvents eventName;
        Holder<NoPayload>::Slot wrapper;
    };
    static std::vector<Wrapped>& NonParamCallbackMap();
    static void DropDeadWrappers();
};
