/*
 * Records each request and keeps the real time at which the vibration ends, which IsVibrating
 * compares with the clock.
 */
#include "engine/platform/Vibration.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    std::vector<VibrationRecord> records;
    double runningUntil = 0;
};
State& Current() {
    static State state;
    // A static initializer runs once, so the reset hook is added on first use and not again.
    static const bool hooked = [] {
        Engine::AddResetHook("engine.vibration", [] { Vibration::Reset(); });
        return true;
    }();
    (void)hooked;
    return state;
}
} // namespace

void Vibration::Vibrate(long milliseconds, int amplitude, bool cancel) {
    auto& s = Current();
    double now = Time::RealSeconds();
    s.records.push_back({VibrationRecord::Kind::Vibrate, milliseconds, amplitude, cancel, now});
    double end = now + (milliseconds > 0 ? milliseconds / 1000.0 : 0);
    // With 2 s left, a 500 ms request without cancel keeps the later end; with cancel, the
    // vibration ends after 0.5 s.
    s.runningUntil = cancel ? end : std::max(s.runningUntil, end);
}

void Vibration::Cancel() {
    auto& s = Current();
    s.records.push_back({VibrationRecord::Kind::Cancel, 0, 0, true, Time::RealSeconds()});
    s.runningUntil = 0;
}

bool Vibration::IsVibrating() {
    return Time::RealSeconds() < Current().runningUntil;
}

const std::vector<VibrationRecord>& Vibration::Records() {
    return Current().records;
}

void Vibration::Reset() {
    auto& s = Current();
    s.records.clear();
    s.runningUntil = 0;
}

} // namespace engine
