// The game binary. Without --headless it opens a window when a display is present and plays there,
// the player's mouse standing for a finger, or plays a script in it; otherwise it plays driver
// commands headless.
#include "app/Driver.h"
#include "app/PlatformCommands.h"
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/data/OutsideText.h"
#include "engine/net/CurlHttp.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/sdk/remoteconfig/LocalRemoteConfig.h"
#include "game/GameContent.h"
#include "platform/ads/PlaceholderBanners.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

constexpr int UsageError = 2;

// What the options name must be usable before anything runs: a game that cannot save, or plays no
// script, must not look like one that did.
bool CheckFolders(const app::Options& options, std::string& error) {
    std::error_code ec;
    if (!options.script.empty() && options.script != "-" &&
        std::filesystem::is_directory(options.script, ec)) {
        error = "the script " + engine::OutsideText::Quote(options.script) + " is a folder";
        return false;
    }
    // The options are applied by now, so this is the folder the game will use, whoever named it.
    const std::string data = engine::Application::PersistentDataPath();
    std::string reason;
    if (!engine::Files::CanWriteIn(data, reason)) {
        error = "the data folder " + engine::OutsideText::Quote(data) + " cannot be used (" + reason + ")";
        return false;
    }
    if (options.contentDir && !std::filesystem::is_directory(*options.contentDir, ec)) {
        error = "the content folder " + engine::OutsideText::Quote(*options.contentDir) + " is no folder";
        return false;
    }
    return true;
}

void ApplyOptions(const app::Options& options) {
    if (options.dataDir) engine::Application::SetPersistentDataPath(*options.dataDir);
    if (options.contentDir) engine::Application::SetContentPath(*options.contentDir);
    if (options.seed) engine::Random::InitState(*options.seed);
    if (options.remoteConfig) engine::sdk::LocalRemoteConfig::Instance().SetServerFile(*options.remoteConfig);
    // The running game fetches from the real network; tests keep the scripted backend.
    engine::HttpBackend::SetCurrent(&engine::CurlHttp::Instance());
}

// `--screenshot-at` is a short script of its own, played before the given one.
std::string ScreenshotCommands(const app::Options& options) {
    if (!options.screenshotAt) return "";
    return "frames " + std::to_string(options.screenshotAt->frames) + "\nscreenshot " +
           options.screenshotAt->file + "\n";
}

// The lines the game keeps once the driver's `log` has shown them, and in the window played
// without a script, where no `log` ever reads them, the newest lines kept.
constexpr size_t ShownLogLinesKept = 1000;

void StartGame() {
    app::UseFillingAdNetworks();
    game::RegisterGameContent();
    engine::SceneManager::LoadScene(game::FirstSceneName());
    // Before the first frame: the first scene is made at once, so the first command already sees it.
    engine::SceneManager::ApplyPendingChanges();
    platform::PlaceholderBanners::Install();
}

// However the game ends, an exception from the driver included, the window is closed and the
// scenes are torn down while every engine table still stands.
struct Shutdown {
    Shutdown() = default;
    Shutdown(const Shutdown&) = delete;
    Shutdown& operator=(const Shutdown&) = delete;
    ~Shutdown() {
        app::FrameLoop::Close();
        engine::Engine::Reset();
    }
};

int Play(std::istream& commands) {
    // The log reaches the player through the driver's `log` command rather than stderr.
    engine::Debug::SetEchoToStderr(false);
    StartGame();
    return app::Driver(std::cout, std::cerr).Run(commands);
}

int Run(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "dressup: " << error << "\n" << app::Usage();
        return UsageError;
    }
    ApplyOptions(*options);
    engine::Debug::SetShownLinesKept(ShownLogLinesKept);
    Shutdown shutdown;
    if (!CheckFolders(*options, error)) {
        std::cerr << "dressup: " << error << "\n";
        return UsageError;
    }
    if (!app::FrameLoop::Open(*options, std::cerr)) return UsageError;

    if (app::FrameLoop::HasWindow() && options->script.empty() && !options->screenshotAt) {
        engine::Debug::SetLinesKept(ShownLogLinesKept);
        StartGame();
        app::FrameLoop::RunWindow();
        return 0;
    }
    std::stringstream commands(ScreenshotCommands(*options));
    if (options->screenshotAt && options->script.empty()) return Play(commands);
    if (options->script.empty() || options->script == "-") {
        if (!options->screenshotAt) return Play(std::cin);
        commands.str(commands.str() + std::string(std::istreambuf_iterator<char>(std::cin), {}));
        return Play(commands);
    }
    std::ifstream script(options->script);
    if (!script) {
        std::cerr << "dressup: cannot read the script " << engine::OutsideText::Quote(options->script)
                  << "\n";
        return UsageError;
    }
    // A script is read as it is played, so that a test can feed it through a pipe.
    if (!options->screenshotAt) return Play(script);
    commands.str(commands.str() + std::string(std::istreambuf_iterator<char>(script), {}));
    return Play(commands);
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "dressup: " << e.what() << "\n";
        return 1;
    }
}
