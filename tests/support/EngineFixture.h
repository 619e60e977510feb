#pragma once
// Gives every test a fresh engine, a quiet log and its own data folder.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace testsupport {

// Loads a scene between frames and makes it at once, as the frame's scene-change point would.
inline void LoadSceneNow(const std::string& name, engine::LoadSceneMode mode = engine::LoadSceneMode::Single) {
    engine::SceneManager::LoadScene(name, mode);
    engine::SceneManager::ApplyPendingChanges();
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Debug::SetEchoToStderr(false);
        dataDir = std::filesystem::temp_directory_path() /
                  ("dressup-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Application::SetPersistentDataPath(dataDir.string());
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Application::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    static void Frames(int n = 1, float dt = 1.0f / 60.0f) { engine::Engine::StepFrames(n, dt); }

    std::filesystem::path dataDir;
    static inline int counter = 0;
};

} // namespace testsupport
