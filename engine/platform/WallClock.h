#pragma once
// The calendar and the UTC clock, the only places game code learns the date. Tests set them.
#include <chrono>
#include <optional>

namespace engine {

struct LocalDate {
    int year = 1970;
    int month = 1;     // 1..12
    int day = 1;       // 1..31
    int dayOfYear = 1; // 1..366
};

class WallClock {
public:
    static std::chrono::system_clock::time_point UtcNow();
    static LocalDate Today();
    static void SetUtcNow(std::optional<std::chrono::system_clock::time_point> fake);
    static void SetToday(std::optional<LocalDate> fake);
    static void Reset();
};

} // namespace engine
