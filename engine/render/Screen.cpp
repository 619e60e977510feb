/*
 * Keeps one screen state for the whole process, which setters change in place and getters read on
 * every call. An engine reset puts the defaults back.
 */
#include "engine/render/Screen.h"

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"

#include <optional>

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::DefaultWidth;
    int height = Screen::DefaultHeight;
    float dpi = Screen::DefaultDpi;
    // Empty means the safe area follows the current resolution.
    std::optional<engine::Rect> safeArea;
};

ScreenState& State() {
    static ScreenState state;
    static const bool registered = [] {
        Engine::AddResetHook("screen", [] { state = ScreenState{}; });
        return true;
    }();
    (void)registered;
    return state;
}

} // namespace

int Screen::Width() {
    return State().width;
}
int Screen::Height() {
    return State().height;
}
float Screen::Dpi() {
    return State().dpi;
}

engine::Rect Screen::SafeArea() {
    const ScreenState& s = State();
    // With the default size and no area set this is (0, 0, 1080, 1920). An area that was set is
    // returned unchanged, even after a later SetResolution.
    return s.safeArea ? *s.safeArea
                      : engine::Rect(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetResolution(int width, int height) {
    // Checked before either write, so a refused size leaves the old one whole.
    if (width <= 0 || height <= 0) throw ArgumentException("A screen needs a positive width and height.");
    State().width = width;
    State().height = height;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}
void Screen::SetSafeArea(engine::Rect area) {
    State().safeArea = area;
}

} // namespace engine
