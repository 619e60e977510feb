// The worker pool: ordered work per path, a reset that fences what ran before it, and engine calls
// from another thread stopped in debug builds.
#include "engine/async/Worker.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Files.h"
#include "support/EngineFixture.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace engine;

class WorkerTest : public testsupport::EngineTest {
protected:
    template <typename T>
    static void FramesUntilDone(const Task<T>& t) {
        for (int i = 0; i < 10000 && !t.IsDone(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frames(1);
        }
    }
};

TEST_F(WorkerTest, WritesToOnePathLandInTheOrderIssued) {
    const std::string path = (dataDir / "save.bin").string();
    for (int round = 0; round < 3; ++round) {
        Task<> big = Files::WriteAllBytesAsync(path, std::vector<unsigned char>(8u << 20, 'a'));
        Task<> small = Files::WriteAllBytesAsync(path, std::vector<unsigned char>(16, 'b'));
        Task<std::vector<unsigned char>> readBack = Files::ReadAllBytesAsync(path);
        FramesUntilDone(readBack);
        ASSERT_TRUE(big.IsCompletedSuccessfully());
        ASSERT_TRUE(small.IsCompletedSuccessfully());
        ASSERT_TRUE(readBack.IsCompletedSuccessfully());
        EXPECT_EQ(readBack.Result(), std::vector<unsigned char>(16, 'b')) << "round " << round;
    }
}

// Work that was running at a reset used to complete into the next run.
TEST_F(WorkerTest, ResetWaitsForRunningWorkAndDropsItsResult) {
    std::atomic<bool> started{false};
    Task<int> slow = RunOnWorker<int>([&started] {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return 1;
    });
    int continuations = 0;
    slow.WhenDone([&continuations] { ++continuations; });
    while (!started) std::this_thread::yield();
    Engine::Reset();
    // Long enough for the work to have finished whether or not the reset waited for it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(MainThread::Drain(), 0);
    Frames(3);
    EXPECT_EQ(continuations, 0);
    EXPECT_FALSE(slow.IsDone());
}

TEST_F(WorkerTest, EngineCallsFromAnotherThreadStopADebugBuild) {
#ifdef NDEBUG
    GTEST_SKIP() << "checked in debug builds only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread([] { SceneManager::LoadScene("Anything"); }).join(),
                 "SceneManager::LoadScene made from a thread other than the main one");
#endif
}
