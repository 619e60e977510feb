// One full 1080 × 1920 frame of a busy screen, drawn by the renderer the window and the screenshots
// use: a background, a dressed character of 15 layers, and a canvas with a scroll view whose masked
// viewport holds 40 buttons, each with an icon and a label. It is set against the least a frame of
// that size can cost: one plain copy of its pixels.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollRect.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::Vector2;

// The rows below hold five buttons each, so 40 make eight rows. The last row sits at 580 - 7 * 160
// = -540, and the 1300-high content has room for it; a higher count needs a taller content.
constexpr int Buttons = 40;

struct Layer {
    const char* art;
    engine::Vector3 position;
    int order;
};

// Where the catalogues put these items on the doll, and their layers.
constexpr Layer Outfit[] = {
    {"hair-500-back", {0, 3.2f, 0}, -1}, {"skin-1", {0, 0, 0}, 1},          {"socks-1", {0, -3.2f, 0}, 2},
    {"pants-501", {0, -1.4f, 0}, 3},     {"shoes-1", {0, -3.6f, 0}, 4},     {"shirt-501", {0, 1.1f, 0}, 5},
    {"jacket-1", {0, 1.1f, 0}, 6},       {"scarf-1", {0, 2.1f, 0}, 7},      {"gloves-1", {0, -0.4f, 0}, 8},
    {"bag-1", {1.2f, 0, 0}, 9},          {"makeup-0", {0, 3.0f, 0}, 10},    {"makeup-2", {0, 2.6f, 0}, 11},
    {"earrings-1", {0, 2.8f, 0}, 12},    {"hair-500", {0, 3.2f, 0}, 13},    {"hat-1", {0, 4.1f, 0}, 15},
};

// A null parent puts the sprite at the root of the scene, where its local position is its world
// position. The outfit layers pass the character instead, so their positions are offsets from it.
void World(const char* art, engine::Vector3 position, int order, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(art, parent);
    go->GetTransform()->SetLocalPosition(position);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::SpriteLibrary::Load(art));
    renderer->SetSortingOrder(order);
}

// The object comes from a plain Create, so Ensure has to supply the RectTransform before a size or
// a position can be set.
engine::RectTransform* Element(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Ensure(*go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// The art name serves twice, as the object's name and as the sprite to load. The size comes from
// the caller, not from the sprite.
engine::Image* Picture(const std::string& art, engine::Transform* parent, Vector2 position, Vector2 size) {
    auto* image = Element(art, parent, position, size)->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(engine::SpriteLibrary::Load(art));
    return image;
}

void BuildBusyScreen() {
    engine::Screen::SetResolution(1080, 1920);
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(9.6f);
    World("backgr-1", {0, 0, 10}, 0, nullptr);
    engine::Transform* doll = engine::GameObject::Create("Character")->GetTransform();
    // The layer offsets add to this: the hat at 4.1 ends up at 7.6, the shoes at -3.6 end up at
    // -0.1.
    doll->SetPosition({0, 3.5f, 0});
    for (const Layer& layer : Outfit)
        World(layer.art, layer.position, layer.order, doll);

    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    // Above 15, the highest order in the outfit, so that the canvas sorts over the character.
    canvas->SetSortingOrder(20);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    // The reference equals the resolution set above, so the scale is 1 and the sizes below are
    // screen pixels.
    scaler->SetReferenceResolution({1080, 1920});
    engine::Transform* root = canvasObject->GetTransform();

    engine::Image* panel = Picture("ui-panel", root, {0, -620}, {1040, 640});
    panel->SetType(engine::ImageType::Sliced);
    engine::RectTransform* viewport = Element("Viewport", panel->GetTransform(), {0, 0}, {1000, 600});
    // The mask sits on the viewport and not on the panel, so it clips the scrolled content while
    // the panel's frame around it stays whole.
    viewport->GetGameObject()->AddComponent<engine::RectMask2D>();
    engine::RectTransform* content = Element("Content", viewport, {0, -100}, {1000, 1300});
    auto* scroll = panel->GetGameObject()->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    const std::vector<std::string> icons = {"shirt-501-icon", "pants-501-icon", "hair-500-icon", "hat-1-icon",
                                            "shoes-1-icon"};
    for (int i = 0; i < Buttons; ++i) {
        // Steps of 200 across and 160 down leave gaps of 20 between buttons of 180 by 140. Button
        // 7 is in column 2 of row 1, so it sits at (0, 420).
        const Vector2 at{-400.0f + 200.0f * static_cast<float>(i % 5), 580.0f - 160.0f * static_cast<float>(i / 5)};
        engine::Image* button = Picture("ui-button-pink", content, at, {180, 140});
        button->SetType(engine::ImageType::Sliced);
        // Five icons over five columns, so each column repeats one icon.
        Picture(icons[static_cast<size_t>(i) % icons.size()], button->GetTransform(), {0, 12}, {96, 96})
            ->SetPreserveAspect(true);
        engine::RectTransform* caption = Element("Label", button->GetTransform(), {0, -48}, {170, 40});
        auto* label = caption->GetGameObject()->AddComponent<engine::RichTextLabel>();
        // The amounts run from 100 to 2050, so the labels differ, and the tags give each one a
        // bold and a regular part to lay out.
        label->SetText("<b>" + std::to_string(100 + i * 50) + "</b> coins");
        label->SetFontSize(26);
        label->SetAlignment(engine::TextAnchor::MiddleCenter);
        label->SetColor({0.2f, 0.1f, 0.2f, 1});
    }
    // These frames run before any timing, which keeps the components' first updates out of the
    // measured frame.
    engine::Engine::StepFrames(2, 1.0f / 60.0f);
}

void FullFrameOfABusyScreen(benchmark::State& state) {
    // The benchmark library may call this function several times with different iteration counts,
    // so each call starts from an empty engine and builds the screen anew.
    engine::Engine::Reset();
    engine::Debug::SetEchoToStderr(false);
    BuildBusyScreen();
    // Only the drawing is timed. The engine is not stepped in the loop, so each iteration draws
    // the same unchanged scene.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::FrameRenderer::RenderScreen());
    engine::Engine::Reset();
}
BENCHMARK(FullFrameOfABusyScreen)->Unit(benchmark::kMillisecond);

void PlainCopyOfAFullFrame(benchmark::State& state) {
    const std::vector<engine::Color32> source(1080 * 1920, engine::Color32{10, 20, 30, 255});
    for (auto _ : state) {
        // A new vector each round: its allocation and its first fill are timed along with the
        // copy.
        std::vector<engine::Color32> frame(source.size());
        std::memcpy(frame.data(), source.data(), source.size() * sizeof(engine::Color32));
        // With the clobber below, this keeps the compiler from dropping a copy whose result is not
        // read.
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PlainCopyOfAFullFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
