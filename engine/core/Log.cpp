/*
 * Keeps the logged lines in one list, echoes them to stderr while that is switched on, and turns
 * values into message text. The level calls go through Debug::Write, which appends a line; TakeNew
 * copies out the part not handed out before and moves a mark to the end. The list, the mark and
 * the two bounds are function-local statics, so they exist from their first use. The trimming
 * helpers take no lock themselves and rely on their callers holding LogMutex.
 */
#include "engine/core/Log.h"

#include "engine/core/NumberText.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <mutex>

namespace engine {
namespace {
std::recursive_mutex& LogMutex() {
    static std::recursive_mutex m;
    return m;
}
std::vector<LogEntry>& Store() {
    static std::vector<LogEntry> entries;
    return entries;
}
// Index of the first entry TakeNew has not handed out. It must not pass the end of the store, so
// erasing from the front has to lower it too.
size_t& TakenUpTo() {
    static size_t n = 0;
    return n;
}
size_t& ShownKept() {
    static size_t n = 0;
    return n;
}
// Drops shown lines in batches, so that a bounded log costs O(1) a line.
void DropShownLines() {
    size_t keep = ShownKept();
    // Waiting for twice the bound spreads the cost of the erase. With a bound of 100 nothing goes
    // until 201 lines are shown; then the oldest 101 are erased and 100 shown lines stay.
    if (keep == 0 || TakenUpTo() <= 2 * keep) return;
    size_t drop = TakenUpTo() - keep;
    Store().erase(Store().begin(), Store().begin() + static_cast<long>(drop));
    TakenUpTo() -= drop;
}
size_t& LinesKept() {
    static size_t n = 0;
    return n;
}
// The same for every line, shown or not.
void DropOldLines() {
    size_t keep = LinesKept();
    if (keep == 0 || Store().size() <= 2 * keep) return;
    size_t drop = Store().size() - keep;
    Store().erase(Store().begin(), Store().begin() + static_cast<long>(drop));
    // Lines not yet taken may be among those dropped, so the mark stops at 0 instead of wrapping.
    // With 30 taken and 101 dropped it becomes 0.
    TakenUpTo() -= std::min(TakenUpTo(), drop);
}
bool& Echo() {
    static bool echo = true;
    return echo;
}
} // namespace

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Debug::Write(LogLevel level, std::string_view text) {
    // Held through the echo as well, so lines from different threads reach stderr whole and in the
    // order they are stored.
    std::lock_guard lock(LogMutex());
    Store().push_back({level, std::string(text)});
    DropOldLines();
    if (Echo()) std::cerr << "[" << LevelName(level) << "] " << text << "\n";
}
void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

const std::vector<LogEntry>& Debug::Entries() { return Store(); }

std::vector<LogEntry> Debug::TakeNew() {
    std::lock_guard lock(LogMutex());
    // The copy is made before the trim below, which may erase the very lines being returned.
    std::vector<LogEntry> out(Store().begin() + static_cast<long>(TakenUpTo()), Store().end());
    TakenUpTo() = Store().size();
    DropShownLines();
    return out;
}

void Debug::SetShownLinesKept(size_t lines) {
    std::lock_guard lock(LogMutex());
    ShownKept() = lines;
    DropShownLines();
}

void Debug::SetLinesKept(size_t lines) {
    std::lock_guard lock(LogMutex());
    LinesKept() = lines;
    DropOldLines();
}

// Matches by substring, so an empty text counts every line of the level. Lines already dropped by
// a bound are not counted.
int Debug::Count(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    int n = 0;
    for (const auto& e : Store())
        if (e.level == level && e.text.find(text) != std::string::npos) ++n;
    return n;
}
bool Debug::Contains(LogLevel level, std::string_view text) { return Count(level, text) > 0; }

void Debug::SetEchoToStderr(bool echo) { Echo() = echo; }

// Clears the lines and the mark together; the bounds and the echo setting stay as they were.
void Debug::Reset() {
    std::lock_guard lock(LogMutex());
    Store().clear();
    TakenUpTo() = 0;
}

std::string ToText(const std::string& s) { return s; }
// Without this overload a string literal would pick the bool one, since pointer to bool is a
// standard conversion and wins over building a string. Null gives an empty text.
std::string ToText(const char* s) { return s ? s : ""; }
std::string ToText(std::string_view s) { return std::string(s); }
std::string ToText(bool b) { return NumberText::Bool(b); }
std::string ToText(int v) { return std::to_string(v); }
std::string ToText(long v) { return std::to_string(v); }
std::string ToText(long long v) { return std::to_string(v); }
std::string ToText(unsigned v) { return std::to_string(v); }
std::string ToText(unsigned long v) { return std::to_string(v); }
std::string ToText(unsigned long long v) { return std::to_string(v); }
std::string ToText(float v) { return NumberText::Shortest(v); }
std::string ToText(double v) { return NumberText::Shortest(v); }

// One pass over the pattern: inserted arguments are not scanned again, so an argument containing
// "{1}" appears as it is.
std::string FormatPattern(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                size_t index = 0;
                auto digits = pattern.substr(i + 1, close - i - 1);
                auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
                // The braces must hold nothing but an index that has an argument. "{x}", "{0:F2}"
                // or "{5}" with two arguments is copied unchanged, and "{{0}}" with "a" gives
                // "{a}".
                if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

} // namespace engine
