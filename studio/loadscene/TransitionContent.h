#pragma once
// Puts the screen-change content of the library into the resource folder: the tween presets asset
// ("Tween presets"), the loading screen's settings ("Load scene settings") and canvas ("Load scene
// canvas"), and the full-screen fade ("Flash scene"), whose shown cover takes every tap.
namespace Kelu::Common {

// Safe to call again: a name registered twice keeps the latest builder.
void RegisterTransitionContent();

} // namespace Kelu::Common
