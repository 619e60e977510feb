#pragma once
// Numbers as text, written and read the same way on every machine whatever its locale: the texts
// the game logs, stores and compares.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

class NumberText {
public:
    // The shortest text that reads back as the same value, in the general format the game's texts were
    // written in: fixed notation ("0.1", "100000", "0.0001") while the digits before the point number at
    // most 15 for a double (7 for a float) or as many as the value has, and while at most three zeros
    // follow the point; scientific notation otherwise ("1E+15", "1.5E-05"). "NaN", "Infinity",
    // "-Infinity", and "-0" for negative zero.
    static std::string Shortest(double value);
    static std::string Shortest(float value);

    static std::string Bool(bool value) { return value ? "True" : "False"; }

    // A fixed number of decimals, as a "0.0" pattern writes them: the value is first taken to 15
    // significant digits (7 for a float), then halves round away from zero. A value that rounds to zero
    // has no minus sign.
    static std::string Fixed(double value, int decimals);
    static std::string Fixed(float value, int decimals);

    // The whole text must be the number, in the form the C++ library reads (no blanks, no leading '+',
    // no thousands separators); a whole number out of the type's range is no number either.
    template <typename T>
    requires std::is_arithmetic_v<T> &&
        (!std::is_same_v<T, bool>)static std::optional<T> Parse(std::string_view text) {
        T value{};
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
        return value;
    }
};

} // namespace engine
