/*
 * Checks the tween helpers from end to end: a test starts short tweens on components, steps the
 * frames past their duration and compares the components with the targets. The fixture gives each
 * of its tests a new UI object to add components to. The function that cuts text for a reveal is
 * also checked by itself, without the fixture.
 */
#include "engine/tween/UiTweens.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class UiTweensTest : public testsupport::EngineTest {
protected:
    GameObject* go = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        go = GameObject::CreateUI("Panel");
    }
};
} // namespace

TEST_F(UiTweensTest, FadesKeepTheColourAndColoursChangeIt) {
    auto* image = go->AddComponent<Image>();
    image->SetColor({1, 0.5f, 0, 1});
    auto* sprite = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    auto* group = go->AddComponent<CanvasGroup>();
    // The image and the group sit on one object, so their fades must run side by side without
    // replacing each other.
    tween::Fade(image, 0, 0.2f);
    tween::Fade(sprite, 0.5f, 0.2f);
    tween::Fade(group, 0.25f, 0.2f);
    // Three steps of 0.1 s pass the 0.2 s duration with one to spare, so the exact targets are
    // due.
    Frames(3, 0.1f);
    EXPECT_EQ(image->Color(), (Color{1, 0.5f, 0, 0}));
    EXPECT_FLOAT_EQ(sprite->Color().a, 0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);
    tween::ColorTo(image, Color{0, 0, 1, 1}, 0.2f);
    Frames(3, 0.1f);
    EXPECT_EQ(image->Color(), (Color{0, 0, 1, 1}));
}

TEST_F(UiTweensTest, RectsSlidersLayoutsAndCameras) {
    auto* rect = RectTransform::Ensure(*go);
    auto* slider = GameObject::Create("Slider")->AddComponent<Slider>();
    auto* layout = go->AddComponent<LayoutElement>();
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    auto* image = go->AddComponent<Image>();
    tween::AnchorPos(rect, {10, 20}, 0.2f);
    tween::SizeDelta(rect, {300, 100}, 0.2f);
    tween::SliderValue(slider, 0.75f, 0.2f);
    tween::PreferredSize(layout, {200, 160}, 0.2f);
    tween::OrthoSize(camera, 8, 0.2f);
    tween::FillAmount(image, 0.5f, 0.2f);
    Frames(3, 0.1f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{10, 20}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{300, 100}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_FLOAT_EQ(layout->PreferredWidth(), 200);
    EXPECT_FLOAT_EQ(layout->PreferredHeight(), 160);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 8);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.5f);

    // This tween drives y alone, so x must still be the 10 left by the first one.
    tween::AnchorPosY(rect, -5, 0.2f);
    Frames(3, 0.1f);
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{10, -5}));
    // Nothing is left to kill, because finished tweens no longer count as running on the rect.
    EXPECT_EQ(Tweens::Kill(rect), 0);
}

TEST(RevealTest, TagsStayWholeAndCharactersAreCodePoints) {
    // With its tags the text has 13 characters, 3 + 2 + 4 + 1 + 3, the divisor used below when
    // rich text is off. The ö takes two bytes, so a cut by bytes would split it.
    const std::string text = "<b>Hi</b> y\xC3\xB6u";
    // Tags take no share of the fraction: 0 already shows the opening tag, and 2 / 6 adds the
    // closing one together with the i.
    struct Case {
        float fraction;
        std::string shown;
    };
    // Visible: H, i, space, y, ö, u: six characters.
    for (const Case& c : {Case{0, "<b>"}, Case{1 / 6.0f, "<b>H"}, Case{2 / 6.0f, "<b>Hi</b>"},
                          Case{5 / 6.0f, "<b>Hi</b> y\xC3\xB6"}, Case{1, text}})
        EXPECT_EQ(tween::RevealedPart(text, c.fraction), c.shown) << c.fraction;
    // Without rich text the tags are characters like any other; an unclosed '<' always is.
    EXPECT_EQ(tween::RevealedPart(text, 2 / 13.0f, false), "<b");
    // 0.6 of five characters is three.
    EXPECT_EQ(tween::RevealedPart("a < b", 0.6f), "a <");
}

TEST_F(UiTweensTest, RevealWritesTheLabelAtAnEvenPace) {
    auto* label = go->AddComponent<Text>();
    label->SetText("old");
    // Linear easing makes the count predictable: 0.3 s of 0.5 s shows 6 of 10 letters.
    tween::Reveal(label, "abcdefghij", 0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(label->ShownText(), "old");
    Frames(3, 0.1f);
    EXPECT_EQ(label->ShownText(), "abcdef");
    EXPECT_EQ(label->GetText(), "abcdefghij") << "the whole text is laid out from the start";
    Frames(2, 0.1f);
    EXPECT_EQ(label->ShownText(), "abcdefghij");
}
