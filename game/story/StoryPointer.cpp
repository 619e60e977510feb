/*
 * Maps the scripts' pointer requests to gestures on the shared TutorialManager, a click for taps
 * and a hold for drags.
 */
#include "game/story/StoryHelpers.h"

#include "studio/tutorial/TutorialManager.h"

namespace game::story {

using Kelu::Tutorial::Gesture;
using Kelu::Tutorial::TutorialManager;

void PointAt(engine::Vector3 pos) {
    TutorialManager::Instance().StartPointer(pos, Gesture::Click, true);
}

void PointAt(engine::Transform* target) {
    TutorialManager::Instance().StartPointer(target, Gesture::Click, true);
}

// Restart replays the drag from startPos instead of sliding back.
void PointDrag(engine::Vector3 startPos, engine::Vector3 endPos) {
    TutorialManager::Instance().StartPointer(startPos, endPos, Gesture::Hold, true, engine::LoopType::Restart);
}

void StopPointer() {
    TutorialManager::Instance().Stop();
}

} // namespace game::story
