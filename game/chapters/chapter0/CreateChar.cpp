/*
 * Bridges the character choice and the paper cut: it shows the chosen figure, asks for a tap, and
 * on that tap hands over to AnimCut. The tap arrives as NextStep on the event bus.
 */
#include "game/chapters/chapter0/CreateChar.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/chapters/chapter0/AnimCut.h"
#include "game/core/data/UserData.h"
#include "game/core/events/EventManager.h"
#include "game/story/StoryHelpers.h"

#include <string>

namespace game {

using Action = EventManager::Action;

// The panel starts switched off and is shown after the choice, so the character id is already
// stored when it is read here.
void CreateChar::Start() {
    SetUpPaper();
    if (animCut) animCut->Init();
    story::AskTap(Action::Bind<&CreateChar::CutHandler>(this), startTutPos);
}

void CreateChar::SetUpPaper() {
    const int id = story::User().CharacterId;
    // Checked before the cast below, where -1 would turn into a huge index.
    if (id < 0 || id > 2) {
        engine::Debug::LogError("[CreateChar] There is no paper figure for character " + std::to_string(id) + ".");
        return;
    }
    if (paperSp) paperSp->SetSprite(story::At(paperChar, static_cast<std::size_t>(id), "paperChar"));
}

void CreateChar::CutHandler() {
    story::StopPointer();
    // Leaves the bus before the cut starts, so a later NextStep can't start a second one.
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&CreateChar::CutHandler>(this));
    if (animCut) animCut->CutAnim();
}

void CreateChar::OnDestroy() {
    EventManager::UnRegisterEvent(GameEvents::NextStep, Action::Bind<&CreateChar::CutHandler>(this));
    EventManager::TriggerEvent(GameEvents::OffTutBtn);
}

} // namespace game
