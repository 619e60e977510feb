/*
 * Tracks revenue records through the current AttributionSdk and reads them back from
 * RecordingAttribution, checking that order and fields survive and that a field left unset stays
 * empty.
 */
#include "engine/core/Engine.h"
#include "engine/sdk/attribution/RecordingAttribution.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::sdk;

class AttributionTest : public testsupport::EngineTest {};

TEST_F(AttributionTest, TrackedRecordsAreKeptInOrderUntilTheEngineIsReset) {
    AdRevenue first("mediation_source");
    first.SetRevenue(0.0012, "USD");
    first.SetAdRevenueNetwork("Network A");
    first.SetAdRevenueUnit("unit-1");
    first.SetAdRevenuePlacement("end_dressup_3");
    AttributionSdk::Current().Track(first);
    AttributionSdk::Current().Track(AdRevenue("direct_source"));

    const auto& tracked = RecordingAttribution::Instance().Tracked();
    ASSERT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked[0], first);
    EXPECT_EQ(tracked[0].Revenue(), 0.0012);
    EXPECT_EQ(tracked[0].Placement(), "end_dressup_3");
    EXPECT_EQ(tracked[1].Source(), "direct_source");
    EXPECT_FALSE(tracked[1].Revenue().has_value()); // no revenue was set, none is reported

    // The list is asked for again after the reset, so the check does not depend on the earlier
    // reference still being good.
    Engine::Reset();
    EXPECT_TRUE(RecordingAttribution::Instance().Tracked().empty());
}
