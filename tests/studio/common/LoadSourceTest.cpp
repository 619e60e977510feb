/*
 * Checks that an asset registered under a name is loaded by that exact name and type, with the
 * registration added after the engine fixture is set up and removed before it is torn down.
 */
#include "studio/common/LoadSource.h"

#include "engine/core/Resources.h"
#include "support/EngineFixture.h"

using Kelu::Common::LoadSource;

namespace {

struct Settings : engine::DataAsset {
    int volume = 7;
};
struct OtherAsset : engine::DataAsset {};

class LoadSourceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::Register("Test settings", [] { return std::make_shared<Settings>(); });
    }
    void TearDown() override {
        engine::Resources::Unregister("Test settings");
        EngineTest::TearDown();
    }
};

TEST_F(LoadSourceTest, LoadsAnAssetOnceByItsNameAndGivesNothingForAnyOtherName) {
    auto settings = LoadSource::LoadObject<Settings>("Test settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->volume, 7);
    // The factory makes a new object on each call, so an equal pointer shows that the first one
    // was kept.
    EXPECT_EQ(LoadSource::LoadObject<Settings>("Test settings"), settings);
    EXPECT_FALSE(LoadSource::LoadObject<OtherAsset>("Test settings")) << "a wrong type gives nothing";
    EXPECT_FALSE(LoadSource::LoadObject<Settings>("test settings"));
}

} // namespace
