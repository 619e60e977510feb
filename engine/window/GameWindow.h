#pragma once
// The desktop window (SDL2): a portrait, resizable window whose size the game's Screen follows.
// The mouse is a finger: a left press, its moves and its release become touches (and stay mouse
// button 0 too); the wheel scrolls what is under the mouse; keys reach Input, Escape being the
// device's back key. Minimising the window pauses the app and restoring it resumes.
#include "engine/render/FrameImage.h"
#include "engine/window/WindowLayout.h"

#include <functional>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

class GameWindow {
public:
    // The finger the mouse stands for.
    static constexpr int MouseFinger = 0;

    GameWindow() = default;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;
    ~GameWindow();

    // Opens the window sized to fit the display and sets the Screen to its size. False, with `error`
    // saying why, when there is no display to open it on.
    bool Open(const std::string& title, std::string& error);
    bool IsOpen() const { return window != nullptr; }

    // Hands what happened since the last call to the game: input (seen at the next frame's input
    // step), the Screen's size, the app's pause and resume. False once the player closed the window.
    bool PumpEvents();
    // One event of the window, as PumpEvents hands it on; false for the request to close.
    bool HandleEvent(const SDL_Event& event);
    // Waits up to `milliseconds` for something to happen, for a loop with nothing to draw.
    void WaitForEvent(int milliseconds);
    bool IsMinimized() const { return minimized; }
    // While set, the mouse does not reach the game, as when something covers the app: a left
    // click (pressed and released while set) calls `onTap` with the screen point of its release
    // (from the bottom-left) instead. Empty gives the mouse back to the game.
    void DivertPointer(std::function<void(Vector2)> onTap);
    PixelSize Size() const { return size; }

    // Shows a frame; one of another size than the window is stretched to it.
    void Present(const FrameImage& frame);

private:
    void Resized(PixelSize newSize);
    void HandlePointer(const SDL_Event& event);
    void HandleDivertedPointer(const SDL_Event& event);
    void SetMinimized(bool value);

    SDL_Window* window = nullptr;
    PixelSize size;
    bool minimized = false;
    bool fingerDown = false;
    Vector2 fingerAt;
    std::function<void(Vector2)> divertedTap;
    bool divertedPress = false;
};

} // namespace engine
