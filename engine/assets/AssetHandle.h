#pragma once
// Handles of loads by key: a status, the result once it succeeded, and awaitable (IsDone and
// WhenDone), so tasks and routines can co_await a handle that they keep in a variable.
#include "engine/async/Awaitable.h"
#include "engine/core/Resources.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// None while the load is under way.
enum class AssetStatus { None, Succeeded, Failed };

namespace detail {
struct AssetLoadState {
    std::string key;
    bool isList = false;
    AssetStatus status = AssetStatus::None;
    std::vector<std::shared_ptr<DataAsset>> assets;
    // The keys whose reference counts this load holds until it is released.
    std::vector<std::string> heldKeys;
    std::string error;
    bool released = false;
    Completion completion;
};
} // namespace detail

class AssetHandleBase {
public:
    bool IsValid() const { return static_cast<bool>(state); }
    const std::string& Key() const { return state ? state->key : Empty(); }
    AssetStatus Status() const { return state ? state->status : AssetStatus::None; }
    // An empty handle counts as done, so that awaiting one never hangs.
    bool IsDone() const { return !state || state->completion.IsDone(); }
    void WhenDone(std::function<void()> f) {
        if (state)
            state->completion.WhenDone(std::move(f));
        else
            f();
    }
    // Why the load failed, for a log line.
    const std::string& Error() const { return state ? state->error : Empty(); }
    // Two handles of the same load.
    bool operator==(const AssetHandleBase& other) const { return state == other.state; }

protected:
    AssetHandleBase() = default;
    explicit AssetHandleBase(std::shared_ptr<detail::AssetLoadState> s) : state(std::move(s)) {}
    const std::vector<std::shared_ptr<DataAsset>>* Succeeded() const {
        return state && state->status == AssetStatus::Succeeded ? &state->assets : nullptr;
    }

private:
    friend class AssetLoader;
    static const std::string& Empty() {
        static const std::string empty;
        return empty;
    }
    std::shared_ptr<detail::AssetLoadState> state;
};

// One asset loaded by its key.
template <typename T> class AssetHandle : public AssetHandleBase {
public:
    AssetHandle() = default;
    template <typename U>
    requires std::is_convertible_v<U*, T*> AssetHandle(const AssetHandle<U>& other)
        : AssetHandleBase(other) {}

    // Null unless the load succeeded.
    std::shared_ptr<T> Result() const {
        const auto* assets = Succeeded();
        return assets && !assets->empty() ? std::dynamic_pointer_cast<T>(assets->front()) : nullptr;
    }

private:
    friend class AssetLoader;
    explicit AssetHandle(std::shared_ptr<detail::AssetLoadState> s) : AssetHandleBase(std::move(s)) {}
};

// Every asset of a folder key, in key order.
template <typename T> class AssetListHandle : public AssetHandleBase {
public:
    AssetListHandle() = default;
    template <typename U>
    requires std::is_convertible_v<U*, T*> AssetListHandle(const AssetListHandle<U>& other)
        : AssetHandleBase(other) {}

    // Empty unless the load succeeded.
    std::vector<std::shared_ptr<T>> Result() const {
        std::vector<std::shared_ptr<T>> out;
        if (const auto* assets = Succeeded())
            for (const auto& asset : *assets)
                out.push_back(std::dynamic_pointer_cast<T>(asset));
        return out;
    }

private:
    friend class AssetLoader;
    explicit AssetListHandle(std::shared_ptr<detail::AssetLoadState> s) : AssetHandleBase(std::move(s)) {}
};

} // namespace engine
