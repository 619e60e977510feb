#pragma once
// The full-screen fade: one cover image over the whole screen that fades in, lets the caller change what
// lies beneath while the screen is covered, and fades out. One shared instance, made on first use under
// the persistent root so that it outlives every scene load.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

#include <functional>

namespace engine {
class Image;
}

namespace Kelu::Common {

class FlashScene : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "Flash scene";

    // Made from the template "Flash scene" when there is none yet.
    static FlashScene& Instance();

    // Fades in over `time` seconds of game time, calls onFadeIn with the screen covered, fades out over
    // `time` more and calls onComplete. Returns at once; nothing runs inside the call but the start of
    // the fade. Flashes are never refused or queued: each runs with its own times and callbacks.
    void PlayFlash(float time = 1, std::function<void()> onFadeIn = nullptr,
                   std::function<void()> onComplete = nullptr);

    // Raised at the very end of every flash, after onComplete.
    static engine::Event<> OnLoadComplete;

    // Set in the template: the full-screen cover, hidden between flashes.
    engine::Ref<engine::Image> image;

private:
    static void Setup();
    void AttachCamera();
    void FadeOut(float time, std::function<void()> onComplete);

    static inline engine::Ref<FlashScene> _instance;
};

} // namespace Kelu::Common
