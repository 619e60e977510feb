#pragma once
// The platform kit's content: the two ad popup scenes, "AdsNotReadyScene" and "CheckInternet", and
// the data assets the ads manager is given by the first scene.
namespace platform {

inline constexpr const char* NativeAdConfigPoolName = "Native ad config pool";

// Registers their builders; calling it again changes nothing.
void RegisterPlatformContent();

} // namespace platform
