#pragma once
// The one protocol by which routines and tasks wait on things that finish later: a scene load,
// an asset load, a tween. Anything with IsDone() and WhenDone(callback) can be awaited.
#include "engine/core/CallbackList.h"

#include <concepts>
#include <functional>
#include <vector>

namespace engine {

template <typename T>
concept Completable = requires(T& t, std::function<void()> f) {
    { t.IsDone() } -> std::convertible_to<bool>;
    t.WhenDone(f);
};

// A one-shot completion that others can wait on; the callbacks run once, in order, on Complete.
class Completion {
public:
    bool IsDone() const { return done; }
    void WhenDone(std::function<void()> f) {
        if (done) f();
        else callbacks.Add(std::move(f));
    }
    void Complete() {
        if (done) return;
        done = true;
        callbacks.RunOnce([](const Delegate<void()>& cb) { cb(); });
    }

private:
    bool done = false;
    CallbackList<> callbacks;
};

} // namespace engine
