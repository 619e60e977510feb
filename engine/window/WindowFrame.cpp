/*
 * Fills a screen-sized pixel buffer with the main camera's background colour, or with black when
 * there is no main camera.
 */
#include "engine/window/WindowFrame.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {

WindowFrame DrawWindowFrame() {
    WindowFrame frame{Screen::Width(), Screen::Height(), {}};
    Camera* camera = Camera::Main();
    Color32 clear = camera ? Color32::From(camera->BackgroundColor()) : Color32{0, 0, 0, 255};
    // Forced opaque, whatever alpha the camera's colour carries.
    clear.a = 255;
    frame.pixels.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height), clear);
    return frame;
}

} // namespace engine
