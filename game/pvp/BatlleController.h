#pragma once
// A component of the duel's folder that nothing refers to: its start and its frame step do nothing.
#include "engine/core/Component.h"

class BatlleController : public engine::Behaviour {
public:
    std::string TypeName() const override { return "BatlleController"; }
};
