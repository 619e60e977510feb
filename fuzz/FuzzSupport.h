#pragma once
// What every fuzz target shares: a quiet log that forgets each run's lines, a folder of its own for the
// files a reader takes (in memory where the machine has it), and a failure that stops the run.
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzz {

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Call at the start of every run: the log keeps every line for tests, which a fuzzer must not let pile up.
inline void QuietLog() {
    engine::Debug::SetEchoToStderr(false);
    engine::Debug::Reset();
}

inline const std::string& Folder() {
    // Never destroyed, so that the clean-up at exit can still name it.
    static const std::string* folder = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        auto* made = new std::string((base / ("dressup-fuzz-" + std::to_string(::getpid()))).string());
        std::filesystem::create_directories(*made);
        // The run ends with exit() when its time is up; a crash leaves the folder for a look.
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(Folder(), error);
        });
        return made;
    }();
    return *folder;
}

inline void Put(const std::string& path, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    if (!engine::Files::WriteAllBytesAtomic(path, std::vector<unsigned char>(data, data + size)))
        Fail("the fuzz input could not be written to its file");
}

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz
