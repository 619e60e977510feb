#include "engine/window/FrameClock.h"
#include "engine/window/WindowLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace engine;
using namespace std::chrono_literals;

namespace {

struct FitCase {
    PixelSize usable;
    PixelSize window;
};

class FitPortraitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitPortraitTest, LargestWholeFractionOfThePhoneThatFits) {
    EXPECT_EQ(WindowLayout::FitPortrait(GetParam().usable), GetParam().window);
}

INSTANTIATE_TEST_SUITE_P(Displays, FitPortraitTest,
                         ::testing::Values(FitCase{{1920, 1040}, {540, 960}},   // 1080p less a panel
                                           FitCase{{1200, 2000}, {1080, 1920}}, // tall enough for full size
                                           FitCase{{1080, 1920}, {1080, 1920}}, // exactly the phone
                                           FitCase{{2560, 1400}, {540, 960}},
                                           FitCase{{1024, 768}, {360, 640}},
                                           FitCase{{100, 100}, {135, 240}}), // never below an eighth
                         [](const auto& info) {
                             const PixelSize& u = info.param.usable;
                             return "usable" + std::to_string(u.width) + "x" + std::to_string(u.height);
                         });

TEST(WindowLayoutTest, MousePixelsBecomeScreenPointsFromTheBottomLeft) {
    PixelSize window{540, 960};
    Vector2 topLeft = WindowLayout::WindowToScreen(0, 0, window);
    Vector2 bottomRight = WindowLayout::WindowToScreen(539, 959, window);
    EXPECT_FLOAT_EQ(topLeft.x, 0.5f);
    EXPECT_FLOAT_EQ(topLeft.y, 959.5f);
    EXPECT_FLOAT_EQ(bottomRight.x, 539.5f);
    EXPECT_FLOAT_EQ(bottomRight.y, 0.5f);
}

struct FakeClock {
    FrameClock::Clock::time_point t{};
    FrameClock Make() {
        return FrameClock([this] { return t; });
    }
};

// A steady frame passes as measured; a stall becomes one short step rather than a giant one.
TEST(FrameClockTest, DeltaIsMeasuredAndClampedAfterAStall) {
    FakeClock fake;
    FrameClock clock = fake.Make();
    fake.t += 16ms;
    EXPECT_NEAR(clock.NextDelta(), 0.016f, 1e-6f);
    fake.t += 5s;
    EXPECT_FLOAT_EQ(clock.NextDelta(), FrameClock::MaxDelta);
    EXPECT_FLOAT_EQ(clock.NextDelta(), 0.0f);
}

// Frames start a period apart however long each took; a loop far behind starts counting afresh.
TEST(FrameClockTest, PacesFramesOnePeriodApart) {
    FakeClock fake;
    FrameClock clock = fake.Make();
    auto period = FrameClock::Period(50);
    EXPECT_EQ(period, 20ms);
    EXPECT_EQ(FrameClock::Period(-1), FrameClock::Period(FrameClock::DefaultFrameRate));

    fake.t += 5ms; // the frame took 5 ms
    EXPECT_EQ(clock.TimeToNextFrame(period), 15ms);
    fake.t += 15ms + 18ms;
    EXPECT_EQ(clock.TimeToNextFrame(period), 2ms);
    fake.t += 2ms + 500ms; // a stall
    EXPECT_EQ(clock.TimeToNextFrame(period), 0ms);
    fake.t += 5ms;
    EXPECT_EQ(clock.TimeToNextFrame(period), 15ms);
}

} // namespace
