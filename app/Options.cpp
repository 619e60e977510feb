/*
 * Turns the command line into an Options value and writes the usage text, both from one table.
 * ParseOptions goes through the arguments from left to right, looks each one up in the table,
 * gathers the values its entry asks for and hands them to the entry's `apply`, which checks and
 * stores them. The first bad argument ends the parse with an error text and no options. An option
 * added to the table is thereby parsed and listed in the usage.
 */
#include "app/Options.h"

#include "engine/data/OutsideText.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace app {

namespace {

// The entries in Specs are written by position, so the order of these fields matters.
struct OptionSpec {
    const char* name;
    // Null for a flag without a value.
    const char* valueName;
    const char* help;
    // Returns false when the value is malformed. An option of two values gets them joined by a
    // newline.
    std::function<bool(Options&, const std::string&)> apply;
    // Counts arguments, and is read only when `valueName` is set.
    int valueCount = 1;
};

// Takes the whole text as an unsigned 32-bit number: `-1`, `12x` and 4294967296 are all refused.
// The frame count of --screenshot-at is read with it too.
bool ParseSeed(const std::string& text, uint32_t& seed) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Built on the first call. The order here is the order of the usage text.
const std::vector<OptionSpec>& Specs() {
    static const std::vector<OptionSpec> specs = {
        {"--headless", nullptr, "run without a window, playing driver commands",
         [](Options& o, const std::string&) {
             o.headless = true;
             return true;
         }},
        {"--script", "FILE", "read driver commands from FILE ('-' or none: standard input)",
         [](Options& o, const std::string& v) {
             o.script = v;
             return true;
         }},
        {"--data-dir", "DIR", "keep the save file and preferences in DIR",
         [](Options& o, const std::string& v) {
             // A shell can pass an empty argument, for instance from an unset variable in quotes;
             // it is refused here instead of being stored as a path.
             if (v.empty()) return false;
             o.dataDir = v;
             return true;
         }},
        {"--seed", "N", "seed the game's random numbers with N (0 to 4294967295)",
         [](Options& o, const std::string& v) {
             uint32_t seed = 0;
             if (!ParseSeed(v, seed)) return false;
             o.seed = seed;
             return true;
         }},
        {"--remote-config", "FILE", "serve remote configuration values from the JSON file FILE",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.remoteConfig = v;
             return true;
         }},
        {"--screenshot-at", "FRAMES FILE", "play FRAMES frames, write the screen to the PNG file FILE",
         [](Options& o, const std::string& v) {
             // ParseOptions has joined the two values, so `10` and `shot.png` arrive as one text
             // with a newline between. Splitting at the first newline leaves any later one in the
             // file name.
             const size_t split = v.find('\n');
             uint32_t frames = 0;
             // The upper limit also keeps the cast to int below in range.
             if (!ParseSeed(v.substr(0, split), frames) || frames > 1000000) return false;
             std::string file = v.substr(split + 1);
             if (file.empty()) return false;
             o.screenshotAt = Options::ScreenshotAt{static_cast<int>(frames), std::move(file)};
             return true;
         },
         2},
        {"--audio-out", "FILE.wav", "write the game's sound to the WAV file FILE.wav",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.audioOut = v;
             return true;
         }},
        {"--content-dir", "DIR", "load the game's content from DIR instead of the built-in content folder",
         [](Options& o, const std::string& v) {
             if (v.empty()) return false;
             o.contentDir = v;
             return true;
         }},
    };
    return specs;
}

// Only the full name matches: neither a shortened name nor `--seed=5` is found.
const OptionSpec* FindSpec(const std::string& name) {
    for (const auto& spec : Specs())
        if (name == spec.name) return &spec;
    return nullptr;
}

} // namespace

// When an option is given twice the later value replaces the earlier one, as each `apply` simply
// assigns.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const OptionSpec* spec = FindSpec(args[i]);
        if (!spec) {
            error = (args[i].starts_with("-") ? "unknown option " : "unexpected argument ") +
                    engine::OutsideText::Quote(args[i]);
            return std::nullopt;
        }
        std::string value;
        if (spec->valueName) {
            const auto count = static_cast<size_t>(spec->valueCount);
            // The last value would sit at i + count, which must be inside the list.
            // `--screenshot-at 10` alone has i = 0, count = 2 and two arguments, so it is refused.
            if (i + count >= args.size()) {
                error = std::string(spec->name) + " needs " + (count > 1 ? "values" : "a value") + " (" +
                        spec->valueName + ")";
                return std::nullopt;
            }
            // Values are taken as they stand, even with a leading dash, which is what lets
            // `--script -` work. Moving `i` along keeps the loop from reading them as options.
            value = args[++i];
            for (size_t k = 1; k < count; ++k)
                value += "\n" + args[++i];
        }
        // The `apply` of a flag returns true, so `valueName` is not null when the message below
        // uses it.
        if (!spec->apply(options, value)) {
            error = "bad value " + engine::OutsideText::Quote(value) + " for " + spec->name + " " +
                    spec->valueName;
            return std::nullopt;
        }
    }
    return options;
}

std::string Usage() {
    std::string usage = "usage: dressup [options]\n";
    for (const auto& spec : Specs()) {
        std::string left =
            std::string("  ") + spec.name + (spec.valueName ? std::string(" ") + spec.valueName : "");
        // Pads to column 20, or to two spaces past a longer entry: `  --headless` grows from 12 to
        // 20 characters, while the 29 of `  --screenshot-at FRAMES FILE` become 31.
        left.resize(std::max<size_t>(left.size() + 2, 20), ' ');
        usage += left + spec.help + "\n";
    }
    return usage;
}

} // namespace app
