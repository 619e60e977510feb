/*
 * Builds four demo scenes and the wheel's segment template in code. RegisterDemoContent hands the
 * builder functions to the engine under fixed names. Each scene builder makes a canvas root, hangs
 * elements beneath it through the small helpers, adds the behaviours and then sets their public
 * references. The wheel scene looks its segment up by name, so the template has to be registered
 * before that scene is built.
 */
#include "studio/demo/DemoContent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "studio/common/GridControlSize.h"
#include "studio/demo/CountdownDemo.h"
#include "studio/demo/PaintDemo.h"
#include "studio/luckyspin/demo/ElementDemo.h"
#include "studio/luckyspin/demo/Manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kelu {

namespace {

// Registration and lookup share this constant, so the two names cannot drift apart.
constexpr const char* WheelSegmentTemplate = "Lucky spin segment";

engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                               engine::Vector2 size) {
    return engine::RectTransform::CreateElement(name, parent, position, size);
}

engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                    engine::Vector2 size, const std::string& text, float fontSize = 48) {
    auto* label = Element(name, parent, position, size)->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

engine::Button* ButtonWithLabel(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                const std::string& text) {
    // The coloured image and the button sit on one object; the white caption is a child of the
    // same 420 by 140 size, so its text is centred on the button.
    auto* rect = Element(name, parent, position, {420, 140});
    rect->GetGameObject()->AddComponent<engine::Image>()->SetColor({0.95f, 0.45f, 0.65f, 1});
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    Label("Label", rect, {}, {420, 140}, text)->SetColor({1, 1, 1, 1});
    return button;
}

// Returns the transform that scene content hangs from. The background is created here, which makes
// it the first child, ahead of everything the builders add.
engine::Transform* CanvasRoot(const std::string& name) {
    auto* root = engine::GameObject::CreateUI(name);
    engine::RectTransform::Ensure(*root)->SetSizeDelta({1080, 1920});
    root->AddComponent<engine::Canvas>();
    Element("Background", root->GetTransform(), {}, {1080, 1920})
        ->GetGameObject()
        ->AddComponent<engine::Image>()
        ->SetColor({0.98f, 0.93f, 0.96f, 1});
    return root->GetTransform();
}

// A white disc, so that a segment's radial fill is a slice of a round wheel.
std::shared_ptr<engine::Sprite> Disc() {
    // Made on the first call and then shared: the static pointer keeps the sprite alive, so
    // further segments cost no new texture.
    static std::shared_ptr<engine::Sprite> disc = [] {
        constexpr int Side = 256;
        auto texture = std::make_shared<engine::Texture2D>(Side, Side);
        const float radius = Side / 2.0f;
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                // Adding 0.5 measures from the pixel's centre, and the distance left to the rim,
                // clamped, becomes the alpha. Pixel (0, 128) lies 127.5 from the middle, so with
                // radius 128 it gets about 0.5, which smooths the edge. Corner (0, 0) lies about
                // 180 away and becomes fully transparent.
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
                texture->SetPixel(x, y, {1, 1, 1, std::clamp(radius - d, 0.0f, 1.0f)});
            }
        texture->Apply();
        return engine::Sprite::Create(texture, {0, 0, Side, Side}, {0.5f, 0.5f});
    }();
    return disc;
}

// Fills the root object it is given. Root and picture are both 700 by 700, the size of the "Wheel"
// element in the scene, so each segment's picture covers the whole wheel and the fill cuts out its
// share.
void BuildWheelSegment(engine::GameObject& root) {
    auto* rect = engine::RectTransform::Ensure(root);
    rect->SetSizeDelta({700, 700});
    auto* segment = root.AddComponent<LuckySpin::Demo::ElementDemo>();
    auto* image = Element("Image", rect, {}, {700, 700})->GetGameObject()->AddComponent<engine::Image>();
    image->SetSprite(Disc());
    // Just the kind of fill is chosen here. The fraction is left open, because the template does
    // not know how many values a wheel has.
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Radial360);
    segment->image = image;
    // At 250 above the centre the label stays inside the disc, whose radius at this size is 350.
    // Its text starts empty.
    segment->valueText = Label("Value", rect, {0, 250}, {200, 80}, "", 44);
}

void BuildLuckySpinDemo(engine::Scene&) {
    engine::Transform* root = CanvasRoot("LuckySpinDemo");
    Label("Title", root, {0, 800}, {1000, 120}, "Lucky wheel", 72);
    auto* wheelRect = Element("Wheel", root, {0, 150}, {700, 700});
    auto* system = root->GetGameObject()->AddComponent<LuckySpin::LuckySpinSystem>();
    system->elementTrans = wheelRect;
    // Found by name, so BuildWheelSegment must already be registered under it.
    system->elementTemplate = engine::Resources::LoadTemplate<LuckySpin::ElementBase>(WheelSegmentTemplate);
    system->values = {"10", "20", "50", "100", "200", "500", "1000", "Gift"};
    system->velocity = 360;
    system->stableTime = 0.5f;
    system->endDuration = 3;
    // The pointer above the wheel marks the zero angle that a segment comes to rest at.
    Element("Pointer", root, {0, 530}, {40, 80})
        ->GetGameObject()
        ->AddComponent<engine::Image>()
        ->SetColor({0.8f, 0.1f, 0.2f, 1});

    auto* manager = root->GetGameObject()->AddComponent<LuckySpin::Demo::Manager>();
    manager->luckySpin = system;
    manager->resultText = Label("Result", root, {0, -330}, {900, 100}, "", 64);
    manager->randomButton = ButtonWithLabel("RandomSpin", root, {-230, -520}, "Random");
    manager->spinButton = ButtonWithLabel("SpinToIndex", root, {230, -520}, "Spin to");
    auto* inputRect = Element("Index", root, {230, -680}, {420, 120});
    inputRect->GetGameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 1, 1});
    auto* input = inputRect->GetGameObject()->AddComponent<engine::InputField>();
    // Text and placeholder share one box of 400 by 110 inside the 420 by 120 field, which leaves
    // 10 free at each side and 5 above and below.
    input->SetTextComponent(Label("Text", inputRect, {}, {400, 110}, ""));
    input->SetPlaceholder(Label("Placeholder", inputRect, {}, {400, 110}, "index"));
    manager->indexInput = input;
}

