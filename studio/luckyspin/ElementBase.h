#pragma once
// One segment of a lucky wheel: a game derives it to show the segment's value and shape it for its place.
#include "engine/core/Component.h"

#include <string>

namespace LuckySpin {

class ElementBase : public engine::Behaviour {
public:
    virtual void Init(const std::string& value, int order, int totalElements) = 0;
};

} // namespace LuckySpin
