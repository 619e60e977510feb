#pragma once
// The game's event bus: screen parts raise and hear GameEvents without holding each other.
// Each event carries one payload type, fixed by its first registration. A raise calls the callbacks
// that were registered when it began, in registration order, before it returns; a callback whose
// object has been destroyed is skipped. Callbacks may register, remove and raise events themselves.
// The bus is the main thread's, as all game logic is: it takes no lock.
#include "engine/core/CallbackList.h"
#include "engine/core/Delegate.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/events/GameEvents.h"
#include "game/core/items/ItemData.h"

#include <concepts>
#include <cstddef>
#include <map>
#include <memory>
#include <type_traits>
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
        Register<const T&>(eventName, callback);
    }
    // A parameterless callback is held for one event at a time: registering it for a second event
    // while the first still holds it does nothing.
    static void RegisterEvent(GameEvents eventName, const Action& callback);

    template <EventPayload T>
    static void UnRegisterEvent(GameEvents eventName, const std::type_identity_t<Callback<T>>& callback) {
        UnRegister<const T&>(eventName, callback);
    }
    static void UnRegisterEvent(GameEvents eventName, const Action& callback);

    // A failing callback ends the raise and its exception reaches the caller.
    template <EventPayload T>
    static void TriggerEvent(GameEvents eventName, const std::type_identity_t<T>& parameter) {
        if (Holder<const T&>* holder = Find<const T&>(eventName)) holder->callbacks.Invoke(parameter);
    }
    [[gnu::always_inline]] static void TriggerEvent(GameEvents eventName) {
        if (Holder<>* holder = Find<>(eventName)) holder->callbacks.Invoke();
    }

private:
    // One holder per event that was ever registered, of the payload its first registration gave it;
    // a parameterless event holds its callbacks as they are, with no wrapper around them.
    struct HolderBase {
        explicit HolderBase(const void* t) : type(t) {}
        virtual ~HolderBase() = default;
        const void* type;
    };
    template <typename... P> static inline const char TypeTag = 0;
    template <typename... P> struct Holder final : HolderBase {
        Holder() : HolderBase(&TypeTag<P...>) {}
        engine::CallbackList<P...> callbacks;
    };

    // The holders of the events, by number; an event numbered outside the table lives in `others`.
    struct Table {
        static constexpr size_t Direct = 128;
        std::unique_ptr<HolderBase> direct[Direct];
        std::map<GameEvents, std::unique_ptr<HolderBase>> others;

        std::unique_ptr<HolderBase>* Slot(GameEvents eventName) {
            const auto n = static_cast<size_t>(
                static_cast<std::make_unsigned_t<std::underlying_type_t<GameEvents>>>(eventName));
            return n < Direct ? &direct[n] : nullptr;
        }
    };
    static inline Table table;

    static HolderBase* FindAny(GameEvents eventName) {
        if (auto* slot = table.Slot(eventName)) return slot->get();
        return FindOther(eventName);
    }
    static HolderBase* FindOther(GameEvents eventName);
    // Null when the event is held with another payload type.
    static HolderBase* GetOrCreate(GameEvents eventName, const void* type,
                                   std::unique_ptr<HolderBase> (*make)());
    [[noreturn]] static void ThrowClash(GameEvents eventName);

    template <typename... P> static Holder<P...>* Find(GameEvents eventName) {
        HolderBase* holder = FindAny(eventName);
        return holder && holder->type == &TypeTag<P...> ? static_cast<Holder<P...>*>(holder) : nullptr;
    }

    template <typename... P>
    static void Register(GameEvents eventName,
                         const typename engine::CallbackList<P...>::Callback& callback) {
        auto* holder = static_cast<Holder<P...>*>(GetOrCreate(
            eventName, &TypeTag<P...>, [] { return std::unique_ptr<HolderBase>(new Holder<P...>()); }));
        if (!holder) ThrowClash(eventName);
        holder->callbacks.RemoveDead();
        if (holder->callbacks.Contains(callback)) return;
        holder->callbacks.Add(callback);
    }

    template <typename... P>
    static bool UnRegister(GameEvents eventName,
                           const typename engine::CallbackList<P...>::Callback& callback) {
        Holder<P...>* holder = Find<P...>(eventName);
        return holder && holder->callbacks.Remove(callback);
    }

    // Which event holds each parameterless callback.
    struct Held {
        Action callback;
        GameEvents eventName;
    };
    static std::vector<Held>& HeldActions();
    static void DropDeadActions();
};
