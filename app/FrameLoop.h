#pragma once
// How the game's frames are played. Headless a frame is one engine step. With `--audio-out` each
// frame's sound is mixed into the WAV file. In the window a frame also takes the window's events
// first, then shows the picture, feeds the sound card and keeps to the frame rate. The driver's
// commands step through here, so a script plays the same headless and in the window.
#include "engine/math/Vector2.h"

#include <functional>
#include <iosfwd>

namespace app {

struct Options;

// What the device shows over the paused app (a stand-in network's full-screen ad). While it shows
// and the app is paused the game runs no frame, but `refresh` runs once a frame, the picture is
// drawn as ever, and in the window the mouse goes to `tap` (a screen point from the bottom-left)
// rather than to the game.
struct PausedOverlay {
    std::function<bool()> showing;
    std::function<void()> refresh;
    std::function<void(engine::Vector2)> tap;
};

class FrameLoop {
public:
    // Opens what the options ask for: the window (unless headless, and only when a display is
    // present) with the sound card, and the WAV file. Says on `err` where the game plays. False
    // when the WAV file cannot be created.
    static bool Open(const Options& options, std::ostream& err);
    static bool HasWindow();

    // One frame of `realDelta` seconds, paced to that length in the window. Nothing once the app
    // quits; closing the window quits it.
    static void Step(float realDelta);
    static void StepFrames(int frames, float realDelta);
    // Frames of `realDelta` until at least `seconds` of real time have passed (or the app quits).
    static void StepSeconds(double seconds, float realDelta);

    // Plays in the window on the steady clock at the game's frame rate until the window is closed
    // or the app quits.
    static void RunWindow();

    static void SetPausedOverlay(PausedOverlay overlay);
    // Whether the overlay is up over the paused app; the driver's taps then go to it, as the
    // window's clicks do, and the game hears none of them.
    static bool PausedOverlayShows();
    static void TapPausedOverlay(engine::Vector2 at);

    // Finishes the WAV file and closes the window and the sound card.
    static void Close();
};

} // namespace app
