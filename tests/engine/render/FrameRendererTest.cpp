/*
 * Renders small scenes into memory and compares chosen pixels with the colours expected there; two
 * further tests check text layout by its measurements. The fixture's helpers fix the scale:
 * overlay canvases use one unit a pixel, and world scenes use WorldCamera, whose view Px and Py
 * turn into pixels. Scenes are built first, in many tests advanced with Frames, and then drawn by
 * RenderScreen or, for a target texture, by the camera itself. Pixel rows count upwards from the
 * bottom left corner, so a larger y is higher on the screen.
 */
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

// The whole screen of these tests. Pixel positions written as plain numbers, such as 100,200 for
// the centre, depend on this size.
constexpr int W = 200;
constexpr int H = 400;
constexpr Color32 Black{0, 0, 0, 255};

// The tolerance is inclusive and applies to each channel on its own, alpha too.
bool Near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

// Three steps a channel leave room for rounding, such as half of 255 becoming 127 or 128. It takes
// two arguments because EXPECT_PRED2 calls it that way.
bool Close(Color32 a, Color32 b) {
    return Near(a, b, 3);
}

// Colours written with braces need parentheses around them at the call, since the preprocessor
// would split them at their commas. The image expression is evaluated more than once, so pass a
// variable and not a render call. More text can be streamed after it.
#define EXPECT_PIXEL(image, x, y, colour) \
    EXPECT_PRED2(Close, (image).At(x, y), colour) << "at " << (x) << "," << (y) << " is " << Show((image).At(x, y))

// The texel count matters only together with the sprite's pixels per unit: 4 texels at 4 a unit
// make a sprite one unit wide.
std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture2D>(w, h);
    t->SetPixels32(std::vector<Color32>(static_cast<size_t>(w * h), c));
    t->Apply();
    return t;
}

// Left half red, right half blue: shows mirroring and turning.
std::shared_ptr<Sprite> TwoTone(float pixelsPerUnit = 10) {
    auto t = std::make_shared<Texture2D>(10, 10);
    std::vector<Color32> px;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            px.push_back(x < 5 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
    t->SetPixels32(px);
    t->Apply();
    // At the default of 10 pixels a unit the sprite is one unit square, turning and flipping about
    // its centre.
    return Sprite::Create(t, {0, 0, 10, 10}, {0.5f, 0.5f}, pixelsPerUnit);
}

class FrameRendererTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set after the base set-up and before any canvas or camera exists, so that all of them
        // are laid out for this size.
        Screen::SetResolution(W, H);
    }

    // An overlay canvas covering the screen, one canvas unit a pixel.
    Transform* Overlay(const std::string& name = "Canvas") {
        auto* go = GameObject::CreateUI(name);
        go->AddComponent<Canvas>();
        return go->GetTransform();
    }

    // An element of the given size centred at a point given from the parent's centre.
    static RectTransform* Element(Transform* parent, Vector2 centre, Vector2 size, const std::string& name = "E") {
        auto* go = GameObject::CreateUI(name, parent);
        auto* rt = RectTransform::Ensure(*go);
        // The size delta is the full size here because the element's anchors meet in one point;
        // with stretched anchors it would be added to the parent's size.
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(centre);
        return rt;
    }

    // Without a sprite the image is a plain rectangle, so the pixels inside it show exactly the
    // colour given.
    static Image* Box(Transform* parent, Vector2 centre, Vector2 size, Color colour) {
        auto* image = Element(parent, centre, size)->GetGameObject()->AddComponent<Image>();
        image->SetColor(colour);
        return image;
    }

    // A camera at the origin looking along +z, 10 units high over the screen's 400 pixels.
    static Camera* WorldCamera(Color background = {0, 0, 0, 1}) {
        auto* go = GameObject::Create("Camera");
        // Moved back along z so that sprites at z 0 lie in front of the camera.
        go->GetTransform()->SetPosition({0, 0, -10});
        auto* camera = go->AddComponent<Camera>();
        // This is half the visible height: 5 units up and 5 down make 10 units over 400 pixels, or
        // 40 pixels a unit.
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(background);
        return camera;
    }

    static SpriteRenderer* WorldSprite(std::shared_ptr<Sprite> sprite, Vector3 at, int order = 0) {
        auto* go = GameObject::Create("Sprite");
        go->GetTransform()->SetPosition(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(std::move(sprite));
        r->SetSortingOrder(order);
        return r;
    }

    // Screen pixel of a world point seen by WorldCamera: 40 pixels a unit, centred.
    static int Px(float worldX) { return static_cast<int>(W / 2 + worldX * 40); }
    // World y 3 becomes 200 + 120 = 320, in the upper part of the image.
    static int Py(float worldY) { return static_cast<int>(H / 2 + worldY * 40); }
};

