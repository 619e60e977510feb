#pragma once
// Makes the image on its object ignore taps on its transparent pixels (alpha below 0.1).
#include "engine/core/GameObject.h"

namespace Kelu::Common {

class AlphaHit : public engine::Behaviour {
public:
    static constexpr float Threshold = 0.1f;

protected:
    // Without an image on the object this fails with a null-reference error.
    void Awake() override;
};

} // namespace Kelu::Common
