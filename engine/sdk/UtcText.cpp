/*
 * Formats a time point as UTC text, splitting it into whole seconds for the calendar fields and
 * leftover milliseconds.
 */
#include "engine/sdk/UtcText.h"

#include <cstdio>
#include <ctime>

namespace engine::sdk {

std::string UtcText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
    auto seconds = static_cast<std::time_t>(ms / 1000);
    auto millis = static_cast<int>(ms % 1000);
    // Division truncates toward zero, so times before 1970 borrow a second: -1 ms becomes second
    // -1 with 999 ms.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
    return text;
}

} // namespace engine::sdk
