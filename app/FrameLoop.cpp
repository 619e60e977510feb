/*
 * Plays the game a frame at a time and sends each frame's sound and picture to whatever outputs
 * are open. Open fills one shared Outputs, Frame uses the parts that are set, and Close empties
 * it. The stepping calls and RunWindow all end in Frame and differ in where the frame's length
 * comes from: the caller, or the window's clock. With nothing open a frame is just the engine
 * step.
 */
#include "app/FrameLoop.h"

#include "app/Options.h"
#include "engine/audio/AudioMix.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/FrameRenderer.h"
#include "engine/window/FrameClock.h"
#include "engine/window/GameWindow.h"
#include "engine/window/SoundDevice.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>

namespace app {
namespace {

constexpr const char* WindowTitle = "Dress-up";

// A null pointer means that output is not in use. Open sets `clock` together with `window`, so
// Frame checks only the window before using both, and it makes `mix` only when there is a WAV file
// or a sound device to feed.
struct Outputs {
    std::unique_ptr<engine::GameWindow> window;
    std::unique_ptr<engine::SoundDevice> sound;
    std::unique_ptr<engine::WavWriter> wav;
    std::unique_ptr<engine::AudioMix> mix;
    std::unique_ptr<engine::FrameClock> clock;
    // Kept between frames so that its memory is used again.
    std::vector<int16_t> samples;
    PausedOverlay overlay;
};

Outputs& State() {
    static Outputs outputs;
    return outputs;
}

// A part of the overlay may be unset, and calling an empty std::function throws, so `showing` is
// tested before it is called.
bool OverlayShows() {
    const PausedOverlay& overlay = State().overlay;
    return engine::Engine::IsPaused() && overlay.showing && overlay.showing();
}

// One frame: the window's events, the engine step, the sound, the picture and the wait for the
// next frame's turn.
void Frame(float realDelta, engine::FrameClock::Clock::duration period) {
    Outputs& s = State();
    if (engine::Engine::IsQuitting()) return;
    if (s.window) {
        bool covered = OverlayShows();
        // Set anew before the events are read, because the overlay may have come or gone since the
        // last frame. The empty function ends the diversion.
        s.window->DivertPointer(covered ? s.overlay.tap : std::function<void(engine::Vector2)>{});
        if (!s.window->PumpEvents()) {
            engine::Engine::SimulateQuit();
            return;
        }
    }
    engine::Engine::Step(realDelta);
    // Asked again instead of using `covered`: the events or the step may have paused or resumed
    // the app.
    if (OverlayShows() && s.overlay.refresh) s.overlay.refresh();
    // One mix serves both outputs, so the file and the sound card get the same samples.
    if (s.mix) {
        s.samples.clear();
        s.mix->MixFrame(s.samples);
        if (s.wav) s.wav->Append(s.samples);
        if (s.sound) s.sound->Queue(s.samples);
    }
    if (!s.window) return;
    // A minimized window draws nothing. Waiting for an event for up to one period, 16 ms at 60
    // frames a second, keeps the loop from spinning.
    if (s.window->IsMinimized()) {
        s.window->WaitForEvent(
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(period).count()));
        return;
    }
    s.window->Present(engine::FrameRenderer::RenderScreen());
    std::this_thread::sleep_for(s.clock->TimeToNextFrame(period));
}

engine::FrameClock::Clock::duration PeriodOf(float seconds) {
    return std::chrono::duration_cast<engine::FrameClock::Clock::duration>(
        std::chrono::duration<double>(seconds));
}

// A missing sound device is only a warning; `sound` stays null and the game goes on.
void OpenSound() {
    Outputs& s = State();
    std::string error;
    auto sound = std::make_unique<engine::SoundDevice>();
    if (sound->Open(error))
        s.sound = std::move(sound);
    else
        engine::Debug::LogWarning("No sound device (" + error + "): the game plays silent");
}

} // namespace

// The WAV file comes first, so a path that cannot be written fails before a window appears. A
// window that cannot open is no failure: the game goes on headless.
bool FrameLoop::Open(const Options& options, std::ostream& err) {
    Outputs& s = State();
    if (options.audioOut) {
        std::string error;
        auto wav = std::make_unique<engine::WavWriter>();
        if (!wav->Open(*options.audioOut, engine::AudioMix::Channels, engine::AudioMix::Rate, error)) {
            err << "dressup: " << error << "\n";
            return false;
        }
        s.wav = std::move(wav);
    }
    if (!options.headless) {
        std::string error;
        auto window = std::make_unique<engine::GameWindow>();
        if (window->Open(WindowTitle, error)) {
            engine::PixelSize size = window->Size();
            err << "dressup: playing in a window of " << size.width << " x " << size.height << "\n";
            s.window = std::move(window);
            s.clock = std::make_unique<engine::FrameClock>();
            OpenSound();
        } else {
            err << "dressup: no display (" << error << "), so the game plays headless\n";
        }
    }
    if (s.wav || s.sound) s.mix = std::make_unique<engine::AudioMix>();
    return true;
}

bool FrameLoop::HasWindow() {
    return State().window != nullptr;
}

void FrameLoop::Step(float realDelta) {
    // The period equals the delta, so in the window scripted frames play at natural speed.
    Frame(realDelta, PeriodOf(realDelta));
}

void FrameLoop::StepFrames(int frames, float realDelta) {
    for (int i = 0; i < frames && !engine::Engine::IsQuitting(); ++i)
        Step(realDelta);
}

void FrameLoop::StepSeconds(double seconds, float realDelta) {
    // The small slack keeps rounding in the summed frame times from costing an extra frame. With 0
    // seconds the end already lies in the past, so no frame is played.
    double end = engine::Time::RealSeconds() + seconds - 1e-9;
    while (engine::Time::RealSeconds() < end && !engine::Engine::IsQuitting())
        Step(realDelta);
}

void FrameLoop::RunWindow() {
    Outputs& s = State();
    if (!s.window) return;
    // The first reading is thrown away, so the time spent before the loop does not land in the
    // first frame.
    s.clock->NextDelta();
    while (!engine::Engine::IsQuitting()) {
        // Read every turn, so a new target rate counts from the next frame.
        auto period = engine::FrameClock::Period(engine::Application::TargetFrameRate());
        Frame(s.clock->NextDelta(), period);
    }
}

void FrameLoop::SetPausedOverlay(PausedOverlay overlay) {
    State().overlay = std::move(overlay);
}

bool FrameLoop::PausedOverlayShows() {
    return OverlayShows();
}

void FrameLoop::TapPausedOverlay(engine::Vector2 at) {
    if (OverlayShows() && State().overlay.tap) State().overlay.tap(at);
}

void FrameLoop::Close() {
    Outputs& s = State();
    // Must come before the reset below, which destroys the writer. The reset drops the paused
    // overlay as well.
    if (s.wav && !s.wav->Finish()) engine::Debug::LogError("The sound file could not be written in full");
    s = Outputs{};
}

} // namespace app
