/*
 * Gives the real time and date unless a fake is set; the two fakes are separate, and a faked date
 * wins over a faked time.
 */
#include "engine/platform/WallClock.h"

#include <ctime>

namespace engine {
namespace {
std::optional<std::chrono::system_clock::time_point> fakeNow;
std::optional<LocalDate> fakeToday;
} // namespace

std::chrono::system_clock::time_point WallClock::UtcNow() {
    return fakeNow ? *fakeNow : std::chrono::system_clock::now();
}

LocalDate WallClock::Today() {
    if (fakeToday) return *fakeToday;
    std::time_t t = std::chrono::system_clock::to_time_t(UtcNow());
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months and year days from 0, so 124, 0, 1, 0 becomes 2024, 1,
    // 1, 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_yday + 1};
}

void WallClock::SetUtcNow(std::optional<std::chrono::system_clock::time_point> fake) { fakeNow = fake; }
void WallClock::SetToday(std::optional<LocalDate> fake) { fakeToday = fake; }
void WallClock::Reset() {
    fakeNow.reset();
    fakeToday.reset();
}

} // namespace engine
