#include "app/Driver.h"

#include "app/DriverCommands.h"
#include "engine/core/Engine.h"
#include "engine/data/OutsideText.h"

#include <exception>
#include <istream>
#include <ostream>
#include <sstream>

namespace app {

namespace {

// No command needs more; a longer line is refused without being held whole in memory.
constexpr size_t MaxLineBytes = 64 * 1024;
// How much of a bad line its error message quotes.
constexpr size_t QuotedLineBytes = 80;
constexpr size_t ErrorBytes = 600;

// The words of a line, or none for a blank line or a comment.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    if (!words.empty() && words[0].starts_with("#")) words.clear();
    return words;
}

// Reads up to the next line feed, keeping at most MaxLineBytes of it; false at the end of the input.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < MaxLineBytes)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
    return any;
}

} // namespace

Driver::Driver(std::ostream& out_, std::ostream& err_) : out(out_), err(err_) {
    RegisterAllDriverCommands();
}

bool Driver::RunLine(const std::vector<std::string>& words, std::string& error) {
    const DriverCommand* command = FindDriverCommand(words[0]);
    if (!command) {
        error = "unknown command (commands: " + RestOfLine(DriverCommandNames()) + ")";
        return false;
    }
    std::vector<std::string> args(words.begin() + 1, words.end());
    try {
        return (*command)(args, out, error);
    } catch (const std::exception& e) {
        error = words[0] + " failed: " + e.what();
        return false;
    }
}

int Driver::Run(std::istream& in) {
    int lineNumber = 0;
    std::string line;
    bool tooLong = false;
    while (ReadLine(in, line, tooLong)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string error;
        bool ok = false;
        if (tooLong) {
            error = "the line is longer than " + std::to_string(MaxLineBytes) + " bytes";
        } else {
            auto words = Words(line);
            if (words.empty()) continue;
            ok = RunLine(words, error);
        }
        out.flush();
        if (!ok) {
            // The line came from outside: a short prefix of it, quoted once, with nothing that could act
            // on a terminal; the error may quote parts of it, so it is escaped the same way.
            err << "dressup: line " << lineNumber << ": " << engine::OutsideText::Quote(line, QuotedLineBytes)
                << ": " << engine::OutsideText::Escape(error, ErrorBytes) << std::endl;
            return 1;
        }
        if (engine::Engine::IsQuitting()) return 0;
    }
    engine::Engine::SimulateQuit();
    return 0;
}

} // namespace app
