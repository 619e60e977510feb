#pragma once
// Chapter 0's start scene: the character choice, then the paper-cut creation of the chosen character.
#include "game/story/StateControllers.h"

namespace game {

class SelectChar;
class CreateChar;

class StartChapterState0 : public StartChapterStateController {
public:
    void InitDefaut();

    // Set in the template; both panels start switched off.
    engine::Ref<SelectChar> selectChar;
    engine::Ref<CreateChar> createChar;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCreateChar();
};

} // namespace game
