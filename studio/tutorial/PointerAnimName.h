/*
 * Keeps the hand's animation entries as data on the hand object, so code can ask for a gesture
 * without spelling its name.
 */
#pragma once
// The tutorial hand's three animations, set in the "Tutorial Canvas" template.
#include "engine/core/Component.h"
#include "studio/animation/SkeletalAnimController.h"

#include <string>

namespace Kelu::Tutorial {

class PointerAnimName : public engine::Component {
public:
    using SkeletalAnim = Kelu::Animation::SkeletalAnimController::SkeletalAnim;

    const SkeletalAnim& Idle() const { return idle; }
    const SkeletalAnim& Hold() const { return hold; }
    const SkeletalAnim& Click() const { return click; }

    std::string TypeName() const override { return "PointerAnimName"; }

    // These names must match the animations BuildHand adds to the skeleton; rename both together.
    SkeletalAnim idle{"idle", {}};
    SkeletalAnim hold{"hold", {}};
    SkeletalAnim click{"click", {}};
};

} // namespace Kelu::Tutorial
