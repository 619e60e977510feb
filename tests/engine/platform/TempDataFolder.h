/*
 * Gives tests of disk-backed static state a common base. SetUp creates the folder before it clears
 * PlayerPrefs and the log, and TearDown clears the statics before it deletes the files.
 */
#pragma once
// A fresh data folder per test, handed to Application and removed afterwards, with the platform statics
// reset.
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class TempDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-test-XXXXXX").string();
        // mkdtemp replaces the X characters in the string's own buffer, so pattern holds the real
        // path afterwards. On failure the assertion leaves SetUp with folder still empty.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        engine::Application::SetPersistentDataPath(folder);
        engine::PlayerPrefs::Reset();
        engine::Debug::Reset();
    }

    void TearDown() override {
        engine::PlayerPrefs::Reset();
        engine::Application::Reset();
        engine::Debug::Reset();
        // With an error code given, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string PathOf(const std::string& name) const { return folder + "/" + name; }

    // A file that cannot be opened reads as an empty string.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void WriteFile(const std::string& path, const std::string& text) {
        // Replaces any old content. The temporary stream closes at the end of the statement, so
        // the file can be read straight away.
        std::ofstream(path, std::ios::binary) << text;
    }

    std::string folder;
};
