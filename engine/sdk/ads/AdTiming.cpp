#include "engine/sdk/ads/AdTiming.h"

#include "engine/async/MainThread.h"
#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace engine::sdk::ads_detail {

namespace {

struct PauseState {
    // Bumped by every show and every close, so a pause still waiting for its frame to end can
    // tell that its ad has already gone.
    uint64_t generation = 0;
};

PauseState& State() {
    static PauseState* state = [] {
        auto* made = new PauseState();
        Engine::AddResetHook("engine.sdk.ads.pause", [made] { *made = PauseState{}; });
        return made;
    }();
    return *state;
}

Task<> PostAfter(int frames, std::function<void()> work) {
    for (int i = 0; i < frames; ++i)
        co_await WaitForNextFrame{};
    MainThread::Post(std::move(work));
}

} // namespace

void DeliverLater(int frames, std::function<void()> work) {
    PostAfter(frames, std::move(work)).Forget();
}

void OffFrame(const char* what, const std::function<void()>& work) {
    std::exception_ptr error;
    std::thread([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
    }).join();
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Debug::LogError(Debug::Format("Exception in {0}: {1}", what, e.what()));
    } catch (...) {
        Debug::LogError(Debug::Format("Exception in {0}.", what));
    }
}

void PauseForFullScreenAd() {
    uint64_t generation = ++State().generation;
    detail::ScheduleEndOfFrame([generation] {
        if (State().generation != generation) return;
        // The ad takes the screen from under the player's finger: the press ends as cancelled, so the
        // release after the ad clicks nothing.
        const std::vector<Touch> held = Input::Touches();
        for (const Touch& touch : held)
            if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled)
                Input::SimulateTouchCancel(touch.fingerId);
        Engine::SetPaused(Engine::PauseCause::FullScreenAd, true);
    });
}

void ResumeAfterFullScreenAd() {
    ++State().generation;
    // The app comes back only if nothing else (a minimised window) still holds it away.
    Engine::SetPaused(Engine::PauseCause::FullScreenAd, false);
}

} // namespace engine::sdk::ads_detail
