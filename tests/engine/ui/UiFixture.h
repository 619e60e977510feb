#pragma once
// A fresh engine with a portrait screen, helpers to build interface elements, and taps that go
// through the input phase like a finger's.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/EngineFixture.h"

#include <string>

namespace uitest {

using namespace engine;

class UiTest : public testsupport::EngineTest {
protected:
    // An overlay canvas at pixel scale: world coordinates are screen pixels.
    Canvas* OverlayCanvas(const std::string& name = "Canvas") {
        auto* go = GameObject::CreateUI(name);
        return go->AddComponent<Canvas>();
    }

    // A main camera at z = -10 showing 100 pixels per world unit on the 1920-pixel-high screen.
    Camera* MainCamera() {
        auto* go = GameObject::Create("Main Camera");
        go->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        camera->SetOrthographicSize(9.6f);
        camera->SetIsMain(true);
        return camera;
    }

    Canvas* CameraCanvas(Camera* camera, float planeDistance = 10, const std::string& name = "Canvas") {
        Canvas* canvas = OverlayCanvas(name);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(planeDistance);
        return canvas;
    }

    // An element centred at `position` from its parent's centre.
    static RectTransform* Element(const std::string& name, Transform* parent, Vector2 position = {},
                                  Vector2 size = {100, 100}) {
        auto* go = GameObject::CreateUI(name, parent);
        auto* rt = RectTransform::Ensure(*go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    static Image* ImageAt(const std::string& name, Transform* parent, Vector2 position = {},
                          Vector2 size = {100, 100}) {
        return Element(name, parent, position, size)->GetGameObject()->AddComponent<Image>();
    }

    static Button* ButtonAt(const std::string& name, Transform* parent, Vector2 position = {},
                            Vector2 size = {100, 100}) {
        Image* image = ImageAt(name, parent, position, size);
        return image->GetGameObject()->AddComponent<Button>();
    }

    // A scroll view "Scroll", 400 square, centred at `position`, masking its content: "Content", as
    // wide as the view and 1000 high, its top at the view's top.
    static ScrollRect* ScrollView(Transform* parent, Vector2 position = {0, -500}) {
        RectTransform* view = Element("Scroll", parent, position, {400, 400});
        view->GetGameObject()->AddComponent<Image>();
        view->GetGameObject()->AddComponent<RectMask2D>();
        auto* scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        RectTransform* content = Element("Content", view);
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        scroll->SetContent(content);
        return scroll;
    }

    static Vector2 ScreenCentre(const RectTransform* rt, const Camera* camera = nullptr) {
        auto corners = rt->GetWorldCorners();
        Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        return camera ? Vector2(camera->WorldToScreenPoint(centre)) : Vector2(centre);
    }

    static std::string TopAt(Vector2 screen) {
        GameObject* go = EventSystem::ObjectAt(screen);
        return go ? go->Name() : "(nothing)";
    }

    // Down in one frame, up in the next.
    static void Tap(Vector2 screen, int finger = 0) {
        Input::SimulateTap(screen, finger);
        Frames(2);
    }
};

} // namespace uitest
