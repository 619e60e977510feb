// The frame's one order and what it costs: the render phase's places run in the engine's list,
// only overriders of a per-frame hook are called, and a measured frame is clamped.
#include "../ui/UiFixture.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// An empty asset type is enough here, because the test looks only at when the load completes.
struct Hat : DataAsset {};

// Lets a test run its own code inside the Update pass. The check for an empty function matters
// because the driver lives through a frame before its callback is set, and calling an empty
// std::function throws.
struct Callback : Behaviour {
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Overrides a hook that is not per-frame, so it must count as enabled but neither as updating nor
// as late updating.
struct Quiet : Behaviour {
    void OnEnable() override {}
};
struct Updates : Behaviour {
    void Update() override {}
};
// Has no override of its own, which shows that an override inherited from a base class counts too.
struct InheritsUpdate : Updates {};
struct LateOnly : Behaviour {
    void LateUpdate() override {}
};

class FrameTest : public uitest::UiTest {};

// The asset loader joined the frame first, so loads completed before the layouts were rebuilt.
TEST_F(FrameTest, AssetLoadsCompleteAfterTheFramesLayoutRebuild) {
    Canvas* canvas = OverlayCanvas();
    RectTransform* column = Element("Column", canvas->GetTransform(), {}, {200, 400});
    column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    Frames(1);
    AssetLoader::RegisterAsset("Items/Hat", std::make_shared<Hat>());

    RectTransform* row = nullptr;
    float rowYWhenLoaded = 0;
    AssetHandle<Hat> load;
    auto* driver = GameObject::Create("Driver")->AddComponent<Callback>();
    Frames(1);
    driver->onUpdate = [&] {
        // Update comes back every frame, so row doubles as the mark that the work is done.
        if (row) return;
        // The layout group replaces the 999. Reading it in the load callback would mean the load
        // completed before the layout was rebuilt.
        row = Element("Row", column, {0, 999}, {200, 50});
        load = AssetLoader::LoadAssetAsync<Hat>("Items/Hat");
        load.WhenDone([&] { rowYWhenLoaded = row->AnchoredPosition().y; });
    };
    Frames(1);
    // Without this the next check could pass for nothing: rowYWhenLoaded starts at 0, which
    // already differs from 999 if the callback never ran.
    ASSERT_TRUE(load.IsDone());
    EXPECT_NE(rowYWhenLoaded, 999.0f);
    // The position read in the callback is also the final one, so no later rebuild in that frame
    // moved the row.
    EXPECT_EQ(rowYWhenLoaded, row->AnchoredPosition().y);
}

TEST_F(FrameTest, OnlyBehavioursWhoseClassOverridesAPerFrameHookAreCalledEachFrame) {
    auto* go = GameObject::Create("Stage");
    go->AddComponent<Quiet>();
    go->AddComponent<Updates>();
    go->AddComponent<InheritsUpdate>();
    go->AddComponent<LateOnly>();
    LoopCounts counts = Engine::Counts();
    // All four components are enabled. Updates and InheritsUpdate make the 2 updating, and
    // LateOnly alone makes the 1 late updating.
    EXPECT_EQ(counts.enabled, 4u);
    EXPECT_EQ(counts.updating, 2u);
    EXPECT_EQ(counts.lateUpdating, 1u);
    go->SetActive(false);
    // Asked afresh, since counts is a copy taken before the object was switched off.
    EXPECT_EQ(Engine::Counts().updating, 0u);
}

// Hooks public, protected and private, overridden again below a public one, or inherited: each
// object runs its own class's final override, once a frame, whether the frame calls it by name or
// through the virtual table.
struct Heard {
    std::vector<std::string> calls;
};
Heard heard;
struct PublicHooks : Behaviour {
    void Update() override { heard.calls.push_back(Name() + ".Update"); }
    void LateUpdate() override { heard.calls.push_back(Name() + ".LateUpdate"); }
    // Virtual so that a hook inherited unchanged still records the class of the object it runs on.
    virtual std::string Name() const { return "PublicHooks"; }
};
struct InheritsPublicHooks : PublicHooks {
    std::string Name() const override { return "InheritsPublicHooks"; }
};
// Narrows only Update to private. LateUpdate and Name stay inherited, so its late call is recorded
// as "PublicHooks.LateUpdate".
class PrivateOverBelowPublic : public PublicHooks {
    void Update() override { heard.calls.push_back("PrivateOverBelowPublic.Update"); }
};
class ProtectedHooks : public Behaviour {
protected:
    void Update() override { heard.calls.push_back("ProtectedHooks.Update"); }
};
class PrivateHooks : public Behaviour {
    void LateUpdate() override { heard.calls.push_back("PrivateHooks.LateUpdate"); }
};

TEST_F(FrameTest, EachBehaviourRunsItsOwnClassesFinalHookWhateverItsAccess) {
    GameObject::Create("A")->AddComponent<PublicHooks>();
    GameObject::Create("B")->AddComponent<InheritsPublicHooks>();
    GameObject::Create("C")->AddComponent<PrivateOverBelowPublic>();
    GameObject::Create("D")->AddComponent<ProtectedHooks>();
    GameObject::Create("E")->AddComponent<PrivateHooks>();
    Frames(1);
    // Drops the first frame's calls, so that exactly two whole frames are compared.
    heard.calls.clear();
    Frames(2);
    // One frame is every Update in creation order, then every LateUpdate in the same order.
    // ProtectedHooks has no LateUpdate and PrivateHooks no Update, which gives 4 + 4 entries; the
    // second "PublicHooks.LateUpdate" comes from object C.
    const std::vector<std::string> frame = {
        "PublicHooks.Update",     "InheritsPublicHooks.Update", "PrivateOverBelowPublic.Update",
        "ProtectedHooks.Update",  "PublicHooks.LateUpdate",     "InheritsPublicHooks.LateUpdate",
        "PublicHooks.LateUpdate", "PrivateHooks.LateUpdate"};
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(heard.calls, twice);
    heard.calls.clear();
}

TEST(FrameDeltaTest, AMeasuredFrameIsClampedSoAStallIsNoGiantStep) {
    struct Case {
        double measured;
        float stepped;
    };
    // An ordinary frame and the exact maximum pass unchanged, 5 seconds is cut to the maximum,
    // zero stays zero and a negative measurement becomes zero.
    for (Case c : {Case{1.0 / 60, 1.0f / 60}, Case{Time::MaximumDeltaTime, Time::MaximumDeltaTime},
                   Case{5.0, Time::MaximumDeltaTime}, Case{0, 0}, Case{-0.5, 0}})
        EXPECT_FLOAT_EQ(Time::ClampFrameDelta(c.measured), c.stepped) << c.measured;
}

} // namespace
