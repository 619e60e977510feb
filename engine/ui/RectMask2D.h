#pragma once
// Clips everything under its object to its own rectangle: outside it nothing shows and nothing
// takes a tap. A scroll view's viewport carries one, so items scrolled away cannot be tapped.
#include "engine/core/GameObject.h"

namespace engine {

class RectMask2D : public Behaviour {};

} // namespace engine
