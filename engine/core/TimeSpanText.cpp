/*
 * Writes a duration by splitting it into days, hours, minutes and seconds, then walking the
 * pattern from left to right. Each pass consumes one escape, one quoted text or one run of a
 * specifier letter; anything else throws through BadPattern.
 */
#include "engine/core/TimeSpanText.h"

#include "engine/core/Exceptions.h"

namespace engine {
namespace {

[[noreturn]] void BadPattern(std::string_view pattern) {
    throw ArgumentException("The duration pattern \"" + std::string(pattern) +
                            "\" is not in a correct format.");
}

// Pads but never cuts: 5 at width 2 gives "05", 123 stays "123".
std::string Padded(long long value, size_t width) {
    std::string digits = std::to_string(value);
    return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

} // namespace

std::string TimeSpanText::Format(long long totalSeconds, std::string_view pattern) {
    // Negated as unsigned, because negating the smallest long long would overflow.
    const unsigned long long size = totalSeconds < 0 ? 0ull - static_cast<unsigned long long>(totalSeconds)
                                                     : static_cast<unsigned long long>(totalSeconds);
    // For example, 90061 seconds give 1 day, 1 hour, 1 minute and 1 second.
    const auto days = static_cast<long long>(size / 86400);
    const auto hours = static_cast<long long>(size / 3600 % 24);
    const auto minutes = static_cast<long long>(size / 60 % 60);
    const auto seconds = static_cast<long long>(size % 60);

    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\\') {
            if (i + 1 >= pattern.size()) BadPattern(pattern);
            out += pattern[i + 1];
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"') {
            // Only the same kind of quote closes the text, and a backslash inside it is copied as
            // it stands.
            const size_t close = pattern.find(c, i + 1);
            if (close == std::string_view::npos) BadPattern(pattern);
            out += pattern.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // The whole run is taken before its length is judged, so "hhh" is refused and not read as
        // "hh" and "h".
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        const size_t limit = c == 'd' ? 8 : 2;
        if ((c != 'd' && c != 'h' && c != 'm' && c != 's') || run > limit) BadPattern(pattern);
        const long long value = c == 'd' ? days : c == 'h' ? hours : c == 'm' ? minutes : seconds;
        out += Padded(value, run);
        i += run;
    }
    return out;
}

} // namespace engine