// Seven cards in rows of three, centred in the last row; the button lays them out again.
void BuildGridDemo(engine::Scene&) {
    engine::Transform* root = CanvasRoot("GridDemo");
    Label("Title", root, {0, 800}, {1000, 120}, "Grid layout", 72);
    auto* viewport = Element("Viewport", root, {0, 0}, {1000, 1400});
    auto* content = Element("Content", viewport, {}, {0, 0});
    auto* grid = content->GetGameObject()->AddComponent<GridControlSize>();
    grid->mainParent = viewport;
    // Seven cards give rows of 3, 3 and 1. Three cards of 280 take 840 of the viewport's 1000,
    // leaving 160 for gaps and margins.
    grid->numberOfItemInRow = 3;
    grid->spaceOfRow = 40;
    grid->heightItem = 300;
    grid->widthItem = 280;
    grid->topDistance = 40;
    grid->botDistance = 40;
    grid->isAlignmentCenter = true;
    grid->marginAnchor = 0.02f;
    for (int i = 0; i < 7; ++i) {
        // Names and captions count from 1 while i counts from 0: i = 0 is "Card 1" in blue, i = 1
        // is "Card 2" in pink, and i = 6 is "Card 7" in blue again.
        auto* card = Element("Card " + std::to_string(i + 1), content, {}, {280, 300});
        card->GetGameObject()->AddComponent<engine::Image>()->SetColor(
            i % 2 == 0 ? engine::Color(0.55f, 0.75f, 0.95f, 1) : engine::Color(0.95f, 0.7f, 0.8f, 1));
        Label("Label", card, {}, {280, 120}, std::to_string(i + 1), 64);
    }
    auto* relayout = ButtonWithLabel("Layout", root, {0, -820}, "Lay out");
    relayout->OnClick().AddListener(engine::Delegate<void()>::Bind<&GridControlSize::ResetAllItems>(grid));
    // Comes after the loop so that all seven cards exist when they are laid out. The button runs
    // the same method, so a click repeats this first layout.
    grid->ResetAllItems();
}

void BuildCountdownDemo(engine::Scene&) {
    engine::Transform* root = CanvasRoot("CountdownDemo");
    Label("Title", root, {0, 800}, {1000, 120}, "Countdown", 72);
    auto* demo = root->GetGameObject()->AddComponent<CountdownDemo>();
    // Both labels are created empty; CountdownDemo::Start fills them with the zero time and
    // "Stopped".
    demo->timeText = Label("Time", root, {0, 200}, {900, 200}, "", 140);
    demo->stateText = Label("State", root, {0, 20}, {900, 100}, "", 56);
    demo->startButton = ButtonWithLabel("Start", root, {-230, -300}, "Start 10 s");
    demo->pauseButton = ButtonWithLabel("Pause", root, {230, -300}, "Pause");
    demo->stopButton = ButtonWithLabel("Stop", root, {0, -480}, "Stop");
}

// A white canvas to paint on with three colours and a button that clears it.
void BuildPaintDemo(engine::Scene&) {
    engine::Transform* root = CanvasRoot("PaintDemo");
    Label("Title", root, {0, 850}, {1000, 120}, "Paint with your finger", 64);
    auto* canvasRect = Element("Canvas", root, {0, 80}, {900, 1200});
    auto* demo = canvasRect->GetGameObject()->AddComponent<PaintDemo>();
    // PaintDemo::Awake copies canvas and canvasSize into the painting once, so both must be set
    // before it runs; a later change would not reach the painting by itself.
    demo->canvas = canvasRect->GetGameObject()->AddComponent<engine::RawImage>();
    demo->canvasSize = {900, 1200};
    const std::pair<const char*, engine::Color> colours[] = {
        {"Pink", {0.95f, 0.3f, 0.6f, 1}}, {"Blue", {0.2f, 0.4f, 0.95f, 1}}, {"Black", {0, 0, 0, 1}}};
    // Buttons 200 wide placed every 220 leave gaps of 20. The three centres fall at -330, -110 and
    // 110, and a fourth colour would land at 330.
    float x = -330;
    for (const auto& [name, colour] : colours) {
        auto* button = Element(name, root, {x, -640}, {200, 120});
        button->GetGameObject()->AddComponent<engine::Image>()->SetColor(colour);
        // Stores each button beside its colour without adding a listener; PaintDemo::Start goes
        // through the pairs and connects them.
        demo->colourButtons.emplace_back(button->GetGameObject()->AddComponent<engine::Button>(), colour);
        x += 220;
    }
    demo->resetButton = ButtonWithLabel("Clear", root, {0, -820}, "Clear");
}

} // namespace

// Has to run before one of these names is loaded. The builders are passed as functions, not called
// here.
void RegisterDemoContent() {
    engine::Resources::RegisterUITemplate(WheelSegmentTemplate, BuildWheelSegment);
    engine::SceneManager::RegisterScene("LuckySpinDemo", BuildLuckySpinDemo);
    engine::SceneManager::RegisterScene("GridDemo", BuildGridDemo);
    engine::SceneManager::RegisterScene("CountdownDemo", BuildCountdownDemo);
    engine::SceneManager::RegisterScene("PaintDemo", BuildPaintDemo);
}

} // namespace Kelu
