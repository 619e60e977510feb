/*
 * Checks what drawing into render textures leaves behind, pixel by pixel: plain blits, the brush
 * stamp shader, pooled temporaries, reading back and a camera's clear. Pixels usually travel from
 * a filled Texture2D through Graphics::Blit into a RenderTexture and return through ReadPixels,
 * which reads whichever target is active. That active target is state shared by the whole engine,
 * so a test has to set it before reading and mind what it leaves there. Textures are held by
 * shared pointers, and several checks depend on who still owns one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/imaging/ImageConversion.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace engine;
using testsupport::Logged;

namespace {

constexpr Color32 White{255, 255, 255, 255};
constexpr Color32 Blue{0, 0, 255, 255};

// SetPixels32 gets one colour per pixel. Apply is not called, and the blits that read such a
// texture still expect to see its colours.
std::shared_ptr<Texture2D> Filled(int width, int height, Color32 color) {
    auto texture = std::make_shared<Texture2D>(width, height);
    texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(width * height), color));
    return texture;
}

// What a caller of ReadPixels sees of a render texture: its pixels, row by row from the bottom-left.
std::vector<Color32> ReadBack(const std::shared_ptr<RenderTexture>& target) {
    // The previous target is put back afterwards, so a read in the middle of a test does not
    // disturb what Active returns. The target must not be null, as its size is read here.
    std::shared_ptr<RenderTexture> previous = RenderTexture::Active();
    RenderTexture::SetActive(target);
    Texture2D copy(target->Width(), target->Height());
    copy.ReadPixels({0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())}, 0, 0);
    RenderTexture::SetActive(previous);
    return copy.GetPixels32();
}

class RenderTextureTest : public testsupport::EngineTest {};

TEST_F(RenderTextureTest, ABlitCopiesTheSourceStretchedToTheTarget) {
    // 2 x 2, bottom row first.
    const Color32 a{10, 0, 0, 255}, b{20, 0, 0, 255}, c{30, 0, 0, 255}, d{40, 0, 0, 128};
    auto source = std::make_shared<Texture2D>(2, 2);
    // The list fills the bottom row first: a at (0, 0), b at (1, 0), c at (0, 1), d at (1, 1). The
    // alpha of 128 in d shows that a plain blit replaces pixels and does not blend them.
    source->SetPixels32({a, b, c, d});

    auto same = std::make_shared<RenderTexture>(2, 2, 0);
    EXPECT_FALSE(same->IsCreated());
    Graphics::Blit(*source, *same);
    EXPECT_TRUE(same->IsCreated()) << "drawing into a render texture creates it";
    EXPECT_EQ(ReadBack(same), (std::vector<Color32>{a, b, c, d}));

    // Across, the centres fall at 0.25, 0.75, 1.25 and 1.75 source texels, giving columns 0, 0, 1,
    // 1. Down, the centre is at 0.5 x 2 = 1.0, which already belongs to row 1, so the result is c,
    // c, d, d.
    auto wide = std::make_shared<RenderTexture>(4, 1, 0);
    Graphics::Blit(*same, *wide);
    EXPECT_EQ(ReadBack(wide), (std::vector<Color32>{c, c, d, d}))
        << "each pixel takes the texel under its centre: the one row lies halfway up, on the top row";

    // The one centre maps to (1.0, 1.0), on the corner where all four texels meet, and the tie
    // goes to the upper right one, d.
    auto single = std::make_shared<RenderTexture>(1, 1, 0);
    Graphics::Blit(*source, *single);
    EXPECT_EQ(ReadBack(single), std::vector<Color32>{d});

    // Source and target may be the same texture; its pixels must come through unchanged.
    Graphics::Blit(*same, *same);
    EXPECT_EQ(ReadBack(same), (std::vector<Color32>{a, b, c, d}));

    same->Release();
    EXPECT_FALSE(same->IsCreated());
    // The wide target still holds c, c, d, d from before, so this also shows that a released
    // source overwrites the target with clear pixels and is not skipped.
    Graphics::Blit(*same, *wide);
    EXPECT_EQ(ReadBack(wide), std::vector<Color32>(4, Color32{}))
        << "a released texture reads transparent black";
}

TEST_F(RenderTextureTest, TheBrushStampLaysTheTipTimesTheColourOverThePainting) {
    // The tip, 2 x 2: opaque white, half-transparent white / transparent, opaque grey.
    auto tip = std::make_shared<Texture2D>(2, 2);
    // By position: (0, 0) opaque white, (1, 0) white at alpha 128, (0, 1) transparent, (1, 1)
    // opaque grey.
    tip->SetPixels32({White, {255, 255, 255, 128}, {0, 0, 0, 0}, {128, 128, 128, 255}});

    struct Case {
        const char* name;
        Color32 painting;
        bool withTip;
        Color color;
        // Only x and y carry values, in painting pixels from the bottom-left; z and w stay zero in
        // the cases.
        Vector4 corner, size;
        // Keyed by (x, y). A pixel that is not listed must keep the painting's colour, so the map
        // also pins down where the stamp must not reach.
        std::map<std::pair<int, int>, Color32> changed;
    };
    // Tip and colour are multiplied, then laid over the painting by the resulting alpha. Blue
    // through the half-transparent texel on white leaves red at 255 x (1 - 128 / 255) = 127. Black
    // at alpha 0.25 gives 255 x 0.75 = 191. On a clear canvas the colour is not darkened by its
    // alpha: red at 0.6 stays 255 with alpha 0.6 x 255 = 153. A corner at x = 1.5 with size 2
    // spans 1.5 to 3.5, which takes in the centres 1.5 and 2.5 but not 3.5: the left edge counts,
    // the right one does not.
    const Case cases[] = {
        {"tip at its own size",
         White,
         true,
         {0, 0, 1, 1},
         {2, 1, 0, 0},
         {2, 2, 0, 0},
         {{{2, 1}, Blue}, {{3, 1}, {127, 127, 255, 255}}, {{3, 2}, {0, 0, 128, 255}}}},
        {"the colour's alpha weakens the tip",
         White,
         true,
         {0, 0, 0, 0.25f},
         {2, 1, 0, 0},
         {2, 2, 0, 0},
         {{{2, 1}, {191, 191, 191, 255}}, {{3, 1}, {223, 223, 223, 255}}, {{3, 2}, {191, 191, 191, 255}}}},
        {"on a transparent canvas the stamp keeps its colour",
         {0, 0, 0, 0},
         true,
         {1, 0, 0, 0.6f},
         {2, 1, 0, 0},
         {2, 2, 0, 0},
         {{{2, 1}, {255, 0, 0, 153}}, {{3, 1}, {255, 0, 0, 77}}, {{3, 2}, {128, 0, 0, 153}}}},
        {"tip stretched to twice its size",
         White,
         true,
         {0, 0, 1, 1},
         {1, 0, 0, 0},
         {4, 4, 0, 0},
         {{{1, 0}, Blue},
          {{2, 0}, Blue},
          {{1, 1}, Blue},
          {{2, 1}, Blue},
          {{3, 0}, {127, 127, 255, 255}},
          {{4, 0}, {127, 127, 255, 255}},
          {{3, 1}, {127, 127, 255, 255}},
          {{4, 1}, {127, 127, 255, 255}},
          {{3, 2}, {0, 0, 128, 255}},
          {{4, 2}, {0, 0, 128, 255}},
          {{3, 3}, {0, 0, 128, 255}},
          {{4, 3}, {0, 0, 128, 255}}}},
        {"a corner between pixels covers the pixels whose centres it takes in",
         White,
         true,
         {0, 0, 1, 1},
         {1.5f, 1, 0, 0},
         {2, 2, 0, 0},
         {{{1, 1}, Blue}, {{2, 1}, {127, 127, 255, 255}}, {{2, 2}, {0, 0, 128, 255}}}},
        {"without a tip the stamp is a square of the colour",
         White,
         false,
         {0, 0, 1, 1},
         {0, 0, 0, 0},
         {2, 1, 0, 0},
         {{{0, 0}, Blue}, {{1, 0}, Blue}}},
        {"no size, no stamp", White, true, {0, 0, 1, 1}, {2, 1, 0, 0}, {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        auto painting = std::make_shared<RenderTexture>(6, 4, 0);
        Graphics::Blit(*Filled(6, 4, c.painting), *painting);
        // A new material for each case keeps the tip of an earlier case from showing up in the one
        // that must run without a tip.
        Material material(BuiltinShaders::BrushStamp());
        if (c.withTip) material.SetTexture("_BrushTex", tip);
        material.SetVector("_sPos", c.corner);
        material.SetVector("_size", c.size);
        material.SetColor("_color", c.color);

        // Painted the way a brush does it: through a buffer, then copied back.
        auto buffer = RenderTexture::GetTemporary(6, 4);
        // The buffer can be the one released by the previous case, so the stamp shader has to
        // write all its pixels, untouched ones included: the copy back takes the whole buffer.
        Graphics::Blit(*painting, *buffer, material);
        EXPECT_EQ(ReadBack(painting), std::vector<Color32>(24, c.painting)) << c.name << ": the source stays";
        Graphics::Blit(*buffer, *painting);
        // Released only after the copy back, since from here on the pool may hand the buffer to
        // another caller.
        RenderTexture::ReleaseTemporary(buffer);

        std::vector<Color32> expected(24, c.painting);
        // Pixel (x, y) sits at y x 6 + x in the read-back list; (3, 2) is entry 15. The failure
        // message below undoes this with i % 6 and i / 6.
        for (const auto& [at, color] : c.changed)
            expected[static_cast<size_t>(at.second * 6 + at.first)] = color;
        const std::vector<Color32> actual = ReadBack(painting);
        for (size_t i = 0; i < expected.size(); ++i) {
            const Color32 e = expected[i], a = actual[i];
            EXPECT_EQ(a, e) << c.name << " at (" << i % 6 << ", " << i / 6 << "): got " << int(a.r) << ","
                            << int(a.g) << "," << int(a.b) << "," << int(a.a);
        }
    }
}

TEST_F(RenderTextureTest, AMaterialKeepsItsPropertiesByNameAndColoursAreVectors) {
    Material material(BuiltinShaders::BrushStamp());
    EXPECT_EQ(material.GetShader()->Name(), "Engine/BrushStamp");
    // Reading a property that was not set is no error: it gives null, clear or zero.
    EXPECT_EQ(material.GetTexture("_BrushTex"), nullptr);
    EXPECT_EQ(material.GetColor("_color"), Color::clear());
    EXPECT_EQ(material.GetFloat("_Unset"), 0.0f);

    // Colours and vectors share one value per name, so each setter is seen by the other getter,
    // with the four components passed on unconverted.
    material.SetColor("_color", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(material.GetVector("_color"), (Vector4{0.1f, 0.2f, 0.3f, 0.4f}));
    material.SetVector("_color", {1, 0, 0, 1});
    EXPECT_EQ(material.GetColor("_color"), Color::red());
    // Floats are kept apart from vectors. Setting a vector property of the shader, such as this
    // one, through SetFloat leaves its vector value at zero.
    material.SetFloat("_size", 3);
    EXPECT_EQ(material.GetFloat("_size"), 3.0f);
    EXPECT_EQ(material.GetVector("_size"), Vector4{}) << "a float is not a vector";

    EXPECT_THROW(Material(nullptr), ArgumentException);
}

TEST_F(RenderTextureTest, TemporariesAreReusedByDescriptionAndNeverHandedOutTwice) {
    auto first = RenderTexture::GetTemporary(8, 8, 24);
    EXPECT_TRUE(first->IsCreated());
    EXPECT_EQ(first->Depth(), 24);
    EXPECT_EQ(first->Format(), RenderTextureFormat::RGBA32);
    RenderTexture::ReleaseTemporary(first);
    // The second release must not put the texture into the pool twice, or two callers would later
    // draw into the same one.
    RenderTexture::ReleaseTemporary(first);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8, 0), first) << "another depth";
    EXPECT_NE(RenderTexture::GetTemporary(4, 8, 24), first) << "another size";
    // Size and depth match again, so the pooled texture comes back. It is now in use, and the next
    // equal request has to get a different one.
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8, 24), first);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8, 24), first) << "released twice, still handed out once";

    RenderTexture::ReleaseTemporary(first);
    Engine::Reset();
    // The variable still keeps the old texture alive, so a new one cannot land on its address and
    // the comparison is meaningful.
    EXPECT_NE(RenderTexture::GetTemporary(8, 8, 24), first) << "a reset empties the pool";

    auto own = std::make_shared<RenderTexture>(8, 8, 24);
    // A texture made directly is refused with a warning and stays out of the pool, as the request
    // after it confirms.
    RenderTexture::ReleaseTemporary(own);
    EXPECT_EQ(Logged(LogLevel::Warning),
              std::vector<std::string>{"ReleaseTemporary: the render texture was not made by GetTemporary."});
    EXPECT_NE(RenderTexture::GetTemporary(8, 8, 24), own);

    // The returned shared pointer dies at the end of this statement. A pool that owned its
    // textures in use would keep this one alive, so a caller must hold the pointer for as long as
    // it draws.
    std::weak_ptr<RenderTexture> unreleased = RenderTexture::GetTemporary(2, 2);
    EXPECT_TRUE(unreleased.expired()) << "the pool does not hold temporaries in use";

    EXPECT_THROW(RenderTexture(8, 8, 8), ArgumentException);
}

TEST_F(RenderTextureTest, ReadPixelsCopiesFromTheActiveRenderTexture) {
    auto source = std::make_shared<Texture2D>(3, 2);
    source->SetPixels32(
        {{1, 0, 0, 255}, {2, 0, 0, 255}, {3, 0, 0, 255}, {4, 0, 0, 255}, {5, 0, 0, 255}, {6, 0, 0, 255}});
    auto target = std::make_shared<RenderTexture>(3, 2, 0);
    Graphics::Blit(*source, *target);

    Texture2D copy(3, 2);
    // With no active target the call logs an error and returns without throwing, leaving the
    // copy's pixels clear.
    copy.ReadPixels({0, 0, 3, 2}, 0, 0);
    EXPECT_EQ(Logged(LogLevel::Error),
              std::vector<std::string>{"ReadPixels: there is no active render texture to read from."});
    EXPECT_EQ(copy.GetPixels32(), std::vector<Color32>(6, Color32{}));

    RenderTexture::SetActive(target);
    EXPECT_EQ(RenderTexture::Active(), target);
    copy.ReadPixels({0, 0, 3, 2}, 0, 0);
    EXPECT_EQ(copy.GetPixels32(), source->GetPixels32());
    EXPECT_EQ(copy.Revision(), 0) << "read back, not yet applied";

    // The right two columns of the source land at the left, one row up; the rest falls outside.
    Texture2D shifted(3, 2);
    // The rect starts at column 1 and is 3 wide, so its last column lies outside the source.
    // Source row 0 lands on row 1, and source row 1 would land on row 2, outside the copy. Only
    // the values 2 and 3 arrive, at entries 3 and 4.
    shifted.ReadPixels({1, 0, 3, 2}, 0, 1);
    EXPECT_EQ(shifted.GetPixels32(), (std::vector<Color32>{{}, {}, {}, {2, 0, 0, 255}, {3, 0, 0, 255}, {}}));

    // This drops the last owning pointer. Being active does not keep a target alive, so whoever
    // sets it must also hold it.
    target.reset();
    EXPECT_EQ(RenderTexture::Active(), nullptr) << "held weakly";
}

TEST_F(RenderTextureTest, ACameraRendersOnceIntoItsTargetAndThePhotoIsReadBack) {
    auto* go = GameObject::Create("Capture camera");
    auto* camera = go->AddComponent<Camera>();
    camera->SetBackgroundColor({1, 0.5f, 0, 1});
    go->SetActive(false);
    auto target = std::make_shared<RenderTexture>(1024, 1024, 24);
    camera->SetTargetTexture(target);

    go->SetActive(true);
    // No frame runs in this test, so the count comes from the explicit calls to Render alone.
    camera->Render();
    go->SetActive(false);
    EXPECT_EQ(camera->RenderCount(), 1);
    EXPECT_EQ(RenderTexture::Active(), nullptr) << "rendering leaves the active target alone";

    // The camera does not make its target active, so it has to be done here before ReadPixels, and
    // undone once the photo is taken.
    RenderTexture::SetActive(target);
    auto photo = std::make_shared<Texture2D>(target->Width(), target->Height());
    photo->ReadPixels({0, 0, 1024, 1024}, 0, 0);
    photo->Apply();
    RenderTexture::SetActive(nullptr);
    auto sprite = Sprite::Create(photo, {0, 0, 1024, 1024}, {0.5f, 0.5f});
    EXPECT_EQ(sprite->GetTexture(), photo);
    // The background's green of 0.5 is stored as 128, and the photo holds it in all 1024 x 1024
    // pixels.
    EXPECT_EQ(photo->GetPixels32(), std::vector<Color32>(1024 * 1024, Color32{255, 128, 0, 255}))
        << "with nothing in view, the picture is the cleared background";

    camera->Render();
    EXPECT_EQ(camera->RenderCount(), 2) << "a camera that is off renders when asked";
    camera->SetTargetTexture(nullptr);
    camera->Render();
    EXPECT_EQ(camera->RenderCount(), 3) << "onto the screen: counted, nothing to clear";
}

TEST_F(RenderTextureTest, ADestroyedTextureLetsGoOfItsPixelsAtTheEndOfTheFrame) {
    auto picture = Filled(2, 2, White);
    auto target = std::make_shared<RenderTexture>(2, 2, 0);
    Graphics::Blit(*picture, *target);
    RenderTexture::SetActive(target);

    // Destroy only marks the texture; the shared pointers stay valid, which is why both objects
    // can still be asked about their state after the frame.
    Object::Destroy(picture.get());
    Object::Destroy(target.get());
    EXPECT_FALSE(picture->IsDestroyed());
    EXPECT_EQ(picture->GetPixel(1, 1), Color::white()) << "usable until the end of the frame";
    EXPECT_EQ(RenderTexture::Active(), target);

    Frames(1);
    EXPECT_TRUE(picture->IsDestroyed());
    EXPECT_TRUE(target->IsDestroyed());
    EXPECT_FALSE(target->IsCreated());
    // The target is still owned by the variable, so it is the destruction, not a lost pointer,
    // that clears the active target.
    EXPECT_EQ(RenderTexture::Active(), nullptr);
    EXPECT_THROW(picture->GetPixel(0, 0), NullReferenceException);
    // An empty list does not fit four pixels either, but the destroyed state is what gets
    // reported.
    EXPECT_THROW(picture->SetPixels32({}), NullReferenceException);
    EXPECT_THROW(ImageConversion::EncodeToPNG(*picture), NullReferenceException);
    // Create reports failure by returning false, while reading, writing, encoding and drawing
    // throw.
    EXPECT_FALSE(target->Create());
    EXPECT_THROW(Graphics::Blit(*Filled(2, 2, White), *target), NullReferenceException);
    // The size outlives the pixels and can still be read.
    EXPECT_EQ(picture->Width(), 2);
}

} // namespace
