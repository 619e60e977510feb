// The interface's two hot paths: finding what a tap lands on among 2,000 elements, and laying out
// a 200-cell grid. The hit test is set against the least it could cost: testing 2,000 screen
// rectangles known in advance, with no tree to walk and no transforms to compose. A tap right after
// an element moved shows what the hit test pays to walk the canvas again.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int Panels = 40;
constexpr int ItemsPerPanel = 49; // 40 panels + 1,960 items = 2,000 elements
constexpr int Cells = 200;

void FreshEngine() {
    engine::Engine::Reset();
    engine::Debug::SetEchoToStderr(false);
}

engine::RectTransform* Element(engine::Transform* parent, engine::Vector2 position, engine::Vector2 size) {
    auto* go = engine::GameObject::CreateUI("Element", parent);
    auto* rt = engine::RectTransform::Ensure(*go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    go->AddComponent<engine::Image>();
    return rt;
}

// A camera canvas as the game's screens are, with panels in a column of rows and small items in
// each panel, so that a tap in the middle lies over several of them.
engine::Transform* BuildScreen() {
    auto* cameraObject = engine::GameObject::Create("Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(9.6f);
    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10);
    engine::Transform* root = canvasObject->GetTransform();
    for (int p = 0; p < Panels; ++p) {
        engine::RectTransform* panel =
            Element(root, {0, 960.0f - 48.0f * static_cast<float>(p) - 24}, {1080, 96});
        for (int i = 0; i < ItemsPerPanel; ++i)
            Element(panel, {-540.0f + 22.0f * static_cast<float>(i), 0}, {60, 60});
    }
    return root;
}

void HitTestTapOver2000Elements(benchmark::State& state) {
    FreshEngine();
    BuildScreen();
    engine::Vector2 tap{540, 960};
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::EventSystem::RaycastAll(tap));
    state.counters["hits"] = static_cast<double>(engine::EventSystem::RaycastAll(tap).size());
    engine::Engine::Reset();
}
BENCHMARK(HitTestTapOver2000Elements);

void HitTestTapAfterAMove(benchmark::State& state) {
    FreshEngine();
    engine::Transform* root = BuildScreen();
    auto* moved = static_cast<engine::RectTransform*>(root->GetChild(0)->GetChild(0));
    engine::Vector2 tap{540, 960};
    float x = 0;
    for (auto _ : state) {
        x = x == 0 ? 1 : 0;
        moved->SetAnchoredPosition({-540.0f + x, 0});
        benchmark::DoNotOptimize(engine::EventSystem::RaycastAll(tap));
    }
    engine::Engine::Reset();
}
BENCHMARK(HitTestTapAfterAMove);

void RectTestOf2000KnownRects(benchmark::State& state) {
    std::vector<engine::Rect> rects;
    for (int p = 0; p < Panels; ++p) {
        float y = 1920.0f - 48.0f * static_cast<float>(p) - 48;
        rects.emplace_back(0, y - 24, 1080, 96);
        for (int i = 0; i < ItemsPerPanel; ++i)
            rects.emplace_back(22.0f * static_cast<float>(i) - 30, y - 30, 60, 60);
    }
    engine::Vector2 tap{540, 960};
    for (auto _ : state) {
        std::vector<int> hits;
        for (size_t i = 0; i < rects.size(); ++i)
            if (rects[i].Contains(tap)) hits.push_back(static_cast<int>(i));
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(RectTestOf2000KnownRects);

void LayoutRebuildOf200CellGrid(benchmark::State& state) {
    FreshEngine();
    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* content = engine::GameObject::CreateUI("Content", canvasObject->GetTransform());
    auto* rt = engine::RectTransform::Ensure(*content);
    rt->SetSizeDelta({1000, 4000});
    auto* grid = content->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({180, 180});
    grid->SetSpacing({20, 20});
    grid->SetPadding({10, 10, 20, 20});
    for (int i = 0; i < Cells; ++i) {
        auto* cell = engine::GameObject::CreateUI("Cell", content->GetTransform());
        cell->AddComponent<engine::Image>();
    }
    for (auto _ : state)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    state.counters["cells"] = static_cast<double>(grid->RectChildren().size());
    engine::Engine::Reset();
}
BENCHMARK(LayoutRebuildOf200CellGrid);

} // namespace

BENCHMARK_MAIN();
