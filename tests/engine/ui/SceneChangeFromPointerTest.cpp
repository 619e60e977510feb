// A pointer handler that loads a scene takes its own screen away only at the frame's scene-change
// point, after the pointer events of the frame are over.
#include "UiFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/EventTrigger.h"

using namespace engine;

class SceneChangeFromPointerTest : public uitest::UiTest {};

TEST_F(SceneChangeFromPointerTest, APointerDownEntryThatLoadsASceneEndsThePressSafely) {
    SceneManager::RegisterScene("Menu", [this](Scene&) {
        Canvas* canvas = OverlayCanvas();
        Image* image = ImageAt("Play", canvas->GetRectTransform(), {0, 0}, {400, 400});
        auto* trigger = image->GetGameObject()->AddComponent<EventTrigger>();
        EventTrigger::Entry entry{EventTriggerType::PointerDown, {}};
        entry.callback.AddListener([](PointerEventData&) { SceneManager::LoadScene("Game"); });
        trigger->Triggers().push_back(std::move(entry));
    });
    SceneManager::RegisterScene("Game", [](Scene&) { GameObject::Create("Board"); });
    testsupport::LoadSceneNow("Menu");
    Frames(1);
    Ref<GameObject> play(GameObject::Find("Play"));
    ASSERT_TRUE(play.alive());
    Input::SimulateTouchDown(0, ScreenCentre(play->GetComponent<Image>()->GetRectTransform()));
    Frames(1);
    EXPECT_FALSE(play.alive());
    EXPECT_NE(GameObject::Find("Board"), nullptr);
    Input::SimulateTouchUp(0);
    Frames(1);
}
