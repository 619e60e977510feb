/*
 * Writes floating-point numbers as text by splitting them into decimal digits and a scale, then
 * placing the point by string work. DigitsOf gets the digits from std::to_chars, which ignores the
 * locale. ShortestText asks for the fewest digits that read back and chooses between fixed and
 * scientific notation; FixedText asks for a set precision and rounds the digit string itself. Both
 * handle NaN, the infinities and zero before DigitsOf is called, because it expects a finite,
 * non-zero value.
 */
#include "engine/core/NumberText.h"

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// The significant digits of a value and the position of its decimal point: value = 0.digits × 10^scale.
struct Digits {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

// `precision` significant digits, or the shortest that read back when it is 0.
template <typename F> Digits DigitsOf(F value, int precision) {
    char buffer[64];
    auto result = precision > 0
                      ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      precision - 1)
                      : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    Digits out;
    if (!text.empty() && text.front() == '-') {
        out.negative = true;
        text.remove_prefix(1);
    }
    const size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') out.digits += c;
    // The text has one digit before its point, while scale counts from before the first digit,
    // hence the added 1. 1234.5 is read from "1.2345e+03" as digits "12345" and scale 4.
    out.scale = std::atoi(std::string(text.substr(e + 1)).c_str()) + 1;
    // Scientific text has no trailing zeros in its shortest form, but a fixed precision may leave some.
    while (out.digits.size() > 1 && out.digits.back() == '0')
        out.digits.pop_back();
    return out;
}

template <typename F> std::string SpecialText(F value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

template <typename F> std::string ShortestText(F value, int fixedDigits) {
    if (!std::isfinite(value)) return SpecialText(value);
    // Zero equals negative zero in a comparison, so only the sign bit tells them apart.
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const Digits d = DigitsOf(value, 0);
    const int count = static_cast<int>(d.digits.size());
    std::string out = d.negative ? "-" : "";
    // For a double, 1e14 has scale 15 and stays fixed, while 1e15 has scale 16 and becomes
    // "1E+15". The digit count can raise the limit: the float 16777216 has 8 digits and scale 8,
    // so it is written in full. At the small end 0.0001 has scale -3 and stays fixed.
    if (d.scale > std::max(count, fixedDigits) || d.scale < -3) {
        out += d.digits[0];
        if (count > 1) out += "." + d.digits.substr(1);
        const int exponent = d.scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        const std::string magnitude = std::to_string(std::abs(exponent));
        if (magnitude.size() < 2) out += '0';
        return out + magnitude;
    }
    if (d.scale <= 0) return out + "0." + std::string(static_cast<size_t>(-d.scale), '0') + d.digits;
    // The digits carry no trailing zeros, so a whole number gets them back here: 1200 is "12" with
    // scale 4.
    if (d.scale >= count) return out + d.digits + std::string(static_cast<size_t>(d.scale - count), '0');
    return out + d.digits.substr(0, static_cast<size_t>(d.scale)) + "." +
           d.digits.substr(static_cast<size_t>(d.scale));
}

template <typename F> std::string FixedText(F value, int decimals, int significant) {
    if (!std::isfinite(value)) return SpecialText(value);
    if (decimals < 0) decimals = 0;
    // Limiting the digits first hides the binary error. 2.675 is stored slightly below that value,
    // but 15 digits give "2675", which rounds to "2.68" at two decimals.
    Digits d = value == 0 ? Digits{} : DigitsOf(value, significant);
    if (value == 0) d.digits = "0";
    // The integer digits (none below 1) followed by the decimals, zeros filled in.
    std::string all = d.scale < 0 ? std::string(static_cast<size_t>(-d.scale), '0') + d.digits : d.digits;
    // How many characters of `all` survive: the integer digits plus the decimals. For 0.005 at two
    // decimals, scale -2 makes `all` "005" and keep 2, so the 5 is the first digit dropped and the
    // result is "0.01".
    const size_t keep = static_cast<size_t>(std::max(d.scale, 0) + decimals);
    std::string kept = all.size() >= keep ? all.substr(0, keep) : all + std::string(keep - all.size(), '0');
    // The first dropped digit alone decides. The sign is held apart, so halves move away from zero
    // on both sides.
    const bool roundUp = all.size() > keep && all[keep] >= '5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<size_t>(i)] == '9') {
                kept[static_cast<size_t>(i)] = '0';
                continue;
            }
            ++kept[static_cast<size_t>(i)];
            break;
        }
        // The carry ran past the front and needs a new digit. 9.996 at two decimals keeps "999",
        // turns to "000" and then "1000", written "10.00". With nothing kept, as for 0.5 at no
        // decimals, this gives "1".
        if (i < 0) kept.insert(kept.begin(), '1');
    }
    const size_t integerCount = kept.size() - static_cast<size_t>(decimals);
    std::string integer = integerCount == 0 ? "0" : kept.substr(0, integerCount);
    const size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);
    std::string out = integer;
    if (decimals > 0) out += "." + kept.substr(integerCount);
    // Checked on the finished text, since only rounding shows it: -0.001 at two decimals is
    // "0.00".
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    return d.negative && !zero ? "-" + out : out;
}

} // namespace

std::string NumberText::Shortest(double value) {
    return ShortestText(value, 15);
}
std::string NumberText::Shortest(float value) {
    return ShortestText(value, 7);
}

std::string NumberText::Fixed(double value, int decimals) {
    return FixedText(value, decimals, 15);
}
std::string NumberText::Fixed(float value, int decimals) {
    return FixedText(value, decimals, 7);
}

} // namespace engine
