/*
 * Simulates touches on a painting and counts or reads the texels they change. A press starts a
 * stroke with one stamp, and each update then compares the pointer with the last stamp and either
 * waits, adds a stamp or fills the gap with several. Input has to be followed by a frame before
 * the drawing code is called, which the fixture's helpers take care of. The last test leaves the
 * calls to the demo scene and supplies only the touches.
 */
#include "engine/ui/UiFixture.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/ui/RawImage.h"
#include "studio/demo/DemoContent.h"
#include "studio/demo/PaintDemo.h"
#include "studio/draw/DrawTex.h"

#include <gtest/gtest.h>

using namespace engine;
using Kelu::Draw::BrushStats;
using Kelu::Draw::DrawTex;

namespace {

// Opaque white throughout, so the whole square marks the painting in the brush's colour. With side
// 1, one stamp changes one texel and stamps can be counted.
std::shared_ptr<Texture2D> SquareTip(int side) {
    auto tip = std::make_shared<Texture2D>(side, side);
    tip->SetPixels(std::vector<Color>(static_cast<size_t>(side) * side, Color(1, 1, 1, 1)));
    tip->Apply();
    return tip;
}

// A 900 x 600 image in the middle of the screen, painted at a third of its size: its lower-left corner
// is at screen (90, 660) and one texture pixel is three screen pixels.
class DrawTexTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = OverlayCanvas();
        image = Element("Painting", canvas->GetTransform())->GetGameObject()->AddComponent<RawImage>();
        // The material and the target image are set before Setup, which starts the painting on
        // them.
        draw.blitMaterial = std::make_shared<Material>(BuiltinShaders::BrushStamp());
        draw.drawImage = image;
        draw.Setup({900, 600}, BrushStats({SquareTip(1)}));
        Frames(1);
    }

    // Texture point (50, 50) becomes screen point (240, 810).
    static Vector2 Screen(Vector2 texturePoint) {
        return {90 + texturePoint.x * 3, 660 + texturePoint.y * 3};
    }
    void Press(Vector2 texturePoint) {
        Input::SimulateTouchDown(0, Screen(texturePoint));
        // The frame lets the input system take in the touch before the stroke reads it.
        Frames(1);
        draw.StartDrawSession();
    }
    void MoveTo(Vector2 texturePoint) {
        Input::SimulateTouchMove(0, Screen(texturePoint));
        Frames(1);
        draw.UpdateDraw();
    }
    // Counts texels that are not white, so two stamps on the same texel count once and white paint
    // would not show.
    int Painted() const {
        int n = 0;
        const auto& tex = *draw.CurrentTex();
        for (int y = 0; y < tex.Height(); ++y)
            for (int x = 0; x < tex.Width(); ++x)
                n += tex.TexelAt(x, y) != Color32::From({1, 1, 1, 1});
        return n;
    }

    RawImage* image = nullptr;
    DrawTex draw;
};

TEST_F(DrawTexTest, SetupMakesAWhitePaintingAThirdOfTheImageSize) {
    EXPECT_EQ(draw.TextureDimensions(), Vector2(300, 200));
    EXPECT_EQ(image->Texture(), draw.CurrentTex());
    EXPECT_EQ(Painted(), 0);
    Press({50, 50});
    EXPECT_EQ(Painted(), 1);
    draw.ResetImage();
    EXPECT_EQ(Painted(), 0);
}

struct Move {
    float distance;
    int stamps; // painted by the move, beside the press's own stamp
};

class DrawTexStrokeTest : public DrawTexTest, public ::testing::WithParamInterface<Move> {};

// A move of 3 lies between the limits 2 and 5 and gets its end stamp alone. A move of 9 gets 9 / 3
// + 1 = 4 and one of 15 gets 15 / 3 + 1 = 6. The press adds one more to the total.
TEST_P(DrawTexStrokeTest, SmallMovesWaitAndLongOnesAreFilled) {
    Press({100.2f, 50.2f});
    MoveTo({100.2f + GetParam().distance, 50.2f});
    EXPECT_EQ(Painted(), 1 + GetParam().stamps);
}

// With the default distances: below 2 nothing, from 5 on the end stamp plus one every 3 pixels between.
INSTANTIATE_TEST_SUITE_P(DefaultBrush, DrawTexStrokeTest,
                         ::testing::Values(Move{1.5f, 0}, Move{3, 1}, Move{9, 4}, Move{15, 6}));

TEST_F(DrawTexTest, SmallMovesAddUpUntilTheyAreLongEnough) {
    Press({100.2f, 50.2f});
    MoveTo({101.2f, 50.2f});
    // Only 1.5 from the previous pointer position but 2.5 from the stamp of the press, and the
    // latter is what counts.
    MoveTo({102.7f, 50.2f});
    EXPECT_EQ(Painted(), 2);
}

TEST_F(DrawTexTest, AStrokeCoversThePixelsBetweenItsPointsAtTheBrushSizeAndColour) {
    draw.SetBrush(BrushStats({SquareTip(4)}, 1, 2, 5, 1));
    draw.SetColor({0, 0, 1, 0.2f}); // the brush's alpha wins
    Press({20, 100});
    MoveTo({80, 100});
    const auto& tex = *draw.CurrentTex();
    // The tip is 4 texels wide and centred on y = 100, so rows 99 to 101 are surely covered, and
    // 96 and 104 surely are not. The columns stop 2 short of the stroke's ends for the same
    // reason.
    for (int x = 22; x <= 78; ++x)
        for (int y = 99; y <= 101; ++y)
            EXPECT_EQ(tex.TexelAt(x, y), Color32::From({0, 0, 1, 1})) << x << "," << y;
    EXPECT_EQ(tex.TexelAt(50, 104), Color32::From({1, 1, 1, 1}));
    EXPECT_EQ(tex.TexelAt(50, 96), Color32::From({1, 1, 1, 1}));
    EXPECT_EQ(tex.TexelAt(10, 100), Color32::From({1, 1, 1, 1}));
    EXPECT_EQ(tex.TexelAt(90, 100), Color32::From({1, 1, 1, 1}));
}

TEST_F(DrawTexTest, APointerOutsideTheImageNeitherPaintsNorMovesTheStroke) {
    Input::SimulateTouchDown(0, {40, 40});
    Frames(1);
    draw.StartDrawSession();
    EXPECT_EQ(Painted(), 0);
    Input::SimulateTouchUp(0);
    Frames(1);
    Press({10.2f, 10.2f});
    // The image ends at x = 90 + 900 = 990, so this point lies just to the right of it and far
    // above.
    Input::SimulateTouchMove(0, {1000, 1800});
    Frames(1);
    draw.UpdateDraw();
    EXPECT_EQ(Painted(), 1);
    MoveTo({11.2f, 10.2f}); // one pixel from the last stamp, not from the pointer outside: still waits
    EXPECT_EQ(Painted(), 1);
}

TEST_F(DrawTexTest, SetupAgainLetsGoOfTheOldPaintingAndSizesAreAtLeastOnePixel) {
    // Holding a reference keeps the object alive, so the check below sees that Setup released the
    // texture itself.
    auto old = draw.CurrentTex();
    // A third of 2 x 1 is less than one pixel each way, so both sides are raised to 1.
    draw.Setup({2, 1}, BrushStats({SquareTip(1)}));
    EXPECT_FALSE(old->IsCreated());
    EXPECT_EQ(draw.TextureDimensions(), Vector2(1, 1));
}

TEST_F(DrawTexTest, ABrushWithoutTipsIsRefused) {
    draw.SetBrush(BrushStats({}));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "[DrawTex] A brush needs at least one tip"));
    Press({50, 50});
    EXPECT_EQ(Painted(), 1); // the old brush still paints
}

TEST_F(DrawTexTest, TheDemoPaintsUnderARealDrag) {
    Kelu::RegisterDemoContent();
    testsupport::LoadSceneNow("PaintDemo");
    Frames(2);
    auto* demo = GameObject::Find("PaintDemo/Canvas")->GetComponent<Kelu::PaintDemo>();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->Painting().TextureDimensions(), Vector2(300, 400));
    // The canvas's lower-left corner is at screen (90, 440).
    Input::SimulateTouchDown(0, {240, 800});
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        // Each move is 60 / 3 = 20 texture pixels, so the stroke ends at x = 150. Texel (75, 120)
        // lies on it, and (75, 200) is 80 rows above.
        Input::SimulateTouchMove(0, {240.0f + 60 * static_cast<float>(i), 800});
        Frames(1);
    }
    Input::SimulateTouchUp(0);
    Frames(1);
    const auto& tex = *demo->Painting().CurrentTex();
    EXPECT_EQ(tex.TexelAt(75, 120), Color32::From({0, 0, 0, 1}));
    EXPECT_EQ(tex.TexelAt(75, 200), Color32::From({1, 1, 1, 1}));
}

} // namespace
