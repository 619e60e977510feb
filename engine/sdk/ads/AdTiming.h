#pragma once
// How the scripted ad networks reach the game: later, on the main thread, and for full-screen ads
// with the app in the background while they show. Shared by the two ad network stand-ins.
#include <functional>

namespace engine::sdk::ads_detail {

// Runs `work` in the main-thread drain that follows `frames` frames from now (0: the next drain).
void DeliverLater(int frames, std::function<void()> work);

// Runs `work` on another thread and waits for it, as a network's own threads call back: whoever
// listens must hand the work to the main thread. An escaping exception is logged.
void OffFrame(const char* what, const std::function<void()>& work);

// A full-screen ad came up: the app goes to the background at the end of this frame, and the
// fingers on the screen are lifted as cancelled.
void PauseForFullScreenAd();
// The ad went away: the app comes back now (or never leaves, when the frame has not ended yet),
// unless the device still holds it in the background.
void ResumeAfterFullScreenAd();

} // namespace engine::sdk::ads_detail
