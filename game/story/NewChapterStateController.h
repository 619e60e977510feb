#pragma once
// The title page of a chapter opened from the lobby: shows the Next button after a second, and on the
// tap zooms away under a fade and hands over to the start scene.
#include "engine/async/Routine.h"
#include "engine/core/Component.h"

namespace game {

class NewChapterStateController : public engine::Behaviour {
protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine ShowNextButton();
    void NextStartChapter();
};

} // namespace game
