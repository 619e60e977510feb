#pragma once
// The engine's log: three levels, written to stderr and kept for tests and the driver.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces "{0}", "{1}", ... with the arguments, in the way the game's messages are written.
    template <typename... Args>
    static std::string Format(std::string_view pattern, const Args&... args);

    // Everything logged since the last Reset, unless SetShownLinesKept or SetLinesKept bounds it.
    static const std::vector<LogEntry>& Entries();
    // The lines logged since the last TakeNew (the driver's `log`); none is ever dropped before it
    // was taken.
    static std::vector<LogEntry> TakeNew();
    // Bounds the log of a long-running program: of the lines TakeNew has handed out, only the
    // newest `lines` are kept. 0, the default (tests), keeps every line.
    static void SetShownLinesKept(size_t lines);
    // Bounds the log of a program that nothing reads it from (the window played without a script):
    // only the newest `lines` lines are kept, shown or not. 0, the default, drops no unshown line.
    static void SetLinesKept(size_t lines);
    static bool Contains(LogLevel level, std::string_view text);
    static int Count(LogLevel level, std::string_view text);
    static void SetEchoToStderr(bool echo);
    static void Reset();
};

std::string ToText(const std::string& s);
std::string ToText(const char* s);
std::string ToText(std::string_view s);
std::string ToText(bool b);
std::string ToText(int v);
std::string ToText(long v);
std::string ToText(long long v);
std::string ToText(unsigned v);
std::string ToText(unsigned long v);
std::string ToText(unsigned long long v);
std::string ToText(float v);
std::string ToText(double v);
std::string FormatPattern(std::string_view pattern, const std::vector<std::string>& args);

template <typename... Args>
std::string Debug::Format(std::string_view pattern, const Args&... args) {
    return FormatPattern(pattern, std::vector<std::string>{ToText(args)...});
}

const char* LevelName(LogLevel level);

} // namespace engine
