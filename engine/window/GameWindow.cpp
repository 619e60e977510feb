#include "engine/window/GameWindow.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>

namespace engine {
namespace {

KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    static constexpr std::pair<SDL_Keycode, KeyCode> named[] = {
        {SDLK_SPACE, KeyCode::Space},      {SDLK_RETURN, KeyCode::Return},
        {SDLK_ESCAPE, KeyCode::Escape},    {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_TAB, KeyCode::Tab},          {SDLK_UP, KeyCode::UpArrow},
        {SDLK_DOWN, KeyCode::DownArrow},   {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_RIGHT, KeyCode::RightArrow},
    };
    for (auto [sdl, code] : named)
        if (sdl == key) return code;
    return KeyCode::None;
}

// Buttons as Input counts them: 0 left, 1 right, 2 middle; -1 for the others.
int ToMouseButton(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// SDL falls back to drivers that draw nowhere when there is no display; one of them counts only
// when asked for by name (SDL_VIDEODRIVER).
bool HasDisplay() {
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy") return true;
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted && driver == wanted;
}

} // namespace

GameWindow::~GameWindow() {
    if (!window) return;
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last part of SDL to go lets go of what SDL itself holds (its message bus connection).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool GameWindow::Open(const std::string& title, std::string& error) {
    // The frame is drawn on the CPU and copied to the window as it is, so that the window shows
    // exactly the screenshot's pixels; a GPU texture in between would also re-create the window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (!HasDisplay()) {
        error = "no X11 or Wayland display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_Rect usable{0, 0, WindowLayout::Design.width, WindowLayout::Design.height};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
    PixelSize size = WindowLayout::FitPortrait({usable.w, usable.h});
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                              size.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    PixelSize made;
    SDL_GetWindowSize(window, &made.width, &made.height);
    Resized(made);
    return true;
}

void GameWindow::Resized(PixelSize newSize) {
    if (newSize.width <= 0 || newSize.height <= 0) return;
    size = newSize;
    Screen::SetResolution(size.width, size.height);
    // The window is the phone's screen drawn smaller: its density shrinks with it, so what is sized
    // in density-independent pixels (the ad networks' banners) keeps its share of the screen.
    float scale = std::min(static_cast<float>(size.width) / WindowLayout::Design.width,
                           static_cast<float>(size.height) / WindowLayout::Design.height);
    Screen::SetDpi(Screen::DefaultDpi * scale);
}

void GameWindow::SetMinimized(bool value) {
    if (minimized == value) return;
    minimized = value;
    // A finger cannot stay on a screen the player has put away.
    if (value && fingerDown) {
        Input::SimulateTouchCancel(MouseFinger);
        fingerDown = false;
    }
    Engine::SimulatePause(value);
}

// The mouse as the game's finger 0 and mouse.
void GameWindow::HandlePointer(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        Vector2 at = WindowLayout::WindowToScreen(float(e.motion.x), float(e.motion.y), size);
        Input::SimulateMouseMove(at);
        if (fingerDown) Input::SimulateTouchMove(MouseFinger, at);
        fingerAt = at;
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int button = ToMouseButton(e.button.button);
        if (button < 0) break;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vector2 at = WindowLayout::WindowToScreen(float(e.button.x), float(e.button.y), size);
        Input::SimulateMouseMove(at);
        if (down)
            Input::SimulateMouseDown(button);
        else
            Input::SimulateMouseUp(button);
        if (button != 0) break;
        if (down && !fingerDown) Input::SimulateTouchDown(MouseFinger, at);
        if (!down && fingerDown) {
            // A move holds the release back a frame, so only one that goes somewhere is sent.
            if (at != fingerAt) Input::SimulateTouchMove(MouseFinger, at);
            Input::SimulateTouchUp(MouseFinger);
        }
        fingerDown = down;
        fingerAt = at;
        break;
    }
    case SDL_MOUSEWHEEL: {
        float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::SimulateMouseScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
        break;
    }
    default:
        break;
    }
}

// The mouse while something covers the app: only a whole left click counts.
void GameWindow::HandleDivertedPointer(const SDL_Event& e) {
    if ((e.type != SDL_MOUSEBUTTONDOWN && e.type != SDL_MOUSEBUTTONUP) || e.button.button != SDL_BUTTON_LEFT)
        return;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        divertedPress = true;
        return;
    }
    if (!divertedPress) return;
    divertedPress = false;
    // The callback may give the mouse back, which lets go of it.
    auto onTap = divertedTap;
    onTap(WindowLayout::WindowToScreen(float(e.button.x), float(e.button.y), size));
}

void GameWindow::DivertPointer(std::function<void(Vector2)> onTap) {
    if (onTap && !divertedTap) {
        divertedPress = false;
        // A press the game had ends as cancelled.
        if (fingerDown) Input::SimulateTouchCancel(MouseFinger);
        fingerDown = false;
    }
    divertedTap = std::move(onTap);
}

bool GameWindow::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        open = HandleEvent(e) && open;
    return open;
}

bool GameWindow::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized({e.window.data1, e.window.data2});
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetMinimized(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            SetMinimized(false);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        if (divertedTap)
            HandleDivertedPointer(e);
        else
            HandlePointer(e);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = ToKeyCode(e.key.keysym.sym);
        if (key == KeyCode::None || e.key.repeat) break;
        if (e.type == SDL_KEYDOWN)
            Input::SimulateKeyDown(key);
        else
            Input::SimulateKeyUp(key);
        break;
    }
    default:
        break;
    }
    return true;
}

void GameWindow::WaitForEvent(int milliseconds) {
    SDL_WaitEventTimeout(nullptr, milliseconds);
}

void GameWindow::Present(const FrameImage& frame) {
    if (!window || frame.width <= 0 || frame.height <= 0) return;
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    auto* pixels = const_cast<Color32*>(frame.pixels.data());
    int pitch = frame.width * static_cast<int>(sizeof(Color32));
    if (frame.width == target->w && frame.height == target->h) {
        SDL_ConvertPixels(frame.width, frame.height, SDL_PIXELFORMAT_RGBA32, pixels, pitch,
                          target->format->format, target->pixels, target->pitch);
    } else {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels, frame.width, frame.height, 32, pitch,
                                                                 SDL_PIXELFORMAT_RGBA32);
        if (!source) return;
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
    }
    SDL_UpdateWindowSurface(window);
}

} // namespace engine
