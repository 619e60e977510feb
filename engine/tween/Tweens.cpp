#include "engine/tween/Tweens.h"

#include "engine/async/MainThread.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/OwnerLink.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace engine {
namespace {

// Plays once, calls its callback at the end and writes nothing.
class DelayedCallCore final : public detail::TweenCore {
protected:
    void Apply(float, int) override {}
};

struct Library {
    std::vector<std::shared_ptr<detail::TweenCore>> running;
    Ease defaultEase = Ease::OutQuad;
    bool installed = false;
};

Library& State() {
    static Library library;
    return library;
}

void Install() {
    Library& lib = State();
    if (lib.installed) return;
    lib.installed = true;
    Engine::SetFrameHook(FrameHook::Tweens, [] { Tweens::Update(); });
    Engine::AddResetHook("Tweens", [] {
        State().running.clear();
        State().defaultEase = Ease::OutQuad;
    });
}

void ReportFailure(detail::TweenCore& tween, const char* what) {
    Debug::LogError(Debug::Format("Exception in a tween of {0}: {1}", tween.Describe(), what));
    tween.Silence();
}

// Copies, so that callbacks run by the kills may make or kill tweens.
template <typename F> int ForEachRunning(F&& f) {
    auto snapshot = State().running;
    int count = 0;
    for (auto& t : snapshot)
        if (t->IsActive() && !t->IsNested() && f(*t)) ++count;
    return count;
}

} // namespace

void Tweens::Add(std::shared_ptr<detail::TweenCore> core) {
    detail::RequireMainThread("a tween's start");
    Install();
    // Made by a component's code: it lives no longer than that component unless the caller links it
    // elsewhere (SetLink(other), or SetLink(nullptr) for no link).
    if (const Object* maker = RunningFor::Current()) core->SetOwner(maker);
    State().running.push_back(std::move(core));
}

Sequence Tweens::MakeSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    Add(core);
    return Sequence(std::move(core));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    auto core = std::make_shared<DelayedCallCore>();
    core->duration = seconds > 0 ? seconds : 0;
    core->SetRealTime(realTime);
    core->Callbacks().onComplete = std::move(callback);
    Add(core);
    return Tween(std::move(core));
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return ForEachRunning([&](detail::TweenCore& t) {
        if (t.targetKey != target) return false;
        // A tween whose target has died can only be dropped; completing it would write to it.
        if (!t.LinksAlive())
            t.Silence();
        else
            t.Kill(complete);
        return true;
    });
}

int Tweens::KillAll(bool complete) {
    return ForEachRunning([&](detail::TweenCore& t) {
        if (!t.LinksAlive())
            t.Silence();
        else
            t.Kill(complete);
        return true;
    });
}

int Tweens::Complete(const Object* target) {
    if (!target) return 0;
    return ForEachRunning([&](detail::TweenCore& t) {
        if (t.targetKey != target || t.IsComplete()) return false;
        t.Complete();
        return true;
    });
}

bool Tweens::IsTweening(const Object* target) {
    if (!target) return false;
    for (auto& t : State().running)
        if (t->targetKey == target && t->IsPlaying() && !t->IsNested() && t->LinksAlive()) return true;
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& t : State().running)
        if (t->IsActive() && !t->IsNested()) ++n;
    return n;
}

Ease Tweens::DefaultEase() {
    return State().defaultEase;
}

void Tweens::SetDefaultEase(Ease ease) {
    State().defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

void Tweens::SetCapacity(int tweens, int sequences) {
    State().running.reserve(static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences)));
}

void Tweens::Update() {
    auto& running = State().running;
    double game = Time::GameSeconds(), real = Time::RealSeconds();
    // Tweens made during this pass (by callbacks) take their first step in the next frame, so that a
    // chain of zero-length tweens cannot spin for ever inside one frame.
    size_t count = running.size();
    size_t gone = 0;
    for (size_t i = 0; i < count; ++i) {
        detail::TweenCore* t = running[i].get();
        try {
            t->Tick(game, real);
        } catch (const std::exception& e) {
            ReportFailure(*t, e.what());
        } catch (...) {
            ReportFailure(*t, "unknown exception");
        }
        // Looked at while the tween is at hand, so that a frame in which none ended walks the list once.
        if (!t->IsActive() || t->IsNested()) ++gone;
    }
    if (gone) std::erase_if(running, [](const auto& t) { return !t->IsActive() || t->IsNested(); });
}

} // namespace engine
