/*
 * Sets the image's hit-test threshold when the object wakes, and throws there if it finds no image
 * to set.
 */
#include "studio/common/AlphaHit.h"

#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace Kelu::Common {

void AlphaHit::Awake() {
    auto* image = GetComponent<engine::Image>();
    if (!image) throw engine::NullReferenceException("AlphaHit needs an Image on its object.");
    image->SetAlphaHitTestMinimumThreshold(Threshold);
}

} // namespace Kelu::Common
