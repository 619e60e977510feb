#pragma once
// The one drawing path: turns the scene graph into pixels. The window, the driver's screenshot and
// a camera rendering into its target texture all come here, so what a test checks is what a player
// sees.
//
// A frame is drawn in this order: enabled cameras with a target texture render into it; then every
// enabled camera that draws to the screen, by depth (lower first), each clearing its viewport and
// drawing its world sprites, particles and screen-space-camera canvases sorted together by sorting
// layer, order in the layer and distance (farther first); then the overlay canvases by sorting layer
// and order. Inside a canvas elements draw depth first in
// sibling order, so children cover their parents and later siblings the earlier ones.
#include "engine/render/Camera.h"
#include "engine/render/FrameImage.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class FrameRenderer {
public:
    // The current frame of every loaded scene, at the screen's size (Screen::Width × Height).
    static FrameImage RenderScreen();
    // What `camera` sees, with the canvases drawn through it, into `target` (created if needed).
    static void RenderCamera(Camera& camera, RenderTexture& target);
};

} // namespace engine
