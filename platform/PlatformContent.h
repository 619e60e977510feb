#pragma once
// The platform kit's scenes: the two ad popups, "AdsNotReadyScene" and "CheckInternet".
namespace platform {

// Registers their builders with the scene registry; calling it again changes nothing.
void RegisterPlatformContent();

} // namespace platform
