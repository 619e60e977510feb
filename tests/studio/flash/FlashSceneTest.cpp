/*
 * Tests a full-screen cover that fades in, runs a callback while it is opaque, fades out and then
 * reports completion. The tests step time in tenths of a second and compare a log in which
 * callbacks record their time and the cover's alpha. Overlapping flashes share the one cover
 * image, so they affect each other's alpha and visibility. The last two tests look at input
 * blocking and at which camera the cover's canvas uses.
 */
#include "studio/flash/FlashScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "studio/common/DDOL.h"
#include "studio/loadscene/LoadSceneManager.h"
#include "studio/loadscene/TransitionContent.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

using namespace engine;
using Kelu::Common::FlashScene;

namespace {

class FlashSceneTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;
    void SetUp() override {
        EngineTest::SetUp();
        Kelu::Common::RegisterTransitionContent();
        // The scene brings its own main camera, so loading it changes what Camera::Main returns.
        SceneManager::RegisterScene("Other", [](Scene&) { MainCamera("Other camera"); });
    }
    static Camera* MainCamera(const std::string& name) {
        auto* camera = GameObject::Create(name)->AddComponent<Camera>();
        camera->SetIsMain(true);
        return camera;
    }
    static Image& Cover() { return *FlashScene::Instance().image; }
    // Time and alpha are read when the callback runs, not when it is made. Time is logged in
    // rounded tenths, so 0.5 s at full cover gives "fadeIn@5 alpha 1".
    std::function<void()> Note(const std::string& what) {
        return [this, what] {
            log.push_back(what + "@" +
                          std::to_string(static_cast<int>(std::lround(Time::CurrentTime() * 10))) +
                          " alpha " + std::to_string(static_cast<int>(std::lround(Cover().Color().a))));
        };
    }
    static bool CoverHidden() { return !Cover().GetGameObject()->ActiveSelf() && Cover().Color().a == 0; }
};

} // namespace

TEST_F(FlashSceneTest, FadesInCallsOnFadeInCoveredFadesOutThenOnCompleteAndOnLoadComplete) {
    FlashScene& flash = FlashScene::Instance();
    EXPECT_EQ(flash.GetTransform()->Parent(), Kelu::Common::DDOL::Instance().GetTransform());
    EXPECT_TRUE(CoverHidden());
    FlashScene::OnLoadComplete.Add([this] { log.push_back("loaded"); });
    flash.PlayFlash(0.5f, Note("fadeIn"), Note("complete"));
    EXPECT_TRUE(Cover().GetGameObject()->ActiveSelf());
    EXPECT_TRUE(log.empty()) << "nothing runs inside the call";
    Frames(2, 0.1f);
    // The duration applies to each half of the flash. At 0.2 s the fade-in is 0.2 / 0.5 = 0.4
    // done; at 0.8 s the fade-out is 0.3 / 0.5 = 0.6 done, and one minus in-sine leaves the
    // cosine.
    EXPECT_NEAR(Cover().Color().a, std::sin(3.14159265f / 2 * 0.4f), 1e-4) << "out-sine on the way in";
    Frames(6, 0.1f);
    EXPECT_NEAR(Cover().Color().a, std::cos(3.14159265f / 2 * 0.6f), 1e-4) << "in-sine on the way out";
    Frames(10, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"fadeIn@5 alpha 1", "complete@10 alpha 0", "loaded"}));
    EXPECT_TRUE(CoverHidden());
}

TEST_F(FlashSceneTest, FlashesMayOverlapAndTheFirstToEndHidesTheCover) {
    FlashScene& flash = FlashScene::Instance();
    flash.PlayFlash(0.5f, Note("first in"), Note("first done"));
    Frames(3, 0.1f);
    // Starts at 0.3 s with halves of 0.3 s, so it peaks at 0.6 s and ends at 0.9 s, before the
    // first flash ends at 1.0 s. Both still run all their callbacks.
    flash.PlayFlash(0.3f, Note("second in"), Note("second done"));
    EXPECT_EQ(Cover().Color().a, 0) << "the second flash starts from alpha 0 at once";
    Frames(20, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"first in@5 alpha 1", "second in@6 alpha 1",
                                             "second done@9 alpha 0", "first done@10 alpha 0"}));
    EXPECT_TRUE(CoverHidden());
    flash.PlayFlash(0.1f);
    Frames(3, 0.1f);
    EXPECT_TRUE(CoverHidden());
}

TEST_F(FlashSceneTest, TheShownCoverTakesEveryTap) {
    auto* canvasObject = GameObject::CreateUI("Screen");
    canvasObject->AddComponent<Canvas>();
    auto* button = GameObject::CreateUI("Button", canvasObject->GetTransform());
    auto* rect = RectTransform::Ensure(*button);
    // Anchors in opposite corners with no size delta stretch the button over its whole parent.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    button->AddComponent<Image>();
    Vector2 middle{540, 960};
    Frames(1);
    ASSERT_EQ(EventSystem::ObjectAt(middle), button);
    FlashScene::Instance().PlayFlash(0.2f);
    Frames(1, 0.1f);
    EXPECT_EQ(EventSystem::ObjectAt(middle), Cover().GetGameObject());
    Frames(5, 0.1f);
    EXPECT_EQ(EventSystem::ObjectAt(middle), button);
}

TEST_F(FlashSceneTest, TakesTheMainCameraOnceUnlessTheLoadingScreenManagerExists) {
    // The camera has to exist before the first use of the flash instance, which picks up the main
    // camera when it is made.
    Camera* first = MainCamera("Main camera");
    auto* canvas = FlashScene::Instance().GetComponent<Canvas>();
    EXPECT_EQ(canvas->WorldCamera(), first);
    EXPECT_EQ(canvas->SortingOrder(), 1000);
    testsupport::LoadSceneNow("Other");
    EXPECT_NE(canvas->WorldCamera(), Camera::Main()) << "no manager, no re-attachment";

    // Once this manager exists, a scene load hands the new main camera to the cover's canvas.
    Kelu::Common::LoadSceneManager::Instance();
    testsupport::LoadSceneNow("Other");
    EXPECT_EQ(canvas->WorldCamera(), Camera::Main());
}
