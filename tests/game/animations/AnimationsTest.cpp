/*
 * Steps tween-driven components through fixed time steps and compares scale, angle, alpha and
 * active state with values worked out from their durations. Components are configured while a
 * ConstructionScope is open, so their creation hooks see the final field values. Time then moves
 * only through Frames, which makes each check a known moment on a tween's path. The tween list is
 * shared by the whole engine, so a count of zero shows that no object of the test left one
 * running.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/animations/AnimScaleLoopBtn.h"
#include "game/animations/AnimationFade.h"
#include "game/animations/AnimationRotation.h"
#include "game/animations/AnimationScale.h"
#include "game/others/ButtonCustom.h"
#include "game/others/TweenCustom.h"
#include "support/EngineFixture.h"

#include <cmath>

using namespace engine;
using namespace game;

namespace {

class AnimationsTest : public testsupport::EngineTest {
protected:
    // Creates T on a new object with `configure` run before its creation hooks, as an editor's values are.
    template <typename T>
    T* Make(const std::function<void(T&)>& configure = nullptr, bool withGroup = false) {
        // The scope closes on return, after configure has filled the fields, so the caller
        // receives a component whose hooks have run.
        ConstructionScope scope;
        GameObject* go = GameObject::Create(TypeDisplayName<T>::Value());
        if (withGroup) go->AddComponent<CanvasGroup>();
        T* c = go->AddComponent<T>();
        if (configure) configure(*c);
        return c;
    }
    static float Z(Transform* t) {
        float z = t->LocalEulerAngles().z;
        // Folds the angle into a signed range, so 357 reads as -3 and swings to either side of
        // zero can be compared.
        return z > 180 ? z - 360 : z;
    }
};

// Records its hooks in call order in a list owned by the caller; with no list set it does nothing.
struct OnOffProbe : Behaviour {
    std::vector<std::string>* log = nullptr;
    void OnEnable() override {
        if (log) log->push_back("on");
    }
    void OnDisable() override {
        if (log) log->push_back("off");
    }
};

} // namespace

TEST_F(AnimationsTest, ScaleShowsAtCreationGrowingFromZeroWithInOutSine) {
    std::vector<std::string> log;
    AnimationScale* anim = nullptr;
    {
        ConstructionScope scope;
        auto* go = GameObject::Create("Panel");
        anim = go->AddComponent<AnimationScale>();
        // The list is handed over before the scope closes, so the first enable already finds it.
        go->AddComponent<OnOffProbe>()->log = &log;
    }
    EXPECT_TRUE(anim->GetGameObject()->ActiveSelf());
    // The start scale is set as the scope closes, before a single frame is stepped.
    EXPECT_EQ(anim->GetTransform()->LocalScale(), Vector3::zero());
    Frames(2, 0.1f);
    // Two frames give 0.2 s of a 0.385 s show, about 0.52 of the way before easing.
    float expected = Easing::Evaluate(Ease::InOutSine, 0.2f / 0.385f);
    EXPECT_NEAR(anim->GetTransform()->LocalScale().x, expected, 1e-4);
    // At 0.4 s the show is past its 0.385 s, so the exact end value can be compared.
    Frames(2, 0.1f);
    EXPECT_EQ(anim->GetTransform()->LocalScale(), Vector3::one());
}

TEST_F(AnimationsTest, ADelayedShowKeepsTheObjectOffForItsDelay) {
    auto* anim = Make<AnimationScale>([](AnimationScale& a) { a._delayShowOnAwake = 1; });
    // At 0.9 s the 1 s delay is not up; the tenth frame completes it.
    Frames(9, 0.1f);
    EXPECT_FALSE(anim->GetGameObject()->ActiveSelf());
    Frames(1, 0.1f);
    EXPECT_TRUE(anim->GetGameObject()->ActiveSelf());

    // The object goes before its delay is up: the show never comes.
    auto* doomed = Make<AnimationScale>([](AnimationScale& a) { a._delayShowOnAwake = 0.5f; });
    Object::Destroy(doomed->GetGameObject());
    Frames(10, 0.1f);
    // The count covers both objects: 1 s is also enough for the first one's show to finish.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(AnimationsTest, FadeTakesTapsOnlyOnceShownAndNeverWhileHiding) {
    auto* fade = Make<AnimationFade>(nullptr, true);
    CanvasGroup* group = fade->_canvasGroup.get();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts());
    Frames(3, 0.1f);
    // The show ends between 0.3 and 0.4 s, and only its end lets the group take taps.
    EXPECT_FALSE(group->BlocksRaycasts());
    Frames(1, 0.1f);
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    fade->Hide();
    // Taps are refused within the Hide call, before the alpha has had a frame to change.
    EXPECT_FALSE(group->BlocksRaycasts());
    Frames(5, 0.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts());
}

TEST_F(AnimationsTest, AHideDuringAShowEndsHiddenAndLetsTapsThrough) {
    auto* fade = Make<AnimationFade>(nullptr, true);
    CanvasGroup* group = fade->_canvasGroup.get();
    // One frame leaves the show unfinished, so Hide has to take over from a running tween.
    Frames(1, 0.1f);
    fade->Hide();
    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->BlocksRaycasts()) << "the show's end must not make the hidden panel take taps";

    auto* scale = Make<AnimationScale>();
    Frames(1, 0.1f);
    scale->Hide();
    // A show still running alongside the hide would have brought the scale back to one within this
    // second.
    Frames(10, 0.1f);
    EXPECT_EQ(scale->GetTransform()->LocalScale(), Vector3::zero());
}

TEST_F(AnimationsTest, HideOnASwitchedOffScaleSwitchesItOnAndShrinks) {
    auto* anim = Make<AnimationScale>([](AnimationScale& a) { a._showOnAwake = false; });
    EXPECT_FALSE(anim->GetGameObject()->ActiveSelf());
    anim->Hide();
    EXPECT_TRUE(anim->GetGameObject()->ActiveSelf());
    // The shrink starts from full size, whatever the object's state was while it was off.
    EXPECT_EQ(anim->GetTransform()->LocalScale(), Vector3::one());
    Frames(4, 0.1f);
    EXPECT_EQ(anim->GetTransform()->LocalScale(), Vector3::zero());
}

TEST_F(AnimationsTest, RotationShowsLocallyWithLoopsAndHidesInWorldSpace) {
    auto* anim = Make<AnimationRotation>([](AnimationRotation& a) {
        a._endValue = {0, 0, 90};
        a._loopTime = 2;
        a._loopType = LoopType::Yoyo;
        a._animationEase = Ease::Linear;
        a._duration = 0.4f;
    });
    // One loop lasts 0.4 s, so the yoyo reaches 90 after four frames and is back at 0 after eight.
    Frames(4, 0.1f);
    EXPECT_NEAR(Z(anim->GetTransform()), 90, 0.1f);
    Frames(4, 0.1f);
    EXPECT_NEAR(Z(anim->GetTransform()), 0, 0.1f);
    anim->Hide();
    // Hide starts at the end value, so the angle jumps from 0 to 90 at once. The object has no
    // parent, so its local and world angles agree.
    EXPECT_NEAR(Z(anim->GetTransform()), 90, 0.1f);
    Frames(4, 0.1f);
    EXPECT_NEAR(Z(anim->GetTransform()), 0, 0.1f);
}

TEST_F(AnimationsTest, TweenCustomShakeRocksTenTimesThenSettles) {
    auto* t = GameObject::Create("Walker")->GetTransform();
    bool settled = false;
    TweenCustom::Shake(t, 0.3f, 3, 10, [&] { settled = true; });
    // The first tilt is applied within the call; the swings then run between 3 and -3.
    EXPECT_NEAR(Z(t), 3, 1e-3);
    float lowest = 0;
    // Thirty frames make 3 s, which is ten swings of 0.3 s. Swing ends fall on frame ends, so the
    // sampling catches the extreme of -3.
    for (int i = 0; i < 30; ++i) {
        Frames(1, 0.1f);
        lowest = std::min(lowest, Z(t));
    }
    EXPECT_NEAR(lowest, -3, 1e-2);
    EXPECT_NEAR(Z(t), 3, 1e-2) << "ten swings end where they began";
    EXPECT_FALSE(settled);
    // Settling from 3 to 0 takes a further 0.3 s, and the callback waits for it.
    Frames(3, 0.1f);
    EXPECT_NEAR(Z(t), 0, 1e-2);
    EXPECT_TRUE(settled);

    bool moved = false;
    TweenCustom::Move(t, {2, 0, 0}, 0.2f, Ease::OutQuad, [&] { moved = true; });
    Frames(2, 0.1f);
    EXPECT_TRUE(moved);
    EXPECT_EQ(t->Position(), (Vector3{2, 0, 0}));
}

TEST_F(AnimationsTest, ButtonCustomPulsesHalfASecondAfterShowingAndNotIfHiddenBefore) {
    // A button with the pulse switched on; its hooks run once it is whole.
    auto pulsingButton = [](const std::string& name) {
        ConstructionScope scope;
        auto* go = GameObject::Create(name);
        go->AddComponent<Button>();
        auto* button = go->AddComponent<ButtonCustom>();
        button->enableScaleEffect = true;
        return button;
    };
    ButtonCustom* quick = pulsingButton("Quick");
    // At 0.4 s the first wait of 0.5 s is still open. Switching off, on and off again must cancel
    // both that wait and the one the second enable starts.
    Frames(4, 0.1f);
    quick->GetGameObject()->SetActive(false);
    quick->GetGameObject()->SetActive(true);
    quick->GetGameObject()->SetActive(false);
    Frames(20, 0.1f);
    EXPECT_EQ(quick->GetTransform()->LocalScale(), Vector3::one());
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    Random::ScriptValues({1, 0}); // the longest pulse (0.25 s each way), the shortest pause (1 s)
    ButtonCustom* pulsing = pulsingButton("Pulsing");
    // Exactly the 0.5 s wait has passed, so the pulse is due but the scale has not moved.
    Frames(5, 0.1f);
    EXPECT_EQ(pulsing->GetTransform()->LocalScale(), Vector3::one());
    Frames(2, 0.1f); // 0.2 s into the pulse
    EXPECT_GT(pulsing->GetTransform()->LocalScale().x, 1.05f);
    // Now 0.6 s into a pulse of 0.5 s in all, the button rests at one inside its 1 s pause.
    Frames(4, 0.1f);
    EXPECT_EQ(pulsing->GetTransform()->LocalScale(), Vector3::one());
    pulsing->GetGameObject()->SetActive(false);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(AnimationsTest, ScaleLoopButtonLoopsAfterItsDelayAndResetsWhenDisabled) {
    auto* btn = Make<AnimScaleLoopBtn>([](AnimScaleLoopBtn& b) {
        b.value = 1.2f;
        b.duration = 0.5f;
        b.delayTime = 0.3f;
        b.loop = -1;
        b.loopType = LoopType::Yoyo;
        b.ease = Ease::Linear;
    });
    // The three frames use up the 0.3 s delay and nothing more.
    Frames(3, 0.1f);
    EXPECT_EQ(btn->GetTransform()->LocalScale(), Vector3::one());
    // After 0.5 s up to 1.2 and 0.1 s on the way back, the linear yoyo stands near 1.16.
    Frames(6, 0.1f);
    EXPECT_GT(btn->GetTransform()->LocalScale().x, 1.0f);
    // A loop count of -1 has no end of its own, so disabling must both stop the loop and restore
    // the scale; the later frames show that it stays stopped.
    btn->SetEnabled(false);
    EXPECT_EQ(btn->GetTransform()->LocalScale(), Vector3::one());
    Frames(5, 0.1f);
    EXPECT_EQ(btn->GetTransform()->LocalScale(), Vector3::one());
}
