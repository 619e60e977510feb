/*
 * Plays short animations through the controller and compares a timed log of its callbacks with the
 * expected sequence. The fixture builds a skeleton of either kind, attaches listeners that write
 * to the log, and stamps each entry with the milliseconds since the last Play. Time moves in fixed
 * steps, so the stamps can be compared exactly. The controller's InitValue must run before
 * anything is played, and its delayed events and endings run on a host behaviour.
 */
#include "studio/animation/SkeletalAnimController.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SortingLayers.h"
#include "studio/animation/TestAnim.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using Kelu::Animation::SkeletalAnimController;
using Kelu::Animation::TestAnim;
using Anim = SkeletalAnimController::SkeletalAnim;

namespace {

// Steps of 1/8 s keep every sum of the times below exact.
constexpr float Step = 0.125f;

// An empty behaviour on an object of its own, used to carry the controller's waits.
struct Host : Behaviour {};

std::shared_ptr<SkeletonData> HandData() {
    auto data = std::make_shared<SkeletonData>();
    // Lengths are in seconds, and the expected time stamps below follow from them.
    data->AddAnimation("wave", 1.0f).AddAnimation("click", 0.5f).AddAnimation("idle", 0.5f);
    data->AddSkin("default").AddSkin("left");
    return data;
}

class SkeletalAnimControllerTest : public testsupport::EngineTest {
protected:
    std::vector<std::string> log;
    // The zero point of the stamps; every Play moves it.
    double startedAt = 0;

    // Leaves the controller uninitialized, for tests that check what happens before InitValue. A
    // skeleton that derives from Graphic needs an interface object, so the kind of object is
    // chosen from the type.
    template <typename Skeleton> SkeletalAnimController* Rig(const std::string& name = "Hand") {
        GameObject* go = std::is_base_of_v<engine::Graphic, Skeleton> ? GameObject::CreateUI(name)
                                                                      : GameObject::Create(name);
        go->AddComponent<Skeleton>(HandData());
        auto* controller = go->AddComponent<SkeletalAnimController>();
        Listen(*controller);
        return controller;
    }
    // A world skeleton that is ready to play: initialized, with one frame already run.
    SkeletalAnimController* WorldRig(Behaviour* host = nullptr) {
        SkeletalAnimController* controller = Rig<SkeletonAnimation>();
        controller->InitValue(host);
        Frames(1, Step);
        return controller;
    }

