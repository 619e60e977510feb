#pragma once
// A marker component that scenes place on tap-effect objects; it has no behaviour of its own.
#include "engine/core/Component.h"

namespace game {

class ClickPar : public engine::Behaviour {};

} // namespace game
