#pragma once
// The log as tests read it: the exact texts of one level, in the order they were logged since the
// last engine reset.
#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace testsupport {

inline std::vector<std::string> Logged(engine::LogLevel level) {
    std::vector<std::string> texts;
    for (const engine::LogEntry& entry : engine::Debug::Entries())
        if (entry.level == level) texts.push_back(entry.text);
    return texts;
}

} // namespace testsupport