TEST_F(FrameRendererTest, AScreenWithoutCamerasOrCanvasesIsBlack) {
    FrameImage frame = FrameRenderer::RenderScreen();
    ASSERT_EQ(frame.width, W);
    ASSERT_EQ(frame.height, H);
    // Two opposite corners show that the whole frame was cleared, not just its start.
    EXPECT_PIXEL(frame, 0, 0, Black);
    EXPECT_PIXEL(frame, W - 1, H - 1, Black);
}

TEST_F(FrameRendererTest, ElementsDrawInSiblingOrderWithChildrenOverParents) {
    Transform* canvas = Overlay();
    // Covers x 50 to 150 and y 150 to 250. The next two boxes overlap its right and left edges, so
    // a wrong order or a wrongly drawn box changes a pixel.
    Image* back = Box(canvas, {0, 0}, {100, 100}, {1, 0, 0, 1});
    Box(back->GetTransform(), {0, 0}, {20, 20}, {0, 1, 0, 1});
    Box(canvas, {40, 0}, {40, 40}, {0, 0, 1, 1});
    Box(canvas, {-40, 0}, {40, 40}, {1, 1, 1, 1})->GetGameObject()->SetActive(false);
    Frames();
    FrameImage f = FrameRenderer::RenderScreen();
    EXPECT_PIXEL(f, 100, 200, (Color32{0, 255, 0, 255}));   // the child over its parent
    EXPECT_PIXEL(f, 140, 200, (Color32{0, 0, 255, 255}));   // the later sibling over the earlier one
    EXPECT_PIXEL(f, 60, 200, (Color32{255, 0, 0, 255}));    // a switched-off element draws nothing
    EXPECT_PIXEL(f, 100, 260, Black);                       // outside every element
    // One pixel inside the corner of the box, while the check after it looks one pixel beyond the
    // left edge.
    EXPECT_PIXEL(f, 100 - 49, 200 + 49, (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(f, 100 - 51, 200, Black);
}

TEST_F(FrameRendererTest, TranslucencyGroupsAndMasksShapeWhatShows) {
    Transform* canvas = Overlay();
    // A white sheet over the whole screen, so that darkening and blending become visible.
    Box(canvas, {0, 0}, {200, 400}, {1, 1, 1, 1});
    // A half-black cover darkens what lies under it.
    Box(canvas, {-50, 100}, {40, 40}, {0, 0, 0, 0.5f});
    // A group at half alpha halves everything under it.
    auto* group = Element(canvas, {50, 100}, {40, 40});
    group->GetGameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Box(group, {0, 0}, {40, 40}, {1, 0, 0, 1});
    // A mask clips its child at its edge.
    auto* mask = Element(canvas, {0, -100}, {40, 40});
    mask->GetGameObject()->AddComponent<RectMask2D>();
    // The child is 100 wide but the mask lets through only 40, which is x 80 to 120. The checks at
    // 19 and 21 pixels from the centre lie on either side of that edge.
    Box(mask, {0, 0}, {100, 20}, {0, 0, 1, 1});
    Frames();
    FrameImage f = FrameRenderer::RenderScreen();
    // Half of white and half of black give 127.5 in each channel.
    EXPECT_PIXEL(f, 50, 300, (Color32{128, 128, 128, 255}));
    // Red at half strength over white keeps full red, and halves green and blue.
    EXPECT_PIXEL(f, 150, 300, (Color32{255, 128, 128, 255}));
    EXPECT_PIXEL(f, 100, 100, (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(f, 100 + 19, 100, (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(f, 100 + 21, 100, (Color32{255, 255, 255, 255}));
    EXPECT_PIXEL(f, 100 - 21, 100, (Color32{255, 255, 255, 255}));
}

TEST_F(FrameRendererTest, OverlayCanvasesSortByLayerThenOrderOverCameras) {
    SortingLayers::Add("Popup");
    WorldCamera({0, 1, 0, 1});
    // The canvases are created from front to back, so drawing in creation order would hide this
    // one. Its sorting layer must win although its order is 0 and the next canvas has 5. The boxes
    // grow from 40 to 60 to 80, which leaves a visible ring of each lower canvas.
    Transform* top = Overlay("Top");
    top->GetGameObject()->GetComponent<Canvas>()->SetSortingLayerName("Popup");
    Box(top, {0, 0}, {40, 40}, {1, 0, 0, 1});
    Transform* high = Overlay("High");
    high->GetGameObject()->GetComponent<Canvas>()->SetSortingOrder(5);
    Box(high, {0, 0}, {60, 60}, {0, 0, 1, 1});
    Transform* low = Overlay("Low");
    Box(low, {0, 0}, {80, 80}, {1, 1, 0, 1});
    Frames();
    FrameImage f = FrameRenderer::RenderScreen();
    EXPECT_PIXEL(f, 100, 200, (Color32{255, 0, 0, 255}));
    // The point 25 from the centre is outside the red box, which ends at 20, and inside the blue
    // one, which ends at 30.
    EXPECT_PIXEL(f, 100 + 25, 200, (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(f, 100 + 35, 200, (Color32{255, 255, 0, 255}));
    // Far from the boxes the camera's background shows, so the overlays are drawn over the
    // camera's picture without clearing it.
    EXPECT_PIXEL(f, 5, 5, (Color32{0, 255, 0, 255}));
}

TEST_F(FrameRendererTest, WorldSpritesSortFlipTurnAndTint) {
    WorldCamera();
    // Drawn later in the list but lower in order: covered by the one above it.
    WorldSprite(TwoTone(), {0, 3, 0}, 1);
    // The same size and place as the sprite before it, so any green showing there means the
    // sorting order was ignored.
    WorldSprite(Sprite::Create(Solid(4, 4, {0, 255, 0, 255}), {0, 0, 4, 4}, {0.5f, 0.5f}, 4), {0, 3, 0}, 0);
    // Flipping swaps the halves, so blue is expected on the left and red on the right.
    WorldSprite(TwoTone(), {0, 0, 0})->SetFlipX(true);
    auto* turned = WorldSprite(TwoTone(), {0, -3, 0});
    turned->GetTransform()->SetEulerAngles({0, 0, 90});
    // Reaches from x -2.3 to -1.3, clear of the turned sprite beside it. Tint and alpha multiply:
    // over black, red gives 255 × 0.5 = 128, and green 255 × 0.5 × 0.5 = 64.
    WorldSprite(Sprite::Create(Solid(4, 4, {255, 255, 255, 255}), {0, 0, 4, 4}, {0.5f, 0.5f}, 4), {-1.8f, -3, 0})
        ->SetColor({1, 0.5f, 0, 0.5f});
    Frames();
    FrameImage f = FrameRenderer::RenderScreen();
    EXPECT_PIXEL(f, Px(-0.3f), Py(3), (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(f, Px(0.3f), Py(3), (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(f, Px(-0.3f), Py(0), (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(f, Px(0.3f), Py(0), (Color32{255, 0, 0, 255}));
    // A quarter turn anticlockwise puts the left half at the bottom.
    EXPECT_PIXEL(f, Px(0), Py(-3.3f), (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(f, Px(0), Py(-2.7f), (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(f, Px(-1.8f), Py(-3), (Color32{128, 64, 0, 255}));
    // Pixel 180 is still on the screen, but beyond the right edge of the flipped sprite, which
    // ends at 0.5.
    EXPECT_PIXEL(f, Px(2), Py(0), Black);
}

TEST_F(FrameRendererTest, SpriteMasksLetSpritesShowInsideOrOutside) {
    WorldCamera();
    auto* maskObject = GameObject::Create("Mask");
    // A one-unit window at the origin.
    maskObject->AddComponent<SpriteMask>()->SetSprite(
        Sprite::Create(Solid(2, 2, {255, 255, 255, 255}), {0, 0, 2, 2}, {0.5f, 0.5f}, 2));
    // Six texels at 2 a unit make it 3 units wide, so it reaches 1 unit past the window on both
    // sides.
    auto wide = Sprite::Create(Solid(6, 2, {255, 0, 0, 255}), {0, 0, 6, 2}, {0.5f, 0.5f}, 2);
    WorldSprite(wide, {0, 0, 0})->SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    auto blue = Sprite::Create(Solid(6, 2, {0, 0, 255, 255}), {0, 0, 6, 2}, {0.5f, 0.5f}, 2);
    // Lies over the red sprite but a little higher, from y -0.3 to 0.7.
    WorldSprite(blue, {0, 0.2f, 0})->SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    Frames();
    FrameImage f = FrameRenderer::RenderScreen();
    // Both sprites cover this point, and only the one shown inside the mask may appear.
    EXPECT_PIXEL(f, Px(0), Py(0), (Color32{255, 0, 0, 255}));
    // Beyond the window's edge at x 0.5 the roles are reversed, so blue is seen.
    EXPECT_PIXEL(f, Px(1.2f), Py(0.2f), (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(f, Px(1.2f), Py(-0.6f), Black);  // the red one outside the window
    EXPECT_PIXEL(f, Px(-1.2f), Py(0.2f), (Color32{0, 0, 255, 255}));
}

TEST_F(FrameRendererTest, ParticlesShowAsTheirSpritesWhileTheyLive) {
    WorldCamera();
    auto* go = GameObject::Create("Sparkles");
    go->GetTransform()->SetPosition({1, 1, 0});
    auto* system = go->AddComponent<ParticleSystem>();
    system->SetStartLifetime(1);
    auto* look = go->AddComponent<ParticleSystemRenderer>();
    look->sprite = Sprite::Create(Solid(2, 2, {255, 255, 0, 255}), {0, 0, 2, 2}, {0.5f, 0.5f}, 2);
    // Without speed the particles stay where the object is, and with size 1 they fill x 0.5 to
    // 1.5, so the positions checked below are known.
    look->startSpeed = 0;
    look->startSize = 1;
    // Rendered before Play, to show that a system that has not started draws nothing.
    FrameImage before = FrameRenderer::RenderScreen();
    EXPECT_PIXEL(before, Px(1), Py(1), Black) << "not playing";
    system->Play();
    Frames(30);
    FrameImage playing = FrameRenderer::RenderScreen();
    // A lower limit rather than an exact colour, since this test only needs to know that the
    // particles are clearly visible.
    EXPECT_GT(playing.At(Px(1), Py(1)).r, 200);
    EXPECT_PIXEL(playing, Px(1.7f), Py(1), Black) << "outside the particles";
    system->Stop();
    // The wait has to last longer than the lifetime of 1, so that particles born just before Stop
    // have died too.
    Frames(70);
    FrameImage gone = FrameRenderer::RenderScreen();
    EXPECT_PIXEL(gone, Px(1), Py(1), Black);
}

TEST_F(FrameRendererTest, ASlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    // 3 × 3 texels, one a patch: a red corner at the bottom left, green everywhere else.
    auto texture = std::make_shared<Texture2D>(3, 3);
    std::vector<Color32> px(9, Color32{0, 255, 0, 255});
    // The first texel is the bottom left one, as rows run upwards.
    px[0] = {255, 0, 0, 255};
    texture->SetPixels32(px);
    // Smooth filtering would mix the red texel with its green neighbours and blur the single pixel
    // checked below.
    texture->SetFilterMode(FilterMode::Point);
    texture->Apply();
    auto sprite = Sprite::Create(texture, {0, 0, 3, 3}, {0.5f, 0.5f});
    // One texel on each side leaves a single texel in the middle to be stretched.
    sprite->SetBorder({1, 1, 1, 1});
    Transform* canvas = Overlay();
    Image* image = Box(canvas, {0, 0}, {100, 100}, {1, 1, 1, 1});
    image->SetSprite(sprite);
    image->SetType(ImageType::Sliced);
    Frames();
    FrameImage f = FrameRenderer::RenderScreen();
    // The corner stays one texel (one canvas unit at 100 pixels a unit) wide: only the image's very
    // bottom-left pixel is red.
    EXPECT_PIXEL(f, 50, 150, (Color32{255, 0, 0, 255}));
    // Two pixels in, the stretched part has begun. If the whole image were stretched, the corner
    // would cover a third of it, about 33 pixels, and this one would be red.
    EXPECT_PIXEL(f, 52, 152, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(f, 100, 200, (Color32{0, 255, 0, 255}));
}

TEST_F(FrameRendererTest, FilledImagesShowTheirShare) {
    Transform* canvas = Overlay();
    // Spans x 50 to 150, so half of it, filled from the left, ends at 100.
    Image* bar = Box(canvas, {0, 100}, {100, 20}, {1, 0, 0, 1});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    Image* pie = Box(canvas, {0, -100}, {100, 100}, {0, 0, 1, 1});
    pie->SetType(ImageType::Filled);
    pie->SetFillMethod(FillMethod::Radial360);
    pie->SetFillAmount(0.25f);  // from the bottom, clockwise: the lower left quarter
    Frames();
    FrameImage f = FrameRenderer::RenderScreen();
    EXPECT_PIXEL(f, 100 - 25, 300, (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(f, 100 + 25, 300, Black);
    // The pie's centre is at 100,100, so this point is in its lower left quarter. The next two lie
    // in the lower right and the upper left one, on either side of the filled part.
    EXPECT_PIXEL(f, 100 - 30, 100 - 20, (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(f, 100 + 30, 100 - 20, Black);
    EXPECT_PIXEL(f, 100 - 30, 100 + 20, Black);
}

// Counts the pixels that differ from the background by more than 10 in some channel. The upper
// limits are excluded, so neighbouring areas can share a border without counting a pixel twice.
int InkCount(const FrameImage& f, int x0, int y0, int x1, int y1, Color32 background) {
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(f.At(x, y), background, 10)) ++ink;
    return ink;
}

TEST_F(FrameRendererTest, ALabelInksInsideItsRectOnlyAndFollowsItsTags) {
    Transform* canvas = Overlay();
    auto* rt = Element(canvas, {0, 0}, {120, 60});
    auto* label = rt->GetGameObject()->AddComponent<RichTextLabel>();
    // Far too long for a box of 120 by 60 at this font size, so anything not cut off would leave
    // ink outside.
    label->SetText("Hello <color=#FF0000>red</color> world, a longer line that must wrap and overflow the box");
    label->SetFontSize(18);
    label->SetColor({1, 1, 1, 1});
    Frames();
    FrameImage f = FrameRenderer::RenderScreen();
    // The rect spans x 40..160 and y 170..230.
    EXPECT_GT(InkCount(f, 40, 170, 160, 230, Black), 100);
    // Four strips, below, above, left and right, together cover everything around the rect. Counts
    // cannot be negative, so a sum of 0 means that all four are empty.
    EXPECT_EQ(InkCount(f, 0, 0, W, 170, Black) + InkCount(f, 0, 230, W, H, Black) +
                  InkCount(f, 0, 170, 40, 230, Black) + InkCount(f, 160, 170, W, 230, Black),
              0);
    // White letters have equal red and green, even where their edges fade into black, so strong
    // red with little green can come only from the tagged word.
    int red = 0;
    for (int y = 170; y < 230; ++y)
        for (int x = 40; x < 160; ++x)
            if (Color32 c = f.At(x, y); c.r > 150 && c.g < 60) ++red;
    EXPECT_GT(red, 10);
}

TEST(TextLayoutTest, MeasuresWrapsAlignsAndTruncates) {
    text::TextSettings s;
    s.fontSize = 20;
    // The width of this word serves as the measure for the rest of the test, so few expectations
    // depend on the font's actual widths.
    const Vector2 one = text::Measure("Dress", s);
    EXPECT_GT(one.x, 20);
    EXPECT_NEAR(one.y, text::Font::Get(text::FontStyle::Regular).LineHeight(20), 0.01f);
    EXPECT_GT(text::Measure("Dress up", s).x, one.x);
    // Bold and bigger text measures wider.
    EXPECT_GT(text::Measure("<b>Dress</b>", {20, TextAnchor::UpperLeft, {}, true}).x, one.x);
    // The tag asks for 40, twice the font size of 20, so the width should double.
    EXPECT_NEAR(text::Measure("<size=40>Dress</size>", {20, TextAnchor::UpperLeft, {}, true}).x, 2 * one.x, 0.5f);
    // Tags without rich text are text; a tag left open by a typewriter holds to the end.
    EXPECT_GT(text::Measure("<b>Dress</b>", s).x, 2 * one.x);
    EXPECT_GT(text::Measure("<b>Dre", {20, TextAnchor::UpperLeft, {}, true}).x, 0);

    // One and a half words wide: one word fits and two do not, so three words need three lines.
    s.wrapWidth = one.x * 1.5f;
    auto wrapped = text::LayOut("Dress Dress Dress", s, {s.wrapWidth, 1000});
    EXPECT_EQ(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.size.x, s.wrapWidth);
    // A word wider than the box breaks at its characters; a box one line high keeps one line.
    EXPECT_GT(text::LayOut("Dressdressdress", s, {s.wrapWidth, 1000}).lineCount, 1);
    // The height has room for one whole line and half of another, and the partial line is dropped.
    EXPECT_EQ(text::LayOut("Dress Dress Dress", s, {s.wrapWidth, one.y * 1.5f}).lineCount, 1);
    // The empty line between the two breaks counts as a line.
    EXPECT_EQ(text::LayOut("a\n\nb", s, {1000, 1000}).lineCount, 3);

    // Clears the width set above, so the word is placed by the box alone.
    s.wrapWidth = 0;
    s.alignment = TextAnchor::LowerRight;
    auto right = text::LayOut("Dress", s, {200, 100});
    ASSERT_FALSE(right.glyphs.empty());
    // Aligned to the right, the word ends at the box's edge at 200 and so begins its own width
    // before that.
    EXPECT_NEAR(right.glyphs.front().x, 200 - one.x, 0.5f);
    // Glyph positions count downwards, unlike pixel rows in a frame, so text at the bottom of a
    // box 100 high has a large y.
    EXPECT_GT(right.glyphs.front().y, 80);
}

// A text being revealed sits where the whole text will: each shown character is placed as in the
// whole text's layout, wrapped and aligned the same way, and nothing past the shown part is placed.
TEST(TextLayoutTest, AShownPartIsPlacedAsInTheWholeText) {
    struct Case {
        const char* name;
        std::string text;
        TextAnchor alignment;
        bool richText;
    };
    const Case cases[] = {
        {"centred, cut in a word that wraps", "Dress up for the party tonight, then dance", TextAnchor::MiddleCenter, false},
        {"upper left", "Dress up for the party tonight, then dance", TextAnchor::UpperLeft, false},
        {"tags", "<b>Dress</b> up for <color=red>the party</color> tonight", TextAnchor::MiddleCenter, true},
    };
    for (const Case& c : cases) {
        text::TextSettings s;
        s.fontSize = 20;
        s.alignment = c.alignment;
        s.richText = c.richText;
        // Measured from the font instead of fixed, so the text wraps whatever its letter widths
        // are; the assertion below makes sure that there are at least three lines.
        s.wrapWidth = text::Measure("Dress up for the", s).x;
        const Vector2 box{s.wrapWidth, 1000};
        // Laid out before shownLength is set, so this is the complete text that the cut versions
        // are compared with.
        const text::TextLayoutResult whole = text::LayOut(c.text, s, box);
        ASSERT_GE(whole.lineCount, 3) << c.name;
        // Cut after the first letter, in a word of the second line that the whole text wraps, and
        // near the end.
        for (std::string cut : {"D", "par", "tonig"}) {
            // A length in bytes from the start of the text, with tags counted. In the first case
            // "par" begins at byte 17, which gives 20.
            const size_t shown = c.text.find(cut) + cut.size();
            s.shownLength = shown;
            const text::TextLayoutResult part = text::LayOut(c.text, s, box);
            // Characters placed, spaces and tags not counted.
            const text::TextLayoutResult alone = text::LayOut(c.text.substr(0, shown), {20, c.alignment, {}, c.richText, 0}, box);
            // The cut text laid out on its own is used only for its glyph count, as its positions
            // may differ. This check stops the test before the loop below could index past either
            // list.
            ASSERT_EQ(part.glyphs.size(), alone.glyphs.size()) << c.name << ", " << shown << " bytes";
            // The line count stays that of the whole text, even if only its first letter is shown.
            EXPECT_EQ(part.lineCount, whole.lineCount) << c.name;
            for (size_t g = 0; g < part.glyphs.size(); ++g) {
                // Compared exactly: a letter must not move at all while the text is being
                // revealed.
                EXPECT_EQ(part.glyphs[g].x, whole.glyphs[g].x) << c.name << ", glyph " << g;
                EXPECT_EQ(part.glyphs[g].y, whole.glyphs[g].y) << c.name << ", glyph " << g;
            }
        }
    }
}

TEST_F(FrameRendererTest, AnImageTurnedOverItsWidthDrawsMirrored) {
    Transform* canvas = Overlay();
    auto* plain = Element(canvas, {-50, 0}, {80, 80})->GetGameObject()->AddComponent<Image>();
    plain->SetSprite(TwoTone());
    auto* mirrored = Element(canvas, {50, 0}, {80, 80})->GetGameObject()->AddComponent<Image>();
    mirrored->SetSprite(TwoTone());
    // A negative x scale turns the quad over, so its corners run the other way round; it must
    // still be drawn, and not skipped as if seen from behind.
    mirrored->GetTransform()->SetLocalScale({-1, 1, 1});
    FrameImage frame = FrameRenderer::RenderScreen();
    const int cy = H / 2;
    // The plain image spans x 10 to 90, so 30 is in its left half and 70 in its right. The
    // mirrored one spans 110 to 190 and is checked at 130 and 170.
    EXPECT_PIXEL(frame, W / 2 - 70, cy, (Color32{255, 0, 0, 255}));
    EXPECT_PIXEL(frame, W / 2 - 30, cy, (Color32{0, 0, 255, 255}));
    EXPECT_PIXEL(frame, W / 2 + 30, cy, (Color32{0, 0, 255, 255})) << "the left half shows on the right";
    EXPECT_PIXEL(frame, W / 2 + 70, cy, (Color32{255, 0, 0, 255}));
}

TEST_F(FrameRendererTest, ARowSizesALabelToItsText) {
    Transform* canvas = Overlay();
    auto* row = Element(canvas, {0, 0}, {400, 50});
    // Otherwise the row would share its spare width out among the labels, and they would be wider
    // than their text.
    row->GetGameObject()->AddComponent<HorizontalLayoutGroup>()->SetChildForceExpandWidth(false);
    auto* shortLabel = Element(row, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Text>();
    shortLabel->SetText("Hi");
    auto* longLabel = Element(row, {0, 0}, {10, 10})->GetGameObject()->AddComponent<Text>();
    longLabel->SetText("Hello there");
    Frames();
    const float shortWidth = shortLabel->GetRectTransform()->Rect().width;
    // The label's font size is never set, so this also holds its default to 14. The width of 10
    // given at creation has been replaced by the row.
    EXPECT_NEAR(shortWidth, text::Measure("Hi", {14}).x, 0.01f);
    EXPECT_GT(longLabel->GetRectTransform()->Rect().width, 3 * shortWidth);
}

TEST_F(FrameRendererTest, ACameraRendersSpritesAndItsCanvasIntoItsTargetTexture) {
    Camera* camera = WorldCamera({0, 0, 0, 1});
    // Half as wide as high, like the screen. The 10 units of height now cover 100 pixels, so a
    // unit is 10 pixels here and not the 40 that Px and Py assume.
    auto target = std::make_shared<RenderTexture>(50, 100, 0);
    camera->SetTargetTexture(target);
    camera->SetEnabled(false);
    // Two units above the middle is 50 + 2 × 10 = row 70 of the target.
    WorldSprite(Sprite::Create(Solid(2, 2, {255, 0, 0, 255}), {0, 0, 2, 2}, {0.5f, 0.5f}, 2), {0, 2, 0});
    auto* canvasObject = GameObject::CreateUI("PhotoCanvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    Frames();
    // The camera is off, so the canvas is placed as an overlay and does not show in the photo.
    camera->SetEnabled(true);
    Frames();
    // Added after the frames with the camera on, when the canvas already has the target's size: 25
    // below the middle of 100 is row 25.
    Box(canvasObject->GetTransform(), {0, -25}, {20, 20}, {0, 0, 1, 1});
    camera->Render();
    auto photo = std::make_shared<Texture2D>(50, 100);
    // ReadPixels copies from the active render texture, so the target has to be active first. It
    // is cleared afterwards because this setting is global and would carry over into later code.
    RenderTexture::SetActive(target);
    photo->ReadPixels({0, 0, 50, 100}, 0, 0);
    RenderTexture::SetActive(nullptr);
    // 10 pixels a unit in a target 100 pixels high: the sprite is at (25, 70), the box at (25, 25).
    EXPECT_EQ(photo->GetPixels32()[70 * 50 + 25], (Color32{255, 0, 0, 255}));
    // Pixels are stored row by row, so the index is the row times the width of 50, plus the
    // column.
    EXPECT_EQ(photo->GetPixels32()[25 * 50 + 25], (Color32{0, 0, 255, 255}));
    // A point away from both shows the camera's background, so the target was cleared before
    // drawing.
    EXPECT_EQ(photo->GetPixels32()[5 * 50 + 5], Black);
}

TEST_F(FrameRendererTest, ARawImageShowsATextureAndBrokenTransformsDrawNothing) {
    Transform* canvas = Overlay();
    auto* raw = Element(canvas, {0, 0}, {40, 40})->GetGameObject()->AddComponent<RawImage>();
    raw->SetTexture(Solid(2, 2, {0, 255, 0, 255}));
    auto* flat = Box(canvas, {0, 50}, {40, 40}, {1, 0, 0, 1});
    // With no width the transform cannot be inverted and the box has no area, so row 250 must stay
    // black while the other image still draws.
    flat->GetTransform()->SetLocalScale({0, 1, 1});
    Frames();
    FrameImage f = FrameRenderer::RenderScreen();
    EXPECT_PIXEL(f, 100, 200, (Color32{0, 255, 0, 255}));
    EXPECT_PIXEL(f, 100, 250, Black);
}

} // namespace
