#pragma once
// How the SDK stand-ins write a moment: ISO 8601 in UTC with milliseconds, "2026-12-27T15:04:05.123Z".
#include <chrono>
#include <string>

namespace engine::sdk {

std::string UtcText(std::chrono::system_clock::time_point time);

} // namespace engine::sdk
