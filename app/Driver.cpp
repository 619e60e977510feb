#include "app/Driver.h"

#include "app/DriverCommands.h"
#include "engine/core/Engine.h"

#include <exception>
#include <istream>
#include <ostream>
#include <sstream>

namespace app {

namespace {

// The words of a line, or none for a blank line or a comment.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    if (!words.empty() && words[0].starts_with("#")) words.clear();
    return words;
}

} // namespace

Driver::Driver(std::ostream& out_, std::ostream& err_) : out(out_), err(err_) {
    RegisterAllDriverCommands();
}

bool Driver::RunLine(const std::vector<std::string>& words, std::string& error) {
    const DriverCommand* command = FindDriverCommand(words[0]);
    if (!command) {
        error = "unknown command '" + words[0] + "' (commands: " + RestOfLine(DriverCommandNames()) + ")";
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
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto words = Words(line);
        if (words.empty()) continue;
        std::string error;
        bool ok = RunLine(words, error);
        out.flush();
        if (!ok) {
            err << "dressup: line " << lineNumber << ": \"" << line << "\": " << error << std::endl;
            return 1;
        }
        if (engine::Engine::IsQuitting()) return 0;
    }
    engine::Engine::SimulateQuit();
    return 0;
}

} // namespace app
