#pragma once
// The game binary's command-line options, parsed in one place: one table row per option.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    // Empty or "-" reads the commands from standard input.
    std::string script;
    std::optional<std::string> dataDir;
    std::optional<uint32_t> seed;
    // Without it every remote configuration fetch fails and the built-in defaults stay.
    std::optional<std::string> remoteConfig;
    // Plays this many frames, writes a screenshot to the file and then plays the script, if any.
    struct ScreenshotAt {
        int frames = 0;
        std::string file;
    };
    std::optional<ScreenshotAt> screenshotAt;
    // The game's sound, mixed, written to this WAV file (16-bit stereo, 44.1 kHz).
    std::optional<std::string> audioOut;
    // The content folder in place of the one the build names.
    std::optional<std::string> contentDir;
};

// Null, with `error` filled, on an unknown option, a missing value or a malformed one.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

} // namespace app
