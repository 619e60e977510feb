#pragma once
// The two kinds of scene script a chapter template holds: the start scene before the dress-up and the
// story scene after it. They add nothing of their own; each chapter's scripts derive from them.
#include "engine/core/Component.h"

namespace game {

class StartChapterStateController : public engine::Behaviour {};

class StoryStateController : public engine::Behaviour {};

// The dress-up runs on the chapter root itself; this state object only completes the set of states.
class DressUpStateController : public engine::Behaviour {
public:
    void InitDefault() {}
};

} // namespace game