    // An interrupted ending is logged with "cut", which keeps it apart from a natural one.
    void Listen(SkeletalAnimController& c) {
        c.OnStartAnim.Add([this](std::string name) { Note("start " + name); });
        c.OnEndAnim.Add([this](std::string name, bool interrupted) {
            Note("end " + name + (interrupted ? " cut" : ""));
        });
        c.OnEvent.Add([this](std::string name, int i) { Note("event " + name + " " + std::to_string(i)); });
    }
    // Stamped with the milliseconds of game time since the last Play.
    void Note(const std::string& what) {
        // Rounded to whole milliseconds, so a tiny error in the difference cannot change the text.
        log.push_back(what + " @" + std::to_string(std::lround((Time::GameSeconds() - startedAt) * 1000)));
    }
    std::function<void()> NoteCall(const std::string& what) {
        return [this, what] { Note(what); };
    }
    void Play(SkeletalAnimController& c, const Anim& anim, bool loop, bool hasEvent = false,
              std::function<void()> onComplete = nullptr) {
        // Set before the call because the start callback is raised inside it. As a result, an
        // animation that this call interrupts is also stamped @0, however long it has been
        // playing.
        startedAt = Time::GameSeconds();
        c.PlayAnimation(anim, loop, hasEvent, std::move(onComplete));
    }
    // Turns seconds into whole steps: 0.875 / 0.125 = 7 frames. Use multiples of the step, or the
    // time is rounded.
    static void Seconds(float s) { Frames(static_cast<int>(std::lround(s / Step)), Step); }
};

using Log = std::vector<std::string>;

TEST_F(SkeletalAnimControllerTest, NaturalEndReportsThenCompletesAndClearsTheTracks) {
    SkeletalAnimController& hand = *WorldRig();
    Play(hand, {"wave", {}}, false, false, NoteCall("complete"));
    EXPECT_EQ(log, Log{"start wave @0"});
    EXPECT_EQ(hand.CurrentAnim(), "wave");
    EXPECT_EQ(hand.GetAnimationState()->GetCurrent(0)->AnimationName(), "wave");
    EXPECT_EQ(hand.GetSkeleton()->SetupPoseCount(), 1) << "every start begins from the setup pose";

    // Seven of the eight steps of a one-second animation: nothing may be reported yet.
    Seconds(0.875f);
    EXPECT_EQ(log.size(), 1u);
    Seconds(Step);
    // The end is reported before the completion callback runs, both in the same frame.
    EXPECT_EQ(log, (Log{"start wave @0", "end wave @1000", "complete @1000"}));
    EXPECT_EQ(hand.GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(hand.CurrentAnim(), "");
    // Further time must not repeat the ending.
    Seconds(2);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SkeletalAnimControllerTest, ANewAnimationInterruptsTheOldOneWhoseCompletionNeverRuns) {
    SkeletalAnimController& hand = *WorldRig();
    Play(hand, {"wave", {}}, false, false, NoteCall("wave complete"));
    Seconds(0.25f);
    Play(hand, {"click", {}}, false, false, NoteCall("click complete"));
    Seconds(2);
    // The cut reads @0 although "wave" had played for 250 ms, since the second Play moved the zero
    // point first. The click then ends at its own length of 500 ms.
    EXPECT_EQ(log, (Log{"start wave @0", "end wave cut @0", "start click @0", "end click @500",
                        "click complete @500"}));
    // One setup pose for each of the two starts.
    EXPECT_EQ(hand.GetSkeleton()->SetupPoseCount(), 2);
}

TEST_F(SkeletalAnimControllerTest, EventsFireOnceAtTheirTimesOnlyWhenAsked) {
    struct Case {
        const char* what;
        bool loop;
        bool hasEvent;
        Log expected;
    };
    // A looped animation keeps its events too, one pass of them, even past its length.
    const Case cases[] = {
        {"looped, with events", true, true, {"start idle @0", "event idle 0 @250", "event idle 1 @750"}},
        {"looped, without events", true, false, {"start idle @0"}},
        {"once, with events",
         false,
         true,
         {"start idle @0", "event idle 0 @250", "end idle @500", "event idle 1 @750"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reset renews the engine's state, but the log belongs to the fixture and has to be
        // cleared separately.
        Engine::Reset();
        log.clear();
        SkeletalAnimController& hand = *WorldRig();
        // The second event, at 0.75 s, lies beyond the 0.5 s length on purpose. Played once, the
        // animation ends at 500 and that event still arrives at 750.
        Play(hand, {"idle", {0.25f, 0.75f}}, c.loop, c.hasEvent);
        // Long enough for six passes of the loop, so events that repeated with each pass would
        // show up.
        Seconds(3);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(SkeletalAnimControllerTest, EventsAtSixtyFramesASecondLandWithinAFrameOfTheirTimes) {
    SkeletalAnimController& hand = *WorldRig();
    std::vector<double> at;
    // Added beside the logging listener, to keep unrounded times.
    hand.OnEvent.Add([&](std::string, int) { at.push_back(Time::GameSeconds() - startedAt); });
    Frames(3);
    Play(hand, {"wave", {0.2f, 0.5f}}, true, true);
    Frames(60);
    ASSERT_EQ(at.size(), 2u);
    // An event can only fire on a frame, so it may miss its time by up to one frame; the small
    // extra covers rounding.
    EXPECT_NEAR(at[0], 0.2, 1.0 / 60 + 1e-4);
    // The gap is checked from the first event, 0.5 - 0.2 = 0.3, so lateness of the first must not
    // add up in the second.
    EXPECT_NEAR(at[1] - at[0], 0.3, 1.0 / 60 + 1e-4);
}

TEST_F(SkeletalAnimControllerTest, PausingHoldsTheSkeletonAndDelaysTheRemainingEventsAndTheEnd) {
    SkeletalAnimController& hand = *WorldRig();
    Play(hand, {"wave", {0.25f, 0.75f}}, false, true, NoteCall("complete"));
    Seconds(0.5f);
    hand.PauseAnim(true);
    EXPECT_TRUE(hand.IsPaused());
    EXPECT_EQ(hand.GetAnimationState()->TimeScale(), 0);
    ASSERT_NE(hand.GetAnimationState()->GetCurrent(0), nullptr);
    // Noted here to show that the track stands still during the two paused seconds.
    float heldAt = hand.GetAnimationState()->GetCurrent(0)->TrackTime();
    Seconds(2);
    ASSERT_NE(hand.GetAnimationState()->GetCurrent(0), nullptr) << "paused, the end waits";
    EXPECT_EQ(hand.GetAnimationState()->GetCurrent(0)->TrackTime(), heldAt);
    hand.PauseAnim(false);
    EXPECT_EQ(hand.GetAnimationState()->TimeScale(), 1);
    // Half a second of the animation is left. The two paused seconds push the event from 750 to
    // 2750 and the end from 1000 to 3000.
    Seconds(1);
    EXPECT_EQ(log, (Log{"start wave @0", "event wave 0 @250", "event wave 1 @2750", "end wave @3000",
                        "complete @3000"}));
}

TEST_F(SkeletalAnimControllerTest, StoppingReportsAnInterruptionOnceAndLeavesTheSkeletonPlaying) {
    SkeletalAnimController& hand = *WorldRig();
    hand.StopCurrentAnimation();
    EXPECT_TRUE(log.empty()) << "nothing plays, nothing to report";

    Play(hand, {"wave", {0.5f}}, false, true, NoteCall("complete"));
    Seconds(0.25f);
    hand.StopCurrentAnimation();
    // The second stop finds nothing playing and must not report again.
    hand.StopCurrentAnimation();
    Seconds(2);
    // Stopping also cancels the event due at 0.5 s and the completion callback.
    EXPECT_EQ(log, (Log{"start wave @0", "end wave cut @250"}));
    EXPECT_EQ(hand.CurrentAnim(), "");
    // Unlike a natural end, a stop leaves the skeleton's track in place.
    ASSERT_NE(hand.GetAnimationState()->GetCurrent(0), nullptr);
    EXPECT_EQ(hand.GetAnimationState()->GetCurrent(0)->AnimationName(), "wave");
}

TEST_F(SkeletalAnimControllerTest, BeforeInitValuePlayAndStopAreIgnoredAndInitRunsOnce) {
    // Uses Rig rather than WorldRig, which would already call InitValue.
    SkeletalAnimController& hand = *Rig<SkeletonAnimation>();
    auto* skeleton = hand.GetComponent<SkeletonAnimation>();
    Play(hand, {"wave", {}}, false);
    hand.StopCurrentAnimation();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(skeleton->GetAnimationState()->GetCurrent(0), nullptr);
    // Playing and stopping are quietly ignored before InitValue, but pausing and changing the skin
    // throw.
    EXPECT_THROW(hand.PauseAnim(true), NullReferenceException);
    EXPECT_THROW(hand.SetSkin("left"), NullReferenceException);

    hand.InitValue();
    hand.InitValue();
    Play(hand, {"wave", {}}, false);
    EXPECT_EQ(skeleton->GetSkeleton()->SetupPoseCount(), 1) << "one start listener, not two";
    EXPECT_EQ(hand.GetAnimationState(), skeleton->GetAnimationState());
}

TEST_F(SkeletalAnimControllerTest, AnUnknownAnimationIsTheRuntimesFailureAndLeavesTheControllerIdle) {
    SkeletalAnimController& hand = *WorldRig();
    // The exception reaches the caller, and no start is reported for the unknown name.
    EXPECT_THROW(Play(hand, {"dance", {}}, false), ArgumentException);
    EXPECT_EQ(hand.CurrentAnim(), "");
    EXPECT_TRUE(log.empty());
}

TEST_F(SkeletalAnimControllerTest, AnObjectWithoutASkeletonCannotBeInitialised) {
    auto* controller = GameObject::Create("Bare")->AddComponent<SkeletalAnimController>();
    EXPECT_THROW(controller->InitValue(), NullReferenceException);
}

TEST_F(SkeletalAnimControllerTest, SkinsShowAtOnceOnAnInterfaceSkeletonAndSortingIsForWorldSkeletons) {
    SkeletalAnimController& ui = *Rig<SkeletonGraphic>("UiHand");
    ui.InitValue();
    ui.SetSkin("left");
    EXPECT_EQ(ui.GetSkeleton()->SkinName(), "left");
    // Setting the skin also puts the slots back to their setup pose, once.
    EXPECT_EQ(ui.GetSkeleton()->SlotsSetupPoseCount(), 1);
    EXPECT_EQ(ui.GetComponent<SkeletonGraphic>()->DrawnSkin(), "left") << "redrawn before the frame ends";
    // Sorting acts on a world skeleton's renderer, which an interface skeleton does not have.
    EXPECT_THROW(ui.SetAnimOrder("Tutorial", 3), NullReferenceException);

    SortingLayers::Add("Tutorial");
    SkeletalAnimController& world = *WorldRig();
    auto* renderer = world.GetComponent<SkeletonAnimation>();
    world.SetAnimOrder("Tutorial", 3);
    EXPECT_EQ(renderer->SortingLayerName(), "Tutorial");
    EXPECT_EQ(renderer->SortingOrder(), 3);
    // Called without an order, so the 3 from the previous call must remain.
    world.SetAnimOrder(SortingLayers::DefaultLayer);
    EXPECT_EQ(renderer->SortingLayerName(), SortingLayers::DefaultLayer);
    EXPECT_EQ(renderer->SortingOrder(), 3);
}

TEST_F(SkeletalAnimControllerTest, WaitsRunOnTheGivenHostAndEndWithItsObjectOrWithTheController) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    SkeletalAnimController* hand = WorldRig(host);
    Play(*hand, {"wave", {0.25f}}, false, true, NoteCall("complete"));
    // The waits run on the host, so the event at 250 ms still arrives while the controller's
    // object is off.
    hand->GetGameObject()->SetActive(false);
    Seconds(0.5f);
    EXPECT_EQ(log, (Log{"start wave @0", "event wave 0 @250"})) << "the controller's own object may be off";

    // Switched off at 500 ms, before the one-second end, so neither the end nor the completion is
    // ever reported.
    host->GetGameObject()->SetActive(false);
    Seconds(1);
    EXPECT_EQ(log.size(), 2u) << "the host's object is off: its waits are over";

    // Switching the host back on does not revive the lost waits. The controller still counts
    // "wave" as playing, so the next Play reports it as cut.
    host->GetGameObject()->SetActive(true);
    hand->GetGameObject()->SetActive(true);
    Play(*hand, {"wave", {0.5f}}, false, true, NoteCall("complete"));
    // Destroyed before the event at 0.5 s, while the host stays on; the waits must stop with the
    // controller as well.
    Object::Destroy(hand->GetGameObject());
    Seconds(2);
    EXPECT_EQ(log, (Log{"start wave @0", "event wave 0 @250", "end wave cut @0", "start wave @0"}))
        << "a destroyed controller reports nothing more";
}

TEST_F(SkeletalAnimControllerTest, TheSampleLoopsItsAnimationWhenItsKeyGoesDown) {
    // InitValue is not called here: the sample component gets the controller ready during its
    // first frame.
    SkeletalAnimController& hand = *Rig<SkeletonAnimation>();
    auto* sample = hand.GetGameObject()->AddComponent<TestAnim>();
    sample->anim = {"click", {}};
    sample->key = KeyCode::Return;
    Frames(1, Step);
    // A key other than the chosen one must not start anything.
    Input::SimulateKeyDown(KeyCode::Space);
    Frames(1, Step);
    EXPECT_TRUE(log.empty());
    Input::SimulateKeyDown(KeyCode::Return);
    Frames(1, Step);
    EXPECT_EQ(hand.CurrentAnim(), "click");
    EXPECT_TRUE(hand.GetAnimationState()->GetCurrent(0)->Loop());
    // Four lengths of the half-second click; played once, it would have ended and cleared the
    // current name.
    Seconds(2);
    EXPECT_EQ(hand.CurrentAnim(), "click");
}

} // namespace
