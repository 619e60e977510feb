// The driver's eyes on the picture: `screenshot FILE.png` writes the current frame, drawn by the same
// renderer as the window, as a PNG; `pixel X Y` prints the colour of one screen pixel and
// `ink X Y W H` whether a region holds anything but the colour of its bottom-left pixel, so that a
// script can check what a player would see. Nothing is stepped: the picture is what the last frame
// left. "RenderTestScene" is a small stage of sprites, masks, a label and a camera photo for them.
#include "app/DriverCommands.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/imaging/ImageConversion.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

#include <charconv>
#include <ostream>

namespace app {

namespace {

using engine::Vector2;
using engine::Vector3;

bool ParseInts(const std::vector<std::string>& args, std::vector<int>& out) {
    for (const std::string& a : args) {
        int v = 0;
        auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
        if (a.empty() || ec != std::errc() || end != a.data() + a.size()) return false;
        out.push_back(v);
    }
    return true;
}

std::string Describe(engine::Color32 c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " + std::to_string(c.a);
}

bool Screenshot(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    const std::string path = RestOfLine(args);
    if (path.empty()) {
        error = "screenshot needs the file to write (FILE.png)";
        return false;
    }
    const engine::FrameImage frame = engine::FrameRenderer::RenderScreen();
    const std::vector<uint8_t> png = engine::ImageConversion::EncodeToPNG(*frame.ToTexture());
    if (!engine::Files::WriteAllBytesAtomic(path, png)) {
        error = "cannot write the screenshot to '" + path + "'";
        return false;
    }
    out << "screenshot " << frame.width << "x" << frame.height << " " << path << "\n";
    return true;
}

bool Pixel(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    std::vector<int> v;
    const engine::FrameImage frame = engine::FrameRenderer::RenderScreen();
    if (args.size() != 2 || !ParseInts(args, v) || v[0] < 0 || v[1] < 0 || v[0] >= frame.width ||
        v[1] >= frame.height) {
        error = "pixel needs a screen point X Y inside the screen (pixels from the bottom-left)";
        return false;
    }
    out << "pixel " << v[0] << "," << v[1] << ": " << Describe(frame.At(v[0], v[1])) << "\n";
    return true;
}

// Pixels that differ from the paper (the region's bottom-left pixel) by more than a rounding's worth.
bool Ink(const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    std::vector<int> v;
    const engine::FrameImage frame = engine::FrameRenderer::RenderScreen();
    if (args.size() != 4 || !ParseInts(args, v) || v[0] < 0 || v[1] < 0 || v[2] < 1 || v[3] < 1 ||
        v[0] + v[2] > frame.width || v[1] + v[3] > frame.height) {
        error = "ink needs a region X Y W H inside the screen (pixels from the bottom-left)";
        return false;
    }
    const engine::Color32 paper = frame.At(v[0], v[1]);
    auto differs = [&](engine::Color32 c) {
        auto d = [](int a, int b) { return a > b ? a - b : b - a; };
        return d(c.r, paper.r) + d(c.g, paper.g) + d(c.b, paper.b) + d(c.a, paper.a) > 8;
    };
    int ink = 0;
    for (int y = v[1]; y < v[1] + v[3]; ++y)
        for (int x = v[0]; x < v[0] + v[2]; ++x)
            if (differs(frame.At(x, y))) ++ink;
    out << "ink " << v[0] << "," << v[1] << " " << v[2] << "x" << v[3] << ": ";
    if (ink == 0)
        out << "none\n";
    else
        out << "some (" << ink << " of " << v[2] * v[3] << " pixels)\n";
    return true;
}

// Takes the photo once its scene has started, as the chapter's finish page does.
class PhotoBooth : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::RawImage> print;

protected:
    void Start() override {
        if (!camera || !print) return;
        camera->Render();
        print->SetTexture(camera->TargetTexture());
    }
};

std::shared_ptr<engine::Sprite> Square(engine::Color32 colour, int w = 2, int h = 2) {
    auto texture = std::make_shared<engine::Texture2D>(w, h);
    texture->SetPixels32(std::vector<engine::Color32>(static_cast<size_t>(w * h), colour));
    texture->Apply();
    // One texel a world unit.
    return engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 1);
}

engine::SpriteRenderer* WorldSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite, Vector3 at,
                                    int order = 0) {
    auto* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition(at);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

engine::RectTransform* Element(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    auto* rt = engine::RectTransform::Ensure(*go);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// At 1080 × 1920 a world unit is 100 pixels and the world's origin is the screen's centre:
// red and blue squares overlapping at (290, 1560), a green bar seen only through a sprite mask at
// (740..940, 1510..1610), a yellow bar clipped by a rect mask to (340..740, 1110..1210), a label
// in (240..840, 800..920), and the photo of an orange square on magenta in (390..690, 310..610).
void BuildRenderTestScene(engine::Scene&) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(9.6f);
    camera->SetIsMain(true);
    camera->SetBackgroundColor({0.1f, 0.1f, 0.2f, 1});

    WorldSprite("Back", Square({255, 0, 0, 255}), {-3, 6, 0}, 0);
    WorldSprite("Front", Square({0, 0, 255, 255}), {-2, 6, 0}, 1);
    auto* window = engine::GameObject::Create("Window");
    window->GetTransform()->SetPosition({3, 6, 0});
    window->AddComponent<engine::SpriteMask>()->SetSprite(Square({255, 255, 255, 255}));
    WorldSprite("Inside", Square({0, 255, 0, 255}, 4, 1), {3, 6, 0})
        ->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);

    auto* photoObject = engine::GameObject::Create("Photo Camera");
    photoObject->GetTransform()->SetPosition({100, 0, -10});
    auto* photoCamera = photoObject->AddComponent<engine::Camera>();
    photoCamera->SetOrthographicSize(2);
    photoCamera->SetBackgroundColor({1, 0, 1, 1});
    photoCamera->SetTargetTexture(std::make_shared<engine::RenderTexture>(128, 128, 24));
    photoCamera->SetEnabled(false);
    WorldSprite("Subject", Square({255, 128, 0, 255}), {100, 0, 0});

    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    engine::Transform* root = canvasObject->GetTransform();

    engine::RectTransform* clip = Element("Clip", root, {0, 200}, {400, 100});
    clip->GetGameObject()->AddComponent<engine::RectMask2D>();
    Element("Bar", clip, {0, 0}, {800, 60})->GetGameObject()->AddComponent<engine::Image>()->SetColor({1, 1, 0, 1});

    auto* label = Element("Caption", root, {0, -100}, {600, 120})->GetGameObject()->AddComponent<engine::RichTextLabel>();
    label->SetText("Dress <color=#FF80C0>up</color>!");
    label->SetFontSize(60);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor({1, 1, 1, 1});

    auto* print = Element("Photo", root, {0, -500}, {300, 300})->GetGameObject()->AddComponent<engine::RawImage>();
    auto* booth = canvasObject->AddComponent<PhotoBooth>();
    booth->camera = photoCamera;
    booth->print = print;
}

const DriverModule screenshotCommands([] {
    engine::SceneManager::RegisterScene("RenderTestScene", BuildRenderTestScene);
    RegisterDriverCommand("screenshot", Screenshot);
    RegisterDriverCommand("pixel", Pixel);
    RegisterDriverCommand("ink", Ink);
});

} // namespace

} // namespace app
