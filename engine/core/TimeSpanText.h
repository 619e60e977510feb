#pragma once
// Durations as text through a custom pattern, the way the game's countdowns and timers write them:
// "ss" is 05, "mm\:ss" is 01:15, "d'd 'hh\:mm\:ss" is 1d 01:01:01.
#include <string>
#include <string_view>

namespace engine {

class TimeSpanText {
public:
    // The pattern's specifiers take parts of the duration: d to dddddddd the whole days, h or hh the hours
    // of the day (0..23), m or mm the minutes of the hour, s or ss the seconds of the minute, each padded
    // with zeros to the specifier's length. A backslash makes the next character literal, and text in
    // single or double quotes is copied. A negative duration is written by its size, without a sign.
    // Anything else in the pattern (a letter, a blank, a colon without its backslash, a third h) throws
    // ArgumentException, so a bad pattern shows at once.
    static std::string Format(long long totalSeconds, std::string_view pattern);
};

} // namespace engine
